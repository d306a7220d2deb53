#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// Exit status for a command line the game cannot use.
inline constexpr int kExitUsage = 2;

// What the command line asked for.
struct AppOptions {
    bool showVersion = false;
    bool log = false;
    std::string resourcesDir;  // empty: find the resources folder
    std::string dataDir;       // empty: the user's data folder
    bool headless = false;
    bool demo = false;  // the engine's demo panel instead of the game
    std::string script;  // headless command file, "-" for stdin
    std::optional<std::uint64_t> seed;
    std::string now;  // "YYYY-MM-DD HH:MM:SS"
    std::string language;
    std::string openUrl;  // a deep link the app is opened with
    std::string preview;  // template resource path to render
    std::string out;      // preview output file
    std::string size;     // preview size "WxH"
    long long quitAfterFrames = 0;  // window mode: quit after this many frames (smoke tests)
};

// Reads a --seed value: a whole number from 0 to 2^64 - 1 in decimal; nullopt for anything else.
std::optional<std::uint64_t> ParseSeed(std::string_view text);

// Reads "WxH" (each 1 ... 8192); nullopt for anything else.
std::optional<std::pair<int, int>> ParseSize(std::string_view text);

// Parses argv; returns the exit code to stop with (0 after --help or --version) or nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace app
