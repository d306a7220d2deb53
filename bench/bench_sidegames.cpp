#include <benchmark/benchmark.h>

#include <climits>
#include <memory>

#include "core/GameServices.h"
#include "support/CountingAllocator.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UiSystem.h"
#include "online/OnlinePanels.h"
#include "online/Pop_RankPanel.h"
#include "rewards/Pop_DrawphonePanel.h"
#include "rewards/RewardPanels.h"
#include "ui/LanguageManager.h"
#include "ui/PanelRegistry.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

// The side-game panels over the game core on a design canvas: opening each of them, a frame of the lucky
// spin's highlight and of the leaderboard's scroll, and how long the leaderboard takes to come to rest.

namespace {
using namespace Out_Module;

constexpr double kFrame = 1.0 / 60.0;

struct SideGames {
    SideGames() {
        engine::Log::SetEnabled(false);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::Audio::UseSilent();
        engine::Settings::SetForTests({});
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12, 0, 0));
        engine::Clock::Install(clock);
        engine::Random::Shared().Seed(7);
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        LanguageManager::SetLanguageOverride("en");
        LanguageManager::Init();
        auto& d = GameManager::SaveData();
        d.isPackBThisTime = true;
        d.isFirstEnterDrawPhone = false;
        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
        hook = std::make_unique<engine::ui::UiSystem::FrameHook>(canvas.Root());
        UIManager::Init(*menu, *base, *pop);
        RegisterRewardPanels();
        RegisterOnlinePanels();
        game = std::make_unique<GameManager>();
    }
    ~SideGames() {
        game.reset();
        Out_Module::GameServices::ResetForTests();
        engine::Clock::Install(nullptr);
    }
    void Frame() {
        clock->Advance(kFrame);
        engine::FrameLoop::Main().Advance(kFrame);
    }
    template <class Panel>
    Panel& Get(PanelType type) {
        return *UIManager::panelGo.at(type)->Get<Panel>();
    }

    engine::MemoryKeyValueStore store;
    std::shared_ptr<engine::ManualClock> clock;
    engine::ui::Canvas canvas;
    engine::ui::View* menu = nullptr;
    engine::ui::View* base = nullptr;
    engine::ui::View* pop = nullptr;
    std::unique_ptr<engine::ui::UiSystem::FrameHook> hook;
    std::unique_ptr<GameManager> game;
};

// The first opening of a panel in a run: its template read and built, the controller bound, the sprite
// sheets listed, the first layout.
void BM_FirstOpen(benchmark::State& state) {
    const auto type = static_cast<PanelType>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh game lifetime: no panel made and no sheet loaded yet.
        auto scene = std::make_unique<SideGames>();
        engine::ui::TemplateLibrary::Shared().Clear();
        state.ResumeTiming();
        UIManager::ShowPanel(type, PanelType::MainMenu, {});
        engine::ui::UiSystem::Update(scene->canvas.Root(), 0);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(engine::EnumName(type)));
}

// A later opening: the panel is brought back and filled again.
void BM_LaterOpen(benchmark::State& state) {
    const auto type = static_cast<PanelType>(state.range(0));
    SideGames scene;
    UIManager::ShowPanel(type, PanelType::MainMenu, {});
    for (auto _ : state) {
        UIManager::HidePanel(*UIManager::panelGo.at(type).Get());
        UIManager::ShowPanel(type, PanelType::MainMenu, {});
        engine::ui::UiSystem::Update(scene.canvas.Root(), 0);
        // A player opens a panel now and then: the opening sound of the last one has ended by the next.
        state.PauseTiming();
        scene.clock->Advance(2.0);
        engine::FrameLoop::Main().Advance(2.0);
        state.ResumeTiming();
    }
    state.SetLabel(std::string(engine::EnumName(type)));
}

#define VX_SIDE_PANELS                                                                                        \
    ->Arg(static_cast<int>(PanelType::DrawBoxPanel))                                                          \
        ->Arg(static_cast<int>(PanelType::MoneyBoxPanel))                                                     \
        ->Arg(static_cast<int>(PanelType::PigHelpPanel))                                                      \
        ->Arg(static_cast<int>(PanelType::DrawPhonePanel))                                                    \
        ->Arg(static_cast<int>(PanelType::DrawPhoneHelpPanel))                                                \
        ->Arg(static_cast<int>(PanelType::TaskPanel))                                                         \
        ->Arg(static_cast<int>(PanelType::RankPanel))
