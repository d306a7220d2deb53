/*
 * Drives the single prize panel from its opening to the moment the prize is credited or given up.
 * A test opens it with a kind, an amount and an opener, presses claim or close, moves the
 * simulated ad along, and then checks the save data, the message to the opener and the pending
 * claims. The opener and the kind together set the price: a video, a video that doubles the prize,
 * or an interstitial. That price in turn decides when the prize is credited and what declining
 * leaves the player.
 */
#include <algorithm>
#include <set>

#include "core/PendingClaims.h"
#include "rewards/Pop_GetSingleReward.h"
#include "rewards/RewardPanelFixture.h"

namespace rewardtest {
namespace {

using Out_Module::LanguageAreaEnum;
using Out_Module::Pop_GetSingleReward;
using AdType = Pop_GetSingleReward::AdType;

class SingleRewardTest : public RewardPanelTest {
protected:
    // The kind travels as an integer in front of the amount, the argument order the panel expects.
    // The short run lets the opening proceed before a test reads or clicks anything. Tests keep
    // the returned reference across later showings.
    Pop_GetSingleReward& Open(Reward kind, int amount, PanelType from) {
        Out_Module::UIManager::ShowPanel(PanelType::GetSingleRewardPanel, from, {static_cast<int>(kind), amount});
        Run(0.1);
        return Panel<Pop_GetSingleReward>(PanelType::GetSingleRewardPanel);
    }
    static bool Visible(const engine::ui::View& v) { return v.ActiveInHierarchy(); }
    // Puts the game's ads on an SDK that never fills, as where no video can come.
    void UseAnAdSdkThatNeverFills() {
    // The manager was built on the current SDK, so it is destroyed before that SDK is replaced. In
    // the other order it would outlive the object it works with.
    ads.reset();
    sdk = std::make_unique<engine::DesktopAdSdk>();
    sdk->SetFill(engine::AdKind::Rewarded, engine::AdFill::Never);
    sdk->SetFill(engine::AdKind::Interstitial, engine::AdFill::Never);
    ads = std::make_unique<Out_Module::AdsManager>(*sdk, Out_Module::AdsManager::Config{"key", "rv", "iv"});
    ads->Start();
    Run(0.3);
    }
};

}  // namespace

// Neither the kind nor the opener settles the price alone. A bingo ticket is doubled from the key
// boxes but not from the tasks, and an iPad fragment costs an interstitial from the lucky spin but
// a video from the wheel. CashFragment shifts the icon by 23 as the iPad does, yet shows no
// fragment row and does not fly.
TEST_F(SingleRewardTest, EachKindAndOpenerSetsItsPriceRowAndCaption) {
    struct Case {
        Reward kind;
        PanelType from;
        AdType price;
        bool fragmentRow;
        float iconX;
        bool doubled;
    };
    const Case cases[] = {
        {Reward::Cash, PanelType::WheelPanel, AdType::RV, false, 0, false},
        {Reward::AmazonCard, PanelType::Mini_Dice, AdType::IV, false, 0, false},
        {Reward::PlayBingoTicket, PanelType::DrawBoxPanel, AdType::RvDouble, false, 0, true},
        {Reward::PlayBingoTicket, PanelType::TaskPanel, AdType::RV, false, 0, false},
        {Reward::Key, PanelType::WheelPanel, AdType::RvDouble, false, 0, true},
        {Reward::iPad, PanelType::DrawPhonePanel, AdType::IV, true, 23, false},
        {Reward::iPad, PanelType::WheelPanel, AdType::RV, true, 23, false},
        {Reward::CashFragment, PanelType::Mini_Dice, AdType::RV, false, 23, false},
        {Reward::Gold, PanelType::MainMenu, AdType::RV, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.kind) + " from " + engine::EnumName(c.from));
        auto& p = Open(c.kind, 3, c.from);
        EXPECT_EQ(p.adType, c.price);
        EXPECT_EQ(Visible(p.all_fragmentGo), c.fragmentRow);
        EXPECT_EQ(p.needFlyFragment, c.fragmentRow);
        EXPECT_EQ(p.rewardImage.Owner().LocalPosition().x, c.iconX);
        // The ad mark stands for a video, so the interstitial price leaves it hidden.
        EXPECT_EQ(Visible(p.adGo), c.price == AdType::RV || c.price == AdType::RvDouble);
        // The "No, thanks" text and the "x2" caption go together with the doubled price in every
        // case listed.
        EXPECT_EQ(Visible(p.textNothanks.Owner()), c.doubled);
        EXPECT_EQ(p.textClaim.GetText(), c.doubled ? Text(LanguageAreaEnum::GET) + "x2" : Text(LanguageAreaEnum::CLAIM));
        EXPECT_FALSE(p.reward_nameText.GetText().empty());
        EXPECT_NE(p.rewardImage.Sprite(), "") << "every kind has its picture";
        Out_Module::UIManager::HidePanel(p.Root());
    }
    EXPECT_FALSE(Data().isFirstEnterDrawPhone) << "a prize fragment marks the lucky spin as visited";
}

