// bingo-cards: prints generated plays, one JSON object per line:
//   {"balls": [27 numbers], "cards": [card, ...]}
// where a card is 5 columns (x = 0 ... 4), each 5 cells from top to bottom, each cell
// {"num": n, "reward": "<Reward name>"}.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "PlayJson.h"
#include "app/GameIdentity.h"
#include "bingo/CardGenerator.h"
#include "config/ConfigManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {
using namespace Out_Module;

// Cells per card of a reward kind for a new player (balances 0): the first tier that admits 0.
std::optional<int> NewPlayerCardNum(Reward reward) {
    const ConfigAsset* config = ConfigManager::ConfigAsset();
    if (config == nullptr) return std::nullopt;
    for (const Config_CardRandomReward& row : config->config_CardRandomRewards) {
        if (reward == Reward::Gold && row.gold_max >= 0) return row.gold_cardNum;
        if (reward == Reward::Cash && row.cash_max >= 0) return row.cash_cardNum;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    app::InstallGameIdentity();
    CLI::App cli{"Prints generated bingo plays as JSON lines"};
    std::uint64_t seed = 0;
    int cards = 1;
    long long count = 1;
    std::optional<int> goldCells;
    std::optional<int> cashCells;
    std::string resourcesDir;
    bool log = false;
    cli.add_option("--seed", seed, "Seed of the random source")->required();
    cli.add_option("--cards", cards, "Cards per play")->check(CLI::IsMember({1, 2, 4}))->default_val(1);
    cli.add_option("--count", count, "Plays to print")->check(CLI::NonNegativeNumber)->default_val(1);
    cli.add_option("--gold-cells", goldCells, "Gold cells per card (default: the configuration, new player)")
        ->check(CLI::Range(0, 25));
    cli.add_option("--cash-cells", cashCells, "Cash cells per card (default: the configuration, new player)")
        ->check(CLI::Range(0, 25));
    cli.add_option("--resources", resourcesDir, "Folder holding the game's resources");
    cli.add_flag("--log", log, "Write the generator's log to stderr");
    CLI11_PARSE(cli, argc, argv);

    engine::Log::Init(log);
    if (!goldCells || !cashCells) {
        // Installed, the resources sit beside the game; in a build tree, at the top of the build folder.
        const std::filesystem::path buildTop = std::filesystem::path(argv[0]).parent_path().parent_path().parent_path();
        if (!engine::Resources::Locate(resourcesDir, argv[0]) &&
            (!resourcesDir.empty() || !engine::Resources::Locate({}, buildTop / "bingo-cards"))) {
            std::fprintf(stderr, "bingo-cards: resources folder not found; give --resources or --gold-cells and --cash-cells\n");
            return 2;
        }
        if (!goldCells) goldCells = NewPlayerCardNum(Reward::Gold);
        if (!cashCells) cashCells = NewPlayerCardNum(Reward::Cash);
        if (!goldCells || !cashCells) {
            std::fprintf(stderr, "bingo-cards: configuration Out_Module/Config could not be loaded\n");
            return 2;
        }
    }

    const int gold = *goldCells;
    const int cash = *cashCells;
    // 24 cells surround the free centre, and every card keeps room for its one or two key cells.
    constexpr int kRewardCells = 24 - 2;
    if (gold + cash > kRewardCells) {
        std::fprintf(stderr,
                     "bingo-cards: %d gold and %d cash cells do not fit a card: together at most %d (24 cells around "
                     "the free centre, two kept for keys)\n",
                     gold, cash, kRewardCells);
        return 2;
    }
    CardGenerator generator([gold, cash](Reward reward) {
        return reward == Reward::Gold ? gold : reward == Reward::Cash ? cash : 0;
    });
    engine::Random::Shared().Seed(seed);

    // Each play is formatted into one reused buffer and written through a large stdio buffer.
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    CardGenerationResult play;
    std::string line;
    line.reserve(4096);
    bool anyFailed = false;
    for (long long i = 0; i < count; ++i) {
        line.clear();
        if (generator.Generate(cards, play)) {
            bingo_cards::AppendPlayJson(line, play);
        } else {
            anyFailed = true;
            bingo_cards::AppendErrorJson(line, play.error);
        }
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "bingo-cards: cannot write the output\n");
        return 2;
    }
    return anyFailed ? 1 : 0;
}
