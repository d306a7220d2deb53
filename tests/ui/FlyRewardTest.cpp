/*
 * Sends reward icons flying with UIManager::Fly_Reward and follows them frame by frame to their
 * counters. The icons come from a fixed pool in FlyReward; a flight runs as tasks on its owner
 * view, and an icon is in flight while its alpha is above 0. Tests step the main frame loop by
 * hand, so positions and landing times follow from the frame count. The targets have to be
 * registered with UIManager before a flight starts, which SetUp does for gold, cash, pig, balls
 * and the three key slots.
 */
#include <gtest/gtest.h>

#include <set>

#include "PanelTestSupport.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "ui/FlyReward.h"

using namespace paneltest;
using Out_Module::FlyReward;
using Out_Module::Reward;
using Out_Module::UIManager;
using engine::ui::Vec2;

namespace {

class FlyRewardTest : public ::testing::Test, public PanelFixture {
protected:
    // UIManager::Init comes first because the tests expect FlyReward::Instance to exist after it.
    // The pool must hold at least 5 icons, as many as the largest flight whose icons are counted
    // one by one.
    void SetUp() override {
        UIManager::Init(*menu, *base, *pop);
        ASSERT_NE(FlyReward::Instance, nullptr);
        fly = FlyReward::Instance;
        ASSERT_GE(fly->all_iconImages.size(), 5u);
        gold = &Target("Gold", {100, 1800});
        cash = &Target("Cash", {900, 1800});
        pig = &Target("Pig", {540, 1700});
        ball = &Target("Balls", {540, 1500});
        // Three slots in a row at x = 200, 300 and 400, far enough apart to tell which one an icon
        // reached.
        for (int i = 0; i < 3; ++i) keys[i] = &Target("Key" + std::to_string(i), {200.0f + 100 * i, 1200});
        UIManager::SetGoldTransAndCashTrans(*gold, *cash);
        UIManager::SetPigCashFlyTarget(*pig);
        UIManager::SetBallTextTransAndKeyTrans(*ball, keys);
    }

    engine::ui::View& Target(std::string name, Vec2 world) {
        auto& v = menu->CreateChild(std::move(name));
        v.SetWorldPosition(world);
        return v;
    }

    // Counts icons with alpha above 0. Landed and unused icons stay in the pool with alpha 0, so
    // the pool size says nothing about a flight.
    int Visible() const {
        int n = 0;
        for (auto* icon : fly->all_iconImages) n += icon->GetColor().a > 0 ? 1 : 0;
        return n;
    }

    // Advances the shared main loop by n frames of dt seconds; the default makes 100 frames a
    // second.
    static void Frames(int n, double dt = 0.01) { engine::FrameLoop::Main().AdvanceFrames(n, dt); }

    // Runs frames until every icon has landed (at most `limit` frames); returns the frames run.
    int RunToEnd(double dt = 0.01, int limit = 1000) {
        int frames = 0;
        // Ends when the flight has no running tasks. The limit keeps a flight that never ends from
        // hanging the test.
        while (fly->Owner().Tasks().RunningCount() > 0 && frames < limit) {
            Frames(1, dt);
            ++frames;
        }
        return frames;
    }

    static void ExpectNear(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 0.01);
        EXPECT_NEAR(a.y, b.y, 0.01);
    }

    FlyReward* fly = nullptr;
    engine::ui::View* gold = nullptr;
    engine::ui::View* cash = nullptr;
    engine::ui::View* pig = nullptr;
    engine::ui::View* ball = nullptr;
    std::array<engine::ui::View*, 3> keys{};
};

TEST_F(FlyRewardTest, IconsAreCappedByThePool) {
    UIManager::Fly_Reward(Reward::Gold, 1000, {540, 960});
    // Asking for 1000 icons shows the whole pool and no more; the next flight of 3 shows that
    // landed icons can be used again.
    EXPECT_EQ(Visible(), static_cast<int>(fly->all_iconImages.size()));
    RunToEnd();
    EXPECT_EQ(Visible(), 0);

    UIManager::Fly_Reward(Reward::Gold, 3, {540, 960});
    EXPECT_EQ(Visible(), 3);
    EXPECT_EQ(fly->rewardType, Reward::Gold);
}

