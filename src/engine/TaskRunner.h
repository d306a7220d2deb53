#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Task.h"

namespace engine {

// Owns the tasks of one object (a view, panel or manager): they run while it is active and
// end when it is deactivated or destroyed.
class TaskRunner {
public:
    explicit TaskRunner(FrameLoop& loop = FrameLoop::Main());
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;
    ~TaskRunner();

    // Starts a task under a name; its first step runs on the next frame. Ignored while inactive.
    void Start(std::string name, Task task);
    // Ends every task of that name.
    void Stop(std::string_view name);
    // Ends every task.
    void StopAll();
    // True while a task of that name has not finished or been stopped.
    bool IsRunning(std::string_view name) const;
    // Tasks not yet finished or stopped.
    std::size_t RunningCount() const;

    // Deactivating ends every task, as hiding a panel does.
    void SetActive(bool active);
    bool Active() const { return active_; }

    FrameLoop& Loop() { return *loop_; }

private:
    friend class FrameLoop;
    void Tick(const FrameClock& clock);
    void Compact();
    // Tells the loop whether this runner has anything to run.
    void SyncBusy() {
        if (loop_) loop_->SetBusy(this, active_ && !tasks_.empty());
    }

    struct Entry {
        std::string name;
        Task::Handle handle;
        std::uint64_t startFrame;
        bool stopped = false;
    };

    FrameLoop* loop_;
    std::vector<Entry> tasks_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Task::Handle executing_;
    bool ticking_ = false;
    bool dirty_ = false;
    bool active_ = true;
    std::size_t slot_ = 0;  // this runner's place in the loop's list
};

}  // namespace engine