// The plate fits the rows shown: no empty band between the name and the first button where a hidden row would
// be, nor under the last button where a hidden "No, thanks" would be; every shown row stays on the plate.
TEST_F(SingleRewardTest, ThePlateEndsUnderItsLastShownRowWithNoEmptyBand) {
    struct Case {
        Reward kind;
        PanelType from;
    };
    const Case cases[] = {
        {Reward::Gold, PanelType::TaskPanel},             // no fragments, no "No, thanks"
        {Reward::PlayBingoTicket, PanelType::DrawBoxPanel},  // no fragments, "No, thanks"
        {Reward::iPad, PanelType::DrawPhonePanel},       // fragments, no "No, thanks"
        {Reward::Gold, PanelType::TaskPanel},             // shown again after a taller one
    };
    // Minimum and maximum make the result independent of which of the two corners is the lower
    // one.
    const auto box = [](const engine::ui::View& v) {
        engine::ui::Vec2 c[4];
        v.WorldCorners(c);
        return std::pair{std::min(c[0].y, c[1].y), std::max(c[0].y, c[1].y)};  // bottom, top
    };
    // The upper bound rules out an empty band and the zero bound rules out an overlap, so both
    // gaps measured below must lie between 0 and 90.
    constexpr float kMostRoom = 90;
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.kind) + " from " + engine::EnumName(c.from));
        auto& p = Open(c.kind, 3, c.from);
        const engine::ui::View& plate = *p.Root().Find("Content/Plate");
        const auto [plateBottom, plateTop] = box(plate);
        // The row above the button is the fragments when they are visible and the name otherwise.
        // The last row is chosen the same way, the decline text if shown or else the claim button,
        // so the measured gaps follow the rows really on screen.
        const engine::ui::View& above = Visible(p.all_fragmentGo) ? p.all_fragmentGo : p.reward_nameText.Owner();
        const engine::ui::View& last = Visible(p.textNothanks.Owner()) ? p.textNothanks.Owner() : p.claimButton.Owner();
        const auto [aboveBottom, aboveTop] = box(above);
        const auto [claimBottom, claimTop] = box(p.claimButton.Owner());
        const auto [lastBottom, lastTop] = box(last);
        EXPECT_LE(aboveBottom - claimTop, kMostRoom) << "band between the rows and the button";
        EXPECT_GE(aboveBottom, claimTop) << "the button does not overlap the row above it";
        EXPECT_LE(lastBottom - plateBottom, kMostRoom) << "band under the last button";
        EXPECT_GE(lastBottom, plateBottom) << "the last button stays on the plate";
        EXPECT_LE(aboveTop, plateTop);
        Out_Module::UIManager::HidePanel(p.Root());
    }
}

