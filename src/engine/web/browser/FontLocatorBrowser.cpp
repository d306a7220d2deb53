#include "engine/FontLocator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <system_error>

#include "engine/Utf8.h"

// The browser's fonts: files under /fonts, from the page's data package (Latin, Cyrillic, Devanagari) or
// fetched when a language needs them (FontFetch).

namespace engine {
namespace {

const char* FileFor(std::string_view lang, bool bold) {
    if (lang == "ja" || lang == "ko" || lang == "zh-TW" || lang == "zh-tw" || lang == "zh")
        return "/fonts/NotoSansCJK-Regular.ttc";  // one file serves all three, bold drawn from the regular
    if (lang == "hi") return bold ? "/fonts/NotoSansDevanagari-Bold.ttf" : "/fonts/NotoSansDevanagari-Regular.ttf";
    return bold ? "/fonts/NotoSans-Bold.ttf" : "/fonts/NotoSans-Regular.ttf";
}

}  // namespace

std::optional<std::filesystem::path> FontLocator::FindFont(std::string_view languageCode, bool bold) {
    // Not cached: a font fetched later must be found then.
    std::filesystem::path file = FileFor(languageCode, bold);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
    return std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::FindFamily(std::string_view, bool) {
    // The browser build bundles no fallback families (Arabic, Hebrew, symbols, emoji) yet: they would more
    // than double the first download. Names in those scripts show the main face's missing-glyph marks.
    return std::nullopt;
}

bool FontLocator::Covers(const std::filesystem::path& font, std::string_view utf8Text) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    bool ok = FT_New_Face(library, font.c_str(), 0, &face) == 0;
    for (std::size_t i = 0; ok && i < utf8Text.size();) {
        const char32_t cp = NextCodePoint(utf8Text, i);
        if (cp == '\n' || cp == ' ') continue;
        ok = FT_Get_Char_Index(face, cp) != 0;
    }
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

}  // namespace engine
