#pragma once

#include <memory>

#include "app/GameHost.h"
#include "core/GameServices.h"
#include "engine/DataFolderLock.h"
#include "engine/KeyValueStore.h"

namespace engine {
class DesktopAdSdk;
class DesktopAttributionSdk;
}  // namespace engine

namespace Out_Module {
class AdjustEventLogger;
class AdsManager;
class AdOverlayPanel;
class DeepLink;
class GameManager;
}  // namespace Out_Module

namespace app {

// The real game as the window loop and the headless driver see it: opens the save, builds the scene
// (background, the three panel layers, the web-service overlay, the toast) and starts the game manager.
class BingoGameHost final : public GameHost {
public:
    BingoGameHost();
    ~BingoGameHost() override;

    bool Start(engine::ui::View& canvas, const HostContext& context, std::string& error) override;
    void OnFirstFrameShown() override;
    int StartFailureStatus() const override { return startFailureStatus_; }
    engine::ui::View* PanelRoot(std::string_view panelName) override;
    engine::ui::View* FieldView(std::string_view panelName, std::string_view field) override;
    std::optional<bool> IsShown(std::string_view panelType) override;
    std::vector<std::string> VisiblePanels() override;
    std::string ClickBlocked(std::string_view panelName) override;
    std::string PanelNameOf(const engine::ui::View& view) override;
    std::optional<std::string> RecordJson() override;
    void OnFocusChanged(bool focused) override;
    void OnPauseChanged(bool paused) override;
    void OnQuit() override;
    std::string QuitError() const override;
    void OnCanvasResized(const engine::CanvasMetrics& metrics) override;

private:
    // The game's state: made fresh with the host and dropped after every other member (declared first).
    Out_Module::GameServices::Lifetime services_;
    // Builds the toast view the game manager shows and hides.
    void BuildToast(engine::ui::View& canvas);
    // Starts the ad and analytics services with their desktop stand-ins, the ad overlay and the loading
    // notice; `dataFolder` receives events.jsonl (none is written when it is empty).
    void StartAdsAndAnalytics(engine::ui::View& canvas, const HostContext& context,
                              const std::filesystem::path& dataFolder);

    // Held from before the save is opened until the process ends: one copy of the game per save folder.
    engine::DataFolderLock folderLock_;
    // What a failed Start exits with.
    int startFailureStatus_ = 1;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<Out_Module::GameManager> game_;
    // The SDK stand-ins outlive the managers that use them (members go in reverse order).
    std::unique_ptr<engine::DesktopAdSdk> adSdk_;
    std::unique_ptr<engine::DesktopAttributionSdk> attributionSdk_;
    std::unique_ptr<Out_Module::AdjustEventLogger> eventLogger_;
    std::unique_ptr<Out_Module::AdsManager> ads_;
    std::unique_ptr<Out_Module::DeepLink> deepLink_;
    Out_Module::AdOverlayPanel* adOverlay_ = nullptr;
    engine::ui::ViewRef adOverlayRoot_;
    engine::ui::ViewRef background_;
    engine::ui::ViewRef layers_[3];  // base, menu, pop-up: back to front
    engine::ui::ViewRef toast_;
    engine::ui::ViewRef toastText_;
    engine::ui::ViewRef serverOverlay_;
    bool quitSaved_ = false;
    // Set while the sound device waits for the first frame to be shown (HostContext::audioAfterFirstFrame).
    bool audioWaiting_ = false;
};

}  // namespace app
