#include "rewards/Pop_GetSingleCashPanel.h"
#include "rewards/SideGamesFixture.h"

namespace sidetest {
namespace {

using Out_Module::Pop_GetSingleCashPanel;

// The dice board's cash behind a rewarded video, with the real ad manager on the desktop SDK.
class SingleCashVideoTest : public SideGamesTest {
protected:
    void SetUp() override {
        SideGamesTest::SetUp();
        Out_Module::UIManager::panelPath[PanelType::GetSingleCashPanel] =
            Out_Module::UIManager::DefaultPanelPaths().at(PanelType::GetSingleCashPanel);
    }
    Pop_GetSingleCashPanel& Cash() { return PanelOf<Pop_GetSingleCashPanel>(PanelType::GetSingleCashPanel); }
};

TEST_F(SingleCashVideoTest, DiceCashIsPaidIntoTheWalletOnlyAfterAWatchedVideo) {
    Home();
    Open(PanelType::Mini_Dice, PanelType::MainMenu);
    Open(PanelType::GetSingleCashPanel, PanelType::Mini_Dice, {300, 1});
    // A dice prize is no welcome gift.
    EXPECT_EQ(Cash().textTip.GetText(), "A prize from the dice board! Save your in-game VX to the wallet.");
    Cash().saveButton.Click();
    ASSERT_EQ(Shows(engine::AdKind::Rewarded), 1);
    EXPECT_EQ(sdk.shows.back().second, "骰子界面获得现金");
    EXPECT_EQ(Data().cash, 0);
    EXPECT_TRUE(Shown(PanelType::GetSingleCashPanel));
    WatchAd();
    EXPECT_EQ(Data().cash, 300);
    EXPECT_EQ(Data().newPlayerCash, 0);
    EXPECT_FALSE(Shown(PanelType::GetSingleCashPanel));
    EXPECT_EQ(CallsTo(PanelType::Mini_Dice, "message").size(), 1u);
}

TEST_F(SingleCashVideoTest, AVideoThatNeverComesClosesThePanelUnpaid) {
    sdk.inner.SetFill(engine::AdKind::Rewarded, engine::AdFill::Never);
    sdk.inner.SetFill(engine::AdKind::Interstitial, engine::AdFill::Never);
    Home();
    Open(PanelType::GetSingleCashPanel, PanelType::MainMenu, {300, 1});
    // The first press waits for a video and gives up quietly; the second gives up with the panel.
    Cash().saveButton.Click();
    Run(3.5);
    EXPECT_TRUE(Shown(PanelType::GetSingleCashPanel));
    Cash().saveButton.Click();
    Run(3.5);
    EXPECT_FALSE(Shown(PanelType::GetSingleCashPanel));
    EXPECT_EQ(Data().cash, 0);
    EXPECT_EQ(Shows(engine::AdKind::Rewarded), 0);
}

}  // namespace
}  // namespace sidetest
