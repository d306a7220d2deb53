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
};

}  // namespace engine
