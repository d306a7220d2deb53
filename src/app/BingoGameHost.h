#pragma once

#include <memory>

#include "app/GameHost.h"
#include "engine/KeyValueStore.h"

namespace Out_Module {
class GameManager;
}

namespace app {

// The real game as the window loop and the headless driver see it: opens the save, builds the scene
// (background, the three panel layers, the web-service overlay, the toast) and starts the game manager.
class BingoGameHost final : public GameHost {
public:
    BingoGameHost();
    ~BingoGameHost() override;

    bool Start(engine::ui::View& canvas, const HostContext& context, std::string& error) override;
    engine::ui::View* PanelRoot(std::string_view panelName) override;
    engine::ui::View* FieldView(std::string_view panelName, std::string_view field) override;
    std::optional<bool> IsShown(std::string_view panelType) override;
    std::vector<std::string> VisiblePanels() override;
    std::optional<std::string> RecordJson() override;
    void OnFocusChanged(bool focused) override;
    void OnPauseChanged(bool paused) override;
    void OnQuit() override;
    std::string QuitError() const override;
    void OnCanvasResized(const engine::CanvasMetrics& metrics) override;

private:
    // Builds the toast view the game manager shows and hides.
    void BuildToast(engine::ui::View& canvas);

    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<Out_Module::GameManager> game_;
    engine::ui::ViewRef background_;
    engine::ui::ViewRef layers_[3];  // base, menu, pop-up: back to front
    engine::ui::ViewRef toast_;
    engine::ui::ViewRef toastText_;
    engine::ui::ViewRef serverOverlay_;
    bool quitSaved_ = false;
};

}  // namespace app
