/*
 * Checks the text shown for cash, tokens, points, waiting times and multi-line strings, mostly
 * through tables of input and expected output. Language index and cash multiplier reach the
 * formatter through the static GameManager hooks, which SetLanguage replaces before the calls that
 * depend on them. One test resets the services and loads the real language data instead, to show
 * that both sources lead to the same format. TearDown resets the hooks so that no language carries
 * over to the next test.
 */
#include <gtest/gtest.h>

#include "core/GameServices.h"
#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "ui/LanguageManager.h"

using namespace Out_Module;

namespace {

class ExtensionManagerTest : public ::testing::Test {
protected:
    // Both lambdas capture by value because the hooks outlive this call. A later call replaces
    // both, which lets a table loop switch language on each row. Keys other than the multiplier
    // answer with their own name.
    void SetLanguage(int index, std::string multiple) {
        GameManager::hooks.languageIndex = [index] { return index; };
        GameManager::hooks.localizedText = [multiple](LanguageAreaEnum key) {
            return key == LanguageAreaEnum::Money_Multiple ? multiple : engine::EnumName(key);
        };
    }
    void TearDown() override { Out_Module::GameServices::ResetForTests(); }
};

TEST_F(ExtensionManagerTest, CashText) {
    struct Case {
        int language;
        const char* multiple;
        int cash;
        bool withoutDecimal;
        const char* text;
    };
    // The amount is in hundredths, times the multiplier, and language 0 writes three decimals:
    // 12345 gives 123.450, and 5 with multiplier 100 gives 5.000. Without decimals the fraction is
    // cut, not rounded, so 70 (0.70) gives "0". In language 2, 12345 times 10 is 1234.5 and shows
    // as "1,234". An amount cut down to zero loses its minus: -25 gives "0".
    const Case cases[] = {
        {0, "1", 5, false, "0.050"},        {0, "1", 7, false, "0.070"},
        {0, "1", 25, false, "0.250"},       {0, "1", 12345, false, "123.450"},
        {0, "1", 1234567, false, "12,345.670"}, {0, "1", 123456789, false, "1,234,567.890"},
        {0, "1", 100, false, "1.000"},      {0, "1", 0, false, "0.000"},
        {0, "1", 25, true, "0"},            {0, "1", 70, true, "0"},
        {0, "1", 1234567, true, "12,345"},  {3, "1", 12345, false, "123"},
        {3, "1", 5, false, "0"},            {3, "1", 25, false, "0"},  // no decimals outside English, small amounts too
        {2, "10", 12345, false, "1,234"},   {6, "10", 1234567, false, "123.456"},   {0, "100", 5, false, "5.000"},
        // Amounts below zero show their size with a minus, never "0.-50".
        {0, "1", -5, false, "-0.050"},      {0, "1", -123456, false, "-1,234.560"},
        {0, "1", -25, true, "0"},           {3, "1", -12345, false, "-123"},
    };
    for (const auto& c : cases) {
        SetLanguage(c.language, c.multiple);
        EXPECT_EQ(ExtensionManager::GetCashShowString(c.cash, c.withoutDecimal), c.text)
            << c.cash << " lang " << c.language << " x" << c.multiple;
    }
}

TEST_F(ExtensionManagerTest, ShippedLanguagesGiveTheMultiplierAndTheLanguage) {
    // Drops any hooks set so far, so the multiplier and the language come from LanguageManager
    // from here on.
    Out_Module::GameServices::ResetForTests();
    LanguageManager::SetLanguageOverride("en");
    LanguageManager::Init();
    EXPECT_EQ(ExtensionManager::GetCashShowString(12345, false), "123.450");
    LanguageManager::ChangeLanguageCountry(LanguageCountryEnum::德文);
    // German groups with a dot, so a comma in the result could come from nothing but decimals.
    EXPECT_EQ(ExtensionManager::GetCashShowString(12345, false).find(','), std::string::npos)
        << "languages other than English show no decimals (German writes them after a comma)";
    Out_Module::GameServices::ResetForTests();
}

TEST_F(ExtensionManagerTest, TokenText) {
    // INT32_MIN is the edge case: its size does not fit in an int, so negating it as an int would
    // overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {1234567, "1,234,567"}, {123456789, "123,456,789"},
        {-123, "-123"}, {-1234, "-1,234"}, {INT32_MIN, "-2,147,483,648"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(ExtensionManager::GetTokenShowString(n), text);
}

// Every amount is written with its language's marks; the digits and decimals stay those of the rules above.
TEST_F(ExtensionManagerTest, AmountsUseTheLanguagesMarks) {
    struct Case {
        int language;
        const char* cash;    // GetCashShowString(123456789, false)
        const char* token;   // GetTokenShowString(1234567)
        const char* points;  // GetPointsShowString(1234567.5)
    };
    // The row number is the language index. Row 3 groups the last three digits and then pairs,
    // rows 4 and 7 use two kinds of no-break space, and rows 4 to 7 write a decimal comma. Cash
    // drops its decimals outside row 0, while points keep theirs in every row.
    const Case cases[] = {
        {0, "1,234,567.890", "1,234,567", "1,234,567.5"},
        {1, "1,234,567", "1,234,567", "1,234,567.5"},
        {2, "1,234,567", "1,234,567", "1,234,567.5"},
        {3, "12,34,567", "12,34,567", "12,34,567.5"},
        {4, "1\u00A0234\u00A0567", "1\u00A0234\u00A0567", "1\u00A0234\u00A0567,5"},
        {5, "1.234.567", "1.234.567", "1.234.567,5"},
        {6, "1.234.567", "1.234.567", "1.234.567,5"},
        {7, "1\u202F234\u202F567", "1\u202F234\u202F567", "1\u202F234\u202F567,5"},
        {8, "1,234,567", "1,234,567", "1,234,567.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language, "1");
        EXPECT_EQ(ExtensionManager::GetCashShowString(123456789, false), c.cash);
        EXPECT_EQ(ExtensionManager::GetTokenShowString(1234567), c.token);
        EXPECT_EQ(ExtensionManager::GetPointsShowString(1234567.5), c.points);
    }
    SetLanguage(6, "1");
    EXPECT_EQ(ExtensionManager::GetTokenShowString(-1234), "-1.234");
    EXPECT_EQ(ExtensionManager::GetTokenShowString(999), "999");
    SetLanguage(3, "1");
    // Three digits from the right, then pairs: 100000 becomes 1,00,000, while 1000 looks the same
    // as in English.
    EXPECT_EQ(ExtensionManager::GetTokenShowString(100000), "1,00,000");
    EXPECT_EQ(ExtensionManager::GetTokenShowString(1000), "1,000");
}

TEST_F(ExtensionManagerTest, PointsAndWaitsAsPlayersReadThem) {
    SetLanguage(0, "1");
    // At most two decimals, with trailing zeros dropped. 1.005 is stored slightly below that
    // value, so it gives "1". Huge values stop at 2,100,000,000, and -0.001 becomes "0" without a
    // minus.
    const std::pair<double, const char*> points[] = {{0, "0"},        {12.5, "12.5"},     {0.25, "0.25"}, {2999, "2,999"},
                                                     {1.005, "1"},   {-3.5, "-3.5"},     {1e300, "2,100,000,000"},
                                                     {-0.001, "0"}};
    for (const auto& [value, text] : points) EXPECT_EQ(ExtensionManager::GetPointsShowString(value), text) << value;
    // Minutes and two-digit seconds: 592 is 9 * 60 + 52. Minutes do not roll over into hours, so
    // 20 hours and 5 seconds give 1,200:05, and negative waits read as zero.
    const std::pair<int, const char*> waits[] = {{592, "9:52"}, {7, "0:07"}, {600, "10:00"}, {0, "0:00"}, {-5, "0:00"},
                                                 {3600 * 20 + 5, "1,200:05"}};
    for (const auto& [seconds, text] : waits) EXPECT_EQ(ExtensionManager::GetClockShowString(seconds), text) << seconds;
}

TEST_F(ExtensionManagerTest, MultiplierThatIsNotAnIntegerFails) {
    // The whole text must be an integer. A parser that stops at the first odd character would take
    // "1.5" as 1 and "2 " as 2 and show wrong amounts.
    for (const char* bad : {"", "1.5", "x", "2 "}) {
        SetLanguage(0, bad);
        EXPECT_THROW(ExtensionManager::GetCashShowString(100, false), std::invalid_argument) << '"' << bad << '"';
    }
}

TEST_F(ExtensionManagerTest, TextSplitsIntoLines) {
    using Lines = std::vector<std::string>;
    // A newline ends a line and does not open a new one, so a final newline adds nothing and "\n"
    // is one empty line. Blank lines in the middle are kept.
    const std::pair<const char*, Lines> cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\n\ntwo", {"one", "", "two"}},
        {"\n", {""}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(ExtensionManager::GetTextFlexiableContent(text), lines) << text;
}

}  // namespace
