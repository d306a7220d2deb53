/*
 * Loads the text tables, selects a language and answers text lookups, with the state held in
 * uiState(). Init takes the preloaded data or reads the asset, fills one table per language, and
 * points multi_language_differ_area at the table chosen from the override or the device code.
 * Lookups by key go through that pointer; lookups by English wording search a list rebuilt at each
 * successful language change. An override takes effect at the next Init, while the pack B query is
 * asked again at each successful lookup of the money format. FormatSpan uses none of this state.
 */
#include "ui/LanguageManager.h"

#include <memory>

#include <algorithm>

#include "engine/Device.h"
#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Out_Module {


namespace {

// The lookups return references, so these fallback texts must outlive the calls.
const std::string kEmpty;
const std::string kBareAmount = "{0}";

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, so the bytes of non-ASCII letters in UTF-8 text have to match
        // exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string& LanguageManager::Override() { return uiState().language.languageOverride; }

std::function<bool()>& LanguageManager::PackBQuery() { return uiState().language.isPackBThisTime; }

void LanguageManager::SetLanguageOverride(std::string languageCode) { Override() = std::move(languageCode); }

void LanguageManager::SetPackBQuery(std::function<bool()> isPackBThisTime) { PackBQuery() = std::move(isPackBThisTime); }

namespace {

// Holds the data between PreloadData and Init; null when none is waiting.
std::unique_ptr<MultiLanguageData>& PreloadedData() {
    static std::unique_ptr<MultiLanguageData> data;
    return data;
}

MultiLanguageData ReadData() {
    const std::string text = engine::Resources::LoadText("Out_Module/MultiLanguageData");
    if (text.empty()) {
        engine::Log::Error("MultiLanguage Data is not exist.");
        throw LanguageDataError("MultiLanguage Data is not exist.");
    }
    MultiLanguageData data;
    try {
        engine::JsonMapper::Deserialize(text, data);
    } catch (const engine::JsonMapError& e) {
        // An unreadable asset is as fatal as a missing one: no screen could show its texts.
        engine::Log::Error("MultiLanguage Data is not exist. ({})", e.what());
        throw LanguageDataError(std::string("MultiLanguage Data is not exist. ") + e.what());
    }
    return data;
}

}  // namespace

// ReadData runs before the assignment, so if it throws, data preloaded earlier stays in place.
void LanguageManager::PreloadData() { PreloadedData() = std::make_unique<MultiLanguageData>(ReadData()); }

void LanguageManager::Init() {
    MultiLanguageData data;
    if (auto& preloaded = PreloadedData()) {
        data = std::move(*preloaded);
        // Preloaded data serves one Init; the next one reads the asset again unless PreloadData
        // has run in between.
        preloaded.reset();
    } else {
        // This may throw, so it comes before the tables are cleared: a failed reload leaves the
        // current texts usable.
        data = ReadData();
    }

    // Init may run again (tests, a reload); start from empty tables so nothing counts as a duplicate.
    multi_language_differ_country.clear();
    // The pointer led into the map just cleared. Null also tells the fallback below that no table
    // was selected.
    multi_language_differ_area = nullptr;
    multi_language_differ_value.clear();
    Load(data);

    const std::string code = Override().empty() ? engine::Device::PreferredLanguage()
                                                : engine::Device::NormalizeLanguageCode(Override());
    const LanguageCountryEnum detected = LanguageFromCode(code);
    engine::Log::Info("Device language \"{}\" selects {} ({})", code, engine::EnumName(detected),
                      FontLanguageCode(detected));
    // ChangeLanguageCountry leaves currentLanguage alone when the table is missing, so it is set
    // here first. With neither this table nor an English one, it still names the detected
    // language.
    currentLanguage = detected;
    ChangeLanguageCountry(detected);
    // A language without a table would leave every text empty; English is the reference table.
    if (multi_language_differ_area == nullptr && detected != LanguageCountryEnum::英文)
        ChangeLanguageCountry(LanguageCountryEnum::英文);
}

void LanguageManager::Load(const MultiLanguageData& data) {
    for (const MultiLanguageUnit& unit : data.languageUnits) {
        // Units that repeat a country add to the same table, and a unit without texts still
        // creates an empty one.
        AreaTable& table = multi_language_differ_country[unit.country];
        for (const MultiLanguageUnitArea& entry : unit.value_allAreas) {
            // emplace does not overwrite, so the first text of a repeated area is kept.
            if (!table.emplace(entry.area, entry.value).second)
                engine::Log::Error("MultiLanguage Data own the two or more values as the same area.");
        }
    }
}

bool LanguageManager::SupportsLanguageCode(std::string_view languageCode) {
    const std::string code = engine::Device::NormalizeLanguageCode(std::string(languageCode));
    // English is also the answer for unknown codes, so it proves nothing by itself: "en" and
    // "en-GB" pass the test below, "xx" does not.
    if (LanguageFromCode(code) != LanguageCountryEnum::英文) return true;
    return code == "en" || code.rfind("en-", 0) == 0;
}

LanguageCountryEnum LanguageManager::LanguageFromCode(std::string_view languageCode) {
    // Both Chinese scripts use the one traditional table. The code must already carry the script:
    // a raw "zh-TW" would reach the end of the method and give English.
    if (languageCode.find("zh-Hans") != std::string_view::npos ||
        languageCode.find("zh-Hant") != std::string_view::npos)
        return LanguageCountryEnum::繁体中文;
    std::string_view primary = languageCode;
    // "pt-BR" is cut to "pt". A code that begins with a dash is kept whole and ends up as English.
    if (const auto dash = languageCode.find('-'); dash != std::string_view::npos && dash > 0)
        primary = languageCode.substr(0, dash);
    if (primary == "ja") return LanguageCountryEnum::日文;
    if (primary == "ko") return LanguageCountryEnum::韩文;
    if (primary == "hi") return LanguageCountryEnum::印度文;
    if (primary == "ru") return LanguageCountryEnum::俄文;
    if (primary == "pt") return LanguageCountryEnum::巴西文;
    if (primary == "de") return LanguageCountryEnum::德文;
    if (primary == "fr") return LanguageCountryEnum::法文;
    return LanguageCountryEnum::英文;
}

std::string_view LanguageManager::FontLanguageCode(LanguageCountryEnum language) {
    switch (language) {
        case LanguageCountryEnum::日文: return "ja";
        case LanguageCountryEnum::韩文: return "ko";
        case LanguageCountryEnum::印度文: return "hi";
        case LanguageCountryEnum::俄文: return "ru";
        case LanguageCountryEnum::巴西文: return "pt-BR";
        case LanguageCountryEnum::德文: return "de";
        case LanguageCountryEnum::法文: return "fr";
        case LanguageCountryEnum::繁体中文: return "zh-TW";
        default: return "en";
    }
}

void LanguageManager::ChangeLanguageCountry(LanguageCountryEnum languageCountry) {
    const auto found = multi_language_differ_country.find(languageCountry);
    if (found == multi_language_differ_country.end()) {
        engine::Log::Error("Change Language Country Error : no this country.");
        return;
    }
    currentLanguage = languageCountry;
    // std::map does not move its elements on insertion, so this pointer holds until the map is
    // cleared.
    multi_language_differ_area = &found->second;

    multi_language_differ_value.clear();
    const auto english = multi_language_differ_country.find(LanguageCountryEnum::英文);
    // Without an English table the list stays empty, and lookups by English wording find nothing.
    if (english == multi_language_differ_country.end()) return;
    for (const auto& [area, text] : found->second) {
        const auto en = english->second.find(area);
        // The English text is the search key of the pair, so an area without one is left out. An
        // area with "Play" in English and "Jouer" in the selected table gives the pair "Play",
        // "Jouer".
        if (en == english->second.end() || en->second.empty()) continue;
        const bool taken = std::any_of(multi_language_differ_value.begin(), multi_language_differ_value.end(),
                                       [&](const auto& entry) { return entry.first == en->second; });
        // Two keys with one English wording cannot both be looked up by it; the first keeps it.
        if (taken) {
            engine::Log::Error("MultiLanguage Data has the English text \"{}\" twice.", en->second);
            continue;
        }
        multi_language_differ_value.emplace_back(en->second, text);
    }
}

void LanguageManager::ChangeLanguageCountry(int countryIndex) {
    // The number is not range-checked here; one that matches no table is turned away by the map
    // search in the called overload.
    ChangeLanguageCountry(static_cast<LanguageCountryEnum>(countryIndex));
}

void LanguageManager::ChangeLanguageCountry(std::string_view countryAbbLower) {
    const auto parsed = engine::EnumParse<LanguageCountryEnum>(countryAbbLower);
    if (!parsed) {
        engine::Log::Error("Change Language Country Error : country abb is no correct.");
        return;
    }
    ChangeLanguageCountry(*parsed);
}

const std::string& LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum languageArea) {
    if (multi_language_differ_area != nullptr) {
        if (const auto it = multi_language_differ_area->find(languageArea); it != multi_language_differ_area->end()) {
            if (languageArea == LanguageAreaEnum::Money_Symbol) {
                // The key must be in the table even in pack A, since this is reached only after it
                // was found. An unset query counts as pack A.
                const auto& packB = PackBQuery();
                if (!packB || !packB()) return kBareAmount;
            }
            return it->second;
        }
    }
    engine::Log::Error("Get {} Language Error : no this area.", engine::EnumName(languageArea));
    return kEmpty;
}