BENCHMARK(BM_FirstOpen) VX_SIDE_PANELS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaterOpen) VX_SIDE_PANELS->Unit(benchmark::kMicrosecond);

// One frame (update only) while the lucky spin's highlight runs round the ring; the allocations per frame.
void BM_LuckySpinHighlightFrame(benchmark::State& state) {
    SideGames scene;
    UIManager::ShowPanel(PanelType::DrawPhonePanel, PanelType::MainMenu, {});
    auto& panel = scene.Get<Pop_DrawphonePanel>(PanelType::DrawPhonePanel);
    const auto spin = [&] {
        GameManager::SaveData().bingoForLuckySpin_Times = 100;
        GameManager::RefreshLuckySpinReawrd();
        panel.RefreshSpinItem();
        panel.OnSpinAdCallback();
        // Warm: the first moves light every slot once.
        for (int i = 0; i < 30; ++i) scene.Frame();
    };
    spin();
    long long allocations = 0, frames = 0;
    int running = 0;
    for (auto _ : state) {
        // Only the run round the ring: a new spin before this one slows down and stops.
        if (++running > 40) {
            state.PauseTiming();
            panel.Tasks().Stop(Pop_DrawphonePanel::SpinTaskName);
            panel.isSpin = false;
            spin();
            running = 0;
            state.ResumeTiming();
        }
        const long long before = vxtest::gAllocations.load();
        scene.Frame();
        allocations += vxtest::gAllocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_LuckySpinHighlightFrame);

// One frame (update only) while the leaderboard scrolls up a far climb, rows recycled as it goes.
void BM_LeaderboardScrollFrame(benchmark::State& state) {
    SideGames scene;
    auto& d = GameManager::SaveData();
    const auto show = [&] {
        d.rankOrderLast = INT_MAX;
        d.rankOrder = 1;
        d.totalBingNumLast = 3;
        d.totalBingoNum = 400;
        if (UIManager::PanelExist(PanelType::RankPanel)) UIManager::HidePanel(*UIManager::panelGo.at(PanelType::RankPanel).Get());
        UIManager::ShowPanel(PanelType::RankPanel, PanelType::GamePanel, {});
        // The show animation, then a few rows in.
        for (int i = 0; i < 40; ++i) scene.Frame();
    };
    show();
    auto& panel = scene.Get<Pop_RankPanel>(PanelType::RankPanel);
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        // Only the scroll: the last rows before the goal and the final move are left out.
        if (!panel.isAnimation || panel.allRankItems.front()->GetOrder() < 20) {
            state.PauseTiming();
            show();
            state.ResumeTiming();
        }
        const long long before = vxtest::gAllocations.load();
        scene.Frame();
        allocations += vxtest::gAllocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_LeaderboardScrollFrame);

// How long (game time, 60 frames a second) the leaderboard takes to come to rest for a climb; the
// slowest climbs are the longest ones that end in the first place.
void BM_LeaderboardRestSeconds(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    const int to = static_cast<int>(state.range(1));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SideGames scene;
        auto& d = GameManager::SaveData();
        d.rankOrderLast = from;
        d.rankOrder = to;
        d.totalBingNumLast = 3;
        d.totalBingoNum = 40;
        UIManager::ShowPanel(PanelType::RankPanel, PanelType::GamePanel, {});
        auto& panel = scene.Get<Pop_RankPanel>(PanelType::RankPanel);
        for (int i = 0; i < 30; ++i) scene.Frame();
        state.ResumeTiming();
        int frames = 0;
        while (panel.isAnimation && frames < 60 * 60) {
            scene.Frame();
            ++frames;
        }
        seconds = frames * kFrame;
    }
    state.counters["board_seconds"] = seconds;
}
BENCHMARK(BM_LeaderboardRestSeconds)
    ->Args({5, 2})
    ->Args({100, 1})
    ->Args({100000, 99985})
    ->Args({100000, 1})
    ->Args({INT_MAX, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
