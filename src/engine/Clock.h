#pragma once

#include <memory>

#include "engine/DateTime.h"

namespace engine {

// The local date-time as the game sees it; game code asks this instead of reading the OS clock.
class Clock {
public:
    virtual ~Clock() = default;
    // The current local date-time.
    virtual DateTime Now() const = 0;

    // The clock the game uses; the system clock unless one was installed.
    static Clock& Current();
    // Installs a clock for the rest of the run (tests, --now); nullptr restores the system clock.
    static void Install(std::shared_ptr<Clock> clock);
};

// Reads the operating system's local time.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// A clock that stands still until a test or the driver sets or advances it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start) : now_(start) {}
    DateTime Now() const override { return now_; }
    // Moves to an absolute time, also backwards (a clock set back).
    void Set(DateTime now) { now_ = now; }
    // Moves forward (or back, with a negative value) by some seconds.
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace engine
