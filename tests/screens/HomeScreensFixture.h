#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/CoreEnvironment.h"
#include "ads/AnalyticsSink.h"
#include "config/ConfigManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/StartupContext.h"
#include "core/SaveManager.h"
#include "engine/BuildInfo.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "screens/Base_MainPanel.h"
#include "screens/MainMenuPanel.h"
#include "bingo/CardGenerate.h"
#include "screens/Pop_LoadingPanel.h"
#include "screens/ScreenPanels.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/PanelRegistry.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"
#include "ui/PanelTestSupport.h"

namespace hometest {

using Out_Module::PanelType;

// The real game core and panel manager on a design canvas, with the home screens registered and every other
// panel a probe that records what it is shown and sent. Time moves with `Run` (game clock and wall clock).
class HomeScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.SetUp();
        engine::Audio::UseSilent();
        engine::Settings::SetForTests({{"package_id", "com.vexoria.bingo"}});
        Out_Module::LanguageManager::SetLanguageOverride("en");
        paneltest::Calls().clear();

        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
        ui = std::make_unique<engine::ui::UiSystem::FrameHook>(canvas.Root());

        Out_Module::RegisterScreenPanels();
        paneltest::UseProbe({PanelType::GetSingleCashPanel, PanelType::GetMoreBingoCardsPanel, PanelType::HelpPanel,
                             PanelType::CashoutPanel, PanelType::EnterCashoutTaskPanel, PanelType::GamePanel,
                             PanelType::GuidePanel, PanelType::Friend, PanelType::SettingPanel,
                             PanelType::BackToMainPanel, PanelType::TaskPanel, PanelType::DrawPhonePanel,
                             PanelType::MoneyBoxPanel, PanelType::GetSingleRewardPanel, PanelType::Mini_Menu,
                             PanelType::Mini_Dice});
    }

    void TearDown() override {
        game.reset();
        engine::Settings::SetForTests({});
        env.TearDown();
    }

    // Stores a record as the game would have written it: a new player's record with `edit` applied.
    template <class Edit>
    void StoreRecord(Edit edit) {
        env.StoreRecord(edit);
    }

    // Starts the game as the app does: the record is loaded and the loading panel shown.
    void Launch(float canvasHeight = 1920.0f) {
        game = std::make_unique<Out_Module::GameManager>();
        Out_Module::StartupContext context;
        context.canvasHeight = canvasHeight;
        context.initPanelLayers = [this] { Out_Module::UIManager::Init(*menu, *base, *pop); };
        game->Start(context);
    }

    // Launches and runs until loading has ended (one second with no service to wait for), so the home screen
    // has just appeared.
    void LaunchToHome() {
        Launch();
        for (int i = 0; i < 7 * 60 && !Out_Module::GameManager::isLoadingEnd; ++i) Frame(1.0 / 60.0);
        ASSERT_TRUE(Out_Module::GameManager::isLoadingEnd);
    }

    // Moves the wall clock and the frame loop on together.
    void Run(double seconds, double step = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }
    void Frame(double seconds) {
        clock->Advance(seconds);
        engine::FrameLoop::Main().Advance(seconds);
    }

    Out_Module::SaveData& Data() { return Out_Module::GameManager::SaveData(); }
    static bool Shown(PanelType type) { return Out_Module::UIManager::PanelShow(type); }
    static engine::ui::View* Instance(PanelType type) {
        const auto it = Out_Module::UIManager::panelGo.find(type);
        return it == Out_Module::UIManager::panelGo.end() ? nullptr : it->second.Get();
    }
    static Out_Module::MainMenuPanel& Menu() { return *Instance(PanelType::MainMenu)->Get<Out_Module::MainMenuPanel>(); }
    static Out_Module::Base_MainPanel& Main() { return *Instance(PanelType::MainPanel)->Get<Out_Module::Base_MainPanel>(); }

    // The probe calls of one kind ("show", "message") that reached a panel.
    static std::vector<paneltest::Call> CallsTo(PanelType type, const std::string& what) {
        std::vector<paneltest::Call> out;
        for (const auto& c : paneltest::Calls())
            if (c.panel == type && c.what == what) out.push_back(c);
        return out;
    }
    static std::string SpriteOf(engine::ui::Button& button) {
        return button.Owner().Get<engine::ui::Image>()->Sprite();
    }
    static bool Visible(const engine::ui::Component& c) { return c.Owner().ActiveInHierarchy(); }
    static const std::string& Text(Out_Module::LanguageAreaEnum area) {
        return Out_Module::LanguageManager::GetMultiLanguageByArea(area);
    }

    vxtest::CoreEnvironment env;
    engine::MemoryKeyValueStore& store = env.store;
    std::shared_ptr<engine::ManualClock>& clock = env.clock;
    engine::ui::Canvas canvas;
    engine::ui::View* menu = nullptr;
    engine::ui::View* base = nullptr;
    engine::ui::View* pop = nullptr;
    std::unique_ptr<engine::ui::UiSystem::FrameHook> ui;
    std::unique_ptr<Out_Module::GameManager> game;
};

}  // namespace hometest
