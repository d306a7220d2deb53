#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/ads/DesktopAdSdk.h"
#include "rewards/RewardPanels.h"
#include "screens/HomeScreensFixture.h"
#include "ui/FlyReward.h"
#include "ui/ToolManager.h"

namespace sidetest {

using Out_Module::PanelType;
using Out_Module::Reward;
using Out_Module::SaveData;

// The desktop ad SDK, noting every ad it was asked to show.
class ShowRecordingSdk final : public engine::AdSdk {
public:
    void Initialize(std::string key, std::function<void()> done) override { inner.Initialize(std::move(key), std::move(done)); }
    bool IsInitialized() const override { return inner.IsInitialized(); }
    void SetCallbacks(engine::AdKind kind, engine::AdCallbacks c) override { inner.SetCallbacks(kind, std::move(c)); }
    void Load(engine::AdKind kind, std::string_view unit) override { inner.Load(kind, unit); }
    bool IsReady(engine::AdKind kind, std::string_view unit) const override { return inner.IsReady(kind, unit); }
    void Show(engine::AdKind kind, std::string_view unit, std::string_view placement) override {
        shows.emplace_back(kind, std::string(placement));
        inner.Show(kind, unit, placement);
    }

    engine::DesktopAdSdk inner;
    std::vector<std::pair<engine::AdKind, std::string>> shows;
};

// The home screen of a returning player with the side-game panels registered on their real templates;
// the remaining panels are probes. Ads come from the real ad manager on the desktop SDK: loads take 0.1 s,
// a stand-in ad plays 0.2 s and closes itself; interstitials stay locked as for a new player unless a
// test unlocks them.
class SideGamesTest : public hometest::HomeScreensTest {
protected:
    void SetUp() override {
        HomeScreensTest::SetUp();
        Out_Module::RegisterRewardPanels();
        const auto paths = Out_Module::UIManager::DefaultPanelPaths();
        for (PanelType type : {PanelType::TaskPanel, PanelType::MoneyBoxPanel, PanelType::PigHelpPanel,
                               PanelType::DrawBoxPanel, PanelType::DrawPhonePanel, PanelType::DrawPhoneHelpPanel,
                               PanelType::RankPanel})
            Out_Module::UIManager::panelPath[type] = paths.at(type);
        paneltest::UseProbe({PanelType::SlotsPanel, PanelType::PigHelpPanel, PanelType::EnterCashoutTaskPanel,
                             PanelType::GetSingleRewardPanel});
        sdk.inner.SetLoadSeconds(0.1);
        sdk.inner.SetShowSeconds(kAdSeconds);
        adsManager = std::make_unique<Out_Module::AdsManager>(sdk, Out_Module::AdsManager::Config{"key", "rv", "iv"});
    }
    void TearDown() override {
        adsManager.reset();
        HomeScreensTest::TearDown();
    }

    // A returning pack-B player past the tutorial on the home screen, with `edit` applied to the record.
    template <class Edit>
    void Home(Edit edit) {
        StoreRecord([&](SaveData& d) {
            d.isPackB = true;
            d.hasGetNewPlayerReward = true;
            d.guideStep = 5;
            edit(d);
        });
        LaunchToHome();
        adsManager->Start();
        Run(0.2);
        paneltest::Calls().clear();
    }
    void Home() {
        Home([](SaveData&) {});
    }

    // Lets the ad on screen play to its end and close.
    void WatchAd() { Run(kAdSeconds + 0.15); }
    // How many ads of a kind were shown so far.
    int Shows(engine::AdKind kind) const {
        int n = 0;
        for (const auto& [k, placement] : sdk.shows) n += k == kind;
        return n;
    }
    static constexpr double kAdSeconds = 0.2;

    template <class Panel>
    static Panel& PanelOf(PanelType type) {
        return *Instance(type)->template Get<Panel>();
    }
    static void Open(PanelType type, PanelType from, std::vector<int> args = {}) {
        Out_Module::UIManager::ShowPanel(type, from, args);
    }

    ShowRecordingSdk sdk;
    std::unique_ptr<Out_Module::AdsManager> adsManager;
};

}  // namespace sidetest
