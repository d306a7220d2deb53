#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdjustEventLogger.h"
#include "ads/AdsManager.h"
#include "ads/AnalyticsSink.h"
#include "ads/DeepLink.h"
#include "app/BingoGameHost.h"
#include "app/DeviceDriverCommands.h"
#include "app/HeadlessDriver.h"
#include "app/Stage.h"
#include "bingo/BingoState.h"
#include "bingo/CardGenerate.h"
#include "config/ConfigState.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/GameServices.h"
#include "core/SaveManager.h"
#include "engine/Random.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/ViewRenderer.h"
#include "online/FriendList.h"
#include "online/OnlineState.h"
#include "online/Server.h"
#include "rewards/BoxItem.h"
#include "screens/Pop_LoadingPanel.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/FlyReward.h"
#include "ui/LanguageManager.h"
#include "ui/PanelRegistry.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"
#include "ui/UiState.h"

// Two game lifetimes in one process: everything the first one left behind is gone before the second starts,
// so the second plays exactly as the first did.

namespace {

using namespace Out_Module;

const engine::DateTime kStart = engine::DateTime::FromCivil(2026, 6, 1, 10, 0, 0);

// One lifetime of the real game, headless, with its record in memory: built, driven by a script, torn down.
// The host outlives the stage its views hang under, as in the game's own main.
struct Lifetime {
    app::BingoGameHost host;
    app::Stage stage{540, 960};
    engine::SoftwareTarget target{540, 960};
    std::ostringstream out, err;
    std::unique_ptr<app::HeadlessDriver> driver;

    std::string Start() {
        engine::Random::Shared().Seed(11);
        app::InstallHeadlessDevice();
        std::string error;
        if (!target.Renderer().SetLanguage("en", &error)) return error;
        app::HostContext context;
        context.recordInMemory = true;
        context.language = "en";
        context.metrics = stage.Metrics();
        context.headless = true;
        context.setTextLanguage = [this](std::string_view code, std::string& why) {
            return target.Renderer().SetLanguage(code, &why);
        };
        driver = std::make_unique<app::HeadlessDriver>(stage, host, target, kStart, out, err);
        if (!host.Start(stage.Root(), context, error)) return error;
        // A returning player past the tutorial (its plays are fixed), so the cards come from the generator.
        SaveData& d = GameManager::SaveData();
        d.guideStep = 5;
        d.hasGetNewPlayerReward = true;
        d.hasFirstGetExtraReward = {true, true, true};
        return {};
    }
    // Runs script lines; their output, or the failure.
    std::string Run(const std::string& script) {
        out.str({});
        std::istringstream in(script);
        if (driver->Run(in) != 0) return "failed: " + err.str();
        return out.str();
    }
};

// Loading and the home screen, then a play daubed as the balls come (called numbers, lines, rewards, the
// wheel), its end, and what the analytics service was sent.
const char* const kScript =
    "wait 6\npanels\nrecord\ngrant PlayBingoTicket 8\ngrant Key 2\nclick MainPanel.playButton\n"
    "wait 30\ndaub\nstate\nwait 30\ndaub\nstate\nwheel\nwait 120\nstate\npanels\nrecord\nevents\n";

// The output with the record's `latestTimeSeen` taken out: it is the moment of the last autosave, which the
// engine's frame loop times by its running time, and that goes on from one lifetime to the next.
std::string WithoutSaveMoments(const std::string& out) {
    std::istringstream in(out);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        auto json = nlohmann::ordered_json::parse(line, nullptr, false);
        if (json.is_object() && json.contains("latestTimeSeen")) {
            json.erase("latestTimeSeen");
            line = json.dump();
        }
        kept += line + "\n";
    }
    return kept;
}

// One piece of the game's state: how a lifetime may leave it changed, and how a fresh one finds it.
struct Piece {
    const char* name;
    std::function<void()> change;
    std::function<bool()> fresh;
};

