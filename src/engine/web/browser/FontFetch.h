#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/web/FallbackFontTable.h"

namespace engine {

// Fetches font files from the page's fonts/ folder into /fonts when they are not in the data package, so an
// English first start does not download them: a language's font (Japanese, Korean, Chinese) when that
// language is chosen, a fallback family (Arabic, Hebrew, emoji and signs) when a text first needs it.
class FontFetch {
public:
    // True when the language's font comes on demand and is not here yet.
    static bool Needed(std::string_view languageCode);
    // Starts the download of a language's font (once per file; later calls wait for the same one); `done(ok)`
    // runs on a later frame. Its bold face follows in the background (texts are set anew when it is here).
    static void Start(std::string_view languageCode, std::function<void(bool ok)> done);
    // Starts the download of the fallback family that has the character, unless it is here or on its way.
    static void WantFallback(char32_t codePoint);
    // The fallback families, read once from /fonts/fallback-fonts.txt (empty when it is missing).
    static const FallbackFontTable& Fallbacks();
    // True when a file of the fonts folder is in /fonts.
    static bool Present(std::string_view file);
    // Runs after a font file came that the current texts may need (a fallback family, a bold face): the app
    // sets its texts anew with it.
    static void SetArrivalHook(std::function<void()> hook);
};

}  // namespace engine
