#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rewards/PlaySummary.h"
#include "rewards/RewardAds.h"
#include "rewards/RewardPanels.h"
#include "screens/HomeScreensFixture.h"
#include "ui/FlyReward.h"
#include "ui/ToolManager.h"

namespace sidetest {

using Out_Module::PanelType;
using Out_Module::Reward;
using Out_Module::SaveData;

// One ad a panel asked for.
struct AdRequest {
    bool rewarded = false;
    std::string des;
    std::function<void()> callback;
};

// The home screen of a returning player with the side-game panels registered on their real templates;
// the remaining panels are probes. Ads are recorded: interstitials run their callback at once (as the ad
// manager does), rewarded videos pay only when the test says the video was watched.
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
        Out_Module::RewardAds::Install(
            [this](std::function<void()> rewarded, int, const std::string& des, std::function<void()>) {
                ads.push_back({true, des, std::move(rewarded)});
                return true;
            },
            [this](std::function<void()> callback, const std::string& des) {
                ads.push_back({false, des, {}});
                if (callback) callback();
            });
        Out_Module::PlaySummary::Install([this](Reward r, int n) { summary.emplace_back(r, n); });
    }
    void TearDown() override {
        Out_Module::RewardAds::Install({}, {});
        Out_Module::PlaySummary::Install({});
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
        paneltest::Calls().clear();
    }
    void Home() {
        Home([](SaveData&) {});
    }

    // Pays the last rewarded video asked for, as if it had been watched to the end.
    void WatchLastVideo() {
        for (auto it = ads.rbegin(); it != ads.rend(); ++it)
            if (it->rewarded) {
                auto pay = std::move(it->callback);
                it->callback = {};
                if (pay) pay();
                return;
            }
        ADD_FAILURE() << "no rewarded video was asked for";
    }
    int Rewarded() const {
        int n = 0;
        for (const auto& a : ads) n += a.rewarded;
        return n;
    }
    int Interstitials() const { return static_cast<int>(ads.size()) - Rewarded(); }

    template <class Panel>
    static Panel& PanelOf(PanelType type) {
        return *Instance(type)->template Get<Panel>();
    }
    static void Open(PanelType type, PanelType from, std::vector<int> args = {}) {
        Out_Module::UIManager::ShowPanel(type, from, args);
    }

    std::vector<AdRequest> ads;
    std::vector<std::pair<Reward, int>> summary;
};

}  // namespace sidetest
