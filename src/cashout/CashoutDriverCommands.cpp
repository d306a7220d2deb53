// The toast's driver command, which the cash-out screens answer with: `tip` prints whether the toast
// shows and its text.

#include "cashout/CashoutDriverCommands.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "core/DriverCommands.h"
#include "core/GameManager.h"

namespace Out_Module {

void RegisterCashoutDriverCommands() {
    DriverCommands::Register("tip", "tip", [](const DriverArgs& args, std::ostream& out) -> std::string {
        if (!args.rest.empty()) return "tip takes no args.rest";
        const auto* game = GameManager::Instance;
        const bool shown = game && game->TipVisible();
        out << nlohmann::json{{"shown", shown}, {"text", shown ? game->TipText() : std::string()}}.dump() << "\n";
        return "";
    });
}

}  // namespace Out_Module
