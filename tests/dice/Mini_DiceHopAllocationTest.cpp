#include <gtest/gtest.h>

#include "config/ConfigManager.h"
#include "dice/DicePanels.h"
#include "dice/Mini_DicePanel.h"
#include "support/CountingAllocator.h"
#include "support/GameScene.h"

using namespace Out_Module;

namespace {

class DiceHopAllocationTest : public vxtest::GameScene {};

// The frames of a move — hops, the pauses between them, the cells turning used and the landing — make no
// heap allocation once the move has started.
TEST_F(DiceHopAllocationTest, AMoveAllocatesNothingFrameByFrame) {
    Open([] { RegisterDicePanels(); }, {});
    ConfigManager::MiniConfigAsset()->mini_Config_DiceGrids = {{Mini_Dice_GridType::Lottery, 0, 0, 10, -1}};
    std::vector<Mini_Dice_GridType> board(ConfigManager::Mini_Dice_Grid_Count, Mini_Dice_GridType::Gold);
    board[5] = Mini_Dice_GridType::Lottery;
    Data().mini_Dice_Grids = board;
    UIManager::ShowPanel(PanelType::Mini_Dice, PanelType::MainMenu, {});
    auto& dice = Panel<Mini_DicePanel>(PanelType::Mini_Dice);
    Frame();
    dice.rollButton.Click();
    Frame();
    const long long before = vxtest::gAllocations.load();
    int frames = 0;
    while (dice.isMoving && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(dice.currentIndex, 5);
    EXPECT_GT(frames, 100) << "six hops of 0.3 s";
    EXPECT_EQ(vxtest::gAllocations.load() - before, 0);
}

}  // namespace
