/*
 * Checks three offer panels that trade a video for a spin, a key or bingo cards. Every test shows
 * a panel through UIManager on behalf of an opener, presses one of its buttons, plays the video
 * out where one is due, and then reads the save data, the messages sent to the opener and the
 * reported ad ids. The last test runs the same decline steps over all three panels and differs
 * only in the answer it expects.
 */
#include "rewards/Pop_GetMoreBingoCardsPanel.h"
#include "rewards/Pop_GetMoreKeyPanel.h"
#include "rewards/Pop_MoreSpinPanel.h"
#include "rewards/RewardPanelFixture.h"

namespace rewardtest {

using Out_Module::LanguageAreaEnum;
using Messages = std::vector<std::vector<int>>;

// The panel reference is taken once and used again after the second showing, so the test relies on
// UIManager reusing the same panel object.
TEST_F(RewardPanelTest, MoreSpinGivesTheSpinBackWhenWatchedAndUsesItUpWhenClosed) {
    Out_Module::UIManager::ShowPanel(PanelType::MoreSpinPanel, PanelType::WheelPanel, {});
    auto& p = Panel<Out_Module::Pop_MoreSpinPanel>(PanelType::MoreSpinPanel);
    EXPECT_EQ(p.textTitle.GetText(), Text(LanguageAreaEnum::GetMoreSpin_Title));
    Click(p.spinButton);
    WatchToTheEnd();
    EXPECT_FALSE(Shown(PanelType::MoreSpinPanel));
    Out_Module::UIManager::ShowPanel(PanelType::MoreSpinPanel, PanelType::WheelPanel, {});
    Click(p.closeButton);
    EXPECT_FALSE(Shown(PanelType::MoreSpinPanel));
    // The messages of both showings are compared in order: 1 after the watched video, 0 after the
    // cross. The single ad id below shows that closing reports no ad.
    EXPECT_EQ(MessagesTo(PanelType::WheelPanel, PanelType::MoreSpinPanel), (Messages{{1}, {0}}));
    EXPECT_EQ(AdIds(), std::vector<std::string>{"TOKEN_ad 再次转动转盘"});
}

TEST_F(RewardPanelTest, MoreKeysAddsOneKeyAndAlwaysTellsThePlayOnClosing) {
    Data().key = 1;
    Out_Module::UIManager::ShowPanel(PanelType::GetMoreKeyPanel, PanelType::GamePanel, {});
    auto& p = Panel<Out_Module::Pop_GetMoreKeyPanel>(PanelType::GetMoreKeyPanel);
    Click(p.adButton);
    EXPECT_EQ(p.clickAdTime, 1);
    WatchToTheEnd();
    EXPECT_EQ(Data().key, 2);
    EXPECT_FALSE(Shown(PanelType::GetMoreKeyPanel));

    Out_Module::UIManager::ShowPanel(PanelType::GetMoreKeyPanel, PanelType::GamePanel, {});
    EXPECT_EQ(p.clickAdTime, 0) << "each showing counts its own presses";
    Click(p.closeButton);
    EXPECT_EQ(Data().key, 2);
    // Two showings give two messages, both without arguments, so the play hears that the panel
    // closed but not whether a key was won.
    EXPECT_EQ(MessagesTo(PanelType::GamePanel, PanelType::GetMoreKeyPanel), (Messages{{}, {}}));
    EXPECT_EQ(AdIds(), std::vector<std::string>{"TOKEN_ad 获得更多钥匙"});
}

TEST_F(RewardPanelTest, MoreCardsGivesTwoCardsTwentyTimesADay) {
    Data().cardNum = 5;
    // With 19 of 20 offers used the caption shows 1 left. The watched video then takes the counter
    // to 20 and the cards from 5 to 7.
    Data().totdayGetMoreCardsTimes = 19;
    Out_Module::UIManager::ShowPanel(PanelType::GetMoreBingoCardsPanel, PanelType::MainPanel, {});
    auto& p = Panel<Out_Module::Pop_GetMoreBingoCardsPanel>(PanelType::GetMoreBingoCardsPanel);
    EXPECT_EQ(p.left_chanceText.GetText(),
              Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::GetMoreCards_ChanceLeft), 1));
    Click(p.freeButton);
    WatchToTheEnd();
    EXPECT_EQ(Data().cardNum, 7) << "the 20th offer still works and may lift the stock above 6";
    EXPECT_EQ(Data().totdayGetMoreCardsTimes, 20);
    EXPECT_FALSE(game->CardRefillTimerRunning());
    EXPECT_FALSE(Shown(PanelType::GetMoreBingoCardsPanel));

    Out_Module::UIManager::ShowPanel(PanelType::GetMoreBingoCardsPanel, PanelType::MainPanel, {});
    EXPECT_EQ(p.left_chanceText.GetText(),
              Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::GetMoreCards_ChanceLeft), 0));
    // With no chance left the press must stop before any ad starts. It shows the tip, keeps the 7
    // cards and leaves the panel open, so the player closes it by hand.
    Click(p.freeButton);
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_TRUE(game->TipVisible());
    EXPECT_EQ(game->TipText(), Text(LanguageAreaEnum::Tip_NoChanceToGetTicket));
    EXPECT_EQ(Data().cardNum, 7);
    EXPECT_TRUE(Shown(PanelType::GetMoreBingoCardsPanel));
    Click(p.closeButton);
    EXPECT_FALSE(Shown(PanelType::GetMoreBingoCardsPanel));
}

// Every offer can be declined in words as well as by its cross: the caption reads "No, thanks", sits on the
// plate, and its tap answers the opener as the cross does and plays no video.
TEST_F(RewardPanelTest, EachGetMoreOfferHasAVisibleDeclineThatDoesWhatItsCrossDoes) {
    Data().key = 1;
    Data().cardNum = 5;
    // The unnamed pointer is there just to let the compiler deduce the panel class. Callers pass a
    // null pointer and it is not dereferenced.
    auto check = [&]<typename P>(P*, PanelType type, PanelType opener, const Messages& closeAnswer) {
        SCOPED_TRACE(static_cast<int>(type));
        Out_Module::UIManager::ShowPanel(type, opener, {});
        auto& panel = Panel<P>(type);
        EXPECT_EQ(panel.textNothanks.GetText(), Text(LanguageAreaEnum::No_Thanks));
        EXPECT_TRUE(panel.nothanksButton.Owner().ActiveInHierarchy());
        Click(panel.nothanksButton);
        EXPECT_FALSE(Shown(type));
        EXPECT_EQ(MessagesTo(opener, type), closeAnswer);
    };
    // The three expected answers differ in shape: one message carrying 0, one message with no
    // arguments, and no message at all. An empty inner list is therefore not the same as an empty
    // outer one.
    check(static_cast<Out_Module::Pop_MoreSpinPanel*>(nullptr), PanelType::MoreSpinPanel, PanelType::WheelPanel,
          Messages{{0}});
    check(static_cast<Out_Module::Pop_GetMoreKeyPanel*>(nullptr), PanelType::GetMoreKeyPanel, PanelType::GamePanel,
          Messages{{}});
    check(static_cast<Out_Module::Pop_GetMoreBingoCardsPanel*>(nullptr), PanelType::GetMoreBingoCardsPanel,
          PanelType::MainPanel, Messages{});
    EXPECT_TRUE(AdIds().empty());
    EXPECT_EQ(Data().key, 1);
    EXPECT_EQ(Data().cardNum, 5);
}

}  // namespace rewardtest
