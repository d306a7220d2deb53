#pragma once

#include <string>

namespace engine {

// The names that make the engine one app's own: its per-user folders, its environment variables and where its
// assets sit in the resources folder. The host sets them once at start, before anything is loaded or opened.
struct AppIdentity {
    // The name of the app's per-user folders ($XDG_DATA_HOME/<name>, $XDG_CONFIG_HOME/<name>) and of its
    // install's share/<name>; empty: the app has none (no default save file, no user settings file).
    std::string folderName;
    // Settings read from the environment are <prefix><KEY>; empty: the environment sets none.
    std::string environmentPrefix;
    // A folder every resources folder of the app holds, by which one is recognised ("" takes any folder).
    std::string resourceMarker;
    // The resource folder of the sprite sheets: a sprite is <spriteRoot><sheet>/<sprite>.svg.
    std::string spriteRoot;
    // The name web requests give for the program (none sent when empty).
    std::string userAgent;
    // The package id reported when the settings give none.
    std::string packageId;

    // Installs the identity for the process.
    static void Set(AppIdentity identity);
    // The identity installed; all names empty until one is.
    static const AppIdentity& Current();
};

}  // namespace engine
