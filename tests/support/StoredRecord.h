#pragma once

// Player records written into, and read back from, a data folder the real game runs on.

#include <nlohmann/json.hpp>

#include <filesystem>

#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/BuildInfo.h"
#include "engine/DateTime.h"
#include "engine/JsonMapper.h"
#include "engine/SqliteKeyValueStore.h"

namespace vxtest {

// A returning player past the tutorial and the new-player gift, in pack B unless `packB` is false.
inline Out_Module::SaveData ReturningPlayer(bool packB = true) {
    auto record = Out_Module::SaveData::Created(engine::DateTime::FromCivil(2026, 6, 1, 10, 0, 0));
    record.installVersion = engine::build::kVersion;
    record.guideStep = 10;
    record.hasGetNewPlayerReward = true;
    record.hasFirstGetExtraReward = {true, true, true};
    record.isFirstEnterDrawPhone = false;
    record.isPackB = packB;
    return record;
}

// Writes the record as the game stores it into `data` (created when missing).
inline void StoreRecord(const std::filesystem::path& data, const Out_Module::SaveData& record) {
    std::filesystem::create_directories(data);
    engine::SqliteKeyValueStore store(data / "player.db");
    store.Set(Out_Module::SaveManager::SaveKey, engine::JsonMapper::Serialize(record));
}

// The record the store holds now (readable beside a running game, as the write-ahead log allows).
inline nlohmann::json StoredRecord(const std::filesystem::path& data) {
    engine::SqliteKeyValueStore store(data / "player.db");
    return nlohmann::json::parse(store.Get(Out_Module::SaveManager::SaveKey).value_or("{}"));
}

}  // namespace vxtest
