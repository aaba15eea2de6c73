#pragma once
// Runs the timed sequences of every component. Each started sequence is a
// task: the root coroutine, the innermost coroutine that is waiting and what
// it waits for. The frame loop asks the scheduler to resume the tasks waiting
// on one kind of wait at that kind's phase (see FrameOrder.h).

#include "engine/Sequence.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Time;

struct SequenceTask {
    SequenceId id;
    Component* owner = nullptr;
    Sequence root;
    std::coroutine_handle<> resumePoint;  // innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;        // game or real seconds, by wait kind
    std::uint64_t waitFrame = 0;  // frame in which the wait began
    std::uint64_t waitStep = 0;   // physics step during or after which it began
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
};

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : time_(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceId start(Component& owner, Sequence sequence);
    void stop(SequenceId id);
    void stopAll(const Component& owner);
    bool isRunning(SequenceId id) const;
    std::size_t runningCount(const Component& owner) const;
    std::size_t taskCount() const { return tasks_.size(); }

    // Resumes every task whose wait of the given kind is over. Frame waits
    // (game, real, next frame, until) share one pass.
    void resumeFrameWaits();
    // Marks the start of a physics step; a sequence that waits for a step
    // during one resumes at the next.
    void beginPhysicsStep() { ++physicsStep_; }
    void resumePhysicsStepWaits();
    void resumeEndOfFrameWaits();

    // Called by the awaiters; not for game code.
    void park(SequenceTask& task, std::coroutine_handle<> at, WaitKind kind, double seconds,
              std::function<bool()> condition);

private:
    bool isDue(const SequenceTask& task, bool framePass, WaitKind only) const;
    void resume(SequenceTask& task);
    void resumeWhere(bool framePass, WaitKind only);
    void removeFinished();

    const Time& time_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::uint64_t nextId_ = 1;
    std::uint64_t physicsStep_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace engine
