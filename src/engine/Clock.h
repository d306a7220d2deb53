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

// A clock that stands still until a test or the driver sets or advances it. It stays inside the range of
// dates the player record can store (DateTime::Min to Max): a move beyond it stops at the end, with a warning.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start) { Set(start); }
    DateTime Now() const override { return now_; }
    // Moves to an absolute time, also backwards (a clock set back).
    void Set(DateTime now);
    // Moves forward (or back, with a negative value) by some seconds.
    void Advance(double seconds);

private:
    DateTime now_;
    bool held_ = false;  // the last move was stopped at an end of the range (warned once)
};

}  // namespace engine