// The first video is cut off after half a second and pays nothing, then a second press on the same
// showing is watched through.
TEST_F(SingleRewardTest, CashIsGrantedOnlyAfterTheWholeVideoAndReportedToTheOpener) {
    auto& p = Open(Reward::Cash, 150, PanelType::WheelPanel);
    EXPECT_EQ(p.reward_nameText.GetText(),
              Text(LanguageAreaEnum::Lucky_Money) + "\n" +
                  Out_Module::LanguageManager::Format(Text(LanguageAreaEnum::Money_Symbol), "1.500"));
    Click(p.claimButton);
    Run(0.5);
    ASSERT_TRUE(sdk->Close()) << "closed early";
    Run(0.2);
    EXPECT_EQ(Data().cash, 0);
    EXPECT_TRUE(Shown(PanelType::GetSingleRewardPanel)) << "an unwatched video leaves the panel as it was";

    Click(p.claimButton);
    // Both presses of this showing are counted, including the one whose video was cut short.
    EXPECT_EQ(p.clickAdTime, 2);
    WatchToTheEnd();
    EXPECT_EQ(Data().cash, 150);
    EXPECT_FALSE(Shown(PanelType::GetSingleRewardPanel));
    EXPECT_EQ(MessagesTo(PanelType::WheelPanel, PanelType::GetSingleRewardPanel), (std::vector<std::vector<int>>{{1}}));
    // Two videos were started but one id is expected, so an unfinished video is not reported.
    EXPECT_EQ(AdIds(), std::vector<std::string>{"TOKEN_ad 转盘,获得奖励:现金"});
}

// Declining a doubled key still pays the single one, and it is credited before the interstitial is
// closed. Watching pays two, which brings the total from 1 to 3.
TEST_F(SingleRewardTest, KeysAreGrantedEvenWhenDeclinedAndDoubledWhenWatched) {
    // Declined: the single key after an interstitial; the opener hears [0].
    auto& p = Open(Reward::Key, 1, PanelType::WheelPanel);
    Click(p.closeButton);
    EXPECT_EQ(Data().key, 1);
    EXPECT_FALSE(Shown(PanelType::GetSingleRewardPanel));
    EXPECT_TRUE(sdk->IsShowing()) << "declining a doubled reward shows an interstitial";
    Run(1.2);
    ASSERT_TRUE(sdk->Close());
    Run(0.1);
    EXPECT_EQ(MessagesTo(PanelType::WheelPanel, PanelType::GetSingleRewardPanel), (std::vector<std::vector<int>>{{0}}));
    EXPECT_EQ(AdIds().back(), "TOKEN_ad 转盘,放弃奖励:钥匙");

    // Watched: twice the keys.
    Open(Reward::Key, 1, PanelType::WheelPanel);
    Click(p.claimButton);
    WatchToTheEnd();
    EXPECT_EQ(Data().key, 3);
    // The one message is the 0 from the declined showing, so the second showing has sent none.
    EXPECT_EQ(MessagesTo(PanelType::WheelPanel, PanelType::GetSingleRewardPanel).size(), 1u)
        << "three keys open the key boxes instead of reporting";
    // The key boxes must be the last recorded call, with the wheel as their opener, so the wheel
    // is handed on rather than replaced by this panel.
    const auto boxes = paneltest::Calls().back();
    EXPECT_EQ(boxes, (paneltest::Call{"show", PanelType::DrawBoxPanel, PanelType::WheelPanel, {}}));
}

// Three keys would normally open the key boxes in place of a report. The path set here leads to no
// panel, so the message must be sent after all, or the wheel would get no answer.
TEST_F(SingleRewardTest, WithoutTheKeyBoxesTheOpenerStillHearsBack) {
    Out_Module::UIManager::panelPath[PanelType::DrawBoxPanel] = "Test/NoSuchPanel";
    Data().key = 2;
    auto& p = Open(Reward::Key, 1, PanelType::WheelPanel);
    Click(p.claimButton);
    WatchToTheEnd();
    // The doubled key would take 2 to 4, but the count stops at 3.
    EXPECT_EQ(Data().key, 3);
    EXPECT_EQ(MessagesTo(PanelType::WheelPanel, PanelType::GetSingleRewardPanel), (std::vector<std::vector<int>>{{1}}));
}

