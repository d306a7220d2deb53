#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Finds, through fontconfig, a font file whose glyphs cover a language.
class FontLocator {
public:
    // The best sans-serif font for a language code ("en", "ja", "ko", "hi", "ru", "pt-BR", "de", "fr",
    // "zh-TW"); nullopt when no installed font covers it.
    static std::optional<std::filesystem::path> FindFont(std::string_view languageCode, bool bold = false);
    // The file of an installed font family ("Noto Sans Arabic"); nullopt when fontconfig would only offer
    // another family in its place.
    static std::optional<std::filesystem::path> FindFamily(std::string_view family, bool bold = false);
    // True when the font file covers every character of a UTF-8 text.
    static bool Covers(const std::filesystem::path& font, std::string_view utf8Text);
    // Called when no font at hand has a character: where fonts come on demand (the browser's fallback fonts)
    // the one that has it is fetched, and texts are set anew once it is here. Nothing on the desktop.
    static void Want(char32_t codePoint);
};

}  // namespace engine
