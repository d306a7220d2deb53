/*
 * Exercises the money box panel in its two layouts, the save offer and the cash-out. Home seeds
 * the save data first, Show opens the panel with an opener and an optional amount, and the tests
 * then press a button and let simulated time run through the count-up. The same stored amounts
 * decide the outcome throughout: a box below 2000 closes after saving or refuses to pay out, while
 * a full one offers the cash-out and pays once a task is done.
 */
#include <string>
#include <vector>

#include "rewards/Pop_MoneyBoxPanel.h"
#include "rewards/SideGamesFixture.h"

namespace sidetest {
namespace {

using Out_Module::LanguageAreaEnum;
using Out_Module::Pop_MoneyBoxPanel;

class MoneyBoxPanelTest : public SideGamesTest {
protected:
    Pop_MoneyBoxPanel& Show(PanelType from, std::vector<int> args = {}) {
        Open(PanelType::MoneyBoxPanel, from, std::move(args));
        return PanelOf<Pop_MoneyBoxPanel>(PanelType::MoneyBoxPanel);
    }
    static bool On(const engine::ui::Component& c) { return c.Owner().ActiveSelf(); }
};

// The save layout needs both the play as opener and an amount of zero or more. The amount -1, or
// an opening from the main menu without arguments, gives the cash-out layout.
TEST_F(MoneyBoxPanelTest, TheLayoutFollowsTheOpener) {
    Home([](SaveData& d) { d.cash_moneyBox = 1500; });
    struct Case {
        PanelType from;
        std::vector<int> args;
        bool offer;
    };
    // The cases go from offer to cash-out and back to offer on a reused panel, so a button left
    // over from the previous layout would fail the next case.
    for (const Case& c : {Case{PanelType::GamePanel, {300}, true}, Case{PanelType::GamePanel, {-1}, false},
                          Case{PanelType::MainMenu, {}, false}, Case{PanelType::GamePanel, {0}, true}}) {
        SCOPED_TRACE(std::string(engine::EnumName(c.from)) + (c.args.empty() ? "" : " " + std::to_string(c.args[0])));
        auto& box = Show(c.from, c.args);
        EXPECT_EQ(On(box.saveButton), c.offer);
        EXPECT_EQ(On(box.add_cashText), c.offer);
        EXPECT_EQ(box.titleGo.ActiveSelf(), c.offer);
        EXPECT_EQ(On(box.cashoutButton), !c.offer);
        EXPECT_EQ(On(box.closeButton), !c.offer);
        // The contents and the capacity read with the same decimals.
        EXPECT_EQ(box.progressText.GetText(), "15.000/20.000");
        // 1500 of 2000 gives 0.75.
        EXPECT_FLOAT_EQ(box.progressSlider.Value(), 0.75f);
        Out_Module::UIManager::HidePanel(box.Root());
    }
    EXPECT_EQ(Show(PanelType::GamePanel, {300}).add_cashText.GetText(), "+3.000 VX");
}

// 1900 + 300 would be 2200, so the box stops at 2000. The running total grows by the 100 that
// fitted, from 5000 to 5100, and not by the 300 offered.
TEST_F(MoneyBoxPanelTest, SavingPastTheCapacityFillsTheBoxAndOffersTheCashOut) {
    Home([](SaveData& d) {
        d.cash_moneyBox = 1900;
        d.total_pigCash = 5000;
    });
    auto& box = Show(PanelType::GamePanel, {300});
    box.saveButton.Click();
    // A new player's interstitials are locked: the save goes on without an ad.
    EXPECT_EQ(adsManager->adDes, "存钱");
    EXPECT_EQ(Shows(engine::AdKind::Interstitial), 0);
    EXPECT_EQ(Data().cash_moneyBox, 2000);
    EXPECT_EQ(Data().total_pigCash, 5100);
    // The button is locked as soon as the save is made, so a second press during the count-up
    // cannot save the amount again.
    EXPECT_FALSE(box.saveButton.Interactable());

    // The bar counts up from what the box held, never below it, to full.
    float lowest = 1, last = 0;
    // Two seconds are sampled frame by frame, because a bar that restarted from zero would still
    // end at full and pass a check of the final value alone. The floor is the starting fill, 1900
    // / 2000 = 0.95.
    for (int frame = 0; frame < 60 * 2; ++frame) {
        Run(1.0 / 60);
        lowest = std::min(lowest, box.progressSlider.Value());
        last = box.progressSlider.Value();
    }
    EXPECT_GE(lowest, 0.95f);
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_EQ(box.progressText.GetText(), "20.000/20.000");
    Run(0.5);
    EXPECT_TRUE(Shown(PanelType::MoneyBoxPanel));
    EXPECT_FALSE(On(box.saveButton));
    EXPECT_TRUE(On(box.cashoutButton));
    EXPECT_TRUE(On(box.closeButton));
}

// 1000 + 300 = 1300 leaves the box below its capacity, so it closes by itself instead of turning
// to the cash-out layout.
TEST_F(MoneyBoxPanelTest, SavingBelowTheCapacityClosesAfterTheCountUpAndTellsThePlay) {
    Home([](SaveData& d) { d.cash_moneyBox = 1000; });
    Open(PanelType::GamePanel, PanelType::MainMenu, {1});
    auto& box = Show(PanelType::GamePanel, {300});
    box.saveButton.Click();
    // This adds up to 1.9 seconds, with the panel still open. The next 0.2 seconds reach 2.1, so
    // the close must fall between the two.
    Run(0.5 + 10 * 0.05 + 0.9);
    EXPECT_TRUE(Shown(PanelType::MoneyBoxPanel));
    Run(0.2);
    EXPECT_FALSE(Shown(PanelType::MoneyBoxPanel));
    EXPECT_EQ(Data().cash_moneyBox, 1300);
    EXPECT_EQ(CallsTo(PanelType::GamePanel, "message"),
              (std::vector<paneltest::Call>{{"message", PanelType::GamePanel, PanelType::MoneyBoxPanel, {}}}));
}

// The last of 5 ads or of 25 cards counted while the box is full.
class FullMoneyBoxTest : public MoneyBoxPanelTest, public ::testing::WithParamInterface<bool> {};

// Both counters start one short, 4 of 5 ads and 24 of 25 cards, so the first press leads to the
// task panel and leaves the money in place. The parameter picks which counter gets its last step,
// and either one is enough.
TEST_P(FullMoneyBoxTest, EmptiesOnlyOnceOneOfItsTasksIsDone) {
    Home([](SaveData& d) {
        d.cash_moneyBox = 2000;
        d.pig_totalAdTimes = 4;
        d.pig_totalPlayCard = 24;
        d.newPlayerCash = 50;
    });
    auto& box = Show(PanelType::MainMenu);
    box.cashoutButton.Click();
    EXPECT_EQ(CallsTo(PanelType::EnterCashoutTaskPanel, "show").size(), 1u);
    EXPECT_EQ(Data().cash_moneyBox, 2000);
    EXPECT_TRUE(Shown(PanelType::MoneyBoxPanel));

    if (GetParam())
        Out_Module::GameManager::AddTotalAdTimes(1);
    else
        Out_Module::GameManager::AddTotalPlayCardNum(1);
    box.cashoutButton.Click();
    EXPECT_EQ(Data().cash_moneyBox, 0);
    // The 2000 joins the 50 already in newPlayerCash, while cash stays at 0. Both counters return
    // to zero, including the one whose task was not finished.
    EXPECT_EQ(Data().newPlayerCash, 2050);
    EXPECT_EQ(Data().cash, 0);
    EXPECT_EQ(Data().pig_totalAdTimes, 0);
    EXPECT_EQ(Data().pig_totalPlayCard, 0);
    EXPECT_FALSE(Shown(PanelType::MoneyBoxPanel));
}

// Bool() yields false and true, so the test runs once per task, and the lambda names the runs
// after the step that completes it.
INSTANTIATE_TEST_SUITE_P(AdOrCard, FullMoneyBoxTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FifthAd" : "TwentyFifthCard"; });

// The box is one short of 2000 while the ad task is well past its 5. The tip appears and the task
// panel does not, so a finished task cannot stand in for a full box.
TEST_F(MoneyBoxPanelTest, CashOutOfABoxNotFullOnlyShowsTheTip) {
    Home([](SaveData& d) {
        d.cash_moneyBox = 1999;
        d.pig_totalAdTimes = 9;
    });
    Show(PanelType::MainMenu).cashoutButton.Click();
    EXPECT_EQ(game->TipText(), Text(LanguageAreaEnum::Tip_PigCashout));
    EXPECT_EQ(Data().cash_moneyBox, 1999);
    EXPECT_TRUE(CallsTo(PanelType::EnterCashoutTaskPanel, "show").empty());
}

}  // namespace
}  // namespace sidetest
