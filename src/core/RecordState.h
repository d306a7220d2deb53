#pragma once

#include <memory>

#include "core/GameServices.h"

namespace Out_Module {

struct SaveData;

// The player record of one game lifetime, behind SaveManager's static name.
struct RecordState {
    RecordState();
    ~RecordState();

    std::unique_ptr<SaveData> saveData;
};

// The record slot of the current game lifetime (owned by GameServices).
inline RecordState& recordState() { return GameStateSlot<RecordState>::Get(); }

}  // namespace Out_Module
