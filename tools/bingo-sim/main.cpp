// bingo-sim: plays the real game headless, without drawing it, with a bot player for N plays, and prints one
// JSON line per play on standard output and a summary table of the economy on standard error (or, with
// --summary, the table alone on standard output). The same options and seed give the same output.

#include <CLI/CLI.hpp>
#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "EconomyReport.h"
#include "MemoryUse.h"
#include "Simulator.h"
#include "app/GameIdentity.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// Prints the message and hands the status back, so callers can report and return in one statement.
// Status 2 means the run never began; 1 means that something failed later.
int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "bingo-sim: %s\n", message.c_str());
    return status;
}

// Finds the resources: the folder given, else beside the tool once installed, else the build tree's link.
bool LocateResources(const std::string& folder, const char* argv0, std::string& error) {
    // With an error code passed in, a path that cannot be examined counts as no directory instead
    // of throwing.
    std::error_code ec;
    if (!folder.empty()) {
        if (!fs::is_directory(fs::path(folder) / "Out_Module", ec)) {
            error = "--config " + folder + " is not a resources folder (it has no Out_Module folder)";
            return false;
        }
        return engine::Resources::Locate(folder, argv0);
    }
    // Three steps up from the program: build/tools/bingo-sim/bingo-sim gives build.
    const fs::path buildTop = fs::path(argv0).parent_path().parent_path().parent_path();
    // The second try runs only if the first fails, and passes a program path directly under the
    // build tree's top, so the search starts from there.
    if (engine::Resources::Locate({}, argv0) || engine::Resources::Locate({}, buildTop / "bingo-sim")) return true;
    error = "the game's resources folder was not found; give --config DIR";
    return false;
}

// Goes to standard error, so standard output keeps nothing but the play lines or the table.
void PrintMemory(long long plays) {
    const sim::MemoryUse use = sim::CurrentMemoryUse();
    std::fprintf(stderr, "bingo-sim: memory after %lld plays: resident %zu kB, heap in use %zu kB\n", plays,
                 use.residentKb, use.heapKb);
}

}  // namespace

