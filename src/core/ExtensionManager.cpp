/*
 * Formats amounts by working on their decimal digits as text, so no floating-point rounding can
 * creep in. The cash forms first scale the amount by the language's multiplier, then pass through
 * Signed, which strips the sign and calls one of three digit formatters. Language and multiplier
 * are asked for on each call, so a language change shows in the next text.
 */
#include "core/ExtensionManager.h"

#include <charconv>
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
    if (s.size() == 2) return withoutDecimal ? "0" : "0." + s + "0";
    std::string out = WithPointAndSeparators(s);
    // Digits are cut, not rounded: 199 gives "1.99" and then "1", while the English long form
    // appends a zero and gives "1.990".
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

std::string WheelCashText(long long v, bool) {
    const std::string s = std::to_string(v);
    std::string out;
    if (s.size() == 1) out = "0.0" + s;
    else if (s.size() == 2) out = "0." + s;
    else out = WithPointAndSeparators(s);
    // Zeros go until another digit or the point is met. 120000 gives "1,200.00", then "1,200";
    // stopping at the point protects the zeros before it.
    while (out.size() > 1) {
        if (out.back() == '0') {
            out.pop_back();
        } else {
            if (out.back() == '.') out.pop_back();
            break;
        }
    }
    return out;
}

}  // namespace

std::string ExtensionManager::GetCashShowString(int cashNum, bool withoutDecimal) {
    // Widened before multiplying, so the product is not computed in int.
    return Signed(static_cast<long long>(cashNum) * MoneyMultiple(), &CashText, withoutDecimal);
}

std::string ExtensionManager::GetTokenShowString(int tokenNum) { return Signed(tokenNum, &TokenText, false); }

std::string ExtensionManager::GetWheelCashShowString(int cashNum) {
    return Signed(static_cast<long long>(cashNum) * MoneyMultiple(), &WheelCashText, false);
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
