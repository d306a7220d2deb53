#include "core/GameLifecycle.h"

#include "core/GameManager.h"
#include "core/PendingClaims.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "core/StartupContext.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/TaskRunner.h"

namespace Out_Module {

GameLifecycle::~GameLifecycle() { DetachSaves(); }

void GameLifecycle::DetachSaves() {
    if (savesAttached_) SaveManager::DetachFrameLoop();
    savesAttached_ = false;
}

void GameLifecycle::Start(const StartupContext& context) {
    GameManager::Instance = &game_;
    engine::Log::SetEnabled(false);
    GameManager::isIOS = false;
    game_.Runner().Loop().SetTargetFrameRate(60);
    // Localisation loads here and learns from the record which pack's texts to give (the host's hook).
    GameManager::hooks.LanguageInit();
    // Requested saves and the autosave run at the end of each frame from here on.
    SaveManager::AttachFrameLoop(game_.Runner().Loop());
    savesAttached_ = true;
    // The record loads once a run; an earlier read may already have loaded it, and reloading would
    // drop its changes and leave references to the old instance dangling.
    if (!SaveManager::saveData) SaveManager::Init();
    if (context.initPanelLayers) context.initPanelLayers();
    if (context.initAudio) context.initAudio();
    GameManager::ExpandCoe = context.canvasHeight / 1920.0f;
    // Taller than the design, as the flag's name says: a shorter screen (a tablet) has less room, not more,
    // and must not push its top controls down.
    GameManager::IsBigScreen = GameManager::ExpandCoe > 1.0f;
    GameManager::canvasScaleX_ = context.canvasScaleX;
    GameManager::canvasScaleY_ = context.canvasScaleY;
    if (context.scaleBackground) context.scaleBackground(GameManager::ExpandCoe);
    game_.StartCardRefillTimer();
    GameManager::hooks.ShowPanel(PanelType::LoadingPanel, PanelType::System, {});
}

void GameLifecycle::OnLoadingEnd() {
    auto& hooks = GameManager::hooks;
    if (GameManager::WillSetPackB) GameManager::SetIsPackB();
    if (GameManager::NewPlayerPackBEventOwed) {
        GameManager::NewPlayerPackBEventOwed = false;
        GameManager::SendAdjustSetPackBEvent();
    }
    auto& d = GameManager::SaveData();
    d.isPackBThisTime = d.isPackB;
    if (d.mode.empty()) GameManager::ChangeABTestMode("A", true);
    GameManager::SendAdjustGameStartEvent();
    GameManager::isLoadingEnd = true;
    hooks.ShowPanel(PanelType::MainMenu, PanelType::System, {});
    hooks.ShowPanel(PanelType::MainPanel, PanelType::System, {});
    // The player hears about a damaged save on the home screen, where the toast is seen.
    switch (SaveManager::LastLoadOutcome()) {
        case SaveManager::LoadOutcome::Repaired:
            game_.ShowTip(hooks.Text(LanguageAreaEnum::Tip_RecordRepaired), GameManager::RecordNoticeTipSeconds);
            break;
        case SaveManager::LoadOutcome::Restarted:
            game_.ShowTip(hooks.Text(LanguageAreaEnum::Tip_RecordRestarted), GameManager::RecordNoticeTipSeconds);
            break;
        default: break;
    }
    // A prize left on a claim panel when the app was last killed comes back now, on the home screen.
    PendingClaims::OfferAtLaunch();
}

bool GameLifecycle::SaveOnLifecycle(const char* why) {
    // The app may not come back from here, so the save is flushed to the disk as well.
    if (SaveManager::TrySave(true)) return true;
    engine::Log::Error("could not save the player record on {}: {}", why, SaveManager::LastSaveError());
    return false;
}

void GameLifecycle::OnFocus(bool focus) {
    game_.isFocus = focus;
    if (!focus && !SaveOnLifecycle("focus loss"))
        game_.ShowTip(GameManager::hooks.Text(LanguageAreaEnum::Tip_SaveFailed), GameManager::SaveFailedTipSeconds);
}

void GameLifecycle::OnPause(bool paused) {
    if (paused && !SaveOnLifecycle("pause"))
        game_.ShowTip(GameManager::hooks.Text(LanguageAreaEnum::Tip_SaveFailed), GameManager::SaveFailedTipSeconds);
}

void GameLifecycle::OnQuit() {
    quitSaveError_.clear();
    if (!SaveOnLifecycle("quit")) quitSaveError_ = "the progress could not be saved: " + SaveManager::LastSaveError();
}

}  // namespace Out_Module
