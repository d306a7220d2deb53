/*
 * Checks how settings are layered from a defaults file, a user file and the environment, and which
 * addresses are accepted. Settings are shared by the whole process, so the tests load or set their
 * own values before reading them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace fs = std::filesystem;
using engine::Settings;

TEST(Settings, LayersOverrideAndBadValuesAreRefusedWithAWarning) {
    const fs::path dir = fs::temp_directory_path() / ("vx-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "defaults.json") << R"({"feature_switch_url": "", "game_service_url": "http://a", "ad_sdk_key": "k0", "package_id": "p"})";
    // The user file overrides two of the defaults, one with a usable address and one with a scheme
    // that Address refuses.
    std::ofstream(dir / "user.json") << R"({"game_service_url": "gopher://evil", "feature_switch_url": "https://switch.test"})";
    // The environment has the last word: the defaults file says "k0" for this key, yet "from-env"
    // is what Get returns.
    setenv("VEXORIA_AD_SDK_KEY", "from-env", 1);
    engine::Log::StartCapture();
    Settings::Load(dir / "defaults.json", dir / "user.json");
    EXPECT_EQ(Settings::Get("package_id"), "p");
    EXPECT_EQ(Settings::Get("ad_sdk_key"), "from-env");
    EXPECT_EQ(Settings::Address("feature_switch_url"), "https://switch.test");
    EXPECT_EQ(Settings::Address("game_service_url"), "") << "a non-web address is refused";
    EXPECT_TRUE(engine::Log::CapturedContains("'game_service_url' is not an http(s) address"));
    EXPECT_FALSE(engine::Log::CapturedContains("from-env")) << "secrets are never logged";
    EXPECT_TRUE(Settings::IsSecret("ad_sdk_key"));
    EXPECT_TRUE(Settings::IsSecret("analytics_app_token"));

    std::ofstream(dir / "user.json") << "{ not json";
    Settings::Load(dir / "defaults.json", dir / "user.json");
    EXPECT_TRUE(engine::Log::CapturedContains("user.json cannot be read"));
    EXPECT_EQ(Settings::Get("game_service_url"), "http://a") << "defaults stay when the user file is unreadable";
    engine::Log::StopCapture();
    unsetenv("VEXORIA_AD_SDK_KEY");
    fs::remove_all(dir);
}

TEST(Settings, ShippedDefaultsHaveNoNetworkAddress) {
    Settings::Load(fs::path(VX_SOURCE_RESOURCES) / "Settings.json", {});
    for (const char* key : {"feature_switch_url", "game_service_url", "event_service_url", "install_check_url"})
        EXPECT_EQ(Settings::Get(key), "") << key;
    EXPECT_FALSE(Settings::Get("package_id").empty());
}

TEST(Settings, ServiceAddressesMustBeEncryptedUnlessTheyStayOnThisMachine) {
    struct Case {
        const char* url;
        bool used;
    };
    engine::Log::StartCapture();
    // Plain http passes for loopback hosts only. The refused entries include near misses:
    // "127.0.0.1.example.org" is an ordinary host name, the part before "@" is user information
    // and not the host, and 256 does not fit in an address byte.
    for (const Case c : {Case{"https://games.example.org:8443", true}, Case{"http://127.0.0.1:8000", true},
                         Case{"http://127.12.0.3", true}, Case{"http://localhost:9000/api", true},
                         Case{"http://LOCALHOST", true}, Case{"http://[::1]:8000", true},
                         Case{"http://games.example.org:8000", false}, Case{"http://127.0.0.1.example.org", false},
                         Case{"http://127.0.0.1@games.example.org", false}, Case{"http://1270.0.0.1", false},
                         Case{"http://127.0.0.256", false}, Case{"http://10.0.0.1", false},
                         Case{"ftp://127.0.0.1", false}, Case{"", false}}) {
        Settings::SetForTests({{"game_service_url", c.url}});
        EXPECT_EQ(Settings::ServiceAddress("game_service_url"), c.used ? c.url : "") << c.url;
    }
    Settings::SetForTests({{"game_service_url", "http://games.example.org"}});
    // The loop above may have logged the same warning for this key, so the capture is restarted to
    // count only the call that follows.
    engine::Log::StopCapture();
    engine::Log::StartCapture();
    Settings::ServiceAddress("game_service_url");
    EXPECT_TRUE(engine::Log::CapturedContains("'game_service_url' is a plain http address of another machine"));
    engine::Log::StopCapture();
    Settings::SetForTests({});
}
