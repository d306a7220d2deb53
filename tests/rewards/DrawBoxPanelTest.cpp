/*
 * Checks the panel where keys open prize boxes, from the draw through the payout to leaving, by
 * clicking its buttons and reading the save data, the ad manager and the recorded panel calls. The
 * tests prepare a save with Home, then open the play and the boxes over it, because leaving
 * reports back to the play. An opened box costs one key, so the key count before a tap decides
 * whether it opens a box or asks for a video. Delays are checked by running the clock to just
 * before and just after them.
 */
#include <string>
#include <vector>

#include "ads/AnalyticsSink.h"
#include "rewards/Pop_DrawBoxPanel.h"
#include "rewards/SideGamesFixture.h"

namespace sidetest {
namespace {

using Out_Module::BoxItem;
using Out_Module::Pop_DrawBoxPanel;

class DrawBoxPanelTest : public SideGamesTest {
protected:
    // Opens the key boxes from a running play, as the play does at three keys.
    Pop_DrawBoxPanel& ShowWithKeys(int keys = 3) {
        // The keys have to be in the save before the boxes open; three are enough for one batch.
        Data().key = keys;
        Open(PanelType::GamePanel, PanelType::MainMenu, {1});
        Open(PanelType::DrawBoxPanel, PanelType::GamePanel);
        return PanelOf<Pop_DrawBoxPanel>(PanelType::DrawBoxPanel);
    }
    static void Tap(Pop_DrawBoxPanel& panel, int box) { panel.allBoxItems[static_cast<std::size_t>(box)]->boxButton.Click(); }
    static Reward Prize(Pop_DrawBoxPanel& panel, int box) {
        return panel.allBoxItems[static_cast<std::size_t>(box)]->rewardType;
    }
    static bool On(const engine::ui::Component& c) { return c.Owner().ActiveSelf(); }
    // Counts over the whole sink, so the event sent by opening the panel is included and a test
    // has to start from 1, not 0.
    static std::size_t OpenBoxEvents() { return Out_Module::AnalyticsSink::EventsWithToken("TOKEN_box").size(); }
};

TEST_F(DrawBoxPanelTest, ThreeKeysOpenThreeBoxesAndExactlyOneOfThemDrawsFromTheOtherEntries) {
    Home();
    for (int visit = 0; visit < 12; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        auto& panel = ShowWithKeys();
        for (int box : {0, 4, 8}) Tap(panel, box);
        EXPECT_EQ(panel.GetOpenBoxTime(), 3);
        EXPECT_EQ(Data().key, 0);
        int others = 0;
        // Adds 1 for a box that is not gold, so a sum of 1 means two golds and one other prize.
        for (int box : {0, 4, 8}) others += Prize(panel, box) != Reward::Gold;
        EXPECT_EQ(others, 1);
        ASSERT_EQ(panel.boxRewardIsGoldList.size(), 3u);
        // A fourth tap without keys opens nothing.
        Tap(panel, 1);
        EXPECT_EQ(panel.GetOpenBoxTime(), 3);
        // Clicked without waiting for the button to appear. Leaving ends the visit, so the next
        // one finds boxes 0, 4 and 8 closed again and the opened count back at zero.
        panel.nothanksButton.Click();
    }
}

TEST_F(DrawBoxPanelTest, PackAPrizesAreOnlyGoldAndCards) {
    Home([](SaveData& d) { d.isPackB = false; });
    auto& panel = ShowWithKeys();
    EXPECT_EQ(panel.all_best_prizeImages.size(), 2u);
    for (int visit = 0; visit < 6; ++visit) {
        for (int box = 0; box < 3; ++box) {
            // Refilled before each tap so that no tap turns into a request for a video. The index
            // walks the boxes in threes: visit 4 gives 4 % 3 * 3 = 3, so boxes 3 to 5.
            Data().key = 3;
            Tap(panel, visit % 3 * 3 + box);
        }
        for (int box = 0; box < 9; ++box)
            if (panel.allBoxItems[static_cast<std::size_t>(box)]->hasOpen) {
                const Reward prize = Prize(panel, box);
                EXPECT_TRUE(prize == Reward::Gold || prize == Reward::PlayBingoTicket) << engine::EnumName(prize);
            }
        Out_Module::UIManager::HidePanel(panel.Root());
        // The reference from the first opening serves all visits, which holds because hiding the
        // panel keeps its object for the next showing.
        ShowWithKeys();
    }
}

TEST_F(DrawBoxPanelTest, GoldIsPaidAtOnceAndOtherPrizesGoToTheSingleRewardPanel) {
    Home();
    auto& panel = ShowWithKeys();
    auto& box = *panel.allBoxItems[0];
    // Setting the prize directly goes round the random draw, so the kind and the amount are known.
    box.SetReward(Reward::Gold, 500);
    EXPECT_EQ(Data().gold, 500);
    EXPECT_EQ(box.numText.GetText(), "+500");
    EXPECT_TRUE(box.rewardGo.ActiveSelf());
    EXPECT_FALSE(box.boxButton.Owner().ActiveSelf());
    // Cash is stored in hundredths of the unit on screen: 300 is shown as 3.000.
    panel.allBoxItems[1]->SetReward(Reward::Cash, 300);
    EXPECT_EQ(Data().cash, 300);
    EXPECT_EQ(panel.allBoxItems[1]->numText.GetText(), "+3.000 VX");
    panel.allBoxItems[2]->SetReward(Reward::iPad, 2);
    // The arguments are the number of the reward kind and the amount. The box only hands them on,
    // so the fragment count below is still zero.
    EXPECT_EQ(CallsTo(PanelType::GetSingleRewardPanel, "show"),
              (std::vector<paneltest::Call>{{"show", PanelType::GetSingleRewardPanel, PanelType::DrawBoxPanel, {11, 2}}}));
    EXPECT_EQ(Data().iPadFragment, 0);
}

TEST_F(DrawBoxPanelTest, OutOfKeysTheAdButtonShowsAtOnceAndNoThanksASecondLater) {
    Home();
    auto& panel = ShowWithKeys();
    Tap(panel, 0);
    Tap(panel, 1);
    EXPECT_TRUE(panel.all_key_parentGo.ActiveSelf());
    EXPECT_FALSE(panel.all_keysGo[2]->ActiveSelf());
    EXPECT_FALSE(On(panel.adButton));
    Tap(panel, 2);
    EXPECT_TRUE(On(panel.adButton));
    EXPECT_FALSE(panel.all_key_parentGo.ActiveSelf());
    // 0.9 s and then 0.2 s more put the button's appearance between 0.9 and 1.1 s after the last
    // key.
    Run(0.9);
    EXPECT_FALSE(On(panel.nothanksButton));
    Run(0.2);
    EXPECT_TRUE(On(panel.nothanksButton));

    // A closed box tapped without keys asks for a video and opens only once more keys came.
    Tap(panel, 5);
    EXPECT_FALSE(panel.allBoxItems[5]->hasOpen);
    EXPECT_EQ(Shows(engine::AdKind::Rewarded), 1);
    EXPECT_EQ(adsManager->adDes, "没有钥匙点击箱子");
    // The video brings three keys but does not repeat the tap that asked for it, so box 5 stays
    // closed until it is tapped again.
    WatchAd();
    EXPECT_EQ(Data().key, 3);
    EXPECT_FALSE(panel.allBoxItems[5]->hasOpen);
    EXPECT_TRUE(panel.all_key_parentGo.ActiveSelf());
    EXPECT_FALSE(On(panel.adButton));
    EXPECT_FALSE(On(panel.nothanksButton));
    // A refill asked for by tapping a box leaves this counter alone; refills through the ad button
    // raise it, as the next test shows.
    EXPECT_EQ(Data().getMoreKeysTimes, -2);

    // Leaving reports to the play; the keys left stay with the player.
    panel.nothanksButton.Click();
    const auto messages = CallsTo(PanelType::GamePanel, "message");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), (paneltest::Call{"message", PanelType::GamePanel, PanelType::DrawBoxPanel, {}}));
    EXPECT_EQ(Data().key, 3);
}

