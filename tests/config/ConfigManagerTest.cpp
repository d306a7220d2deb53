/*
 * Checks the configuration tables and the random draws made from them. One test holds the shipped
 * tables to the ordering and size rules that the lookups lean on; most others overwrite a table
 * with a few rows, set the player's balances and counters, and call a draw. A draw typically drops
 * rows at their limit, takes a row forced for the current count if there is one, and otherwise
 * picks by weight. Random results are tallied over many draws and compared with the expected
 * shares, while forced and failing cases are checked exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/GameManagerFixture.h"
#include "engine/Resources.h"

using namespace Out_Module;

namespace {

constexpr int kDraws = 100000;

class ConfigManagerTest : public vx_test::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        SaveManager::Init();
    }
    // Gives a mutable reference into the manager's own table, so a test's edits take effect on the
    // next draw. It dereferences the asset pointer, so it needs an asset that has loaded.
    ConfigAsset& Config() { return *ConfigManager::ConfigAsset(); }

    // Expects each share of `counts` to be within one percentage point of weight / total.
    template <class Key>
    static void ExpectShares(const std::map<Key, int>& counts, const std::map<Key, int>& weights) {
        double total = 0;
        for (const auto& [k, w] : weights) total += w;
        int drawn = 0;
        // Two passes are needed: this one catches a key that was drawn but has no weight, and the
        // next catches a weighted key that was never drawn, whose share counts as 0.
        for (const auto& [k, n] : counts) {
            EXPECT_TRUE(weights.count(k)) << "drew something with no weight: " << static_cast<int>(k);
            drawn += n;
        }
        // Weights are divided by their own total, so they need not add up to 100: {50, 30} expects
        // 0.625 and 0.375.
        for (const auto& [k, w] : weights) {
            const auto it = counts.find(k);
            const double share = it == counts.end() ? 0.0 : it->second / static_cast<double>(drawn);
            EXPECT_NEAR(share, w / total, 0.01) << "key " << static_cast<int>(k);
        }
    }
};

// The defaults describe a sector that is never forced, has no wealth limit and has no multiples,
// so a test spells out just the feature it is about.
Config_WheelReward Sector(Reward kind, int num, int weight, std::vector<int> blackBox = {},
                          Reward limit = Reward::Empty, int limitMax = 0, std::vector<Vector2Int> multiples = {}) {
    return {kind, num, weight, std::move(blackBox), limit, limitMax, std::move(multiples)};
}

TEST_F(ConfigManagerTest, ShippedTablesKeepTheRulesConstraints) {
    const ConfigAsset& c = Config();
    ASSERT_FALSE(c.config_CardRandomRewards.empty());
    // The tier lookup takes the first row whose cap is at least the balance, so the caps must rise
    // strictly or a later row could never be reached.
    for (std::size_t i = 0; i < c.config_CardRandomRewards.size(); ++i) {
        const auto& row = c.config_CardRandomRewards[i];
        EXPECT_LE(row.cash_cardNum, 3);
        EXPECT_LE(row.gold_cardNum, 3);
        if (i > 0) {
            EXPECT_GT(row.cash_max, c.config_CardRandomRewards[i - 1].cash_max);
            EXPECT_GT(row.gold_max, c.config_CardRandomRewards[i - 1].gold_max);
            EXPECT_LE(row.cash_rewardNum, c.config_CardRandomRewards[i - 1].cash_rewardNum) << "richer pays less";
        }
    }
    // The largest 32-bit int as the last cap means that no cash balance falls off the end of the
    // table.
    EXPECT_EQ(c.config_CardRandomRewards.back().cash_max, 2147483647);

    ASSERT_EQ(c.config_WheelRewards.size(), 12u);
    for (const auto& s : c.config_WheelRewards)
        for (const auto& m : s.randomMultipleAndWeight) EXPECT_GE(m.x, 1);
    // The lists hold the number of spins already made, so 0 stands for the very first spin.
    std::set<int> forcedSpins;
    for (const auto& s : c.config_WheelRewards) forcedSpins.insert(s.blackBox.begin(), s.blackBox.end());
    EXPECT_TRUE(forcedSpins.count(0)) << "the first spin is forced";

    // The spin list has eight places: one ticket, one cash fragment and six others, hence the
    // minimum of six rows outside those two kinds.
    int otherSpinKinds = 0;
    for (const auto& r : c.config_LuckySpins)
        otherSpinKinds += r.rewardType != Reward::CashFragment && r.rewardType != Reward::PlayBingoTicket;
    EXPECT_GE(otherSpinKinds, 6);

    std::set<TaskType> taskTypes;
    for (const auto& t : c.config_Tasks) {
        taskTypes.insert(t.taskType);
        EXPECT_EQ(t.rewardTypes.size(), t.rewardNums.size());
        EXPECT_EQ(t.randomMultipleRewardTypes.size(), t.randomMultipleAndWeights.size());
        // Each limit kind needs a maximum at the same index. Spare maximums are allowed, because
        // the walk goes by the kinds.
        EXPECT_LE(t.appearLimitTypes.size(), t.appearLimitMaxes.size());
    }
    EXPECT_EQ(taskTypes.size(), 3u);
    // The id list drops repeated ids, so equal sizes show that the shipped ids are unique.
    EXPECT_EQ(ConfigManager::GetTaskAll_ID().size(), c.config_Tasks.size());

    std::set<int> ballCounts;
    for (const auto& b : c.config_MoreBalls) {
        EXPECT_TRUE(ballCounts.insert(b.ballCount).second) << "ball counts identify their rows";
        EXPECT_LE(b.usefulCount, b.ballCount);
    }
    ASSERT_FALSE(c.config_Pigs.empty());
    for (std::size_t i = 1; i < c.config_Pigs.size(); ++i)
        EXPECT_GT(c.config_Pigs[i].maxTotalPigCash, c.config_Pigs[i - 1].maxTotalPigCash);
    // The lookup gives -1 for a kind without a row, so a positive result also proves that the row
    // exists.
    for (Reward prize : {Reward::Macbook, Reward::SamsungPhone, Reward::ChanelLipstick, Reward::CashFragment})
        EXPECT_GT(ConfigManager::GetFragmentMax(prize), 0);

    const auto& names = ConfigManager::RobotNameList()->nameList;
    EXPECT_GE(names.size(), 200u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

    for (const auto& area : ConfigManager::ABTestAsset()->ABTestConfigs) {
        std::set<std::string> modes;
        for (const auto& m : area.testModeDatas) modes.insert(m.mode);
        // A must be present because it is the mode that unlisted players fall back to.
        EXPECT_TRUE(modes.count("A") && modes.count("B"));
    }
    EXPECT_EQ(ConfigManager::ABTestAsset()->ABTestConfigs.size(), 2u);

    int mostCells = 0;
    // Adds up the worst case, with each entry at its maximum. A negative maximum counts as 0 here,
    // so that it cannot offset the others and hide a board that is too full.
    for (const auto& g : ConfigManager::MiniConfigAsset()->mini_Config_DiceGrids) mostCells += std::max(g.max, 0);
    EXPECT_LE(mostCells, ConfigManager::Mini_Dice_Grid_Count);
    const auto& tiers = ConfigManager::MiniConfigAsset()->mini_Config_DiceGridGoldCashRewards;
    for (std::size_t i = 1; i < tiers.size(); ++i) EXPECT_GT(tiers[i].minCashLimit, tiers[i - 1].minCashLimit);
}

TEST_F(ConfigManagerTest, WeightedPickFollowsTheWeightsAndNeverTakesZero) {
    // The weights total 100, so the expected shares can be read as percentages. The zeros sit in
    // the middle and at the end, to cover a pick that lands on the boundary between two entries.
    const std::vector<int> weights{10, 0, 25, 65, 0};
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[ConfigManager::WeightedPick(weights)];
    ExpectShares(counts, {{0, 10}, {2, 25}, {3, 65}});
    // Index -1 reports that no entry has a weight, so callers must test for it before indexing.
    EXPECT_EQ(ConfigManager::WeightedPick({0, 0}), -1);
    EXPECT_EQ(ConfigManager::WeightedPick({}), -1);
    EXPECT_EQ(ConfigManager::WeightedPick({0, 3}), 1);
}

TEST_F(ConfigManagerTest, MissingAssetLeavesThePropertyEmptyAndDrawsFail) {
    const auto empty = std::filesystem::temp_directory_path() / "vx-core-no-resources";
    std::filesystem::create_directories(empty);
    // The cache has to go first, since an asset that is already loaded would be returned whatever
    // the root is.
    ConfigManager::ClearCache();
    engine::Resources::SetRoot(empty);
    EXPECT_EQ(ConfigManager::ConfigAsset(), nullptr);
    EXPECT_THROW(ConfigManager::GetRandomPigCash(0), ConfigError);
    EXPECT_THROW(ConfigManager::GetRandomName(), ConfigError);
    // No second ClearCache is needed here, which shows that a failed load is not remembered. It
    // also puts the real resources back.
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    EXPECT_NE(ConfigManager::ConfigAsset(), nullptr) << "the property loads again once the asset is there";
}

TEST_F(ConfigManagerTest, CardCellRewardsFollowTheBalanceTier) {
    // Each row holds a cap, a card count and an amount for cash, then the same three for gold.
    // Cash of 1000 still fits the first row and gives 50 on 3 cards, 1001 moves to the second and
    // gives 10 on 1 card, and 5001 is past both caps and gives 0. The Many kinds take the amount
    // of the same tier but have no card count.
    Config().config_CardRandomRewards = {{1000, 3, 50, 500, 2, 20}, {5000, 1, 10, 9000, 1, 5}};
    struct Case {
        int cash, gold;
        Reward kind;
        int num, cards;
    };
    const Case cases[] = {
        {1000, 0, Reward::Cash, 50, 3},   {1001, 0, Reward::Cash, 10, 1},     {5001, 0, Reward::Cash, 0, 0},
        {0, 500, Reward::Gold, 20, 2},    {0, 501, Reward::ManyGold, 5, 0},   {0, 9001, Reward::Gold, 0, 0},
        {0, 0, Reward::ManyCash, 50, 0},  {0, 0, Reward::Key, 1, 0},          {0, 0, Reward::AmazonCard, 0, 0},
    };
    for (const auto& c : cases) {
        Data().cash = c.cash;
        Data().gold = c.gold;
        EXPECT_EQ(ConfigManager::GetCardRandomRewradNum(c.kind), c.num) << engine::EnumName(c.kind) << c.cash << "/" << c.gold;
        EXPECT_EQ(ConfigManager::GetCardRandomRewardCardNum(c.kind), c.cards) << engine::EnumName(c.kind);
    }
    auto copy = ConfigManager::GetRandomExtraReward();
    ASSERT_FALSE(copy.empty());
    copy[0].mustBeInThreeTimes = -7;
    EXPECT_NE(Config().config_CardExtraRewards[0].mustBeInThreeTimes, -7) << "the meter gets a copy";
}

TEST_F(ConfigManagerTest, WheelForcedSectorWinsOnItsSpinWhateverTheWeights) {
    // The cash sector has weight 0, so it can win by force alone, on spins 0 and 3. The key sector
    // is forced on spin 1, but just while the player holds less than 10 cash.
    Config().config_WheelRewards = {Sector(Reward::Gold, 100, 1000), Sector(Reward::Cash, 50, 0, {0, 3}),
                                    Sector(Reward::Key, 1, 0, {1}, Reward::Cash, 10)};
    // Both start with the opposite of the expected result, so the checks prove that the draw
    // writes to them even when the sector has no multiples.
    int multiple = 0;
    bool needMultiple = true;
    Data().playWheelTimes = 0;
    EXPECT_EQ(ConfigManager::GetRandomWheelReward(multiple, needMultiple), 1);
    EXPECT_EQ(multiple, 1);
    EXPECT_FALSE(needMultiple);
    Data().playWheelTimes = 3;
    EXPECT_EQ(ConfigManager::GetRandomWheelReward(multiple, needMultiple), 1);
    Data().playWheelTimes = 2;
    // Spin 2 is on no forced list and gold alone has a weight, so the weighted draw has one
    // possible result.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ConfigManager::GetRandomWheelReward(multiple, needMultiple), 0);
    // A forced sector that is not eligible is not forced.
    Data().playWheelTimes = 1;
    // Holding exactly the limit already rules the key sector out, so the draw falls back to
    // weights; at 9 cash it is eligible and forced again.
    Data().cash = 10;
    EXPECT_EQ(ConfigManager::GetRandomWheelReward(multiple, needMultiple), 0);
    Data().cash = 9;
    EXPECT_EQ(ConfigManager::GetRandomWheelReward(multiple, needMultiple), 2);
}

TEST_F(ConfigManagerTest, WheelDrawsEligibleSectorsByWeightWithTheirMultiples) {
    // Sector 2 is at its limit and must leave the total as well as the result. The rest then weigh
    // 50, 30 and 20 out of 100; if its 400 still counted, gold would get 10% instead of 50%.
    Config().config_WheelRewards = {Sector(Reward::Gold, 100, 50, {}, Reward::Empty, 0, {{1, 70}, {3, 30}}),
                                    Sector(Reward::Cash, 10, 30, {}, Reward::Cash, 500),
                                    Sector(Reward::Cash, 99, 400, {}, Reward::Cash, 100),  // player holds 200
                                    Sector(Reward::Macbook, 1, 20)};
    Data().cash = 200;
    Data().playWheelTimes = 7;
    std::map<int, int> sectors;
    std::map<int, int> goldMultiples;
    for (int i = 0; i < kDraws; ++i) {
        int multiple = 0;
        bool needMultiple = false;
        const int s = ConfigManager::GetRandomWheelReward(multiple, needMultiple);
        ++sectors[s];
        if (s == 0) {
            EXPECT_TRUE(needMultiple);
            ++goldMultiples[multiple];
        } else {
            ASSERT_EQ(multiple, 1);
        }
    }
    ExpectShares(sectors, {{0, 50}, {1, 30}, {3, 20}});
    ExpectShares(goldMultiples, {{1, 70}, {3, 30}});

    // Locked giveaways take the prize sectors off the wheel.
    Data().islockGiveaways = true;
    for (int i = 0; i < 2000; ++i) {
        int multiple = 0;
        bool needMultiple = false;
        ASSERT_NE(ConfigManager::GetRandomWheelReward(multiple, needMultiple), 3);
    }
}

TEST_F(ConfigManagerTest, WheelWithoutACandidateOrWithABadMultipleRaises) {
    int multiple = 0;
    bool needMultiple = false;
    // Neither sector can be drawn: the first has no weight, and the second has a cash limit of 0
    // that any balance from 0 up reaches.
    Config().config_WheelRewards = {Sector(Reward::Gold, 1, 0), Sector(Reward::Cash, 1, 5, {}, Reward::Cash, 0)};
    try {
        ConfigManager::GetRandomWheelReward(multiple, needMultiple);
        FAIL() << "expected an error";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "wheel reward is error");
    }
    // The two lists fail in different ways, the first by drawing a multiple of 0, the second
    // because its one entry has no weight and nothing can be drawn. Both must end in the same
    // error.
    for (auto pairs : {std::vector<Vector2Int>{{0, 10}}, std::vector<Vector2Int>{{2, 0}}}) {
        Config().config_WheelRewards = {Sector(Reward::Gold, 1, 5, {}, Reward::Empty, 0, pairs)};
        try {
            ConfigManager::GetRandomWheelReward(multiple, needMultiple);
            FAIL() << "expected an error";
        } catch (const ConfigError& e) {
            EXPECT_STREQ(e.what(), "wheel reward multiple not be less than one");
        }
    }
}

TEST_F(ConfigManagerTest, PackAWheelTurnsPrizeSectorsIntoGoldForTheRun) {
    Config().config_WheelRewards = {Sector(Reward::AmazonCard, 1, 100), Sector(Reward::Cash, 20, 0),
                                    Sector(Reward::SamsungPhone, 1, 0), Sector(Reward::CashFragment, 5, 0)};
    // Pack B has to be read first. The pack A call below rewrites the prize rows in the table
    // itself, so the original kinds could not be read afterwards.
    Data().isPackBThisTime = true;
    EXPECT_EQ(ConfigManager::GetWheelRewardAllocation(),
              (std::vector<Vector2Int>{{5, 1}, {2, 20}, {8, 1}, {20, 5}}));
    Data().isPackBThisTime = false;
    // The pairs are reward kind and amount. The three prize sectors become 100 gold each, while
    // the cash sector keeps its 20.
    EXPECT_EQ(ConfigManager::GetWheelRewardAllocation(),
              (std::vector<Vector2Int>{{1, 100}, {2, 20}, {1, 100}, {1, 100}}));
    const auto& replaced = Config().config_WheelRewards[0];
    EXPECT_EQ(replaced.weight, 100);
    EXPECT_EQ(replaced.appearLimitType, Reward::Gold);
    EXPECT_EQ(replaced.appearLimitMax, 950000);
    EXPECT_TRUE(replaced.blackBox.empty());
    // Takes the other two replaced sectors out of the draw. Cash has weight 0 from the start, so
    // each spin must land on sector 0 and sample its multiples.
    Config().config_WheelRewards[2].weight = 0;
    Config().config_WheelRewards[3].weight = 0;
    std::set<int> multiples;
    for (int i = 0; i < 3000; ++i) {
        int multiple = 0;
        bool needMultiple = false;
        ASSERT_EQ(ConfigManager::GetRandomWheelReward(multiple, needMultiple), 0);
        EXPECT_TRUE(needMultiple);
        multiples.insert(multiple);
    }
    EXPECT_EQ(multiples, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(ConfigManagerTest, LuckySpinSlotsHoldOneTicketOneCashFragmentAndSixDistinctKinds) {
    // Collects the positions seen over all rounds. Eight distinct positions for each show that the
    // two fixed kinds are shuffled in and not kept in one place.
    std::set<int> ticketAt;
    std::set<int> fragmentAt;
    for (int i = 0; i < 2000; ++i) {
        const auto slots = ConfigManager::GetDrawPhoneSpinRandomList();
        ASSERT_EQ(slots.size(), 8u);
        std::set<Reward> others;
        for (int s = 0; s < 8; ++s) {
            if (slots[s] == Reward::PlayBingoTicket) ticketAt.insert(s);
            else if (slots[s] == Reward::CashFragment) fragmentAt.insert(s);
            else others.insert(slots[s]);
        }
        ASSERT_EQ(std::count(slots.begin(), slots.end(), Reward::PlayBingoTicket), 1);
        ASSERT_EQ(std::count(slots.begin(), slots.end(), Reward::CashFragment), 1);
        // With one ticket and one fragment, six slots remain, so six distinct kinds mean that none
        // is repeated.
        ASSERT_EQ(others.size(), 6u);
        ASSERT_FALSE(others.count(Reward::Empty));
    }
    EXPECT_EQ(ticketAt.size(), 8u);
    EXPECT_EQ(fragmentAt.size(), 8u);

    // A table too short for six other kinds is reported instead of looping.
    Config().config_LuckySpins = {{Reward::iPad, 1, 1, {}, Reward::Empty, 0, 0}};
    const auto slots = ConfigManager::GetDrawPhoneSpinRandomList();
    EXPECT_EQ(std::count(slots.begin(), slots.end(), Reward::iPad), 1);
    EXPECT_TRUE(engine::Log::CapturedContains("fewer than six"));
}

TEST_F(ConfigManagerTest, LuckySpinRewardSkipsSlotsAtTheirLimit) {
    // A row holds kind, weight, amount, forced list, limit kind, limit and first-time amount. The
    // draw must use the second iPad row, with weight 20 and amount 2. The Macbook is at its limit
    // of 3, and Switch has no row, so iPad and cash share the draw 20 to 30, or 40% to 60%.
    Config().config_LuckySpins = {
        {Reward::iPad, 999, 5, {}, Reward::Empty, 0, 0},
        {Reward::iPad, 20, 2, {}, Reward::iPad, 60, 4},  // the later row of a kind is the one used
        {Reward::Cash, 30, 7, {}, Reward::Empty, 0, 0},
        {Reward::Macbook, 50, 1, {}, Reward::Macbook, 3, 9},
    };
    // One row that fits any balance fixes the cash amount at 42. The lucky spin row's own 7 is not
    // used for cash.
    Config().config_CardRandomRewards = {{2147483647, 1, 42, 2147483647, 1, 1}};
    const std::vector<Reward> slots{Reward::iPad, Reward::Cash, Reward::Macbook, Reward::Switch};
    Data().macFragment = 3;
    std::map<Reward, int> wins;
    for (int i = 0; i < kDraws; ++i) {
        int num = -1;
        const Reward r = ConfigManager::GetRandomLuckySpinReward(num, slots);
        ++wins[r];
        ASSERT_EQ(num, r == Reward::Cash ? 42 : 2);
    }
    ExpectShares(wins, {{Reward::iPad, 20}, {Reward::Cash, 30}});

    // With the iPad at its limit as well, no slot can win, so the draw reports Empty and sets the
    // amount to 0 instead of leaving it at -1.
    Data().iPadFragment = 60;
    int num = -1;
    EXPECT_EQ(ConfigManager::GetRandomLuckySpinReward(num, {Reward::iPad, Reward::Macbook, Reward::Switch}), Reward::Empty);
    EXPECT_EQ(num, 0);
    EXPECT_TRUE(engine::Log::CapturedContains("error lucky spin reward"));

    // Shown amounts: the first-time amount while the player holds none of that kind.
    Data().iPadFragment = 0;
    // Unlike the draw above, the shown amount comes from the first row of a kind. Its first-time
    // amount is 0, so the normal 5 is shown even though the player holds none.
    EXPECT_EQ(ConfigManager::GetDrawPhoneSpinItemReawrdNum(Reward::iPad), 5) << "the first row of the kind, which has no first-time amount";
    Data().macFragment = 0;
    EXPECT_EQ(ConfigManager::GetDrawPhoneSpinItemReawrdNum(Reward::Macbook), 9);
    Data().macFragment = 1;
    EXPECT_EQ(ConfigManager::GetDrawPhoneSpinItemReawrdNum(Reward::Macbook), 1);
    EXPECT_EQ(ConfigManager::GetDrawPhoneSpinItemReawrdNum(Reward::Cash), 42);
    EXPECT_EQ(ConfigManager::GetDrawPhoneSpinItemReawrdNum(Reward::Switch), 0);

    // The number of bingo games needed stays at 5 however many spins were made.
    for (int spins : {0, 1, 50}) {
        Data().luckySpinTimes = spins;
        EXPECT_EQ(ConfigManager::GetCurrentSpinNeedBingoTime(), 5);
    }
}

TEST_F(ConfigManagerTest, PrizeFragmentDraws) {
    std::map<Reward, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[ConfigManager::GetRandomGiftFragment()];
    std::map<Reward, int> even;
    for (Reward r : {Reward::Macbook, Reward::SamsungPhone, Reward::SonyTV, Reward::LV_Bag, Reward::iPad,
                     Reward::DysonHairDryer, Reward::Switch, Reward::PhilipsCoffeeMachine, Reward::GucciPerfume,
                     Reward::ChanelLipstick})
        even[r] = 1;
    ExpectShares(counts, even);

    // Excludes eight of the ten prize kinds, so the remaining two must share the draws equally.
    const std::vector<Reward> except{Reward::Macbook, Reward::SonyTV, Reward::iPad, Reward::Switch, Reward::GucciPerfume,
                                     Reward::LV_Bag, Reward::DysonHairDryer, Reward::PhilipsCoffeeMachine};
    std::map<Reward, int> left;
    for (int i = 0; i < 20000; ++i) ++left[ConfigManager::GetRandomFragmentExceptReward(except)];
    ExpectShares(left, {{Reward::SamsungPhone, 1}, {Reward::ChanelLipstick, 1}});

    // A row holds a kind, the number needed to redeem it, and a limit kind with its limit. Switch
    // is limited by cash, not by its own fragments.
    Config().config_Gifts = {{Reward::iPad, 60, Reward::iPad, 60}, {Reward::Switch, 40, Reward::Cash, 100}};
    EXPECT_EQ(ConfigManager::GetFragmentMax(Reward::Switch), 40);
    EXPECT_EQ(ConfigManager::GetFragmentMax(Reward::Macbook), -1);
    EXPECT_TRUE(engine::Log::CapturedContains("no this fragment"));
    // The iPad row is full at 60, but 99 cash leaves the Switch row open. One more cash closes it,
    // and then no row is open.
    Data().iPadFragment = 60;
    Data().cash = 99;
    EXPECT_TRUE(ConfigManager::CheckAnyFragmentInLimit());
    Data().cash = 100;
    EXPECT_FALSE(ConfigManager::CheckAnyFragmentInLimit());
    // The table is returned by value, so changing the copy must not alter the number needed for an
    // iPad.
    auto copy = ConfigManager::GetGiftConfig();
    copy[0].redeemNeedNum = 1;
    EXPECT_EQ(ConfigManager::GetFragmentMax(Reward::iPad), 60);
}

TEST_F(ConfigManagerTest, RewardDescriptionsAreLocalisedNames) {
    // The brackets mark text that came through the hook, so a name built in any other way would
    // fail the checks.
    GameManager::hooks.localizedText = [](LanguageAreaEnum key) { return "[" + engine::EnumName(key) + "]"; };
    EXPECT_EQ(ConfigManager::GetRewardDescription(Reward::AmazonCard), "[AmazonCard]");
    EXPECT_EQ(ConfigManager::GetRewardDescription(Reward::Key), "[Key]");
    EXPECT_EQ(ConfigManager::GetRewardDescription(Reward::CashFragment), "[CashFragment]");
    EXPECT_EQ(ConfigManager::GetRewardDescription(Reward::PlayBingoTicket), "");
    EXPECT_TRUE(engine::Log::CapturedContains("can not use this function to get playbingo ticket description"));
    EXPECT_EQ(ConfigManager::GetRewardDescription(Reward::Gold), "");
    EXPECT_TRUE(engine::Log::CapturedContains("can not use this function to get other description"));
}

TEST_F(ConfigManagerTest, ExtraBallOffersAreForcedOnTheirOfferNumber) {
    // The last field is the offer number, counted from 1, on which a row is forced; 0 means never.
    // With 0 offers taken the 5-ball row is forced despite its weight of 0, with 1 taken the
    // 3-ball row is, and from then on the weights 60 and 40 decide.
    Config().config_MoreBalls = {{3, 60, 2, 1, 2}, {5, 0, 3, 2, 1}, {8, 40, 4, 4, 0}};
    Data().totalGetMoreBallTimes = 0;
    EXPECT_EQ(ConfigManager::GetRandomMoreBallNum(), 5);
    Data().totalGetMoreBallTimes = 1;
    EXPECT_EQ(ConfigManager::GetRandomMoreBallNum(), 3);
    Data().totalGetMoreBallTimes = 2;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[ConfigManager::GetRandomMoreBallNum()];
    ExpectShares(counts, {{3, 60}, {8, 40}});
    EXPECT_EQ(ConfigManager::GetMoreBallUsefulCount(8), 4);
    // 4 is a useful count in the table but not a ball count, and the lookup goes by ball count, so
    // it logs and gives 0.
    EXPECT_EQ(ConfigManager::GetMoreBallUsefulCount(4), 0);
    EXPECT_TRUE(engine::Log::CapturedContains("error ball count"));
    Config().config_MoreBalls = {{3, 0, 2, 1, 0}};
    EXPECT_EQ(ConfigManager::GetRandomMoreBallNum(), 0);
    EXPECT_TRUE(engine::Log::CapturedContains("can not find more ball data"));
}

TEST_F(ConfigManagerTest, GiftBalloonDrawsEligibleRows) {
    Config().config_GiftBallons = {{Reward::Gold, 70, 300, Reward::Gold, 1000}, {Reward::Cash, 30, 50, Reward::Cash, 500}};
    std::map<Reward, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        int num = 0;
        const Reward r = ConfigManager::GetRandomGiftBallonReward(num);
        ++counts[r];
        ASSERT_EQ(num, r == Reward::Gold ? 300 : 50);
    }
    ExpectShares(counts, {{Reward::Gold, 70}, {Reward::Cash, 30}});
    // Gold is now at its limit, but the cash row is still open, so a balloon may fly until cash
    // reaches 500 too.
    Data().gold = 1000;
    EXPECT_TRUE(ConfigManager::CheckWetherCanFlyGiftBallon());
    Data().cash = 500;
    EXPECT_FALSE(ConfigManager::CheckWetherCanFlyGiftBallon());
    int num = 9;
    EXPECT_EQ(ConfigManager::GetRandomGiftBallonReward(num), Reward::Empty);
    EXPECT_EQ(num, 0);
    EXPECT_TRUE(engine::Log::CapturedContains("gift ballon reward error"));
}

TEST_F(ConfigManagerTest, KeyBoxesForcePerVisitAndKeepPackAToGoldAndCards) {
    Config().config_DrawBoxes = {
        {Reward::Gold, 40, 500, {}, Reward::Empty, 0},      {Reward::Gold, 10, 900, {3}, Reward::Empty, 0},
        {Reward::Cash, 40, 100, {1}, Reward::Cash, 1000},   {Reward::PlayBingoTicket, 30, 1, {}, Reward::Empty, 0},
        {Reward::iPad, 20, 2, {}, Reward::Empty, 0},         {Reward::AmazonCard, 10, 1, {}, Reward::Empty, 0},
    };
    int num = 0;
    Data().isPackBThisTime = true;
    // The second argument is the number of boxes already opened, while the forced lists count from
    // 1: 0 opened matches the list {1}, and 2 opened matches {3}. The wheel differs, as its lists
    // count from 0.
    EXPECT_EQ(ConfigManager::GetRandomdDrawBoxReward(num, 0, false), Reward::Cash);
    EXPECT_EQ(num, 100);
    EXPECT_EQ(ConfigManager::GetRandomdDrawBoxReward(num, 2, true), Reward::Gold);
    EXPECT_EQ(num, 900);
    std::map<Reward, int> nonGold;
    // With 5 boxes opened nothing is forced. The flag is false, so both gold rows are left out and
    // the other weights add up to 100.
    for (int i = 0; i < kDraws; ++i) ++nonGold[ConfigManager::GetRandomdDrawBoxReward(num, 5, false)];
    ExpectShares(nonGold, {{Reward::Cash, 40}, {Reward::PlayBingoTicket, 30}, {Reward::iPad, 20}, {Reward::AmazonCard, 10}});
    Data().islockGiveaways = true;
    for (int i = 0; i < 2000; ++i) ASSERT_NE(ConfigManager::GetRandomdDrawBoxReward(num, 5, false), Reward::iPad);

    Data().isPackBThisTime = false;
    // Pack A ignores the flag: either way the two gold rows weigh 40 + 10 against 30 for the
    // ticket, which gives 62.5% and 37.5%.
    for (bool isGold : {false, true}) {
        std::map<Reward, int> packA;
        for (int i = 0; i < kDraws; ++i) ++packA[ConfigManager::GetRandomdDrawBoxReward(num, 5, isGold)];
        ExpectShares(packA, {{Reward::Gold, 50}, {Reward::PlayBingoTicket, 30}});
    }
    EXPECT_EQ(ConfigManager::GetRandomdDrawBoxReward(num, 0, false), Reward::Gold) << "pack A skips the forced cash box";

    // The single row is at its limit, so the draw logs and falls back to one bingo ticket.
    Config().config_DrawBoxes = {{Reward::Cash, 40, 100, {}, Reward::Cash, 10}};
    Data().isPackBThisTime = true;
    Data().cash = 10;
    EXPECT_EQ(ConfigManager::GetRandomdDrawBoxReward(num, 0, false), Reward::PlayBingoTicket);
    EXPECT_EQ(num, 1);
    EXPECT_TRUE(engine::Log::CapturedContains("random box reward error"));
}

TEST_F(ConfigManagerTest, PiggyBankTiers) {
    Config().config_Pigs = {{1000, 300}, {5000, 100}};
    struct Case {
        int total, offset, cash;
    };
    // The tier is chosen by total plus offset, and a cap includes its own value: 950 + 100 passes
    // 1000 and pays 100, while 4950 + 100 passes the last cap and pays 0.
    const Case cases[] = {{0, 0, 300}, {1000, 0, 300}, {950, 100, 100}, {4950, 100, 0}, {5000, 0, 100}};
    for (const auto& c : cases) {
        Data().total_pigCash = c.total;
        EXPECT_EQ(ConfigManager::GetRandomPigCash(c.offset), c.cash) << c.total << "+" << c.offset;
    }
    Data().total_pigCash = 5000;
    EXPECT_TRUE(ConfigManager::CheckCanShowPig());
    Data().total_pigCash = 5001;
    EXPECT_FALSE(ConfigManager::CheckCanShowPig());
}

TEST_F(ConfigManagerTest, DiceBoardPlacesEachAvailableKindWithinItsCount) {
    // A row holds kind, minimum, maximum, weight and cash limit. Cash cells drop out at 500 cash,
    // while limits of 0 and -1 leave a kind on the board at both balances tested. Lottery asks for
    // 30 cells, more than the board has, so placement must stop when the board is full.
    auto& grids = ConfigManager::MiniConfigAsset()->mini_Config_DiceGrids;
    grids = {{Mini_Dice_GridType::Cash, 2, 4, 10, 500},   {Mini_Dice_GridType::Gold, 9, 9, 10, -1},
             {Mini_Dice_GridType::Gold, 3, 3, 10, -1},    {Mini_Dice_GridType::Slots, 1, 2, 10, 0},
             {Mini_Dice_GridType::Empty, 1, 1, 10, 5},    {Mini_Dice_GridType::Lottery, 30, 30, 10, -1}};
    for (int cash : {499, 500}) {
        Data().cash = cash;
        for (int i = 0; i < 300; ++i) {
            const auto board = ConfigManager::GetRandomMiniDiceGridType();
            ASSERT_EQ(board.size(), 23u);
            const auto count = [&](Mini_Dice_GridType t) { return std::count(board.begin(), board.end(), t); };
            const auto cashCells = count(Mini_Dice_GridType::Cash);
            if (cash < 500) ASSERT_TRUE(cashCells >= 2 && cashCells <= 4);
            else ASSERT_EQ(cashCells, 0);
            ASSERT_EQ(count(Mini_Dice_GridType::Gold), 3) << "a later entry of a kind replaces its count";
            const auto slots = count(Mini_Dice_GridType::Slots);
            ASSERT_TRUE(slots >= 1 && slots <= 2);
            ASSERT_EQ(count(Mini_Dice_GridType::Old), 0);
            // The lottery count cannot be fixed in advance, so the sum is checked instead; it also
            // shows that no other kind got onto the board.
            ASSERT_EQ(count(Mini_Dice_GridType::Lottery) + count(Mini_Dice_GridType::Empty) + cashCells + 3 + slots, 23);
        }
    }
    // Cash is still 500 from the last round of the loop, which makes the weight 0 until the
    // balance is reset below.
    EXPECT_EQ(ConfigManager::GetDiceGridWeight(Mini_Dice_GridType::Cash), 0);
    Data().cash = 0;
    EXPECT_EQ(ConfigManager::GetDiceGridWeight(Mini_Dice_GridType::Cash), 10);
    EXPECT_EQ(ConfigManager::GetDiceGridWeight(Mini_Dice_GridType::Empty), 10);
    // A kind without a row weighs 0.
    EXPECT_EQ(ConfigManager::GetDiceGridWeight(Mini_Dice_GridType::Fragment), 0);
}

TEST_F(ConfigManagerTest, RivalNamesComeFromTheList) {
    auto& names = ConfigManager::RobotNameList()->nameList;
    // Three names make the expected share one third each, and a fourth key in the tally would mean
    // a name from outside the list.
    names = {"Ana", "Kofi", "Mei"};
    std::map<std::string, int> counts;
    for (int i = 0; i < 30000; ++i) ++counts[ConfigManager::GetRandomName()];
    EXPECT_EQ(counts.size(), 3u);
    for (const auto& [name, n] : counts) EXPECT_NEAR(n / 30000.0, 1.0 / 3, 0.01) << name;
}

}  // namespace
