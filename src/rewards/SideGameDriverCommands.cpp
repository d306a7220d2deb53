#include "rewards/SideGameDriverCommands.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/DriverCommands.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/EnumNames.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

// The arguments as texts, for the messages that quote them.
std::vector<std::string> Words(const DriverArgs& args) { return {args.words.begin(), args.words.end()}; }

// open PANEL [FROM] [ARG...]: shows a panel through the panel manager, as another panel would.
std::string Open(const DriverArgs& args, std::ostream&) {
    const auto words = Words(args);
    if (words.empty()) return "usage: open PANEL [from FROM] [ARG...]";
    const auto panel = engine::EnumParse<PanelType>(words[0]);
    if (!panel || !engine::EnumDefined(*panel)) return "unknown panel \"" + words[0] + "\"";
    PanelType from = PanelType::System;
    std::size_t next = 1;
    if (words.size() >= 3 && words[1] == "from") {
        const auto parsed = engine::EnumParse<PanelType>(words[2]);
        if (!parsed || !engine::EnumDefined(*parsed)) return "unknown panel \"" + words[2] + "\"";
        from = *parsed;
        next = 3;
    }
    std::vector<int> showArgs;
    for (std::size_t i = next; i < words.size(); ++i) {
        const auto value = DriverArgs::Integer(words[i]);
        if (!value) return "argument \"" + words[i] + "\" is not an integer";
        showArgs.push_back(*value);
    }
    UIManager::ShowPanel(*panel, from, showArgs);
    return {};
}

// grant KIND N: credits a reward as a panel would (cards through the card stock, money-box cash into the box).
std::string Grant(const DriverArgs& args, std::ostream&) {
    const auto words = Words(args);
    if (words.size() != 2) return "usage: grant KIND N";
    const auto kind = engine::EnumParse<Reward>(words[0]);
    if (!kind || !engine::EnumDefined(*kind)) return "unknown reward \"" + words[0] + "\"";
    const auto amount = DriverArgs::Integer(words[1]);
    if (!amount) return "amount \"" + words[1] + "\" is not an integer";
    // A panel only ever credits; taking away is not something a player can do.
    if (*amount < 0) return "amount " + words[1] + " is negative: grant credits 0 or more";
    if (!GameManager::Instance) return "the game has not started";
    if (*kind == Reward::PlayBingoTicket)
        GameManager::Instance->ChangeCardNum(*amount, PanelType::GetSingleRewardPanel);
    else if (*kind == Reward::Cash_MoneyBox)
        GameManager::AddPigCash(*amount);
    else
        GameManager::AddReward(*kind, *amount, true);
    return {};
}

// pack A|B: the presentation mode of this launch; B also switches the player to pack B for good.
std::string Pack(const DriverArgs& args, std::ostream&) {
    const auto words = Words(args);
    if (words.size() != 1 || (words[0] != "A" && words[0] != "B")) return "usage: pack A|B";
    if (words[0] == "B") GameManager::SetIsPackB();
    GameManager::SaveData().isPackBThisTime = words[0] == "B";
    return {};
}

}  // namespace

void RegisterSideGameDriverCommands() {
    DriverCommands::Register("open", "open PANEL [from FROM] [ARG...]", Open);
    DriverCommands::Register("grant", "grant KIND N", Grant);
    DriverCommands::Register("pack", "pack A|B", Pack);
}

}  // namespace Out_Module
