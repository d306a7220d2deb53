/*
 * Turns the command line into an AppOptions and tells the caller whether to go on. ParseOptions
 * binds options to fields, lets CLI11 fill them, then refuses empty values and a bad seed, and
 * answers --version last. A returned number is the exit status to stop with; nullopt means the
 * program should run. The size is only checked for being non-empty here and stays text, so whoever
 * uses it has to put it through ParseSize.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

#include "engine/BuildInfo.h"

namespace app {

// The first character must be a digit, and from_chars must then use up the whole text: "12a" stops
// at the "a" and is refused. 18446744073709551616, one above the 64-bit maximum, comes back as an
// out-of-range error and is refused as well.
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t v = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;  // no sign, no space
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// Splits at the first x, so "1080x1920" gives 1080 from the four characters before it and 1920
// from the rest. Both numbers must fill their side completely, which refuses "x100", "10x" and
// "10x20x30".
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() ||
        b.ptr != text.data() + text.size())
        return std::nullopt;
    // from_chars accepts a minus sign for an int, so "-5x10" gets this far and is stopped by the
    // lower bound.
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return std::nullopt;
    return std::make_pair(w, h);
}

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Vexoria Bingo - a casual bingo game. All currencies and prizes are in-game only.",
                 "vexoria-bingo"};
    cli.add_flag("--version", o.showVersion, "Print the version and exit");
    cli.add_flag("--log", o.log, "Write the game's log to stderr (also VEXORIA_LOG=1)");
    cli.add_option("--resources", o.resourcesDir, "Folder holding the game's resources");
    cli.add_option("--data-dir", o.dataDir, "Folder for the save file player.db");
    cli.add_flag("--demo", o.demo, "Show the engine's demo panel instead of the game");
    cli.add_flag("--headless", o.headless, "Run without a window, driven by --script");
    cli.add_option("--script", o.script, "Headless command file ('-' reads standard input)");
    // Kept as text so that ParseSeed alone decides what counts as a seed.
    std::string seedText;
    CLI::Option* seed = cli.add_option("--seed", seedText, "Seed of the game's random source (0 ... 2^64-1)");
    cli.add_option("--now", o.now, "Starting local time \"YYYY-MM-DD HH:MM:SS\"");
    cli.add_option("--language", o.language, "Language code overriding the device language (en, ja, ko, ...)");
    cli.add_option("--open-url", o.openUrl, "Open the game with a deep link URI");
    cli.add_option("--preview", o.preview, "Render a panel template to --out and exit");
    cli.add_option("--out", o.out, "Output PNG file of --preview");
    cli.add_option("--size", o.size,
                   "Pixel size WxH of --preview (default 1080x1920), of headless screenshots and of the window "
                   "(default 540x960)");
    cli.add_option("--quit-after-frames", o.quitAfterFrames, "Close the window after this many frames");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help prints and ends well; every other mistake is an unusable command line.
        const int code = cli.exit(e);
        // The library has its own non-zero codes for the different mistakes; they are all folded
        // into kExitUsage.
        return code == 0 ? 0 : kExitUsage;
    }
    const auto refuse = [](const std::string& why) {
        std::cerr << "vexoria-bingo: " << why << "\n";
        return std::optional<int>(kExitUsage);
    };
    // A value given but empty is a mistake (an unset shell variable), not a wish for the default.
    for (const char* name : {"--resources", "--data-dir", "--script", "--now", "--language", "--preview", "--out", "--size"})
        if (const CLI::Option* opt = cli.get_option(name); opt->count() > 0 && opt->as<std::string>().empty())
            return refuse(std::string(name) + " needs a value");
    // The count tells an absent --seed, which leaves o.seed empty, from one that was given. An
    // empty value needs no entry in the list above because ParseSeed refuses it.
    if (seed->count() > 0) {
        o.seed = ParseSeed(seedText);
        if (!o.seed) return refuse("--seed must be a whole number from 0 to 18446744073709551615");
    }
    // Comes after the checks, so --version together with an unusable value ends with kExitUsage
    // and prints no version.
    if (o.showVersion) {
        std::cout << "vexoria-bingo " << engine::build::kVersion << "\n";
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
