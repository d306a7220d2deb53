#pragma once

#include "core/Enums.h"
#include "core/GameHooks.h"
#include "core/GameServices.h"

namespace Out_Module {

class GameManager;

// The core's state for one game lifetime, behind the static names of GameManager (see it for what each is).
// The record and the event table have their own slots (RecordState.h, EventState.h), so that this header,
// which every user of the game manager reads, stays light.
struct CoreState {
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
};

// The core's state of the current game lifetime (owned by GameServices).
inline CoreState& coreState() { return GameStateSlot<CoreState>::Get(); }

}  // namespace Out_Module
