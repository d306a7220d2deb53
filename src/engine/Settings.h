#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Build settings the game reads at start-up: service addresses, SDK keys, ad units, the package id.
// Defaults ship in resources/Settings.json; a settings.json in the user's config folder overrides them,
// and environment variables <the app's prefix><KEY> (key in upper case) override both.
class Settings {
public:
    // Loads the three layers; unreadable files are named in a warning and skipped.
    static void Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile);
    // Loads resources/Settings.json and $XDG_CONFIG_HOME/<the app's folder>/settings.json.
    static void LoadDefault();
    // Sets one value over whatever was loaded (a tool's fixed settings).
    static void Set(std::string key, std::string value);
    // Replaces every value (tests).
    static void SetForTests(std::map<std::string, std::string> values);

    // The value of a key, empty when unset.
    static const std::string& Get(std::string_view key);
    // An address setting: empty when unset or not an http(s) URL (a bad one is refused with a warning).
    static std::string Address(std::string_view key);
    // A web-service address setting: https, or plain http only to this machine (tests, local development).
    // Any other address is refused with a warning and reads as unset, so nothing is sent in the clear.
    static std::string ServiceAddress(std::string_view key);
    // True for keys whose values are secrets and so never written to the log.
    static bool IsSecret(std::string_view key);

    // The user's settings file path; empty when the app has no folder name or the user no home.
    static std::filesystem::path UserFile();

private:
    static std::map<std::string, std::string, std::less<>>& Values();
};

}  // namespace engine
