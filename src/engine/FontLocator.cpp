/*
 * Resolves language codes and family names to font files through fontconfig, and checks whether a
 * given file has the glyphs of a text. Both lookups build a pattern, run the substitutions and ask
 * for the best match, then put the answer to a test of their own, because fontconfig tends to
 * offer some font whatever is asked. Each lookup keeps its own cache for the life of the process,
 * misses included, so a font installed later is not noticed for a key already asked. The coverage
 * check is not cached and queries the font file on every call.
 */
#include "engine/FontLocator.h"

#include "engine/Utf8.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <string>

namespace engine {
namespace {

// Families tried first per language; fontconfig's own fallback follows them.
const char* PreferredFamily(std::string_view lang) {
    // Codes are compared exactly, so "pt-BR" or "ja-JP" takes the last line. The results are
    // string literals, which gives the C interface the terminating zero it needs.
    if (lang == "ja") return "Noto Sans CJK JP";
    if (lang == "ko") return "Noto Sans CJK KR";
    if (lang == "zh-TW" || lang == "zh-tw" || lang == "zh") return "Noto Sans CJK TC";
    if (lang == "hi") return "Noto Sans Devanagari";
    return "Noto Sans";
}

}  // namespace

std::optional<std::filesystem::path> FontLocator::FindFont(std::string_view languageCode, bool bold) {
    static std::map<std::string, std::optional<std::filesystem::path>> cache;
    const std::string key = std::string(languageCode) + (bold ? "/b" : "/r");
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::optional<std::filesystem::path> result;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(PreferredFamily(languageCode)));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        // A string_view need not end in a zero byte, hence the copy. An empty code is looked up as
        // "en" but stays cached under its own key, "/r" or "/b".
        const std::string lang = languageCode.empty() ? "en" : std::string(languageCode);
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang.c_str()));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        // FcFontMatch expects a pattern that has been through both substitutions: first the
        // configured rules, then the defaults for whatever is still unset.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &res)) {
            FcChar8* file = nullptr;
            FcLangSet* matchLangs = nullptr;
            // Only FcLangDifferentLang rejects the match; a font that lists the language for
            // another territory is accepted.
            const bool covers = FcPatternGetLangSet(match, FC_LANG, 0, &matchLangs) == FcResultMatch &&
                                FcLangSetHasLang(matchLangs, reinterpret_cast<const FcChar8*>(lang.c_str())) !=
                                    FcLangDifferentLang;
            if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                result = std::filesystem::path(reinterpret_cast<const char*>(file));
            FcPatternDestroy(match);
        }
        // The pattern holds its own copy of the language set, so this one has to be freed
        // separately.
        FcLangSetDestroy(langs);
        FcPatternDestroy(pattern);
    }
    cache[key] = result;
    return result;
}

std::optional<std::filesystem::path> FontLocator::FindFamily(std::string_view family, bool bold) {
    static std::map<std::string, std::optional<std::filesystem::path>> cache;
    const std::string name(family);
    const std::string key = name + (bold ? "/b" : "/r");
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::optional<std::filesystem::path> result;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &res)) {
            FcChar8* matched = nullptr;
            FcChar8* file = nullptr;
            // fontconfig always answers with some font; only the family asked for counts.
            if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched &&
                name == reinterpret_cast<const char*>(matched) &&
                FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                result = std::filesystem::path(reinterpret_cast<const char*>(file));
            // The matched strings belong to this pattern; the path has been copied out of them by
            // now.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    cache[key] = result;
    return result;
}

bool FontLocator::Covers(const std::filesystem::path& font, std::string_view utf8Text) {
    int count = 0;
    // Index 0 asks for the first face, so in a font collection the other faces are not considered.
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(font.c_str()), 0, nullptr, &count);
    if (!pattern) return false;
    FcCharSet* chars = nullptr;
    bool ok = FcPatternGetCharSet(pattern, FC_CHARSET, 0, &chars) == FcResultMatch;
    // There is no increment in the header: NextCodePoint moves i past the bytes it reads. An empty
    // text counts as covered once the character set could be read.
    for (std::size_t i = 0; ok && i < utf8Text.size();) {
        const char32_t cp = NextCodePoint(utf8Text, i);
        if (cp == '\n' || cp == ' ') continue;
        ok = FcCharSetHasChar(chars, cp);
    }
    FcPatternDestroy(pattern);
    return ok;
}

void FontLocator::Want(char32_t) {}

}  // namespace engine
