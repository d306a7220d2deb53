/*
 * Drives the real main menu over the stored record and checks which panels it opens, what it shows
 * and which messages it sends. Tests usually store a record, launch to the home screen, click a
 * button or send a panel message, then read the calls the probe panels recorded. Other panels such
 * as the cash-out, guide and game panels are probes, so a test plays their part by sending the
 * message they would send on closing. Record, play state and recorded calls are shared, so the
 * helpers clear the calls last and tests count only what they caused themselves.
 */
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/ui/TemplateLibrary.h"
#include "screens/HomeScreensFixture.h"
#include "screens/MenuDrawPhoneIconAnimationEvent.h"

namespace hometest {
namespace {

using Out_Module::GameState;
using Out_Module::LanguageAreaEnum;
using Out_Module::Reward;
using Out_Module::SaveData;

// A running play that can owe a wheel spin.
class FakePlay : public Out_Module::IPlayController {
public:
    void AfterGetBingoWheelReward() override {}
    void AfterCloseFirstGetExtraReward() override {}
    // The only answer the tests vary: InGame sets the flag, and the menu's guards read it through
    // the play controller.
    bool GetWillShowWheelPanel() override { return wheelPending; }
    bool wheelPending = false;
};

// Adds the two starting points the tests need, the home screen and a play in progress, to the
// shared home-screen fixture.
class MainMenuPanelTest : public HomeScreensTest {
protected:
    // A returning player in the given pack, on the home screen.
    void Home(bool packB, int activeDay = 3) {
        // The record must be stored before the launch, because the launch is what loads it.
        StoreRecord([&](SaveData& d) {
            d.isPackB = packB;
            // With the gift already taken and the tutorial step at 5, neither the new-player gift
            // nor the early guide steps get in the way of the buttons.
            d.hasGetNewPlayerReward = true;
            d.guideStep = 5;
            d.activeDay = activeDay;
        });
        LaunchToHome();
        // Panels shown during the launch are dropped, so later counts start from zero.
        paneltest::Calls().clear();
    }
    // A game panel showing with the play in `state`.
    void InGame(GameState state, bool wheelPending = false) {
        // Showing the game panel is itself a recorded call, so the clearing has to come after it.
        // Called again for each case of a table, this also drops the calls of the case before.
        Out_Module::UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {1});
        // The manager is handed the fixture's own object, so a test can still change wheelPending
        // after this call.
        Out_Module::UIManager::SetPlayController(&play);
        play.wheelPending = wheelPending;
        Out_Module::CardGenerate::gameState = state;
        paneltest::Calls().clear();
    }
    // Builds the expected text from the same language entry the game uses, so the tests do not fix
    // the symbol or its place.
    static std::string Money(const std::string& amount) {
        return Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::Money_Symbol), amount);
    }

    FakePlay play;
};

TEST_F(MainMenuPanelTest, PackAHidesTheCashFeaturesAndTheBalanceButtonsDoNothing) {
    Home(false);
    auto& m = Menu();
    for (auto* b : {&m.taskButton, &m.pigButton, &m.phoneButton, &m.amazonButton, &m.giftButton})
        EXPECT_FALSE(Visible(*b)) << b->Owner().Name();
    EXPECT_TRUE(Visible(m.goldButton));
    EXPECT_FALSE(Visible(m.paypalGo));
    m.goldButton.Click();
    m.cashButton.Click();
    EXPECT_TRUE(CallsTo(PanelType::CashoutPanel, "show").empty());
    EXPECT_TRUE(CallsTo(PanelType::EnterCashoutTaskPanel, "show").empty());
    // Amounts show without a money symbol.
    EXPECT_EQ(m.textGift_num.GetText(), "50");

    // Goes past the two minutes after which the balloon flies in pack B. Steps of a tenth of a
    // second need 1300 frames instead of 7800.
    Run(130.0, 0.1);
    EXPECT_FALSE(Visible(m.gift_ballonButton));
}

