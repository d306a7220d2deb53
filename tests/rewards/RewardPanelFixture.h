/*
 * Sets up and tears down the reward panel tests, and gives them helpers to move time, watch ads
 * and read what the probes heard. SetUp builds from the bottom up: environment, panels, game, then
 * ads; TearDown undoes this backwards. Time moves in fixed frames through Run, so nothing timed
 * happens unless a test asks for it. The probes' call list and the analytics events are shared
 * static records, emptied at the end of SetUp so that a test starts with none.
 */
#pragma once

// The reward panels over the real game core, panel manager and ad manager on the desktop ad SDK; the
// panels that open them and that they report to are probes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AnalyticsSink.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/FrameLoop.h"
#include "engine/ads/DesktopAdSdk.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/UiSystem.h"
#include "rewards/RewardPanels.h"
#include "support/CoreEnvironment.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/PanelTestSupport.h"
#include "ui/ToolManager.h"
#include "ui/UIManager.h"

namespace rewardtest {

using Out_Module::PanelType;
using Out_Module::Reward;

class RewardPanelTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 30.0;

    void SetUp() override {
        env.SetUp();
        engine::Audio::UseSilent();
        Out_Module::LanguageManager::SetLanguageOverride("en");
        Out_Module::LanguageManager::Init();
        panels = std::make_unique<paneltest::PanelFixture>(false);
        Out_Module::UIManager::Init(*panels->menu, *panels->base, *panels->pop);
        ui = std::make_unique<engine::ui::UiSystem::FrameHook>(panels->canvas.Root());
        Out_Module::RegisterRewardPanels();
        paneltest::UseProbe({PanelType::WheelPanel, PanelType::DrawBoxPanel, PanelType::DrawPhonePanel,
                             PanelType::TaskPanel, PanelType::Mini_Dice, PanelType::MainMenu, PanelType::GamePanel});
        game = std::make_unique<Out_Module::GameManager>();
        // The host is a pointer into the game object, so TearDown clears it before the game goes.
        Out_Module::ToolManager::SetHost(&game->Runner());

        sdk = std::make_unique<engine::DesktopAdSdk>();
        // Loads take 0.1 s, so the Run(0.3) after Start leaves time for the first ads to be ready.
        sdk->SetLoadSeconds(0.1);
        sdk->SetShowSeconds(1.0);
        // An ad now stays on screen until the test calls Close, even after its 1.0 s are over.
        sdk->SetClosedByPlayer(true);
        ads = std::make_unique<Out_Module::AdsManager>(*sdk, Out_Module::AdsManager::Config{"key", "rv", "iv"});
        ads->Start();
        Run(0.3);
        // Interstitials may show from the start; tests that need the gap set it themselves.
        ads->interstialLasttime = ads->RealTime() - 100.0f;
        Data().isLockInterstialAd = false;
        // Every probe the tests talk to exists, so messages to them are recorded.
        for (PanelType p : {PanelType::WheelPanel, PanelType::DrawPhonePanel, PanelType::TaskPanel,
                            PanelType::Mini_Dice, PanelType::MainMenu, PanelType::GamePanel})
            Out_Module::UIManager::ShowPanel(p, PanelType::System, {});
        // Showing the probes above leaves records of its own, so the lists are emptied last.
        paneltest::Calls().clear();
        Out_Module::AnalyticsSink::Clear();
    }

    void TearDown() override {
        // The ad manager was built on a reference to the SDK and must go first.
        ads.reset();
        sdk.reset();
        Out_Module::ToolManager::SetHost(nullptr);
        game.reset();
        ui.reset();
        panels.reset();
        env.TearDown();
    }

    // Steps the clock before the frame loop, so a frame's work sees the new time. Part frames
    // round up, and the 1e-9 keeps rounding errors from adding one: 0.1 s is three frames of 1/30
    // s.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            env.clock->Advance(kFrame);
            engine::FrameLoop::Main().Advance(kFrame);
        }
    }
    // Plays the rewarded ad on screen to its end and closes it.
    void WatchToTheEnd() {
        // A failed assertion here leaves this helper but not the calling test, which runs on.
        ASSERT_TRUE(sdk->IsShowing());
        // 1.2 s is longer than the 1.0 s the ad plays, so the close counts as watched.
        Run(1.2);
        ASSERT_TRUE(sdk->Close());
        Run(0.1);
    }

    static Out_Module::SaveData& Data() { return Out_Module::GameManager::SaveData(); }
    engine::ui::View* Instance(PanelType type) const { return panels->Instance(type); }
    template <class T>
    T& Panel(PanelType type) const {
        // The panel must have been shown before and carry a T, as neither pointer is checked.
        return *Instance(type)->Get<T>();
    }
    static bool Shown(PanelType type) { return Out_Module::UIManager::PanelShow(type); }
    // The messages a probe received, as their argument lists.
    static std::vector<std::vector<int>> MessagesTo(PanelType type, PanelType from) {
        // Keeps the order of arrival and counts from the end of SetUp, so a later check in the
        // same test lists the earlier messages too.
        std::vector<std::vector<int>> out;
        for (const auto& c : paneltest::Calls())
            if (c.what == "message" && c.panel == type && c.from == from) out.push_back(c.args);
        return out;
    }
    static std::vector<std::string> AdIds() {
        // Gives token and id joined by a space, in the order logged; other events are skipped.
        std::vector<std::string> out;
        for (const auto& e : Out_Module::AnalyticsSink::Events())
            if (e.token == "TOKEN_ad" || e.token == "TOKEN_noads") out.push_back(e.token + " " + *e.Find("id"));
        return out;
    }
    static const std::string& Text(Out_Module::LanguageAreaEnum key) {
        return Out_Module::LanguageManager::GetMultiLanguageByArea(key);
    }
    static void Click(engine::ui::Button& button) {
        ASSERT_TRUE(button.CanBeClicked());
        button.Click();
    }

    vxtest::CoreEnvironment env;
    std::unique_ptr<paneltest::PanelFixture> panels;
    std::unique_ptr<engine::ui::UiSystem::FrameHook> ui;
    std::unique_ptr<Out_Module::GameManager> game;
    std::unique_ptr<engine::DesktopAdSdk> sdk;
    std::unique_ptr<Out_Module::AdsManager> ads;
};

}  // namespace rewardtest
