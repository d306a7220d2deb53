#pragma once

#include <filesystem>

#include "app/GameHost.h"
#include "engine/ui/Button.h"

namespace app {

// A stand-in game until the real panels exist: one panel, "DemoPanel", built from its template, with a
// click counter and a button that changes colour and pulses. It keeps its count in <data-dir>/demo.json
// (when a data folder is given), written on focus loss, pause and quit like the game's record.
class DemoHost final : public GameHost {
public:
    static constexpr const char* kPanelName = "DemoPanel";
    static constexpr const char* kTemplate = "Out_Module/Prefabs/Demo/DemoPanel";

    bool Start(engine::ui::View& canvas, const HostContext& context, std::string& error) override;
    engine::ui::View* PanelRoot(std::string_view panelName) override;
    std::optional<bool> IsShown(std::string_view panelType) override;
    std::vector<std::string> VisiblePanels() override;
    std::optional<std::string> RecordJson() override;
    void OnFocusChanged(bool focused) override;
    void OnPauseChanged(bool paused) override;
    void OnQuit() override;

    int Clicks() const { return clicks_; }
    // Times the count was written (focus loss, pause, quit).
    int Saves() const { return saves_; }

private:
    void OnClick();
    void Save();
    void ShowCount();

    engine::ui::View* panel_ = nullptr;
    engine::ui::ViewRef button_;
    engine::ui::ViewRef counter_;
    std::filesystem::path saveFile_;
    int clicks_ = 0;
    int saves_ = 0;
};

}  // namespace app
