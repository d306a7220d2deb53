#pragma once

#include "engine/AppIdentity.h"

namespace app {

// Vexoria Bingo's names for the engine: its folders, its environment variables, its asset folders. Every
// program built on the game (the game itself, its tools, tests and benchmarks) installs them first.
inline engine::AppIdentity GameIdentity() {
    return engine::AppIdentity{.folderName = "vexoria-bingo",
                               .environmentPrefix = "VEXORIA_",
                               .resourceMarker = "Out_Module",
                               .spriteRoot = "Out_Module/SpriteAtlas/",
                               .userAgent = "VexoriaBingo",
                               .packageId = "com.vexoria.bingo"};
}

// Installs GameIdentity() for the process.
inline void InstallGameIdentity() { engine::AppIdentity::Set(GameIdentity()); }

}  // namespace app
