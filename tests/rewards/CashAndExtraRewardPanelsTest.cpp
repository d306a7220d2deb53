#include <string>
#include <vector>

#include "core/ExtensionManager.h"
#include "rewards/Pop_FirstGetExtraRewardPanel.h"
#include "rewards/Pop_GetSingleCashPanel.h"
#include "rewards/RewardPanels.h"
#include "screens/HomeScreensFixture.h"

namespace hometest {
namespace {

using Out_Module::ExtraReward;
using Out_Module::LanguageAreaEnum;
using Out_Module::Pop_FirstGetExtraRewardPanel;
using Out_Module::Pop_GetSingleCashPanel;
using Out_Module::SaveData;
using Out_Module::UIManager;

// Counts the play's callbacks the first-extra-reward panel makes.
class FakePlay : public Out_Module::IPlayController {
public:
    void AfterGetBingoWheelReward() override {}
    // The flags are copied at the moment of the call, so the test can later compare what the play
    // saw with what the record holds.
    void AfterCloseFirstGetExtraReward() override {
        ++resumes;
        // The flag is set after the play has been told, so here it must still be clear.
        flagSeenByPlay = Out_Module::GameManager::SaveData().hasFirstGetExtraReward;
    }
    bool GetWillShowWheelPanel() override { return false; }
    int resumes = 0;
    std::vector<bool> flagSeenByPlay;
};

// The real cash and first-extra-reward panels over the home screens.
class CashAndExtraRewardPanelsTest : public HomeScreensTest {
protected:
    // Puts just these two panel types on their default paths and registers the real panels. This
    // follows the base SetUp so that it has the last word; other types stay as the base fixture
    // left them.
    void SetUp() override {
        HomeScreensTest::SetUp();
        for (PanelType t : {PanelType::GetSingleCashPanel, PanelType::FirstGetExtraRewardPanel})
            UIManager::panelPath[t] = UIManager::DefaultPanelPaths().at(t);
        Out_Module::RegisterRewardPanels();
    }
    // With giftTaken false, reaching the home screen opens the gift panel by itself. Tests that
    // open panels by hand pass true to keep it away.
    void Home(bool packB, bool giftTaken) {
        StoreRecord([&](SaveData& d) {
            d.isPackB = packB;
            d.hasGetNewPlayerReward = giftTaken;
        });
        LaunchToHome();
    }
    // Valid only once the panel has been shown, since the instance is dereferenced unchecked.
    // Closing does not end its use: a test below shows the panel again and clicks through the same
    // reference.
    static Pop_GetSingleCashPanel& Cash() { return *Instance(PanelType::GetSingleCashPanel)->Get<Pop_GetSingleCashPanel>(); }
    static Pop_FirstGetExtraRewardPanel& Extra() {
        return *Instance(PanelType::FirstGetExtraRewardPanel)->Get<Pop_FirstGetExtraRewardPanel>();
    }
    // The amount wrapped in the language's money format, as pack B shows it. Outside pack B the
    // panel shows the bare amount.
    static std::string Money(int cash) {
        return Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::Money_Symbol),
                                                   Out_Module::ExtensionManager::GetCashShowString(cash, false));
    }
};

TEST_F(CashAndExtraRewardPanelsTest, NewPlayerGiftIsShownCashAndStartsTheCashoutGuideWhenSaved) {
    Home(true, false);
    ASSERT_TRUE(Shown(PanelType::GetSingleCashPanel));
    auto& p = Cash();
    EXPECT_EQ(p.cashNum, 5000);
    EXPECT_EQ(p.textReward_num.GetText(), Money(5000));
    EXPECT_TRUE(Visible(p.textTip));
    EXPECT_EQ(p.textTip.GetText(), "Welcome! Here is a gift of in-game VX to get you started.");
    EXPECT_EQ(p.imageCash_icon.Sprite(), "gift_cash_global");
    EXPECT_FALSE(p.adRect.ActiveSelf());
    EXPECT_EQ(p.textSave.Owner().Size(), Pop_GetSingleCashPanel::SaveTextSizeWithoutAd);

    const int shownBefore = Out_Module::GameManager::GetShowCashValue();
    p.saveButton.Click();
    EXPECT_FALSE(Shown(PanelType::GetSingleCashPanel));
    // The gift is kept apart from earned cash, but the player sees it in the balance.
    EXPECT_EQ(Data().cash, 0);
    EXPECT_EQ(Data().newPlayerCash, 5000);
    EXPECT_EQ(Out_Module::GameManager::GetShowCashValue(), shownBefore + 5000);
    EXPECT_TRUE(Data().hasGetNewPlayerReward);
    // The menu, told the panel closed, starts the first cash-out step.
    const auto guides = CallsTo(PanelType::GuidePanel, "show");
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0].args, std::vector<int>{static_cast<int>(Out_Module::GuideType::Cashout_Cash)});
}

