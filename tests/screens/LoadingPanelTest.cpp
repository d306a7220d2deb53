/*
 * Steps the loading panel through simulated time and checks how long it stays, what its bar and
 * texts show, and which screens follow it. The panel's web and mail calls go through replaceable
 * static hooks, so a test sets them, and any stored record, before Launch starts the panel. The
 * bar fills at full speed up to one half and then crawls unless the awaited data has come, which
 * gives the two loading times tested here: one second or five and a half.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/TemplateLibrary.h"
#include "screens/HomeScreensFixture.h"

namespace hometest {
namespace {

using Out_Module::Pop_LoadingPanel;

class LoadingPanelTest : public HomeScreensTest {
protected:
    // Dereferences the instance without a check, so call it only while loading runs; the panel
    // object is destroyed when loading ends.
    Pop_LoadingPanel& Loading() { return *Instance(PanelType::LoadingPanel)->Get<Pop_LoadingPanel>(); }
    float Fill() { return Loading().progressImage.FillAmount(); }
};

// Web services whose answers never come (no network).
void ServicesThatNeverAnswer() {
    // The hook takes the success callback and drops it, so the panel keeps waiting for data.
    Pop_LoadingPanel::services.connectToGetFriendData = [](std::function<void()>) {};
    Pop_LoadingPanel::services.connectToGetABTestConfig = [](std::function<void()>) {};
}

TEST_F(LoadingPanelTest, WithoutServiceAddressesNothingIsWaitedForAndLoadingTakesOneSecond) {
    Launch();
    Run(0.95);
    EXPECT_TRUE(Shown(PanelType::LoadingPanel));
    Run(0.1);
    EXPECT_TRUE(Out_Module::GameManager::isLoadingEnd);
    EXPECT_TRUE(Shown(PanelType::MainMenu));
}

TEST_F(LoadingPanelTest, FirstLaunchWithoutNetworkTakesFiveAndAHalfSecondsThenShowsTheHomeScreens) {
    ServicesThatNeverAnswer();
    Launch();
    ASSERT_TRUE(Shown(PanelType::LoadingPanel));
    // The first half of the bar takes 0.5 s and the second, at a tenth of the speed, 5 s. That
    // makes 5.5 s, which 5.4 and then 5.6 enclose.
    Run(5.4);
    EXPECT_TRUE(Shown(PanelType::LoadingPanel));
    EXPECT_FALSE(Out_Module::GameManager::isLoadingEnd);

    Run(0.2);
    EXPECT_TRUE(Out_Module::GameManager::isLoadingEnd);
    // The panel object is gone for good, not just hidden.
    EXPECT_EQ(Instance(PanelType::LoadingPanel), nullptr);
    EXPECT_TRUE(Shown(PanelType::MainMenu));
    EXPECT_TRUE(Shown(PanelType::MainPanel));
    // The menu is the layer above the main panel.
    EXPECT_EQ(Instance(PanelType::MainMenu)->Parent(), menu);
    EXPECT_EQ(Instance(PanelType::MainPanel)->Parent(), base);
    // A new player is greeted with the cash gift.
    EXPECT_EQ(CallsTo(PanelType::GetSingleCashPanel, "show").size(), 1u);
    // With no answer from the config service the mode still ends up set, to A.
    EXPECT_EQ(Data().mode, "A");
}

TEST_F(LoadingPanelTest, DataArrivingInTimeFinishesLoadingInOneSecond) {
    std::vector<std::function<void()>> pending;
    Pop_LoadingPanel::services.connectToGetFriendData = [&](std::function<void()> ok) { pending.push_back(ok); };
    Pop_LoadingPanel::services.connectToGetABTestConfig = [&](std::function<void()> ok) { pending.push_back(ok); };
    Launch();
    Run(0.25);
    ASSERT_EQ(pending.size(), 2u);
    // Both answers come at 0.25 s, before the bar reaches one half, so the slow phase never starts
    // and 1.05 s in total is enough.
    for (auto& ok : pending) ok();
    Run(0.8);
    EXPECT_TRUE(Out_Module::GameManager::isLoadingEnd);
}

TEST_F(LoadingPanelTest, AStoredAbModeIsNotAskedForAndStillCountsAsSet) {
    StoreRecord([](Out_Module::SaveData& d) { d.mode = "B"; });
    int friendAsks = 0, abAsks = 0;
    std::function<void()> friendOk;
    Pop_LoadingPanel::services.connectToGetFriendData = [&](std::function<void()> ok) {
        ++friendAsks;
        friendOk = ok;
    };
    Pop_LoadingPanel::services.connectToGetABTestConfig = [&](std::function<void()>) { ++abAsks; };
    Launch();
    Run(0.1);
    EXPECT_EQ(friendAsks, 1);
    EXPECT_EQ(abAsks, 0);
    // Only the friend data is still awaited. If the stored mode did not count as set, loading
    // would take 5.5 s and not be over at 1.1 s.
    friendOk();
    Run(1.0);
    EXPECT_TRUE(Out_Module::GameManager::isLoadingEnd);
}

TEST_F(LoadingPanelTest, BarStepsAreCappedAndTheTextTruncates) {
    ServicesThatNeverAnswer();
    Launch();
    Frame(1.0);  // a one-second frame counts for 0.04 at most
    EXPECT_NEAR(Fill(), 0.04f, 1e-5);
    EXPECT_EQ(Loading().progressText.GetText(), "4%");

    // 0.04 from the first frame plus eleven steps of 0.04 makes 0.48; the next 0.015 brings it to
    // 0.495.
    for (int i = 0; i < 11; ++i) Frame(0.04);
    Frame(0.015);  // 0.495: rounding would show 50
    EXPECT_NEAR(Fill(), 0.495f, 1e-4);
    EXPECT_EQ(Loading().progressText.GetText(), "49%");

    Frame(0.04);  // crosses one half at full speed
    const float half = Fill();
    EXPECT_GE(half, 0.5f);
    Frame(1.0);  // the slow phase: a tenth of 0.04
    EXPECT_NEAR(Fill() - half, 0.004f, 1e-5);
}

TEST_F(LoadingPanelTest, PackAPlayerSeesTheTextsButNoTip) {
    Launch();
    EXPECT_FALSE(Visible(Loading().textGoogle_tip));
    EXPECT_EQ(Loading().textContact_us.GetText(), Text(Out_Module::LanguageAreaEnum::Loading_CONTACT_US));
}

TEST_F(LoadingPanelTest, PackBPlayerSeesTheTip) {
    StoreRecord([](Out_Module::SaveData& d) { d.isPackB = true; });
    Launch();
    EXPECT_TRUE(Visible(Loading().textGoogle_tip));
    EXPECT_EQ(Loading().textGoogle_tip.GetText(), Text(Out_Module::LanguageAreaEnum::Loading_GoogleTip));
}

TEST_F(LoadingPanelTest, ContactButtonOpensTheMailHook) {
    int mails = 0;
    Pop_LoadingPanel::services.sendEmail = [&] { ++mails; };
    Launch();
    Loading().contactButton.Click();
    EXPECT_EQ(mails, 1);
}

TEST_F(LoadingPanelTest, TallScreenScalesTheBackgroundAndLowersTheContactButton) {
    // A fresh copy of the template gives the authored sizes, so the expectations follow the prefab
    // when it is edited.
    const auto authored = engine::ui::TemplateLibrary::Shared().Instantiate("Out_Module/Prefabs/PopPanel/LoadingPanel");
    const auto bg = authored->Find("Bg")->SizeDelta();
    const auto contact = authored->Find("ContactButton")->AnchoredPosition();
    canvas.SetHeight(2400.0f);
    Launch(2400.0f);
    // 1.25 is 2400 / 1920, the canvas height over that of a 9:16 screen.
    EXPECT_NEAR(Loading().bgRect.SizeDelta().x, bg.x * 1.25f, 0.01f);
    EXPECT_NEAR(Loading().bgRect.SizeDelta().y, bg.y * 1.25f, 0.01f);
    EXPECT_NEAR(Loading().contactButton.Owner().AnchoredPosition().y, contact.y - 100.0f, 0.01f);
}

}  // namespace
}  // namespace hometest
