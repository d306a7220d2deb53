/*
 * Checks the dice board's random draws and prizes by statistics and by exact limits. Most tests
 * replace the kind or prize table in the live configuration, store a hand-made board in the player
 * data and then count many rolls. A roll first picks a kind by weight among those within six cells
 * of the token, then one cell of that kind evenly. The last test leaves the shipped tables in
 * place and checks what they promise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/GameManagerFixture.h"

using namespace Out_Module;

namespace {

using G = Mini_Dice_GridType;
constexpr int kCells = ConfigManager::Mini_Dice_Grid_Count;

// Gives direct access to the configuration tables and builds boards for the draws.
class DiceDrawTest : public vx_test::GameManagerFixture {
protected:
    // The base fixture goes first; SaveManager then provides the player data that the tests edit.
    void SetUp() override {
        GameManagerFixture::SetUp();
        SaveManager::Init();
    }
    // Returned by reference, so assigning to it replaces the table that ConfigManager itself
    // reads. Tiers works the same way.
    std::vector<Mini_Config_DiceGrid>& Kinds() { return ConfigManager::MiniConfigAsset()->mini_Config_DiceGrids; }
    std::vector<Mini_Config_DiceGridGoldCashReward>& Tiers() {
        return ConfigManager::MiniConfigAsset()->mini_Config_DiceGridGoldCashRewards;
    }
    // A stored board: `used` cells already passed, then `ahead` from the token on, the rest filled with `rest`.
    void StoreBoard(int used, std::vector<G> ahead, G rest = G::Gold) {
        // The token's place follows from the used cells: with `used` = 18 it stands on cell 17,
        // and ahead[i] is reached with step i + 1. `used` plus the length of `ahead` must not
        // exceed kCells, as the writes are not range-checked.
        std::vector<G> board(kCells, rest);
        for (int i = 0; i < used; ++i) board[static_cast<std::size_t>(i)] = G::Old;
        for (std::size_t i = 0; i < ahead.size(); ++i) board[static_cast<std::size_t>(used) + i] = ahead[i];
        Data().mini_Dice_Grids = board;
    }
    std::map<int, int> Steps(int draws) {
        std::map<int, int> counts;
        // The roll does not move the token, so each draw starts from the same board.
        for (int i = 0; i < draws; ++i) ++counts[ConfigManager::GetRandomMiniDiceStep()];
        return counts;
    }
    static double Share(const std::map<int, int>& counts, int key, int draws) {
        // A step that was never drawn has no entry and counts as a share of zero.
        const auto it = counts.find(key);
        return it == counts.end() ? 0.0 : it->second / static_cast<double>(draws);
    }
};

TEST_F(DiceDrawTest, ARollDrawsTheKindByWeightThenOneOfItsCellsEvenly) {
    // In each row the fourth value is the weight and the last the cash limit, with -1 for none.
    Kinds() = {{G::Cash, 0, 0, 10, -1}, {G::Gold, 0, 0, 30, -1}, {G::Slots, 0, 0, 60, -1}, {G::Empty, 0, 0, 5, -1}};
    // Fresh board: the token is before cell 0, so cell i is reached with step i + 1.
    StoreBoard(0, {G::Cash, G::Cash, G::Gold, G::Slots, G::Slots, G::Slots, G::Empty});
    constexpr int kDraws = 60000;
    // The reachable weights sum to 10 + 30 + 60 = 100. Cash gets 0.10 over two cells, gold 0.30 on
    // one and slots 0.60 over three, while the empty cell at step 7 is out of reach and takes no
    // part.
    const auto counts = Steps(kDraws);
    EXPECT_EQ(counts.size(), 6u) << "only the next six cells are in reach";
    EXPECT_NEAR(Share(counts, 1, kDraws), 0.05, 0.01);
    EXPECT_NEAR(Share(counts, 2, kDraws), 0.05, 0.01);
    EXPECT_NEAR(Share(counts, 3, kDraws), 0.30, 0.01);
    for (int step : {4, 5, 6}) EXPECT_NEAR(Share(counts, step, kDraws), 0.20, 0.01) << step;
}

TEST_F(DiceDrawTest, FromCellSeventeenTheFinishIsDrawnWithTheEmptyWeight) {
    Kinds() = {{G::Gold, 0, 0, 30, -1}, {G::Empty, 0, 0, 10, -1}};
    StoreBoard(18, {G::Gold, G::Gold, G::Gold, G::Gold, G::Gold});  // token on cell 17, cells 18 … 22 gold
    constexpr int kDraws = 40000;
    // Gold has 30 of 40, or 0.75 over five cells, which is 0.15 each; the finish takes the
    // remaining 0.25 alone.
    const auto counts = Steps(kDraws);
    EXPECT_NEAR(Share(counts, 6, kDraws), 0.25, 0.01) << "the finish (index 23) joins the empty group";
    for (int step = 1; step <= 5; ++step) EXPECT_NEAR(Share(counts, step, kDraws), 0.15, 0.01) << step;

    // With empty cells in reach the finish shares their group, each index evenly.
    StoreBoard(18, {G::Empty, G::Gold, G::Gold, G::Gold, G::Gold});
    // The empty group still has 0.25 in total, now split between step 1 and the finish at step 6.
    const auto shared = Steps(kDraws);
    EXPECT_NEAR(Share(shared, 1, kDraws), 0.125, 0.01);
    EXPECT_NEAR(Share(shared, 6, kDraws), 0.125, 0.01);

    // On the last cell the finish is the only target.
    StoreBoard(23, {});
    EXPECT_EQ(Steps(50), (std::map<int, int>{{1, 50}}));
}

TEST_F(DiceDrawTest, AKindWithoutWeightIsNeverATargetAndABoardOfOnlySuchKindsCannotRoll) {
    Kinds() = {{G::Gold, 0, 0, 0, -1}, {G::Lottery, 0, 0, 20, -1}, {G::Empty, 0, 0, 20, -1}};
    StoreBoard(3, {G::Gold, G::Gold, G::Lottery, G::Gold, G::Gold, G::Gold, G::Lottery});
    // The token is on cell 2. The first lottery cell is at step 3, the second at step 7 and too
    // far, and gold has weight 0, so the outcome is certain.
    EXPECT_EQ(Steps(2000), (std::map<int, int>{{3, 2000}})) << "only the lottery cell within six can be drawn";

    // Scratch has no entry at all: weight 0, like a kind configured with 0.
    StoreBoard(3, {G::Gold, G::Scratch, G::Gold, G::Gold, G::Scratch, G::Gold, G::Lottery});
    engine::Log::StartCapture();
    // With no weighted kind in reach the roll reports step 0, which is no valid move, and logs the
    // reason.
    EXPECT_EQ(ConfigManager::GetRandomMiniDiceStep(), 0);
    EXPECT_TRUE(engine::Log::CapturedContains("error dice step"));
}

TEST_F(DiceDrawTest, ACashKindPastItsLimitIsNeitherPlacedNorDrawn) {
    Kinds() = {{G::Cash, 4, 4, 50, 500}, {G::Lottery, 0, 0, 10, -1}, {G::Empty, 0, 0, 10, -1}};
    StoreBoard(0, {G::Cash, G::Lottery, G::Cash, G::Cash, G::Cash, G::Lottery});
    // One below the limit of 500: cash is still open. At exactly 500 it closes, as the second half
    // shows.
    Data().cash = 499;
    // The generated board is only inspected; the rolls below still use the one stored above.
    const auto open = ConfigManager::GetRandomMiniDiceGridType();
    EXPECT_EQ(std::count(open.begin(), open.end(), G::Cash), 4);
    const auto below = Steps(4000);
    // Cash has 50 of the 60 reachable weight over four cells, about 0.21 each, so 0.15 leaves room
    // for chance.
    EXPECT_GT(Share(below, 1, 4000), 0.15) << "cash cells are targets below the limit";

    Data().cash = 500;
    const auto board = ConfigManager::GetRandomMiniDiceGridType();
    EXPECT_EQ(std::count(board.begin(), board.end(), G::Cash), 0);
    std::set<int> steps;
    for (const auto& [step, n] : Steps(4000)) steps.insert(step);
    // The stored board still holds its cash cells at steps 1, 3, 4 and 5, so the limit has to be
    // applied at each roll and not just when a board is made.
    EXPECT_EQ(steps, (std::set<int>{2, 6})) << "only the two lottery cells remain targets";
}

TEST_F(DiceDrawTest, AStepNeverLeadsBackwardsOnABoardWhoseUsedCellsAreNotAPrefix) {
    Kinds() = {{G::Gold, 0, 0, 10, -1}, {G::Empty, 0, 0, 10, -1}};
    std::vector<G> board(kCells, G::Gold);
    board[5] = G::Old;  // cells 0 … 4 unused before a used one
    Data().mini_Dice_Grids = board;
    // The map holds one entry per distinct step, so this checks each step value that occurred in
    // the 500 rolls.
    for (const auto& [step, n] : Steps(500)) EXPECT_TRUE(step >= 1 && step <= 6) << step;
}

TEST_F(DiceDrawTest, GoldAndCashPrizesComeFromTheTierOfThePlayersCash) {
    // Each tier lists its cash threshold, the cash range, the gold range and pairs of multiple and
    // weight. A tier applies once the player's cash reaches the threshold.
    Tiers() = {{100, {10, 20}, {500, 600}, {{2, 1}, {3, 3}}}, {1000, {1, 1}, {7, 7}, {}}};
    int num = 0, multiple = 0;

    // Below the first threshold no tier applies: the prize is empty, with amount 0 and the neutral
    // multiple 1.
    Data().cash = 99;
    EXPECT_EQ(ConfigManager::GetDiceGridRewardAndMultiple(G::Cash, num, multiple), Reward::Empty);
    EXPECT_EQ(num, 0);
    EXPECT_EQ(multiple, 1);

    // 999 is one short of the second tier, so the first is still in force.
    Data().cash = 999;
    std::set<int> cash, gold;
    std::map<int, int> multiples;
    for (int i = 0; i < 8000; ++i) {
        ASSERT_EQ(ConfigManager::GetDiceGridRewardAndMultiple(G::Cash, num, multiple), Reward::Cash);
        cash.insert(num);
        ++multiples[multiple];
        ASSERT_EQ(ConfigManager::GetDiceGridRewardAndMultiple(G::Gold, num, multiple), Reward::Gold);
        gold.insert(num);
    }
    EXPECT_EQ(*cash.begin(), 10);
    EXPECT_EQ(*cash.rbegin(), 20) << "both ends of the range are drawn";
    // 10 to 20 with both ends included makes eleven values, so none may be missing.
    EXPECT_EQ(cash.size(), 11u);
    EXPECT_EQ(*gold.begin(), 500);
    EXPECT_EQ(*gold.rbegin(), 600);
    EXPECT_EQ(multiples.size(), 2u);
    // Multiple 3 has weight 3 out of 1 + 3, hence 0.75.
    EXPECT_NEAR(multiples[3] / 8000.0, 0.75, 0.02);

    Data().cash = 5000;  // the last tier that applies wins; it has no multiples
    engine::Log::StartCapture();
    EXPECT_EQ(ConfigManager::GetDiceGridRewardAndMultiple(G::Gold, num, multiple), Reward::Gold);
    EXPECT_EQ(num, 7);
    // An empty list of multiples yields -1 and a log entry, but the prize itself is still given.
    EXPECT_EQ(multiple, -1);
    EXPECT_TRUE(engine::Log::CapturedContains("error multiple"));
}

TEST_F(DiceDrawTest, FragmentCellsGivePrizeFragmentsOrCardsAndOtherKindsNothing) {
    const std::set<Reward> allowed{Reward::Macbook, Reward::PlayBingoTicket, Reward::SamsungPhone, Reward::SonyTV,
                                   Reward::LV_Bag, Reward::iPad, Reward::DysonHairDryer, Reward::Switch,
                                   Reward::PhilipsCoffeeMachine, Reward::GucciPerfume, Reward::ChanelLipstick};
    int num = 0, multiple = 0;
    for (int i = 0; i < 500; ++i) {
        const Reward r = ConfigManager::GetDiceGridRewardAndMultiple(G::Fragment, num, multiple);
        ASSERT_TRUE(allowed.count(r)) << static_cast<int>(r);
        ASSERT_GT(num, 0);
        ASSERT_EQ(multiple, 1);
    }
    engine::Log::StartCapture();
    EXPECT_EQ(ConfigManager::GetDiceGridRewardAndMultiple(G::Amazon, num, multiple), Reward::Empty);
    EXPECT_TRUE(engine::Log::CapturedContains("can not use this method to get amazon reward"));
    for (G kind : {G::Amazon, G::Slots, G::Scratch, G::Lottery, G::Empty, G::Old}) {
        // A value left over from before, so the zero below proves that the call writes the amount
        // even when there is no prize.
        num = 9;
        EXPECT_EQ(ConfigManager::GetDiceGridRewardAndMultiple(kind, num, multiple), Reward::Empty);
        EXPECT_EQ(num, 0);
        EXPECT_EQ(multiple, 1);
    }
}

// The shipped tables: a new player's boards show every kind, and the end of the track is always reachable.
TEST_F(DiceDrawTest, ShippedBoardsShowEveryKindAndTheFinishIsAlwaysReachable) {
    std::map<G, int> boardsWith;
    constexpr int kBoards = 300;
    for (int b = 0; b < kBoards; ++b) {
        const auto board = ConfigManager::GetRandomMiniDiceGridType();
        // The set counts a kind once per board however many cells it has, so a total of kBoards
        // means that no board lacked it.
        for (G kind : std::set<G>(board.begin(), board.end())) ++boardsWith[kind];
    }
    for (G kind : {G::Cash, G::Gold, G::Slots, G::Scratch, G::Amazon, G::Lottery, G::Fragment, G::Empty})
        EXPECT_EQ(boardsWith[kind], kBoards) << engine::EnumName(kind) << " is missing from some boards";
    // The finish is drawn with the empty weight, so a zero here would leave a token on the last
    // cell with no target.
    EXPECT_GT(ConfigManager::GetDiceGridWeight(G::Empty), 0);
    for (G kind : {G::Slots, G::Scratch, G::Lottery}) EXPECT_GT(ConfigManager::GetDiceGridWeight(kind), 0);

    // Prizes shrink as the cash balance grows, tier after tier.
    const auto& tiers = Tiers();
    // With fewer than two tiers the loop would compare nothing and pass.
    ASSERT_GE(tiers.size(), 2u);
    for (std::size_t i = 1; i < tiers.size(); ++i) {
        EXPECT_LT(tiers[i].cashRange.max, tiers[i - 1].cashRange.max);
        // A tier without multiples would return -1 for gold and cash prizes, as the tier test
        // above shows.
        EXPECT_FALSE(tiers[i].randomMultipleAndWeight.empty());
    }
}

}  // namespace
