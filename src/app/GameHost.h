#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/CanvasMetrics.h"
#include "engine/ui/View.h"

namespace app {

// Exit status when the game ran but its progress could not be saved at quit.
inline constexpr int kExitSaveFailed = 3;

// What the window loop and the headless driver hand the game when it starts.
struct HostContext {
    std::filesystem::path dataDir;  // where the game keeps its save (empty: the game's default)
    std::string language;           // language code asked for on the command line, empty for the device's
    engine::CanvasMetrics metrics;  // canvas size and screen factor at start
    bool headless = false;
    // The link the app was opened with (`--open-url`), empty for none.
    std::string openUrl;
    // Tools that must leave the player's save alone (the economy simulator): the record lives in memory only
    // and no event file is written.
    bool recordInMemory = false;
    // Settings put over those of the files and the environment once they are loaded (the simulator's
    // zero-length stand-in ads and its unset service addresses).
    std::map<std::string, std::string> settingOverrides;
    // Analytics events kept in memory for the driver's `events` command (the most recent ones).
    std::size_t keptEvents = 10000;
    // The size the analytics event file may reach before it is rotated (0: the desktop's default); the browser
    // keeps it small, since the file is copied to its storage with the record.
    std::uintmax_t maxEventFileBytes = 0;
    // Switches the fonts texts are drawn with to a language code; false with a reason when no installed font
    // covers it. The game calls it once it has picked its language.
    std::function<bool(std::string_view code, std::string& error)> setTextLanguage;
    // The sound device is opened, and the music started, only at OnFirstFrameShown: the window shows its
    // first frame without waiting for the device (or for its failure) and for the music's decoding.
    bool audioAfterFirstFrame = false;
};

// The game as the window loop and the headless driver see it: start-up, panel queries for scripts, and the
// lifecycle hooks through which the game saves.
class GameHost {
public:
    virtual ~GameHost() = default;

    // Builds the game's scene under `canvas` (the root view, sized to the canvas). False with a reason when
    // the game cannot start.
    virtual bool Start(engine::ui::View& canvas, const HostContext& context, std::string& error) = 0;
    // The exit status for a Start that failed: 1, or 2 (kExitSetupError) when the game was refused before it
    // wrote anything (another copy holds the save, a damaged asset).
    virtual int StartFailureStatus() const { return 1; }
    // Called once, after the first frame has been presented: work the first frame need not wait for.
    virtual void OnFirstFrameShown() {}

    // The root view of a panel by its name, if it has been created (shown or hidden).
    virtual engine::ui::View* PanelRoot(std::string_view panelName) = 0;
    // The view a panel's controller registered under a field name, if the panel exists.
    virtual engine::ui::View* FieldView(std::string_view panelName, std::string_view field) {
        (void)panelName;
        (void)field;
        return nullptr;
    }
    // Whether a panel is showing; nullopt when the name is not a panel type.
    virtual std::optional<bool> IsShown(std::string_view panelType) = 0;
    // Why a click on a panel would not reach it now (something covers the screen), or "".
    virtual std::string ClickBlocked(std::string_view panelName) {
        (void)panelName;
        return {};
    }
    // The name of the panel a view belongs to ("" when none), to say what covers a button.
    virtual std::string PanelNameOf(const engine::ui::View& view) {
        (void)view;
        return {};
    }
    // The visible panels, front to back.
    virtual std::vector<std::string> VisiblePanels() = 0;
    // The player record as JSON text, once the game has one.
    virtual std::optional<std::string> RecordJson() = 0;

    // The window gained or lost input focus.
    virtual void OnFocusChanged(bool focused) = 0;
    // The app was paused (minimised, hidden) or resumed.
    virtual void OnPauseChanged(bool paused) = 0;
    // The app is about to quit (window closed, SIGINT/SIGTERM, end of a script); the last chance to save.
    virtual void OnQuit() = 0;
    // Why the progress could not be kept at quit; empty when it was (the app then exits with kExitSaveFailed).
    virtual std::string QuitError() const { return {}; }
    // The canvas changed size (the window was resized).
    virtual void OnCanvasResized(const engine::CanvasMetrics& metrics) { (void)metrics; }
};

}  // namespace app
