/*
 * Drives the dice panel and its menu bar in a running game scene and checks them from outside. A
 * typical test opens the scene, fixes the kind table and the stored board, shows the panel, clicks
 * roll and runs frames until the token stops. It then compares three things: the panel's own
 * state, the saved board, and the calls other panels received, read from paneltest::Calls(). The
 * outcome of a roll is steered by weights, since a kind missing from the table cannot be landed
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cashout/CashoutPanels.h"
#include "config/ConfigManager.h"
#include "dice/DicePanels.h"
#include "dice/Mini_DiceBoard.h"
#include "dice/Mini_DicePanel.h"
#include "dice/Mini_MenuPanel.h"
#include "engine/ui/TemplateLibrary.h"
#include "support/GameScene.h"

using namespace Out_Module;

namespace {

using G = Mini_Dice_GridType;
constexpr int kCells = ConfigManager::Mini_Dice_Grid_Count;

class DiceTest : public vxtest::GameScene {
protected:
    void Open() {
        // Only the dice panels are registered for real; the panels in the list record what is
        // shown to them, which is how the tests see a landing's effect.
        GameScene::Open([] { RegisterDicePanels(); },
                        {PanelType::GetSingleCashPanel, PanelType::GetSingleRewardPanel, PanelType::SlotsPanel,
                         PanelType::MainMenu, PanelType::MainPanel, PanelType::CashoutPanel,
                         PanelType::EnterCashoutTaskPanel});
    }
    // The dice tables hold only these kinds; kinds without an entry have weight 0.
    void UseKinds(std::vector<Mini_Config_DiceGrid> kinds) {
        ConfigManager::MiniConfigAsset()->mini_Config_DiceGrids = std::move(kinds);
    }
    // Cells below `used` become Old, `ahead` follows directly, and `rest` fills what remains. With
    // used 2 and six kinds ahead, cells 0 and 1 are Old, 2 to 7 come from `ahead` and 8 to 22 are
    // `rest`. The writes are unchecked, so used plus the size of `ahead` must not exceed kCells.
    void StoreBoard(int used, std::vector<G> ahead, G rest) {
        std::vector<G> board(kCells, rest);
        for (int i = 0; i < used; ++i) board[static_cast<std::size_t>(i)] = G::Old;
        for (std::size_t i = 0; i < ahead.size(); ++i) board[static_cast<std::size_t>(used) + i] = ahead[i];
        Data().mini_Dice_Grids = board;
    }
    Mini_DicePanel& ShowDice() {
        UIManager::ShowPanel(PanelType::Mini_Dice, PanelType::MainMenu, {});
        return Panel<Mini_DicePanel>(PanelType::Mini_Dice);
    }
    // Rolls and runs until the token has stopped (a few seconds at most).
    void RollAndLand(Mini_DicePanel& dice) {
        // If the click starts no move, the loop ends at once and the assertion still passes, so
        // callers must check where the token ended. The 600-frame cap keeps a move that never ends
        // from hanging the test.
        dice.rollButton.Click();
        for (int i = 0; i < 600 && dice.isMoving; ++i) Frame();
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_FALSE(dice.isMoving);
    }
    static std::string Bg(const Mini_DicePanel& dice, int cell) {
        return dice.all_grid[static_cast<std::size_t>(cell)].bgImage->Sprite();
    }
};

TEST_F(DiceTest, AHopRisesOnAParabolaSixtyUnitsHighHalfway) {
    const engine::ui::Vec2 from{100, 200}, to{300, 200};
    struct Case {
        float t, x, y;
    };
    // x runs linearly while y gains 60 * 4t(1 - t). At t = 0.25 that is 100 + 50 = 150 and 200 +
    // 45 = 245; at 0.5 the rise is the full 60, and at both ends it is 0.
    for (const Case c : {Case{0, 100, 200}, Case{0.25f, 150, 245}, Case{0.5f, 200, 260}, Case{1, 300, 200}}) {
        const auto p = Mini_DicePanel::HopPosition(from, to, c.t);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.t;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.t;
    }
}

TEST_F(DiceTest, ARollMovesTheTokenHopByHopUsesThePassedCellsAndStoresTheLanding) {
    Open();
    UseKinds({{G::Lottery, 0, 0, 10, -1}});
    StoreBoard(0, {G::Gold, G::Gold, G::Lottery}, G::Gold);  // gold has no weight: cell 2 it is
    // Copied before the roll, to prove that the record stays untouched while the token is still
    // hopping.
    const std::vector<G> before = Data().mini_Dice_Grids;
    auto& dice = ShowDice();
    ASSERT_EQ(dice.currentIndex, -1);
    ASSERT_EQ(dice.all_grid.size(), static_cast<std::size_t>(kCells));
    EXPECT_EQ(Bg(dice, 0), "dice_grid_2");

    dice.rollButton.Click();
    ASSERT_TRUE(dice.isMoving);
    dice.rollButton.Click();  // ignored while the token moves
    // Three hops of 0.2 s with 0.1 s after each: moving at 0.8 s, landed by 1.0 s.
    Run(0.25);
    // The first hop ends at 0.2 s and the second starts at 0.3 s, so at 0.25 s only cell 0 has the
    // used sprite.
    EXPECT_EQ(Bg(dice, 0), "dice_grid_3") << "the first hop has ended";
    EXPECT_EQ(Bg(dice, 1), "dice_grid_2");
    EXPECT_EQ(Data().mini_Dice_Grids, before) << "nothing is stored before the landing";
    // Brings the total to 0.8 s. The third hop spans 0.6 to 0.8 s and its pause lasts until 0.9 s,
    // so the move is not over yet.
    Run(0.55);
    EXPECT_TRUE(dice.isMoving);
    Run(0.2);
    EXPECT_FALSE(dice.isMoving);
    EXPECT_EQ(dice.currentIndex, 2);

    // The passed cells 0 and 1 are used up together with the landing cell 2; the rest of the board
    // must be unchanged.
    std::vector<G> expected = before;
    for (int i = 0; i <= 2; ++i) expected[static_cast<std::size_t>(i)] = G::Old;
    EXPECT_EQ(Data().mini_Dice_Grids, expected);
    for (int i = 0; i <= 2; ++i) EXPECT_FALSE(dice.all_grid[static_cast<std::size_t>(i)].rewardImage->Owner().ActiveSelf());
    // World positions are compared, so the result does not depend on which parents the token and
    // the cell have.
    const auto at = dice.playerRect.WorldPosition(), cell = dice.all_grid[2].Rect().WorldPosition();
    EXPECT_NEAR(at.x, cell.x, 0.01);
    EXPECT_NEAR(at.y, cell.y, 0.01);
    EXPECT_TRUE(paneltest::Calls().empty()) << "a lottery cell opens nothing";
}

TEST_F(DiceTest, LandingOnAPrizeCellOpensItsRewardPanelAndOtherCellsOpenNothing) {
    struct Case {
        G kind;
        PanelType opens;  // System: nothing
    };
    const Case cases[] = {{G::Cash, PanelType::GetSingleCashPanel},    {G::Gold, PanelType::SlotsPanel},
                          {G::Amazon, PanelType::GetSingleRewardPanel}, {G::Fragment, PanelType::GetSingleRewardPanel},
                          {G::Slots, PanelType::System},               {G::Scratch, PanelType::System},
                          {G::Lottery, PanelType::System},             {G::Empty, PanelType::System}};
    Open();
    // The single reward row gives cash from 30 to 40, gold from 100 to 120 and a multiple of 2,
    // which lets the checks below bound random amounts.
    ConfigManager::MiniConfigAsset()->mini_Config_DiceGridGoldCashRewards = {{0, {30, 40}, {100, 120}, {{2, 1}}}};
    auto& dice = ShowDice();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.kind));
        paneltest::Calls().clear();
        UseKinds({{c.kind, 0, 0, 10, -1}});
        // The filler must differ from the kind under test. Only that kind has weight, so with any
        // other filler cell 0 is the only possible landing; for Slots itself the filler becomes
        // Lottery.
        StoreBoard(0, {c.kind}, c.kind == G::Slots ? G::Lottery : G::Slots);
        // The panel stays open through all cases, so it has to be told to take up the board just
        // stored. That also puts the token back before cell 0.
        dice.RefreshGrid();
        RollAndLand(dice);
        EXPECT_EQ(Data().mini_Dice_Grids[0], G::Old) << "the cell is used up whatever it held";
        EXPECT_NE(Data().mini_Dice_Grids[1], G::Old) << "only the landed cell";

        // Only "show" calls count here; other kinds of call in the log must not upset the expected
        // size of one.
        std::vector<paneltest::Call> shows;
        for (const auto& call : paneltest::Calls())
            if (call.what == "show") shows.push_back(call);
        if (c.opens == PanelType::System) {
            EXPECT_TRUE(shows.empty());
            continue;
        }
        ASSERT_EQ(shows.size(), 1u);
        const auto& show = shows.back();
        EXPECT_EQ(show.panel, c.opens);
        EXPECT_EQ(show.from, PanelType::Mini_Dice);
        switch (c.kind) {
            case G::Cash:
                ASSERT_EQ(show.args.size(), 2u);
                EXPECT_TRUE(show.args[0] >= 30 && show.args[0] <= 40) << show.args[0];
                EXPECT_EQ(show.args[1], 1) << "the multiple is not passed";
                break;
            case G::Gold:
                ASSERT_EQ(show.args.size(), 3u);
                EXPECT_EQ(show.args[0], static_cast<int>(Reward::Gold));
                EXPECT_TRUE(show.args[1] >= 100 && show.args[1] <= 120) << show.args[1];
                EXPECT_EQ(show.args[2], 2);
                break;
            case G::Amazon:
                EXPECT_EQ(show.args, (std::vector<int>{static_cast<int>(Reward::AmazonCard), 1}));
                break;
            // Only Fragment gets here, because the kinds that open nothing have already left
            // through `continue`. Its reward is not fixed by this test's setup, so the check asks
            // just for a real reward with a positive amount.
            default:
                ASSERT_EQ(show.args.size(), 2u);
                EXPECT_NE(show.args[0], static_cast<int>(Reward::Empty));
                EXPECT_GT(show.args[1], 0);
        }
    }
}

TEST_F(DiceTest, ReachingTheFinishLaysOutANewBoardAndPutsTheTokenAtTheStart) {
    Open();
    // The 2, 2 in the Gold row makes the new board hold exactly two gold cells, and Empty fills
    // the other 21.
    UseKinds({{G::Empty, 0, 0, 10, -1}, {G::Gold, 2, 2, 10, -1}});
    // Only cells 18 to 22 are left, and all of them are weightless slots.
    StoreBoard(18, {}, G::Slots);  // token on cell 17; slots have no weight, so the finish it is
    auto& dice = ShowDice();
    ASSERT_EQ(dice.currentIndex, 17);
    RollAndLand(dice);

    EXPECT_EQ(dice.currentIndex, -1);
    const auto& board = Data().mini_Dice_Grids;
    std::string problem;
    EXPECT_TRUE(Mini_DiceBoard::IsSound(board, problem)) << problem;
    // A used cell left over from the finished board would put the token somewhere other than the
    // start.
    EXPECT_EQ(std::count(board.begin(), board.end(), G::Old), 0);
    EXPECT_EQ(std::count(board.begin(), board.end(), G::Gold), 2);
    for (int i = 0; i < kCells; ++i)
        EXPECT_EQ(Bg(dice, i), board[static_cast<std::size_t>(i)] == G::Gold ? "dice_grid_2" : "dice_grid_1") << i;
    const auto at = dice.playerRect.WorldPosition(), start = dice.startPosRect.WorldPosition();
    EXPECT_NEAR(at.x, start.x, 0.01);
    EXPECT_NEAR(at.y, start.y, 0.01);
    EXPECT_TRUE(paneltest::Calls().empty());
}

TEST_F(DiceTest, ADamagedStoredBoardIsReplacedAndLogged) {
    Open();
    std::vector<G> tooLong(24, G::Gold);
    // The three boards each break one rule: 24 cells instead of 23, a kind value of 42, and a used
    // cell 6 behind the unused cells 1 to 5.
    std::vector<G> unknown(kCells, G::Gold);
    unknown[4] = static_cast<G>(42);
    std::vector<G> gap(kCells, G::Gold);
    gap[0] = G::Old;
    gap[6] = G::Old;
    auto& dice = ShowDice();
    for (const auto& damaged : {tooLong, unknown, gap}) {
        Data().mini_Dice_Grids = damaged;
        // Capture starts before the panel is shown again, because showing it is what reads the
        // damaged board and logs the message.
        engine::Log::StartCapture();
        UIManager::HidePanel(dice.Root());
        ShowDice();
        std::string problem;
        EXPECT_TRUE(Mini_DiceBoard::IsSound(Data().mini_Dice_Grids, problem)) << problem;
        EXPECT_TRUE(engine::Log::CapturedContains("dice board is damaged"));
        EXPECT_EQ(dice.currentIndex, -1);
        // The replacement must also be playable, not merely sound. `dice` is still used after the
        // hide and show, so this relies on the panel object being kept.
        RollAndLand(dice);
        EXPECT_GE(dice.currentIndex, 0);
    }
}

TEST_F(DiceTest, LeavingDuringAMoveLandsNothingAndTheBoardRollsAgainOnReturn) {
    Open();
    UseKinds({{G::Gold, 0, 0, 10, -1}});
    StoreBoard(4, {}, G::Gold);
    const auto before = Data().mini_Dice_Grids;
    auto& dice = ShowDice();
    dice.rollButton.Click();
    // 0.1 s is halfway through the first 0.2 s hop, so the panel is left with the token in the
    // air.
    Run(0.1);
    UIManager::SendMessageToPanel(PanelType::Mini_Menu, PanelType::Mini_Dice, {0});
    EXPECT_FALSE(Shown(PanelType::Mini_Dice));
    // Long enough for even six hops of 0.3 s (1.8 s) to finish, so a move that kept running while
    // hidden would have changed the record.
    Run(2.0);
    EXPECT_EQ(Data().mini_Dice_Grids, before);

    ShowDice();
    EXPECT_FALSE(dice.isMoving);
    // Four used cells put the token back on cell 3, where it stood before the interrupted roll.
    EXPECT_EQ(dice.currentIndex, 3);
    EXPECT_EQ(Bg(dice, 4), "dice_grid_2") << "a cell the cut-short move passed is drawn from the record again";
    RollAndLand(dice);
    EXPECT_GT(dice.currentIndex, 3);
}

TEST_F(DiceTest, AStuckBoardIsReplacedInsteadOfRefusingEveryRoll) {
    Open();
    // Cash has a limit of 500 and the balance is set to 800 below, so cash loses its weight. The
    // cash cells 2 to 7 fill the six steps in reach, which leaves the roll nothing to choose.
    UseKinds({{G::Cash, 3, 3, 10, 500}, {G::Empty, 0, 0, 10, -1}});
    StoreBoard(2, {G::Cash, G::Cash, G::Cash, G::Cash, G::Cash, G::Cash}, G::Empty);
    Data().cash = 800;  // the cash cells in reach have passed their limit since the board was laid out
    auto& dice = ShowDice();
    engine::Log::StartCapture();
    dice.rollButton.Click();
    EXPECT_TRUE(engine::Log::CapturedContains("error dice step"));
    // The click swaps the board and starts no move; the player has to roll again.
    EXPECT_FALSE(dice.isMoving);
    EXPECT_EQ(dice.currentIndex, -1);
    const auto& board = Data().mini_Dice_Grids;
    // The Cash row asks for 3 cells, but the passed limit keeps cash off the new board too, so the
    // same deadlock cannot come straight back.
    EXPECT_EQ(std::count(board.begin(), board.end(), G::Cash), 0);
    EXPECT_TRUE(paneltest::Calls().empty());
}

TEST_F(DiceTest, ABoardViewWithoutTwentyThreeCellsDrawsNothingAndTips) {
    Open();
    // Built by hand instead of through ShowDice, so that one cell can be destroyed before the
    // panel component is added to the view.
    auto& root = engine::ui::TemplateLibrary::Shared().Instantiate("Out_Module/Prefabs/Mini/BasePanel/Mini_Dice", *base);
    root.Find("Stage/Board/Track/Grid22")->Destroy();
    auto& dice = root.Add<Mini_DicePanel>(root);
    const auto before = Data().mini_Dice_Grids;
    dice.RefreshGrid();
    EXPECT_EQ(Tip(), "not match dice grid count.");
    dice.rollButton.Click();
    EXPECT_FALSE(dice.isMoving);
    EXPECT_EQ(Data().mini_Dice_Grids, before);
}

TEST_F(DiceTest, TheEnergyShowsOutOfTwenty) {
    // Stored before Open, so the scene starts with these values already in the record.
    StoreRecord([](SaveData& d) {
        d.mini_Dice_Energy = 7;
        d.hasSignInAt30 = true;
    });
    Open();
    auto& dice = ShowDice();
    EXPECT_EQ(dice.energy_numText.GetText(), "7/20");
    // 7 / 20 = 0.35, so the slider takes the energy as a fraction of twenty.
    EXPECT_NEAR(dice.energySlider.Value(), 0.35f, 1e-5);
    EXPECT_EQ(dice.textGo.GetText(), Text(LanguageAreaEnum::GO));
}

class DiceMenuTest : public DiceTest {
protected:
    Mini_MenuPanel& ShowMenu(bool packB) {
        // Set before the bar is shown, since the pack decides whether its gift-card button is
        // visible.
        Data().isPackBThisTime = packB;
        UIManager::ShowPanel(PanelType::Mini_Menu, PanelType::MainMenu, {});
        return Panel<Mini_MenuPanel>(PanelType::Mini_Menu);
    }
};

TEST_F(DiceMenuTest, TheBarShowsTheBalancesAndFollowsTheirChanges) {
    StoreRecord([](SaveData& d) {
        d.gold = 1234567;
        d.cash = 12345;
        d.newPlayerCash = 5;
        d.amazonCard = 42;
    });
    Open();
    auto& bar = ShowMenu(true);
    EXPECT_EQ(bar.goldText.GetText(), "1,234,567");
    // (12345 + 5) / 100 = 123.500: amounts are stored in hundredths and shown with three decimals.
    EXPECT_EQ(bar.cashText.GetText(), "123.500 VX") << "the shown cash counts the money box's moved cash";
    EXPECT_EQ(bar.amazonText.GetText(), "42");
    // While shown, the bar makes its gold and cash buttons available to other code through
    // UIManager.
    EXPECT_EQ(UIManager::goldTrans.Get(), &bar.goldButton.Owner());
    EXPECT_EQ(UIManager::cashTrans.Get(), &bar.cashButton.Owner());

    GameManager::AddReward(Reward::Gold, 3, false);  // no event: the panel message updates it
    EXPECT_EQ(bar.goldText.GetText(), "1,234,570");
    // With the last argument true the change is announced by an event, the second route by which
    // the bar must refresh.
    GameManager::AddReward(Reward::AmazonCard, 8, true);
    EXPECT_EQ(bar.amazonText.GetText(), "50");
}

TEST_F(DiceMenuTest, TheHomeButtonLeavesForTheMainScreens) {
    Open();
    ShowDice();
    auto& bar = ShowMenu(false);
    // One click closes the bar and the dice panel and shows both main screens, each with the bar's
    // panel type as the origin.
    bar.settingButton.Click();
    EXPECT_FALSE(Shown(PanelType::Mini_Menu));
    EXPECT_FALSE(Shown(PanelType::Mini_Dice));
    const auto menuShows = CallsTo(PanelType::MainMenu, "show");
    const auto mainShows = CallsTo(PanelType::MainPanel, "show");
    ASSERT_EQ(menuShows.size(), 1u);
    ASSERT_EQ(mainShows.size(), 1u);
    EXPECT_EQ(menuShows[0].from, PanelType::Mini_Menu);
    EXPECT_EQ(mainShows[0].from, PanelType::Mini_Menu);
}

TEST_F(DiceMenuTest, TheBalancesOpenTheCashoutScreenInPackBOnly) {
    Open();
    auto& bar = ShowMenu(false);
    for (auto* b : {&bar.goldButton, &bar.cashButton}) b->Click();
    EXPECT_TRUE(CallsTo(PanelType::CashoutPanel, "show").empty());
    EXPECT_FALSE(bar.amazonButton.Owner().ActiveSelf()) << "no gift-card value in pack A";

    ShowMenu(true);
    // Pack B alone is not all this test sets up: the cash-out unlock is switched on before the
    // clicks as well.
    Data().hasUnlockCashout = true;
    bar.goldButton.Click();
    bar.amazonButton.Click();
    bar.cashButton.Click();
    const auto shows = CallsTo(PanelType::CashoutPanel, "show");
    // The pack A clicks recorded nothing, so these three shows follow the click order. Gold and
    // gift card both pass 0, cash passes 1.
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0].args, std::vector<int>{0});
    EXPECT_EQ(shows[1].args, std::vector<int>{0});
    EXPECT_EQ(shows[2].args, std::vector<int>{1});
    EXPECT_EQ(shows[2].from, PanelType::Mini_Menu);
}

}  // namespace
