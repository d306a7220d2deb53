#pragma once

// The real game core, texts, sprites and panel manager on a design canvas, for tests of panels through
// their real templates: the panels under test are registered for real, every other panel a given test
// touches is a probe that records what it is shown and sent. Time moves with Run / Frame (game clock and
// wall clock together).

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/FrameLoop.h"
#include "engine/JsonMapper.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "support/CoreEnvironment.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/PanelRegistry.h"
#include "ui/PanelTestSupport.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace vxtest {

class GameScene : public ::testing::Test {
protected:
    using PanelType = Out_Module::PanelType;

    // Loads the record (after `StoreRecord`, if any), the English texts and the three layers; `registerPanels`
    // registers the real panels, `probes` the stand-ins.
    template <class Register>
    void Open(Register registerPanels, std::initializer_list<PanelType> probes) {
        engine::Audio::UseSilent();
        Out_Module::LanguageManager::SetLanguageOverride(language);
        Out_Module::LanguageManager::Init();
        Out_Module::LanguageManager::SetPackBQuery([] { return Out_Module::GameManager::SaveData().isPackBThisTime; });
        paneltest::Calls().clear();

        game = std::make_unique<Out_Module::GameManager>();
        Out_Module::SaveManager::Init();
        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
        Out_Module::UIManager::Init(*menu, *base, *pop);
        ui = std::make_unique<engine::ui::UiSystem::FrameHook>(canvas.Root());
        registerPanels();
        paneltest::UseProbe(probes);
    }

    void SetUp() override { env.SetUp(); }

    void TearDown() override {
        ui.reset();
        game.reset();
        env.TearDown();
    }

    template <class Edit>
    void StoreRecord(Edit edit) {
        env.StoreRecord(edit);
    }

    void Frame(double seconds = 1.0 / 60.0) {
        env.clock->Advance(seconds);
        engine::FrameLoop::Main().Advance(seconds);
    }
    void Run(double seconds, double step = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }

    Out_Module::SaveData& Data() { return Out_Module::GameManager::SaveData(); }
    std::string RecordText() { return engine::JsonMapper::Serialize(Data()); }
    static bool Shown(PanelType type) { return Out_Module::UIManager::PanelShow(type); }
    template <class T>
    static T& Panel(PanelType type) {
        const auto it = Out_Module::UIManager::panelGo.find(type);
        if (it == Out_Module::UIManager::panelGo.end() || !it->second.Get()) throw std::runtime_error("no such panel");
        T* panel = it->second.Get()->Get<T>();
        if (!panel) throw std::runtime_error("panel of another kind");
        return *panel;
    }
    // The probe calls of one kind ("show", "message", "hide") that reached a panel.
    static std::vector<paneltest::Call> CallsTo(PanelType type, const std::string& what) {
        std::vector<paneltest::Call> out;
        for (const auto& c : paneltest::Calls())
            if (c.panel == type && c.what == what) out.push_back(c);
        return out;
    }
    static const std::string& Text(Out_Module::LanguageAreaEnum area) {
        return Out_Module::LanguageManager::GetMultiLanguageByArea(area);
    }
    // The toast's text while it shows, else "".
    std::string Tip() const { return game && game->TipVisible() ? game->TipText() : std::string(); }

    std::string language = "en";
    CoreEnvironment env;
    engine::ui::Canvas canvas;
    engine::ui::View* menu = nullptr;
    engine::ui::View* base = nullptr;
    engine::ui::View* pop = nullptr;
    std::unique_ptr<engine::ui::UiSystem::FrameHook> ui;
    std::unique_ptr<Out_Module::GameManager> game;
};

}  // namespace vxtest