// Without the tip (pack A) the plate's top comes down to the rays, with no empty band above them; the room
// under the button stays the template's. With the tip the plate is the template's.
TEST_F(CashAndExtraRewardPanelsTest, ThePlateClosesUpOverTheRaysWhenNoTipShows) {
    const auto top = [](const engine::ui::View& v) { return v.WorldPosition().y + v.Size().y / 2; };
    const auto bottom = [](const engine::ui::View& v) { return v.WorldPosition().y - v.Size().y / 2; };
    float templateMargin = 0, templateMiddle = 0;
    for (const bool packB : {true, false}) {
        SCOPED_TRACE(packB ? "pack B" : "pack A");
        Home(packB, false);
        ASSERT_TRUE(Shown(PanelType::GetSingleCashPanel));
        Run(1.0);  // the panel has grown in
        auto& p = Cash();
        const engine::ui::View& plate = *p.Root().Find("Plate");
        const engine::ui::View& rays = *p.Root().Find("Plate/Rays");
        const float margin = bottom(p.saveButton.Owner()) - bottom(plate);
        if (packB) {
            EXPECT_TRUE(Visible(p.textTip));
            EXPECT_FLOAT_EQ(plate.Size().y, 1080.0f) << "the template's plate";
            templateMargin = margin;
            templateMiddle = plate.WorldPosition().y;
        } else {
            EXPECT_FALSE(Visible(p.textTip));
            EXPECT_NEAR(top(plate) - top(rays), Pop_GetSingleCashPanel::RoomAboveRays, 1.5f);
            EXPECT_LT(plate.Size().y, 1080.0f - 40.0f);
            EXPECT_NEAR(margin, templateMargin, 0.5f) << "the room under the button";
            EXPECT_NEAR(plate.WorldPosition().y, templateMiddle, 0.5f) << "the plate keeps its middle";
        }
        Out_Module::UIManager::HidePanel(p.Root());
        TearDown();
        SetUp();
    }
}

// Outside pack B the gift's icon is a heap of gold coins: it shows a gold amount and pays it into the gold
// balance, not into the cash one.
TEST_F(CashAndExtraRewardPanelsTest, OutsidePackBTheGiftIsTheGoldItsIconShows) {
    Home(false, false);
    auto& p = Cash();
    EXPECT_FALSE(Visible(p.textTip));
    EXPECT_EQ(p.imageCash_icon.Sprite(), "gift_cash_a");
    EXPECT_EQ(p.textReward_num.GetText(), "5,000");
    const int goldBefore = Data().gold;
    const int shownCashBefore = Out_Module::GameManager::GetShowCashValue();
    p.saveButton.Click();
    EXPECT_FALSE(Shown(PanelType::GetSingleCashPanel));
    EXPECT_EQ(Data().gold - goldBefore, 5000);
    EXPECT_EQ(Out_Module::GameManager::GetShowCashValue(), shownCashBefore);
    EXPECT_EQ(Data().newPlayerCash, 0);
    EXPECT_TRUE(Data().hasGetNewPlayerReward);
}

