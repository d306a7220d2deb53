#include "core/ExtensionManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <stdexcept>

#include "core/GameManager.h"

namespace Out_Module {
namespace {

// "1234567" -> "12,345.67": the point before the last two digits, then a separator before every third
// digit walking from the fourth character from the end towards the front.
std::string WithPointAndSeparators(std::string s) {
    // Needs at least two digits, which is why callers treat shorter texts themselves. "123"
    // becomes "1.23" and the loop does not run.
    s.insert(s.size() - 2, ".");
    int step = 0;
    // Walking towards the front keeps the positions still to visit valid after an insert; stopping
    // at 1 prevents a leading comma.
    for (int i = static_cast<int>(s.size()) - 4; i >= 1; --i) {
        if (++step % 3 == 0) s.insert(static_cast<std::size_t>(i), ",");
    }
    return s;
}

}  // namespace

long long ExtensionManager::MoneyMultiple() {
    const std::string text = GameManager::hooks.Text(LanguageAreaEnum::Money_Multiple);
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "100 " or an empty text throws instead of giving a partial
    // value.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("Money_Multiple is not an integer: \"" + text + "\"");
    return value;
}

namespace {

// How a language writes a number: the mark between groups of digits, the decimal mark, and whether the groups
// after the first three digits are of two (the Indian way: 12,34,567).
struct NumberMarks {
    std::string_view group;
    std::string_view decimal;
    bool indian;
};

NumberMarks MarksOf(int languageIndex) {
    switch (languageIndex) {
        case 3: return {",", ".", true};               // Hindi
        case 4: return {"\u00A0", ",", false};        // Russian: a no-break space
        case 5:                                        // Brazilian Portuguese
        case 6: return {".", ",", false};              // German
        case 7: return {"\u202F", ",", false};        // French: a narrow no-break space
        default: return {",", ".", false};             // English, Japanese, Korean, Chinese
    }
}

// Rewrites an amount set with "," between groups of three and "." before decimals in the current language's
// marks; the digits stay as they are.
std::string InLanguage(std::string text) {
    const NumberMarks marks = MarksOf(GameManager::hooks.LanguageIndex());
    if (marks.group == "," && marks.decimal == "." && !marks.indian) return text;
    std::string sign, digits, fraction;
    std::size_t i = 0;
    if (!text.empty() && text[0] == '-') sign = "-", i = 1;
    for (; i < text.size() && text[i] != '.'; ++i)
        if (text[i] != ',') digits += text[i];
    if (i < text.size()) fraction = text.substr(i + 1);
    std::string out = sign;
    const std::size_t n = digits.size();
    for (std::size_t k = 0; k < n; ++k) {
        out += digits[k];
        const std::size_t left = n - 1 - k;  // digits still to come
        const bool boundary = marks.indian ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : (left > 0 && left % 3 == 0);
        if (left > 0 && boundary) out += marks.group;
    }
    if (!fraction.empty()) {
        out += marks.decimal;
        out += fraction;
    }
    return out;
}

// The display rules are written for amounts of zero or more; a negative amount shows as its size with a minus
// (and a size that reads "0" shows without one).
std::string Signed(long long value, std::string (*format)(long long, bool), bool flag) {
    if (value >= 0) return format(value, flag);
    std::string text = format(-value, flag);
    return text == "0" ? text : "-" + text;
}

std::string CashText(long long v, bool withoutDecimal) {
    const std::string s = std::to_string(v);
    const bool english = GameManager::hooks.LanguageIndex() == 0;
    if (s.size() == 1) return (!english || withoutDecimal) ? "0" : "0.0" + s + "0";
    // Outside English cash shows no decimals, small amounts included, as on every other screen.
    if (s.size() == 2) return (!english || withoutDecimal) ? "0" : "0." + s + "0";
    std::string out = WithPointAndSeparators(s);
    if (!english || withoutDecimal) out.erase(out.size() - 3);
    else out += "0";
    return out;
}

std::string TokenText(long long v, bool) {
    std::string s = std::to_string(v);
    int step = 0;
    for (int i = static_cast<int>(s.size()) - 1; i >= 1; --i) {
        if (++step % 3 == 0) s.insert(static_cast<std::size_t>(i), ",");
    }
    return s;
}

}  // namespace

std::string ExtensionManager::GetCashShowString(int cashNum, bool withoutDecimal) {
    return InLanguage(Signed(static_cast<long long>(cashNum) * MoneyMultiple(), &CashText, withoutDecimal));
}

std::string ExtensionManager::GetTokenShowString(int tokenNum) { return InLanguage(Signed(tokenNum, &TokenText, false)); }

std::string ExtensionManager::GetPointsShowString(double points) {
    // Whole hundredths, rounded, held inside what an int's count of points can show.
    if (!(points == points)) points = 0;
    const double hundredths = std::round(std::clamp(points, -2.1e9, 2.1e9) * 100.0);
    const auto whole = static_cast<long long>(hundredths) / 100;
    const auto cents = static_cast<int>(std::llabs(static_cast<long long>(hundredths)) % 100);
    std::string text = Signed(std::llabs(whole), &TokenText, false);
    if (hundredths < 0 && (whole != 0 || cents != 0)) text = "-" + text;
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return InLanguage(std::move(text));
}

std::string ExtensionManager::GetClockShowString(int seconds) {
    if (seconds < 0) seconds = 0;
    const int minutes = seconds / 60, rest = seconds % 60;
    const std::string m = InLanguage(TokenText(minutes, false));
    return rest < 10 ? m + ":0" + std::to_string(rest) : m + ":" + std::to_string(rest);
}

std::vector<std::string> ExtensionManager::GetTextFlexiableContent(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace Out_Module
