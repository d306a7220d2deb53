/*
 * Drives the card generator with seeded random numbers and checks what comes back. The main loop
 * generates plays, hands each one to a checker that returns the first broken rule as text, and
 * adds up counts that are compared with the expected key rate at the end. Other tests compare two
 * entry points of the generator, feed it a zero card count, and use a probe class to build one
 * later card from a hand-written number pool. The random source is shared by the whole process, so
 * tests that depend on its draws seed it just before generating.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bingo/BingoLine.h"
#include "bingo/CardGenerator.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
using namespace Out_Module;

// Fixed reward cell counts, as the configuration would give for one balance tier.
CardGenerator::RewardCardNumSource Cells(int gold, int cash) {
    // The counts are captured by value, so the returned source stays usable after this function
    // has ended. Keys get 0 here, yet the checks below still expect one on the hits.
    return [gold, cash](Reward r) { return r == Reward::Gold ? gold : r == Reward::Cash ? cash : 0; };
}

// The outer index is the column and the stored values are rows. There is no bounds check, so
// callers must first know that the list has five columns.
bool Listed(const ColumnLists& lists, int x, int y) {
    const auto& rows = lists[static_cast<std::size_t>(x)];
    return std::find(rows.begin(), rows.end(), y) != rows.end();
}

struct Tally {
    int blankFillers = 0;
    int secondKeys = 0;
    int cards = 0;
};

// The first broken rule of a generated play, or empty when the play is sound.
std::string Violation(const CardGenerationResult& play, int cards, int gold, int cash, Tally& tally) {
    // The checks run from the outside in: success first, then sizes, then contents, so nothing is
    // indexed before its size is known.
    if (!play.ok) return "generation failed: " + play.error;
    if (play.ballNums.size() != 27) return "ball count " + std::to_string(play.ballNums.size());
    // 76 bits let a ball number from 1 to 75 serve directly as the index; bit 0 stays unused. The
    // range check has to come before the lookup, because operator[] does not check its index.
    std::bitset<76> balls;
    for (int n : play.ballNums) {
        if (n < 1 || n > 75) return "ball out of range " + std::to_string(n);
        if (balls[static_cast<std::size_t>(n)]) return "repeated ball " + std::to_string(n);
        balls.set(static_cast<std::size_t>(n));
    }
    const auto n = static_cast<std::size_t>(cards);
    if (play.cards.size() != n || play.notBingoCard_p_x_y.size() != n || play.hasRewardCard_p_x_y.size() != n ||
        play.noRewardCard_p_x_y.size() != n)
        return "card count";

    for (std::size_t c = 0; c < n; ++c) {
        const std::string at = "card " + std::to_string(c) + ": ";
        const Card_Bingo_CalculateGrid& grid = play.cards[c];
        const ColumnLists& fillers = play.notBingoCard_p_x_y[c];
        const ColumnLists& withReward = play.hasRewardCard_p_x_y[c];
        const ColumnLists& noReward = play.noRewardCard_p_x_y[c];
        if (fillers.size() != 5 || withReward.size() != 5 || noReward.size() != 5) return at + "position lists";
        std::bitset<76> printed;
        // Indexed column first, like the grid. It is filled from the filler list and not from the
        // balls, so a later card's filler whose number happens to be called does not count as a
        // hit.
        std::array<std::array<bool, 5>, 5> hit{};
        int hits = 0;
        std::array<int, 3> onHits{};     // gold, cash, key
        std::array<int, 3> onFillers{};
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                const std::string cell = at + "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
                const Card_Bingo_Calculate& v = grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                const bool centre = x == 2 && y == 2;
                const bool filler = Listed(fillers, x, y);
                if (centre && (filler || v.reward != Reward::Empty)) return cell + "centre is a filler or rewarded";
                // -1 means no number was printed. That is accepted on fillers of the second and
                // later cards, never on card 0 or on a hit. Blanks skip the duplicate check, so
                // one card may have several.
                if (v.num == -1) {
                    if (c == 0 || !filler) return cell + "blank number";
                    ++tally.blankFillers;
                } else {
                    if (!NumFitsColumn(v.num, x)) return cell + "number " + std::to_string(v.num) + " outside its column";
                    if (printed[static_cast<std::size_t>(v.num)]) return cell + "number printed twice";
                    printed.set(static_cast<std::size_t>(v.num));
                }
                // The test for -1 must come first: cast to size_t it would become a huge index
                // into the bitset.
                const bool called = v.num != -1 && balls[static_cast<std::size_t>(v.num)];
                if (!filler && !called) return cell + "hit cell not among the balls";
                // Card 0 is stricter than the others: a called number on one of its fillers would
                // give the player a hit the generator did not plan. Later cards may have such
                // fillers.
                if (c == 0 && filler && called) return cell + "card 0 filler among the balls";
                if (c == 0 && centre && (v.num < 31 || v.num > 45)) return cell + "card 0 centre";
                hit[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = !filler;
                hits += filler ? 0 : 1;
                // -1 covers both an empty cell and an unknown reward; the next line tells them
                // apart, so an unknown value is reported and not silently left out of the counts.
                const int kind = v.reward == Reward::Gold ? 0 : v.reward == Reward::Cash ? 1 : v.reward == Reward::Key ? 2 : -1;
                if (kind < 0 && v.reward != Reward::Empty) return cell + "unexpected reward";
                if (kind >= 0) ++(filler ? onFillers : onHits)[static_cast<std::size_t>(kind)];
                // Equal answers mean the cell is in both lists or in neither. Apart from the
                // centre, a cell must be in exactly one of them.
                if (!centre && Listed(withReward, x, y) == Listed(noReward, x, y)) return cell + "reward lists";
                if (!centre && Listed(withReward, x, y) != (v.reward != Reward::Empty)) return cell + "reward list mismatch";
            }
            if (!std::is_sorted(noReward[static_cast<std::size_t>(x)].begin(), noReward[static_cast<std::size_t>(x)].end()))
                return at + "no-reward list out of row order";
        }
        if (Listed(noReward, 2, 2) || Listed(withReward, 2, 2)) return at + "centre in a reward list";
        // The lower bound is the centre plus two hits in each of five columns, 1 + 10 = 11. The
        // upper bound of 18 leaves at least 25 - 18 = 7 fillers.
        if (hits < 11 || hits > 18) return at + "hit count " + std::to_string(hits);

        bool line = false;
        // Uses the line's own cell count, since the corner line has four cells and the others
        // five.
        const auto complete = [&](const BingoLine& l) {
            for (int k = 0; k < l.count; ++k)
                if (!hit[static_cast<std::size_t>(l.cells[k].x)][static_cast<std::size_t>(l.cells[k].y)]) return false;
            return true;
        };
        for (int k = 0; k < 5; ++k) line = line || complete(BingoLine::Row(k)) || complete(BingoLine::Column(k));
        line = line || complete(BingoLine::SlopeA()) || complete(BingoLine::SlopeB()) || complete(BingoLine::Corner());
        if (!line) return at + "hits hold no complete line";

        // At most three gold and three cash go on hits and the rest on fillers. With gold 5 and
        // cash 2, the hits hold 3 and 2 and the fillers 2 and 0. One key is always on a hit; a
        // second may lie on a filler.
        if (onHits[0] != std::min(gold, 3) || onHits[1] != std::min(cash, 3) || onHits[2] != 1)
            return at + "rewards on hits";
        if (onFillers[0] != gold - std::min(gold, 3) || onFillers[1] != cash - std::min(cash, 3) || onFillers[2] > 1)
            return at + "rewards on fillers";
        // Reached only by a card that passed all checks, so both counters cover the same set of
        // cards.
        tally.secondKeys += onFillers[2];
        ++tally.cards;
    }
    return {};
}

class GeneratedPlays : public testing::TestWithParam<int> {};

TEST_P(GeneratedPlays, EverySeededPlayKeepsTheRules) {
    const int cards = GetParam();
    constexpr int kPlays = 100000;
    Tally tally;
    // Declared outside the loop so that its storage is reused; data left over from the previous
    // play would show up as a violation.
    CardGenerationResult play;
    for (int seed = 0; seed < kPlays; ++seed) {
        // Reward counts 0 ... 6 of each kind, the most a card's seven fillers can take besides hits.
        const int gold = seed % 7;
        // Changes once per full cycle of gold, so 49 seeds cover all pairs; seed 10 gives gold 3
        // and cash 1. At 6 and 6, three gold, three cash and a possible second key fill exactly
        // seven fillers.
        const int cash = (seed / 7) % 7;
        CardGenerator generator(Cells(gold, cash));
        // For 1, 2 and 4 cards the seeds leave remainders 1, 2 and 0 when divided by 4, so the
        // three runs never share a seed.
        engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed) * 4 + static_cast<std::uint64_t>(cards));
        generator.Generate(cards, play);
        const std::string violation = Violation(play, cards, gold, cash, tally);
        // Stops at the first broken play, so the key rate below is computed only from complete
        // runs.
        ASSERT_EQ(violation, "") << "seed " << seed << ", " << cards << " cards";
    }
    // A second key comes with 30 % of the cards.
    EXPECT_NEAR(static_cast<double>(tally.secondKeys) / tally.cards, 0.30, 0.01);
    if (cards == 1) {
        EXPECT_EQ(tally.blankFillers, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, GeneratedPlays, testing::Values(1, 2, 4),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST(CardGenerator, OneSeedGivesOnePlayWhateverTheReusedStorageHeld) {
    CardGenerator generator(Cells(5, 4));
    CardGenerationResult reused;
    // This four-card play exists to leave larger, unrelated data in both the generator and the
    // result before the two-card play that is compared.
    engine::Random::Shared().Seed(99);
    ASSERT_TRUE(generator.Generate(4, reused));

    engine::Random::Shared().Seed(1234);
    ASSERT_TRUE(generator.Generate(2, reused));
    CardGenerator other(Cells(5, 4));
    // Seeded again because the play above has already used up part of the shared sequence.
    engine::Random::Shared().Seed(1234);
    std::vector<int> balls;
    std::vector<ColumnLists> fillers, noReward, withReward;
    // The list without rewards comes before the one with rewards. Both have the same type, so
    // swapping them would still compile.
    const auto grids = other.RandomGenerateCardNumIntoNextPool(2, balls, fillers, noReward, withReward);
    ASSERT_TRUE(grids.has_value());
    EXPECT_EQ(*grids, reused.cards);
    EXPECT_EQ(balls, reused.ballNums);
    EXPECT_EQ(fillers, reused.notBingoCard_p_x_y);
    EXPECT_EQ(noReward, reused.noRewardCard_p_x_y);
    EXPECT_EQ(withReward, reused.hasRewardCard_p_x_y);
}

TEST(CardGenerator, FailureGivesNoPlayData) {
    CardGenerator generator(Cells(3, 3));
    // The outputs start out filled, so finding them empty proves that the failed call cleared
    // them.
    std::vector<int> balls{1, 2};
    std::vector<ColumnLists> fillers(1), noReward(1), withReward(1);
    EXPECT_FALSE(generator.RandomGenerateCardNumIntoNextPool(0, balls, fillers, noReward, withReward).has_value());
    EXPECT_TRUE(balls.empty());
    EXPECT_TRUE(fillers.empty() && noReward.empty() && withReward.empty());
}

}  // namespace

namespace Out_Module {
// Builds one later card from a chosen pool.
class CardGeneratorProbe {
public:
    // Builds the card's hits; then its fillers, which find no off-pool numbers left.
    static std::string_view LaterCard(CardGenerator& g, const std::vector<std::vector<int>>& pool,
                                      Card_Bingo_CalculateGrid& grid) {
        // Must equal the number of entries over all five pools, so it is counted up with each
        // push; the smallest pool used below gives 11.
        g.poolSize_ = 0;
        for (int x = 0; x < 5; ++x) {
            g.available_[x].Clear();  // every other number already printed on card 0's fillers
            g.offPool_[x].Clear();
            g.pool_[x].Clear();
            for (int n : pool[static_cast<std::size_t>(x)]) {
                g.pool_[x].PushBack(n);
                ++g.poolSize_;
            }
        }
        // The generator is reused over many seeds, so an earlier failure text must not be left to
        // be returned for this card.
        g.failure_ = {};
        PrepareGenerationGrid(grid);
        if (!g.BuildLaterCard(grid, 18)) return g.failure_;
        if (!g.PlaceFillers(grid, false)) return g.failure_;
        return CheckBingoCount(grid) > 0 ? "line" : "no line";
    }
};
}  // namespace Out_Module

namespace {
TEST(CardGenerator, LaterCardWithoutNumbersForAnyLineFails) {
    // Just enough balls for the centre and two hits per column: nothing is left to complete a line.
    const std::vector<std::vector<int>> pool{{1, 2}, {16, 17}, {31, 32, 33}, {46, 47}, {61, 62}};
    CardGenerator generator(Cells(0, 0));
    int failures = 0;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        engine::Random::Shared().Seed(seed);
        Card_Bingo_CalculateGrid grid{};
        const std::string_view outcome = CardGeneratorProbe::LaterCard(generator, pool, grid);
        // A line may come together by chance in the two-per-column step; then there is nothing to fail.
        if (outcome == "line") continue;
        EXPECT_EQ(outcome, CardGenerator::kNotEnoughNumError) << "seed " << seed;
        ++failures;
    }
    // Guards against a test that passes by skipping: of 40 seeds, more than 30 must really reach
    // the failure.
    EXPECT_GT(failures, 30);

    // With three spare balls in column 0, its column line can be served. No number is left for the
    // fillers: they stay blank and the play goes on.
    engine::Log::StartCapture();
    // Column 0 now has a number for each of its five rows, so that column can be completed
    // whichever two rows were hit first.
    const std::vector<std::vector<int>> more{{1, 2, 3, 4, 5}, {16, 17}, {31, 32, 33}, {46, 47}, {61, 62}};
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        engine::Random::Shared().Seed(seed);
        Card_Bingo_CalculateGrid grid{};
        EXPECT_EQ(CardGeneratorProbe::LaterCard(generator, more, grid), "line") << "seed " << seed;
        int blank = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                const int num = grid[x][y].num;
                const auto& balls = more[static_cast<std::size_t>(x)];
                EXPECT_TRUE(num == -1 || std::find(balls.begin(), balls.end(), num) != balls.end()) << num;
                blank += num == -1 ? 1 : 0;
            }
        // Only the centre, the ten hits and the cells the line step added carry numbers.
        EXPECT_GE(blank, 25 - 14) << "seed " << seed;
    }
    EXPECT_TRUE(engine::Log::CapturedContains("num is not enough"));
    engine::Log::StopCapture();
}

TEST(CardGenerator, RewardsBeyondTheCellsOfACardAreDroppedNotAwaited) {
    engine::Log::StartCapture();
    CardGenerator generator(Cells(30, 30));
    CardGenerationResult play;
    engine::Random::Shared().Seed(11);
    // 60 rewards are asked of a card with 25 cells. The call must still return with success,
    // dropping what does not fit.
    ASSERT_TRUE(generator.Generate(1, play));
    int rewarded = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) rewarded += play.cards[0][x][y].reward != Reward::Empty ? 1 : 0;
    int fillerCells = 0;
    for (const auto& rows : play.notBingoCard_p_x_y[0]) fillerCells += static_cast<int>(rows.size());
    // With 11 hits, for example, there are 14 fillers and 7 + 14 = 21 rewards; the other hits stay
    // empty.
    EXPECT_EQ(rewarded, 7 + fillerCells) << "three gold, three cash and a key on hits, every filler rewarded";
    EXPECT_TRUE(engine::Log::CapturedContains("not enough cells for card reward"));
    engine::Log::StopCapture();
}

TEST(CardGenerator, TutorialCardAndBalls) {
    const Card_Bingo_CalculateGrid card = CardGenerator::GuideCard();
    EXPECT_EQ(card[0][0].num, 8);
    EXPECT_EQ(card[0][0].reward, Reward::Cash);
    EXPECT_EQ(card[3][3].num, 55);
    EXPECT_EQ(card[3][3].reward, Reward::Key);
    EXPECT_EQ(card[4][1].num, 73);
    EXPECT_EQ(card[2][2].reward, Reward::Empty);
    const std::vector<int> balls = CardGenerator::GuideBallNums();
    ASSERT_EQ(balls.size(), 27u);
    // A set drops duplicates, so a size of 27 shows that all balls differ.
    EXPECT_EQ(std::set<int>(balls.begin(), balls.end()).size(), 27u);
    EXPECT_EQ(std::vector<int>(balls.begin(), balls.begin() + 4), (std::vector<int>{8, 55, 69, 29}));
}

}  // namespace
