/*
 * Drives coroutines as tasks. start() gives a sequence a task and runs it to its first wait, where
 * the awaiter calls park() to record the resume point and what ends the wait; control then returns
 * to resume(). Later passes collect the due tasks and resume each at its innermost coroutine.
 * Stopping only sets a flag, and removeFinished() frees flagged tasks once no resume is on the
 * stack, so task pointers stay valid while sequences start or stop one another.
 */
#include "engine/SequenceScheduler.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Sequence::WaitAwaiter::await_suspend(Handle handle) {
    SequenceTask* task = promise->task;
    if (task == nullptr) return;  // never started through a scheduler
    task->owner->scheduler().park(*task, handle, kind, seconds, std::move(condition));
}

// The child shares its parent's task, so a wait inside it parks the whole task with the child as
// resume point. Returning the child's handle starts it at once.
std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle parent) {
    auto& childPromise = child.handle_.promise();
    childPromise.task = parent.promise().task;
    childPromise.continuation = parent;
    return child.handle_;
}

// A finished child passes control straight to the parent awaiting it; a root has no continuation,
// so control goes back to resume().
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle handle) noexcept {
    auto continuation = handle.promise().continuation;
    return continuation ? continuation : std::noop_coroutine();
}

// An exception in an awaited child ends only that child: its final suspend still continues the
// parent.
void Sequence::promise_type::unhandled_exception() noexcept {
    // Nothing throws across components: report and end this sequence.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Timed sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("Timed sequence ended by an unknown exception");
    }
}

SequenceScheduler::~SequenceScheduler() = default;

SequenceId SequenceScheduler::start(Component& owner, Sequence sequence) {
    if (!sequence.valid() || sequence.done()) return {};
    auto task = std::make_unique<SequenceTask>();
    task->id = SequenceId{nextId_++};
    task->owner = &owner;
    task->root = std::move(sequence);
    task->root.handle_.promise().task = task.get();
    task->resumePoint = task->root.handle_;
    SequenceTask& ref = *task;
    tasks_.push_back(std::move(task));
    // Copied now because removeFinished() frees the task if the sequence ended without waiting.
    const SequenceId id = ref.id;
    resume(ref);
    removeFinished();
    return id;
}

void SequenceScheduler::park(SequenceTask& task, std::coroutine_handle<> at, WaitKind kind, double seconds,
                             std::function<bool()> condition) {
    task.resumePoint = at;
    task.wait = kind;
    task.waitFrame = time_.frameCount();
    task.waitStep = physicsStep_;
    task.condition = std::move(condition);
    // A wait of 1.5 s begun at game time 10.0 gets wake time 11.5.
    if (kind == WaitKind::GameSeconds) task.wakeTime = time_.timePrecise() + seconds;
    if (kind == WaitKind::RealSeconds) task.wakeTime = time_.realtimeSinceStartup() + seconds;
}

void SequenceScheduler::resume(SequenceTask& task) {
    // Cleared before resuming, since the coroutine may park again during the call and set its next
    // wait.
    task.wait = WaitKind::None;
    task.running = true;
    ++resumeDepth_;
    task.resumePoint.resume();
    --resumeDepth_;
    task.running = false;
    if (task.root.done()) task.stopped = true;
}

void SequenceScheduler::stop(SequenceId id) {
    for (auto& task : tasks_)
        if (task->id == id) task->stopped = true;
    removeFinished();
}

void SequenceScheduler::stopAll(const Component& owner) {
    for (auto& task : tasks_)
        if (task->owner == &owner) task->stopped = true;
    removeFinished();
}

bool SequenceScheduler::isRunning(SequenceId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](const auto& task) { return task->id == id && !task->stopped; });
}

std::size_t SequenceScheduler::runningCount(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [&owner](const auto& task) {
        return task->owner == &owner && !task->stopped;
    }));
}

bool SequenceScheduler::isDue(const SequenceTask& task, bool framePass, WaitKind only) const {
    if (task.stopped || task.running) return false;
    if (!framePass) {
        if (task.wait != only) return false;
        // A wait begun during step 3 is not due in step 3 (3 < 3 fails) but is in step 4.
        // End-of-frame waits have no such check.
        return only != WaitKind::PhysicsStep || task.waitStep < physicsStep_;
    }
    // Parked in frame 10, even a wait of zero seconds is first due in frame 11.
    if (task.waitFrame >= time_.frameCount()) return false;  // no wait is over in the frame it began
    switch (task.wait) {
    case WaitKind::GameSeconds: return time_.timePrecise() >= task.wakeTime;
    case WaitKind::RealSeconds: return time_.realtimeSinceStartup() >= task.wakeTime;
    case WaitKind::NextFrame: return true;
    // An empty condition counts as met; calling it would throw.
    case WaitKind::Until: return !task.condition || task.condition();
    default: return false;
    }
}

void SequenceScheduler::resumeWhere(bool framePass, WaitKind only) {
    // Tasks started or re-parked during this pass wait for the next one: only
    // the tasks present (and due) when the pass began are resumed.
    std::vector<SequenceTask*> due;
    for (auto& task : tasks_)
        if (isDue(*task, framePass, only)) due.push_back(task.get());
    // The pointers stay good through the loop: tasks are held by unique_ptr, and a sweep asked for
    // inside a resume does nothing.
    for (SequenceTask* task : due) {
        // A task may be stopped by an earlier one in this pass.
        if (!task->stopped) resume(*task);
    }
    removeFinished();
}

void SequenceScheduler::resumeFrameWaits() { resumeWhere(true, WaitKind::None); }
void SequenceScheduler::resumePhysicsStepWaits() { resumeWhere(false, WaitKind::PhysicsStep); }
void SequenceScheduler::resumeEndOfFrameWaits() { resumeWhere(false, WaitKind::EndOfFrame); }

void SequenceScheduler::removeFinished() {
    // A running coroutine cannot be destroyed from inside itself; stopped
    // tasks are swept once no resume is on the stack.
    if (resumeDepth_ > 0) return;
    std::erase_if(tasks_, [](const auto& task) { return task->stopped && !task->running; });
}

}  // namespace engine
