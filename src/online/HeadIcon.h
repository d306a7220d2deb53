#pragma once

#include <string>

#include "core/Enums.h"
#include "ui/SpriteManager.h"

namespace Out_Module {

// Avatar sprites "head_" + number: 1000 is the stand-in shown while nobody is known, 1001 … 1024 the avatars
// players and rivals wear. An id outside that range (a service may send any number) shows the stand-in, so
// an avatar is never an empty box.
struct HeadIcon {
    static constexpr int DefaultId = 1000;
    static constexpr int FirstId = 1001;
    static constexpr int LastId = 1024;

    // The sprite name of an avatar id, after the fallback.
    static std::string Name(int id) {
        const bool known = id == DefaultId || (id >= FirstId && id <= LastId);
        return "head_" + std::to_string(known ? id : DefaultId);
    }
    // The sprite of an avatar id in a sheet (the friend and settings sheets both carry every avatar).
    static const Sprite* Get(SpriteAtlas_Name sheet, int id) {
        return SpriteManager::GetSprite(sheet, Name(id));
    }
};

}  // namespace Out_Module
