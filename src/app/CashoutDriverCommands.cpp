// The toast's driver command, which the cash-out screens answer with: `tip` prints whether the toast
// shows and its text.

#include "app/CashoutDriverCommands.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "app/DriverCommands.h"
#include "core/GameManager.h"

namespace app {

void RegisterCashoutDriverCommands() {
    DriverCommands::Register("tip", "tip", [](std::string_view arguments, std::ostream& out) -> std::string {
        if (!arguments.empty()) return "tip takes no arguments";
        const auto* game = Out_Module::GameManager::Instance;
        const bool shown = game && game->TipVisible();
        out << nlohmann::json{{"shown", shown}, {"text", shown ? game->TipText() : std::string()}}.dump() << "\n";
        return "";
    });
}

}  // namespace app
