#pragma once

#include <array>

namespace Out_Module {

// The steps of the play's line celebration in the order the lines came: a cell of a completed line to light,
// or (x < 0) a card's banner. A fixed ring, so a running play never allocates for it.
class PlayLineTrace {
public:
    struct Step {
        int card = 0;
        int x = -1;
        int y = -1;
    };

    // Queues a step; one beyond the ring (more than a frame can complete) is skipped: that light is not shown.
    void Push(Step step) {
        if (size_ >= static_cast<int>(steps_.size())) return;
        steps_[static_cast<std::size_t>((head_ + size_) % static_cast<int>(steps_.size()))] = step;
        ++size_;
    }
    bool Empty() const { return size_ == 0; }
    // The oldest step, taken off the ring; only when not Empty().
    Step Pop() {
        const Step step = steps_[static_cast<std::size_t>(head_)];
        head_ = (head_ + 1) % static_cast<int>(steps_.size());
        --size_;
        return step;
    }
    void Clear() {
        head_ = 0;
        size_ = 0;
    }

private:
    std::array<Step, 64> steps_{};
    int head_ = 0;
    int size_ = 0;
};

}  // namespace Out_Module
