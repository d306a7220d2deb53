#include <algorithm>
#include <utility>

#include "bingo/PlayFixture.h"
#include "rewards/Pop_DrawBoxPanel.h"
#include "rewards/RewardPanels.h"

namespace playtest {
namespace {

// The real play with the real key boxes.
class KeyBoxesInPlayTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Out_Module::RegisterRewardPanels();
    }
    static Out_Module::Pop_DrawBoxPanel& Boxes() {
        return *Out_Module::UIManager::panelGo.at(PanelType::DrawBoxPanel)->Get<Out_Module::Pop_DrawBoxPanel>();
    }
    // Puts a key on a closed cell and opens it.
    static void WinKeyOn(int x, int y) {
        auto& cell = Cell(0, x, y);
        cell.SetReward(Reward::Key);
        cell.ForceBingo();
    }
    static int Summary(Reward kind) {
        for (const auto& [k, n] : Play().allGetRewards)
            if (k == static_cast<int>(kind)) return n;
        return 0;
    }
};

TEST_F(KeyBoxesInPlayTest, ThreeKeysWonInAPlayOpenTheBoxesWhosePrizesJoinThePlaysSummary) {
    StartPlay(1);
    // Three cells on no common line, so no bingo puts the wheel first.
    WinKeyOn(0, 0);
    WinKeyOn(1, 3);
    EXPECT_FALSE(Shown(PanelType::DrawBoxPanel));
    WinKeyOn(3, 1);
    ASSERT_TRUE(Shown(PanelType::DrawBoxPanel));
    EXPECT_TRUE(Play().isPause);
    EXPECT_EQ(Data().key, 3);
    EXPECT_EQ(Summary(Reward::Key), 3);

    auto& boxes = Boxes();
    const int goldBefore = Data().gold;
    const int summaryGoldBefore = Summary(Reward::Gold);
    for (int box : {0, 1, 2}) boxes.allBoxItems[static_cast<std::size_t>(box)]->boxButton.Click();
    EXPECT_EQ(Data().key, 0);
    // Pack A: gold is paid at once and joins the summary; the play's cells may have paid gold before.
    const bool anyGold = std::any_of(boxes.allBoxItems.begin(), boxes.allBoxItems.begin() + 3,
                                     [](auto* b) { return b->rewardType == Reward::Gold; });
    EXPECT_TRUE(anyGold);
    EXPECT_GT(Data().gold, goldBefore);
    EXPECT_EQ(Summary(Reward::Gold) - summaryGoldBefore, Data().gold - goldBefore);

    Run(1.1);
    ASSERT_TRUE(boxes.nothanksButton.Owner().ActiveSelf());
    boxes.nothanksButton.Click();
    EXPECT_FALSE(Shown(PanelType::DrawBoxPanel));
    EXPECT_FALSE(Play().isPause);
}

}  // namespace
}  // namespace playtest
