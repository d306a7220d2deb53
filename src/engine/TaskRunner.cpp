/*
 * Steps a list of coroutines, each at most once per Tick. An entry holds the outermost frame of a
 * task, whose promise says what the whole chain awaits and which inner frame to resume. Steps and
 * conditions can call back into the runner, so during a tick a stop only marks entries, and
 * Compact destroys their frames once the pass is over.
 */
#include "engine/TaskRunner.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {
// Waits are compared with a little slack so that, e.g., ten frames of 0.1 s finish a 1 s wait.
constexpr double kWaitSlack = 1e-9;
}  // namespace

TaskRunner::TaskRunner(FrameLoop& loop) : loop_(&loop) { loop_->Register(this); }

// Clearing the shared flag tells a Tick still on the call stack that this runner's members are
// gone.
TaskRunner::~TaskRunner() {
    *alive_ = false;
    for (auto& e : tasks_) {
        if (!e.handle) continue;
        if (e.handle == executing_ && loop_) {
            // The task is destroying its own owner; its frame goes once it has suspended.
            loop_->DeferDestroy(e.handle);
        } else {
            e.handle.destroy();
        }
        e.handle = {};
    }
    if (loop_) loop_->Unregister(this);
}

void TaskRunner::Start(std::string name, Task task) {
    if (!task.Valid()) return;
    if (!active_) {
        Log::Warn("Task '{}' not started: its owner is inactive", name);
        return;
    }
    // The recorded number makes Tick pass over a task started inside the current frame; a start
    // between frames records 0, which holds back only a tick numbered 0.
    const std::uint64_t frame = loop_ && loop_->InFrame() ? loop_->Clock().FrameCount() : 0;
    tasks_.push_back({std::move(name), task.Release(), frame});
    SyncBusy();
}

void TaskRunner::Stop(std::string_view name) {
    for (auto& e : tasks_) {
        if (e.stopped || e.name != name) continue;
        e.stopped = true;
        dirty_ = true;
    }
    if (!ticking_) Compact();
}

void TaskRunner::StopAll() {
    for (auto& e : tasks_) e.stopped = true;
    dirty_ = !tasks_.empty();
    if (!ticking_) Compact();
}

bool TaskRunner::IsRunning(std::string_view name) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const Entry& e) { return !e.stopped && e.handle && e.name == name; });
}

std::size_t TaskRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const Entry& e) { return !e.stopped && e.handle; }));
}

void TaskRunner::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (!active) StopAll();
    SyncBusy();
}

void TaskRunner::Compact() {
    if (!dirty_) return;
    for (auto& e : tasks_) {
        if (e.stopped && e.handle && e.handle != executing_) {
            // Destroying the outermost frame also destroys the child tasks it awaits, since their
            // Task objects live in it.
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(tasks_, [](const Entry& e) { return !e.handle; });
    dirty_ = false;
    SyncBusy();
}

void TaskRunner::Tick(const FrameClock& clock) {
    if (!active_ || tasks_.empty()) return;
    const auto alive = alive_;  // keeps the flag readable if a task destroys this runner
    ticking_ = true;
    std::exception_ptr failure;
    const std::uint64_t frame = clock.FrameCount();
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i].stopped || !tasks_[i].handle) continue;
        if (tasks_[i].startFrame == frame) continue;  // started during this frame: runs from the next
        auto& root = tasks_[i].handle.promise();
        bool ready = false;
        switch (root.waitKind) {
            case Task::WaitKind::Frame:
                ready = true;
                break;
            case Task::WaitKind::Scaled:
                // With frames of 0.4 s a 1 s wait ends on the third, at 1.2; the extra 0.2 is
                // dropped, as the next wait counts from 0.
                root.waited += clock.DeltaTime();
                ready = root.waited + kWaitSlack >= root.waitTarget;
                break;
            case Task::WaitKind::Real:
                root.waited += clock.UnscaledDeltaTime();
                ready = root.waited + kWaitSlack >= root.waitTarget;
                break;
            case Task::WaitKind::Until:
                ready = !root.until || root.until();
                if (!*alive) return;
                break;
        }
        // The condition may have stopped this very task, so the mark is read again.
        if (!ready || tasks_[i].stopped) continue;
        // Reset before resuming, because the step records its next wait in these same fields.
        root.waitKind = Task::WaitKind::Frame;
        root.until = nullptr;
        const Task::Handle handle = tasks_[i].handle;
        executing_ = handle;
        handle.promise().leaf.resume();
        if (!*alive) return;  // the owner went away during the step; the loop cleans up
        executing_ = {};
        // tasks_ may have grown during the step, so index again.
        Entry& entry = tasks_[i];
        // A failed child leaves the outer frame suspended rather than done, so the error needs its
        // own test.
        if (handle.done() || handle.promise().error) {
            if (handle.promise().error) {
                if (!failure) failure = handle.promise().error;
                Log::Error("Task '{}' failed", entry.name);
            }
            entry.stopped = true;
            dirty_ = true;
        }
    }
    ticking_ = false;
    Compact();
    // Thrown last, so that one failure does not cost the other tasks their step; the first is
    // passed on, though each is logged.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace engine
