#pragma once

#include <cstddef>
#include <vector>

namespace Out_Module {

// The called cells waiting for their auto-daub, each with the running-play time at which it is tapped.
// Room is reserved once for every cell of a play, so a running play never grows it.
class PlayDaubQueue {
public:
    struct Pending {
        int card;
        int x;
        int y;
        float due;
    };

    void Reserve(std::size_t cells) { pending_.reserve(cells); }
    void Clear() { pending_.clear(); }
    // Queues a called cell; beyond the reserved room it is left to the player.
    void Add(Pending cell) {
        if (pending_.size() < pending_.capacity()) pending_.push_back(cell);
    }
    // Goes through the queue in order: a cell `isOpen(cell)` reports open is dropped; one due by `now` is
    // tapped (`tap(cell)`) and dropped while `canTap()` holds (a tap may pause the play); the rest stay.
    template <class IsOpen, class CanTap, class Tap>
    void Run(float now, IsOpen&& isOpen, CanTap&& canTap, Tap&& tap) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            const Pending d = pending_[i];
            if (isOpen(d)) continue;
            if (canTap() && d.due <= now) {
                tap(d);
                continue;
            }
            pending_[kept++] = d;
        }
        pending_.resize(kept);
    }

private:
    std::vector<Pending> pending_;
};

}  // namespace Out_Module
