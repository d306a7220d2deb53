#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "core/Hook.h"
#include "core/LanguageEnums.h"
#include "core/Mini_Dice_GridType.h"

namespace Out_Module {

// How the game core reaches what sits above it: the panel manager, localisation, the toast view, the
// designer tables' draws and analytics. The game host wires them once (app::WireGameHooks, into HostWiring);
// a hook a lifetime sets itself (tests, stand-ins) goes first, and one neither sets does nothing and answers
// an empty value.
struct GameHooks {
    // An analytics event's parameters, in order.
    using EventParams = std::vector<std::pair<std::string, std::string>>;

    // Opens a panel: (panel, opened from, arguments).
    Hook<void(PanelType, PanelType, const std::vector<int>&)> showPanel;
    // Sends a message: (from, target, arguments).
    Hook<void(PanelType, PanelType, const std::vector<int>&)> sendMessageToPanel;
    // True while the panel is showing.
    Hook<bool(PanelType)> panelShow;
    // Loads localisation and picks the device language.
    Hook<void()> languageInit;
    // The localised text of a text key.
    Hook<std::string(LanguageAreaEnum)> localizedText;
    // The current language's index; 0 is English.
    Hook<int()> languageIndex;
    // Shows (true) or hides (false) the toast with its text; without it the toast has no view.
    Hook<void(bool, const std::string&)> showTip;
    // Told of every change to the card stock: (change, the panel that made it). The refill timer's card
    // comes from MainPanel, cards spent on a play are negative. Tools keep their accounts with it.
    Hook<void(int, PanelType)> cardStockChanged;
    // Sends an analytics event: (token, parameters).
    Hook<void(const char*, EventParams)> sendEvent;

    // --- Draws over the designer tables (ConfigManager) that the record's upkeep needs ---
    // A new dice board.
    Hook<std::vector<Mini_Dice_GridType>()> drawDiceBoard;
    // The kinds of new lucky-spin slots.
    Hook<std::vector<Reward>()> drawLuckySpinSlots;
    // Lucky-spin energy the next spin costs.
    Hook<int()> spinEnergyCost;
    // A rival's display name.
    Hook<std::string()> drawRivalName;
    // The distinct task types in order.
    Hook<std::vector<int>()> taskTypes;
    // The task ids in table order.
    Hook<std::vector<int>()> taskIds;

    // The host's wiring, taken by every hook a game lifetime leaves unset (app::WireGameHooks sets it once).
    static GameHooks& HostWiring();

    void ShowPanel(PanelType panel, PanelType from, const std::vector<int>& args) const;
    void SendMessageToPanel(PanelType from, PanelType target, const std::vector<int>& args) const;
    bool PanelShow(PanelType panel) const;
    void LanguageInit() const;
    std::string Text(LanguageAreaEnum key) const;
    int LanguageIndex() const;
    void SendEvent(const char* token, EventParams params) const;
    std::vector<Mini_Dice_GridType> DrawDiceBoard() const;
    std::vector<Reward> DrawLuckySpinSlots() const;
    int SpinEnergyCost() const;
    std::string DrawRivalName() const;
    std::vector<int> TaskTypes() const;
    std::vector<int> TaskIds() const;
};

}  // namespace Out_Module
