#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"

namespace Out_Module {

// How the game core reaches the panel manager, localisation and the toast view. The app (and tests)
// set these; unset hooks do nothing, report no panel as showing, and give a key's own name as its text
// ("1" for the cash multiplier) in language 0.
struct GameHooks {
    // Opens a panel: (panel, opened from, arguments).
    std::function<void(PanelType, PanelType, const std::vector<int>&)> showPanel;
    // Sends a message: (from, target, arguments).
    std::function<void(PanelType, PanelType, const std::vector<int>&)> sendMessageToPanel;
    // True while the panel is showing.
    std::function<bool(PanelType)> panelShow;
    // Loads localisation and picks the device language.
    std::function<void()> languageInit;
    // The localised text of a text key, by the key's name ("Money_Multiple", "Task_Des_PlayGame", ...).
    std::function<std::string(std::string_view)> localizedText;
    // The current language's index; 0 is English.
    std::function<int()> languageIndex;
    // Shows (true) or hides (false) the toast with its text.
    std::function<void(bool, const std::string&)> showTip;

    void ShowPanel(PanelType panel, PanelType from, const std::vector<int>& args) const {
        if (showPanel) showPanel(panel, from, args);
    }
    void SendMessageToPanel(PanelType from, PanelType target, const std::vector<int>& args) const {
        if (sendMessageToPanel) sendMessageToPanel(from, target, args);
    }
    bool PanelShow(PanelType panel) const { return panelShow ? panelShow(panel) : false; }
    std::string Text(std::string_view key) const {
        if (localizedText) return localizedText(key);
        return key == "Money_Multiple" ? std::string("1") : std::string(key);
    }
    int LanguageIndex() const { return languageIndex ? languageIndex() : 0; }
};

}  // namespace Out_Module
