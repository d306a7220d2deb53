#pragma once

#include <memory>
#include <string>

#include "core/SaveData.h"
#include "engine/DateTime.h"
#include "engine/KeyValueStore.h"

namespace Out_Module {

// Loads, repairs, rolls over and stores the one player record of the run.
class SaveManager {
public:
    // The key the record is stored under.
    static constexpr const char* SaveKey = "bingoData";
    // Prefix of the key a damaged stored text is copied to before a new record replaces it.
    static constexpr const char* DamagedKeyPrefix = "bingoData.damaged.";

    // The one record; nullptr until Init has run.
    static inline std::unique_ptr<SaveData> saveData;

    // The store the record lives in; without one, Init falls back to a store in memory.
    static void SetStore(engine::KeyValueStore* store);
    static engine::KeyValueStore* Store();

    // Loads or creates the record, repairs it, credits cards refilled while closed, rolls the day
    // over and saves it back.
    static void Init();
    // Writes the record under "bingoData"; throws engine::StoreError when the store cannot be written.
    static void Save();
    // True when the calendar date of oldDate is before that of now.
    static bool CheckTomorrow(engine::DateTime oldDate, engine::DateTime now);
    // The 9-day prize-fragment period: moves its start forward and clears the fragments when it ran out.
    static void RefreshFragmentPeriod(SaveData& data, engine::DateTime now);
    // Forgets the loaded record (tests; a new run).
    static void Reset();

private:
    static SaveData LoadOrCreate(engine::DateTime now);
};

}  // namespace Out_Module
