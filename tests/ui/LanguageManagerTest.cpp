/*
 * Checks the game's text table for completeness, and LanguageManager for how it selects a
 * language, looks up texts and fills formats. Tests of the content load the real asset; those of
 * error handling and fallbacks first write a small asset to a temporary folder and point the
 * resources at it. The order matters: asset, then language override, then Init, because Init reads
 * the first two. Problems in the data are mostly logged rather than thrown, so the tests read the
 * captured log beside the returned text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/GameServices.h"
#include "engine/FontLocator.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "ui/LanguageManager.h"

using namespace Out_Module;
namespace fs = std::filesystem;

namespace {

using Area = LanguageAreaEnum;
using Country = LanguageCountryEnum;

// Tests loop over this fixed list instead of the loaded tables, so a language absent from the
// asset fails rather than being skipped.
constexpr Country kAllLanguages[] = {Country::英文, Country::日文, Country::韩文, Country::印度文, Country::俄文,
                                     Country::巴西文, Country::德文,  Country::法文, Country::繁体中文};

// The placeholder numbers of a format text, in order of appearance; "{{" and "}}" are not placeholders.
std::multiset<int> Placeholders(const std::string& text) {
    // A multiset, so a number used twice in one text must also be used twice in the text it is
    // compared with.
    std::multiset<int> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips both braces of an escaped pair. In "{{0}} {0}" the first 0 is passed over as plain
        // text and only the last field is recorded, giving one 0.
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) {
            ++i;
        } else if (text[i] == '{') {
            const auto close = text.find('}', i);
            // For "{12}" at i = 0, close is 3 and the substring starts at 1 with length 2, "12". A
            // field that doesn't begin with a number makes std::stoi throw, which fails the test.
            found.insert(std::stoi(text.substr(i + 1, close - i - 1)));
            i = close;
        }
    }
    return found;
}

// Restores the real text asset and a clean manager around every test.
class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Out_Module::GameServices::ResetForTests();
        // Begins after the reset, so that only messages caused by the test itself are searched.
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        Out_Module::GameServices::ResetForTests();
        // Restored before the folder is removed, so later tests don't load from a deleted path.
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        if (!fixtureRoot_.empty()) fs::remove_all(fixtureRoot_);
    }

    // Points the resources at a folder holding only the given text asset.
    void UseAsset(const std::string& json) {
        // The process id keeps test programs running side by side out of each other's folder. A
        // second call within one test reuses the folder and overwrites the asset.
        fixtureRoot_ = fs::temp_directory_path() / ("vx-l10n-" + std::to_string(::getpid()));
        fs::create_directories(fixtureRoot_ / "Out_Module");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Init can read it.
        std::ofstream(fixtureRoot_ / "Out_Module/MultiLanguageData.json") << json;
        engine::Resources::SetRoot(fixtureRoot_);
    }

    // The override has to be set first, because Init is what turns it into the current language.
    void InitIn(const std::string& code) {
        LanguageManager::SetLanguageOverride(code);
        LanguageManager::Init();
    }

    fs::path fixtureRoot_;
};

// A two-language asset: English (0) with areas 1 and 3, German (6) with area 1 given twice.
const char* kSmallAsset = R"({"languageUnits":[
  {"country":0,"value_allAreas":[{"area":1,"value":"Tasks"},{"area":3,"value":"Next card in {0}s"},
                                 {"area":67,"value":"{0} VX"}]},
  {"country":6,"value_allAreas":[{"area":1,"value":"Aufgaben"},{"area":1,"value":"Zweite"},
                                 {"area":67,"value":"{0} VX"}]}]})";

}  // namespace

TEST_F(LanguageManagerTest, EveryLanguageHoldsEveryKeyWithEnglishPlaceholdersAndAnIntegerMultiple) {
    LanguageManager::Init();
    const auto& english = LanguageManager::multi_language_differ_country.at(Country::英文);
    for (Country language : kAllLanguages) {
        SCOPED_TRACE(engine::EnumName(language));
        ASSERT_TRUE(LanguageManager::multi_language_differ_country.count(language));
        const auto& table = LanguageManager::multi_language_differ_country.at(language);
        // Together with the lookup of each enum entry below, the equal size also rules out keys
        // the enum doesn't have.
        EXPECT_EQ(table.size(), static_cast<std::size_t>(kLanguageAreaCount));
        for (const auto& [area, name] : engine::EnumTable<Area>::kEntries) {
            const auto it = table.find(area);
            ASSERT_NE(it, table.end()) << name;
            EXPECT_FALSE(it->second.empty()) << name;
            // The order of the fields may differ between languages, as word order does, but the
            // same numbers must occur equally often.
            EXPECT_EQ(Placeholders(it->second), Placeholders(english.at(area))) << name << ": " << it->second;
        }
        const std::string& multiple = table.at(Area::Money_Multiple);
        EXPECT_FALSE(multiple.empty());
        // Digits only, because std::stoi alone would accept "1.5" as 1 and "-2" as a number.
        EXPECT_EQ(multiple.find_first_not_of("0123456789"), std::string::npos) << multiple;
        EXPECT_GT(std::stoi(multiple), 0);
    }
    // The loader keeps the first text of a repeated key, so a duplicate leaves no trace in the
    // table and shows only in the log.
    EXPECT_FALSE(engine::Log::CapturedContains("same area"));
}

TEST_F(LanguageManagerTest, NoTextHoldsACurrencySignAndTheMoneyFormatShowsTheInGameMark) {
    LanguageManager::Init();
    // 円 and 元 can also be part of ordinary Japanese and Chinese words; a text that uses them in
    // any sense fails here.
    const std::vector<std::string> signs{"$", "€", "¥", "₹", "₽", "£", "₩", "¢", "¤", "円", "元", "₫", "₺"};
    for (const auto& [language, table] : LanguageManager::multi_language_differ_country) {
        for (const auto& [area, text] : table)
            for (const std::string& sign : signs)
                EXPECT_EQ(text.find(sign), std::string::npos)
                    << engine::EnumName(language) << " " << engine::EnumName(area) << ": " << text;
        const std::string& money = table.at(Area::Money_Symbol);
        EXPECT_NE(money.find("{0}"), std::string::npos);
        // "{0}" alone is three bytes long, so anything longer has something beside the amount.
        EXPECT_GT(money.size(), 3u) << "the format needs a mark besides the amount";
    }
}

TEST_F(LanguageManagerTest, EveryEnglishTextIsUniqueSoLookupByEnglishFindsEachKey) {
    LanguageManager::Init();
    std::set<std::string> seen;
    for (const auto& [area, text] : LanguageManager::multi_language_differ_country.at(Country::英文)) {
        std::string folded = text;
        // Folded because the lookup ignores case: "Tasks" and "TASKS" would be the same key. The
        // cast to unsigned char is needed since std::tolower is undefined for negative values,
        // which bytes of non-ASCII letters can be.
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(folded).second) << engine::EnumName(area) << ": " << text;
    }
    EXPECT_FALSE(engine::Log::CapturedContains("English text"));
}

TEST_F(LanguageManagerTest, TheFontOfEachLanguageCoversEveryTextOfIt) {
    LanguageManager::Init();
    for (Country language : kAllLanguages) {
        const auto code = LanguageManager::FontLanguageCode(language);
        const auto font = engine::FontLocator::FindFont(code);
        // An assertion that stops the test, because the font is dereferenced in the loop below.
        ASSERT_TRUE(font.has_value()) << code;
        for (const auto& [area, text] : LanguageManager::multi_language_differ_country.at(language))
            EXPECT_TRUE(engine::FontLocator::Covers(*font, text))
                << code << " " << engine::EnumName(area) << " (" << font->string() << "): " << text;
    }
}

TEST_F(LanguageManagerTest, DeviceCodeSelectsTheLanguageByItsPrimaryPart) {
    struct Case {
        const char* code;
        Country expected;
    };
    // The part before the first hyphen decides, so "de-AT" is German, while "-ja", whose first
    // part is empty, falls to English like the unsupported "es-ES". Chinese also needs its script:
    // both Hant and Hans give the traditional table, a bare "zh" gives English.
    for (const Case c : {Case{"pt-BR", Country::巴西文}, Case{"pt", Country::巴西文}, Case{"es-ES", Country::英文},
                         Case{"ja-JP", Country::日文}, Case{"ko", Country::韩文}, Case{"hi-IN", Country::印度文},
                         Case{"ru-RU", Country::俄文}, Case{"de-AT", Country::德文}, Case{"fr-CA", Country::法文},
                         Case{"zh-Hant-TW", Country::繁体中文}, Case{"zh-Hans-CN", Country::繁体中文},
                         Case{"zh", Country::英文}, Case{"-ja", Country::英文}, Case{"", Country::英文},
                         Case{"en-GB", Country::英文}})
        EXPECT_EQ(LanguageManager::LanguageFromCode(c.code), c.expected) << c.code;
}

TEST_F(LanguageManagerTest, InitSelectsTheOverrideLanguageWrittenAsASystemLocale) {
    // The underscore and the encoding suffix are the system's way of writing a locale; both must
    // be handled before the code is matched.
    InitIn("de_DE.UTF-8");
    EXPECT_EQ(LanguageManager::currentLanguage, Country::德文);
    EXPECT_EQ(LanguageManager::GetMultiLanguageByArea(Area::Menu_Task), "Aufgaben");
    EXPECT_EQ(LanguageManager::GetFontLanguageCode(), "de");

    // Region-only Chinese locales name the script the game keys on.
    InitIn("zh_TW");
    EXPECT_EQ(LanguageManager::currentLanguage, Country::繁体中文);
    EXPECT_EQ(LanguageManager::GetFontLanguageCode(), "zh-TW");
}

TEST_F(LanguageManagerTest, MoneyFormatIsBareInPackAAndTheTablesInPackB) {
    InitIn("fr");
    // With no pack query set the manager behaves as in pack A.
    EXPECT_EQ(LanguageManager::GetMultiLanguageByArea(Area::Money_Symbol), "{0}");
    bool packB = true;
    // The query is asked at each lookup, so flipping the local variable changes the next result
    // without another Init.
    LanguageManager::SetPackBQuery([&] { return packB; });
    EXPECT_EQ(LanguageManager::GetMultiLanguageByArea(Area::Money_Symbol),
              LanguageManager::multi_language_differ_country.at(Country::法文).at(Area::Money_Symbol));
    packB = false;
    EXPECT_EQ(LanguageManager::GetMultiLanguageByArea(Area::Money_Symbol), "{0}");
}

TEST_F(LanguageManagerTest, MissingAssetStopsStartUp) {
    // Called for its folder and resource root only; the file is removed next, so the asset is
    // missing rather than empty.
    UseAsset("");
    fs::remove(fixtureRoot_ / "Out_Module/MultiLanguageData.json");
    EXPECT_THROW(LanguageManager::Init(), LanguageDataError);
    EXPECT_TRUE(engine::Log::CapturedContains("MultiLanguage Data is not exist."));

    // Here the file exists but holds a name where the country's number belongs. This has to
    // surface as the same exception type as a missing file.
    UseAsset(R"({"languageUnits": [{"country": "English"}]})");
    EXPECT_THROW(LanguageManager::Init(), LanguageDataError);
}

TEST_F(LanguageManagerTest, DuplicateAreaKeepsTheFirstTextAndMissingAreaGivesEmpty) {
    UseAsset(kSmallAsset);
    InitIn("de-DE");
    EXPECT_TRUE(engine::Log::CapturedContains("MultiLanguage Data own the two or more values as the same area."));
    // Area 1 appears twice for German, as "Aufgaben" and then "Zweite"; the later one is dropped.
    EXPECT_EQ(LanguageManager::GetMultiLanguageByArea(Area::Menu_Task), "Aufgaben");

    // English has a text for this area, yet it isn't borrowed: a gap in the current language gives
    // an empty string and a log line.
    EXPECT_EQ(LanguageManager::GetMultiLanguageByArea(Area::Main_NextCard), "");
    EXPECT_TRUE(engine::Log::CapturedContains("Get Main_NextCard Language Error : no this area."));
}

TEST_F(LanguageManagerTest, DeviceLanguageWithoutATableFallsBackToEnglish) {
    UseAsset(kSmallAsset);
    // The code maps to Korean, but this asset holds only countries 0 and 6, so selecting it fails
    // and English is used.
    InitIn("ko-KR");
    EXPECT_TRUE(engine::Log::CapturedContains("Change Language Country Error : no this country."));
    EXPECT_EQ(LanguageManager::currentLanguage, Country::英文);
    EXPECT_EQ(LanguageManager::GetMultiLanguageByArea(Area::Menu_Task), "Tasks");
}

TEST_F(LanguageManagerTest, ChangeLanguageCountryByValueNumberOrNameKeepsTheSelectionOnErrors) {
    UseAsset(kSmallAsset);
    InitIn("en");
    // A string may hold the enumerator's name or its number in digits; a plain integer works too,
    // as the next calls show.
    LanguageManager::ChangeLanguageCountry(std::string_view("德文"));
    EXPECT_EQ(LanguageManager::GetMultiLanguageByArea(Area::Menu_Task), "Aufgaben");
    LanguageManager::ChangeLanguageCountry(std::string_view("0"));
    EXPECT_EQ(LanguageManager::currentLanguage, Country::英文);
    LanguageManager::ChangeLanguageCountry(6);
    EXPECT_EQ(LanguageManager::currentLanguage, Country::德文);

    // "German" is not an enumerator's name, so it fails while being read. Japanese below is a
    // valid value that fails later, for want of a table, and logs a different message. Neither may
    // disturb the German selection.
    LanguageManager::ChangeLanguageCountry(std::string_view("German"));
    EXPECT_TRUE(engine::Log::CapturedContains("Change Language Country Error : country abb is no correct."));
    LanguageManager::ChangeLanguageCountry(Country::日文);
    EXPECT_TRUE(engine::Log::CapturedContains("Change Language Country Error : no this country."));
    EXPECT_EQ(LanguageManager::currentLanguage, Country::德文);
    EXPECT_EQ(LanguageManager::GetMultiLanguageByArea(Area::Menu_Task), "Aufgaben");
}

TEST_F(LanguageManagerTest, LookupByEnglishIgnoresCaseAndFollowsTheCurrentLanguage) {
    UseAsset(kSmallAsset);
    InitIn("de");
    // The wording is first matched against the English texts to find its key, and that key is then
    // read in the current language.
    EXPECT_EQ(LanguageManager::GetMultiLanguageByEnglish("tASKS"), "Aufgaben");
    // German has no text for area 3, so its English wording finds nothing.
    EXPECT_EQ(LanguageManager::GetMultiLanguageByEnglish("Next card in {0}s"), "");
    EXPECT_EQ(LanguageManager::GetMultiLanguageByEnglish("Unknown"), "");
    LanguageManager::ChangeLanguageCountry(Country::英文);
    // The result has the table's own spelling, not the caller's.
    EXPECT_EQ(LanguageManager::GetMultiLanguageByEnglish("next CARD in {0}s"), "Next card in {0}s");
}

TEST_F(LanguageManagerTest, PayNamesAndVoiceFoldersFollowTheLanguage) {
    LanguageManager::Init();
    struct Case {
        Country language;
        const char* pay;
        const char* voice;
    };
    // Korean, Hindi and traditional Chinese have no voice of their own and name the English
    // folder. Pay names are grouped differently: Brazilian, German, French and traditional Chinese
    // share "global" with English.
    for (const Case c : {Case{Country::英文, "global", "英文"}, Case{Country::日文, "japan", "日文"},
                         Case{Country::韩文, "korea", "英文"}, Case{Country::印度文, "india", "英文"},
                         Case{Country::俄文, "russia", "俄文"}, Case{Country::巴西文, "global", "巴西文"},
                         Case{Country::德文, "global", "德文"}, Case{Country::法文, "global", "法文"},
                         Case{Country::繁体中文, "global", "英文"}}) {
        // Needs the real asset, which has a table for each of these; a failed change would leave
        // the previous language selected.
        LanguageManager::ChangeLanguageCountry(c.language);
        EXPECT_EQ(LanguageManager::GetDifferentCountryPayName(), c.pay) << engine::EnumName(c.language);
        EXPECT_EQ(LanguageManager::GetAudioDirDifferentCountry(), c.voice) << engine::EnumName(c.language);
    }

    LanguageManager::ChangeLanguageCountry(Country::俄文);
    // The current language's pay name leads. Between Russian and German only "russia" and "global"
    // trade places; japan, korea and india stay in the middle and the two others last.
    EXPECT_EQ(LanguageManager::GetAllDifferentCountryPayNameInOrder(),
              (std::vector<std::string>{"russia", "japan", "korea", "india", "global", "other1", "other2"}));
    LanguageManager::ChangeLanguageCountry(Country::德文);
    EXPECT_EQ(LanguageManager::GetAllDifferentCountryPayNameInOrder(),
              (std::vector<std::string>{"global", "japan", "korea", "india", "russia", "other1", "other2"}));
}

TEST_F(LanguageManagerTest, FormatFillsPlaceholdersAndShowsAMalformedFormatAsItStands) {
    struct Case {
        const char* format;
        const char* expected;
        bool ok;
    };
    // The arguments are 12 and "x", so only fields 0 and 1 exist and "{2}" is malformed. So are an
    // unclosed or lone brace, an empty or named field, a format suffix, and a number too large for
    // any integer type. One bad field leaves the whole text unfilled.
    for (const Case c : {Case{"{0} VX", "12 VX", true}, Case{"{1} / {0}", "x / 12", true},
                         Case{"{{0}} {0}", "{0} 12", true}, Case{"no fields", "no fields", true},
                         Case{"", "", true}, Case{"{0", "{0", false}, Case{"{x}", "{x}", false},
                         Case{"{}", "{}", false}, Case{"{2}", "{2}", false}, Case{"a } b", "a } b", false},
                         Case{"{0:N0}", "{0:N0}", false}, Case{"{99999999999999999999}", "{99999999999999999999}", false}}) {
        // Capture restarts for each case, so that the message logged for "{0" can't satisfy the
        // check of the malformed cases after it.
        engine::Log::StopCapture();
        engine::Log::StartCapture();
        std::string out;
        EXPECT_EQ(LanguageManager::FormatTo(out, c.format, 12, "x"), c.ok) << c.format;
        // The output is checked for failed cases as well: a false result still hands back the
        // original text to show.
        EXPECT_EQ(out, c.expected) << c.format;
        EXPECT_EQ(engine::Log::CapturedContains("Malformed text format"), !c.ok) << c.format;
    }
    // A field may be used more than once, and numbers and strings can be mixed.
    EXPECT_EQ(LanguageManager::Format("{0}{1}{0}", -7, std::string("ab")), "-7ab-7");
    EXPECT_EQ(LanguageManager::Format("plain"), "plain");
}
