/*
 * Plays cards by hand and checks how the rules react. The fixture loads cards with known numbers,
 * calls a number, opens its cell through ClickCard, and then looks at line counts, the pause flag
 * and the position lists. Hooks that would reach the rest of the game are replaced by lambdas that
 * record their calls in fixture fields or answer from flags the tests set. The total line count is
 * static and shared by all rules objects, so it is set to zero before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "bingo/CardGenerator.h"
#include "bingo/CardPlayRules.h"
#include "engine/Random.h"

namespace {
using namespace Out_Module;

// A card whose cell (x, y) holds x*15 + y + 1, rewards as given.
Card_Bingo_CalculateGrid SimpleCard(std::initializer_list<std::pair<Vector2Int, Reward>> rewards = {}) {
    // Takes the five lowest of each column's fifteen numbers: 1 to 5 in column 0, 61 to 65 in
    // column 4. No number repeats within a card, but two such cards hold the same numbers.
    Card_Bingo_CalculateGrid grid{};
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) grid[x][y] = Card_Bingo_Calculate{x * 15 + y + 1, 0, 0, 0, 0, 0, Reward::Empty};
    for (const auto& [pos, reward] : rewards) grid[pos.x][pos.y].reward = reward;
    return grid;
}

// Must stay in step with the formula in SimpleCard; (4, 1) gives 4 * 15 + 1 + 1 = 62.
int NumAt(Vector2Int p) { return p.x * 15 + p.y + 1; }

class CardPlayRulesTest : public testing::Test {
protected:
    // One recorded call of the lock image hook, which the rules make once per cell of a completed
    // line.
    struct LockImage {
        int panel;
        Vector2Int pos;
        int lock;
    };

    // Also called from within a test that replaces the rules object, since a fresh one lacks these
    // hooks. It does not clear the recorded calls.
    void SetUp() override {
        CardPlayRules::BingoCount = 0;
        // Always answers with the gold lock, so a key lock among the recorded images must have
        // been chosen by the rules without a draw.
        rules.hooks.randomBingoLockIcon = [this] {
            ++lockDraws;
            return static_cast<int>(BingoLockType::GoldLock);
        };
        rules.hooks.setBingoRewardLockImage = [this](int panel, Vector2Int pos, int lock) {
            lockImages.push_back({panel, pos, lock});
        };
        // A fixed amount per line makes the offsets predictable: each shows how much the lines
        // before it have already paid.
        rules.hooks.getRandomPigCash = [this](int offset) {
            pigOffsets.push_back(offset);
            return 100;
        };
        rules.hooks.isWheelPanelShowing = [this] { return wheelShowing; };
        rules.hooks.isWheelWaitPending = [this] { return wheelPending; };
        // Marks the opening as pending, as a real wait would, so that a following open can be
        // checked for not starting a second one.
        rules.hooks.startWheelWait = [this] {
            ++wheelStarts;
            wheelPending = true;
        };
        rules.hooks.playBingoCue = [this] { ++cues; };
        rules.hooks.showBingoOverlay = [this](int panel) { overlays.push_back(panel); };
    }
    void TearDown() override { CardPlayRules::BingoCount = 0; }

    // Loads the cards and builds the position lists that opening a cell updates. The lists are
    // appended to, so call this once per rules object.
    void Start(std::vector<Card_Bingo_CalculateGrid> cards) {
        rules.SetStartingData(cards);
        for (std::size_t c = 0; c < cards.size(); ++c) {
            ColumnLists with(5), without(5);
            for (int x = 0; x < 5; ++x)
                for (int y = 0; y < 5; ++y) {
                    // The centre belongs to neither list, because it is open from the start and
                    // never holds a reward.
                    if (x == 2 && y == 2) continue;
                    (cards[c][x][y].reward != Reward::Empty ? with : without)[x].push_back(y);
                }
            rules.hasRewardCardPos.push_back(with);
            rules.noRewardCardPos.push_back(without);
        }
    }
    // Calls the cell's number and opens it.
    bool Open(Vector2Int p, int panel = 0) {
        // The number must be called first, as ClickCard refuses a cell whose number is not in this
        // list. The cell is indexed here without a check, so tests of bad positions call ClickCard
        // directly.
        rules.hasShowBallNums.push_back(rules.all_panel_cardItem_Datas[panel][p.x][p.y].num);
        return rules.ClickCard(p, panel);
    }
    void OpenAll(const std::vector<Vector2Int>& cells, int panel = 0) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        for (const Vector2Int p : cells) ASSERT_TRUE(Open(p, panel));
    }

    CardPlayRules rules;
    int lockDraws = 0;
    std::vector<LockImage> lockImages;
    std::vector<int> pigOffsets;
    bool wheelShowing = false;
    bool wheelPending = false;
    int wheelStarts = 0;
    int cues = 0;
    std::vector<int> overlays;
};

TEST_F(CardPlayRulesTest, StartingDataOpensOnlyTheCentre) {
    Start({SimpleCard({{{1, 1}, Reward::Gold}}), SimpleCard()});
    ASSERT_EQ(rules.all_panel_cardItem_Datas.size(), 2u);
    EXPECT_EQ(rules.all_panel_bingoCount, (std::vector<int>{0, 0}));
    const Card_ItemData& gold = rules.all_panel_cardItem_Datas[0][1][1];
    EXPECT_EQ(gold.num, NumAt({1, 1}));
    EXPECT_EQ(gold.reward, Reward::Gold);
    EXPECT_EQ(gold.bingoReward, Reward::Empty);
    // The nested calculation record stays at its defaults; number and reward are copied into the
    // item's own fields.
    EXPECT_EQ(gold._Calculate, Card_Bingo_Calculate{});
    for (const auto& card : rules.all_panel_cardItem_Datas)
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) EXPECT_EQ(card[x][y].hasOpen, x == 2 && y == 2);
}

TEST_F(CardPlayRulesTest, RefusedOpensChangeNothing) {
    Start({SimpleCard()});
    const auto before = rules.noRewardCardPos;
    EXPECT_FALSE(rules.ClickCard({0, 0}, 0)) << "number not called yet";
    EXPECT_FALSE(rules.all_panel_cardItem_Datas[0][0][0].hasOpen);

    // With the centre's number called, the refusal can only come from the cell being open already.
    rules.hasShowBallNums.push_back(NumAt({2, 2}));
    EXPECT_FALSE(rules.ClickCard({2, 2}, 0)) << "the centre is open from the start";
    EXPECT_EQ(rules.clickBingoCardTime, 0);
    EXPECT_EQ(rules.noRewardCardPos, before);

    ASSERT_TRUE(Open({0, 0}));
    EXPECT_FALSE(rules.ClickCard({0, 0}, 0)) << "already open";
    // The counter goes up for accepted opens only: one success and several refusals leave it at 1.
    EXPECT_EQ(rules.clickBingoCardTime, 1);

    // With a single card loaded, column 5, panel 3 and column -1 are all out of range; each must
    // be answered with false.
    EXPECT_FALSE(rules.ClickCard({5, 0}, 0));
    EXPECT_FALSE(rules.ClickCard({0, 0}, 3));
    EXPECT_FALSE(rules.CheckBingo({-1, 0}, 0));
}

TEST_F(CardPlayRulesTest, LastCornerCompletesFourLinesAtOnce) {
    // A key on (3, 0) gives row 0 the key lock; the other three lines draw their lock.
    Start({SimpleCard({{{3, 0}, Reward::Key}})});
    // Opens everything but (0, 0) in column 0, row 0 and the (k, k) diagonal, plus the other three
    // corners. All four lines then lack the same cell.
    OpenAll({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {3, 3}, {4, 4}});
    ASSERT_EQ(CardPlayRules::BingoCount, 0) << "no line before the last corner";
    EXPECT_FALSE(rules.isPause);

    ASSERT_TRUE(Open({0, 0}));
    EXPECT_EQ(rules.all_panel_bingoCount[0], 4);
    EXPECT_EQ(CardPlayRules::BingoCount, 4);
    EXPECT_EQ(lockDraws, 3);
    // Four lines at 100 each: every draw receives the sum so far, ending at 400.
    EXPECT_EQ(pigOffsets, (std::vector<int>{0, 100, 200, 300}));
    EXPECT_EQ(rules.totalPigCashThisTime, 400);
    // The cue and the overlay belong to the open, not to the line, so four lines at once still
    // give one of each.
    EXPECT_EQ(cues, 1);
    EXPECT_EQ(overlays, (std::vector<int>{0}));
    EXPECT_TRUE(rules.isPause);
    EXPECT_EQ(wheelStarts, 1);

    // 5 + 5 + 5 + 4 = 19 images. The row's cells are at indexes 5 to 9, which the loop below
    // relies on.
    ASSERT_EQ(lockImages.size(), 19u);  // column, row, diagonal of five cells, four corners
    for (std::size_t i = 0; i < lockImages.size(); ++i) {
        const bool row = i >= 5 && i < 10;  // lines in order: column, row, diagonal, corners
        EXPECT_EQ(lockImages[i].lock, static_cast<int>(row ? BingoLockType::KeyLock : BingoLockType::GoldLock));
        if (row) {
            EXPECT_EQ(lockImages[i].pos.y, 0);
        }
    }
}

TEST_F(CardPlayRulesTest, EachLineCompletesOnItsLastCell) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> cells;
    };
    // Lines through the centre list four cells because the fifth is already open; column 4 needs
    // all five and the corners just four.
    const std::vector<Case> cases = {
        {"row through the centre", {{0, 2}, {1, 2}, {3, 2}, {4, 2}}},
        {"column through the centre", {{2, 0}, {2, 1}, {2, 3}, {2, 4}}},
        {"column 4", {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        {"(k, 4 - k) diagonal", {{0, 4}, {1, 3}, {3, 1}, {4, 0}}},
        {"corners without the centre", {{0, 0}, {4, 4}, {0, 4}, {4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules = CardPlayRules{};
        // SetUp leaves recorded calls in place, so the overlays of the previous case must be
        // dropped by hand for the check at the end.
        overlays.clear();
        SetUp();
        Start({SimpleCard(), SimpleCard()});
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            // Played on the second card, so a mix-up of panel indexes would show in the count of
            // the first.
            ASSERT_TRUE(Open(c.cells[i], 1));
            // The count must stay 0 until the last cell and then become 1, so a line that
            // completes early fails too.
            EXPECT_EQ(rules.all_panel_bingoCount[1], i + 1 == c.cells.size() ? 1 : 0);
        }
        EXPECT_EQ(rules.all_panel_bingoCount[0], 0);
        EXPECT_EQ(overlays, (std::vector<int>{1}));
    }
}

TEST_F(CardPlayRulesTest, OwedSpinsPauseEveryOpenAndRequestTheWheelOnce) {
    Start({SimpleCard()});
    OpenAll({{0, 2}, {1, 2}, {3, 2}});
    EXPECT_FALSE(rules.isPause) << "no spins owed, no pause";
    ASSERT_TRUE(Open({4, 2}));
    ASSERT_EQ(wheelStarts, 1);
    ASSERT_EQ(cues, 1);

    rules.isPause = false;  // resumed, the wheel has not paid yet
    // Completes no line, yet pauses again because the count from the earlier line is still 1.
    ASSERT_TRUE(Open({0, 0}));
    EXPECT_TRUE(rules.isPause);
    EXPECT_EQ(CardPlayRules::BingoCount, 1);
    EXPECT_EQ(wheelStarts, 1) << "a pending opening is not started twice";
    EXPECT_EQ(cues, 1);

    wheelPending = false;
    wheelShowing = true;
    ASSERT_TRUE(Open({0, 1}));
    EXPECT_EQ(wheelStarts, 1) << "the wheel is already showing";
    wheelShowing = false;
    // Column 0 now has four open cells and still lacks (0, 4), so no line is added. The wheel is
    // neither showing nor pending, so it is requested a second time.
    ASSERT_TRUE(Open({0, 3}));
    EXPECT_EQ(wheelStarts, 2);
    EXPECT_EQ(overlays.size(), 1u);
}

TEST_F(CardPlayRulesTest, OpensLeaveThePositionListsOfTheFirstTutorialPlayAlone) {
    Start({SimpleCard({{{1, 3}, Reward::Cash}})});
    ASSERT_TRUE(Open({1, 3}));
    ASSERT_TRUE(Open({1, 0}));
    EXPECT_EQ(rules.hasRewardCardPos[0][1], std::vector<int>{});
    // Column 1 started with rows 0, 1, 2 and 4 here; opening (1, 0) removed the 0.
    EXPECT_EQ(rules.noRewardCardPos[0][1], (std::vector<int>{1, 2, 4}));

    rules.isGuideStep1 = true;
    // The open itself succeeds, but row 1 stays in the list while this flag is set.
    ASSERT_TRUE(Open({1, 1}));
    EXPECT_EQ(rules.noRewardCardPos[0][1], (std::vector<int>{1, 2, 4}));
}

TEST_F(CardPlayRulesTest, OneLineShortOnAnyCard) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> open;
        bool expected;
    };
    // True needs a line with exactly one closed cell: four of five open, or three of the four
    // corners. A finished line does not count as near, as the full column shows.
    const std::vector<Case> cases = {
        {"only the centre", {}, false},
        {"row 0 four cells", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true},
        {"row through the centre, three others", {{0, 2}, {1, 2}, {3, 2}}, true},
        {"three corners", {{0, 0}, {4, 0}, {4, 4}}, true},
        {"two corners and the centre: three of the (k, k) diagonal", {{0, 0}, {4, 4}}, false},
        {"(k, 4 - k) diagonal one short", {{1, 3}, {3, 1}, {4, 0}}, true},
        {"a full column and nothing near", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, false},
        {"three of a row", {{0, 0}, {1, 0}, {3, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardPlayRules play;
        play.SetStartingData({SimpleCard(), SimpleCard()});
        // Sets the flag directly, without ClickCard, so no line is counted and no hook runs. Card
        // 0 keeps just its centre, so a true answer must come from card 1.
        for (const Vector2Int p : c.open) play.all_panel_cardItem_Datas[1][p.x][p.y].hasOpen = true;
        EXPECT_EQ(play.CheckBingoNeedLastone(), c.expected);
    }
}

TEST_F(CardPlayRulesTest, ExtraBallsHitClosedCellsOfOpenCardsFirst) {
    // Card 0 has three lines (finished); card 1 keeps five closed cells, one left blank.
    Start({SimpleCard(), SimpleCard()});
    // Both cards hold the same numbers, so if the finished card 0 were searched too, its closed
    // cells would add useful balls and break the counts below.
    rules.all_panel_bingoCount = {3, 1};
    auto& open = rules.all_panel_cardItem_Datas[1];
    const std::vector<Vector2Int> closed{{0, 0}, {1, 4}, {3, 2}, {4, 1}, {4, 4}};
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            open[x][y].hasOpen = std::find(closed.begin(), closed.end(), Vector2Int{x, y}) != closed.end() ? false : true;
    open[4][4].num = -1;
    rules.hasShowBallNums = {NumAt({4, 1}), 70, 2, 33};  // (4, 1) is closed but already called
    // Five closed cells minus the blank one and the called 62 leave the numbers 1, 20 and 48.
    const std::set<int> useful{NumAt({0, 0}), NumAt({1, 4}), NumAt({3, 2})};

    struct Case {
        int count, usefulCount;
    };
    // Asks for fewer useful balls than there are, for more than there are (10 is cut to 3), and
    // for none.
    for (const Case c : {Case{6, 2}, Case{6, 10}, Case{3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.count << " balls, " << c.usefulCount << " useful");
        engine::Random::Shared().Seed(static_cast<std::uint64_t>(c.count * 100 + c.usefulCount));
        const std::vector<int> balls = rules.RandomExtraBallNums(c.count, c.usefulCount);
        ASSERT_EQ(balls.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(std::set<int>(balls.begin(), balls.end()).size(), balls.size());
        const int expectUseful = std::min<int>(c.usefulCount, static_cast<int>(useful.size()));
        for (int i = 0; i < c.count; ++i) {
            const int n = balls[static_cast<std::size_t>(i)];
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 75);
            EXPECT_EQ(std::count(rules.hasShowBallNums.begin(), rules.hasShowBallNums.end(), n), 0);
            // Useful balls must come first and none may follow by chance: with 6 balls and 2
            // useful, the third useful number must not be among the last four.
            EXPECT_EQ(useful.count(n), i < expectUseful ? 1u : 0u) << "ball " << i << " = " << n;
        }
    }

    // Every number called: nothing left to offer, and no endless draw.
    rules.hasShowBallNums.clear();
    for (int n = 1; n <= 75; ++n) rules.hasShowBallNums.push_back(n);
    EXPECT_TRUE(rules.RandomExtraBallNums(5, 2).empty());
}

TEST_F(CardPlayRulesTest, LockDrawFollowsItsWeights) {
    CardPlayRules play;
    engine::Random::Shared().Seed(7);
    std::array<int, 4> drawn{};
    constexpr int kDraws = 100000;
    // The drawn value is used as an index, so it must lie between 0 and 3. A separate rules object
    // is used, without the fixture's fixed answer.
    for (int i = 0; i < kDraws; ++i) ++drawn[static_cast<std::size_t>(play.RandomBingoLockIcon())];
    // The tolerance is 1000 draws, over six standard deviations at a probability of one half, so
    // chance alone will hardly break it.
    EXPECT_NEAR(drawn[0], kDraws * 0.5, kDraws * 0.01);
    EXPECT_NEAR(drawn[1], kDraws * 0.3, kDraws * 0.01);
    EXPECT_NEAR(drawn[2], kDraws * 0.2, kDraws * 0.01);
    EXPECT_EQ(drawn[3], 0);
    play.bingoRewardLockConfig.clear();
    EXPECT_THROW(play.RandomBingoLockIcon(), std::runtime_error);
}

TEST_F(CardPlayRulesTest, TutorialBallsCompleteTheDiagonalOnTheFourthBall) {
    // Start is bypassed, so the position lists are not filled; this flag makes the opens leave
    // them alone.
    rules.isGuideStep1 = true;
    rules.SetStartingData({CardGenerator::GuideCard()});
    const std::vector<int> balls = CardGenerator::GuideBallNums();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rules.all_panel_bingoCount[0], 0);
        rules.hasShowBallNums.push_back(balls[i]);
        bool opened = false;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (rules.all_panel_cardItem_Datas[0][x][y].num == balls[i]) {
                    EXPECT_EQ(x, y) << "ball " << balls[i];
                    opened = rules.ClickCard({x, y}, 0);
                }
        // Stays false when the ball is not on the card or the click is refused, so both cases fail
        // here.
        EXPECT_TRUE(opened) << "ball " << balls[i];
    }
    EXPECT_EQ(rules.all_panel_bingoCount[0], 1);
    // Four balls, but five images: the open centre is part of the diagonal.
    ASSERT_EQ(lockImages.size(), 5u);
    EXPECT_EQ(lockImages[0].lock, static_cast<int>(BingoLockType::KeyLock)) << "(3, 3) holds the key";
}

}  // namespace