TEST_F(DrawBoxPanelTest, ANewPlayersFirstTwoRefillsAreInterstitialsAndLaterOnesRewardedVideos) {
    Home([](SaveData& d) { d.isLockInterstialAd = false; });
    EXPECT_EQ(Data().getMoreKeysTimes, -2);
    // The ad manager shows no interstitial in the first 30 seconds of a run.
    Run(30.0, 0.1);
    auto& panel = ShowWithKeys();
    int box = 0;
    const auto useKeys = [&] {
        // The index runs on between calls because an opened box cannot be used twice: boxes 0 to 2
        // first, then 3 to 5, and box 6 for the last key.
        for (int i = 0; i < 3; ++i) Tap(panel, box++);
    };

    useKeys();
    EXPECT_FALSE(panel.ad_iconRect.ActiveSelf());
    panel.adButton.Click();
    // The interstitial's callback runs at once; the ad then plays over the panel.
    EXPECT_EQ(Data().key, 3);
    // The counter climbs from -2 to 0 over the two interstitial refills. From 0 on, the button
    // carries the video icon and asks for a rewarded video.
    EXPECT_EQ(Data().getMoreKeysTimes, -1);
    EXPECT_EQ(Shows(engine::AdKind::Interstitial), 1);
    WatchAd();

    useKeys();
    EXPECT_FALSE(panel.ad_iconRect.ActiveSelf());
    panel.adButton.Click();
    EXPECT_EQ(Data().key, 3);
    EXPECT_EQ(Data().getMoreKeysTimes, 0);
    EXPECT_EQ(Shows(engine::AdKind::Rewarded), 0);

    // One key instead of the three just received, so that a single tap runs the panel out of keys
    // again.
    Data().key = 1;
    panel.allBoxItems[static_cast<std::size_t>(box++)]->boxButton.Click();
    EXPECT_TRUE(panel.ad_iconRect.ActiveSelf());
    panel.adButton.Click();
    EXPECT_EQ(Data().key, 0);
    EXPECT_EQ(Shows(engine::AdKind::Rewarded), 1);
    EXPECT_EQ(adsManager->adDes, "获得额外钥匙来开箱子");
    WatchAd();
    EXPECT_EQ(Data().key, 3);
    EXPECT_EQ(Data().getMoreKeysTimes, 1);
}

