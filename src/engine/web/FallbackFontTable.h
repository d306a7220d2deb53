#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The fallback fonts the browser build fetches only when a text needs them (Arabic, Hebrew, emoji and signs in
// names players type): which family has which characters, read from the table the build writes beside the
// fonts (one line a family, in the order the text renderer tries them: family, regular file, bold file or "-",
// then the characters as hexadecimal code points and ranges, "600-6ff 750").
class FallbackFontTable {
public:
    // One family: its files (names under the page's fonts/ folder) and the characters it has.
    struct Family {
        std::string name;
        std::string regularFile;
        std::string boldFile;  // empty when the family has no bold (the regular is drawn in its place)
        std::vector<std::pair<char32_t, char32_t>> ranges;  // sorted, inclusive
        bool Has(char32_t codePoint) const;
    };

    // Reads the table; lines it cannot read are left out (a damaged line loses one family, not all).
    static FallbackFontTable Parse(std::string_view text);

    // The first family that has the character; nullptr when none does.
    const Family* For(char32_t codePoint) const;
    // The family of that name; nullptr when the table has none.
    const Family* Named(std::string_view family) const;
    const std::vector<Family>& Families() const { return families_; }

private:
    std::vector<Family> families_;
};

}  // namespace engine
