/*
 * Tests the extra-reward meter, from the taps that fill it to the reward that flies out, and the
 * draws behind it. The fill tests replace the configured entries, start a play and tap called
 * cells until the meter is full, then let time run and look at the views and cells. Replacing the
 * entries with a single one makes the random draw certain. The later tests call
 * RandomNextCardExtraReward and RandomExtraRewardPos directly, and set the play's counters and
 * lists by hand to reach a given state.
 */
#include <map>
#include <vector>

#include "bingo/PlayFixture.h"
#include "config/ConfigManager.h"

namespace playtest {
namespace {

using Out_Module::Config_CardExtraReward;
using Out_Module::ExtraReward;

// Builds one entry for the draw. The min and max bound the number of cells, both included, and
// inFirstThree is how often the entry comes up in the first three draws. With the default limit
// type, Empty, no balance excludes the entry.
Config_CardExtraReward Entry(ExtraReward kind, int weight, int min, int max, int inFirstThree,
                             Reward limitType = Reward::Empty, int limitMax = 0) {
    Config_CardExtraReward e;
    e.rewardType = kind;
    e.weight = weight;
    e.numRange = {min, max};
    e.mustBeInThreeTimes = inFirstThree;
    e.appearLimitType = limitType;
    e.appearLimitMax = limitMax;
    return e;
}

// The configured extra rewards replaced for this test (before the play's first draw).
void UseExtraRewards(std::vector<Config_CardExtraReward> entries) {
    Out_Module::ConfigManager::ConfigAsset()->config_CardExtraRewards = std::move(entries);
}

// The player taps a closed cell whose number counts as called; the cells taken, card after card, are never
// two of one line, so the taps complete no line.
bool TapOneCalledCell() {
    // The five cells have different columns and different rows. Only (0,0) is on the (k, k)
    // diagonal or a corner, and only (3,1) is on the other diagonal, so even all five leave every
    // line short.
    static const int kCells[5][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 1}, {4, 3}};
    auto& play = *CardGenerate::Instance;
    // Fills up one card before moving to the next, and returns false once the five listed cells
    // are open on every card.
    for (std::size_t p = 0; p < play.all_panel_cardItem_Datas.size(); ++p)
        for (const auto& xy : kCells) {
            const auto x = static_cast<std::size_t>(xy[0]);
            const auto y = static_cast<std::size_t>(xy[1]);
            auto& cell = play.all_panel_cardItem_Datas[p][x][y];
            if (cell.hasOpen) continue;
            // The number has to be in the called list before the click, or the cell would stay
            // closed.
            play.hasShowBallNums.push_back(cell.num);
            play.all_panel_cardItems[p][x][y]->button.Click();
            return true;
        }
    return false;
}

// Pairs a number of cards with the taps needed to fill the meter: 2 for one card, 3 for two and 4
// for four.
struct FillCase {
    int cards;
    int opens;
};

class MeterFillTest : public PlayTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(MeterFillTest, TheMeterFillsAfterOneOpenPerStepAndForcedOpensDoNotCount) {
    const FillCase& c = GetParam();
    UseExtraRewards({Entry(ExtraReward::ExtraGold, 1, 1, 1, 3)});
    StartPlay(c.cards);
    auto& play = Play();
    // A forced open, as by a star, takes no step.
    play.all_panel_cardItems[0][4][0]->ForceBingo();
    Run(1.0);
    EXPECT_EQ(play.extra_reward_progress_fillImage.FillAmount(), 0.0f);
    // Stops one tap short of full. With four cards the fill reads 0.25, 0.5 and 0.75, and each 0.7
    // second run lets the half-second step finish before it is read.
    for (int i = 1; i < c.opens; ++i) {
        ASSERT_TRUE(TapOneCalledCell());
        Run(0.7);
        EXPECT_NEAR(play.extra_reward_progress_fillImage.FillAmount(), static_cast<float>(i) / c.opens, 1e-4);
    }
    // The last step fills it; the reward flies out and the meter drains back to empty.
    const int goldCells = [&] {
        int n = 0;
        for (const auto& card : play.all_panel_cardItem_Datas)
            for (const auto& column : card)
                for (const auto& cell : column) n += !cell.hasOpen && cell.reward == Reward::Gold;
        return n;
    }();
    ASSERT_TRUE(TapOneCalledCell());
    Run(0.7);
    EXPECT_NEAR(play.extra_reward_progress_fillImage.FillAmount(), 1.0f, 1e-4);
    // The step count is back at 0 while the image still shows a full meter; the image drains
    // later.
    EXPECT_EQ(play.MeterProgress(), 0);
    Run(3.0);
    EXPECT_EQ(play.extra_reward_progress_fillImage.FillAmount(), 0.0f);
    int goldNow = 0;
    for (const auto& card : play.all_panel_cardItem_Datas)
        for (const auto& column : card)
            for (const auto& cell : column) goldNow += !cell.hasOpen && cell.reward == Reward::Gold;
    // One more gold cell on every card (less any gold cell opened by the taps meanwhile).
    EXPECT_GE(goldNow, goldCells + c.cards - 1);
}

INSTANTIATE_TEST_SUITE_P(Cards, MeterFillTest, ::testing::Values(FillCase{1, 2}, FillCase{2, 3}, FillCase{4, 4}),
                         [](const auto& info) { return std::to_string(info.param.cards) + "Cards"; });

TEST_F(PlayTest, AStarFliesToFillerCellsAndOpensThemButTheFlightWaitsWhileThePlayIsPaused) {
    // Equal bounds of 2 fix the number of cells the star opens, so the test can expect exactly
    // two.
    UseExtraRewards({Entry(ExtraReward::Star, 1, 2, 2, 3)});
    StartPlay(1);
    auto& play = Play();
    // Two taps fill the meter of a one-card play.
    ASSERT_TRUE(TapOneCalledCell());
    ASSERT_TRUE(TapOneCalledCell());
    // The filler cells still closed.
    std::vector<Out_Module::Vector2Int> fillers;
    for (int x = 0; x < 5; ++x)
        for (int row : play.notBingoCardPos[0][static_cast<std::size_t>(x)])
            if (!CellData(0, x, row).hasOpen) fillers.push_back({x, row});
    // The star needs two closed filler cells to land on; with fewer, the count at the end could
    // not be reached.
    ASSERT_GE(fillers.size(), 2u);
    // Two steps of half a second, then half a second before the icons leave.
    ASSERT_TRUE(RunUntil([&] { return play.extra_reward_flyImages[0]->Owner().ActiveSelf(); }, 2.0));
    Run(0.2);
    const auto at = play.extra_reward_flyImages[0]->Owner().WorldPosition();
    play.Pause();
    // Longer than the 1.5 seconds that later complete the flight, so an icon that ignored the
    // pause would have moved or landed by now.
    Run(2.0);
    EXPECT_EQ(play.extra_reward_flyImages[0]->Owner().WorldPosition(), at);
    play.isPause = false;
    Run(1.5);
    EXPECT_FALSE(play.extra_reward_flyImages[0]->Owner().ActiveSelf());
    int opened = 0;
    for (const auto& cell : fillers) opened += CellData(0, cell.x, cell.y).hasOpen;
    EXPECT_EQ(opened, 2);
    // The fill used up the two taps and set this count back to 0, and the star's opens add nothing
    // to it.
    EXPECT_EQ(play.clickBingoCardTime, 0);
    EXPECT_EQ(play.MeterProgress(), 0) << "the star's opens take no step of the next fill";
}

TEST_F(PlayTest, TheFirstFullMeterOfAKindNeverSeenPausesThePlayForItsPanel) {
    paneltest::UseProbe({PanelType::FirstGetExtraRewardPanel});
    // Only the first flag is cleared, the one that belongs to ExtraGold, so this kind counts as
    // never seen. The record and the probe must both be in place before StartPlay.
    StoreRecord([](SaveData& d) { d.hasFirstGetExtraReward = {false, true, true}; });
    UseExtraRewards({Entry(ExtraReward::ExtraGold, 1, 1, 1, 3)});
    StartPlay(1);
    auto& play = Play();
    ASSERT_TRUE(TapOneCalledCell());
    ASSERT_TRUE(TapOneCalledCell());
    ASSERT_TRUE(RunUntil([] { return !CallsTo(PanelType::FirstGetExtraRewardPanel, "show").empty(); }, 2.0));
    const auto shows = CallsTo(PanelType::FirstGetExtraRewardPanel, "show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args, (std::vector<int>{static_cast<int>(ExtraReward::ExtraGold)}));
    EXPECT_TRUE(play.isPause);
    // Without the pause the flight would be over well within this time.
    Run(3.0);
    EXPECT_TRUE(play.extra_reward_flyImages[0]->Owner().ActiveSelf()) << "the flight waits for the panel";
    // Stands for the panel being closed: it lifts the pause, and the waiting flight then
    // completes.
    Out_Module::UIManager::AfterFirstGetExtraReward();
    EXPECT_FALSE(play.isPause);
    Run(2.0);
    EXPECT_FALSE(play.extra_reward_flyImages[0]->Owner().ActiveSelf());
}

// ---- The draws ----

TEST_F(PlayTest, OnlyEntriesMeantForTheFirstThreeDrawsComeFirstAndEachAsOftenAsAllowed) {
    StartPlay(1);
    auto& play = Play();
    for (int round = 0; round < 50; ++round) {
        // Draws use up both this counter and the entries' allowances, so each round restores them.
        play.extraRewardTime = 0;
        play.config_CardExtraRewards = std::vector<Config_CardExtraReward>{
            Entry(ExtraReward::ExtraGold, 50, 2, 4, 2), Entry(ExtraReward::TribleReward, 30, 1, 2, 1),
            Entry(ExtraReward::Star, 1000, 1, 2, 0)};
        std::map<ExtraReward, int> firstThree;
        for (int i = 0; i < 3; ++i) {
            int cells = 0;
            const ExtraReward kind = play.RandomNextCardExtraReward(cells);
            ++firstThree[kind];
            if (kind == ExtraReward::ExtraGold) EXPECT_TRUE(cells >= 2 && cells <= 4) << cells;
        }
        // The star has by far the largest weight but an allowance of 0, so weight alone must not
        // bring it in. The other allowances, 2 and 1, fill the three draws exactly; only their
        // order is random.
        EXPECT_EQ(firstThree[ExtraReward::Star], 0);
        EXPECT_EQ(firstThree[ExtraReward::ExtraGold], 2);
        EXPECT_EQ(firstThree[ExtraReward::TribleReward], 1);
        // Later draws take every entry still allowed; the heavy star now dominates.
        std::map<ExtraReward, int> later;
        for (int i = 0; i < 20; ++i) {
            int cells = 0;
            ++later[play.RandomNextCardExtraReward(cells)];
        }
        // Even with all three entries in the draw, the star holds 1000 of 1080 parts of the
        // weight, about 18 of 20 draws, so a bound of 10 leaves wide room for chance.
        EXPECT_GT(later[ExtraReward::Star], 10);
    }
}

TEST_F(PlayTest, AnEntryDropsOutOnceTheBalanceReachesItsLimitAndNothingLeftDrawsEmpty) {
    StartPlay(1);
    auto& play = Play();
    // Puts the play past its first three draws, so that only weights and balance limits decide.
    play.extraRewardTime = 3;
    play.config_CardExtraRewards = std::vector<Config_CardExtraReward>{
        Entry(ExtraReward::ExtraGold, 1, 1, 1, 2, Reward::Gold, 1000), Entry(ExtraReward::Star, 1, 1, 1, 1, Reward::Cash, 500)};
    // Gold is one below its limit of 1000 while cash has reached its limit of 500. The star is
    // therefore out, and ExtraGold is the only possible result.
    Data().gold = 999;
    Data().cash = 500;
    int cells = -1;
    EXPECT_EQ(play.RandomNextCardExtraReward(cells), ExtraReward::ExtraGold);
    Data().gold = 1000;
    EXPECT_EQ(play.RandomNextCardExtraReward(cells), ExtraReward::Empty);
    EXPECT_EQ(cells, 0);
    EXPECT_TRUE(engine::Log::CapturedContains("no extra reward random"));
    // The balance is below the limit again, but the entry has already left the play's own list and
    // does not return.
    Data().gold = 0;
    EXPECT_EQ(play.RandomNextCardExtraReward(cells), ExtraReward::Empty) << "out for the rest of the play";
}

TEST_F(PlayTest, TargetCellsComeFromTheKindsListAndFinishedCardsGetNone) {
    StartPlay(2);
    auto& play = Play();
    const auto count = [](const Out_Module::ColumnLists& lists) {
        int n = 0;
        for (const auto& column : lists) n += static_cast<int>(column.size());
        return n;
    };
    // Both sizes are taken first, because the ExtraGold call moves cells from one list to the
    // other.
    const int without = count(play.noRewardCardPos[0]);
    const int with = count(play.hasRewardCardPos[0]);
    // More asked for than there are: all of them, each once.
    const auto gold = play.RandomExtraRewardPos(ExtraReward::ExtraGold, 0, 100);
    EXPECT_EQ(static_cast<int>(gold.size()), without);
    EXPECT_EQ(count(play.noRewardCardPos[0]), 0);
    EXPECT_EQ(count(play.hasRewardCardPos[0]), with + without);
    // Choosing a cell moves only its position between the lists; its reward is still Empty at this
    // point.
    for (const auto& cell : gold) EXPECT_EQ(CellData(0, cell.x, cell.y).reward, Reward::Empty);
    // A triple only looks: the lists stay.
    const auto triple = play.RandomExtraRewardPos(ExtraReward::TribleReward, 0, 3);
    EXPECT_EQ(triple.size(), 3u);
    EXPECT_EQ(count(play.hasRewardCardPos[0]), with + without);
    EXPECT_TRUE(play.RandomExtraRewardPos(ExtraReward::Empty, 0, 3).empty());

    // Three completed lines make card 1 a finished card, which must then yield no cells even for a
    // star.
    play.all_panel_bingoCount[1] = 3;
    EXPECT_TRUE(play.RandomExtraRewardPos(ExtraReward::Star, 1, 2).empty());
}

}  // namespace
}  // namespace playtest
