/*
 * Checks the game's assets group by group and returns a sentence about the first one that fails.
 * FirstDamaged goes from configuration to languages, panel templates, sprite sheets and audio, and
 * later groups are not looked at once one has reported. The helpers share one convention, an empty
 * string for success, so a result can be handed straight up. The depth differs by kind: templates
 * are preloaded, SVG files are read whole, and audio clips are judged by their first four bytes.
 */
#include "ui/StartupAssetCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "config/ConfigManager.h"
#include "core/Enums.h"
#include "engine/EnumNames.h"
#include "engine/JsonMapper.h"
#include "engine/Resources.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/TemplateLibrary.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"

namespace Out_Module {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefabs = "Out_Module/Prefabs";
constexpr std::string_view kSheets = "Out_Module/SpriteAtlas";
// The languages whose spoken ball numbers have their own folder (the rest use English).
constexpr const char* kBallVoices[] = {"英文", "日文", "俄文", "巴西文", "德文", "法文"};
constexpr int kBalls = 75;

std::string Describe(std::string_view file, std::string_view why) {
    return "the game's asset " + std::string(file) + " is damaged: " + std::string(why);
}

// Files under a folder of the resources with an extension, as resource paths without it, in a fixed order.
std::vector<std::string> ResourcesUnder(std::string_view folder, std::string_view extension) {
    std::vector<std::string> paths;
    const auto dir = engine::Resources::Resolve(folder, "");
    std::error_code ec;
    // A folder that cannot be resolved gives an empty list, so callers that need files there must
    // check for that themselves.
    if (!dir) return paths;
    // Opening and advancing take an error code, so a folder that cannot be walked ends the loop
    // instead of throwing.
    for (auto it = fs::recursive_directory_iterator(*dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
        // For the folder "Out_Module/Prefabs" and a file a/B.json below it, this yields
        // "Out_Module/Prefabs/a/B", the form Resolve and Preload take.
        fs::path relative = it->path().lexically_relative(*dir);
        relative.replace_extension();
        paths.push_back(std::string(folder) + "/" + relative.generic_string());
    }
    // Directory order is unspecified; sorting makes the same damaged file come first on every run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Reads a whole small file into `into` (reused from file to file); false when it cannot be read.
bool ReadFile(const fs::path& file, std::string& into) {
    into.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char chunk[8192];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) into.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    // read gives 0 at the end of the file and -1 on an error, so a file that fails halfway counts
    // as unreadable although `into` holds its first part.
    return n == 0;
}

template <class Asset>
std::string CheckConfig(Asset* loaded, const char* path) {
    // A loaded asset needs no further work. The rest runs only to find out why loading failed.
    if (loaded) return {};
    const std::string file = std::string(path) + ".json";
    const std::string text = engine::Resources::LoadText(path);
    if (text.empty()) return Describe(file, "missing or empty");
    // The second parse serves to bring back the exception and its message; the object itself is
    // thrown away.
    Asset again;
    try {
        engine::JsonMapper::Deserialize(text, again);
    } catch (const std::exception& e) {
        return Describe(file, e.what());
    }
    // The text parsed this time although the asset is not loaded, so there is no more exact reason
    // to give.
    return Describe(file, "cannot be read");
}

std::string CheckLanguages() {
    try {
        LanguageManager::PreloadData();
    } catch (const std::exception& e) {
        return Describe("Out_Module/MultiLanguageData.json", e.what());
    }
    return {};
}

std::string CheckTemplates() {
    const auto templates = ResourcesUnder(kPrefabs, ".json");
    // Without this test a missing folder would pass, because the loop below would have nothing to
    // check.
    if (templates.empty()) return Describe(std::string(kPrefabs) + "/", "no panel templates");
    // This is the same shared library UIManager instantiates panels from, so the preloading also
    // serves the first showing of each panel.
    auto& library = engine::ui::TemplateLibrary::Shared();
    for (const auto& path : templates) {
        try {
            library.Preload(path);
        } catch (const std::exception& e) {
            // The message names the file, the view and the key.
            return "the game's asset is damaged: " + std::string(e.what());
        }
    }
    return {};
}

std::string CheckSprite(const std::string& path) {
    const std::string file = path + ".svg";
    const auto resolved = engine::Resources::Resolve(path, ".svg");
    static std::string text;
    if (!resolved || !ReadFile(*resolved, text)) return Describe(file, "cannot be read");
    if (!engine::SpriteCache::ParseSvgSize(text)) return Describe(file, "not an SVG image with a size");
    // A file cut short loses its closing tag first.
    const auto end = text.find_last_not_of(" \t\r\n");
    // Trailing blanks and line breaks are allowed: "</svg>" plus a newline passes, while a text
    // ending in "</sv" fails. A text of blanks alone gives npos and fails too.
    if (end == std::string::npos || std::string_view(text).substr(0, end + 1).ends_with("</svg>") == false)
        return Describe(file, "the SVG image is cut short");
    return {};
}

std::string CheckSheets() {
    for (const auto& [sheet, name] : engine::EnumTable<SpriteAtlas_Name>::kEntries) {
        (void)name;
        // Each sheet's folder is tested by itself, because the file walk below cannot notice a
        // folder that is absent. The names come from SpriteAtlasSheetName, which also fills
        // SpriteManager's default table.
        const std::string folder = std::string(kSheets) + "/" + std::string(SpriteAtlasSheetName(sheet));
        const auto dir = engine::Resources::Resolve(folder, "");
        std::error_code ec;
        if (!dir || !fs::is_directory(*dir, ec)) return Describe(folder + "/", "the sprite sheet is missing");
    }
    // Walks the whole tree under kSheets, so an SVG outside the listed sheets' folders is checked
    // as well.
    for (const auto& path : ResourcesUnder(kSheets, ".svg"))
        if (std::string error = CheckSprite(path); !error.empty()) return error;
    return {};
}

std::string CheckClip(const std::string& path) {
    const std::string file = path + ".ogg";
    const auto resolved = engine::Resources::Resolve(path, ".ogg");
    const int fd = resolved ? ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC) : -1;
    char magic[4] = {};
    // A file shorter than four bytes gives a short read and is reported as unreadable. With no
    // descriptor (-1) the read is skipped.
    const bool read = fd >= 0 && ::read(fd, magic, sizeof magic) == static_cast<ssize_t>(sizeof magic);
    if (fd >= 0) ::close(fd);
    if (!read) return Describe(file, "missing or cannot be read");
    // "OggS" is the marker that starts every Ogg page. The array has no terminating zero, so the
    // view is given its length.
    if (std::string_view(magic, sizeof magic) != "OggS") return Describe(file, "not an Ogg audio file");
    return {};
}

std::string CheckAudio() {
    const std::string front = AudioManager::LoadAudioFrontPath;
    for (const auto& [area, clip] : AudioManager::audioClipPathDic) {
        (void)area;
        // An empty path means the entry names no file, which is not counted as damage.
        if (clip.empty()) continue;
        if (std::string error = CheckClip(front + clip); !error.empty()) return error;
    }
    // Six voice folders with balls 1 to 75 make 450 clips, each opened once for its first four
    // bytes.
    for (const char* voice : kBallVoices)
        for (int ball = 1; ball <= kBalls; ++ball)
            if (std::string error = CheckClip(front + "BallNum/" + voice + "/" + std::to_string(ball)); !error.empty())
                return error;
    return {};
}

}  // namespace

std::string StartupAssetCheck::FirstDamaged() {
    // The braces build all four results before the loop starts, so every configuration asset is
    // checked even if the first is damaged. Their order decides which error is returned.
    for (std::string error : {CheckConfig(ConfigManager::ConfigAsset(), "Out_Module/Config"),
                              CheckConfig(ConfigManager::ABTestAsset(), "Out_Module/ABTestConfig"),
                              CheckConfig(ConfigManager::RobotNameList(), "Out_Module/RobotNameList"),
                              CheckConfig(ConfigManager::MiniConfigAsset(), "Out_Module/Mini_Config")}) {
        if (!error.empty()) return error;
    }
    if (std::string error = CheckLanguages(); !error.empty()) return error;
    if (std::string error = CheckTemplates(); !error.empty()) return error;
    if (std::string error = CheckSheets(); !error.empty()) return error;
    return CheckAudio();
}

}  // namespace Out_Module