TEST_F(MainMenuPanelTest, PackBBalanceButtonsOpenTheCashout) {
    Home(true);
    auto& m = Menu();
    for (auto* b : {&m.taskButton, &m.pigButton, &m.phoneButton, &m.amazonButton, &m.giftButton})
        EXPECT_TRUE(Visible(*b)) << b->Owner().Name();
    m.goldButton.Click();
    m.amazonButton.Click();
    const auto cashouts = CallsTo(PanelType::CashoutPanel, "show");
    ASSERT_EQ(cashouts.size(), 2u);
    // Gold and Amazon both open the cash-out with the same argument, so the two calls are checked
    // alike.
    for (const auto& c : cashouts) EXPECT_EQ(c.args, std::vector<int>{0});
    // The cash tab of a still-locked cash-out opens its unlock tasks.
    m.cashButton.Click();
    EXPECT_EQ(CallsTo(PanelType::EnterCashoutTaskPanel, "show").size(), 1u);
    EXPECT_EQ(m.textGift_num.GetText(), Money("50"));
}

TEST_F(MainMenuPanelTest, PaymentBubbleShowsOnTheFirstSevenDaysUntilCashIsPressed) {
    struct Case {
        bool packB;
        int day;
        bool clickedToday;
        bool visible;
    };
    // Days 7 and 8 are the two sides of the limit; the last two rows each switch off one other
    // condition on a day that would otherwise show the bubble.
    const std::vector<Case> cases = {
        {true, 1, false, true}, {true, 7, false, true}, {true, 8, false, false},
        {true, 3, true, false}, {false, 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + (c.packB ? " pack B" : " pack A") +
                     (c.clickedToday ? " clicked" : ""));
        // Only a pass that finds no menu launches the game; the others reuse it and just change
        // the record.
        if (!Instance(PanelType::MainMenu)) Home(true);
        Data().isPackBThisTime = c.packB;
        Data().activeDay = c.day;
        Data().hasClickCashToday = c.clickedToday;
        // The record was written directly, so the menu is shown again to apply it before the
        // check.
        Out_Module::UIManager::ShowPanel(PanelType::MainMenu, PanelType::System, {});
        EXPECT_EQ(Visible(Menu().paypalGo), c.visible);
    }
    EXPECT_EQ(Menu().paypalGo.Sprite(), "pay_bubble_global");
}

TEST_F(MainMenuPanelTest, PressingCashHidesTheBubbleForTheDay) {
    Home(true, 2);
    auto& m = Menu();
    ASSERT_TRUE(Visible(m.paypalGo));
    m.cashButton.Click();
    EXPECT_FALSE(Visible(m.paypalGo));
    EXPECT_TRUE(Data().hasClickCashToday);
    // Showing the menu again proves that the recorded click keeps the bubble hidden, not just the
    // view state left by the press.
    Out_Module::UIManager::ShowPanel(PanelType::MainMenu, PanelType::System, {});
    EXPECT_FALSE(Visible(m.paypalGo));
}

TEST_F(MainMenuPanelTest, GuardsFollowThePlayStateAndThePendingWheel) {
    Home(true);
    Data().hasUnlockCashout = true;
    auto& m = Menu();
    struct Case {
        GameState state;
        bool wheelPending;
        bool balanceOpens;  // gold and lucky spin
        bool backOpens;
    };
    // Playing appears with and without a pending wheel to show that the wheel alone blocks the
    // buttons; the other two states block them without one.
    const std::vector<Case> cases = {
        {GameState::Playing, false, true, true},  {GameState::Playing, true, false, false},
        {GameState::Start, false, false, false},  {GameState::GameOver, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.state)) + (c.wheelPending ? " wheel pending" : ""));
        InGame(c.state, c.wheelPending);
        m.goldButton.Click();
        m.phoneButton.Click();
        m.backMainButton.Click();
        m.gift_ballonButton.Click();
        EXPECT_EQ(CallsTo(PanelType::CashoutPanel, "show").size(), c.balanceOpens ? 1u : 0u);
        EXPECT_EQ(CallsTo(PanelType::DrawPhonePanel, "show").size(), c.balanceOpens ? 1u : 0u);
        EXPECT_EQ(CallsTo(PanelType::BackToMainPanel, "show").size(), c.backOpens ? 1u : 0u);
        // The balloon follows a different rule from the other buttons: only a pending wheel stops
        // it. In Start and GameOver its reward still opens, while the cash-out, lucky spin and
        // back do not.
        EXPECT_EQ(CallsTo(PanelType::GetSingleRewardPanel, "show").empty(), c.wheelPending);
        // Every pop-up opened over the game pauses it first.
        const auto pauses = CallsTo(PanelType::GamePanel, "message");
        // An argument of 1 pauses the game panel and 0 resumes it. A case in which nothing opens
        // may send no message at all.
        for (const auto& p : pauses) EXPECT_EQ(p.args, std::vector<int>{1});
    }
    // On the home screen the back button does nothing.
    Out_Module::CardGenerate::gameState = Out_Module::GameState::Unknow;
    paneltest::Calls().clear();
    m.backMainButton.Click();
    EXPECT_TRUE(CallsTo(PanelType::BackToMainPanel, "show").empty());
}

