/*
 * Checks two helpers: the lucky spin countdown text, which depends on the elapsed time alone, and
 * the centring of two views as a pair. Centring is deferred, so those tests first ask for it and
 * then advance the shared main frame loop by one frame before reading positions.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/GameServices.h"
#include "engine/FrameLoop.h"
#include "engine/ui/View.h"
#include "ui/ToolManager.h"

using Out_Module::ToolManager;
using namespace std::chrono;

namespace {

TEST(ToolManagerTest, LuckySpinCountdown) {
    struct Case {
        milliseconds elapsed;
        std::optional<std::string> text;
    };
    // The texts fit a period of 8d 23h 59m 59s with the seconds cut off. After 26h 30m, 7d 21h 29m
    // 59s remain, shown as "7d:21h:29m"; after 59 seconds exactly 8d 23h 59m remain, so the text
    // has not changed yet. The last second still reads as zeros, and from nine days on there is no
    // text.
    const Case cases[] = {
        {milliseconds(0), "8d:23h:59m"},
        {hours(26) + minutes(30), "7d:21h:29m"},
        {seconds(59), "8d:23h:59m"},
        {minutes(60), "8d:22h:59m"},
        {days(8) + hours(23) + minutes(59) + seconds(59), "0d:0h:0m"},
        {days(8) + hours(23), "0d:0h:59m"},
        {days(9), std::nullopt},
        {days(40), std::nullopt},
        // A clock moved back before the period began reads as the period's start.
        {-minutes(30), "8d:23h:59m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolManager::GetLuckySpinTimeSpan(c.elapsed), c.text) << c.elapsed.count() << " ms";
}

class MiddleAnchorTest : public ::testing::Test {
protected:
    void TearDown() override { Out_Module::GameServices::ResetForTests(); }
    engine::ui::View parent{"Row"};
};

TEST_F(MiddleAnchorTest, PlacesBothSideBySideAroundTheCentreOnTheNextFrame) {
    auto& left = parent.CreateChild("Icon");
    auto& right = parent.CreateChild("Caption");
    left.SetSize({100, 50});
    right.SetSize({60, 40});
    left.SetLocalPosition({300, 7});
    right.SetLocalPosition({-300, -9});

    ToolManager::SetMiddleAnchor(left, right, 20);
    EXPECT_EQ(left.LocalPosition().x, 300);  // not before the layouts have had a frame

    engine::FrameLoop::Main().Advance(1.0 / 60);
    // The pair is 100 + 20 + 60 = 180 wide, so it spans -90 to 90. The left centre is -90 + 50 =
    // -40 and the right centre is 90 - 30 = 60; only x changes, y keeps its old value.
    EXPECT_FLOAT_EQ(left.LocalPosition().x, -40);
    EXPECT_FLOAT_EQ(right.LocalPosition().x, 60);
    EXPECT_FLOAT_EQ(left.LocalPosition().y, 7);
    EXPECT_FLOAT_EQ(right.LocalPosition().y, -9);
    // The pair's outer edges sit symmetrically about x = 0.
    EXPECT_FLOAT_EQ(left.LocalPosition().x - 50, -(right.LocalPosition().x + 30));
}

TEST_F(MiddleAnchorTest, RunsOnTheHostSoHidingTheCallerDoesNotCancelIt) {
    auto& left = parent.CreateChild("Icon");
    auto& right = parent.CreateChild("Caption");
    left.SetSize({40, 40});
    right.SetSize({40, 40});
    ToolManager::SetMiddleAnchor(left, right, 0);
    // Hidden after the request but before the frame, so work tied to the row being active would be
    // lost here.
    parent.SetActive(false);

    engine::FrameLoop::Main().Advance(1.0 / 60);
    EXPECT_FLOAT_EQ(left.LocalPosition().x, -20);
    EXPECT_FLOAT_EQ(right.LocalPosition().x, 20);
}

TEST_F(MiddleAnchorTest, AViewDestroyedBeforeTheFrameIsLeftAlone) {
    auto& left = parent.CreateChild("Icon");
    auto& right = parent.CreateChild("Caption");
    right.SetLocalPosition({5, 5});
    ToolManager::SetMiddleAnchor(left, right, 10);
    left.Destroy();

    engine::FrameLoop::Main().Advance(1.0 / 60);
    // The surviving view is not moved either: the placement is dropped for the pair, not done by
    // halves.
    EXPECT_EQ(right.LocalPosition(), (engine::ui::Vec2{5, 5}));
}

}  // namespace
