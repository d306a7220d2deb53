#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bingo/BingoPanels.h"
#include "bingo/CardGenerate.h"
#include "bingo/Card_Item.h"
#include "bingo/Card_Next.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/FrameLoop.h"
#include "engine/Settings.h"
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

namespace playtest {

using Out_Module::CardGenerate;
using Out_Module::GameState;
using Out_Module::PanelType;
using Out_Module::Reward;
using Out_Module::SaveData;

// The real game panel on a design canvas over a clean game core: a returning player (past the tutorial) in
// pack A, the panels around the play either probes that record what reached them or missing. Time moves
// with Run (game clock and wall clock together).
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.SetUp();
        engine::Audio::UseSilent();
        engine::Settings::SetForTests({});
        Out_Module::LanguageManager::SetLanguageOverride("en");
        Out_Module::LanguageManager::Init();
        paneltest::Calls().clear();

        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
        ui = std::make_unique<engine::ui::UiSystem::FrameHook>(canvas.Root());
        Out_Module::UIManager::Init(*menu, *base, *pop);
        Out_Module::RegisterBingoPanels();
        game = std::make_unique<Out_Module::GameManager>();
        StoreRecord([](SaveData&) {});
    }

    void TearDown() override {
        game.reset();
        engine::Settings::SetForTests({});
        env.TearDown();
    }

    // Stores a returning player's record with `edit` applied (before the first look at the record).
    template <class Edit>
    void StoreRecord(Edit edit) {
        env.StoreRecord([&](SaveData& d) {
            d.hasGetNewPlayerReward = true;
            d.guideStep = 5;
            d.hasFirstGetExtraReward = {true, true, true};
            edit(d);
        });
    }

    // Opens the game panel with n cards as the main menu does and runs until the balls roll.
    void StartPlay(int n) {
        Out_Module::UIManager::ShowPanel(PanelType::GamePanel, PanelType::MainMenu, {n});
        RunUntil([] { return CardGenerate::gameState == GameState::Playing; }, 10.0);
    }

public:
    void Frame(double seconds = 1.0 / 60.0) {
        env.clock->Advance(seconds);
        engine::FrameLoop::Main().Advance(seconds);
    }
    void Run(double seconds, double step = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }
    // Runs frames until `done` holds (false when `limit` seconds pass first).
    template <class Done>
    bool RunUntil(Done done, double limit, double step = 1.0 / 60.0) {
        for (double t = 0; t < limit; t += step) {
            if (done()) return true;
            Frame(step);
        }
        return done();
    }

protected:
    static CardGenerate& Play() { return *CardGenerate::Instance; }
    static Out_Module::SaveData& Data() { return Out_Module::GameManager::SaveData(); }
    static Out_Module::Card_Item& Cell(int card, int x, int y) {
        return *Play().all_panel_cardItems[static_cast<std::size_t>(card)][static_cast<std::size_t>(x)]
                                          [static_cast<std::size_t>(y)];
    }
    static const Out_Module::Card_ItemData& CellData(int card, int x, int y) {
        return Play().all_panel_cardItem_Datas[static_cast<std::size_t>(card)][static_cast<std::size_t>(x)]
                                              [static_cast<std::size_t>(y)];
    }
    static bool Shown(PanelType type) { return Out_Module::UIManager::PanelShow(type); }
    // The probe calls of one kind ("show", "message", "hide") that reached a panel.
    static std::vector<paneltest::Call> CallsTo(PanelType type, const std::string& what) {
        std::vector<paneltest::Call> out;
        for (const auto& c : paneltest::Calls())
            if (c.panel == type && c.what == what) out.push_back(c);
        return out;
    }
    // Taps every closed cell whose number has been called, through its button; returns how many.
    static int DaubAll() {
        int tapped = 0;
        auto& play = Play();
        for (std::size_t p = 0; p < play.all_panel_cardItem_Datas.size(); ++p)
            for (int x = 0; x < 5; ++x)
                for (int y = 0; y < 5; ++y) {
                    const auto& cell = CellData(static_cast<int>(p), x, y);
                    if (cell.hasOpen) continue;
                    const auto& called = play.hasShowBallNums;
                    if (std::find(called.begin(), called.end(), cell.num) == called.end()) continue;
                    Cell(static_cast<int>(p), x, y).button.Click();
                    ++tapped;
                }
        return tapped;
    }

    static engine::ui::View& PanelRoot(PanelType type) { return *Out_Module::UIManager::panelGo[type].Get(); }

    vxtest::CoreEnvironment env;
    engine::ui::Canvas canvas;
    engine::ui::View* menu = nullptr;
    engine::ui::View* base = nullptr;
    engine::ui::View* pop = nullptr;
    std::unique_ptr<engine::ui::UiSystem::FrameHook> ui;
    std::unique_ptr<Out_Module::GameManager> game;
};

}  // namespace playtest
