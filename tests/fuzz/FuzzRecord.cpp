#include <string>

#include "config/ConfigManager.h"
#include "core/SaveManager.h"
#include "engine/JsonMapper.h"
#include "engine/MemoryKeyValueStore.h"
#include "fuzz/FuzzTarget.h"

// Whatever text is stored as the player record, start-up loads or repairs it into a record that saves and
// loads back to the same record.
VX_FUZZ_TARGET(record) {
    using Out_Module::SaveManager;
    engine::MemoryKeyValueStore store;
    store.Set(SaveManager::SaveKey, std::string(input));
    SaveManager::SetStore(&store);
    SaveManager::Reset();
    SaveManager::Init();
    if (!SaveManager::saveData) __builtin_trap();
    SaveManager::Save();
    const std::string first = engine::JsonMapper::Serialize(*SaveManager::saveData);

    // A second launch reads what the first wrote, and changes nothing.
    SaveManager::Reset();
    SaveManager::Init();
    if (!SaveManager::saveData) __builtin_trap();
    const std::string second = engine::JsonMapper::Serialize(*SaveManager::saveData);
    if (first != second) __builtin_trap();
    SaveManager::Reset();
    SaveManager::SetStore(nullptr);
}
