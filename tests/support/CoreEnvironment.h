#pragma once

// The game core on a clean slate for one test: an in-memory save, a manual clock, a fixed seed, and every
// static of the core put back afterwards.

#include <memory>

#include "ads/AnalyticsSink.h"
#include "app/GameWiring.h"
#include "config/ConfigManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/BuildInfo.h"
#include "engine/Clock.h"
#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Random.h"

namespace vxtest {

class CoreEnvironment {
public:
    // Installs the clock at 2024-05-10 12:00:00, seeds the random source and empties the core's statics.
    void SetUp() {
        engine::Log::StartCapture();
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12, 0, 0));
        engine::Clock::Install(clock);
        engine::Random::Shared().Seed(20240510);
        Out_Module::SaveManager::SetStore(&store);
        Out_Module::SaveManager::Reset();
        Out_Module::ConfigManager::ClearCache();
        Out_Module::GameManager::ResetStatics();
        Out_Module::GameManager::hooks = {};
        app::WireGameHooks();
        Out_Module::AnalyticsSink::Clear();
        EventManager::Clear();
    }

    void TearDown() {
        Out_Module::GameManager::hooks = {};
        app::WireGameHooks();
        Out_Module::SaveManager::Reset();
        Out_Module::SaveManager::SetStore(nullptr);
        Out_Module::ConfigManager::ClearCache();
        Out_Module::GameManager::ResetStatics();
        Out_Module::AnalyticsSink::Clear();
        EventManager::Clear();
        engine::Clock::Install(nullptr);
        engine::Log::StopCapture();
    }

    // Stores a record as the game would have written it: a new player's record with `edit` applied.
    template <class Edit>
    void StoreRecord(Edit edit) {
        auto data = Out_Module::SaveData::Created(clock->Now());
        data.installVersion = engine::build::kVersion;
        edit(data);
        store.Set(Out_Module::SaveManager::SaveKey, engine::JsonMapper::Serialize(data));
    }

    engine::MemoryKeyValueStore store;
    std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace vxtest
