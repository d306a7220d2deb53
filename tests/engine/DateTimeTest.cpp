/*
 * Pins down the text form, the arithmetic and the limits of DateTime, and the clock that the
 * engine reads the time from. Values are built from calendar fields, moved by seconds or days, and
 * compared with the expected date, text or difference. The clock and the log capture are global,
 * so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"

#include <cmath>
#include <limits>

using engine::DateTime;

TEST(DateTime, InvariantTextRoundTripsAndRejectsMalformedText) {
    const auto t = DateTime::FromCivil(2024, 2, 29, 23, 5, 9);
    EXPECT_EQ(t.ToInvariantString(), "02/29/2024 23:05:09");
    EXPECT_EQ(DateTime::ParseInvariant("02/29/2024 23:05:09"), t);
    // In turn: empty text, a one-digit month, a day February lacks, 29 February in a common year,
    // month 13, hour 24, missing seconds, and letters in place of digits.
    for (const char* bad : {"", "2/29/2024 23:05:09", "02/30/2024 10:00:00", "02/29/2023 10:00:00",
                            "13/01/2024 10:00:00", "01/01/2024 24:00:00", "01/01/2024 10:00", "aa/bb/cccc dd:ee:ff"})
        EXPECT_FALSE(DateTime::ParseInvariant(bad).has_value()) << bad;
    EXPECT_EQ(DateTime::ParseIso("2026-12-31 23:59:58"), DateTime::FromCivil(2026, 12, 31, 23, 59, 58));
}

TEST(DateTime, WholeSecondsTruncateTowardZero) {
    const auto base = DateTime::FromCivil(2025, 6, 1, 12, 0, 0);
    EXPECT_EQ(DateTime::SecondsBetween(base, base.AddSeconds(1299.9)), 1299);
    // Rounding down would give -1300 here; truncation drops the fraction on both sides of zero.
    EXPECT_EQ(DateTime::SecondsBetween(base, base.AddSeconds(-1299.9)), -1299) << "a clock set back";
    EXPECT_EQ(DateTime::SecondsBetween(base, base.AddDays(1)), 86400);
}

TEST(DateTime, CalendarFieldsAndDateComparisonAcrossBoundaries) {
    const auto lastSecondOfYear = DateTime::FromCivil(2025, 12, 31, 23, 59, 59);
    // Two seconds after 23:59:59 is 00:00:01 on 1 January, so every larger field has to carry.
    const auto next = lastSecondOfYear.AddSeconds(2);
    EXPECT_EQ(next.Year(), 2026);
    EXPECT_EQ(next.Month(), 1);
    EXPECT_EQ(next.Day(), 1);
    EXPECT_EQ(next.Second(), 1);
    EXPECT_TRUE(DateTime::CompareDate(lastSecondOfYear, next) < 0);
    // Almost 24 hours apart but on one calendar day, so the comparison must ignore the time of
    // day.
    EXPECT_TRUE(DateTime::CompareDate(DateTime::FromCivil(2025, 3, 3, 0, 0, 1), DateTime::FromCivil(2025, 3, 3, 23, 59, 59)) == 0);
    // Counted from 1970 this moment is negative, where division that truncates toward zero would
    // give the wrong day or hour.
    const auto before1970 = DateTime::FromCivil(1969, 12, 31, 22, 30, 0);
    EXPECT_EQ(before1970.Hour(), 22);
    EXPECT_EQ(before1970.Day(), 31);
}

TEST(DateTime, FractionalDays) {
    const auto start = DateTime::FromCivil(2025, 1, 1, 0, 0, 0);
    EXPECT_NEAR(DateTime::DaysBetween(start, start.AddDays(8.9)), 8.9, 1e-9);
    // The result is the second argument minus the first, so swapped dates give a negative count.
    EXPECT_NEAR(DateTime::DaysBetween(start.AddDays(20), start), -20.0, 1e-9);
}

TEST(Clock, InstalledClockReplacesTheSystemClock) {
    auto manual = std::make_shared<engine::ManualClock>(DateTime::FromCivil(2030, 1, 1, 0, 0, 0));
    engine::Clock::Install(manual);
    // 90 seconds from midnight is 00:01:30.
    manual->Advance(90);
    EXPECT_EQ(engine::Clock::Current().Now(), DateTime::FromCivil(2030, 1, 1, 0, 1, 30));
    // A null clock brings the system clock back, which later tests in the same process rely on.
    engine::Clock::Install(nullptr);
    EXPECT_GE(engine::Clock::Current().Now().Year(), 2024);
}

TEST(DateTime, MovesStopAtTheEndsOfTheStorableRangeSoTheTextAlwaysReadsBack) {
    const DateTime start = DateTime::FromCivil(2026, 5, 1, 9, 30);
    struct Case {
        DateTime from;
        double seconds;
        DateTime expect;
    };
    // Huge and infinite moves stop at the nearest end. -1e11 seconds is roughly 3,170 years, which
    // from 2026 goes back past year 1. Not-a-number leaves the time as it was, and the 61-second
    // case shows that an ordinary move is not clamped.
    const Case cases[] = {
        {start, 1e300, DateTime::Max()},
        {start, -1e11, DateTime::Min()},
        {DateTime::FromCivil(9999, 12, 31, 23, 59), 120, DateTime::Max()},
        {start, std::numeric_limits<double>::infinity(), DateTime::Max()},
        {start, std::nan(""), start},
        {start, 61, DateTime::FromCivil(2026, 5, 1, 9, 31, 1)},
    };
    for (const auto& c : cases) {
        const DateTime moved = c.from.AddSeconds(c.seconds);
        EXPECT_EQ(moved, c.expect) << c.seconds;
        EXPECT_TRUE(DateTime::ParseInvariant(moved.ToInvariantString())) << moved.ToInvariantString();
    }
    EXPECT_EQ(DateTime::Max().ToInvariantString(), "12/31/9999 23:59:59");
    EXPECT_EQ(DateTime::Min().ToInvariantString(), "01/01/0001 00:00:00");
    // A date-time built beyond the range is written as the nearest end.
    EXPECT_EQ(DateTime::FromCivil(12000, 1, 1).ToInvariantString(), "12/31/9999 23:59:59");
}

// Counts only lines captured since capture began; each comparison adds 0 or 1.
static int Warnings() {
    int n = 0;
    for (const auto& line : engine::Log::Captured()) n += line.find("outside the years 1 to 9999") != std::string::npos;
    return n;
}

TEST(Clock, AManualClockIsHeldInsideTheRangeWithOneWarning) {
    engine::Log::StartCapture();
    engine::ManualClock clock(DateTime::FromCivil(9999, 12, 31, 23, 59));
    // The first step, from 23:59 by 60 seconds, already leaves the year 9999. The other four push
    // against the end again and must not add warnings.
    for (int i = 0; i < 5; ++i) clock.Advance(60);
    EXPECT_EQ(clock.Now(), DateTime::Max());
    EXPECT_EQ(Warnings(), 1);
    // Coming back inside the range makes the clock ready to warn again, so the next overshoot
    // brings the count to 2.
    clock.Set(DateTime::FromCivil(2026, 1, 1));
    clock.Advance(-1e12);
    EXPECT_EQ(clock.Now(), DateTime::Min());
    EXPECT_EQ(Warnings(), 2);
    engine::Log::StopCapture();
}