TEST_F(DrawBoxPanelTest, TheLastBoxLeavesOnlyContinueAndTheOpeningsAreCountedPerBatch) {
    Home();
    auto& panel = ShowWithKeys();
    EXPECT_EQ(OpenBoxEvents(), 1u);
    EXPECT_EQ(Data().totalOpenBoxTimes, 1);
    // Opening the panel counts as the first batch, and boxes 4 and 7 each begin another, so the
    // total rises from 1 to 2 and then to 3.
    const std::vector<std::size_t> eventsAfterBox = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    for (int box = 0; box < 9; ++box) {
        // Keys to spare: the last box leaves two.
        Data().key = 3;
        Tap(panel, box);
        EXPECT_EQ(OpenBoxEvents(), eventsAfterBox[static_cast<std::size_t>(box)]) << "box " << box + 1;
    }
    EXPECT_EQ(Data().key, 2);
    EXPECT_TRUE(On(panel.continueButton));
    EXPECT_FALSE(On(panel.nothanksButton));
    EXPECT_FALSE(On(panel.adButton));
    EXPECT_FALSE(panel.all_key_parentGo.ActiveSelf());
    panel.continueButton.Click();
    EXPECT_FALSE(Shown(PanelType::DrawBoxPanel));
}

}  // namespace
}  // namespace sidetest
