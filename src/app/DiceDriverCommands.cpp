// The dice board's driver command: `dice` prints the stored board, where the token stands and whether it
// is moving.

#include "app/DiceDriverCommands.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "app/DriverCommands.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "dice/Mini_DiceBoard.h"
#include "dice/Mini_DicePanel.h"
#include "ui/UIManager.h"

namespace app {

// Prints one JSON object built from two sources: the saved record for the board, and the panel, if
// it has been made, for the token and its movement.
void RegisterDiceDriverCommands() {
    DriverCommands::Register("dice", "dice", [](std::string_view arguments, std::ostream& out) -> std::string {
        if (!arguments.empty()) return "dice takes no arguments";
        nlohmann::json board = nlohmann::json::array();
        const auto& grids = Out_Module::GameManager::SaveData().mini_Dice_Grids;
        // Cells are turned into integers so that the board prints as plain numbers.
        for (auto cell : grids) board.push_back(static_cast<int>(cell));
        // Stays null when the panel was never made or its view is gone.
        const Out_Module::Mini_DicePanel* panel = nullptr;
        if (const auto it = Out_Module::UIManager::panelGo.find(Out_Module::PanelType::Mini_Dice);
            it != Out_Module::UIManager::panelGo.end() && it->second.Get())
            panel = it->second.Get()->Get<Out_Module::Mini_DicePanel>();
        // Without a panel the token's place is worked out from the stored board and `moving` is
        // false. `shown` is asked separately, because a panel can exist and still be hidden.
        nlohmann::json state{{"board", board},
                             {"token", panel ? panel->currentIndex : Out_Module::Mini_DiceBoard::TokenIndex(grids)},
                             {"moving", panel && panel->isMoving},
                             {"shown", Out_Module::UIManager::PanelShow(Out_Module::PanelType::Mini_Dice)}};
        out << state.dump() << "\n";
        return "";
    });
}

}  // namespace app
