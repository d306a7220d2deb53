/*
 * Lets a driver play and inspect the bingo game through two text commands, both answering on the
 * given stream and returning an empty string. One sends real pointer taps to the called cells that
 * are still closed and prints how many it sent; the other prints a single line of JSON. Both first
 * ask ShowingPlay for the play, so a missing instance or a hidden game panel gives a short answer
 * instead of a null access.
 */
#include "bingo/PlayDriverCommands.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/DriverCommands.h"
#include "engine/ui/PointerInput.h"
#include "bingo/CardGenerate.h"
#include "bingo/Card_Item.h"
#include "engine/EnumNames.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {


// The play on the game panel, or null when none is showing.
CardGenerate* ShowingPlay() {
    if (!CardGenerate::Instance || !UIManager::PanelShow(PanelType::GamePanel)) return nullptr;
    return CardGenerate::Instance;
}

std::string Daub(const DriverArgs&, std::ostream& out) {
    CardGenerate* play = ShowingPlay();
    if (!play) {
        out << 0 << "\n";
        return {};
    }
    // Held by reference, so each search sees the called numbers as they are at that moment.
    const auto& called = play->hasShowBallNums;
    int tapped = 0;
    // A tap may open the next panel (the key boxes, the wheel later): each cell is looked at afresh.
    for (std::size_t p = 0; p < play->all_panel_cardItem_Datas.size() && p < play->all_panel_cardItems.size(); ++p)
        for (std::size_t x = 0; x < 5; ++x)
            for (std::size_t y = 0; y < 5; ++y) {
                const auto& cell = play->all_panel_cardItem_Datas[p][x][y];
                // Open cells are passed over, so repeating the command does not tap them again.
                if (cell.hasOpen || std::find(called.begin(), called.end(), cell.num) == called.end()) continue;
                Card_Item* item = play->all_panel_cardItems[p][x][y];
                if (!item || !item->button.CanBeClicked()) continue;
                // A tap at the cell's centre, as a player's: a cell something covers is not daubed.
                engine::ui::View& cellView = item->button.Owner();
                engine::ui::PointerInput::TapCheck check;
                // An empty answer means the cell can be tapped; `check` is filled here and handed
                // on to the tap below.
                if (!engine::ui::PointerInput::WhyNotTappable(cellView, "cell", &check).empty()) continue;
                engine::ui::PointerInput(cellView.Root()).Tap(check);
                // Counts taps sent, not cells found open afterwards.
                ++tapped;
            }
    out << tapped << "\n";
    return {};
}

std::string State(const DriverArgs&, std::ostream& out) {
    nlohmann::ordered_json state;
    // The game state is static, so it is reported even when no play is showing; the reply then
    // holds just this and `shown` as false.
    state["gameState"] = engine::EnumName(CardGenerate::gameState);
    CardGenerate* play = ShowingPlay();
    state["shown"] = play != nullptr;
    if (!play) {
        out << state.dump() << "\n";
        return {};
    }
    state["cards"] = play->PanelNum();
    state["ballsLeft"] = play->ballNums.size();
    state["called"] = play->hasShowBallNums;
    state["lines"] = play->all_panel_bingoCount;
    state["paused"] = play->isPause;
    state["speed"] = play->GenerateBallSpeed;
    state["wheelSpinsOwed"] = CardGenerate::BingoCount;
    state["wheelPending"] = play->GetWillShowWheelPanel();
    state["meter"] = {{"reward", engine::EnumName(play->MeterReward())},
                      {"progress", play->MeterProgress()},
                      {"steps", play->MeterMaxProgress()}};
    // Made an array explicitly so that a play without rewards prints [] rather than null.
    nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
    for (const auto& [kind, amount] : play->allGetRewards)
        rewards.push_back({{"reward", engine::EnumName(static_cast<Reward>(kind))}, {"amount", amount}});
    state["rewards"] = rewards;
    out << state.dump() << "\n";
    return {};
}

}  // namespace

void RegisterPlayDriverCommands() {
    DriverCommands::Register("daub", "daub", Daub);
    DriverCommands::Register("state", "state", State);
}

}  // namespace Out_Module