TEST_F(SingleRewardTest, BingoCardsAreDoubledOnlyFromTheKeyBoxes) {
    Data().cardNum = 1;
    for (const auto& [from, gained] : std::vector<std::pair<PanelType, int>>{{PanelType::DrawBoxPanel, 6},
                                                                            {PanelType::TaskPanel, 3}}) {
        SCOPED_TRACE(engine::EnumName(from));
        // The stock is read again for each opener because the previous round has already raised
        // it. Three cards become 6 from the key boxes and stay 3 from the tasks.
        const int before = Data().cardNum;
        auto& p = Open(Reward::PlayBingoTicket, 3, from);
        Click(p.claimButton);
        WatchToTheEnd();
        EXPECT_EQ(Data().cardNum - before, gained);
    }
}

TEST_F(SingleRewardTest, APrizeFragmentFliesIntoItsSlotAmongFourDifferentPrizes) {
    Data().iPadFragment = 4;
    std::set<int> wonSlots;
    // Twelve showings make the check on varied slots dependable: with an even draw over four
    // slots, the chance that all twelve agree is 1 in 4^11, about one in four million. They are
    // hidden without a claim, so the fragment count stays at 4.
    for (int showing = 0; showing < 12; ++showing) {
        auto& p = Open(Reward::iPad, 1, PanelType::WheelPanel);
        ASSERT_EQ(p.all_fragment_type.size(), 4u);
        // A set drops duplicates, so a size of 4 means that no prize appears twice.
        const std::set<Reward> kinds(p.all_fragment_type.begin(), p.all_fragment_type.end());
        EXPECT_EQ(kinds.size(), 4u) << "four different prizes";
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(Out_Module::IsPrizeFragment(p.all_fragment_type[i]));
            if (p.all_fragment_type[i] == Reward::iPad) wonSlots.insert(static_cast<int>(i));
        }
        ASSERT_EQ(kinds.count(Reward::iPad), 1u);
        Out_Module::UIManager::HidePanel(p.Root());
    }
    EXPECT_GT(wonSlots.size(), 1u) << "the won prize's slot is drawn";

    auto& p = Open(Reward::iPad, 1, PanelType::WheelPanel);
    // The search has no upper bound. It ends because the won kind is among the four, as the loop
    // above checked on its own showings.
    std::size_t slot = 0;
    while (p.all_fragment_type[slot] != Reward::iPad) ++slot;
    const auto needed = std::to_string(Out_Module::ConfigManager::GetFragmentMax(Reward::iPad));
    EXPECT_EQ(p.all_fragment_progress_text[slot]->GetText(), "4/" + needed) << "the won fragment is not counted yet";
    Click(p.claimButton);
    WatchToTheEnd();
    // The fragment is stored before the icon starts to fly. The label catches up at the landing,
    // when it goes from 4 to 5.
    EXPECT_EQ(Data().iPadFragment, 5);
    EXPECT_TRUE(Shown(PanelType::GetSingleRewardPanel)) << "the fragment flies first";
    EXPECT_FALSE(p.claimButton.Owner().ActiveInHierarchy());
    Run(0.5);
    // The position is taken halfway through the flight, since the icon is hidden once it has
    // landed. The next run brings the time to 1.1 seconds, just past the landing.
    const auto mid = p.rewardImage.Owner().WorldPosition();
    const auto target = p.all_fragment_icons[slot]->Owner().WorldPosition();
    Run(0.6);
    EXPECT_FALSE(p.rewardImage.Owner().ActiveSelf()) << "the icon lands after one second";
    EXPECT_NE(mid.y, target.y) << "it was on its way";
    EXPECT_EQ(p.all_fragment_progress_text[slot]->GetText(), "5/" + needed);
    Run(1.0);
    EXPECT_FALSE(Shown(PanelType::GetSingleRewardPanel));
    EXPECT_EQ(MessagesTo(PanelType::WheelPanel, PanelType::GetSingleRewardPanel).back(), std::vector<int>{1});
}

