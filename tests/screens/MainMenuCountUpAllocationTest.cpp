#include "screens/HomeScreensFixture.h"
#define VX_ALLOCATION_COUNT_ONLY
#include "support/CountingAllocator.h"

namespace hometest {
namespace {

using Out_Module::Reward;

// The cash label counting up after coins land rewrites its text every frame; once a count-up has run, the
// next ones (as long an amount) allocate nothing: its task's frame, the formatted amount and the label's text,
// nor does the home screen around them (the lucky-spin icon changing).
TEST_F(HomeScreensTest, TheCashCountingUpAllocatesNothingOnceWarm) {
#ifndef VX_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer's allocator is not counted";
#else
    StoreRecord([](Out_Module::SaveData& d) {
        d.isPackB = true;
        d.hasGetNewPlayerReward = true;
        d.guideStep = 5;
        d.cash = 100000;
    });
    LaunchToHome();
    auto& menu = Menu();
    const auto countUp = [&](int cash) {
        Data().cash += cash;
        menu.CountUpTo(Reward::Cash);
        const std::string from = menu.cashText.GetText();
        bool changed = false;
        for (int i = 0; i < 120; ++i) {
            Frame(1.0 / 60.0);
            changed = changed || menu.cashText.GetText() != from;
        }
        return changed;
    };
    ASSERT_TRUE(countUp(11111));
    // The home screen's own first times pass too: the lucky-spin icon shows each of its prizes once. Then a
    // count-up whose record change the autosave writes, so that none falls in the two measured below.
    Run(60.0);
    ASSERT_TRUE(countUp(11111));
    const long long before = vxtest::gAllocations.load();
    EXPECT_TRUE(countUp(22222));
    EXPECT_TRUE(countUp(33333));
    EXPECT_EQ(vxtest::gAllocations.load() - before, 0);
#endif
}

}  // namespace
}  // namespace hometest
