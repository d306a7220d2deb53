#include "core/PackB.h"

#include <string>

#include "core/GameAnalytics.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace Out_Module {

void PackB::SetIsPackB() {
    auto& d = GameManager::SaveData();
    if (d.isPackB) return;
    d.isPackB = true;
    GameAnalytics::SetPackB();
}

bool PackB::FlipThisLaunch() {
    auto& d = GameManager::SaveData();
    d.isPackBThisTime = !d.isPackBThisTime;
    return d.isPackBThisTime;
}

bool PackB::NewPlayerPackIsB() {
    // Only an explicit B gives the signal: unset, the game behaves as an install nothing lifted.
    const std::string& pack = engine::Settings::Get("new_player_pack");
    if (pack == "B" || pack == "b") return true;
    if (!pack.empty() && pack != "A" && pack != "a")
        engine::Log::Warn("setting new_player_pack is \"{}\", not A or B; new players start in pack A", pack);
    return false;
}

}  // namespace Out_Module
