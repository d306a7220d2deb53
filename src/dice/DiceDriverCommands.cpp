// The dice board's driver command: `dice` prints the stored board, where the token stands and whether it
// is moving.

#include "dice/DiceDriverCommands.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "core/DriverCommands.h"
#include "core/GameManager.h"
#include "dice/Mini_DiceBoard.h"
#include "dice/Mini_DicePanel.h"
#include "ui/UIManager.h"

namespace Out_Module {

void RegisterDiceDriverCommands() {
    DriverCommands::Register("dice", "dice", [](const DriverArgs& args, std::ostream& out) -> std::string {
        // The returned text is the complaint; after the state has been printed the handler returns
        // an empty one.
        if (!args.rest.empty()) return "dice takes no args.rest";
        nlohmann::json board = nlohmann::json::array();
        const auto& grids = GameManager::SaveData().mini_Dice_Grids;
        for (auto cell : grids) board.push_back(static_cast<int>(cell));
        // Stays null when no board panel is registered under its kind or its object is gone; the
        // token is then worked out from the stored cells.
        const Mini_DicePanel* panel = nullptr;
        if (const auto it = UIManager::panelGo.find(PanelType::Mini_Dice);
            it != UIManager::panelGo.end() && it->second.Get())
            panel = it->second.Get()->Get<Mini_DicePanel>();
        // A panel's currentIndex changes only at landing, so during a move from cell 4 to cell 7
        // this prints token 4 with moving true.
        nlohmann::json state{{"board", board},
                             {"token", panel ? panel->currentIndex : Mini_DiceBoard::TokenIndex(grids)},
                             {"moving", panel && panel->isMoving},
                             {"shown", UIManager::PanelShow(PanelType::Mini_Dice)}};
        out << state.dump() << "\n";
        return "";
    });
}

}  // namespace Out_Module
