/*
 * Drives the cash-out panels inside a test scene and checks what a player would see and what the
 * stored record holds afterwards. A test usually stores a player record, calls Open to register
 * the panels, shows one through UIManager and then clicks buttons on the panel object directly.
 * Results are read from three places: label texts and page states, the live Data(), and the
 * messages to other panels that paneltest::Calls() records. That call list keeps growing within a
 * test, so it is cleared before steps whose exact messages matter. A locked withdraw page
 * redirects to the task panel, so the starting record decides which panel a request for
 * CashoutPanel really opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cashout/CashoutPanels.h"
#include "cashout/Pop_CashoutHelpPanel.h"
#include "cashout/Pop_CashoutPanel.h"
#include "cashout/Pop_EnterCasoutTaskPanel.h"
#include "cashout/Pop_LockGiveawaysPanel.h"
#include "core/ExtensionManager.h"
#include "engine/Settings.h"
#include "support/GameScene.h"

using namespace Out_Module;

namespace {

// Shared fixture. The order is StoreRecord or StoreRich first, then Open, then a panel; changes
// after Open go through Data().
class CashoutTest : public vxtest::GameScene {
protected:
    // Settings set for tests are static and outlive the fixture object. Without this reset, the
    // service URL set by one test would leave a later one showing the loading text where it
    // expects a PT total.
    void TearDown() override {
        engine::Settings::SetForTests({});
        GameScene::TearDown();
    }
    // Hides the base class's Open, hence the qualified call inside. It registers the real cash-out
    // panels and passes the neighbours they talk to, so tests can look up messages to MainMenu and
    // GamePanel with CallsTo.
    void Open() {
        GameScene::Open([] { RegisterCashoutPanels(); },
                        {PanelType::MainMenu, PanelType::GamePanel, PanelType::MoneyBoxPanel});
    }
    // A pack-B player with balances on every counter.
    void StoreRich() {
        // The balances lie on both sides of the exchange prices: 123,456 gold is short of
        // 5,000,000, while 250 and 300 exceed the card and friend-coin prices of 100 and 200. A
        // refusal therefore can't be explained by a low balance alone. hasUnlockCashout must be
        // true, or a request for the withdraw page ends at the task panel.
        StoreRecord([](SaveData& d) {
            d.isPackB = true;
            d.gold = 123456;
            d.cash = 987654;
            d.newPlayerCash = 5000;
            d.amazonCard = 250;
            d.friendCoin = 300;
            d.friendData.hasGet = true;
            d.friendData.user_total = 2999;
            d.hasUnlockCashout = true;
        });
    }
    // Page 0 is the exchange page and page 1 the withdraw page. Page 1 needs an unlocked record,
    // because the last line fetches the CashoutPanel itself, and a locked request does not create
    // it. Calling this again reuses the same panel object, so references taken earlier in a test
    // stay usable.
    Pop_CashoutPanel& ShowCashout(int page, PanelType from = PanelType::MainMenu) {
        Data().isPackBThisTime = true;
        UIManager::ShowPanel(PanelType::CashoutPanel, from, {page});
        return Panel<Pop_CashoutPanel>(PanelType::CashoutPanel);
    }
    // The exact comparison with 1 is deliberate: a page halfway through a fade counts as neither
    // shown nor hidden, so both helpers also prove that a switch has finished.
    static bool PageShown(const engine::ui::FadingGroup& page) {
        return page.Alpha() == 1.0f && page.BlocksRaycasts() && page.Interactable();
    }
    static bool PageHidden(const engine::ui::FadingGroup& page) {
        return page.Alpha() == 0.0f && !page.BlocksRaycasts() && !page.Interactable();
    }
};

// Clicks each exchange and withdraw button in turn and compares the whole record text with a
// snapshot, so a change to any stored field fails the test, not only a change to the balance
// behind that button.
TEST_F(CashoutTest, EveryExchangeAndWithdrawalAnswersThatWithdrawalsAreNotAvailableAndChangesNothing) {
    StoreRich();
    Open();
    auto& cashout = ShowCashout(0);
    // Taken after the first showing, so anything that opening the panel itself may store is not
    // mistaken for an effect of a click.
    const std::string record = RecordText();
    for (const char* field : {"buttonGold_cashout", "buttonAmazon_cashout", "buttonFriendcoin_cashout",
                              "buttonAmazon_cashout2", "buttonCash_cashout_left", "buttonCash_cashout_mid",
                              "buttonCash_cashout_right", "buttonConfirm"}) {
        SCOPED_TRACE(field);
        // The search is case-sensitive: "Cash" matches buttonCash_cashout_left but not
        // buttonGold_cashout, whose "cashout" is lower case. buttonConfirm belongs to the withdraw
        // page without carrying the word, so it is named separately.
        const bool cashPage = std::string(field).find("Cash") != std::string::npos || std::string(field) == "buttonConfirm";
        ShowCashout(cashPage ? 1 : 0);
        engine::ui::View* view = cashout.FieldView(field);
        ASSERT_NE(view, nullptr);
        // Asserted apart from the click, so that a button the player could not press on the page
        // shown fails here instead of passing through a direct Click().
        ASSERT_TRUE(view->Get<engine::ui::Button>()->CanBeClicked());
        view->Get<engine::ui::Button>()->Click();
        EXPECT_EQ(Tip(), Text(LanguageAreaEnum::Tip_CashoutNotEnough));
        EXPECT_TRUE(Shown(PanelType::CashoutPanel));
        EXPECT_EQ(RecordText(), record) << "nothing is deducted or recorded";
        // Lets the tip expire before the next button. Otherwise a button that shows nothing would
        // still pass on the tip left by the one before.
        Run(2.1);
        EXPECT_EQ(Tip(), "") << "the tip stays two seconds";
    }
    EXPECT_TRUE(CallsTo(PanelType::MainMenu, "message").empty());
    // The loop compares the tip with the language table, which would hold for any wording; this
    // line pins down what the text actually says.
    EXPECT_NE(Text(LanguageAreaEnum::Tip_CashoutNotEnough).find("not available"), std::string::npos);
}

// The argument sent to MainMenu tells the two ways of closing apart: 1 after a PT button, 0 after
// the close button.
TEST_F(CashoutTest, APtButtonTipsClosesAndAsksTheMenuForTheFriendsTutorial) {
    StoreRich();
    Open();
    UIManager::ShowPanel(PanelType::MainMenu, PanelType::System, {});
    auto& cashout = ShowCashout(0);
    const std::string record = RecordText();
    for (engine::ui::Button* b : {&cashout.buttonPt_panel, &cashout.buttonPt_cashout_left, &cashout.buttonPt_cashout_mid,
                                  &cashout.buttonPt_cashout_right}) {
        // Each PT button closes the panel, so every round shows it again and expects exactly one
        // message. Messages from earlier rounds have to go first.
        paneltest::Calls().clear();
        ShowCashout(0);
        b->Click();
        EXPECT_EQ(Tip(), Text(LanguageAreaEnum::Tip_CashoutNotEnough));
        EXPECT_FALSE(Shown(PanelType::CashoutPanel));
        EXPECT_EQ(CallsTo(PanelType::MainMenu, "message"),
                  (std::vector<paneltest::Call>{{"message", PanelType::MainMenu, PanelType::CashoutPanel, {1}}}));
    }
    EXPECT_EQ(RecordText(), record);

    // Closing reports 0, whoever opened the panel; a new showing forgets the tutorial request.
    paneltest::Calls().clear();
    // The last PT button has just requested the tutorial, so an answer of 0 here proves that the
    // request was reset. Mini_Menu as the opener shows that the report goes to MainMenu
    // regardless.
    ShowCashout(0, PanelType::Mini_Menu);
    cashout.closeButton.Click();
    EXPECT_EQ(CallsTo(PanelType::MainMenu, "message"),
              (std::vector<paneltest::Call>{{"message", PanelType::MainMenu, PanelType::CashoutPanel, {0}}}));
}

// Walks from the withdraw page to the record page and back, then hides the panel while the record
// page is up and shows it again with the other argument.
TEST_F(CashoutTest, TheArgumentPicksThePageAndTheRecordPageComesAndGoesOverIt) {
    StoreRich();
    Open();
    auto& cashout = ShowCashout(1);
    EXPECT_TRUE(PageShown(cashout.cash_cashoutGroup));
    EXPECT_TRUE(PageHidden(cashout.gold_cashoutGroup));
    EXPECT_TRUE(PageHidden(cashout.cashout_recordGroup));
    // 987,654 cash plus 5,000 newPlayerCash makes 992,654 units. At 100 units to one VX, that
    // reads 9,926.540.
    EXPECT_EQ(cashout.cash_num.GetText(), "9,926.540 VX") << "the shown cash counts the money box's moved cash";

    // The record page replaces the page below it rather than stacking on it, and swaps the record
    // and help buttons for the back button. Going back has to restore the page that was open
    // before.
    cashout.recordButton.Click();
    EXPECT_TRUE(PageShown(cashout.cashout_recordGroup));
    EXPECT_TRUE(PageHidden(cashout.cash_cashoutGroup));
    EXPECT_FALSE(cashout.recordButton.Owner().ActiveSelf());
    EXPECT_FALSE(cashout.helpButton.Owner().ActiveSelf());
    EXPECT_TRUE(cashout.backButton.Owner().ActiveSelf());
    EXPECT_EQ(cashout.textRecord_tip.GetText(), Text(LanguageAreaEnum::Cashout_NoRecord));
    cashout.backButton.Click();
    EXPECT_TRUE(PageShown(cashout.cash_cashoutGroup));
    EXPECT_TRUE(PageHidden(cashout.cashout_recordGroup));

    cashout.recordButton.Click();
    UIManager::HidePanel(cashout.Root());
    ShowCashout(0);  // a showing never starts on the record page
    EXPECT_TRUE(PageShown(cashout.gold_cashoutGroup));
    EXPECT_TRUE(PageHidden(cashout.cash_cashoutGroup));
    EXPECT_TRUE(PageHidden(cashout.cashout_recordGroup));
    EXPECT_FALSE(cashout.backButton.Owner().ActiveSelf());

    // Counters show the real balance against the price and are not capped at it, so 250 of 100 is
    // a valid text.
    EXPECT_EQ(cashout.gold_num.GetText(), "123,456/5,000,000");
    EXPECT_EQ(cashout.amazon_num.GetText(), "250/100");
    EXPECT_EQ(cashout.friendcoin_num.GetText(), "300/100");
    EXPECT_EQ(cashout.amazon_num2.GetText(), "250/200");
    EXPECT_EQ(cashout.textGold_cashout.GetText(), "100 VX");
    EXPECT_EQ(cashout.textAmazon_cashout2.GetText(), "200 VX");
    EXPECT_EQ(cashout.textPt_cashout_left.GetText(), "5 VX");
    EXPECT_EQ(cashout.textCash_cashout_right.GetText(), "500 VX");
}

// The player's own country moves to the front of the list and the rest follow. Both pages build
// their cards from this one order, so the same index means the same country on each.
TEST_F(CashoutTest, AnIndiaPlayerSeesTheIndiaCardFirstAndChosenThenTheOthersInOrder) {
    // Set before Open, so that the first showing already sorts the cards for this language.
    language = "hi";
    StoreRich();
    Open();
    auto& cashout = ShowCashout(0);
    // The checks below compare card positions, so the layout gets two frames to settle.
    Frame();
    Frame();
    const std::vector<std::string> order{"india", "japan", "korea", "russia", "global", "other1", "other2"};
    EXPECT_EQ(cashout.allCountryString, order);
    ASSERT_EQ(cashout.allGoldPayCard.size(), order.size());
    ASSERT_EQ(cashout.allCashPayCard.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(cashout.allGoldPayCard[i]->Sprite(), "card_" + order[i]);
        EXPECT_EQ(cashout.allCashPayCard[i]->Sprite(), "card_" + order[i]);
    }
    // Compares local positions, which only makes sense while the frame and the card have the same
    // parent. The frame sits at a fixed offset from the chosen card, not exactly on it.
    auto frameOn = [](const engine::ui::View& select, const engine::ui::Image* card) {
        const auto offset = select.LocalPosition() - card->Owner().LocalPosition();
        return std::abs(offset.x - Pop_CashoutPanel::SelectOffsetX) < 1e-3 &&
               std::abs(offset.y - Pop_CashoutPanel::SelectOffsetY) < 1e-3;
    };
    EXPECT_TRUE(frameOn(cashout.gold_pay_select, cashout.allGoldPayCard[0]));
    EXPECT_TRUE(frameOn(cashout.cash_pay_select, cashout.allCashPayCard[0]));
    EXPECT_EQ(cashout.gold_cashout_pay_icon.Sprite(), "pay_india");

    // Cards laid out side by side, the frame drawn over them.
    EXPECT_LT(cashout.allGoldPayCard[0]->Owner().WorldPosition().x, cashout.allGoldPayCard[1]->Owner().WorldPosition().x);
    EXPECT_EQ(cashout.gold_pay_select.SiblingIndex(), static_cast<int>(cashout.gold_pay_select.Parent()->ChildCount()) - 1);

    // Index 3 is russia in the order above. One choice on the exchange page must reach five icons,
    // including the one on the PT row.
    cashout.allGoldPayCard[3]->Owner().Get<engine::ui::Button>()->Click();
    EXPECT_TRUE(frameOn(cashout.gold_pay_select, cashout.allGoldPayCard[3]));
    for (const engine::ui::Image* icon : {&cashout.pt_pay_icon, &cashout.gold_cashout_pay_icon, &cashout.amazon_cashout_pay_icon,
                                          &cashout.friendcoin_cashout_pay_icon, &cashout.amazon_cashout_pay_icon2})
        EXPECT_EQ(icon->Sprite(), "pay_russia");
    // Index 5 is other1, so an icon wrongly tied to this page's cards would no longer read
    // pay_russia.
    cashout.allCashPayCard[5]->Owner().Get<engine::ui::Button>()->Click();
    EXPECT_TRUE(frameOn(cashout.cash_pay_select, cashout.allCashPayCard[5]));
    EXPECT_EQ(cashout.pt_pay_icon.Sprite(), "pay_russia") << "the withdraw page's cards change no icon";
    EXPECT_TRUE(frameOn(cashout.gold_pay_select, cashout.allGoldPayCard[3])) << "each page keeps its own choice";
}

// hasGet is not set in this record, so the total of 40 can only appear because the panel does not
// wait for friend data when no service URL is configured.
TEST_F(CashoutTest, WithoutAGameServiceThePtTotalStandsAtOnceInsteadOfLoadingForEver) {
    StoreRecord([](SaveData& d) {
        d.isPackB = true;
        d.friendData.user_total = 40;
    });
    Open();
    EXPECT_EQ(ShowCashout(0).pt_num.GetText(), "40<size=52> PT</size>");
}

TEST_F(CashoutTest, ThePtTotalShowsWithItsUnitAndItsCashEquivalentOnceTheFriendDataHasArrived) {
    // Set before the panel is shown, since a configured service is what makes it wait for friend
    // data with the loading text.
    engine::Settings::SetForTests({{"game_service_url", "https://play.example.org/"}});
    StoreRecord([](SaveData& d) { d.isPackB = true; });
    Open();
    auto& cashout = ShowCashout(0);
    EXPECT_EQ(cashout.pt_num.GetText(), Text(LanguageAreaEnum::Tip_Loading) + "...");
    EXPECT_EQ(cashout.pt_tocash_num.GetText(), "\xE2\x89\x88 0.000 VX");
    Frame();
    // Only the data changes here, with no message and no new showing. The panel has to notice
    // hasGet by itself on the next frame.
    Data().friendData.user_total = 2999;
    Data().friendData.hasGet = true;
    Frame();
    EXPECT_EQ(cashout.pt_num.GetText(), "2,999<size=52> PT</size>");

    struct Case {
        double pt;
        std::string shown, cash;
    };
    // The cash figure takes whole thousands of PT as units: 150,000 gives 150 units, or 1.500 VX,
    // and 12.5 gives none although its fraction stays in the PT text. The two texts have separate
    // upper limits: 1e12 shows as 2,100,000,000 PT, while the cash comes from 2,147,483 units, the
    // largest 32-bit integer divided by 1000. NaN counts as 0 in both.
    const Case cases[] = {{2999, "2,999", "\xE2\x89\x88 0.020 VX"},  // 2 cash units: whole PT / 1000
                          {12.5, "12.5", "\xE2\x89\x88 0.000 VX"},
                          {150000, "150,000", "\xE2\x89\x88 1.500 VX"},
                          {1e12, "2,100,000,000", "\xE2\x89\x88 21,474.830 VX"},  // a service value past the integers
                          {std::numeric_limits<double>::quiet_NaN(), "0", "\xE2\x89\x88 0.000 VX"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Pop_CashoutPanel::PtTotalText(c.pt), c.shown + "<size=52> PT</size>");
        EXPECT_EQ(Pop_CashoutPanel::PtCashText(c.pt), c.cash) << c.pt;
    }
}

class CashoutTaskTest : public CashoutTest {
protected:
    Pop_EnterCasoutTaskPanel& Task() { return Panel<Pop_EnterCasoutTaskPanel>(PanelType::EnterCashoutTaskPanel); }
};

// Starts one ad short, at 99 of 100, with the seven days already done. The loop repeats the
// refused press to show that closing and reopening changes nothing.
TEST_F(CashoutTaskTest, TheHundredthAdWithSevenActiveDaysUnlocksTheWithdrawPageOnTheNextPress) {
    StoreRecord([](SaveData& d) {
        d.isPackB = true;
        d.totalAdTimes = 99;
        d.activeDay = 7;
        d.cash = 4321;
    });
    Open();
    // ShowCashout can't be used while the page is locked, because it would fetch a CashoutPanel
    // that does not exist yet. Its flag is therefore set by hand.
    Data().isPackBThisTime = true;
    for (int press = 0; press < 2; ++press) {
        UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::MainMenu, {1});
        ASSERT_TRUE(Shown(PanelType::EnterCashoutTaskPanel));
        EXPECT_FALSE(UIManager::PanelExist(PanelType::CashoutPanel));
        auto& task = Task();
        EXPECT_EQ(task.first_task_progressText.GetText(), "99/100");
        EXPECT_NEAR(task.first_taskSlider.Value(), 0.99f, 1e-5);
        EXPECT_EQ(task.second_task_progressText.GetText(), "7/7");
        EXPECT_EQ(task.cashText.GetText(), "43.210 VX");
        EXPECT_EQ(task.textTip.GetText(), Text(LanguageAreaEnum::CashoutTask_CashPanelTip));
        task.cashoutButton.Click();
        EXPECT_EQ(Tip(), Text(LanguageAreaEnum::Tip_EnterCashoutTask));
        EXPECT_FALSE(Data().hasUnlockCashout);
        task.closeButton.Click();
    }

    UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::MainMenu, {1});
    // The task panel was opened at 99 and stays open, so the press has to use the current counter
    // and not the state at opening. The press itself sets hasUnlockCashout and moves on to the
    // withdraw page.
    GameManager::AddTotalAdTimes(1);  // the 100th ad, watched while the task panel is up
    Task().cashoutButton.Click();
    EXPECT_TRUE(Data().hasUnlockCashout);
    EXPECT_FALSE(Shown(PanelType::EnterCashoutTaskPanel));
    ASSERT_TRUE(Shown(PanelType::CashoutPanel));
    EXPECT_TRUE(PageShown(Panel<Pop_CashoutPanel>(PanelType::CashoutPanel).cash_cashoutGroup));

    UIManager::HidePanel(Panel<Pop_CashoutPanel>(PanelType::CashoutPanel).Root());
    UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::MainMenu, {1});
    EXPECT_FALSE(Shown(PanelType::EnterCashoutTaskPanel)) << "unlocked for good";
    EXPECT_TRUE(Shown(PanelType::CashoutPanel));
}

// Opening from MoneyBoxPanel switches the task panel to the money box's own balance, counters and
// goals of 5 ads and 25 cards. With 3 and 40, only the ad goal is short; the raw ratio 40/25 is
// 1.6, which the bar holds at 1.
TEST_F(CashoutTaskTest, TheMoneyBoxTasksAreOnlyShownAndNeverUnlockAnything) {
    StoreRecord([](SaveData& d) {
        d.cash_moneyBox = 2000;
        d.pig_totalAdTimes = 3;
        d.pig_totalPlayCard = 40;
    });
    Open();
    UIManager::ShowPanel(PanelType::EnterCashoutTaskPanel, PanelType::MoneyBoxPanel, {});
    auto& task = Task();
    EXPECT_EQ(task.cashText.GetText(), "20.000");  // pack A: no money mark
    EXPECT_EQ(task.first_task_progressText.GetText(), "3/5");
    EXPECT_EQ(task.second_task_progressText.GetText(), "40/25");
    EXPECT_FLOAT_EQ(task.second_taskSlider.Value(), 1.0f) << "the bar holds within 0 … 1";
    EXPECT_EQ(task.first_task_des.GetText(), Text(LanguageAreaEnum::PigCashoutTask_Task1));
    EXPECT_EQ(task.textTip.GetText(), Text(LanguageAreaEnum::CashoutTask_PigTip));
    task.cashoutButton.Click();
    EXPECT_EQ(Tip(), Text(LanguageAreaEnum::Tip_EnterCashoutTask)) << "either bar short: the tip";

    // Both goals are now met, at 5/5 and 40/25. The press logs an error and closes the panel, and
    // neither the unlock flag nor the 2,000 in the box changes.
    Data().pig_totalAdTimes = 5;
    engine::Log::StartCapture();
    task.cashoutButton.Click();
    EXPECT_TRUE(engine::Log::CapturedContains("pig task error"));
    EXPECT_FALSE(Shown(PanelType::EnterCashoutTaskPanel));
    EXPECT_FALSE(Data().hasUnlockCashout);
    EXPECT_FALSE(UIManager::PanelExist(PanelType::CashoutPanel));
    EXPECT_EQ(Data().cash_moneyBox, 2000);
}

// The default record is locked, so the request for CashoutPanel brings up the task panel over the
// game. Its close message goes to GamePanel although MainMenu is named as the opener.
TEST_F(CashoutTaskTest, ClosingOverARunningGameResumesIt) {
    Open();
    UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {1});
    UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::MainMenu, {1});
    // Drops the calls recorded while the panels were opening, so the comparison sees only what
    // closing sends.
    paneltest::Calls().clear();
    Task().closeButton.Click();
    EXPECT_EQ(CallsTo(PanelType::GamePanel, "message"),
              (std::vector<paneltest::Call>{{"message", PanelType::GamePanel, PanelType::EnterCashoutTaskPanel, {}}}));
}

// A leading number and dot leave the text and become the badge: "1.First rule" turns into badge 1
// and "First rule". An empty line keeps a row of its own, so four input lines give four rows.
TEST_F(CashoutTest, TheRulesShowNumberedLinesWithBadgesAndPlainLinesWithout) {
    Open();
    UIManager::ShowPanel(PanelType::CashoutHelpPanel, PanelType::CashoutPanel, {});
    auto& help = Panel<Pop_CashoutHelpPanel>(PanelType::CashoutHelpPanel);
    EXPECT_EQ(help.textTitle.GetText(), Text(LanguageAreaEnum::CashHelp_INSTRUCTIONS));

    help.ShowRules("1.First rule\nA plain line\n\n2.Second rule");
    ASSERT_EQ(help.all_rules.size(), 4u);
    struct Row {
        std::string text;
        bool badge;
        std::string number;
    };
    const Row rows[] = {{"First rule", true, "1"}, {"A plain line", false, ""}, {"", false, ""}, {"Second rule", true, "2"}};
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::ui::Text& rule = *help.all_rules[i];
        EXPECT_TRUE(rule.Owner().ActiveSelf()) << i;
        EXPECT_EQ(rule.GetText(), rows[i].text) << i;
        EXPECT_EQ(rule.Alignment(), engine::ui::TextAnchor::UpperLeft);
        // The badge is looked up by position, so it has to remain the first child of a rule row.
        engine::ui::View* badge = rule.Owner().Child(0);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->ActiveSelf(), rows[i].badge) << i;
        if (rows[i].badge) EXPECT_EQ(badge->GetInChildren<engine::ui::Text>(true)->GetText(), rows[i].number);
    }
    Frame();
    Frame();
    EXPECT_TRUE(help.all_rules_content.ActiveSelf()) << "the list comes back once laid out";
    EXPECT_GT(help.all_rules[0]->Owner().WorldPosition().y, help.all_rules[3]->Owner().WorldPosition().y);

    // Rows are reused rather than removed: after one rule the list still holds four, which is why
    // indexes 1 to 3 can be read here.
    help.ShowRules("1.Only one");
    EXPECT_TRUE(help.all_rules[0]->Owner().ActiveSelf());
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(help.all_rules[i]->Owner().ActiveSelf()) << "spare rows hide";
}

TEST_F(CashoutTest, ARuleLineIsTallEnoughForItsText) {
    // About 0.55 of the font size per Latin letter and a full square per CJK character, with wrapping slack.
    EXPECT_EQ(Pop_CashoutHelpPanel::EstimateLines("short", 36, 730), 1);
    // 80 letters × 0.55 × 36 is 1,584 units of width; divided by 730 that is about 2.2, so three
    // lines.
    EXPECT_EQ(Pop_CashoutHelpPanel::EstimateLines(std::string(80, 'a'), 36, 730), 3);
    std::string cjk;
    for (int i = 0; i < 40; ++i) cjk += "\xE7\x9B\xAE";  // 目
    // 40 squares of 36 make 1,440, just under two lines of 730, and the slack raises the estimate
    // to three. The width has to be counted per character, as each of these takes three bytes in
    // the string.
    EXPECT_EQ(Pop_CashoutHelpPanel::EstimateLines(cjk, 36, 730), 3);
}

}  // namespace

namespace {

// Three cards of five give a bar at 0.6. Closing sends MainMenu, the opener here, a message
// without arguments.
TEST_F(CashoutTest, TheGiveawaysLockShowsCardsPlayedOutOfFiveAndReportsToItsOpener) {
    StoreRecord([](SaveData& d) { d.totalCardNum = 3; });
    Open();
    UIManager::ShowPanel(PanelType::MainMenu, PanelType::System, {});
    UIManager::ShowPanel(PanelType::LockGiveawaysPanel, PanelType::MainMenu, {});
    auto& lock = Panel<Pop_LockGiveawaysPanel>(PanelType::LockGiveawaysPanel);
    EXPECT_EQ(lock.progressText.GetText(), "3/5");
    EXPECT_NEAR(lock.progressSlider.Value(), 0.6f, 1e-5);
    EXPECT_EQ(lock.textTitle.GetText(), Text(LanguageAreaEnum::LockGiveaways_Title));
    lock.closeButton.Click();
    EXPECT_EQ(CallsTo(PanelType::MainMenu, "message"),
              (std::vector<paneltest::Call>{{"message", PanelType::MainMenu, PanelType::LockGiveawaysPanel, {}}}));
}

}  // namespace
