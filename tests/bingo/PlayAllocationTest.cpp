#include "bingo/PlayFixture.h"
#include "engine/render/SoftwareTarget.h"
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

TEST_F(PlayTest, ALineCelebrationAllocatesNothingOnceWarm) {
#ifndef VX_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer's allocator is not counted";
#else
    paneltest::UseProbe({PanelType::WheelPanel});
    StartPlay(4);
    engine::SoftwareTarget target(540, 960);
    target.Renderer().SetLanguage("en", nullptr);
    engine::ui::View& root = canvas.Root();
    bool bannerShown = false;
    // A line on a row of `card`: four cells opened and their effects over, then the fifth, and the frames of
    // its celebration (cells lit in turn, the banner, the card clear again) each updated and drawn. Counts
    // the allocations of the updates (the tap that completes the line among them: its tasks start there)
    // and of the draws apart.
    struct Counts {
        long long updated = 0, drawn = 0;
    };
    const auto celebrate = [&](int card, int row) {
        for (int x = 0; x < 4; ++x) Cell(card, x, row).ForceBingo();
        for (int i = 0; i < 90; ++i) {
            Frame();
            target.Renderer().Render(root);
        }
        Counts counts;
        long long before = vxtest::gAllocations.load();
        Cell(card, 4, row).ForceBingo();
        counts.updated += vxtest::gAllocations.load() - before;
        for (int i = 0; i < 100; ++i) {
            before = vxtest::gAllocations.load();
            Frame();
            counts.updated += vxtest::gAllocations.load() - before;
            before = vxtest::gAllocations.load();
            target.Renderer().Render(root);
            counts.drawn += vxtest::gAllocations.load() - before;
            bannerShown = bannerShown || Play().all_panel_bingo[static_cast<std::size_t>(card)]->ActiveSelf();
        }
        return counts;
    };
    // A play with a line on each card warms the banners' rasters, the lights' animation states and the
    // lock icons (a lock's raster is one size wherever its cell lies); then the same lines in a new play.
    for (int card = 0; card < 4; ++card) celebrate(card, 0);
    Out_Module::UIManager::HidePanel(PanelRoot(PanelType::GamePanel));
    StartPlay(4);
    for (int card : {0, 1}) {
        bannerShown = false;
        const Counts counts = celebrate(card, 0);
        EXPECT_EQ(counts.drawn, 0) << "card " << card;
        EXPECT_EQ(counts.updated, 0) << "card " << card;
        EXPECT_TRUE(bannerShown) << "card " << card;
    }
#endif
}

}  // namespace
}  // namespace playtest
