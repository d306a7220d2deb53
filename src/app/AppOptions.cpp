#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/BuildInfo.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Vexoria Bingo - a casual bingo game. All currencies and prizes are in-game only.",
                 "vexoria-bingo"};
    cli.add_flag("--version", o.showVersion, "Print the version and exit");
    cli.add_flag("--log", o.log, "Write the game's log to stderr (also VEXORIA_LOG=1)");
    cli.add_option("--resources", o.resourcesDir, "Folder holding the game's resources");
    cli.add_option("--data-dir", o.dataDir, "Folder for the save file player.db");
    cli.add_flag("--headless", o.headless, "Run without a window, driven by --script");
    cli.add_option("--script", o.script, "Headless command file ('-' reads standard input)");
    cli.add_option("--seed", o.seed, "Seed of the game's random source");
    cli.add_option("--now", o.now, "Starting local time \"YYYY-MM-DD HH:MM:SS\"");
    cli.add_option("--language", o.language, "Language code overriding the device language (en, ja, ko, ...)");
    cli.add_option("--preview", o.preview, "Render a panel template to --out and exit");
    cli.add_option("--out", o.out, "Output PNG file of --preview");
    cli.add_option("--size", o.size, "Size of --preview as WxH (default 1080x1920)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (o.showVersion) {
        std::cout << "vexoria-bingo " << engine::build::kVersion << "\n";
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
