/*
 * Runs each frame in a fixed order: clock, runners, listeners, then cleanup. Runners and listeners
 * may come and go while a frame runs, so a removal during the frame only marks its entry, and
 * Advance sweeps the marked ones at the end. An exception from one of them does not stop the
 * others.
 */
#include "engine/FrameLoop.h"

#include <algorithm>
#include <exception>

#include "engine/TaskRunner.h"

namespace engine {

// Runners may outlive the loop; clearing their back pointer keeps them from using a destroyed
// loop.
FrameLoop::~FrameLoop() {
    for (auto* runner : runners_)
        if (runner) runner->loop_ = nullptr;
}

FrameLoop& FrameLoop::Main() {
    static FrameLoop loop;
    return loop;
}

void FrameLoop::Register(TaskRunner* runner) { runners_.push_back(runner); }

void FrameLoop::Unregister(TaskRunner* runner) {
    auto it = std::find(runners_.begin(), runners_.end(), runner);
    if (it == runners_.end()) return;
    if (inFrame_) {
        *it = nullptr;
        runnersDirty_ = true;
    } else {
        runners_.erase(it);
    }
}

std::uint64_t FrameLoop::AddListener(Listener listener) {
    const auto id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void FrameLoop::RemoveListener(std::uint64_t id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e.id == id; });
    if (it == listeners_.end()) return;
    if (inFrame_) {
        // Ids start at 1, so 0 can mark a removed entry. The function object stays in place
        // because it may be the one running now.
        it->id = 0;
        listenersDirty_ = true;
    } else {
        listeners_.erase(it);
    }
}

void FrameLoop::Advance(double unscaledDelta) {
    clock_.BeginFrame(unscaledDelta);
    inFrame_ = true;
    std::exception_ptr firstError;
    // Indexes, not iterators: runners and listeners may be added while the frame runs.
    for (std::size_t i = 0; i < runners_.size(); ++i) {
        TaskRunner* runner = runners_[i];
        if (!runner) continue;
        try {
            runner->Tick(clock_);
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
        // A coroutine frame must not be destroyed while it executes, so this waits until Tick has
        // returned.
        for (auto h : graveyard_) h.destroy();
        graveyard_.clear();
    }
    // The count is taken once, so a listener added during this pass first runs in the next frame.
    // The runner loop rereads its size, so a runner added there is ticked in the same frame.
    const std::size_t listenerCount = listeners_.size();
    for (std::size_t i = 0; i < listenerCount && i < listeners_.size(); ++i) {
        ListenerEntry& entry = listeners_[i];
        if (entry.id == 0) continue;
        try {
            entry.fn(clock_);
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    inFrame_ = false;
    if (runnersDirty_) {
        std::erase(runners_, nullptr);
        runnersDirty_ = false;
    }
    if (listenersDirty_) {
        std::erase_if(listeners_, [](const auto& e) { return e.id == 0; });
        listenersDirty_ = false;
    }
    // The frame always completes; the first failure is reported afterwards.
    if (firstError) std::rethrow_exception(firstError);
}

void FrameLoop::AdvanceFrames(int frames, double unscaledDelta) {
    for (int i = 0; i < frames; ++i) Advance(unscaledDelta);
}

}  // namespace engine
