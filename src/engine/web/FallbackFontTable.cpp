/*
 * Turns a text table of font families, one per line with tab-separated fields, into a list that
 * can be asked which family covers a character. Parse cuts out the fields and ReadRanges sorts and
 * merges the character ranges, the order that the binary search in Family::Has depends on. A line
 * that fails a check is dropped whole and the rest still load. For and Named return pointers into
 * the table's own list, so they must not outlive it.
 */
#include "engine/web/FallbackFontTable.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// The next field of a line split at tabs; empty at the end.
std::string_view NextField(std::string_view& line) {
    const std::size_t tab = line.find('\t');
    std::string_view field = line.substr(0, tab);
    // npos + 1 wraps to 0, so without this test the last field would be handed out again on every
    // call.
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return field;
}

bool ReadHex(std::string_view s, char32_t& out) {
    unsigned long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    // Stopping short of the end is a failure: "4G" ends at the G, and a "0x" prefix at the x.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || value > 0x10FFFF) return false;
    out = static_cast<char32_t>(value);
    return true;
}

bool ReadRanges(std::string_view s, std::vector<std::pair<char32_t, char32_t>>& out) {
    while (!s.empty()) {
        const std::size_t space = s.find(' ');
        const std::string_view item = s.substr(0, space);
        s = space == std::string_view::npos ? std::string_view() : s.substr(space + 1);
        if (item.empty()) continue;
        const std::size_t dash = item.find('-');
        char32_t first = 0, last = 0;
        // Without a dash the whole item is the number, so "41" becomes 41-41.
        if (!ReadHex(item.substr(0, dash), first)) return false;
        if (dash == std::string_view::npos) last = first;
        else if (!ReadHex(item.substr(dash + 1), last) || last < first) return false;
        out.emplace_back(first, last);
    }
    std::sort(out.begin(), out.end());
    // Overlapping or touching ranges become one, so a lookup can search by the ends.
    std::size_t kept = 0;
    // In hex, 41-5A and 5B-60 touch and become 41-60, while 70-7F starts a new entry. The max
    // keeps the longer end when one range lies inside another.
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (out[i].first <= out[kept].second + 1) out[kept].second = std::max(out[kept].second, out[i].second);
        else out[++kept] = out[i];
    }
    // Resizing an empty list to kept + 1 would invent a range 0-0.
    if (!out.empty()) out.resize(kept + 1);
    return !out.empty();
}

}  // namespace

// With 41-60 and 70-7F, 65 lands on 70-7F, which starts too late, so the answer is false.
bool FallbackFontTable::Family::Has(char32_t codePoint) const {
    // The first range that ends at or after the character (ranges are disjoint and sorted), then its start.
    const auto it = std::lower_bound(ranges.begin(), ranges.end(), codePoint,
                                     [](const std::pair<char32_t, char32_t>& r, char32_t cp) { return r.second < cp; });
    return it != ranges.end() && it->first <= codePoint;
}

FallbackFontTable FallbackFontTable::Parse(std::string_view text) {
    FallbackFontTable table;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        Family f;
        f.name = NextField(line);
        f.regularFile = NextField(line);
        const std::string_view bold = NextField(line);
        if (bold != "-") f.boldFile = bold;
        // A file name is a name in the fonts folder, never a path.
        const auto plainName = [](const std::string& n) {
            return !n.empty() && n.find('/') == std::string::npos && n.find("..") == std::string::npos;
        };
        // What is left of the line after three fields is the range list.
        if (f.name.empty() || !plainName(f.regularFile) || (!f.boldFile.empty() && !plainName(f.boldFile)) ||
            !ReadRanges(line, f.ranges))
            continue;
        table.families_.push_back(std::move(f));
    }
    return table;
}

// Where families overlap, the one listed earlier in the text wins.
const FallbackFontTable::Family* FallbackFontTable::For(char32_t codePoint) const {
    for (const Family& f : families_)
        if (f.Has(codePoint)) return &f;
    return nullptr;
}

const FallbackFontTable::Family* FallbackFontTable::Named(std::string_view family) const {
    for (const Family& f : families_)
        if (f.name == family) return &f;
    return nullptr;
}

}  // namespace engine
