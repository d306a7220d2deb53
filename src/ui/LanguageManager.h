#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/JsonMapper.h"
#include "core/LanguageEnums.h"
#include "ui/UiState.h"

namespace Out_Module {

// One text of one language in the text asset.
struct MultiLanguageUnitArea {
    LanguageAreaEnum area = LanguageAreaEnum::Money_Multiple;
    std::string value;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(area);
        VX_JSON_FIELD(value);
    }
};

// All texts of one language in the text asset.
struct MultiLanguageUnit {
    LanguageCountryEnum country = LanguageCountryEnum::英文;
    std::vector<MultiLanguageUnitArea> value_allAreas;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(country);
        VX_JSON_FIELD(value_allAreas);
    }
};

// The text asset "Out_Module/MultiLanguageData".
struct MultiLanguageData {
    std::vector<MultiLanguageUnit> languageUnits;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(languageUnits);
    }
};

// One argument of LanguageManager::Format: a text, or an integer written in decimal.
class FormatArg {
public:
    FormatArg(std::string_view text) : text_(text.data()), size_(text.size()) {}
    FormatArg(const std::string& text) : text_(text.data()), size_(text.size()) {}
    FormatArg(const char* text) : FormatArg(std::string_view(text ? text : "")) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T number) {
        const auto result = std::to_chars(digits_, digits_ + sizeof(digits_), number);
        size_ = static_cast<std::size_t>(result.ptr - digits_);
    }

    // The text this argument stands for; valid while the argument lives.
    std::string_view View() const { return text_ ? std::string_view(text_, size_) : std::string_view(digits_, size_); }

private:
    const char* text_ = nullptr;  // null: the number in digits_
    std::size_t size_ = 0;
    char digits_[24] = {};
};

// The error raised when the text asset is missing or unreadable; start-up cannot go on without texts.
class LanguageDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gives every visible text in the player's language, chosen from the device language at start-up.
class LanguageManager {
public:
    using AreaTable = std::map<LanguageAreaEnum, std::string>;

    // language -> (text key -> text)
    static inline std::map<LanguageCountryEnum, AreaTable>& multi_language_differ_country = uiState().language.multi_language_differ_country;
    // the table of the current language; null until a language is selected
    static inline const AreaTable*& multi_language_differ_area = uiState().language.multi_language_differ_area;
    // English text -> text of the current language, in key order
    static inline std::vector<std::pair<std::string, std::string>>& multi_language_differ_value = uiState().language.multi_language_differ_value;
    // the current language; LanguageTypeNum until Init
    static inline LanguageCountryEnum& currentLanguage = uiState().language.currentLanguage;

    // Loads the text asset and selects the device's language (or the override). Throws
    // LanguageDataError when the asset is missing.
    static void Init();
    // Reads and checks the text asset ahead of Init (the start-up asset check), which then takes it
    // without reading it again. Throws LanguageDataError as Init does.
    static void PreloadData();

    // The text of a key in the current language; in pack A the money format is a bare "{0}". A missing
    // key logs an error and gives an empty text. The reference stays valid until the tables change.
    static const std::string& GetMultiLanguageByArea(LanguageAreaEnum languageArea);
    // The current language's text for an English text (compared without regard to ASCII case); empty
    // when no English text matches.
    static const std::string& GetMultiLanguageByEnglish(std::string_view enValue);

    // Switches to a language; one without a table logs an error and keeps the current selection.
    static void ChangeLanguageCountry(LanguageCountryEnum languageCountry);
    // The same by the language's number.
    static void ChangeLanguageCountry(int countryIndex);
    // The same by the language's value name or number text.
    static void ChangeLanguageCountry(std::string_view countryAbbLower);

    // The country name that picks payment and cash art ("japan", "korea", "india", "russia", "global").
    static std::string GetDifferentCountryPayName();
    // Every payment name, the current one first.
    static std::vector<std::string> GetAllDifferentCountryPayNameInOrder();
    // The folder of the spoken ball numbers for the current language (a language value name).
    static std::string GetAudioDirDifferentCountry();

    // The language a device language code selects ("pt-BR" -> Brazilian Portuguese; unknown -> English).
    static LanguageCountryEnum LanguageFromCode(std::string_view languageCode);
    // True when a language code ("pt-BR", "zh_TW", "DE") names one of the game's nine languages.
    static bool SupportsLanguageCode(std::string_view languageCode);
    // The language code fonts are chosen by: en ja ko hi ru pt-BR de fr zh-TW.
    static std::string_view FontLanguageCode(LanguageCountryEnum language);
    // The font language code of the current language ("en" before Init).
    static std::string_view GetFontLanguageCode() { return FontLanguageCode(currentLanguage); }

    // A language code (from --language) used by Init instead of the device's; empty uses the device.
    static void SetLanguageOverride(std::string languageCode);
    // Tells whether the cash features show this run (pack B); unset means pack A.
    static void SetPackBQuery(std::function<bool()> isPackBThisTime);

    // Fills "{0}", "{1}", ... of a format with the arguments; "{{" and "}}" give single braces. A
    // malformed format (an unclosed or stray brace, a bad or missing index) is logged and comes back as
    // it stands, so a faulty translation shows raw text instead of stopping the game.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        std::string out;
        FormatTo(out, format, args...);
        return out;
    }
    // The same into a reused buffer; returns false (and copies the format) when it is malformed.
    template <class... Args>
    static bool FormatTo(std::string& out, std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatSpan(out, format, std::span<const FormatArg>(list.data(), list.size()));
    }
    // Format with an argument list built at run time.
    static bool FormatSpan(std::string& out, std::string_view format, std::span<const FormatArg> args);

private:
    static void Load(const MultiLanguageData& data);
    static std::string& Override();
    static std::function<bool()>& PackBQuery();
};

}  // namespace Out_Module
