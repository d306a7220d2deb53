/*
 * Lets a driver read the prize wheel and the multiplier reel as one line of JSON each. Each
 * command looks up its panel's controller, copies the public fields into an ordered object, so
 * keys keep the order written here, and dumps it to the output stream. The commands only read, so
 * asking neither creates a panel nor moves a spin on.
 */
#include "rewards/RewardDriverCommands.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "core/DriverCommands.h"
#include "bingo/CardGenerate.h"
#include "engine/EnumNames.h"
#include "engine/ui/Button.h"
#include "rewards/Pop_SlotsPanel.h"
#include "rewards/Pop_WheelPanel.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

using Json = nlohmann::ordered_json;

// The controller of a panel made so far, or null.
template <class T>
T* PanelOf(PanelType type) {
    // Uses find rather than the index operator, so a query adds no entry for a panel that was not
    // made. An entry whose handle no longer gives a view counts as not made.
    const auto it = UIManager::panelGo.find(type);
    if (it == UIManager::panelGo.end() || !it->second.Get()) return nullptr;
    return it->second.Get()->Get<T>();
}

std::string KindName(int kind) { return engine::EnumName(static_cast<Reward>(kind)); }

std::string Wheel(const DriverArgs&, std::ostream& out) {
    Json state;
    const auto* wheel = PanelOf<Pop_WheelPanel>(PanelType::WheelPanel);
    state["shown"] = UIManager::PanelShow(PanelType::WheelPanel);
    // Written outside the null check below, so `shown` and `spinsOwed` are reported even before
    // the wheel was first made.
    state["spinsOwed"] = CardGenerate::BingoCount;
    if (wheel) {
        state["state"] = std::string(wheel->animator.CurrentState());
        state["awaitingClaim"] = wheel->AwaitingClaim();
        // Until the first draw these are the fields' initial values: kind 0, amount 0, multiple 1.
        state["drawn"] = {{"reward", KindName(wheel->willGetRewardType)},
                          {"amount", wheel->willGetRewardNum},
                          {"multiple", wheel->willGetRewardTypeMultiple},
                          {"randomMultiple", wheel->willGetRewardNeedRandomMultiple}};
        state["rotation"] = wheel->ShownRotation();
        Json sectors = Json::array();
        // Bounded by the built sectors, not by the allocation: with a configuration of the wrong
        // size the sector list is empty, and the output has an empty array instead of entries
        // without a label.
        for (std::size_t k = 0; k < wheel->Sectors().size(); ++k) {
            const auto& entry = wheel->wheelAllocation[k];
            sectors.push_back({{"reward", KindName(entry.x)},
                               {"amount", entry.y},
                               {"label", wheel->Sectors()[k]->numText.GetText()}});
        }
        state["sectors"] = sectors;
    }
    out << state.dump() << "\n";
    return {};
}

std::string Slots(const DriverArgs&, std::ostream& out) {
    Json state;
    state["shown"] = UIManager::PanelShow(PanelType::SlotsPanel);
    // Before the reel panel is first made the object holds `shown` alone, so a reader must not
    // count on the other keys.
    if (const auto* slots = PanelOf<Pop_SlotsPanel>(PanelType::SlotsPanel)) {
        state["from"] = engine::EnumName(slots->fromPanelType);
        state["reward"] = engine::EnumName(slots->reward);
        state["amount"] = slots->rewardNum;
        state["multiple"] = slots->rewardMultiple;
        state["ballsGranted"] = slots->hasGetBall;
        // The reel's buttons stand still while it spins.
        state["pressable"] = slots->moreButton.Interactable();
    }
    out << state.dump() << "\n";
    return {};
}

}  // namespace

void RegisterRewardDriverCommands() {
    DriverCommands::Register("wheel", "wheel", Wheel);
    DriverCommands::Register("slots", "slots", Slots);
}

}  // namespace Out_Module
