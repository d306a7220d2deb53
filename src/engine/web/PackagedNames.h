#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The browser toolchain's data packager stores each byte of a UTF-8 file name as a character of its own
// ("英文" arrives as "è‹±æ–‡"). These put the names back once the package is mounted.
class PackagedNames {
public:
    // The real name of a mangled one: a name whose characters are all below U+0100 with at least one above
    // U+007F, and whose characters taken as bytes are valid UTF-8. nullopt for every other name.
    static std::optional<std::string> Unmangle(std::string_view name);
    // Renames every mangled file and folder under `root` (depth first); returns how many were renamed.
    static int RepairTree(const std::filesystem::path& root);
};

}  // namespace engine
