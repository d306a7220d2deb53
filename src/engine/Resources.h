#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Loads assets by resource path ("Out_Module/Config" -> <resources>/Out_Module/Config.json).
class Resources {
public:
    // Uses `root` as the resources folder.
    static void SetRoot(std::filesystem::path root);
    // Finds the resources folder (one holding the app's resource marker folder): an explicit folder, else beside
    // the executable, else the install prefix.
    // Returns false when none exists.
    static bool Locate(const std::filesystem::path& explicitRoot, const std::filesystem::path& executable);
    static const std::filesystem::path& Root();

    // The file for a resource path with an extension (".json", ".ogg", ...), if it stays inside the
    // resources folder; a path with "..", a root or a drive is refused and logged.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath, std::string_view extension);
    // The text of a resource; empty when missing or refused.
    static std::string LoadText(std::string_view resourcePath, std::string_view extension = ".json");
    // True when the resource exists.
    static bool Exists(std::string_view resourcePath, std::string_view extension);

    // Serves `text` for a resource path and extension instead of its file (fuzzers, tests and tools that try
    // other tables without writing files); only LoadText and Exists see it.
    static void SetTextOverride(std::string_view resourcePath, std::string_view extension, std::string text);
    // Forgets every override.
    static void ClearTextOverrides();

private:
    static std::map<std::string, std::string, std::less<>>& Overrides();
};

}  // namespace engine
