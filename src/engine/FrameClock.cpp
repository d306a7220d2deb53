/*
 * Adds up real and scaled time frame by frame; a negative duration counts as zero.
 */
#include "engine/FrameClock.h"

namespace engine {

void FrameClock::BeginFrame(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frameCount_;
}

}  // namespace engine
