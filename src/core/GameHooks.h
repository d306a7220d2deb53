#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "ui/LanguageEnums.h"

namespace Out_Module {

// How the game core reaches the panel manager, localisation and the toast view. An unset hook goes to
// UIManager or LanguageManager; the app and tests may set any of them to stand in.
struct GameHooks {
    // Opens a panel: (panel, opened from, arguments).
    std::function<void(PanelType, PanelType, const std::vector<int>&)> showPanel;
    // Sends a message: (from, target, arguments).
    std::function<void(PanelType, PanelType, const std::vector<int>&)> sendMessageToPanel;
    // True while the panel is showing.
    std::function<bool(PanelType)> panelShow;
    // Loads localisation and picks the device language.
    std::function<void()> languageInit;
    // The localised text of a text key.
    std::function<std::string(LanguageAreaEnum)> localizedText;
    // The current language's index; 0 is English.
    std::function<int()> languageIndex;
    // Shows (true) or hides (false) the toast with its text; without it the toast has no view.
    std::function<void(bool, const std::string&)> showTip;
    // Told of every change to the card stock: (change, the panel that made it). The refill timer's card
    // comes from MainPanel, cards spent on a play are negative. Tools keep their accounts with it.
    std::function<void(int, PanelType)> cardStockChanged;

    void ShowPanel(PanelType panel, PanelType from, const std::vector<int>& args) const;
    void SendMessageToPanel(PanelType from, PanelType target, const std::vector<int>& args) const;
    bool PanelShow(PanelType panel) const;
    void LanguageInit() const;
    std::string Text(LanguageAreaEnum key) const;
    int LanguageIndex() const;
};

}  // namespace Out_Module
