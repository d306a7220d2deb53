#pragma once

// Runs the real game headless on a record a test prepares, optionally talking to a fake service on 127.0.0.1.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/BuildInfo.h"
#include "engine/DateTime.h"
#include "engine/JsonMapper.h"
#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

namespace onlinetest {

// The local time the driver runs start at.
inline constexpr const char* kDriverNow = "2026-05-01 09:30:00";

// A returning pack-B player past the tutorial, with `edit` applied, stored where the game will read it.
template <class Edit>
void SeedRecord(const vxtest::TempDir& dir, Edit edit) {
    std::filesystem::create_directories(dir.path / "data");
    auto data = Out_Module::SaveData::Created(engine::DateTime::FromCivil(2026, 4, 20, 9, 0, 0));
    data.installVersion = engine::build::kVersion;
    data.isPackB = true;
    data.guideStep = 100;
    data.totalPlayTimes = 12;
    data.hasGetNewPlayerReward = true;
    edit(data);
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    store.Set(Out_Module::SaveManager::SaveKey, engine::JsonMapper::Serialize(data));
}

// Runs a script; `services` is the fake service's address for the game service ("" for none), `settings` more
// VEXORIA_<KEY>=value settings. Returns the lines printed.
inline std::vector<std::string> RunScript(const vxtest::TempDir& dir, const std::string& script,
                                          const std::string& services = "",
                                          const std::string& settings = "") {
    std::string env =
        "env -u VEXORIA_FEATURE_SWITCH_URL -u VEXORIA_EVENT_SERVICE_URL -u VEXORIA_GAME_SERVICE_URL"
        " -u VEXORIA_SUPPORT_MAIL -u VEXORIA_STORE_PAGE_URL";
    if (!services.empty()) env += " VEXORIA_GAME_SERVICE_URL=" + vxtest::Quote(services);
    if (!settings.empty()) env += " " + settings;
    const auto r = vxtest::RunGame(dir,
                                   "--headless --script - --seed 7 --now '" + std::string(kDriverNow) +
                                       "' --data-dir " + vxtest::Quote((dir.path / "data").string()),
                                   script, env);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A JSON string as the driver prints it.
inline std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace onlinetest