TEST_F(CashAndExtraRewardPanelsTest, WithoutAnAdManagerVideoCashClosesUnpaidAndFreeCashGoesToTheWallet) {
    Home(true, true);
    UIManager::ShowPanel(PanelType::Mini_Dice, PanelType::MainMenu, {});
    // The arguments are the amount and whether a video must be watched: 300 with a video here, 120
    // without one below.
    UIManager::ShowPanel(PanelType::GetSingleCashPanel, PanelType::Mini_Dice, {300, 1});
    auto& p = Cash();
    EXPECT_TRUE(p.adRect.ActiveSelf());
    EXPECT_EQ(p.textSave.Owner().Size(), Pop_GetSingleCashPanel::SaveTextSizeWithAd);
    // No video can come: the panel does not stay up waiting for one.
    p.saveButton.Click();
    EXPECT_FALSE(Shown(PanelType::GetSingleCashPanel));
    EXPECT_EQ(Data().cash, 0);
    // The opener is told that the panel closed even though nothing was paid, so it can go on.
    EXPECT_EQ(CallsTo(PanelType::Mini_Dice, "message").size(), 1u);

    // A free amount once the gift has been taken goes to earned cash.
    UIManager::ShowPanel(PanelType::GetSingleCashPanel, PanelType::MainMenu, {120, 0});
    p.saveButton.Click();
    EXPECT_EQ(Data().cash, 120);
    EXPECT_EQ(Data().newPlayerCash, 0);
}

TEST_F(CashAndExtraRewardPanelsTest, FirstExtraRewardExplainsEachKindThenLetsThePlayGoOnAndRemembersIt) {
    Home(true, true);
    FakePlay play;
    // The manager gets a pointer to a local object, so it is cleared at the end, before play goes
    // out of scope.
    UIManager::SetPlayController(&play);
    struct Case {
        ExtraReward kind;
        LanguageAreaEnum title, tip;
        const char* sprite;
    };
    // Star must stay last: the check after the loop expects its title to be still on the panel.
    const Case cases[] = {
        {ExtraReward::ExtraGold, LanguageAreaEnum::ExtraRewardTip_ExtraGold, LanguageAreaEnum::ExtraRewardTip_ExtraGold_tip,
         "ExtraGold"},
        {ExtraReward::TribleReward, LanguageAreaEnum::ExtraRewardTip_TribleReward,
         LanguageAreaEnum::ExtraRewardTip_TribleReward_tip, "TribleReward"},
        {ExtraReward::Star, LanguageAreaEnum::ExtraRewardTip_Star, LanguageAreaEnum::ExtraRewardTip_Star_tip, "Star"},
    };
    int resumes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // The kind's number is also its index in the flags.
        const auto k = static_cast<std::size_t>(c.kind);
        UIManager::ShowPanel(PanelType::FirstGetExtraRewardPanel, PanelType::GamePanel, {static_cast<int>(c.kind)});
        auto& p = Extra();
        EXPECT_EQ(p.titleText.GetText(), Text(c.title));
        EXPECT_EQ(p.desText.GetText(), Text(c.tip));
        EXPECT_EQ(p.extraImage.Sprite(), c.sprite);
        EXPECT_EQ(p.textFree.GetText(), Text(LanguageAreaEnum::FREE));
        (c.kind == ExtraReward::Star ? p.closeButton : p.freeButton).Click();
        // Star leaves by the close button and the other two by the free button, and both ways must
        // have the same effect.
        EXPECT_FALSE(Shown(PanelType::FirstGetExtraRewardPanel));
        // Counts 1, 2, 3 over the loop, so each closing resumes the play exactly once.
        EXPECT_EQ(play.resumes, ++resumes);
        EXPECT_FALSE(play.flagSeenByPlay[k]);
        EXPECT_TRUE(Data().hasFirstGetExtraReward[k]);
    }
    // A kind without an explanation keeps the texts and sets no flag.
    UIManager::ShowPanel(PanelType::FirstGetExtraRewardPanel, PanelType::GamePanel, {static_cast<int>(ExtraReward::Empty)});
    EXPECT_EQ(Extra().titleText.GetText(), Text(LanguageAreaEnum::ExtraRewardTip_Star));
    Extra().freeButton.Click();
    // The three explained kinds plus this one: the play resumes even when there was nothing to
    // explain, or it would stay paused.
    EXPECT_EQ(play.resumes, 4);
    // The unexplained kind must not add a fourth flag to the list.
    EXPECT_EQ(Data().hasFirstGetExtraReward.size(), 3u);
    UIManager::SetPlayController(nullptr);
}

}  // namespace
}  // namespace hometest
