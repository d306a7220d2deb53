/*
 * Drives the lucky-spin panel through its buttons and simulated frames, then checks what the
 * player sees against what the saved record holds. Each test opens the panel over a prepared
 * record with a known ring, so a prize kind can be traced back to its slot. A spin goes from the
 * button, through a video when one is due, to the highlight run and the reward panel, whose answer
 * settles the slot. Timing matters: the highlight is sampled in short frames, and a prize is
 * expected only once the run has ended.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "rewards/Pop_DrawPhoneHelpPanel.h"
#include "rewards/Pop_DrawphonePanel.h"
#include "rewards/SideGamesFixture.h"

namespace sidetest {
namespace {

using Out_Module::Data2Int;
using Out_Module::LanguageAreaEnum;
using Out_Module::Pop_DrawphonePanel;

// A ring of the shipped kinds: a card slot at 3, the cash fragment at 6.
const std::vector<Data2Int> kRing = {{8, 0}, {9, 0}, {10, 0}, {7, 0}, {11, 0}, {12, 0}, {20, 0}, {13, 0}};

// Shared set-up for the spin tests: it prepares the record before the panel opens, and follows the
// highlight from outside by looking at slot sprites.
class DrawPhonePanelTest : public SideGamesTest {
protected:
    // A returning player who has been here before, with `edit` applied.
    template <class Edit>
    Pop_DrawphonePanel& ShowWith(Edit edit) {
        Home([&](SaveData& d) {
            d.isFirstEnterDrawPhone = false;
            d.spinItemState = kRing;
            // Every slot starts out as abandoned, so a test that finds false here knows that a
            // claim cleared it.
            d.spinItemAbandonState.assign(8, true);
            // The edit comes last, so a test can override any of the presets above.
            edit(d);
        });
        Open(PanelType::DrawPhonePanel, PanelType::MainMenu);
        return PanelOf<Pop_DrawphonePanel>(PanelType::DrawPhonePanel);
    }
    Pop_DrawphonePanel& Show() {
        return ShowWith([](SaveData&) {});
    }
    // The slot whose background is lit (on a ring with none won), -1 when none or several are.
    static int Lit(const Pop_DrawphonePanel& panel) {
        int lit = -1;
        for (int i = 0; i < 8; ++i)
            if (panel.allSpinItems[static_cast<std::size_t>(i)]->bgImage.Sprite() == "spin_item_base_select") {
                // RunSpin accepts only results of zero or more, so a frame with two lit slots
                // counts as having no position.
                if (lit != -1) return -2;
                lit = i;
            }
        return lit;
    }

    // Runs the highlight to its end in 5 ms frames, noting where it stands each time it moves (slot, time);
    // the first entry is the start slot lighting up.
    std::vector<std::pair<int, double>> RunSpin(Pop_DrawphonePanel& panel) {
        std::vector<std::pair<int, double>> moves;
        double t = 0;
        // Read before the first frame: with nothing lit yet, the start slot counts as a change and
        // gets its own entry.
        int last = Lit(panel);
        // The 20-second limit ends the loop if the spin never finishes, so the test fails on its
        // checks and does not hang.
        while (panel.isSpin && t < 20) {
            Run(0.005, 0.005);
            t += 0.005;
            const int lit = Lit(panel);
            if (lit >= 0 && lit != last) moves.emplace_back(lit, t);
            // The last known slot is kept through frames with no single lit slot, so a blink on
            // the same slot is not counted as a move.
            if (lit >= 0) last = lit;
        }
        return moves;
    }
    std::vector<paneltest::Call> RewardShows() const { return CallsTo(PanelType::GetSingleRewardPanel, "show"); }
};

TEST_F(DrawPhonePanelTest, TheFirstSpinOfTheDayIsFreeAndLaterOnesNeedAWatchedVideo) {
    auto& panel = Show();
    EXPECT_FALSE(panel.rectAd_icon.ActiveSelf());
    EXPECT_EQ(panel.energyText.GetText(), "100");
    panel.spinButton.Click();
    EXPECT_TRUE(panel.isSpin);
    EXPECT_EQ(Shows(engine::AdKind::Rewarded), 0);
    // A spin costs 5 energy even when it needs no video: 100 becomes 95.
    EXPECT_EQ(Data().bingoForLuckySpin_Times, 95);
    EXPECT_EQ(Data().luckySpinTimes, 1);
    EXPECT_EQ(panel.energyText.GetText(), "95");
    EXPECT_TRUE(panel.rectAd_icon.ActiveSelf());
    // Buttons do nothing while the highlight runs.
    panel.spinButton.Click();
    // Back is ignored too, so the panel cannot be closed between paying for a spin and getting its
    // prize.
    panel.backButton.Click();
    EXPECT_EQ(Data().luckySpinTimes, 1);
    EXPECT_TRUE(Shown(PanelType::DrawPhonePanel));
    RunSpin(panel);
    Run(1.1);
    ASSERT_EQ(RewardShows().size(), 1u);
    EXPECT_FALSE(panel.isSpin);

    panel.spinButton.Click();
    // The second click only asks for the video; energy is taken and the highlight starts once it
    // has been watched.
    EXPECT_FALSE(panel.isSpin);
    EXPECT_EQ(Shows(engine::AdKind::Rewarded), 1);
    EXPECT_EQ(adsManager->adDes, "转动luckyspin");
    EXPECT_EQ(Data().bingoForLuckySpin_Times, 95);
    WatchAd();
    EXPECT_TRUE(panel.isSpin);
    EXPECT_EQ(Data().bingoForLuckySpin_Times, 90);
}

TEST_F(DrawPhonePanelTest, TheHighlightPassesTheWonSlotThreeTimesThenSlowsDownAndStopsOnIt) {
    auto& panel = Show();
    panel.spinButton.Click();
    const auto moves = RunSpin(panel);
    Run(1.1);
    const auto shows = RewardShows();
    ASSERT_EQ(shows.size(), 1u);
    // [kind, amount, the id of the prize the record has kept since the spin was paid]
    ASSERT_EQ(shows[0].args.size(), 3u);
    // The prize is already in the record while the reward panel is up, and the id passed as third
    // argument ties the two together.
    ASSERT_EQ(Data().pendingClaims.size(), 1u);
    EXPECT_EQ(shows[0].args[2], Data().pendingClaims[0].id);
    EXPECT_EQ(Data().pendingClaims[0].spinSlot, panel.lastEndIndex);
    const auto won = static_cast<Reward>(shows[0].args[0]);
    int endSlot = -1;
    // The test does not choose the winner, so it finds the slot from the prize kind. This works
    // because no kind occurs twice in kRing.
    for (int i = 0; i < 8 && endSlot < 0; ++i)
        if (kRing[static_cast<std::size_t>(i)].data1 == static_cast<int>(won)) endSlot = i;
    ASSERT_GE(endSlot, 0);
    EXPECT_EQ(panel.lastEndIndex, endSlot);

    // Eight winnable slots, from slot 0: to the won slot, two more rounds, and the slow run-in.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().first, 0);
    // Starting on slot 0 is not a pass over it, so a win there needs a full round of 8 first. Won
    // slot 6 gives 6 + 24 = 30 moves, won slot 0 gives 8 + 24 = 32.
    const int first = endSlot == 0 ? 8 : endSlot;
    ASSERT_EQ(static_cast<int>(moves.size()) - 1, first + 3 * 8) << "won slot " << endSlot;
    EXPECT_EQ(moves.back().first, endSlot);
    int passes = 0;
    for (std::size_t i = 1; i < moves.size(); ++i) passes += moves[i].first == endSlot;
    // Three passes, then the stop.
    EXPECT_EQ(passes, 4);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < moves.size(); ++i) gaps.push_back(moves[i].second - moves[i - 1].second);
    const std::vector<double> slow = {0.15, 0.25, 0.35, 0.45};
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        // The last four gaps take the slow values in order. With 30 gaps, numbers 0 to 25 are 0.05
        // s and 26 to 29 read slow[0] to slow[3]. Adding 4 on the left avoids an unsigned
        // subtraction that would wrap on a short list.
        const double want = i + 4 >= gaps.size() ? slow[i + 4 - gaps.size()] : 0.05;
        // Moves are seen only at 5 ms frame ends, so a gap may be off by one frame.
        EXPECT_NEAR(gaps[i], want, 0.006) << "move " << i;
    }
    EXPECT_EQ(Data().luckySpinTimes, 1);
    const auto& progress = Data().taskProgress;
    const auto spins = std::find_if(progress.begin(), progress.end(),
                                    [](const Data2Int& p) { return p.data1 == static_cast<int>(Out_Module::TaskType::PlayLuckySpin); });
    ASSERT_NE(spins, progress.end());
    EXPECT_EQ(spins->data2, 1);
    // PlayBingoTicket is left out because the card slot stays in the draw and keeps 0 after a win.
    if (won != Reward::PlayBingoTicket) EXPECT_EQ(Data().spinItemState[static_cast<std::size_t>(endSlot)].data2, 1);
}

// With one slot left the highlight has nowhere to move, so the length of the run is measured by
// time instead of by moves.
TEST_F(DrawPhonePanelTest, ASingleWinnableSlotStillGetsTheFullRun) {
    auto& panel = ShowWith([](SaveData& d) {
        for (auto& slot : d.spinItemState) slot.data2 = 1;
        d.spinItemState[3].data2 = 0;  // the card slot, never marked won
    });
    panel.spinButton.Click();
    double t = 0;
    int lastState = -1;
    std::vector<double> changes;
    while (panel.isSpin && t < 10) {
        Run(0.005, 0.005);
        t += 0.005;
        const int state = panel.allSpinItems[3]->bgImage.Sprite() == "spin_item_base_select";
        if (state != lastState) changes.push_back(t);
        lastState = state;
    }
    // Three fast moves and the four slow ones: the wait before the prize is 0.05 × 3 + 0.15 + … + 0.45 + 1 s.
    const auto shows = RewardShows();
    ASSERT_EQ(shows.size(), 1u);
    ASSERT_EQ(Data().pendingClaims.size(), 1u);
    EXPECT_EQ(shows[0].args, (std::vector<int>{7, 1, Data().pendingClaims[0].id}));
    // The sum is 2.35 s, and it includes the final second because isSpin stays set until the prize
    // is shown.
    EXPECT_NEAR(t, 0.15 + 1.2 + 1.0, 0.02);
    EXPECT_EQ(Data().spinItemState[3].data2, 0);
}

TEST_F(DrawPhonePanelTest, TheHighlightStartsNearestTheLastStopTheLaterOfTwoOnATie) {
    auto& panel = ShowWith([](SaveData& d) {
        for (auto& slot : d.spinItemState) slot.data2 = 1;
        d.spinItemState[2].data2 = 0;
        d.spinItemState[4].data2 = 0;
    });
    // Slots 2 and 4 are both one step from 3, which makes the tie.
    panel.currentIndex = 3;
    panel.spinButton.Click();
    // 0.02 s is shorter than the first 0.05 s step, so the highlight is still on its start slot.
    Run(0.02, 0.005);
    EXPECT_EQ(panel.currentIndex, 4);
    EXPECT_EQ(panel.allSpinItems[4]->bgImage.Sprite(), "spin_item_base_select");
    EXPECT_EQ(panel.allSpinItems[2]->bgImage.Sprite(), "spin_item_base");
}

TEST_F(DrawPhonePanelTest, ClaimedPrizesAreMarkedDeclinedOnesStayWonAndCardsStayInTheDraw) {
    auto& panel = Show();
    struct Case {
        int slot;
        int claimed;
        bool mark;
        int won;
        bool abandoned;
    };
    for (const Case& c : {Case{0, 1, true, 1, false}, Case{1, 0, false, 1, true}, Case{3, 1, false, 0, true}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        // Stands in for a finished spin: the slot is marked as won and the panel is told which
        // slot the coming answer is about.
        Out_Module::GameManager::SaveGetSpinRewardState(c.slot);
        panel.lastEndIndex = panel.lastOperationIndexInData = c.slot;
        // The reward panel's answer is 1 for claimed and 0 for declined. Declining slot 1 leaves
        // it won but abandoned, with no claim mark.
        Out_Module::UIManager::SendMessageToPanel(PanelType::GetSingleRewardPanel, PanelType::DrawPhonePanel, {c.claimed});
        EXPECT_EQ(panel.allSpinItems[static_cast<std::size_t>(c.slot)]->claimGo.ActiveSelf(), c.mark);
        EXPECT_EQ(Data().spinItemState[static_cast<std::size_t>(c.slot)].data2, c.won);
        EXPECT_EQ(Data().spinItemAbandonState[static_cast<std::size_t>(c.slot)], c.abandoned);
    }
    // A refresh behind a video deals a new ring, none won.
    panel.refreshButton.Click();
    EXPECT_EQ(adsManager->adDes, "刷新luckyspin");
    // Asking for the video changes nothing yet; slot 0 is still won until the video has been
    // watched.
    EXPECT_EQ(Data().spinItemState[0].data2, 1);
    WatchAd();
    for (const auto& slot : Data().spinItemState) EXPECT_EQ(slot.data2, 0);
    EXPECT_FALSE(panel.allSpinItems[0]->claimGo.ActiveSelf());
}

TEST_F(DrawPhonePanelTest, TwentySpinsUseUpTheDaysEnergy) {
    // At 5 energy a spin, the full 100 lasts for 20 spins; the test starts at the last one.
    auto& panel = ShowWith([](SaveData& d) { d.bingoForLuckySpin_Times = 5; });
    EXPECT_TRUE(panel.spinButton.Interactable());
    panel.spinButton.Click();
    EXPECT_EQ(Data().bingoForLuckySpin_Times, 0);
    EXPECT_FALSE(panel.spinButton.Interactable());
    EXPECT_EQ(panel.spinButton.Owner().Get<engine::ui::Image>()->Sprite(), "btn_spin_off");
}

TEST_F(DrawPhonePanelTest, ASpinWithNothingToStopOnEndsWithoutAPrize) {
    auto& panel = Show();
    // The routine is started directly, without the button, so the test sets the flag itself and
    // checks that the early exit clears it. Left set, it would keep the buttons dead.
    panel.isSpin = true;
    panel.Tasks().Start("odd", panel.AutoStartSpin(Reward::Gold, 1));
    Run(0.1);
    EXPECT_FALSE(panel.isSpin);
    EXPECT_TRUE(engine::Log::CapturedContains("unknow reward spin Gold"));
    // With no unclaimed slots there is no place for the highlight to start.
    panel.allSpinItemUnClaimIndex.clear();
    panel.isSpin = true;
    panel.Tasks().Start("none", panel.AutoStartSpin(Reward::SonyTV, 1));
    Run(0.1);
    EXPECT_FALSE(panel.isSpin);
    EXPECT_TRUE(engine::Log::CapturedContains("no nearest index"));
    EXPECT_TRUE(RewardShows().empty());
}

TEST_F(DrawPhonePanelTest, OpeningShowsTheResetCountdownAndStartsANewCycleAfterNineDays) {
    struct Case {
        double hoursAgo;
        std::string clock;
        int fragments;
    };
    // A cycle lasts 216 hours. After 26.5 hours, 189.5 remain, which is 7d 21h 30m, shown as 29m
    // once a moment has passed. After 217 hours the new cycle is already one hour old, so it shows
    // just under 8d 23h: it is counted from the end of the old cycle, not from the visit.
    for (const Case& c : {Case{26.5, "7d:21h:29m", 12}, Case{9 * 24 + 1, "8d:22h:59m", 0}}) {
        SCOPED_TRACE(c.clock);
        TearDown();
        SetUp();
        auto& panel = ShowWith([&](SaveData& d) {
            d.SonyTV_Fragment = 12;
            d.CashFragment = 40;
            d.lastRefreshFragmentTime = env.clock->Now().AddSeconds(-c.hoursAgo * 3600);
        });
        EXPECT_EQ(panel.clockText.GetText(), c.clock);
        EXPECT_EQ(Data().SonyTV_Fragment, c.fragments);
        EXPECT_EQ(panel.allGifts[2]->progressText.GetText(), std::to_string(c.fragments) + "/90");
        EXPECT_EQ(panel.cash_progressText.GetText(), (c.fragments ? "40" : "0") + std::string("/100"));
    }
}

TEST_F(DrawPhonePanelTest, TheFirstVisitGivesAPrizeFragment) {
    // Calls Home directly, because ShowWith presets a returning player.
    Home([](SaveData& d) { d.isFirstEnterDrawPhone = true; });
    Open(PanelType::DrawPhonePanel, PanelType::MainMenu);
    const auto shows = RewardShows();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].from, PanelType::DrawPhonePanel);
    // Unlike a spin prize, this gift carries no claim id, so there are two arguments and not
    // three.
    ASSERT_EQ(shows[0].args.size(), 2u);
    EXPECT_TRUE(Out_Module::IsPrizeFragment(static_cast<Reward>(shows[0].args[0])));
    EXPECT_EQ(shows[0].args[1], 1);
}

TEST_F(DrawPhonePanelTest, RedeemOnlyExplainsThatFragmentsAreInGameItems) {
    // 99 and 100 lie on either side of the 100 fragments needed. Only the tip differs; no
    // fragments are taken in either case.
    for (const auto& [held, tip] : std::vector<std::pair<int, LanguageAreaEnum>>{
             {99, LanguageAreaEnum::Tip_NotEnoughCashFragment}, {100, LanguageAreaEnum::Tip_CashoutError}}) {
        // Copied to a plain variable because C++17 does not let a lambda capture a structured
        // binding.
        const int fragments = held;
        TearDown();
        SetUp();
        auto& panel = ShowWith([&](SaveData& d) { d.CashFragment = fragments; });
        panel.cash_redeemButton.Click();
        EXPECT_EQ(game->TipText(), Text(tip));
        EXPECT_EQ(Data().CashFragment, fragments);
    }
}

TEST_F(DrawPhonePanelTest, TheHelpShowsTheSpinRulesOrThePrizeTerms) {
    Home();
    for (const auto& [arg, title] : std::vector<std::pair<int, LanguageAreaEnum>>{{0, LanguageAreaEnum::RULES},
                                                                                 {1, LanguageAreaEnum::Item_Of_Use}}) {
        Open(PanelType::DrawPhoneHelpPanel, arg ? PanelType::SettingPanel : PanelType::DrawPhonePanel, {arg});
        auto& help = PanelOf<Out_Module::Pop_DrawPhoneHelpPanel>(PanelType::DrawPhoneHelpPanel);
        EXPECT_EQ(help.textTitle.GetText(), Text(title));
        EXPECT_EQ(help.textRule.GetText(), Text(arg ? LanguageAreaEnum::Item_Of_Use_Content1 : LanguageAreaEnum::Drawphone_Rule));
        EXPECT_EQ(help.textOtherRule.GetText(), arg ? Text(LanguageAreaEnum::Item_Of_Use_Content2) : "");
        // Gives the layout some frames to size the texts before they are measured.
        Run(0.1);
        // Both texts fit their rows and the box starts at the top.
        EXPECT_GT(help.textRule.Owner().Size().y, 2 * help.textRule.FontSize());
        EXPECT_FLOAT_EQ(help.scrollRect.NormalizedPosition().y, 1.0f);
        help.closeButton.Click();
        EXPECT_FALSE(Shown(PanelType::DrawPhoneHelpPanel));
    }
}

}  // namespace
}  // namespace sidetest
