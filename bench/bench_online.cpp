#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/GameServices.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UiSystem.h"
#include "online/FriendList.h"
#include "online/OnlinePanels.h"
#include "online/Server.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace {
using namespace Out_Module;

constexpr int kFriends = 200;

// A friend-data reply as the game service sends it, with `count` friends (three in five direct).
std::string FriendReply(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i) list += ',';
        list += R"({"user_img":)" + std::to_string(1001 + i % 24) + R"(,"yestday_doller":)" +
                std::to_string(i % 17) + R"(.25,"distance":)" + std::to_string(i % 5 < 3 ? 1 : 2) +
                R"(,"user_name":"Player )" + std::to_string(i) + R"(","user_level":)" +
                std::to_string(i % 40) + R"(,"user_time":"2026-04-01","sum_coin":)" +
                std::to_string((i * 37) % 900) + "}";
    }
    return R"({"invite_data":{"yestday_team_all":120,"user_title":1004,"invite_num":3,"invite_reward_num":1,)"
           R"("up_user":false,"up_user_id":"","user_total":1234.5,"reward_conf":{"invite_receive":3,"invite_flag":3,)"
           R"("lt_flag_type":23,"lt_flag_num":50,"gt_flag_type":1,"gt_flag_num":500,"invite_end":10,)"
           R"("end_flag_type":0,"end_flag_num":0},"two_user_list":[)" +
           list + R"(]},"self_code":"VX42","uuid":"u-1","user_name":"Mia"})";
}

// The game core on an in-memory save with the log off.
struct Core {
    Core() {
        engine::Log::SetEnabled(false);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::Settings::SetForTests({});
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12, 0, 0));
        engine::Clock::Install(clock);
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        LanguageManager::SetLanguageOverride("en");
        LanguageManager::Init();
    }
    // Ends this game lifetime and begins the next on the same store.
    void Relaunch() {
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        LanguageManager::SetLanguageOverride("en");
        LanguageManager::Init();
    }
    ~Core() {
        Out_Module::GameServices::ResetForTests();
        engine::Clock::Install(nullptr);
    }
    engine::MemoryKeyValueStore store;
    std::shared_ptr<engine::ManualClock> clock;
};

// Mapping a friend-data reply with 200 friends and storing it in the record.
void BM_FriendReplyMapAndStore(benchmark::State& state) {
    Core core;
    const std::string body = FriendReply(kFriends);
    for (auto _ : state) {
        const bool stored = Server::StoreReply(Server_RequestType::FriendData, body);
        benchmark::DoNotOptimize(stored);
    }
    if (GameManager::SaveData().friendData.two_user_list.size() != kFriends)
        state.SkipWithError("not stored");
}
BENCHMARK(BM_FriendReplyMapAndStore)->Unit(benchmark::kMicrosecond);

// The three panel layers on a design canvas with the friend data of 200 friends stored.
struct FriendScreens {
    // Begins a new game lifetime on the same store with the friend data stored: no panel made, no template
    // read and no sheet loaded, so the next opening is a first one.
    void Fresh() {
        canvas.reset();
        engine::ui::TemplateLibrary::Shared().Clear();
        core.Relaunch();
        RegisterOnlinePanels();
        Server::StoreReply(Server_RequestType::FriendData, FriendReply(kFriends));
        canvas = std::make_unique<engine::ui::Canvas>();
        auto& root = canvas->Root();
        auto& menu = root.CreateChild("MenuRoot");
        auto& base = root.CreateChild("BasePanelRoot");
        auto& pop = root.CreateChild("PopPanelRoot");
        for (auto* layer : {&menu, &base, &pop}) layer->StretchToParent();
        UIManager::Init(menu, base, pop);
    }
    void Layout() { engine::ui::UiSystem::Update(canvas->Root(), 1.0f / 60.0f); }

    Core core;
    std::unique_ptr<engine::ui::Canvas> canvas;
};

// Opening the friend list the first time in a run: template read, 200 rows made and filled, first layout.
void BM_FriendListFirstOpen(benchmark::State& state) {
    FriendScreens screens;
    for (auto _ : state) {
        state.PauseTiming();
        screens.Fresh();
        state.ResumeTiming();
        UIManager::ShowPanel(PanelType::FriendList, PanelType::Friend, {});
        screens.Layout();
    }
    const auto it = UIManager::panelGo.find(PanelType::FriendList);
    if (it == UIManager::panelGo.end() || !it->second ||
        it->second->Get<FriendList>()->all_friends.size() < 120)
        state.SkipWithError("the friend list did not open with its rows");
}
BENCHMARK(BM_FriendListFirstOpen)->Unit(benchmark::kMillisecond);

// Switching between the direct (120) and indirect (80) tabs, with the layout that follows.
void BM_FriendListSwitchTab(benchmark::State& state) {
    FriendScreens screens;
    screens.Fresh();
    UIManager::ShowPanel(PanelType::FriendList, PanelType::Friend, {});
    screens.Layout();
    auto& list = *UIManager::panelGo[PanelType::FriendList]->Get<FriendList>();
    bool direct = false;
    for (auto _ : state) {
        list.SetFriendListShow(direct);
        screens.Layout();
        direct = !direct;
    }
}
BENCHMARK(BM_FriendListSwitchTab)->Unit(benchmark::kMillisecond);

}  // namespace
