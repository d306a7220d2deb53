#include "engine/FontLocator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <system_error>

#include "engine/Utf8.h"
#include "engine/web/browser/FontFetch.h"

// The browser's fonts: files under /fonts, from the page's data package (Latin, Cyrillic, Devanagari) or
// fetched when a language or a text needs them (FontFetch).

namespace engine {
namespace {

std::optional<std::filesystem::path> IfPresent(const std::string& file) {
    if (!FontFetch::Present(file)) return std::nullopt;
    return std::filesystem::path("/fonts/" + file);
}

}  // namespace

std::optional<std::filesystem::path> FontLocator::FindFont(std::string_view lang, bool bold) {
    // Not cached: a font fetched later must be found then.
    if (lang == "ja" || lang == "ko" || lang == "zh-TW" || lang == "zh-tw" || lang == "zh") {
        // One collection serves all three; until the bold one is here, bold is drawn from the regular.
        if (bold)
            if (auto b = IfPresent("NotoSansCJK-Bold.ttc")) return b;
        return IfPresent("NotoSansCJK-Regular.ttc");
    }
    if (lang == "hi") return IfPresent(bold ? "NotoSansDevanagari-Bold.ttf" : "NotoSansDevanagari-Regular.ttf");
    return IfPresent(bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf");
}

std::optional<std::filesystem::path> FontLocator::FindFamily(std::string_view family, bool bold) {
    // Only the fallback families already fetched; Want() fetches the others when a text needs them.
    const FallbackFontTable::Family* f = FontFetch::Fallbacks().Named(family);
    if (!f) return std::nullopt;
    if (bold) return f->boldFile.empty() ? std::nullopt : IfPresent(f->boldFile);
    return IfPresent(f->regularFile);
}

void FontLocator::Want(char32_t codePoint) { FontFetch::WantFallback(codePoint); }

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
