#include "bingo/PlayFixture.h"
#include "support/CountingAllocator.h"

namespace playtest {
namespace {

TEST_F(PlayTest, ARunningFourCardPlayAllocatesNothingOnceWarm) {
#ifndef VX_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer's allocator is not counted";
#else
    // Warm: a whole play (every view made, every animation state entered) and every spoken number.
    for (int n = 1; n <= 75; ++n) Out_Module::AudioManager::PlayBallNum(n);
    paneltest::UseProbe({PanelType::WheelPanel});
    StartPlay(4);
    for (int second = 0; second < 300 && Shown(PanelType::GamePanel) && CardGenerate::gameState != GameState::GameOver;
         ++second) {
        Run(1.0);
        DaubAll();
        if (Shown(PanelType::WheelPanel)) {
            // The wheel's spins taken, as the wheel reports when it hides.
            CardGenerate::BingoCount = 0;
            Out_Module::UIManager::HidePanel(PanelRoot(PanelType::WheelPanel));
            Out_Module::UIManager::AfterGetBingoWheelReward();
        }
    }
    ASSERT_EQ(CardGenerate::gameState, GameState::GameOver);
    Out_Module::UIManager::HidePanel(PanelRoot(PanelType::GamePanel));
    StartPlay(4);
    // Balls, their timer, the strip, the meter waiting, the cells' notices: twenty seconds, four balls.
    const long long before = vxtest::gAllocations.load();
    Run(20.0);
    EXPECT_EQ(vxtest::gAllocations.load() - before, 0);
    EXPECT_GE(Play().hasShowBallNums.size(), 4u);
#endif
}

}  // namespace
}  // namespace playtest
