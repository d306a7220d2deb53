/*
 * Runs frames and keeps the lists of task runners and listeners consistent while callbacks change
 * them. Outside a frame, removal erases the entry at once; inside one it only leaves a mark, and
 * Advance compacts the lists after the last callback. Each runner stores its own index in slot_,
 * which makes unregistering and busy marks direct lookups, so any step that shifts runners_ must
 * shift busy_ alike and renumber.
 */
#include "engine/FrameLoop.h"

#include <algorithm>
#include <exception>

#include "engine/TaskRunner.h"

namespace engine {

FrameLoop::~FrameLoop() {
    // Runners may outlive the loop, so their pointers back to it are cleared.
    for (auto* runner : runners_)
        if (runner) runner->loop_ = nullptr;
}

FrameLoop& FrameLoop::Main() {
    static FrameLoop loop;
    return loop;
}

void FrameLoop::Register(TaskRunner* runner) {
    runner->slot_ = runners_.size();
    runners_.push_back(runner);
    busy_.push_back(0);
}

void FrameLoop::RenumberRunners(std::size_t from) {
    for (std::size_t i = from; i < runners_.size(); ++i)
        if (runners_[i]) runners_[i]->slot_ = i;
}

void FrameLoop::Unregister(TaskRunner* runner) {
    const std::size_t slot = runner->slot_;
    // The slot counts only if it still holds this very runner, so a second call does nothing.
    if (slot >= runners_.size() || runners_[slot] != runner) return;
    if (inFrame_) {
        runners_[slot] = nullptr;
        busy_[slot] = 0;
        runnersDirty_ = true;
    } else {
        runners_.erase(runners_.begin() + static_cast<std::ptrdiff_t>(slot));
        busy_.erase(busy_.begin() + static_cast<std::ptrdiff_t>(slot));
        RenumberRunners(slot);
    }
}

void FrameLoop::SetBusy(TaskRunner* runner, bool busy) {
    const std::size_t slot = runner->slot_;
    if (slot < runners_.size() && runners_[slot] == runner) busy_[slot] = busy ? 1 : 0;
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
        // The function object stays until the frame ends, since a listener may be removing itself
        // while it runs. Id 0 is free as a mark because ids start at 1.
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
        // Most runners hold no task most frames; their flags are read without touching them.
        if (!busy_[i]) continue;
        TaskRunner* runner = runners_[i];
        if (!runner) continue;
        try {
            runner->Tick(clock_);
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
        // Destruction waits until Tick has returned, because a coroutine frame cannot be destroyed
        // while it is executing.
        for (auto h : graveyard_) h.destroy();
        graveyard_.clear();
    }
    // The count is taken once, so a listener added by another listener first runs in the next
    // frame, whereas one added by a task still runs in this one.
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
    // With runners A, B, C and B removed mid-frame, the list is A, null, C; C moves to slot 1 and
    // the size becomes 2.
    if (runnersDirty_) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < runners_.size(); ++i) {
            if (!runners_[i]) continue;
            runners_[kept] = runners_[i];
            busy_[kept] = busy_[i];
            ++kept;
        }
        runners_.resize(kept);
        busy_.resize(kept);
        RenumberRunners(0);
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
    // An exception from one frame leaves this loop, and the remaining frames are not run.
    for (int i = 0; i < frames; ++i) Advance(unscaledDelta);
}

}  // namespace engine
