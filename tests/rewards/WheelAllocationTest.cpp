#include "rewards/WheelFixture.h"
// The screens tests count allocations through the dice test, which replaces operator new.
#define VX_ALLOCATION_COUNT_ONLY
#include "support/CountingAllocator.h"

namespace wheeltest {
namespace {

TEST_F(WheelTest, SpinningOverAFourCardPlayAllocatesNothingOnceWarm) {
#ifndef VX_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer's allocator is not counted";
#else
    StartPlay(4);
    CardGenerate::BingoCount = 1000;
    Out_Module::UIManager::ShowPanel(PanelType::WheelPanel, PanelType::GamePanel, {});
    // Warm: spins that reach every claim panel of the shipped table and both spin states.
    for (int spin = 0; spin < 12; ++spin) {
        ASSERT_TRUE(RunToClaim());
        DeclineClaim();
    }
    // Two spins from start to rest, the draw included; the frame that opens the claim panel is not a spin's.
    long long allocations = 0;
    int frames = 0;
    for (int spin = 0; spin < 2; ++spin) {
        while (!Wheel().AwaitingClaim() && frames < 2000) {
            const long long before = vxtest::gAllocations.load();
            Frame(kFrame);
            ++frames;
            if (!Wheel().AwaitingClaim()) allocations += vxtest::gAllocations.load() - before;
        }
        DeclineClaim();
    }
    EXPECT_GT(frames, 400);
    EXPECT_EQ(allocations, 0);
#endif
}

}  // namespace
}  // namespace wheeltest
