/*
 * Checks how the task list and the A/B test settings are worked out from configuration tables and
 * the player's saved data. The first fixture installs four known tasks before it initialises the
 * save; its tests change balances, trigger or claim tasks, and read the outcome back as parallel
 * rows and texts. The second fixture initialises the save, then installs two test areas, and its
 * tests vary the stored mode. Tables and player data are edited in place, so an expectation
 * depends on the edits made before it.
 */
#include <gtest/gtest.h>

#include "core/GameManagerFixture.h"

using namespace Out_Module;

namespace {

class ConfigManagerTasksTest : public vx_test::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        GameManager::hooks.localizedText = [](LanguageAreaEnum key) {
            if (key == LanguageAreaEnum::Task_Des_PlayGame) return std::string("Play {0} games");
            if (key == LanguageAreaEnum::Task_Des_PlayWheel) return std::string("Spin {0} times");
            return engine::EnumName(key);
        };
        auto& tasks = ConfigManager::ConfigAsset()->config_Tasks;
        // Task 1 has two reward tiers, each with a wealth limit: 100 gold until the player holds
        // 10000 gold, then 300 gold until the player holds 500 cash.
        tasks = {
            Task(1, TaskType::PlayGame, 3, {Reward::Gold, Reward::Gold}, {100, 300}, {Reward::Gold, Reward::Cash},
                 {10000, 500}),
            Task(2, TaskType::PlayGame, 5, {Reward::Cash}, {20}, {}, {}),
            Task(3, TaskType::PlayWheel, 2, {Reward::Gold}, {50}, {Reward::Empty, Reward::Gold}, {0, 0}),
            Task(4, static_cast<TaskType>(7), 1, {Reward::Key}, {1}, {}, {}),
        };
        tasks[1].randomMultipleRewardTypes = {Reward::Gold, Reward::Cash};
        // Each list belongs to the reward kind at the same index. Task 2 pays cash, so its
        // multiple must be 2 or 3, and a 9 would reveal that the gold list was used.
        tasks[1].randomMultipleAndWeights = {{{{9, 1}}}, {{{2, 50}, {3, 50}}}};
        tasks[3].name = "Visit the shop";
        SaveManager::Init();
    }

    static Config_Task Task(int id, TaskType type, int need, std::vector<Reward> rewards, std::vector<int> nums,
                            std::vector<Reward> limits, std::vector<int> maxes) {
        Config_Task t;
        t.id = id;
        t.taskType = type;
        t.needTimes = need;
        t.rewardTypes = std::move(rewards);
        t.rewardNums = std::move(nums);
        t.appearLimitTypes = std::move(limits);
        t.appearLimitMaxes = std::move(maxes);
        return t;
    }

    std::vector<Data7Int> Shown(std::vector<std::string>* texts = nullptr) {
        std::vector<Data7Int> rows;
        auto t = ConfigManager::GetTaskShowContent(rows);
        EXPECT_EQ(t.size(), rows.size());
        if (texts) *texts = std::move(t);
        return rows;
    }

    // The result points into the vector passed in, so callers keep that vector in a local. Null
    // means the task is not shown.
    const Data7Int* Row(const std::vector<Data7Int>& rows, int id) {
        for (const auto& r : rows)
            if (r.data1 == id) return &r;
        return nullptr;
    }
};

