/*
 * Turns resource paths into files under one process-wide root folder and reads their text. Locate
 * or SetRoot should run before the first load, since Resolve uses whatever root is set at that
 * moment. LoadText and Exists look in the override table first and go through Resolve, which
 * checks the path, only when no override matches.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/AppIdentity.h"
#include "engine/BuildInfo.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path& RootPath() {
    // Relative to the working directory until SetRoot replaces it.
    static fs::path root = "resources";
    return root;
}

// A resource path is relative, uses '/' and never climbs out of the resources folder.
bool IsSafe(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.front() == '\\') return false;
    // Backslash and colon are separator and drive marks on Windows, and a NUL would cut the path
    // short in system calls.
    if (resourcePath.find('\\') != std::string_view::npos || resourcePath.find(':') != std::string_view::npos ||
        resourcePath.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Checks each part between slashes: "a/../b" yields "a", then "..", and is refused, while
    // "a..b" is a single part and passes. A trailing slash yields one last empty part.
    while (start <= resourcePath.size()) {
        const std::size_t end = resourcePath.find('/', start);
        const std::string_view part =
            resourcePath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == ".") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}
}  // namespace

void Resources::SetRoot(fs::path root) { RootPath() = std::move(root); }

const fs::path& Resources::Root() { return RootPath(); }

bool Resources::Locate(const fs::path& explicitRoot, const fs::path& executable) {
    std::error_code ec;
    const AppIdentity& app = AppIdentity::Current();
    if (!explicitRoot.empty()) {
        // A folder without the app's own resources in it is the wrong folder, not an empty game.
        if (!fs::is_directory(explicitRoot / app.resourceMarker, ec)) return false;
        SetRoot(explicitRoot);
        return true;
    }
    // Links are resolved first, so a link to the executable leads to its real folder. For
    // /usr/bin/game the candidates are /usr/bin/resources, then /usr/share/<folderName>/resources,
    // then the install folder.
    const fs::path exeDir = fs::weakly_canonical(executable, ec).parent_path();
    std::vector<fs::path> candidates{exeDir / "resources"};
    if (!app.folderName.empty()) candidates.push_back(exeDir.parent_path() / "share" / app.folderName / "resources");
    candidates.push_back(fs::path(build::kInstallDataDir));
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate / app.resourceMarker, ec)) {
            SetRoot(candidate);
            return true;
        }
    }
    return false;
}

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath, std::string_view extension) {
    if (!IsSafe(resourcePath)) {
        Log::Error("Refused resource path outside the resources folder: '{}'", resourcePath);
        return std::nullopt;
    }
    // Joining an absolute path would replace the root, which is why IsSafe refuses a leading
    // slash.
    fs::path file = RootPath() / fs::path(std::string(resourcePath));
    // Appends without a separator and keeps dots in the name: "a.b" with ".json" becomes
    // "a.b.json".
    file += std::string(extension);
    return file;
}

std::map<std::string, std::string, std::less<>>& Resources::Overrides() {
    static std::map<std::string, std::string, std::less<>> overrides;
    return overrides;
}

void Resources::SetTextOverride(std::string_view resourcePath, std::string_view extension, std::string text) {
    Overrides()[std::string(resourcePath) + std::string(extension)] = std::move(text);
}

void Resources::ClearTextOverrides() { Overrides().clear(); }

std::string Resources::LoadText(std::string_view resourcePath, std::string_view extension) {
    if (!Overrides().empty()) {
        const auto it = Overrides().find(std::string(resourcePath) + std::string(extension));
        if (it != Overrides().end()) return it->second;
    }
    const auto file = Resolve(resourcePath, extension);
    if (!file) return {};
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Warn("Resource not found: {}{}", resourcePath, extension);
        // Callers get the same empty text for a missing, refused or empty file; Exists tells a
        // missing one from an empty one.
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

bool Resources::Exists(std::string_view resourcePath, std::string_view extension) {
    if (!Overrides().empty() && Overrides().count(std::string(resourcePath) + std::string(extension))) return true;
    const auto file = Resolve(resourcePath, extension);
    std::error_code ec;
    // A folder of that name or a file system error counts as not existing, and nothing is thrown.
    return file && fs::is_regular_file(*file, ec);
}

}  // namespace engine