const std::string& LanguageManager::GetMultiLanguageByEnglish(std::string_view enValue) {
    // The returned reference leads into the list, which a language change clears. A text obtained
    // by area lies in its language's table and survives such a change.
    for (const auto& [english, text] : multi_language_differ_value)
        if (EqualsIgnoringAsciiCase(english, enValue)) return text;
    return kEmpty;
}

std::string LanguageManager::GetDifferentCountryPayName() {
    switch (currentLanguage) {
        case LanguageCountryEnum::日文: return "japan";
        case LanguageCountryEnum::韩文: return "korea";
        case LanguageCountryEnum::印度文: return "india";
        case LanguageCountryEnum::俄文: return "russia";
        default: return "global";
    }
}

std::vector<std::string> LanguageManager::GetAllDifferentCountryPayNameInOrder() {
    std::vector<std::string> names{"japan", "korea", "india", "russia", "global", "other1", "other2"};
    const std::string current = GetDifferentCountryPayName();
    // Each name GetDifferentCountryPayName returns must be in the list above, or it + 1 below
    // would step past the end.
    const auto it = std::find(names.begin(), names.end(), current);
    // Moves the current name to the front and keeps the others in order: for "india" the list
    // starts india, japan, korea, russia.
    std::rotate(names.begin(), it, it + 1);
    return names;
}

