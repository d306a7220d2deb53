#pragma once

// The game on a clean slate for one test: fresh game services (every folder's state), an in-memory save, a
// manual clock and a fixed seed; the services are made fresh again afterwards.

#include <memory>

#include "ads/AnalyticsSink.h"
#include "app/GameWiring.h"
#include "config/ConfigManager.h"
#include "core/EventManager.h"
#include "core/GameServices.h"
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
    // Installs the clock at 2024-05-10 12:00:00, seeds the random source and begins a fresh game lifetime.
    void SetUp() {
        engine::Log::StartCapture();
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12, 0, 0));
        engine::Clock::Install(clock);
        engine::Random::Shared().Seed(20240510);
        Out_Module::GameServices::ResetForTests();
        Out_Module::SaveManager::SetStore(&store);
    }

    void TearDown() {
        Out_Module::GameServices::ResetForTests();
        engine::Clock::Install(nullptr);
        engine::Log::StopCapture();
    }

    // Ends this game lifetime and begins the next on the same store, as a relaunch would: nothing but the
    // stored record (and the engine's clock and random source) carries over.
    // `other` replaces the store for the new lifetime.
    void Relaunch(engine::KeyValueStore* other = nullptr) {
        Out_Module::GameServices::ResetForTests();
        Out_Module::SaveManager::SetStore(other ? other : &store);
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
