/*
 * Measures the dice mini-game at three depths: laying out a board, choosing a roll's step, and
 * running the frames in which the token moves. Each benchmark builds its own DiceGame, which
 * resets the global services and sets them up again over an in-memory store. The last two also
 * report heap allocations, taken as differences of the global counter vxtest::gAllocations.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameServices.h"
#include "config/ConfigManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "dice/DicePanels.h"
#include "dice/Mini_DicePanel.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "support/CountingAllocator.h"
#include "ui/LanguageManager.h"
#include "ui/PanelRegistry.h"
#include "ui/UIManager.h"

namespace {
using namespace Out_Module;
using G = Mini_Dice_GridType;

// A new player's record, the texts and the panel layers on a design canvas, with the dice panels registered.
struct DiceGame {
    DiceGame() {
        engine::Log::SetEnabled(false);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::Audio::UseSilent();
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12, 0, 0));
        engine::Clock::Install(clock);
        // A fixed seed makes the random draws start from the same point in each benchmark.
        engine::Random::Shared().Seed(7);
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        LanguageManager::SetLanguageOverride("en");
        LanguageManager::Init();
        game = std::make_unique<GameManager>();
        SaveManager::Init();
        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
        UIManager::Init(*menu, *base, *pop);
        hook = std::make_unique<engine::ui::UiSystem::FrameHook>(canvas.Root());
        RegisterDicePanels();
    }
    // The hook and the game go first, then the services, all while the store and canvas they were
    // given are still alive; the members themselves are destroyed only after this body.
    ~DiceGame() {
        hook.reset();
        game.reset();
        Out_Module::GameServices::ResetForTests();
        engine::Clock::Install(nullptr);
    }
    // Clock and frame loop advance by the same step, so date-based and frame-based timing stay
    // together: 60 calls are one second in both.
    void Frame() {
        clock->Advance(1.0 / 60.0);
        engine::FrameLoop::Main().Advance(1.0 / 60.0);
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

// Laying out a new board of 23 cells from the shipped tables.
void BM_DiceBoardGeneration(benchmark::State& state) {
    DiceGame dice;
    for (auto _ : state) benchmark::DoNotOptimize(ConfigManager::GetRandomMiniDiceGridType());
}
BENCHMARK(BM_DiceBoardGeneration);

// Choosing a roll's step on a fresh board of the shipped tables.
void BM_DiceRoll(benchmark::State& state) {
    DiceGame dice;
    // The board is made before the counter is read, so its allocations are not charged to the
    // rolls.
    GameManager::RefreshDiceGridData();
    const long long before = vxtest::gAllocations.load();
    long rolls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConfigManager::GetRandomMiniDiceStep());
        ++rolls;
    }
    state.counters["allocs_per_roll"] =
        static_cast<double>(vxtest::gAllocations.load() - before) / static_cast<double>(rolls ? rolls : 1);
}
BENCHMARK(BM_DiceRoll);

// One frame (update only: tasks, animators, layouts) while the token hops across six cells.
void BM_DiceHopFrame(benchmark::State& state) {
    DiceGame dice;
    // Replaces the shipped grid table with a single Lottery entry, before the panel is shown, so
    // that the board built below has one possible target.
    ConfigManager::MiniConfigAsset()->mini_Config_DiceGrids = {{G::Lottery, 0, 0, 10, -1}};
    UIManager::ShowPanel(PanelType::Mini_Dice, PanelType::MainMenu, {});
    auto& panel = *UIManager::panelGo[PanelType::Mini_Dice].Get()->Get<Mini_DicePanel>();
    // Starts one move: the board goes into the save data first, RefreshGrid brings the panel up to
    // date with it, and only then is the roll pressed. The two frames that follow stay outside the
    // timing and the allocation count.
    auto startMove = [&] {
        std::vector<G> board(ConfigManager::Mini_Dice_Grid_Count, G::Gold);
        board[5] = G::Lottery;  // the only weighted cell: every roll is six hops
        GameManager::SaveData().mini_Dice_Grids = board;
        panel.RefreshGrid();
        panel.OnRollButtonClick();
        dice.Frame();
        dice.Frame();
    };
    startMove();
    long long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        // A move lasts a limited number of frames, so a new one is started, untimed, whenever the
        // last has ended.
        if (!panel.isMoving) {
            state.PauseTiming();
            startMove();
            state.ResumeTiming();
        }
        // Read around each frame and not once around the loop as in BM_DiceRoll, because startMove
        // allocates between frames, its board vector for one. 30 allocations over 600 frames would
        // report 0.05.
        const long long before = vxtest::gAllocations.load();
        dice.Frame();
        allocations += vxtest::gAllocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_DiceHopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
