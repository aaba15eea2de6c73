#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   engine::Sequence TX_Something::countDown() {
//       co_await engine::WaitSeconds{1.0f};      // game time; frozen at time scale 0
//       co_await engine::WaitRealSeconds{0.5f};  // unscaled time
//       co_await engine::NextFrame{};
//       co_await engine::NextPhysicsStep{};
//       co_await engine::EndOfFrame{};
//       co_await engine::WaitUntil{[this] { return ready; }};
//       co_await otherSequence();                // runs it to its end first
//   }
//   ...
//   startSequence(countDown());
//
// A started sequence runs synchronously up to its first wait. No wait is over
// in the frame it began: each resumes at its phase of a later frame (see
// FrameOrder.h). A sequence stops, its frame destroyed, when its owner is
// disabled or destroyed or the owner's object is deactivated; stopping is safe
// from inside the sequence itself.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class SequenceScheduler;
struct SequenceTask;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, PhysicsStep, EndOfFrame, Until };

struct WaitSeconds { float seconds; };
struct WaitRealSeconds { float seconds; };
struct NextFrame {};
struct NextPhysicsStep {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // The awaiter that parks the innermost running sequence on one wait.
    struct WaitAwaiter {
        WaitKind kind;
        double seconds = 0.0;
        std::function<bool()> condition;
        promise_type* promise = nullptr;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle);
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        Sequence& child;
        bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the parent awaiting this one

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(WaitSeconds wait) { return {WaitKind::GameSeconds, wait.seconds, {}, this}; }
        WaitAwaiter await_transform(WaitRealSeconds wait) { return {WaitKind::RealSeconds, wait.seconds, {}, this}; }
        WaitAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0.0, {}, this}; }
        WaitAwaiter await_transform(NextPhysicsStep) { return {WaitKind::PhysicsStep, 0.0, {}, this}; }
        WaitAwaiter await_transform(EndOfFrame) { return {WaitKind::EndOfFrame, 0.0, {}, this}; }
        WaitAwaiter await_transform(WaitUntil wait) { return {WaitKind::Until, 0.0, std::move(wait.condition), this}; }
        NestedAwaiter await_transform(Sequence&& child) { return {child}; }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle handle) : handle_(handle) {}
    void destroy() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

// Identifies one started sequence for stopSequence(); null when zero.
struct SequenceId {
    std::uint64_t value = 0;
    bool isNull() const { return value == 0; }
    friend bool operator==(SequenceId, SequenceId) = default;
};

}  // namespace engine
