/*
 * Drives cells of a real bingo card through their buttons, then checks what the play records and
 * what the cell shows. The CellTest cases begin in a running one-card play, put a chosen reward on
 * a cell and open it by a tap or by force. Results are read from the shared play, the balances and
 * the cell's own views. The pop-up tests start their play themselves, because the screen height
 * has to be set first.
 */
#include <algorithm>
#include <string>

#include "bingo/PlayFixture.h"
#include "config/ConfigManager.h"
#include "core/ExtensionManager.h"

namespace playtest {
namespace {

using Out_Module::ConfigManager;

// A running one-card play.
class CellTest : public PlayTest {
protected:
    // The base comes first because it builds the canvas, the panels and the game that StartPlay
    // works on.
    void SetUp() override {
        PlayTest::SetUp();
        StartPlay(1);
    }
    // Makes the number of cell (x, y) count as called, so that a tap opens it.
    static void Call(int x, int y) { Play().hasShowBallNums.push_back(CellData(0, x, y).num); }
};

// `reward` is put on the cell, `granted` is the currency paid and `multiple` the number of base
// amounts: ManyGold pays three base amounts of Gold.
struct PayCase {
    Reward reward;
    Reward granted;
    int multiple;
    bool cash;
};

class CellPayTest : public CellTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(CellPayTest, OpeningACellPaysItsRewardWithAPopUp) {
    const PayCase& c = GetParam();
    Data().gold = 12000;  // the third gold tier
    Data().cash = 9000;   // the second cash tier
    auto& cell = Cell(0, 1, 1);
    cell.SetReward(c.reward);
    // Looked up before the tap raises the balances, so that the amount belongs to the tiers set
    // above. A base of zero would let the balance check pass with nothing paid.
    const int base = ConfigManager::GetCardRandomRewradNum(c.reward);
    ASSERT_GT(base, 0);
    const int before = Out_Module::GameManager::GetRewardValue(c.granted);
    Call(1, 1);
    cell.button.Click();

