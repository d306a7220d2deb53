#pragma once

#include <string>
#include <vector>

namespace Out_Module {

// Turns amounts into the texts shown on screen. Cash is in hundredths, scaled by the language's multiplier.
class ExtensionManager {
public:
    // Cash with a point and thousands separators ("12,345.670" in English, "12,345" otherwise), written with the
    // language's marks ("12.345" in German, "12 345" in Russian and French, "1,23,456" in Hindi).
    static std::string GetCashShowString(int cashNum, bool withoutDecimal);
    // A count with thousands separators in the language's marks ("1,234,567"; "1.234.567" in German).
    static std::string GetTokenShowString(int tokenNum);
    // A point balance (PT, which may hold hundredths) with the language's marks: "1,234", "12.5", "0.25".
    static std::string GetPointsShowString(double points);
    // A wait as minutes and seconds ("9:52", "0:07", "12:00"); below zero reads "0:00".
    static std::string GetClockShowString(int seconds);
    // The lines of a text, split at "\n"; a final line break adds no empty line.
    static std::vector<std::string> GetTextFlexiableContent(const std::string& content);
    // The cash multiplier of the current language.
    static long long MoneyMultiple();
};

}  // namespace Out_Module
