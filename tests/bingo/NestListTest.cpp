/*
 * Tests the helpers for nested lists on small hand-made data. Given a list they return a plain
 * result; given a pointer they return an optional, which is empty when the pointer is null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bingo/NestList.h"
#include "config/Vector2Int.h"

namespace {
using namespace Out_Module;

TEST(NestList, HelpersCopyFlattenCountAndConvert) {
    std::vector<std::vector<int>> nested{{3, 1}, {}, {4}};
    auto clone = CloneDoubleNestList(nested);
    EXPECT_EQ(clone, nested);
    clone[0].push_back(9);  // the clone's inner lists are its own
    EXPECT_EQ(nested[0].size(), 2u);
    EXPECT_EQ(ConvertDoubleNestListToOneList(nested), (std::vector<int>{3, 1, 4}));
    // The empty inner list adds nothing: 2 + 0 + 1 = 3.
    EXPECT_EQ(GetDoubleNestListCount(nested), 3);

    const std::vector<Vector2Int> points{{1, 2}, {3, 4}};
    // The result keeps the input order and takes its element type from the function: (1,2) becomes
    // 1 * 10 + 2, the string "12".
    EXPECT_EQ(ConvertListType(points, [](const Vector2Int& p) { return std::to_string(p.x * 10 + p.y); }),
              (std::vector<std::string>{"12", "34"}));
    EXPECT_TRUE(ConvertListType(std::vector<int>{}, [](int v) { return v; }).empty());
}

TEST(NestList, AbsentListsGiveAbsentResults) {
    const std::vector<std::vector<int>>* none = nullptr;
    EXPECT_FALSE(CloneDoubleNestList(none).has_value());
    EXPECT_FALSE(ConvertDoubleNestListToOneList(none).has_value());
    const std::vector<int>* noList = nullptr;
    EXPECT_FALSE(ConvertListType(noList, [](int v) { return v; }).has_value());
    const std::vector<std::vector<int>> some{{1}};
    // A non-null pointer gives a filled optional, so it may be dereferenced here.
    EXPECT_EQ(*CloneDoubleNestList(&some), some);
}

}  // namespace
