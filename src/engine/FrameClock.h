#pragma once

#include <cstdint>

namespace engine {

// Time as the frame loop measures it: the scaled game time and the unscaled real time.
class FrameClock {
public:
    // Starts a new frame that lasted `unscaledDelta` seconds of real time.
    void BeginFrame(double unscaledDelta);

    // Scaled duration of the current frame (0 while paused by a zero time scale).
    double DeltaTime() const { return delta_; }
    // Real duration of the current frame.
    double UnscaledDeltaTime() const { return unscaledDelta_; }
    // Scaled seconds since the loop started.
    double Time() const { return time_; }
    // Real seconds since the loop started.
    double UnscaledTime() const { return unscaledTime_; }
    // Frames begun so far; the first frame is 1.
    std::uint64_t FrameCount() const { return frameCount_; }

    double TimeScale() const { return timeScale_; }
    // Speeds up or slows down game time; negative values count as 0.
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

private:
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
