/*
 * Converts between calendar fields, text and a single count of milliseconds since 1970, which is
 * all a DateTime holds. Building and parsing go from fields to a day number and then to
 * milliseconds; the accessors and formatters take the reverse path. Divisions that split off the
 * day round down, so times before 1970 fall on the right date. Parsers validate the fields before
 * building, because FromCivil itself accepts anything.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86400 * kMsPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2;
    // The calendar repeats every 400 years, or 146097 days; the adjustment for negative years
    // makes the division round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31. Adding -3
    // relies on unsigned wrap-around, which brings March to 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01, so the latter comes out as 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// Exact inverse of DaysFromCivil, using the same March-based years and 400-year eras.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Turns the day of the year back into a month: day 31 gives 157 / 153 = 1, which is April, and
    // the next line makes it the 1st.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Rounds down where plain division rounds towards zero: -1 ms divided by a day gives -1, so
// MsOfDay yields 86399999 and the time reads 23:59:59 on 1969-12-31.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

Civil DateOf(std::int64_t ms) { return CivilFromDays(FloorDiv(ms, kMsPerDay)); }
std::int64_t MsOfDay(std::int64_t ms) { return ms - FloorDiv(ms, kMsPerDay) * kMsPerDay; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year and 1900 is not. The month must already be within 1 to 12, as it indexes
    // the table.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `width` digits at text[pos].
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    if (pos + width > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        // Signs and spaces are refused too, and out keeps its old value on failure.
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The 60LL factors force 64-bit arithmetic. Time fields beyond their range simply carry over:
    // hour 24 becomes 00:00 of the next day.
    return DateTime(days * kMsPerDay + ((hour * 60LL + minute) * 60LL + second) * kMsPerSecond + millisecond);
}

bool DateTime::IsValidCivil(int year, int month, int day, int hour, int minute, int second) {
    // The month test must come before DaysInMonth, which would otherwise read outside its table.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    int mo, d, y, h, mi, s;
    // The length is tested first so that the fixed positions after it exist.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    if (!ReadDigits(text, 0, 2, mo) || !ReadDigits(text, 3, 2, d) || !ReadDigits(text, 6, 4, y) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    // Catches dates that are well formed but not real, such as 02/30/2024.
    if (!IsValidCivil(y, mo, d, h, mi, s)) return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // YYYY-MM-DD HH:MM:SS (a 'T' between date and time is accepted too)
    int y, mo, d, h, mi, s;
    // The exact length also rules out fractions and zone suffixes: a trailing Z makes 20
    // characters.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    if (!IsValidCivil(y, mo, d, h, mi, s)) return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

std::string DateTime::ToInvariantString() const {
    // Clamping keeps the year at four digits, which ParseInvariant requires.
    const DateTime t = Clamped();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.Month(), t.Day(), t.Year(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buf;
}

int DateTime::Year() const { return static_cast<int>(DateOf(ms_).year); }
int DateTime::Month() const { return static_cast<int>(DateOf(ms_).month); }
int DateTime::Day() const { return static_cast<int>(DateOf(ms_).day); }
int DateTime::Hour() const { return static_cast<int>(MsOfDay(ms_) / (3600 * kMsPerSecond)); }
// The remainder drops whole hours: 3661000 ms into the day is 61 minutes, shown as 1, with hour 1
// and second 1.
int DateTime::Minute() const { return static_cast<int>(MsOfDay(ms_) / (60 * kMsPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(MsOfDay(ms_) / kMsPerSecond % 60); }

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    // In doubles first: a huge step must land on the end of the range, not overflow.
    const double target = static_cast<double>(ms_) + seconds * kMsPerSecond;
    // Both ends are tested before rounding, so infinities also stop here and llround only sees
    // values that fit.
    if (target <= static_cast<double>(Min().ms_)) return Min();
    if (target >= static_cast<double>(Max().ms_)) return Max();
    return DateTime(static_cast<std::int64_t>(std::llround(target)));
}

// A day is a flat 86400 seconds, as no time zone is attached; clamping and the NaN rule come from
// AddSeconds.
DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

std::int64_t DateTime::SecondsBetween(DateTime from, DateTime to) {
    // Integer division truncates toward zero, which is what the refill arithmetic expects.
    return (to.ms_ - from.ms_) / kMsPerSecond;
}

double DateTime::DaysBetween(DateTime from, DateTime to) {
    return static_cast<double>(to.ms_ - from.ms_) / static_cast<double>(kMsPerDay);
}

std::strong_ordering DateTime::CompareDate(DateTime a, DateTime b) {
    // Compares day numbers, so 23:59 and 00:01 two minutes later are different dates. Plain
    // division would merge the days on either side of the start of 1970.
    return FloorDiv(a.ms_, kMsPerDay) <=> FloorDiv(b.ms_, kMsPerDay);
}

}  // namespace engine