// At the interstitial price the claim is credited on the press, without waiting for the ad as a
// video claim does. The second prize is given up by the cross, so the opener hears 1 and then 0.
TEST_F(SingleRewardTest, LuckySpinPrizesAreClaimedBehindAnInterstitialAndReportedEitherWay) {
    Data().luckySpinTimes = 2;
    auto& p = Open(Reward::SonyTV, 1, PanelType::DrawPhonePanel);
    Click(p.claimButton);
    EXPECT_EQ(Data().SonyTV_Fragment, 1) << "granted at once";
    Run(0.3);
    ASSERT_TRUE(sdk->IsShowing());
    Run(1.0);
    ASSERT_TRUE(sdk->Close());
    // This run leaves time for the fragment to fly and for the panel to close itself afterwards.
    Run(2.5);
    EXPECT_FALSE(Shown(PanelType::GetSingleRewardPanel));
    Open(Reward::PlayBingoTicket, 2, PanelType::DrawPhonePanel);
    Click(p.closeButton);
    std::vector<std::string> gifts;
    for (const auto& e : Out_Module::AnalyticsSink::EventsWithToken("TOKEN_gift"))
        gifts.push_back(*e.Find("type") + "/" + *e.Find("reason"));
    // The second number of each pair is 1 for the claimed prize and 0 for the declined one,
    // matching the messages to the opener.
    EXPECT_EQ(gifts, (std::vector<std::string>{"1/1", "2/0"}));
    EXPECT_EQ(MessagesTo(PanelType::DrawPhonePanel, PanelType::GetSingleRewardPanel),
              (std::vector<std::vector<int>>{{1}, {0}}));
}

// Both presses wait 3.2 seconds for a video that does not come. The first leaves the panel open
// for another try, while the second closes it with the no-ad tip and answers 0, so the player is
// not stuck on the panel.
TEST_F(SingleRewardTest, WithoutAnyAdTheSecondPressClosesThePanelWithNothingGranted) {
    UseAnAdSdkThatNeverFills();

    auto& p = Open(Reward::Cash, 50, PanelType::MainMenu);
    Click(p.claimButton);
    Run(3.2);
    EXPECT_TRUE(Shown(PanelType::GetSingleRewardPanel)) << "the first press only waits";
    Click(p.claimButton);
    Run(3.2);
    EXPECT_FALSE(Shown(PanelType::GetSingleRewardPanel));
    EXPECT_EQ(game->TipText(), Text(LanguageAreaEnum::Tip_NoAd));
    EXPECT_EQ(Data().cash, 0);
    EXPECT_EQ(MessagesTo(PanelType::MainMenu, PanelType::GetSingleRewardPanel), (std::vector<std::vector<int>>{{0}}));
}

// "GET x2" on a key: when no video can come, the player keeps the key "No, thanks" would have given.
TEST_F(SingleRewardTest, AKeyOfferedDoubledIsKeptWhenNoVideoCanCome) {
    UseAnAdSdkThatNeverFills();

    auto& p = Open(Reward::Key, 1, PanelType::WheelPanel);
    ASSERT_EQ(p.adType, AdType::RvDouble);
    Click(p.claimButton);
    Run(3.2);
    Click(p.claimButton);
    Run(3.2);
    EXPECT_FALSE(Shown(PanelType::GetSingleRewardPanel));
    EXPECT_EQ(Data().key, 1);
    EXPECT_TRUE(Data().pendingClaims.empty());
    EXPECT_EQ(MessagesTo(PanelType::WheelPanel, PanelType::GetSingleRewardPanel), (std::vector<std::vector<int>>{{0}}));
}

