#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local (wall-clock) date-time with millisecond resolution and no time zone attached.
class DateTime {
public:
    constexpr DateTime() = default;

    // Builds a date-time from calendar fields; fields are not range-checked here (see IsValidCivil).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Builds a date-time from milliseconds since 1970-01-01 00:00:00 local time.
    static constexpr DateTime FromMilliseconds(std::int64_t ms) { return DateTime(ms); }
    // True when the fields name a real calendar instant.
    static bool IsValidCivil(int year, int month, int day, int hour, int minute, int second);
    // The range every text form can hold: 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999.
    static constexpr DateTime Min() { return DateTime(-62135596800000LL); }
    static constexpr DateTime Max() { return DateTime(253402300799999LL); }
    constexpr bool InRange() const { return ms_ >= Min().ms_ && ms_ <= Max().ms_; }
    // This date-time held inside [Min, Max].
    constexpr DateTime Clamped() const { return ms_ < Min().ms_ ? Min() : ms_ > Max().ms_ ? Max() : *this; }

    // Parses the stored form "MM/dd/yyyy HH:mm:ss"; nullopt for anything else.
    static std::optional<DateTime> ParseInvariant(std::string_view text);
    // Parses the command-line form "YYYY-MM-DD HH:MM:SS"; nullopt for anything else.
    static std::optional<DateTime> ParseIso(std::string_view text);

    // The stored form "MM/dd/yyyy HH:mm:ss" (seconds truncated); a date-time outside [Min, Max] is written
    // as the nearest end of the range, so the text always reads back.
    std::string ToInvariantString() const;
    // "YYYY-MM-DD HH:MM:SS", for logs and tools.
    std::string ToIsoString() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    constexpr std::int64_t Milliseconds() const { return ms_; }

    // Moves by some seconds; the result is held inside [Min, Max] (a NaN moves nothing).
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    // Whole seconds from `from` to `to`, truncated toward zero (negative when `to` is earlier).
    static std::int64_t SecondsBetween(DateTime from, DateTime to);
    // Fractional days from `from` to `to`.
    static double DaysBetween(DateTime from, DateTime to);
    // Orders the calendar dates only, ignoring the time of day.
    static std::strong_ordering CompareDate(DateTime a, DateTime b);

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t ms) : ms_(ms) {}
    std::int64_t ms_ = 0;
};

}  // namespace engine