TEST_F(FlyRewardTest, IconsSpreadThenLeaveInTurnAndVanishAtTheTarget) {
    const Vec2 start{540, 960};
    UIManager::Fly_Reward(Reward::Gold, 3, start);
    for (int i = 0; i < 3; ++i) {
        ExpectNear(fly->all_iconImages[i]->Owner().WorldPosition(), start);
        EXPECT_EQ(fly->all_iconImages[i]->Sheet(), "MainMenu");
        EXPECT_EQ(fly->all_iconImages[i]->Sprite(), "gold");
    }

    // Spring out for 0.2 s: every icon ends inside the spread box around the start.
    Frames(20);
    // 20 frames of 0.01 s make up the 0.2 s spread. These points are kept as the start of each
    // icon's flight for the checks below.
    std::vector<Vec2> spread;
    for (int i = 0; i < 3; ++i) {
        const Vec2 p = fly->all_iconImages[i]->Owner().WorldPosition();
        EXPECT_LE(std::abs(p.x - start.x), fly->size.x + 0.01f);
        EXPECT_LE(std::abs(p.y - start.y), fly->size.y + 0.01f);
        spread.push_back(p);
    }

    // Each flies 0.3 s, leaving 0.05 s after the one before; record the frame each one lands.
    std::vector<int> landed(3, -1);
    // 60 frames cover 0.6 s, more than the 0.4 s the last icon needs: 2 × 0.05 s of waiting and
    // 0.3 s of flight.
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        // The first frame with alpha 0 marks the landing; later frames leave the record as it is.
        for (int i = 0; i < 3; ++i)
            if (landed[i] < 0 && fly->all_iconImages[i]->GetColor().a == 0) landed[i] = frame;
        // Frame 5 is 0.05 s in, while icon 2 leaves at 0.10 s, so it must still be at its spread
        // point.
        if (frame == 5) ExpectNear(fly->all_iconImages[2]->Owner().WorldPosition(), spread[2]);  // not left yet
        if (frame == 15) {
            // Halfway through its flight, icon 0 sits on the line from its spread point to the target.
            const Vec2 p = fly->all_iconImages[0]->Owner().WorldPosition();
            // Frame 15 is 0.15 s of a 0.3 s flight. The midpoint holds because icon 0 leaves at
            // once and moves at an even speed.
            ExpectNear(p, spread[0] + (gold->WorldPosition() - spread[0]) * 0.5f);
        }
    }
    // Landings come at 0.30, 0.35 and 0.40 s, thus frames 30, 35 and 40, give or take one for
    // rounding of the summed steps.
    EXPECT_NEAR(landed[0], 30, 1);
    EXPECT_NEAR(landed[1], 35, 1);
    EXPECT_NEAR(landed[2], 40, 1);
    for (int i = 0; i < 3; ++i) ExpectNear(fly->all_iconImages[i]->Owner().WorldPosition(), gold->WorldPosition());
    EXPECT_EQ(fly->Owner().Tasks().RunningCount(), 0u);
}

TEST_F(FlyRewardTest, LongFramesStillLandEveryIconOneAfterAnother) {
    UIManager::Fly_Reward(Reward::Cash, 4, {540, 960});
    // One step of 0.5 s is longer than the spread or a single flight. Each stage still has to
    // finish at its exact end point, within 8 frames for 4 icons.
    const int frames = RunToEnd(0.5);
    EXPECT_LE(frames, 8);
    EXPECT_EQ(Visible(), 0);
    for (int i = 0; i < 4; ++i) ExpectNear(fly->all_iconImages[i]->Owner().WorldPosition(), cash->WorldPosition());
}

TEST_F(FlyRewardTest, EachKindFliesToItsCounterWithItsIcon) {
    struct Case {
        Reward reward;
        engine::ui::View* target;
        const char* sprite;
    };
    // Cash and Cash_MoneyBox share a sprite and differ in target, so both columns are needed to
    // tell the kinds apart.
    const Case cases[] = {
        {Reward::Gold, gold, "gold"},
        {Reward::Cash, cash, "cash"},
        {Reward::Cash_MoneyBox, pig, "cash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.reward));
        UIManager::Fly_Reward(c.reward, 1, {540, 960});
        EXPECT_EQ(fly->all_iconImages[0]->Sprite(), c.sprite);
        RunToEnd();
        ExpectNear(fly->all_iconImages[0]->Owner().WorldPosition(), c.target->WorldPosition());
    }
}

TEST_F(FlyRewardTest, OtherKindsDoNotFly) {
    // None of these kinds may start a task or show an icon, even with a count of 5.
    for (Reward r : {Reward::Pt, Reward::PlayBingoTicket, Reward::Empty}) UIManager::Fly_Reward(r, 5, {540, 960});
    EXPECT_EQ(Visible(), 0);
    EXPECT_EQ(fly->Owner().Tasks().RunningCount(), 0u);
}

TEST_F(FlyRewardTest, KeyFliesToTheSlotOfTheKeyJustAddedAndRefreshesThePlayPerIcon) {
    UseProbe({PanelType::GamePanel});
    UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {1});
    // Drops the calls recorded while the panel was shown, leaving the flight's own messages to
    // compare.
    Calls().clear();

    int held = 2;
    // With 2 keys held, the one just added belongs in slot 2, index 1, so the target is keys[1].
    UIManager::SetKeyCountQuery([&] { return held; });
    UIManager::Fly_Reward(Reward::Key, 3, {540, 960});
    EXPECT_EQ(fly->all_iconImages[0]->Sprite(), "key");
    RunToEnd();
    ExpectNear(fly->all_iconImages[0]->Owner().WorldPosition(), keys[1]->WorldPosition());
    // One message per icon: three keys landing give three refreshes of the GamePanel.
    const std::vector<Call> refreshes(3, Call{"message", PanelType::GamePanel, PanelType::System, {}});
    EXPECT_EQ(Calls(), refreshes);

    // More keys than slots: the icon flies to the canvas origin.
    held = 4;
    // A fourth key has no slot among the three.
    UIManager::Fly_Reward(Reward::Key, 1, {540, 960});
    RunToEnd();
    ExpectNear(fly->all_iconImages[0]->Owner().WorldPosition(), {0, 0});
}

