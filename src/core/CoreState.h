#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "core/Enums.h"
#include "core/GameHooks.h"
#include "core/GameServices.h"

namespace Out_Module {

class GameManager;
struct SaveData;

// One event's combined callback in the broadcaster's table: its listeners in the order added, all of one
// callback type.
struct EventEntry {
    std::optional<std::type_index> type;
    std::string typeName;
    std::shared_ptr<void> listeners;  // std::vector<CallBack<Args...>> of `type`
    bool Empty() const { return !type.has_value(); }
};

// The core's state for one game lifetime, behind the static names of GameManager, SaveManager and
// EventManager (see those for what each is).
struct CoreState {
    CoreState();
    ~CoreState();

    GameManager* gameManagerInstance = nullptr;
    bool IsBigScreen = false;
    float ExpandCoe = 1.0f;
    bool WillSetPackB = false;
    bool NewPlayerPackBEventOwed = false;
    bool isLoadingEnd = false;
    bool isIOS = false;
    bool isWatchAd = false;
    GameHooks hooks;
    float canvasScaleX = 1.0f;
    float canvasScaleY = 1.0f;

    std::unique_ptr<SaveData> saveData;

    std::map<EventType, EventEntry> eventTable;
};

// The core's state of the current game lifetime (owned by GameServices).
inline CoreState& coreState() { return GameStateSlot<CoreState>::Get(); }

}  // namespace Out_Module
