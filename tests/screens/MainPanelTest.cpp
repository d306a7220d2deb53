/*
 * Drives the home screen's main panel through real button clicks, messages and simulated time,
 * then reads back its texts, sprites, animator values and the saved record. A scenario first
 * writes the player's record and launches to the home screen, so the panel starts from that stock
 * and tutorial step. Other panels are checked through the recorded "show" calls, with their sender
 * and arguments. Waits go through Run, so countdowns and closing animations move only when a test
 * advances time.
 */
#include <string>
#include <vector>

#include "screens/HomeScreensFixture.h"

namespace hometest {
namespace {

using Out_Module::LanguageAreaEnum;
using Out_Module::SaveData;

class MainPanelTest : public HomeScreensTest {
protected:
    // A returning player past the tutorial, with `cards` in stock.
    void Home(int cards, int guideStep = 5) {
        // The record has to be stored before the launch, because the tests expect the panel to
        // come up already showing these values.
        StoreRecord([&](SaveData& d) {
            d.cardNum = cards;
            d.guideStep = guideStep;
            d.hasGetNewPlayerReward = true;
        });
        LaunchToHome();
    }
    static std::string NextCardText(int seconds) {
        // Seconds are not zero-padded: 594 gives "9:54", but 545 would give "9:5".
        return Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::Main_NextCard),
                                                   std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60));
    }
};

TEST_F(MainPanelTest, CountdownFollowsTheRefillTimerEachSecondAndHidesAtSixCards) {
    Home(3);
    auto& main = Main();
    // Half a second past a tick keeps frame rounding from changing the result: 600 - 6 = 594
    // seconds left.
    Run(5.5);  // 6.5 s after start-up (the home shows after one): the timer's sixth tick
    EXPECT_EQ(main.card_next_timerText.GetText(), NextCardText(594));
    EXPECT_EQ(main.card_next_timerText.GetText(), "Next card in 9:54") << "minutes and seconds";
    EXPECT_TRUE(Visible(main.card_next_timerText));
    Run(1.0);
    EXPECT_EQ(main.card_next_timerText.GetText(), NextCardText(593));
    EXPECT_EQ(main.card_numText.GetText(), "3");

    // 3 + 3 reaches six and hides the countdown; taking one away leaves five and brings it back.
    game->ChangeCardNum(3, PanelType::GetSingleRewardPanel);
    EXPECT_EQ(main.card_numText.GetText(), "6");
    EXPECT_FALSE(Visible(main.card_next_timerText));
    game->ChangeCardNum(-1, PanelType::MainPanel);
    EXPECT_TRUE(Visible(main.card_next_timerText));
}

TEST_F(MainPanelTest, MoreAndFewerCardsStayWithinOneToFour) {
    Home(6);
    auto& main = Main();
    EXPECT_EQ(SpriteOf(main.more_cardButton), "add_on");
    EXPECT_EQ(SpriteOf(main.less_cardButton), "less_on");
    struct Step {
        bool more;
        const char* shown;
    };
    // Fewer at one card and more at four change nothing.
    const std::vector<Step> steps = {{false, "1"}, {true, "2"}, {true, "4"}, {true, "4"}, {false, "2"}, {false, "1"}};
    // The steps build on one another, so their order matters. The choice starts at one and moves
    // 1, 2, 4 and back, so three is never offered.
    for (const auto& step : steps) {
        step.more ? main.more_cardButton.Click() : main.less_cardButton.Click();
        EXPECT_EQ(main.card_play_numText.GetText(), step.shown);
        const int n = std::stoi(step.shown);
        EXPECT_EQ(main.animator.GetInteger("cardnum"), n);
        EXPECT_EQ(main.card_play_tipText.GetText(),
                  Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::Main_CardTip), n));
    }
}

TEST_F(MainPanelTest, DuringTheTutorialTheChoiceIsOneCardAndLocked) {
    // Six cards are in stock, so only the guide step can be what locks the choice.
    Home(6, 3);
    auto& main = Main();
    main.more_cardButton.Click();
    EXPECT_EQ(main.card_play_numText.GetText(), "1");
    EXPECT_EQ(SpriteOf(main.more_cardButton), "add_off");
    EXPECT_EQ(SpriteOf(main.less_cardButton), "less_off");
}

TEST_F(MainPanelTest, TooFewCardsOpensTheOfferAndKeepsTheStock) {
    Home(3);
    auto& main = Main();
    main.more_cardButton.Click();
    main.more_cardButton.Click();  // 4 chosen
    main.playButton.Click();
    EXPECT_EQ(CallsTo(PanelType::GetMoreBingoCardsPanel, "show").size(), 1u);
    EXPECT_EQ(Data().cardNum, 3);
    EXPECT_TRUE(main.animator.GetBool("Show"));
}

