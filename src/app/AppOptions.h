#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct AppOptions {
    bool showVersion = false;
    bool log = false;
    std::string resourcesDir;  // empty: find the resources folder
    std::string dataDir;       // empty: the user's data folder
    bool headless = false;
    std::string script;  // headless command file, "-" for stdin
    std::optional<std::uint64_t> seed;
    std::string now;  // "YYYY-MM-DD HH:MM:SS"
    std::string language;
    std::string preview;  // template resource path to render
    std::string out;      // preview output file
    std::string size;     // preview size "WxH"
};

// Parses argv; returns the exit code to stop with (0 after --help or --version) or nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace app