    const int amount = c.multiple * base;
    EXPECT_EQ(Out_Module::GameManager::GetRewardValue(c.granted), before + amount);
    ASSERT_EQ(Play().allGetRewards.size(), 1u);
    EXPECT_EQ(Play().allGetRewards[0], (std::pair<int, int>{static_cast<int>(c.granted), amount}));
    EXPECT_TRUE(cell.click_bingo_rewardAnimation.ActiveSelf());
    EXPECT_EQ(cell.reward_animation_reward_iconImage.Sprite(), engine::EnumName(c.granted));
    // Pack A shows cash amounts without the in-game currency mark.
    const std::string expected =
        c.cash ? "+" + Out_Module::ExtensionManager::GetCashShowString(amount, false) : "+" + std::to_string(amount);
    EXPECT_EQ(cell.reward_animation_reward_numText.GetText(), expected);
    const auto color = cell.reward_animation_reward_numText.GetColor();
    EXPECT_EQ(color.g > color.r, c.cash) << "cash in green, gold in yellow";
    EXPECT_FALSE(cell.rewardImage.Owner().ActiveSelf());
    EXPECT_TRUE(cell.bingoEffect.ActiveSelf());
    EXPECT_FALSE(cell.numText.Owner().ActiveSelf());
}

// Cases are named after the cell's reward because Gold and Cash each appear twice as the granted
// one, and test names have to be unique.
INSTANTIATE_TEST_SUITE_P(Rewards, CellPayTest,
                         ::testing::Values(PayCase{Reward::Gold, Reward::Gold, 1, false},
                                           PayCase{Reward::ManyGold, Reward::Gold, 3, false},
                                           PayCase{Reward::Cash, Reward::Cash, 1, true},
                                           PayCase{Reward::ManyCash, Reward::Cash, 3, true}),
                         [](const auto& info) { return std::string(engine::EnumName(info.param.reward)); });

TEST_F(CellTest, InPackBCashCarriesTheInGameCurrencyMark) {
    Out_Module::LanguageManager::SetPackBQuery([] { return true; });
    Data().cash = 0;
    auto& cell = Cell(0, 4, 2);
    cell.SetReward(Reward::ManyCash);
    Call(4, 2);
    cell.button.Click();
    EXPECT_EQ(cell.reward_animation_reward_numText.GetText(), "+4.500 VX");  // three times 150 hundredths
}

TEST_F(CellTest, ACellOpensOnlyOnceAndOnlyWhenItsNumberHasBeenCalled) {
    auto& cell = Cell(0, 0, 0);
    cell.SetReward(Reward::Gold);
    const int gold = Data().gold;
    // The number is not called yet, so this tap must change nothing. Of the two taps after the
    // call only one may pay and be counted.
    cell.button.Click();
    EXPECT_FALSE(CellData(0, 0, 0).hasOpen);
    EXPECT_EQ(Data().gold, gold);
    Call(0, 0);
    cell.button.Click();
    cell.button.Click();
    EXPECT_TRUE(CellData(0, 0, 0).hasOpen);
    EXPECT_EQ(Play().allGetRewards.size(), 1u);
    EXPECT_EQ(Data().gold, gold + Play().allGetRewards[0].second);
    EXPECT_EQ(Play().clickBingoCardTime, 1);
}

TEST_F(CellTest, TheRewardOfAClosedCellChangesAndAnOpenCellRefusesChanges) {
    auto& cell = Cell(0, 3, 1);
    cell.SetReward(Reward::Cash);
    cell.MultipleReward();
    EXPECT_EQ(CellData(0, 3, 1).reward, Reward::ManyCash);
    EXPECT_EQ(cell.rewardImage.Sprite(), "ManyCash");
    EXPECT_EQ(cell.rewardAnimator.CurrentState(), "RewardGenerate");
    EXPECT_TRUE(cell.propsEffect.ActiveSelf());

    // A key stays a key, though the cell still plays the change.
    cell.SetReward(Reward::Key);
    Frame();
    // Switched off by hand, so that finding it on again can only come from the second
    // MultipleReward.
    cell.propsEffect.SetActive(false);
    cell.MultipleReward();
    EXPECT_EQ(CellData(0, 3, 1).reward, Reward::Key);
    EXPECT_TRUE(cell.propsEffect.ActiveSelf());

    cell.ForceBingo();
    cell.propsEffect.SetActive(false);
    cell.SetReward(Reward::Gold);
    EXPECT_EQ(CellData(0, 3, 1).reward, Reward::Key);
    EXPECT_FALSE(cell.propsEffect.ActiveSelf());
    // The effect and the pop-up put themselves away.
    Run(1.5);
    EXPECT_FALSE(cell.click_bingo_rewardAnimation.ActiveSelf());
}

TEST_F(CellTest, ACalledNumberDrawsAttentionUntilTheCellOpensAndANewPlayClearsIt) {
    auto& play = Play();
    ASSERT_TRUE(RunUntil([&] { return !play.hasShowBallNums.empty(); }, 5));
    const int ball = play.hasShowBallNums[0];
    // Each column owns fifteen numbers in a row: 15 gives 14 / 15 = 0, 16 gives 15 / 15 = 1 and 75
    // gives 74 / 15 = 4.
    const int column = (ball - 1) / 15;
    int noticed = 0;
    for (int y = 0; y < 5; ++y)
        if (Cell(0, column, y).Noticed()) {
            EXPECT_EQ(CellData(0, column, y).num, ball);
            ++noticed;
        }
    // A column has fifteen numbers but only five cells, so the ball may not be on this card; then
    // no cell may be marked.
    const bool onCard = [&] {
        for (int y = 0; y < 5; ++y)
            if (CellData(0, column, y).num == ball && !CellData(0, column, y).hasOpen) return true;
        return false;
    }();
    EXPECT_EQ(noticed, onCard ? 1 : 0);
    Out_Module::UIManager::HidePanel(PanelRoot(PanelType::GamePanel));
    StartPlay(1);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_FALSE(Cell(0, x, y).Noticed());
}

TEST_F(CellTest, ALineShowsTheKeyLockWhenItHoldsAKeyAndOtherwiseADrawnLock) {
    Cell(0, 2, 0).SetReward(Reward::Key);
    for (int y = 0; y < 5; ++y) Cell(0, 2, y).ForceBingo();
    for (int y = 0; y < 5; ++y) EXPECT_EQ(Cell(0, 2, y).afterBingoLockImage.Sprite(), "KeyLock");
    // Row 4 crosses the finished column at (2, 4), which is already open and keeps its reward. The
    // lock is read from (0, 4), which is outside the key column.
    for (int x = 0; x < 5; ++x) Cell(0, x, 4).SetReward(Reward::Empty);
    for (int x = 0; x < 5; ++x) Cell(0, x, 4).ForceBingo();
    const std::string drawn = Cell(0, 0, 4).afterBingoLockImage.Sprite();
    EXPECT_TRUE(drawn == "CashLock" || drawn == "GoldLock" || drawn == "StarLock") << drawn;
    // A new play hides every lock.
    Out_Module::UIManager::HidePanel(PanelRoot(PanelType::GamePanel));
    StartPlay(1);
    EXPECT_FALSE(Cell(0, 2, 0).afterBingoLockImage.Owner().ActiveSelf());
}

// The amount pop-up is two cells wide: an edge column's is kept within the card, through its whole pop (which
// overshoots its size), at a 9:16 and a 9:20 screen, with one card and with four.
struct EdgeCase {
    // Canvas height in design units on a width of 1080: 1920 is 9:16 and 2400 is 9:20.
    float height;
    int cards;
};

// Built on PlayTest and not on CellTest, whose SetUp would start a one-card play before the height
// and the number of cards are applied.
class PopupEdgeTest : public PlayTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PopupEdgeTest, AnEdgeCellsPopUpStaysInsideItsCard) {
    // Sorts two opposite corners, so their order doesn't matter. World corners include the current
    // scale, which makes the overshoot count; half a unit is tolerated.
    const auto inside = [](const engine::ui::View& popup, const engine::ui::View& card) {
        engine::ui::Vec2 p[4];
        engine::ui::Vec2 c[4];
        popup.WorldCorners(p);
        card.WorldCorners(c);
        const float left = std::min(p[0].x, p[2].x), right = std::max(p[0].x, p[2].x);
        return ::testing::AssertionResult(left >= std::min(c[0].x, c[2].x) - 0.5f &&
                                          right <= std::max(c[0].x, c[2].x) + 0.5f)
               << "pop-up " << left << ".." << right << ", card " << c[0].x << ".." << c[2].x;
    };
    canvas.SetHeight(GetParam().height);
    StartPlay(GetParam().cards);
    Run(0.1);
    for (const int x : {0, 2, 4}) {
        SCOPED_TRACE(::testing::Message() << "column " << x);
        auto& cell = Cell(0, x, 3);
        cell.SetReward(Reward::Gold);
        Play().hasShowBallNums.push_back(CellData(0, x, 3).num);
        cell.button.Click();
        ASSERT_TRUE(cell.click_bingo_rewardAnimation.ActiveSelf());
        bool seenOvershoot = false;
        // Forty single frames cover about 0.67 s, beginning right after the tap. Unless a scale
        // above 1.05 is seen, the check may have missed the widest moment.
        for (int frame = 0; frame < 40; ++frame) {
            ASSERT_TRUE(inside(cell.click_bingo_rewardAnimation, *cell.Rect().Parent())) << "frame " << frame;
            seenOvershoot |= cell.click_bingo_rewardAnimation.LocalScale().x > 1.05f;
            Run(1.0 / 60);
        }
        EXPECT_TRUE(seenOvershoot) << "the pop was looked at through its largest size";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PopupEdgeTest,
                         ::testing::Values(EdgeCase{1920, 1}, EdgeCase{2400, 1}, EdgeCase{1920, 4}, EdgeCase{2400, 4}),
                         [](const auto& info) {
                             // The cast drops the decimals: std::to_string on a float gives
                             // 1920.000000, and a dot is not allowed in a test name.
                             return std::to_string(static_cast<int>(info.param.height)) + "_" +
                                    std::to_string(info.param.cards) + "cards";
                         });

}  // namespace
}  // namespace playtest