TEST_F(MainPanelTest, PlayButtonSpriteTellsWhenNoOfferIsLeft) {
    Home(6);
    auto& main = Main();
    main.more_cardButton.Click();
    main.more_cardButton.Click();  // 4 chosen
    struct Case {
        int cards;
        int offersTaken;
        const char* sprite;
    };
    // With four cards chosen, the sprite turns off only when the stock is short and 20 offers are
    // taken; the other two cases each relax one of those conditions.
    for (const Case c : {Case{3, 20, "button_off"}, Case{3, 19, "button_on"}, Case{4, 20, "button_on"}}) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, " + std::to_string(c.offersTaken) + " offers");
        Data().cardNum = c.cards;
        Data().totdayGetMoreCardsTimes = c.offersTaken;
        // The record was written directly, so the panel must be told to redraw before its sprite
        // is read.
        main.UpdateCardNumText();
        EXPECT_EQ(SpriteOf(main.playButton), c.sprite);
    }
}

TEST_F(MainPanelTest, GetMoreCardsOpensOnlyBelowSix) {
    Home(6);
    Main().get_more_cardButton.Click();
    EXPECT_TRUE(CallsTo(PanelType::GetMoreBingoCardsPanel, "show").empty());
    // Drops the stock to five. The recorded calls add up over the test, so a count of one below
    // also confirms that the click at six opened nothing.
    game->ChangeCardNum(-1, PanelType::MainPanel);
    Main().get_more_cardButton.Click();
    EXPECT_EQ(CallsTo(PanelType::GetMoreBingoCardsPanel, "show").size(), 1u);
}

TEST_F(MainPanelTest, PlaySpendsTheCardsAndHandsOverToTheMenuWhichOpensTheGame) {
    Home(6);
    auto& main = Main();
    main.more_cardButton.Click();  // 2 cards
    main.playButton.Click();
    main.playButton.Click();  // a second tap during the closing animation spends nothing more
    // 6 - 2 = 4; a second charge would leave 2.
    EXPECT_EQ(Data().cardNum, 4);
    EXPECT_EQ(Data().totalPlayTimes, 1);
    EXPECT_EQ(main.play_spend_cardText.GetText(), "-2");
    EXPECT_TRUE(game->CardRefillTimerRunning());

    Run(2.0);
    EXPECT_FALSE(Shown(PanelType::MainPanel));
    EXPECT_TRUE(Menu().animator.GetBool("ToGame"));
    const auto games = CallsTo(PanelType::GamePanel, "show");
    ASSERT_EQ(games.size(), 1u);
    // The sender is the menu, not this panel: the game opens only after the closing animation has
    // handed over.
    EXPECT_EQ(games[0].from, PanelType::MainMenu);
    EXPECT_EQ(games[0].args, std::vector<int>{2});
    EXPECT_FALSE(Visible(Menu().giftButton));
    EXPECT_FALSE(Visible(Menu().mini_gameButton));

    // Coming home keeps the choice and plays the normal state again.
    Out_Module::UIManager::ShowPanel(PanelType::MainPanel, PanelType::GamePanel, {});
    // This reference was taken before the panel was hidden, so the check relies on hiding keeping
    // the instance alive.
    EXPECT_EQ(main.card_play_numText.GetText(), "2");
    EXPECT_TRUE(main.animator.GetBool("Show"));
    Run(0.5);
    EXPECT_TRUE(Shown(PanelType::MainPanel));
}

TEST_F(MainPanelTest, MessagesFromTheMenuAndTheGuide) {
    Home(6);
    auto& main = Main();
    // An empty message from the menu asks for the play-button guide, while {0} further down hides
    // the panel.
    Out_Module::UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::MainPanel, {});
    const auto guides = CallsTo(PanelType::GuidePanel, "show");
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0].from, PanelType::MainPanel);
    EXPECT_EQ(guides[0].args, std::vector<int>{static_cast<int>(Out_Module::GuideType::PlayGame)});
    EXPECT_EQ(Out_Module::UIManager::guideMaskWorldPos, main.playButton.Owner().WorldPosition());

    // Anything from the guide but a tap on the play step is ignored.
    Out_Module::UIManager::SendMessageToPanel(PanelType::GuidePanel, PanelType::MainPanel, {2, 0});
    EXPECT_EQ(Data().cardNum, 6);
    Out_Module::UIManager::SendMessageToPanel(PanelType::GuidePanel, PanelType::MainPanel, {2, 1});
    // The accepted tap plays with the default choice of one card, so 6 becomes 5.
    EXPECT_EQ(Data().cardNum, 5);

    Out_Module::UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::MainPanel, {0});
    // No time has run since the tap, so the message hides the panel, not the closing animation.
    EXPECT_FALSE(Shown(PanelType::MainPanel));
}

}  // namespace
}  // namespace hometest
