#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "core/Enums.h"
#include "core/GameServices.h"

namespace Out_Module {

// One event's combined callback in the broadcaster's table: its listeners in the order added, all of one
// callback type.
struct EventEntry {
    std::optional<std::type_index> type;
    std::string typeName;
    std::shared_ptr<void> listeners;  // std::vector<CallBack<Args...>> of `type`
    bool Empty() const { return !type.has_value(); }
};

// The event broadcaster's table for one game lifetime, behind EventManager's static name.
struct EventState {
    std::map<EventType, EventEntry> eventTable;
};

// The event table of the current game lifetime (owned by GameServices).
inline EventState& eventState() { return GameStateSlot<EventState>::Get(); }

}  // namespace Out_Module