std::string LanguageManager::GetAudioDirDifferentCountry() {
    switch (currentLanguage) {
        case LanguageCountryEnum::日文:
        case LanguageCountryEnum::俄文:
        case LanguageCountryEnum::巴西文:
        case LanguageCountryEnum::德文:
        case LanguageCountryEnum::法文: return engine::EnumName(currentLanguage);
        // Korean, 印度文 and traditional Chinese share the English folder.
        default: return engine::EnumName(LanguageCountryEnum::英文);
    }
}

bool LanguageManager::FormatSpan(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    // Neither format nor an argument may view the buffer out, because it is emptied before they
    // are read.
    out.clear();
    out.reserve(format.size() + 16);
    auto malformed = [&](std::string_view why) {
        engine::Log::Error("Malformed text format ({}): {}", why, format);
        // Replaces whatever was already filled in, so the caller gets the whole raw format and no
        // half-built text.
        out.assign(format);
        return false;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return malformed("stray '}'");
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = 0;
        // The bound on index keeps a long number from overflowing: "{12345}" stops at 1234 with j
        // on the 5, which the next check reports as a bad placeholder.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && index < 1000) {
            index = index * 10 + static_cast<std::size_t>(format[j] - '0');
            ++j;
        }
        // The first test catches "{}" and "{name}", where no digit was read; the others catch an
        // unclosed brace.
        if (j == i + 1 || j >= format.size() || format[j] != '}') return malformed("bad placeholder");
        if (index >= args.size()) return malformed("missing argument");
        // The argument is copied as it is, so braces inside it are not taken as placeholders.
        out.append(args[index].View());
        // j is on the closing brace, and the loop's own step moves past it.
        i = j;
    }
    return true;
}

}  // namespace Out_Module