TEST_F(MainMenuPanelTest, LuckySpinIconCyclesThroughTheNinePrizes) {
    Home(true);
    auto& m = Menu();
    EXPECT_EQ(m.phoneEvent.iconA.Sprite(), "Fragment_Cash_global");
    EXPECT_EQ(m.phoneEvent.iconB.Sprite(), "Gift_SamsungPhone");
    // The icon starts on SamsungPhone, so the list begins with the prize after it and ends on
    // SamsungPhone again, which covers the wrap to the start.
    const std::vector<std::string> next = {"SonyTV", "LV_Bag", "iPad", "DysonHairDryer", "Switch",
                                           "PhilipsCoffeeMachine", "GucciPerfume", "ChanelLipstick", "SamsungPhone"};
    for (const auto& prize : next) {
        // The animation's end is called by hand and no frame runs in the loop, so each pass moves
        // the icon by exactly one prize.
        m.phoneEvent.OnAniamtionEnd();
        EXPECT_EQ(m.phoneEvent.iconB.Sprite(), "Gift_" + prize);
    }
    // Every icon the cycler can show exists in the sheet.
    EXPECT_FALSE(engine::Log::CapturedContains("获取精灵图片错误"));
}

TEST_F(MainMenuPanelTest, BalancesAndFillsFollowTheRecord) {
    Home(true);
    auto& m = Menu();
    Out_Module::GameManager::AddReward(Reward::Gold, 1234567, true);
    EXPECT_EQ(m.goldText.GetText(), "1,234,567");
    Out_Module::GameManager::AddReward(Reward::Cash, 12345, false);  // no event: the panel message refreshes it
    // Cash is recorded in hundredths and shown with three decimals: 12345 becomes 123.450.
    EXPECT_EQ(m.cashText.GetText(), Money("123.450"));
    Out_Module::GameManager::AddReward(Reward::AmazonCard, 2500, true);
    EXPECT_EQ(m.amazonText.GetText(), "2,500");
    Out_Module::GameManager::AddPigCash(1000);
    // 1000 fills half the bar, so a full pig stands for 2000.
    EXPECT_FLOAT_EQ(m.pig_progressImage.FillAmount(), 0.5f);

    Data().bingoForLuckySpin_Times = 2;
    // The count was written straight into the record, and the wheel panel's message is the menu's
    // cue to redraw: 2 of 5 fills 0.4 of the bar.
    Out_Module::UIManager::SendMessageToPanel(PanelType::WheelPanel, PanelType::MainMenu, {});
    EXPECT_FLOAT_EQ(m.phone_progressImage.FillAmount(), 2.0f / 5.0f);
}

