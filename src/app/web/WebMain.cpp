/*
 * Starts the game inside a browser page and passes the page's calls on to the one WebApp. main
 * reads the page's options, locates the resources, builds the app and hands Frame to the browser's
 * animation loop. The exported functions and Frame look the app up on each call and do nothing
 * without one, so a call that comes too early is dropped.
 */
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/GameIdentity.h"
#include "app/web/WebApp.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/ViewRenderer.h"
#include "ui/LanguageManager.h"

namespace {

void Frame() {
    if (app::WebApp* web = app::WebApp::Instance()) web->Frame();
}

}  // namespace

extern "C" {

// One driver command line from the page (window.vexoria.command); answered through Module.vxCommandDone.
EMSCRIPTEN_KEEPALIVE void vx_command(int id, const char* line) {
    if (app::WebApp* web = app::WebApp::Instance()) web->Command(id, line ? line : "");
}

// The page was hidden (0), shown again (1) or is closing (2).
EMSCRIPTEN_KEEPALIVE void vx_lifecycle(int what) {
    if (app::WebApp* web = app::WebApp::Instance()) web->Lifecycle(what);
}

}  // extern "C"

int main(int argc, char** argv) {
    app::InstallGameIdentity();
    app::WebApp::Options options;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last falls through to the ignored message, so
        // argv is not read past its end.
        const bool hasValue = i + 1 < argc;
        if (arg == "--language" && hasValue) options.language = argv[++i];
        else if (arg == "--now" && hasValue) options.now = argv[++i];
        else if (arg == "--seed" && hasValue) options.seed = std::stoull(argv[++i]);
        else if (arg == "--renderer" && hasValue) options.softwareRenderer = std::string(argv[++i]) == "software";
        else if (arg == "--log") log = true;
        else std::fprintf(stderr, "vexoria-bingo: ignoring the argument %s\n", arg.c_str());
    }
    engine::Log::Init(log);
    if (!options.language.empty() && !Out_Module::LanguageManager::SupportsLanguageCode(options.language))
        options.language = "en";
    if (!engine::Resources::Locate("/resources", "")) {
        std::fprintf(stderr, "vexoria-bingo: the data package holds no game resources\n");
        return 2;
    }
    engine::ViewRenderer::InstallSpriteSizeProvider();
    // Static, because main returns while the browser goes on calling Frame; a plain local would be
    // destroyed at that return.
    static app::WebApp web(options);
    // The browser calls Frame at each animation frame; main returns and the page keeps running.
    emscripten_set_main_loop(&Frame, 0, 0);
    return 0;
}