TEST_F(FlyRewardTest, BallFlightMixesTheFiveBallIcons) {
    // A fixed seed makes the random choice of sprites repeatable.
    engine::Random::Shared().Seed(7);
    UIManager::Fly_Reward(Reward::Ball, 1000, {540, 960});
    std::set<std::string> used;
    for (auto* icon : fly->all_iconImages) used.insert(icon->Sprite());
    // Names are "ball_" and one more character, 5 + 1 = 6.
    for (const auto& name : used) EXPECT_TRUE(name.starts_with("ball_") && name.size() == 6) << name;
    EXPECT_GE(used.size(), 2u);
    RunToEnd();
    ExpectNear(fly->all_iconImages[0]->Owner().WorldPosition(), ball->WorldPosition());
}

TEST_F(FlyRewardTest, ANewFlightTakesThePoolOverFromTheOneUnderWay) {
    UseProbe({PanelType::GamePanel});
    UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {1});
    Calls().clear();
    UIManager::SetKeyCountQuery([] { return 1; });

    // A key flight cut short mid-air by a cash flight of fewer icons.
    UIManager::Fly_Reward(Reward::Key, 5, {540, 960});
    // 0.3 s in: the spread is over and the keys are under way, but not all have landed.
    Frames(30);
    // Messages sent so far equal the keys that have landed, to prove below that the flight really
    // was cut short.
    const std::size_t landedKeys = Calls().size();
    UIManager::Fly_Reward(Reward::Cash, 3, {540, 960});
    // The cash flight uses 3 of the 5 icons the keys had; the other two must be hidden rather than
    // left hanging.
    EXPECT_EQ(Visible(), 3);

    // Until each cash icon lands it stays in sight, and it lands on the cash counter.
    std::vector<bool> landed(3, false);
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        for (int i = 0; i < 3; ++i) {
            const Vec2 at = fly->all_iconImages[i]->Owner().WorldPosition();
            const bool there = (at - cash->WorldPosition()).Length() < 0.01f;
            // Visible exactly while away from the counter. A task left over from the key flight
            // would break this by moving or hiding an icon early.
            if (!landed[i])
                EXPECT_EQ(fly->all_iconImages[i]->GetColor().a > 0, !there) << "icon " << i << " frame " << frame;
            landed[i] = landed[i] || there;
        }
    }
    EXPECT_EQ(landed, std::vector<bool>(3, true));
    EXPECT_EQ(Visible(), 0);
    // The play still redraws its key slots once per key, landed or cut short.
    EXPECT_LT(landedKeys, 5u);
    // 5 keys give 5 messages in total: those landed before the cut and those settled by it, none
    // lost or doubled.
    EXPECT_EQ(Calls().size(), 5u);
}

TEST_F(FlyRewardTest, HidingTheFlightObjectEndsTheFlight) {
    UIManager::Fly_Reward(Reward::Gold, 3, {540, 960});
    Frames(5);
    // Deactivating the owner stops its tasks at once, without waiting for another frame.
    fly->Owner().SetActive(false);
    EXPECT_EQ(fly->Owner().Tasks().RunningCount(), 0u);
}

TEST_F(FlyRewardTest, AMissingTargetIsLoggedInsteadOfFlying) {
    // The registered gold target is destroyed, so the flight must notice this at its start, log
    // the reward's name and show no icon.
    gold->Destroy();
    UIManager::Fly_Reward(Reward::Gold, 3, {540, 960});
    EXPECT_EQ(Visible(), 0);
    EXPECT_TRUE(engine::Log::CapturedContains("no fly target for Gold"));
}

}  // namespace