TEST_F(MainMenuPanelTest, FriendsOpenOnlyOnceTheirDataHasArrived) {
    Home(true);
    auto& m = Menu();
    m.giftButton.Click();
    EXPECT_TRUE(CallsTo(PanelType::Friend, "show").empty());
    EXPECT_TRUE(game->TipVisible());
    EXPECT_EQ(game->TipText(), Text(LanguageAreaEnum::Tip_FriendDataNotGet));
    // The tip goes away by itself, within 1.1 seconds.
    Run(1.1);
    EXPECT_FALSE(game->TipVisible());

    Data().friendData.hasGet = true;
    m.giftButton.Click();
    m.giftButton.Click();
    EXPECT_EQ(CallsTo(PanelType::Friend, "show").size(), 2u);
    EXPECT_TRUE(Data().hasClcikGiftFriendToday);
    // The panel opens on each of the two clicks, but the page event is sent once; the count also
    // covers the earlier click that was refused.
    EXPECT_EQ(Out_Module::AnalyticsSink::EventsWithToken("TOKEN_invte_page").size(), 1u);
}

TEST_F(MainMenuPanelTest, FirstLaunchChainsTheTutorialSteps) {
    // No record is stored first, so the game starts as it does for a new player.
    LaunchToHome();
    const auto gifts = CallsTo(PanelType::GetSingleCashPanel, "show");
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].args, (std::vector<int>{5000, 0}));
    paneltest::Calls().clear();

    using Out_Module::GuideType;
    auto guideShown = [] {
        const auto shows = CallsTo(PanelType::GuidePanel, "show");
        // Gives the arguments of the latest guide request, or an empty list if there was none, so
        // a missing step fails the comparison instead of reading past the end.
        return shows.empty() ? std::vector<int>{} : shows.back().args;
    };
    Out_Module::UIManager::SendMessageToPanel(PanelType::GetSingleCashPanel, PanelType::MainMenu, {});
    EXPECT_EQ(guideShown(), std::vector<int>{static_cast<int>(GuideType::Cashout_Cash)});
    // The guide cuts its hole at this shared position, so it must be the cash button's.
    EXPECT_EQ(Out_Module::UIManager::guideMaskWorldPos, Menu().cashButton.Owner().WorldPosition());
    // A guide report holds the step and then 1 for a tap in the hole or 0 otherwise; {0, 1} is
    // step 0, tapped.
    Out_Module::UIManager::SendMessageToPanel(PanelType::GuidePanel, PanelType::MainMenu, {0, 1});
    EXPECT_EQ(guideShown(), std::vector<int>{static_cast<int>(GuideType::Cashout_Amazon)});
    Out_Module::UIManager::SendMessageToPanel(PanelType::GuidePanel, PanelType::MainMenu, {1, 1});
    EXPECT_EQ(guideShown(), std::vector<int>{static_cast<int>(GuideType::PlayGame)});
    // The play step is requested by the main panel, which owns the play button, so the menu has
    // handed the chain on.
    EXPECT_EQ(CallsTo(PanelType::GuidePanel, "show").back().from, PanelType::MainPanel);
}

TEST_F(MainMenuPanelTest, AReturningPlayerSkipsTheFirstTutorialSteps) {
    StoreRecord([](SaveData& d) {
        d.hasGetNewPlayerReward = true;
        d.guideStep = 1;
    });
    LaunchToHome();
    // Step 3 is the value the record has once the play step was shown, so the cash-out and play
    // steps are both passed over.
    EXPECT_EQ(Data().guideStep, 3);
    EXPECT_TRUE(CallsTo(PanelType::GetSingleCashPanel, "show").empty());
}

