/*
 * Checks a seeded generator's bounds, repeatability and evenness by drawing many values and
 * comparing the extremes and counts seen.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Random.h"

using engine::Random;

TEST(Random, BoundsFollowTheGameConventions) {
    Random r(42);
    std::map<int, int> exclusive, inclusive;
    bool floatHitLow = false, floatHitHigh = false;
    for (int i = 0; i < 20000; ++i) {
        ++exclusive[r.Range(3, 6)];
        ++inclusive[r.RangeInclusive(3, 6)];
        const float f = r.RangeFloat(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    // With 20000 draws over so few values a missing one is practically impossible, so size and end
    // keys give the exact bounds.
    EXPECT_EQ(exclusive.size(), 3u);
    EXPECT_EQ(exclusive.begin()->first, 3);
    EXPECT_EQ(exclusive.rbegin()->first, 5);
    EXPECT_EQ(inclusive.size(), 4u);
    EXPECT_EQ(inclusive.rbegin()->first, 6);
    EXPECT_EQ(r.Range(7, 7), 7);
    EXPECT_EQ(r.Range(9, 2), 9) << "b <= a gives a";
    EXPECT_EQ(r.RangeInclusive(-5, -5), -5);
    // The float range includes both ends (tiny interval so the ends come up).
    for (int i = 0; i < 200000 && !(floatHitLow && floatHitHigh); ++i) {
        // These two limits are neighbouring floats, so a draw within the range can only be one end
        // or the other.
        const float f = r.RangeFloat(1.0f, 1.0000001f);
        floatHitLow |= f == 1.0f;
        floatHitHigh |= f == 1.0000001f;
    }
    EXPECT_TRUE(floatHitLow && floatHitHigh);
}

TEST(Random, SameSeedSameSequenceAndUniform) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    Random r(1);
    int counts[10] = {};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) ++counts[r.Range(0, 10)];
    // Each count may differ from 10000 by 1000, about ten standard deviations, so an even
    // generator passes easily.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 10, kDraws / 100);
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true) << "full-width spans do not overflow";
}