int main(int argc, char** argv) {
    app::InstallGameIdentity();
    CLI::App cli{"Plays the game with a bot player and reports its economy"};
    long long plays = 100;
    sim::SimOptions options;
    std::string config;
    std::string pack;
    std::string recordFile;
    bool summaryOnly = false;
    long long memoryEvery = 0;
    bool log = false;
    // A constant expression, so the validator's lambda can use it without capturing it.
    constexpr long long kMostPlays = 1000000000;
    cli.add_option("--plays", plays, "Plays to simulate (1 to 1000000000)")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                long long n = 0;
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
                // The whole text must be used up, so "10x" is refused although it starts with a
                // number. Empty text and numbers too large for the type set the error code.
                if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kMostPlays)
                    return "must be a whole number from 1 to " + std::to_string(kMostPlays) + ", not " + text;
                // An empty string tells CLI11 that the value is accepted.
                return {};
            },
            "1 to 1000000000"))
        ->default_val(100);
    cli.add_option("--seed", options.seed, "Seed of the game's random source")->default_val(1);
    cli.add_option("--cards", options.bot.cards, "Cards per play")->check(CLI::IsMember({1, 2, 4}))->default_val(1);
    cli.add_option("--reaction", options.bot.reaction,
                   "Game seconds from a called ball (or a panel showing) to the bot's tap")
        ->check(CLI::Range(0.0, 60.0))
        ->default_val(1.0);
    cli.add_option("--speed", options.bot.speed, "Ball speed the bot picks")->check(CLI::IsMember({1, 2, 3}))->default_val(1);
    cli.add_option("--pack", pack,
                   "The pack a new player starts in: A (no cash features) or B (default: the resources' new_player_pack)")
        ->check(CLI::IsMember({"A", "B"}));
    cli.add_option("--config", config, "A resources folder to play with instead of the game's own (edited configuration)");
    cli.add_flag("--summary", summaryOnly, "Print only the summary table, on standard output");
    cli.add_option("--now", options.now, "Local time the game starts at, \"YYYY-MM-DD HH:MM:SS\"")
        ->default_val(options.now);
    // The lower bound is above zero because a frame of no length would leave game time standing
    // still, and the stuck check would never fire.
    cli.add_option("--frame", options.frameSeconds, "Game seconds per frame while something happens")
        ->check(CLI::Range(0.001, 0.25))
        ->default_val(options.frameSeconds);
    cli.add_option("--record", recordFile, "Write the player record at the end to this file (JSON)");
    cli.add_option("--memory", memoryEvery, "Print the process's memory use on standard error every N plays")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--trace", options.trace, "Print every tap of the bot on standard error");
    cli.add_flag("--log", log, "Write the game's log to standard error");
    // Returns from main on a bad option or a request for help, before any resources are looked
    // for.
    CLI11_PARSE(cli, argc, argv);
    // The option check lets only "A" or "B" through, so the first character is the whole value. 0
    // leaves the choice to the resources.
    options.pack = pack.empty() ? 0 : pack[0];
    engine::Log::Init(log);

    std::string error;
    if (!LocateResources(config, argv[0], error)) return Fail(error, 2);

    int status = 0;
    {
        // Fontconfig and SDL keep process-wide state until told to let go; letting go at exit keeps leak
        // checkers to real leaks.
        struct LibraryRelease {
            ~LibraryRelease() {
                SDL_Quit();
                FcFini();
            }
        } releaseLibraries;

        // Declared after releaseLibraries and so destroyed before it: the game is gone by the time
        // SDL and Fontconfig let go. The early returns below keep that order too.
        sim::Simulator simulator(options);
        try {
            // A start can fail by returning false with a reason or by throwing; both end with
            // status 2 and no table.
            if (!simulator.Start(error)) return Fail("the game could not start: " + error, 2);
        } catch (const std::exception& e) {
            return Fail(std::string("the game could not start: ") + e.what(), 2);
        }
        // Built only now because the pack is not known until the start has settled it.
        sim::EconomySummary summary({options.bot.cards, options.seed, options.bot.reaction, options.bot.speed,
                                     simulator.Pack() == 'B'});
        long long done = 0;
        // Taken after the start, so the plays per second leave out the loading time.
        const auto began = std::chrono::steady_clock::now();
        if (memoryEvery > 0) PrintMemory(0);
        try {
            for (long long i = 0; i < plays; ++i) {
                const sim::PlayResult play = simulator.Play();
                summary.Add(play);
                // Counts finished plays only. If the fifth play throws, this stays at 4 and the
                // table covers the same 4.
                ++done;
                if (!summaryOnly) {
                    const std::string line = sim::PlayLine(play) + "\n";
                    std::fwrite(line.data(), 1, line.size(), stdout);
                }
                // The first test also keeps the remainder from dividing by zero. With 10, memory
                // is printed after plays 10, 20 and so on, besides the reading before the first
                // play.
                if (memoryEvery > 0 && (i + 1) % memoryEvery == 0) PrintMemory(i + 1);
            }
        } catch (const std::exception& e) {
            // Flushed first, so that the lines of the finished plays come out ahead of the error
            // message when both streams go to the same place. The run then carries on to the
            // table, the quit and the record, and keeps status 1.
            std::fflush(stdout);
            status = Fail(e.what(), 1);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::fflush(stdout);

        const std::string table = summary.Table();
        std::fwrite(table.data(), 1, table.size(), summaryOnly ? stdout : stderr);
        std::fflush(stdout);
        // The rate uses the finished plays, and is 0 when no measurable time has passed.
        std::fprintf(stderr, "bingo-sim: %lld plays in %.1f s of wall time (%.1f plays a second)\n", done, wall,
                     wall > 0 ? static_cast<double>(done) / wall : 0.0);

        // Comes before the record is written, so the file shows the record as it stands after the
        // game has quit. This holds after a failed play too.
        simulator.Quit();
        if (!recordFile.empty()) {
            std::ofstream out(recordFile);
            out << simulator.RecordJson() << "\n";
            // A file that could not be opened leaves the stream in a failed state, which turns the
            // status to 1 even if every play went well.
            if (!out) status = Fail("cannot write the record to " + recordFile, 1);
        }
    }
    return status;
}
