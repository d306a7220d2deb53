#include <exception>
#include <iostream>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/BingoGameHost.h"
#include "app/DemoHost.h"
#include "app/GameIdentity.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    app::InstallGameIdentity();
    app::AppOptions options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    engine::Log::Init(options.log);
    app::DemoHost demo;
    app::BingoGameHost game;
    app::GameHost& host = options.demo ? static_cast<app::GameHost&>(demo) : game;
    try {
        return app::RunApp(options, argc > 0 ? argv[0] : "", host);
    } catch (const std::exception& e) {
        // Whatever escaped the game still ends with a reason, not an abort.
        std::cerr << "vexoria-bingo: " << e.what() << "\n";
        return 1;
    }
}