// The press leaves a request waiting for a video, and closing the panel must cut the tie between
// that request and the prize. Otherwise the late video would pay another 70 and the cash would
// read 120.
TEST_F(SingleRewardTest, AVideoThatArrivesAfterThePanelWasClosedPaysNothing) {
    // The first video is used up; the next one loads only after a retry, while the player waits.
    sdk->SetFill(engine::AdKind::Rewarded, engine::AdFill::EveryOther);
    auto& p = Open(Reward::Cash, 50, PanelType::WheelPanel);
    Click(p.claimButton);
    WatchToTheEnd();
    ASSERT_EQ(Data().cash, 50);
    Open(Reward::Cash, 70, PanelType::WheelPanel);
    Click(p.claimButton);
    Run(0.5);
    // The close comes half a second after the press, while the video is still awaited.
    Click(p.closeButton);
    Run(3.0);
    ASSERT_TRUE(sdk->IsShowing()) << "the awaited video came after the close";
    WatchToTheEnd();
    EXPECT_EQ(Data().cash, 50);
}

// The record holds the prize from the moment it shows until the panel credits it or it is given up; a prize
// offered again at launch is the same entry, and once settled it is not offered again.
TEST_F(SingleRewardTest, TheRecordKeepsTheShownPrizeUntilItIsClaimedOrGivenUp) {
    using Out_Module::PendingClaim;
    using Out_Module::PendingClaims;
    auto& p = Open(Reward::Cash, 150, PanelType::WheelPanel);
    ASSERT_EQ(Data().pendingClaims.size(), 1u);
    const PendingClaim held = Data().pendingClaims[0];
    // The id is copied from the stored entry because the test does not know it in advance. The
    // other fields are compared with fixed values.
    EXPECT_EQ(held, (PendingClaim{held.id, PanelType::GetSingleRewardPanel, PanelType::WheelPanel, Reward::Cash, 150, 1, -1}));
    Click(p.claimButton);
    WatchToTheEnd();
    EXPECT_EQ(Data().cash, 150);
    EXPECT_TRUE(Data().pendingClaims.empty()) << "credited and dropped together";

    Open(Reward::SonyTV, 1, PanelType::Mini_Dice);
    ASSERT_EQ(Data().pendingClaims.size(), 1u);
    // The reference from the first showing still serves here. This prize has no doubled price, so
    // closing grants nothing, where a doubled key would have paid one.
    Click(p.closeButton);
    EXPECT_TRUE(Data().pendingClaims.empty()) << "closing gives the prize up";
    EXPECT_EQ(Data().SonyTV_Fragment, 0);

    // Left over from a killed run: shown again as it was, claimed once, then never offered again.
    Data().pendingClaims = {{7, PanelType::GetSingleRewardPanel, PanelType::DrawBoxPanel, Reward::PlayBingoTicket, 2, 1, -1}};
    // The cards are counted before the offer, so the check below measures just this claim: 2 cards
    // doubled to 4, because the entry names the key boxes as its opener.
    const int cards = Data().cardNum;
    PendingClaims::OfferAtLaunch();
    Run(0.1);
    ASSERT_TRUE(Shown(PanelType::GetSingleRewardPanel));
    EXPECT_EQ(p.adType, AdType::RvDouble) << "the price its opener gave it";
    EXPECT_EQ(Data().pendingClaims.size(), 1u) << "the offer is the stored entry, not a second one";
    Click(p.claimButton);
    WatchToTheEnd();
    EXPECT_EQ(Data().cardNum - cards, 4);
    EXPECT_TRUE(Data().pendingClaims.empty());
    // The second offer finds an empty record, so no panel appears and the same prize cannot be
    // claimed twice.
    PendingClaims::OfferAtLaunch();
    Run(0.1);
    EXPECT_FALSE(Shown(PanelType::GetSingleRewardPanel));
}

}  // namespace rewardtest
