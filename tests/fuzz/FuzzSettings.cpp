#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/HttpClient.h"
#include "engine/Settings.h"
#include "fuzz/FuzzTarget.h"

// A settings file of any content leaves the game with usable settings: values or empty, addresses only when
// they are web addresses.
VX_FUZZ_TARGET(settings) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vx-fuzz-settings-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    engine::Settings::Load(file, file.string() + ".missing");
    for (const char* key : {"game_service_url", "event_service_url", "feature_switch_url", "package_id",
                            "ad_sdk_key", "attribution_network", "new_player_pack"}) {
        (void)engine::Settings::Get(key);
        const std::string address = engine::Settings::Address(key);
        if (!address.empty() && !engine::HttpClient::IsWebUrl(address)) __builtin_trap();
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
