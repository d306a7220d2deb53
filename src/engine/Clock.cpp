/*
 * Supplies the game's current time through one replaceable clock, which is either the operating
 * system's or one moved by hand. The manual clock stays within the DateTime range and logs once
 * when it is first stopped at an end, not on each further push.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/Log.h"

namespace engine {
namespace {
// Created on first use, so the clock is ready even for code that runs during static
// initialisation.
std::shared_ptr<Clock>& Installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

Clock& Clock::Current() { return *Installed(); }

void Clock::Install(std::shared_ptr<Clock> clock) {
    // The pointer is never left empty, which lets Current dereference it unchecked.
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C library counts years from 1900 and months from 0.
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec, static_cast<int>(ms % 1000));
}

void ManualClock::Set(DateTime now) {
    const bool outside = !now.InRange();
    now_ = now.Clamped();
    if (outside && !held_)
        Log::Warn("the clock was moved outside the years 1 to 9999; it is held at {}", now_.ToIsoString());
    held_ = outside;
}

void ManualClock::Advance(double seconds) {
    const DateTime next = now_.AddSeconds(seconds);
    // AddSeconds has already clamped the result, so InRange could not reveal an overshoot;
    // reaching an end while moving towards it counts as one.
    const bool outside = (next == DateTime::Max() && seconds > 0) || (next == DateTime::Min() && seconds < 0);
    now_ = next;
    if (outside && !held_)
        Log::Warn("the clock was moved outside the years 1 to 9999; it is held at {}", now_.ToIsoString());
    held_ = outside;
}

}  // namespace engine
