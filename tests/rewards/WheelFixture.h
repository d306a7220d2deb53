#pragma once

// The real play with the real wheel and claim panels over the ad manager on the desktop ad SDK, and a way to
// replace the wheel's table so that each spin draws a chosen sector.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "bingo/PlayFixture.h"
#include "config/ConfigManager.h"
#include "engine/Resources.h"
#include "engine/ads/DesktopAdSdk.h"
#include "rewards/Pop_GetSingleReward.h"
#include "rewards/Pop_MoreSpinPanel.h"
#include "rewards/Pop_SlotsPanel.h"
#include "rewards/Pop_WheelPanel.h"
#include "rewards/RewardPanels.h"
#include "ui/ToolManager.h"

namespace wheeltest {

using Out_Module::Pop_WheelPanel;
using playtest::CardGenerate;
using playtest::GameState;
using playtest::PanelType;
using playtest::Reward;

// One row of a wheel table: kind, amount, the wheel spins (counted from 1) that must draw it, its weight and
// its multiples as (multiple, weight).
struct Sector {
    Reward kind;
    int amount;
    std::vector<int> forcedOnSpin;
    int weight = 10;
    std::vector<std::pair<int, int>> multiples = {};
};

class WheelTest : public playtest::PlayTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        PlayTest::SetUp();
        Out_Module::RegisterRewardPanels();
        Out_Module::ToolManager::SetHost(&game->Runner());
        sdk = std::make_unique<engine::DesktopAdSdk>();
        sdk->SetLoadSeconds(0.1);
        sdk->SetShowSeconds(1.0);
        sdk->SetClosedByPlayer(true);
        ads = std::make_unique<Out_Module::AdsManager>(*sdk, Out_Module::AdsManager::Config{"key", "rv", "iv"});
        ads->Start();
        Run(0.3);
        ads->interstialLasttime = ads->RealTime() - 100.0f;
        Data().isLockInterstialAd = false;
    }

    void TearDown() override {
        ads.reset();
        sdk.reset();
        Out_Module::ToolManager::SetHost(nullptr);
        engine::Resources::ClearTextOverrides();
        PlayTest::TearDown();
    }

    // Replaces the wheel's table of the configuration (the other tables stay as shipped). The player's spins
    // are counted before each draw, so the n-th spin of the player's life draws the row forced on n.
    static void UseWheel(const std::vector<Sector>& sectors) {
        nlohmann::json config = nlohmann::json::parse(engine::Resources::LoadText("Out_Module/Config"));
        nlohmann::json rows = nlohmann::json::array();
        for (const Sector& s : sectors) {
            nlohmann::json multiples = nlohmann::json::array();
            for (const auto& [m, w] : s.multiples) multiples.push_back({{"x", m}, {"y", w}});
            rows.push_back({{"rewardType", static_cast<int>(s.kind)},
                            {"rewardNum", s.amount},
                            {"weight", s.weight},
                            {"blackBox", s.forcedOnSpin},
                            {"appearLimitType", 0},
                            {"appearLimitMax", 0},
                            {"randomMultipleAndWeight", multiples}});
        }
        config["config_WheelRewards"] = rows;
        engine::Resources::SetTextOverride("Out_Module/Config", ".json", config.dump());
        Out_Module::ConfigManager::ClearCache();
    }

    static Pop_WheelPanel& Wheel() {
        return *Out_Module::UIManager::panelGo.at(PanelType::WheelPanel)->Get<Pop_WheelPanel>();
    }
    template <class T>
    static T& PanelOf(PanelType type) {
        return *Out_Module::UIManager::panelGo.at(type)->Get<T>();
    }
    // Runs until the wheel rests with a prize handed to its claim panel.
    bool RunToClaim(double limit = 10) {
        return RunUntil([] { return Shown(PanelType::WheelPanel) && Wheel().AwaitingClaim(); }, limit);
    }
    // Plays the rewarded ad on screen to its end and closes it.
    void WatchToTheEnd() {
        ASSERT_TRUE(sdk->IsShowing());
        Run(1.1);
        ASSERT_TRUE(sdk->Close());
        Run(0.1);
    }
    // Closes an interstitial once it may be closed, if one shows.
    void SitThroughInterstitial() {
        if (!sdk->IsShowing()) return;
        Run(1.1);
        ASSERT_TRUE(sdk->Close());
        Run(0.1);
    }
    // Closes whichever claim panel has the wheel's prize, as a player declining it would.
    static void DeclineClaim() {
        Data().key = 0;  // no key claim may open the key boxes in the middle
        if (Shown(PanelType::GetSingleRewardPanel))
            PanelOf<Out_Module::Pop_GetSingleReward>(PanelType::GetSingleRewardPanel).closeButton.Click();
        else if (Shown(PanelType::SlotsPanel))
            PanelOf<Out_Module::Pop_SlotsPanel>(PanelType::SlotsPanel).closeButton.Click();
        else if (Shown(PanelType::MoreSpinPanel))
            PanelOf<Out_Module::Pop_MoreSpinPanel>(PanelType::MoreSpinPanel).closeButton.Click();
    }
    static void Click(engine::ui::Button& button) {
        ASSERT_TRUE(button.CanBeClicked());
        button.Click();
    }

    std::unique_ptr<engine::DesktopAdSdk> sdk;
    std::unique_ptr<Out_Module::AdsManager> ads;
};

}  // namespace wheeltest
