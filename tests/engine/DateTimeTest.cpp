#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"

using engine::DateTime;

TEST(DateTime, InvariantTextRoundTripsAndRejectsMalformedText) {
    const auto t = DateTime::FromCivil(2024, 2, 29, 23, 5, 9);
    EXPECT_EQ(t.ToInvariantString(), "02/29/2024 23:05:09");
    EXPECT_EQ(DateTime::ParseInvariant("02/29/2024 23:05:09"), t);
    for (const char* bad : {"", "2/29/2024 23:05:09", "02/30/2024 10:00:00", "02/29/2023 10:00:00",
                            "13/01/2024 10:00:00", "01/01/2024 24:00:00", "01/01/2024 10:00", "aa/bb/cccc dd:ee:ff"})
        EXPECT_FALSE(DateTime::ParseInvariant(bad).has_value()) << bad;
    EXPECT_EQ(DateTime::ParseIso("2026-12-31 23:59:58"), DateTime::FromCivil(2026, 12, 31, 23, 59, 58));
}

TEST(DateTime, WholeSecondsTruncateTowardZero) {
    const auto base = DateTime::FromCivil(2025, 6, 1, 12, 0, 0);
    EXPECT_EQ(DateTime::SecondsBetween(base, base.AddSeconds(1299.9)), 1299);
    EXPECT_EQ(DateTime::SecondsBetween(base, base.AddSeconds(-1299.9)), -1299) << "a clock set back";
    EXPECT_EQ(DateTime::SecondsBetween(base, base.AddDays(1)), 86400);
}

TEST(DateTime, CalendarFieldsAndDateComparisonAcrossBoundaries) {
    const auto lastSecondOfYear = DateTime::FromCivil(2025, 12, 31, 23, 59, 59);
    const auto next = lastSecondOfYear.AddSeconds(2);
    EXPECT_EQ(next.Year(), 2026);
    EXPECT_EQ(next.Month(), 1);
    EXPECT_EQ(next.Day(), 1);
    EXPECT_EQ(next.Second(), 1);
    EXPECT_TRUE(DateTime::CompareDate(lastSecondOfYear, next) < 0);
    EXPECT_TRUE(DateTime::CompareDate(DateTime::FromCivil(2025, 3, 3, 0, 0, 1), DateTime::FromCivil(2025, 3, 3, 23, 59, 59)) == 0);
    const auto before1970 = DateTime::FromCivil(1969, 12, 31, 22, 30, 0);
    EXPECT_EQ(before1970.Hour(), 22);
    EXPECT_EQ(before1970.Day(), 31);
}

TEST(DateTime, FractionalDays) {
    const auto start = DateTime::FromCivil(2025, 1, 1, 0, 0, 0);
    EXPECT_NEAR(DateTime::DaysBetween(start, start.AddDays(8.9)), 8.9, 1e-9);
    EXPECT_NEAR(DateTime::DaysBetween(start.AddDays(20), start), -20.0, 1e-9);
}

TEST(Clock, InstalledClockReplacesTheSystemClock) {
    auto manual = std::make_shared<engine::ManualClock>(DateTime::FromCivil(2030, 1, 1, 0, 0, 0));
    engine::Clock::Install(manual);
    manual->Advance(90);
    EXPECT_EQ(engine::Clock::Current().Now(), DateTime::FromCivil(2030, 1, 1, 0, 1, 30));
    engine::Clock::Install(nullptr);
    EXPECT_GE(engine::Clock::Current().Now().Year(), 2024);
}
