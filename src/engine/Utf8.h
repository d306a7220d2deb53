#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

// Decodes the UTF-8 code point at s[i] and moves i past it; a malformed sequence gives U+FFFD.
inline char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// True for code points that steer or break a line instead of drawing: C0 and C1 controls, DEL, the line and
// paragraph separators, and the bidirectional embeddings, overrides, isolates and marks.
inline bool IsLayoutControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x061C || cp == 0xFEFF;
}

// A text someone typed, made fit for one line: white-space controls (tab, line breaks) become a space, other
// controls are dropped, runs of spaces become one, the ends are trimmed, and past `maxCodePoints` it is cut
// with an ellipsis (so a name of kilobytes never reaches the layout whole).
inline std::string SingleLine(std::string_view text, std::size_t maxCodePoints) {
    std::string out;
    out.reserve(std::min<std::size_t>(text.size(), maxCodePoints * 4 + 3));
    std::size_t count = 0;
    bool space = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = NextCodePoint(text, i);
        const bool blank = cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0x0B || cp == 0x0C ||
                           cp == 0x85 || cp == 0x2028 || cp == 0x2029;
        if (blank) {
            space = !out.empty();
            continue;
        }
        if (IsLayoutControl(cp)) continue;
        if (count + (space ? 1 : 0) >= maxCodePoints) {
            out += "\u2026";
            return out;
        }
        if (space) {
            out += ' ';
            ++count;
            space = false;
        }
        if (cp == 0xFFFD) out += "\uFFFD";
        else out.append(text.substr(at, i - at));
        ++count;
    }
    return out;
}

}  // namespace engine
