/*
 * Checks the slots panel, which offers a prize either as it is or multiplied after a rewarded
 * video. A test opens it with a kind, an amount and a multiple, presses a button, and then
 * compares the player's data, the ad events and the message sent to the panel that opened it. Most
 * kinds can be claimed plainly and answer 0. Extra balls come just through the video, and there
 * the answer carries the number of balls. Payment for the video waits until the reel has stopped,
 * so the tests must run past the spin before they look.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/ExtensionManager.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "rewards/Pop_SlotsPanel.h"
#include "rewards/RewardPanelFixture.h"

namespace rewardtest {
namespace {

using Out_Module::LanguageAreaEnum;
using Out_Module::Pop_SlotsPanel;
using Messages = std::vector<std::vector<int>>;

class SlotsTest : public RewardPanelTest {
protected:
    void SetUp() override {
        RewardPanelTest::SetUp();
        // As the game starts it: the currency mark shows in pack B only.
        Out_Module::LanguageManager::SetPackBQuery([] { return Data().isPackBThisTime; });
    }
    // The sender given as from is the panel that later gets the answer. Tests keep the returned
    // reference over a hide and a new opening, so they rely on the panel instance being reused.
    Pop_SlotsPanel& Open(Reward kind, int amount, int multiple, PanelType from = PanelType::WheelPanel) {
        Out_Module::UIManager::ShowPanel(PanelType::SlotsPanel, from, {static_cast<int>(kind), amount, multiple});
        Run(0.5);
        return Panel<Pop_SlotsPanel>(PanelType::SlotsPanel);
    }
    // Watches the video for more and lets the reel spin to its end.
    void SpinForMore(Pop_SlotsPanel& p) {
        // The 3.5 s cover the 2.5 s spin and leave a second for the payment and the closing.
        Click(p.moreButton);
        WatchToTheEnd();
        Run(3.5);
    }
    // Looks at the parents too, so a view under a hidden title counts as hidden although its own
    // flag may be on.
    static bool Visible(const engine::ui::View& v) { return v.ActiveInHierarchy(); }
};

}  // namespace

// The cases share one panel instance, so what one case switched on must be switched off again by
// the next: cash shows its own title in pack B and the general title in pack A.
TEST_F(SlotsTest, EachKindShowsItsTitleAmountHintAndClaim) {
    struct Case {
        Reward kind;
        bool packB;
        bool cashTitle;
        std::string num;  // "" when the amount is hidden
        bool claimable;
    };
    // Formatted without the currency mark, so the pack B case can add the mark itself and the pack
    // A case can prove it absent.
    const std::string amount = Out_Module::ExtensionManager::GetCashShowString(50, false);
    const Case cases[] = {
        {Reward::Gold, true, false, "+50", true},
        {Reward::Cash, true, true, "+" + amount + " VX", true},
        {Reward::Cash, false, false, "+" + amount, true},
        {Reward::PlayBingoTicket, false, false, "+50", true},
        {Reward::Ball, true, false, "", false},
    };
    // The ball caption counts down from 20: with 7 offers used today it reads 13.
    Data().todayGetMoreBallTimes = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.kind) + (c.packB ? " pack B" : " pack A"));
        // Set before opening, because the panel picks its title and mark when it is shown.
        Data().isPackBThisTime = c.packB;
        // The multiple of 2 must not reach the amount shown, which stays +50 and does not become
        // +100.
        auto& p = Open(c.kind, 50, 2);
        EXPECT_EQ(p.rewardImage.Sprite(), engine::EnumName(c.kind));
        EXPECT_EQ(Visible(p.cash_titleGo), c.cashTitle);
        EXPECT_EQ(Visible(p.cash_topGo), c.cashTitle);
        EXPECT_EQ(Visible(p.other_titleGo), !c.cashTitle);
        EXPECT_EQ(Visible(p.numText.Owner()), !c.num.empty());
        if (!c.num.empty()) EXPECT_EQ(p.numText.GetText(), c.num);
        EXPECT_EQ(p.claimButton.Interactable(), c.claimable);
        EXPECT_TRUE(p.moreButton.Interactable());
        if (c.kind == Reward::Ball) {
            EXPECT_EQ(p.tipText.GetText(), Text(LanguageAreaEnum::Slots_BallTip));
            EXPECT_EQ(p.claimText.GetText(),
                      Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::Slots_BallChance), 13));
        } else {
            EXPECT_EQ(p.tipText.GetText(), Text(LanguageAreaEnum::Slots_NormalTip));
            EXPECT_EQ(p.claimText.GetText(), Text(LanguageAreaEnum::CLAIM));
        }
        // Hides the panel directly instead of pressing a button, so no payment or ad gets between
        // two cases.
        Out_Module::UIManager::HidePanel(p.Root());
    }
}

// First pins the strip offset for each multiple, then moves the strip there and reads the tile in
// the middle, so that the numbers in the code and the layout of the template cannot drift apart
// unnoticed.
TEST_F(SlotsTest, TheReelStopsWithTheChosenMultipleInTheWindowsMiddle) {
    auto& p = Open(Reward::Gold, 10, 1);
    EXPECT_FLOAT_EQ(p.GetMultipleXoffset(1), -304.0f);
    EXPECT_FLOAT_EQ(p.GetMultipleXoffset(2), 330.0f);
    EXPECT_FLOAT_EQ(p.GetMultipleXoffset(3), 175.0f);
    EXPECT_FLOAT_EQ(p.GetMultipleXoffset(4), -146.0f);
    EXPECT_FLOAT_EQ(p.GetMultipleXoffset(5), 12.0f);
    // A multiple outside 1 to 5 is logged as an error and falls back to the position of x1.
    EXPECT_FLOAT_EQ(p.GetMultipleXoffset(7), -304.0f);
    EXPECT_TRUE(engine::Log::CapturedContains("error slots multiple"));
    // At each multiple's position the tile nearest the window's middle reads that multiple.
    engine::ui::View& window = *p.aRect.Parent()->Parent();
    // Places the strip by hand, without a spin, as it is the resting position that matters here.
    for (int m = 1; m <= 5; ++m) {
        SCOPED_TRACE("x" + std::to_string(m));
        p.aRect.SetLocalPosition({p.GetMultipleXoffset(m), 0});
        const engine::ui::View* nearest = nullptr;
        float best = 1e9f;
        for (std::size_t i = 0; i < p.aRect.ChildCount(); ++i) {
            const engine::ui::View* tile = p.aRect.Child(i);
            // Tile and window have different parents, so their distance is taken in world
            // coordinates.
            const float d = std::abs(tile->WorldPosition().x - window.WorldPosition().x);
            if (d < best) best = d, nearest = tile;
        }
        ASSERT_NE(nearest, nullptr);
        // Neighbouring stops lie 155 to 163 apart on the strip (330, 175, 12, -146, -304), so a
        // miss below 10 leaves no doubt which tile is meant.
        EXPECT_LT(best, 10.0f);
        EXPECT_EQ(nearest->Find("Text")->Get<engine::ui::Text>()->GetText(), "x" + std::to_string(m));
    }
}

TEST_F(SlotsTest, AWheelPrizeIsPaidOnceBehindTheInterstitialOrTimesItsMultipleAfterTheVideo) {
    Data().isPackBThisTime = true;
    // Claim: 50 cash after the interstitial's callback, reported [0] to the wheel.
    auto& p = Open(Reward::Cash, 50, 4);
    // No frame runs between this click and the checks on cash and message: both are done while the
    // interstitial is still on screen.
    Click(p.claimButton);
    EXPECT_FALSE(Shown(PanelType::SlotsPanel));
    EXPECT_EQ(Data().cash, 50);
    EXPECT_EQ(MessagesTo(PanelType::WheelPanel, PanelType::SlotsPanel), (Messages{{0}}));
    Run(1.2);
    ASSERT_TRUE(sdk->Close());
    Run(0.1);
    EXPECT_EQ(AdIds(), std::vector<std::string>{"TOKEN_ad 放弃多倍奖励Cash"});

    // More: the video, then the reel for 2.5 s with every button still, then 200.
    Open(Reward::Cash, 50, 4);
    Click(p.moreButton);
    WatchToTheEnd();
    EXPECT_TRUE(Shown(PanelType::SlotsPanel));
    // With the buttons off during the spin, the prize cannot be claimed a second time.
    EXPECT_FALSE(p.closeButton.Interactable() || p.moreButton.Interactable() || p.claimButton.Interactable());
    // With the 0.1 s that WatchToTheEnd ran after the close, this is 2.5 s into the spin: the
    // strip already rests at the x4 offset, but the cash is still to come.
    Run(2.4);
    EXPECT_EQ(Data().cash, 50) << "not paid while the reel spins";
    EXPECT_FLOAT_EQ(p.aRect.LocalPosition().x, -146.0f);
    Run(1.0);
    EXPECT_FALSE(Shown(PanelType::SlotsPanel));
    // 50 from the claim plus 50 times 4 from the video.
    EXPECT_EQ(Data().cash, 250);
    // The wheel hears the same 0 after either way of taking the prize; the amount is not part of
    // the message.
    EXPECT_EQ(MessagesTo(PanelType::WheelPanel, PanelType::SlotsPanel), (Messages{{0}, {0}}));
    EXPECT_EQ(AdIds().back(), "TOKEN_ad 多倍奖励Cash");
}

// Runs plain claims and tripled ones through the same steps. Three counters are compared for each
// case, so a prize that lands in the wrong one fails as well: 30 gold with the video must give 90
// gold, no cards and no keys.
TEST_F(SlotsTest, EachKindIsPaidWhereItBelongs) {
    struct Case {
        Reward kind;
        bool more;
        int cards, gold, keys;
    };
    const Case cases[] = {
        {Reward::Gold, false, 0, 30, 0},
        {Reward::Gold, true, 0, 90, 0},
        {Reward::PlayBingoTicket, false, 1, 0, 0},
        {Reward::PlayBingoTicket, true, 3, 0, 0},
        {Reward::Key, true, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.kind) + (c.more ? " with the video" : " claimed"));
        // Reset for each case, since the player's data outlives the panel. Cards start at 6 and
        // are checked by their gain.
        Data().cardNum = 6;
        Data().gold = 0;
        Data().key = 0;
        const int amount = c.kind == Reward::Gold ? 30 : 1;
        auto& p = Open(c.kind, amount, 3, PanelType::Mini_Dice);
        if (c.more) {
            SpinForMore(p);
        } else {
            Click(p.claimButton);
            // SetUp opens the interstitial gap once, so a later claim may come without an ad; the
            // payment must be the same in both situations.
            if (sdk->IsShowing()) {
                Run(1.2);
                ASSERT_TRUE(sdk->Close());
            }
        }
        Run(0.2);
        EXPECT_FALSE(Shown(PanelType::SlotsPanel));
        EXPECT_EQ(Data().cardNum - 6, c.cards);
        EXPECT_EQ(Data().gold, c.gold);
        EXPECT_EQ(Data().key, c.keys);
    }
    // The list is not cleared between cases, so five prizes leave five answers.
    EXPECT_EQ(MessagesTo(PanelType::Mini_Dice, PanelType::SlotsPanel), (Messages{{0}, {0}, {0}, {0}, {0}}));
}

// Takes one ball offer through an abandoned video and a watched one, then turns down two more. The
// daily count may rise for the watched video alone, from 4 to 5, and the play must hear an answer
// to each finished offer, as it cannot tell otherwise that the panel is done.
TEST_F(SlotsTest, ExtraBallsComeOnlyWithTheVideoAndTheReplySaysHowMany) {
    Data().todayGetMoreBallTimes = 4;
    auto& p = Open(Reward::Ball, 1, 3, PanelType::GamePanel);
    // The claim button only shows the offers left.
    p.OnClaimButtonClick();
    // The handler was called directly because the claim button is not interactable for balls, and
    // Click would fail on it.
    EXPECT_TRUE(Shown(PanelType::SlotsPanel));
    // An unwatched video changes nothing.
    Click(p.moreButton);
    // Half a second is less than the 1.0 s the ad plays, so closing it now earns nothing.
    Run(0.5);
    ASSERT_TRUE(sdk->Close());
    Run(0.2);
    EXPECT_TRUE(Shown(PanelType::SlotsPanel));
    // The offer stays open and can be tried again, which the next step does on the same panel.
    EXPECT_TRUE(p.moreButton.Interactable());

    SpinForMore(p);
    EXPECT_FALSE(Shown(PanelType::SlotsPanel));
    EXPECT_TRUE(p.hasGetBall);
    EXPECT_EQ(Data().todayGetMoreBallTimes, 5);
    // The strip rests at the offset of x3, the multiple this offer was opened with.
    EXPECT_FLOAT_EQ(p.aRect.LocalPosition().x, 175.0f);

    // Closed: no balls, the play hears 0 at once.
    Open(Reward::Ball, 1, 5, PanelType::GamePanel);
    Click(p.closeButton);
    EXPECT_FALSE(Shown(PanelType::SlotsPanel));
    EXPECT_FALSE(sdk->IsShowing()) << "closing the ball offer shows no ad";
    EXPECT_EQ(Data().todayGetMoreBallTimes, 5);
    // One ball times 3 gives the 3; the closed offer adds a 0, not 5, although its multiple was 5.
    EXPECT_EQ(MessagesTo(PanelType::GamePanel, PanelType::SlotsPanel), (Messages{{3}, {0}}));

    // Declined with the visible "No, thanks": the same as the X. Other offers show no decline (the X claims).
    Open(Reward::Ball, 1, 5, PanelType::GamePanel);
    ASSERT_TRUE(Visible(p.declineButton.Owner()));
    EXPECT_EQ(p.declineText.GetText(), Text(LanguageAreaEnum::No_Thanks));
    Click(p.declineButton);
    EXPECT_FALSE(Shown(PanelType::SlotsPanel));
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_EQ(Data().todayGetMoreBallTimes, 5);
    EXPECT_EQ(MessagesTo(PanelType::GamePanel, PanelType::SlotsPanel), (Messages{{3}, {0}, {0}}));
    // Opened after two ball offers on the same instance, so the decline button has to be hidden
    // again.
    Open(Reward::Gold, 100, 2, PanelType::GamePanel);
    EXPECT_FALSE(Visible(p.declineButton.Owner()));
}

}  // namespace rewardtest
