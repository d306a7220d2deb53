/*
 * Connects the game core and the loading panel to the subsystems that do their work, by storing
 * lambdas in their hook tables. The core's hooks are filled in the host wiring, while the loading
 * panel's two request steps are set only when the web-service client can send them. The lambdas
 * capture nothing and look up their targets when they run.
 */
#include "app/GameWiring.h"

#include "ads/AdjustEventLogger.h"
#include "ads/AnalyticsSink.h"
#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "online/Server.h"
#include "screens/Pop_LoadingPanel.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace app {

using Out_Module::ConfigManager;
using Out_Module::GameManager;
using Out_Module::LanguageManager;
using Out_Module::PanelType;
using Out_Module::UIManager;

namespace {

void Wire(Out_Module::GameHooks& hooks) {
    hooks.showPanel = [](PanelType panel, PanelType from, const std::vector<int>& args) {
        UIManager::ShowPanel(panel, from, args);
    };
    hooks.sendMessageToPanel = [](PanelType from, PanelType target, const std::vector<int>& args) {
        UIManager::SendMessageToPanel(from, target, args);
    };
    hooks.panelShow = [](PanelType panel) { return UIManager::PanelShow(panel); };
    hooks.languageInit = [] {
        LanguageManager::Init();
        // The query reads the save each time it is asked, so a later change of the flag is seen
        // without wiring again.
        LanguageManager::SetPackBQuery([] { return GameManager::SaveData().isPackBThisTime; });
    };
    hooks.localizedText = [](Out_Module::LanguageAreaEnum key) { return LanguageManager::GetMultiLanguageByArea(key); };
    hooks.languageIndex = [] { return static_cast<int>(LanguageManager::currentLanguage); };
    // Every event goes to the attribution SDK (once it exists) and to the in-memory sink kept for tests.
    hooks.sendEvent = [](const char* token, Out_Module::GameHooks::EventParams params) {
        // The logger has to come first: the next line moves `params` away, and a logger called
        // after it could find them empty.
        if (auto* logger = Out_Module::AdjustEventLogger::Instance) logger->SendNamed(token, params);
        Out_Module::AnalyticsSink::Send({token, std::move(params)});
    };
    hooks.drawDiceBoard = [] { return ConfigManager::GetRandomMiniDiceGridType(); };
    hooks.drawLuckySpinSlots = [] { return ConfigManager::GetDrawPhoneSpinRandomList(); };
    hooks.spinEnergyCost = [] { return ConfigManager::GetCurrentSpinNeedBingoTime(); };
    hooks.drawRivalName = [] { return ConfigManager::GetRandomName(); };
    hooks.taskTypes = [] { return ConfigManager::GetTaskTypeData(); };
    hooks.taskIds = [] { return ConfigManager::GetTaskAll_ID(); };
}

}  // namespace

void WireGameHooks() {
    // Every game lifetime's hooks take this wiring where they have not set their own.
    Wire(Out_Module::GameHooks::HostWiring());
}

void WireLoadingServices() {
    using Out_Module::Server;
    using Out_Module::Server_RequestType;
    // Both steps are cleared before the checks, so calling this again also drops a step set
    // earlier whose request can no longer be sent.
    auto& services = Out_Module::Pop_LoadingPanel::services;
    // Loading only waits for requests that can be sent at all.
    services.connectToGetFriendData = nullptr;
    services.connectToGetABTestConfig = nullptr;
    if (Server::CanRequest(Server_RequestType::FriendData)) {
        services.connectToGetFriendData = [](std::function<void()> ok) {
            // The client is looked up when the step runs, so no pointer to it is stored here. The
            // two null callbacks leave `ok` as the only one passed on.
            if (Server::Instance) Server::Instance->ConnectToGetFriendData(std::move(ok), nullptr, nullptr, false);
        };
    }
    if (Server::CanRequest(Server_RequestType::GetABTest)) {
        services.connectToGetABTestConfig = [](std::function<void()> ok) {
            if (Server::Instance) Server::Instance->ConnectToGetABTestConfig(std::move(ok), nullptr, nullptr, false);
        };
    }
}

// Leaves both steps as they are when neither request can be sent, so loading has nothing to ask of
// a client that is going away.
void UnwireLoadingServices() {
    auto& services = Out_Module::Pop_LoadingPanel::services;
    services.connectToGetFriendData = nullptr;
    services.connectToGetABTestConfig = nullptr;
}

}  // namespace app