TEST_F(ConfigManagerTasksTest, RecordListsFollowTheTaskTable) {
    EXPECT_EQ(ConfigManager::GetTaskTypeData(), (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(Data().taskProgress, (std::vector<Data2Int>{{0, 0}, {1, 0}, {7, 0}}));
    ConfigManager::ConfigAsset()->config_Tasks.push_back(Task(2, TaskType::PlayWheel, 1, {Reward::Gold}, {1}, {}, {}));
    EXPECT_EQ(ConfigManager::GetTaskAll_ID(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(engine::Log::CapturedContains("has the same task id"));
}

TEST_F(ConfigManagerTasksTest, WealthDecidesTheRewardTier) {
    struct Case {
        int gold, cash;
        bool shown;
        int amount;
    };
    // A limit counts as reached at equality. With 10000 gold the walk passes the first limit to
    // the 300 tier, and 500 cash then passes the last limit and hides the task. With 9999 gold it
    // stops at the first limit, so even 100000 cash leaves the amount at 100.
    const Case cases[] = {{5000, 0, true, 100}, {10000, 0, true, 300}, {10000, 499, true, 300},
                          {10000, 500, false, 0}, {9999, 100000, true, 100}};
    for (const auto& c : cases) {
        Data().gold = c.gold;
        Data().cash = c.cash;
        const auto rows = Shown();
        const Data7Int* row = Row(rows, 1);
        ASSERT_EQ(row != nullptr, c.shown) << c.gold << "/" << c.cash;
        if (row) {
            EXPECT_EQ(row->data3, c.amount);
        }
    }
    // An Empty limit ends the walk at the tier reached so far.
    Data().gold = 1000000;
    const auto rich = Shown();
    ASSERT_NE(Row(rich, 3), nullptr);
    EXPECT_EQ(Row(rich, 3)->data3, 50);
}

TEST_F(ConfigManagerTasksTest, UnknownLimitKindIsLoggedAndEndsTheWalk) {
    auto& task = ConfigManager::ConfigAsset()->config_Tasks[0];
    // A gold limit of 0 is met even by an empty balance, which moves the walk to the 300 tier. The
    // next limit is of a kind it cannot measure, so it stays there.
    task.appearLimitTypes = {Reward::Gold, Reward::AmazonCard};
    task.appearLimitMaxes = {0, 0};
    const auto rows = Shown();
    EXPECT_EQ(Row(rows, 1)->data3, 300);
    EXPECT_TRUE(engine::Log::CapturedContains("undefine this limit type AmazonCard"));
}

TEST_F(ConfigManagerTasksTest, ShownTasksCarryTextCountsMultiplesAndState) {
    // Progress is counted by type, not by id, so these three plays count for tasks 1 and 2 alike.
    GameManager::TriggerTask(TaskType::PlayGame, 3);
    std::vector<std::string> texts;
    const auto rows = Shown(&texts);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(texts, (std::vector<std::string>{"Play 3 games", "Play 5 games", "Spin 2 times", "Visit the shop"}));
    // In order: id, reward kind, amount, multiple, times done, times needed, claimed flag.
    EXPECT_EQ(rows[0], (Data7Int{1, 1, 100, 1, 3, 3, 0}));
    EXPECT_EQ(rows[1].data2, static_cast<int>(Reward::Cash));
    EXPECT_TRUE(rows[1].data4 == 2 || rows[1].data4 == 3) << "the multiple table of the reward's own kind";
    EXPECT_EQ(rows[1].data5, 3) << "two tasks of a type share one count";
    EXPECT_EQ(rows[1].data6, 5);

    std::map<int, int> multiples;
    // The multiple is drawn anew on each call, so repeated calls sample the 50/50 weights.
    for (int i = 0; i < 20000; ++i) ++multiples[Shown()[1].data4];
    EXPECT_NEAR(multiples[2] / 20000.0, 0.5, 0.01);
    EXPECT_NEAR(multiples[3] / 20000.0, 0.5, 0.01);
}

TEST_F(ConfigManagerTasksTest, ClaimedTaskStaysListedAndNoLongerLightsTheDot) {
    EXPECT_FALSE(ConfigManager::CheckTaskHasFinish());
    GameManager::TriggerTask(TaskType::PlayGame, 3);
    EXPECT_TRUE(ConfigManager::CheckTaskHasFinish());
    GameManager::FinishTask(1, Reward::Gold);
    EXPECT_FALSE(ConfigManager::CheckTaskHasFinish()) << "task 2 needs 5 plays";
    const auto rows = Shown();
    const Data7Int* row = Row(rows, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->data4, 0);
    EXPECT_EQ(row->data7, 1);
    GameManager::TriggerTask(TaskType::PlayGame, 2);
    EXPECT_TRUE(ConfigManager::CheckTaskHasFinish());

    // A hidden task never lights the dot.
    GameManager::FinishTask(2, Reward::Cash);
    GameManager::FinishTask(3, Reward::Gold);
    GameManager::FinishTask(4, Reward::Key);
    // Reopens task 1, the one task left to claim; the balances below then hide it by passing both
    // its limits.
    Data().taskState[0].data2 = 0;
    Data().gold = 10000;
    Data().cash = 500;
    EXPECT_FALSE(ConfigManager::CheckTaskHasFinish());
}

class ConfigManagerABTestTest : public vx_test::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        SaveManager::Init();
        // In the rank area the number is the play count to reach; in the game over area it is the
        // style returned.
        ConfigManager::ABTestAsset()->ABTestConfigs = {
            ABTestConfig(ABTestArea::HideRankUntilStage, {{"A", 0}, {"B", 5}}),
            ABTestConfig(ABTestArea::GameOverPanelStyle, {{"A", 1}, {"B", 2}, {"C", 3}}),
        };
    }
};

TEST_F(ConfigManagerABTestTest, RankPanelWaitsForTheModesPlayCount) {
    Data().mode = "B";
    Data().totalPlayTimes = 3;
    EXPECT_FALSE(ConfigManager::CheckCanShowRankPanel_AtABTest());
    Data().totalPlayTimes = 5;
    EXPECT_TRUE(ConfigManager::CheckCanShowRankPanel_AtABTest());
    // After an update the player follows "A" without the stored mode changing.
    Data().totalPlayTimes = 3;
    // Under B the threshold is 5 and 3 plays would not be enough; under A it is 0.
    Data().installVersion = "0.0.9";
    EXPECT_TRUE(ConfigManager::CheckCanShowRankPanel_AtABTest());
    EXPECT_EQ(Data().mode, "B");
}

TEST_F(ConfigManagerABTestTest, UnlistedOrEmptyModeFallsBackToAAndStoresIt) {
    const std::pair<const char*, int> cases[] = {{"Z", 1}, {"", 1}, {"C", 3}};
    for (const auto& [mode, style] : cases) {
        Data().mode = mode;
        EXPECT_EQ(ConfigManager::GetGameOverPanelStyle_AtABTest(), style) << '"' << mode << '"';
        EXPECT_EQ(Data().mode, std::string(mode) == "C" ? "C" : "A");
    }
    Data().mode = "Z";
    Data().totalPlayTimes = 0;
    EXPECT_TRUE(ConfigManager::CheckCanShowRankPanel_AtABTest());
    EXPECT_EQ(Data().mode, "A");
}

TEST_F(ConfigManagerABTestTest, MissingAreaOrModesGiveTheDefaults) {
    // Leaves out the rank area and the A entry. The rank check then logs and allows the panel,
    // while the style lookup finds neither Q nor A and gives 1.
    ConfigManager::ABTestAsset()->ABTestConfigs = {ABTestConfig(ABTestArea::GameOverPanelStyle, {{"B", 2}})};
    Data().mode = "Q";
    Data().totalPlayTimes = 0;
    EXPECT_TRUE(ConfigManager::CheckCanShowRankPanel_AtABTest());
    EXPECT_TRUE(engine::Log::CapturedContains("not get abTest config: HideRankUntilStage"));
    EXPECT_EQ(ConfigManager::GetGameOverPanelStyle_AtABTest(), 1);
    EXPECT_EQ(Data().mode, "Q") << "with no A entry the stored mode stays";
    ConfigManager::ABTestAsset()->ABTestConfigs.clear();
    EXPECT_EQ(ConfigManager::GetGameOverPanelStyle_AtABTest(), 1);
    EXPECT_TRUE(engine::Log::CapturedContains("not get abTest config: GameOverPanelStyle"));
}

}  // namespace
