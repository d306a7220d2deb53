#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/FrameClock.h"

namespace engine {

class TaskRunner;

// Drives one frame at a time: advances the clock, then every runner's tasks, then the frame listeners.
class FrameLoop {
public:
    using Listener = std::function<void(const FrameClock&)>;

    FrameLoop() = default;
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    ~FrameLoop();

    // The loop the game runs on.
    static FrameLoop& Main();

    // Runs one frame that lasted `unscaledDelta` real seconds.
    void Advance(double unscaledDelta);
    // Runs `frames` frames of `unscaledDelta` seconds each.
    void AdvanceFrames(int frames, double unscaledDelta);

    FrameClock& Clock() { return clock_; }
    const FrameClock& Clock() const { return clock_; }
    // True while a frame is being run.
    bool InFrame() const { return inFrame_; }

    // Calls `listener` once a frame after the tasks; returns an id for RemoveListener.
    std::uint64_t AddListener(Listener listener);
    void RemoveListener(std::uint64_t id);

    // The frame rate the platform is asked for; the window loop paces itself by it.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

private:
    friend class TaskRunner;
    void Register(TaskRunner* runner);
    void Unregister(TaskRunner* runner);
    // Marks whether a runner has tasks to run, so a frame passes the idle ones over without touching them.
    void SetBusy(TaskRunner* runner, bool busy);
    void RenumberRunners(std::size_t from);
    // A coroutine frame whose owner vanished while it was running; destroyed once it has suspended.
    void DeferDestroy(std::coroutine_handle<> handle) { graveyard_.push_back(handle); }

    struct ListenerEntry {
        std::uint64_t id;
        Listener fn;
    };

    FrameClock clock_;
    std::vector<TaskRunner*> runners_;
    std::vector<std::uint8_t> busy_;  // per runner, in step with runners_: it is active and holds tasks
    // A deque keeps every entry in place while others are added, so a listener runs where it is stored,
    // uncopied, even when it adds listeners; removed ones are only marked until the frame ends.
    std::deque<ListenerEntry> listeners_;
    std::vector<std::coroutine_handle<>> graveyard_;
    std::uint64_t nextListenerId_ = 1;
    bool inFrame_ = false;
    bool runnersDirty_ = false;
    bool listenersDirty_ = false;
    int targetFrameRate_ = 60;
};

}  // namespace engine