TEST_F(MainMenuPanelTest, GameEndAndRewardMessages) {
    Home(true);
    auto& m = Menu();
    InGame(GameState::Playing);
    Out_Module::UIManager::SendMessageToPanel(PanelType::MainPanel, PanelType::MainMenu, {0, 4});
    // The second argument of the main panel's message is the number the menu keeps for the play.
    EXPECT_EQ(m.gamePanelNum, 4);
    EXPECT_FALSE(Visible(m.giftButton));

    Out_Module::UIManager::SendMessageToPanel(PanelType::GetSingleRewardPanel, PanelType::MainMenu, {});
    EXPECT_EQ(CallsTo(PanelType::GamePanel, "message").back().args, std::vector<int>{0});  // resume
    Out_Module::UIManager::ShowPanel(PanelType::DrawPhonePanel, PanelType::MainMenu, {});
    Out_Module::UIManager::SendMessageToPanel(PanelType::GetSingleRewardPanel, PanelType::MainMenu, {});
    // With the lucky-spin panel showing, the same reward message is passed on to that panel.
    EXPECT_EQ(CallsTo(PanelType::DrawPhonePanel, "message").size(), 1u);

    Out_Module::UIManager::SendMessageToPanel(PanelType::GamePanel, PanelType::MainMenu, {0});
    // The game panel's message ends the play: the menu leaves its in-game layout and the friends
    // button returns.
    EXPECT_FALSE(m.animator.GetBool("ToGame"));
    EXPECT_TRUE(Visible(m.giftButton));
    EXPECT_FALSE(Visible(m.mini_gameButton));
}

TEST_F(MainMenuPanelTest, MiniGameHidesBothHomeLayersAndStopsTheBalloon) {
    Home(true);
    auto& m = Menu();
    // Checked first, since the later check would prove nothing if the task had never run.
    ASSERT_TRUE(m.Tasks().IsRunning(Out_Module::MainMenuPanel::BallonTaskName));
    m.mini_gameButton.Click();
    EXPECT_FALSE(Shown(PanelType::MainMenu));
    EXPECT_FALSE(Shown(PanelType::MainPanel));
    EXPECT_EQ(CallsTo(PanelType::Mini_Menu, "show").size(), 1u);
    EXPECT_EQ(CallsTo(PanelType::Mini_Dice, "show").size(), 1u);
    Out_Module::UIManager::ShowPanel(PanelType::MainMenu, PanelType::Mini_Menu, {});
    // Coming back from the mini game does not start the balloon task again.
    EXPECT_FALSE(m.Tasks().IsRunning(Out_Module::MainMenuPanel::BallonTaskName));
}

TEST_F(MainMenuPanelTest, TheBalloonFliesAfterTwoMinutesAndGivesAReward) {
    Home(true);
    auto& m = Menu();
    Run(119.0, 0.1);
    EXPECT_FALSE(Visible(m.gift_ballonButton));
    // The two runs stand on either side of the 120-second mark, at 119 and 121 seconds after
    // loading ended.
    Run(2.0, 0.1);
    ASSERT_TRUE(Visible(m.gift_ballonButton));
    m.gift_ballonButton.Click();
    EXPECT_FALSE(Visible(m.gift_ballonButton));
    const auto rewards = CallsTo(PanelType::GetSingleRewardPanel, "show");
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_EQ(rewards[0].args.size(), 2u);
    // The kind and amount of the reward are not fixed here; the test asks only for a real kind and
    // an amount above zero.
    EXPECT_NE(rewards[0].args[0], static_cast<int>(Reward::Empty));
    EXPECT_GT(rewards[0].args[1], 0);
    // It comes back after the next interval.
    Run(131.0, 0.1);
    EXPECT_TRUE(Visible(m.gift_ballonButton));
}

TEST_F(MainMenuPanelTest, TallScreenLowersTheTopBar) {
    const auto authored = engine::ui::TemplateLibrary::Shared().Instantiate("Out_Module/Prefabs/Menu");
    // The authored height is read from the template, so moving the bar there does not break this
    // test.
    const float top = authored->Find("Top")->AnchoredPosition().y;
    canvas.SetHeight(2400.0f);
    StoreRecord([](SaveData& d) { d.hasGetNewPlayerReward = true; });
    // LaunchToHome would start with the default height of 1920, so the test launches by itself
    // with the canvas height set above; six seconds then cover the loading.
    Launch(2400.0f);
    Run(6.0);
    // At 2400, which is 480 taller than the design height, the bar sits 100 units lower.
    EXPECT_FLOAT_EQ(Menu().topRect.AnchoredPosition().y, top - 100.0f);
}

}  // namespace
}  // namespace hometest
