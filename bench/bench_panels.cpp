/*
 * Times the panel manager's showing, messaging and reward flights, plus a sprite lookup, with as
 * little panel work in the figures as possible. A scene builds three layers, sets the manager up
 * on them and opens one do-nothing panel, so the panel benchmarks begin with it already made. The
 * manager's state is static, so each scene resets it on entry and exit, and two scenes must not
 * overlap.
 */
#include <benchmark/benchmark.h>

#include "core/GameServices.h"
#include "engine/FrameLoop.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "ui/FlyReward.h"
#include "ui/IUIMessage.h"
#include "ui/PanelRegistry.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

using namespace Out_Module;

namespace {

// A panel that listens and does nothing, so the measure is the manager's own work.
class QuietPanel : public UIPanel, public IUIMessage {
public:
    explicit QuietPanel(engine::ui::View& root) : UIPanel(PanelType::TaskPanel, root) {}
    // Handing the pointer to the benchmark library keeps the compiler from dropping the otherwise
    // unused arguments.
    void SendPanelShowArgs(PanelType, const std::vector<int>& args) override { benchmark::DoNotOptimize(args.data()); }
    void SendArgs(PanelType, const std::vector<int>& args) override { benchmark::DoNotOptimize(args.data()); }
    void TriggerPanelHideEvent() override {}
};

// Three layers with the panel manager set up on them.
struct Scene {
    Scene() {
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        Out_Module::GameServices::ResetForTests();
        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        UIManager::Init(*menu, *base, *pop);
        // The path and the panel class are both set under the type that QuietPanel passes to its
        // base, before ShowPanel asks for that type.
        UIManager::panelPath[PanelType::TaskPanel] = "Test/ProbePanel";
        PanelRegistry::Register<QuietPanel>(PanelType::TaskPanel);
        UIManager::ShowPanel(PanelType::TaskPanel, PanelType::System, {});
    }
    // The body runs before the members are destroyed, so the game state is reset while the canvas
    // and its layers still exist.
    ~Scene() {
        Out_Module::GameServices::ResetForTests();
    }
    engine::ui::Canvas canvas;
    engine::ui::View* menu;
    engine::ui::View* base;
    engine::ui::View* pop;
};

void BM_GetSpriteCached(benchmark::State& state) {
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    // An untimed first lookup, so that the loop measures only repeated ones.
    SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "gold");
    for (auto _ : state) benchmark::DoNotOptimize(SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "gold"));
}
BENCHMARK(BM_GetSpriteCached);

void BM_ShowExistingPanel(benchmark::State& state) {
    Scene scene;
    const std::vector<int> args{1, 2};
    for (auto _ : state) UIManager::ShowPanel(PanelType::TaskPanel, PanelType::MainMenu, args);
}
BENCHMARK(BM_ShowExistingPanel);

void BM_SendMessageToPanel(benchmark::State& state) {
    Scene scene;
    const std::vector<int> args{1, 500};
    for (auto _ : state) UIManager::SendMessageToPanel(PanelType::MainMenu, PanelType::TaskPanel, args);
}
BENCHMARK(BM_SendMessageToPanel);

// One whole flight of a full pool of icons, frame by frame at 60 frames a second.
void BM_GoldFlight(benchmark::State& state) {
    Scene scene;
    auto& target = scene.menu->CreateChild("Gold");
    target.SetWorldPosition({100, 1800});
    UIManager::SetGoldTransAndCashTrans(target, target);
    auto& tasks = FlyReward::Instance->Owner().Tasks();
    for (auto _ : state) {
        // One iteration is a whole flight: time is stepped by hand until no task is left running,
        // so nothing waits on the real clock.
        UIManager::Fly_Reward(Reward::Gold, 100, {540, 960});
        while (tasks.RunningCount() > 0) engine::FrameLoop::Main().Advance(1.0 / 60);
    }
}
BENCHMARK(BM_GoldFlight);

}  // namespace
