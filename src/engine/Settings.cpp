/*
 * Keeps one process-wide table of text settings and answers lookups from it. Load empties the
 * table and refills it in rising order of precedence, so values put there by Set before a Load are
 * lost. Address and ServiceAddress build on Get and turn an unacceptable URL into the same empty
 * result as an unset key, which leaves callers one case to test for.
 */
#include "engine/Settings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/AppIdentity.h"
#include "engine/JsonDepth.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Reads one layer; only string values of known shape are taken.
void Merge(const fs::path& file, std::map<std::string, std::string, std::less<>>& into, bool mustExist) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (mustExist) Log::Warn("Settings file {} is missing; built-in defaults are used", file.string());
        return;
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = ParseJsonText<nlohmann::json>(text.str());
    // The stream's state tells whether the file opened; the other tests turn away text that did
    // not parse and valid JSON of another kind, such as an array.
    if (!in || json.is_discarded() || !json.is_object()) {
        Log::Warn("Settings file {} cannot be read as a JSON object; it is ignored", file.string());
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            Log::Warn("Settings file {}: '{}' is not a text value; it is ignored", file.string(), key);
            continue;
        }
        into[key] = value.get<std::string>();
    }
}

std::string EnvName(std::string_view key) {
    std::string name = AppIdentity::Current().environmentPrefix;
    // std::toupper is undefined for negative values, hence the cast to unsigned char. With the
    // prefix APP_, the key ad_unit gives APP_AD_UNIT.
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

std::map<std::string, std::string, std::less<>>& Settings::Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

void Settings::Load(const fs::path& defaultsFile, const fs::path& userFile) {
    auto& values = Values();
    values.clear();
    Merge(defaultsFile, values, true);
    if (!userFile.empty()) Merge(userFile, values, false);
    // Without a prefix of its own the app would take any variable of the same name as a setting.
    if (AppIdentity::Current().environmentPrefix.empty()) return;
    // Only keys already read from a file are looked up, so a variable cannot add a new one. A
    // variable that is set but empty still overrides, and its key then reads as unset.
    for (auto& [key, value] : values) {
        if (const char* env = std::getenv(EnvName(key).c_str())) value = env;
    }
}

void Settings::LoadDefault() { Load(Resources::Root() / "Settings.json", UserFile()); }

void Settings::Set(std::string key, std::string value) { Values()[std::move(key)] = std::move(value); }

void Settings::SetForTests(std::map<std::string, std::string> values) {
    Values().clear();
    for (auto& [k, v] : values) Values()[k] = std::move(v);
}

// A reference to a stored value points into the table: a later Set of that key changes it, and
// Load or SetForTests leaves it dangling.
const std::string& Settings::Get(std::string_view key) {
    static const std::string empty;
    auto& values = Values();
    auto it = values.find(key);
    return it == values.end() ? empty : it->second;
}

std::string Settings::Address(std::string_view key) {
    const std::string& value = Get(key);
    if (value.empty()) return {};
    if (!HttpClient::IsWebUrl(value)) {
        Log::Warn("Setting '{}' is not an http(s) address; no request will use it", key);
        return {};
    }
    return value;
}

std::string Settings::ServiceAddress(std::string_view key) {
    std::string value = Address(key);
    // An empty value was either unset or already warned about by Address, so it needs no second
    // warning.
    if (value.empty() || HttpClient::IsPrivateWebUrl(value)) return value;
    Log::Warn("Setting '{}' is a plain http address of another machine; only https (or http to this machine) "
              "is used, so the service stays off",
              key);
    return {};
}

bool Settings::IsSecret(std::string_view key) {
    return key.find("key") != std::string_view::npos || key.find("token") != std::string_view::npos ||
           key.find("secret") != std::string_view::npos;
}

fs::path Settings::UserFile() {
    const std::string& app = AppIdentity::Current().folderName;
    if (app.empty()) return {};
    // A variable that is set but empty counts as unset, and the search goes on to HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return fs::path(xdg) / app / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / app / "settings.json";
    return {};
}

}  // namespace engine
