#pragma once

#include <string>
#include <vector>

namespace Out_Module {

// Turns amounts into the texts shown on screen. Cash is in hundredths, scaled by the language's multiplier.
class ExtensionManager {
public:
    // Cash with a point and thousands separators ("12,345.670" in English, "12,345" otherwise).
    static std::string GetCashShowString(int cashNum, bool withoutDecimal);
    // A count with thousands separators ("1,234,567").
    static std::string GetTokenShowString(int tokenNum);
    // The wheel's compact cash form, trailing zeros and point dropped ("1,200", "0.5").
    static std::string GetWheelCashShowString(int cashNum);
    // The lines of a text, split at "\n"; a final line break adds no empty line.
    static std::vector<std::string> GetTextFlexiableContent(const std::string& content);
    // The cash multiplier of the current language.
    static long long MoneyMultiple();
};

}  // namespace Out_Module
