#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/BingoGameHost.h"
#include "app/DemoHost.h"
#include "app/GameIdentity.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Rasters and text images are large blocks made and freed as screens change. glibc would raise its mmap
    // threshold after the first is freed and keep the rest in the heap, where freed ones stay resident; at a
    // fixed threshold each goes back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
