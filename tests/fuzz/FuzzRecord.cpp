#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "core/FriendDataRanges.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/GameServices.h"
#include "core/SaveManager.h"
#include "engine/MemoryKeyValueStore.h"
#include "fuzz/FuzzTarget.h"

// Whatever text is stored as the player record, start-up loads or repairs it into a record whose saved text
// the next launch loads as it is, with nothing to repair.
VX_FUZZ_TARGET(record) {
    using Out_Module::SaveManager;
    engine::MemoryKeyValueStore store;
    store.Set(SaveManager::SaveKey, std::string(input));
    Out_Module::GameServices::ResetForTests();
    SaveManager::SetStore(&store);
    SaveManager::Init();
    if (!SaveManager::saveData) __builtin_trap();
    SaveManager::Save();

    // A second launch reads what the first wrote as a sound record. (It may still change fields that move
    // with the clock, such as the refill time of a full stock, so the texts are not compared.)
    Out_Module::GameServices::ResetForTests();
    SaveManager::SetStore(&store);
    SaveManager::Init();
    if (!SaveManager::saveData) __builtin_trap();
    if (SaveManager::LastLoadOutcome() != SaveManager::LoadOutcome::Loaded) __builtin_trap();
    if (!SaveManager::DamagedCopyKey().empty()) __builtin_trap();
    // The loaded friend data holds no number beyond its field's range, and the shown cash sum never wraps.
    {
        Out_Module::AllData_FriendData clamped = SaveManager::saveData->friendData;
        std::vector<std::string> changed;
        Out_Module::ClampFriendData(clamped, &changed);
        if (!changed.empty()) __builtin_trap();
        if (Out_Module::GameManager::GetShowCashValue() < SaveManager::saveData->cash &&
            SaveManager::saveData->newPlayerCash >= 0)
            __builtin_trap();
    }
    SaveManager::Save();
    // A third launch finds exactly what the second saved: a sound record loads without change.
    const std::string second = SaveManager::SerializeRecord();
    Out_Module::GameServices::ResetForTests();
    SaveManager::SetStore(&store);
    SaveManager::Init();
    if (!SaveManager::saveData || SaveManager::SerializeRecord() != second) __builtin_trap();
    Out_Module::GameServices::ResetForTests();
}