std::vector<Piece> Pieces() {
    static int listener = 0;
    return {
        {"GameManager::Instance", [] {}, [] { return GameManager::Instance == nullptr; }},
        {"GameManager flags", [] { GameManager::IsBigScreen = GameManager::WillSetPackB = GameManager::NewPlayerPackBEventOwed = GameManager::isIOS = GameManager::isWatchAd = true; GameManager::ExpandCoe = 2; },
         [] { return !GameManager::IsBigScreen && !GameManager::WillSetPackB && !GameManager::NewPlayerPackBEventOwed && !GameManager::isLoadingEnd && !GameManager::isIOS && !GameManager::isWatchAd && GameManager::ExpandCoe == 1.0f; }},
        {"GameManager::hooks", [] { GameManager::hooks.cardStockChanged = [](int, PanelType) {}; },
         [] { return !GameManager::hooks.showTip && !GameManager::hooks.cardStockChanged && !GameManager::hooks.showPanel; }},
        {"the record and its saves", [] { SaveManager::RequestSave(); SaveManager::FriendDataChanged(); },
         [] { return !SaveManager::saveData && SaveManager::SavesWritten() == 0 && !SaveManager::SavePending() && !SaveManager::FriendDataPending() && SaveManager::LastSaveError().empty(); }},
        {"the event table", [] { EventManager::AddListener(EventType::UpdateKeyShow, CallBack<>(&listener, [] {})); },
         [] { return EventManager::m_EventTable.empty(); }},
        {"the panel registry and layers", [] { UIManager::inviteOkCount = 3; UIManager::guideMaskSize = {5, 5}; UIManager::panelPath[PanelType::TaskPanel] = "Test/ProbePanel"; },
         [] { return UIManager::panelGo.empty() && UIManager::panelLoadedResource.empty() && !UIManager::MenuRoot && !UIManager::PopPanelRoot && !UIManager::goldTrans && !UIManager::keyTrans[0] && UIManager::inviteOkCount == 0 && UIManager::guideMaskSize.x == 0 && UIManager::panelPath == UIManager::DefaultPanelPaths() && !PanelRegistry::Find(PanelType::GamePanel); }},
        {"the reward flight and the button sound", [] { ButtonClickEvents::SetClickSound([] {}); },
         [] { return FlyReward::Instance == nullptr && !uiState().clickSound; }},
        {"the panel manager's hooks and the layout host", [] { UIManager::SetKeyCountQuery([] { return 3; }); },
         [] { const auto& ui = uiState(); return !ui.uiManager.playController && !ui.uiManager.cashoutUnlocked && !ui.uiManager.keyCount && !ui.toolHost && !ui.builtInHost; }},
        {"the configuration read", [] {}, [] { const auto& c = configState(); return !c.configAsset && !c.robotNameList && !c.miniConfigAsset && !c.abTestAsset; }},
        {"the invite-reward offer", [] { onlineState().inviteRewardOfferHeld = true; }, [] { return !onlineState().inviteRewardOfferHeld; }},
        {"texts", [] {}, [] { return LanguageManager::currentLanguage == LanguageCountryEnum::LanguageTypeNum && LanguageManager::multi_language_differ_country.empty() && !LanguageManager::multi_language_differ_area; }},
        {"sounds", [] {}, [] { return AudioManager::allPlayer.empty() && !AudioManager::bgmAs && AudioManager::loadedAudioclipDic.empty() && AudioManager::loadedBallNumClipDic.empty() && !AudioManager::Root; }},
        {"sprite sheets", [] { SpriteManager::SetSheetPathForTests(SpriteAtlas_Name::MainMenu, ""); },
         [] { return SpriteManager::SheetLoadCount() == 0 && SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "cash") != nullptr; }},
        {"the play", [] { CardGenerate::gameState = GameState::GameOver; CardPlayRules::BingoCount = 4; },
         [] { return CardGenerate::gameState == GameState::Unknow && !CardGenerate::Instance && CardPlayRules::BingoCount == 0 && !bingoState().generator; }},
        {"ads and analytics", [] { AdjustEventLogger::ifa = "38400000-8cf0-11bd-b23e-10b96e40000d"; AnalyticsSink::Send({"tok", {}}); },
         [] { return !AdsManager::_instance && !AdjustEventLogger::Instance && AdjustEventLogger::ifa.empty() && !DeepLink::Instance && AnalyticsSink::Events().empty(); }},
        {"the web-service client", [] { Server::localCountry = "de"; Server::isConnecting = true; Server::connectTimeoutSeconds = 1; },
         [] { return !Server::Instance && Server::localCountry.empty() && !Server::isConnecting && Server::getdata_uri_dic.empty() && !Server::advertisingIdQuery && Server::connectTimeoutSeconds == 10.0 && Server::totalTimeoutSeconds == 20.0; }},
        {"friend lists", [] { FriendList::direct_friend_list.resize(3); FriendList::indirect_friend_list.resize(2); },
         [] { return FriendList::direct_friend_list.empty() && FriendList::indirect_friend_list.empty(); }},
        {"loading services", [] { Pop_LoadingPanel::featureSwitchTotalTimeout = 1; },
         [] { return !Pop_LoadingPanel::services.connectToGetFriendData && !Pop_LoadingPanel::services.sendEmail && Pop_LoadingPanel::featureSwitchConnectTimeout == 10.0 && Pop_LoadingPanel::featureSwitchTotalTimeout == 15.0; }},
        {"the key boxes", [] { BoxItem::parent = reinterpret_cast<Pop_DrawBoxPanel*>(&listener); },
         [] { return BoxItem::parent == nullptr; }},
    };
}

}  // namespace

TEST(GameLifetime, ASecondLifetimeInTheSameProcessFindsEveryPieceOfStateFreshAndPlaysAsTheFirst) {
    engine::ViewRenderer::InstallSpriteSizeProvider();
    const unsigned before = GameServices::Generation();
    std::string first;
    {
        Lifetime game;
        ASSERT_EQ(game.Start(), "");
        EXPECT_EQ(GameServices::Generation(), before + 1) << "the host begins a lifetime";
        first = game.Run(kScript);
        ASSERT_EQ(first.rfind("failed", 0), std::string::npos) << first;
        // Whatever the play did not touch is changed by hand, so that nothing can pass by never changing.
        for (const Piece& p : Pieces()) p.change();
    }
    for (const Piece& p : Pieces()) EXPECT_TRUE(p.fresh()) << p.name << " outlived the game's host";

    Lifetime again;
    ASSERT_EQ(again.Start(), "");
    EXPECT_EQ(WithoutSaveMoments(again.Run(kScript)), WithoutSaveMoments(first)) << "the second lifetime plays as the first did";
}

TEST(GameLifetime, TheOneResetForTestsMakesEveryPieceFresh) {
    for (const Piece& p : Pieces()) p.change();
    GameServices::ResetForTests();
    for (const Piece& p : Pieces()) EXPECT_TRUE(p.fresh()) << p.name;
}
