/*
 * Checks the task panel: which rows it shows, what their captions and icons say, and where a claim
 * leads. Tests write progress and claimed tasks into the record, open the panel from the menu and
 * read its rows. A row takes clicks once its task is finished and unclaimed; the click marks it
 * claimed and opens one of two reward panels, which are probes here. Rows are reused between
 * showings, so the list may hold more of them than are visible.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "rewards/Pop_TaskPanel.h"
#include "rewards/SideGamesFixture.h"

namespace sidetest {
namespace {

using Out_Module::LanguageAreaEnum;
using Out_Module::Pop_TaskPanel;
using Out_Module::TaskItem;
using Out_Module::TaskType;

class TaskPanelTest : public SideGamesTest {
protected:
    Pop_TaskPanel& Show() {
        Open(PanelType::TaskPanel, PanelType::MainMenu);
        return PanelOf<Pop_TaskPanel>(PanelType::TaskPanel);
    }
    // Hidden rows are passed over, as a spare row may still carry an old id. A missing task
    // throws, which fails the test with its number instead of handing back a null row.
    static TaskItem& RowWithId(Pop_TaskPanel& panel, int id) {
        for (TaskItem* row : panel.all_taskItems)
            if (row->task_id == id && row->Owner().ActiveSelf()) return *row;
        throw std::runtime_error("no row for task " + std::to_string(id));
    }
    static int ShownRows(const Pop_TaskPanel& panel) {
        int n = 0;
        for (const TaskItem* row : panel.all_taskItems) n += row->Owner().ActiveSelf();
        return n;
    }
};

// The shipped table at no gold and no cash: ids 1-3 count plays (1, 3, 5 needed), 6 a lucky spin for a key.
TEST_F(TaskPanelTest, RowsShowProgressOrTheClaimCaptionAndOnlyFinishedTasksTakeClicks) {
    // Three plays against needs of 1, 3 and 5: task 1 is already claimed, task 2 is ready and task
    // 3 reads 3/5. Task 6 follows the entry with key 2, still at 0.
    Home([](SaveData& d) { d.taskProgress = {{0, 3}, {1, 0}, {2, 0}}; d.taskState = {{1, 1}}; });
    auto& panel = Show();
    ASSERT_EQ(ShownRows(panel), 7);
    struct Case {
        int id;
        std::string caption;
        bool claimable;
    };
    for (const Case& c : {Case{1, Text(LanguageAreaEnum::CLAIMED), false}, Case{2, Text(LanguageAreaEnum::CLAIM), true},
                          Case{3, "3/5", false}, Case{6, "0/1", false}}) {
        SCOPED_TRACE("task " + std::to_string(c.id));
        auto& row = RowWithId(panel, c.id);
        EXPECT_EQ(row.progressText.GetText(), c.caption);
        EXPECT_EQ(row.completeButton.Interactable(), c.claimable);
    }
    auto& cash = RowWithId(panel, 2);
    EXPECT_EQ(cash.rewardType, Reward::Cash);
    // The task pays 100, which is stored in hundredths and reads 1.000.
    EXPECT_EQ(cash.reward_numText.GetText(), "+1.000 VX");
    EXPECT_EQ(RowWithId(panel, 6).reward_numText.GetText(), "+1");
    EXPECT_EQ(RowWithId(panel, 6).rewardImage.Sprite(), "Key");
}

TEST_F(TaskPanelTest, GoldIconsComeInThreeSizes) {
    Home();
    // Any row will do, because Init overwrites its content.
    auto& row = *Show().all_taskItems.front();
    struct Case {
        int amount;
        std::string sprite, shown;
    };
    // The amounts sit on both sides of the two limits: the icon changes at 2000 and again at 3000.
    for (const auto& [amount, sprite, shown] : std::vector<Case>{
             {1999, "Gold_1", "+1,999"}, {2000, "Gold_2", "+2,000"}, {2999, "Gold_2", "+2,999"}, {3000, "Gold_3", "+3,000"}}) {
        row.Init("gold", 1, Reward::Gold, amount, 1, 0, 1, false);
        EXPECT_EQ(row.rewardImage.Sprite(), sprite) << amount;
        EXPECT_EQ(row.reward_numText.GetText(), shown);
    }
}

TEST_F(TaskPanelTest, ClaimsGoToTheSlotsWithTheMultipleOrToTheSingleRewardPanel) {
    Home([](SaveData& d) { d.taskProgress = {{0, 3}, {1, 0}, {2, 5}}; });
    auto& panel = Show();
    auto& cash = RowWithId(panel, 2);
    // The multiple is not fixed by the test, so it is read before the click and then expected
    // unchanged in the call to the slots.
    const int multiple = cash.rewardMultiple;
    EXPECT_GE(multiple, 1);
    cash.completeButton.Click();
    EXPECT_EQ(CallsTo(PanelType::SlotsPanel, "show"),
              (std::vector<paneltest::Call>{{"show", PanelType::SlotsPanel, PanelType::TaskPanel, {2, 100, multiple}}}));
    EXPECT_EQ(cash.progressText.GetText(), "CLAIMED");
    EXPECT_FALSE(cash.completeButton.Interactable());

    // The key goes to the single reward panel with kind and amount alone, since no multiple
    // applies there.
    RowWithId(panel, 6).completeButton.Click();
    EXPECT_EQ(CallsTo(PanelType::GetSingleRewardPanel, "show"),
              (std::vector<paneltest::Call>{{"show", PanelType::GetSingleRewardPanel, PanelType::TaskPanel, {18, 1}}}));
    // Both claims are in the record as soon as they are clicked, although neither reward panel has
    // answered.
    for (int id : {2, 6}) {
        const auto& states = Data().taskState;
        EXPECT_TRUE(std::any_of(states.begin(), states.end(), [id](auto& s) { return s.data1 == id && s.data2 == 1; }));
    }
    // The panel stays under the claim panels; closing it tells the menu.
    EXPECT_TRUE(Shown(PanelType::TaskPanel));
    panel.closeButton.Click();
    EXPECT_FALSE(Shown(PanelType::TaskPanel));
    // The next showing brings the localised caption back.
    EXPECT_EQ(RowWithId(Show(), 2).progressText.GetText(), Text(LanguageAreaEnum::CLAIMED));
}

TEST_F(TaskPanelTest, RowsAreMadeOnDemandAndExtraRowsStayHidden) {
    Home();
    auto& panel = Show();
    EXPECT_EQ(panel.all_taskItems.size(), 7u);
    Out_Module::UIManager::HidePanel(panel.Root());
    // Rich enough that the second wheel task has passed its last tier.
    Data().cash = 70000;
    Show();
    // The seven rows from the first showing are kept; six are filled again and the last one is
    // switched off.
    EXPECT_EQ(panel.all_taskItems.size(), 7u);
    EXPECT_EQ(ShownRows(panel), 6);
    EXPECT_FALSE(panel.all_taskItems.back()->Owner().ActiveSelf());
}

}  // namespace
}  // namespace sidetest
