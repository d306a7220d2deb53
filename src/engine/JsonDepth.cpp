/*
 * Measures how deeply JSON text is nested in one pass without recursion or parsing. Both functions
 * skip string contents, so brackets inside quotes do not count, and both count the outermost
 * bracket as level 1. Neither validates the text: '[' and '{' are interchangeable for the depth,
 * and unclosed brackets are accepted.
 */
#include "engine/JsonDepth.h"

namespace engine {

bool JsonNestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With a limit of 2, "[[1]]" passes and "[[[" fails at its third bracket.
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                // A surplus closing bracket must not take the depth below zero, or later openings
                // would be undercounted.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

// Returns the top-level members whose value goes deeper than the limit, each with its key and the
// half-open range of its value. For {"a":[[1]],"b":2} and a limit of 2, member a reaches level 3
// and is reported with range 5 to 10, while b is left out. An empty list means that no member is
// too deep.
std::optional<std::vector<JsonDeepMember>> JsonDeepMembers(std::string_view text, int limit) {
    std::vector<JsonDeepMember> deep;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    bool sawObject = false;
    std::size_t memberStart = 0;  // just after the '{' or ',' that opened the current member
    std::size_t valueBegin = 0;   // just after its ':'
    bool inValue = false;
    int memberDepth = 0;  // the deepest level inside the current member
    const auto endMember = [&](std::size_t at) {
        if (inValue && memberDepth > limit) {
            // The slice ends before the ':' and may include whitespace, so the outer quotes mark
            // the key. Escapes within it stay as written.
            std::string_view key = text.substr(memberStart, valueBegin - 1 - memberStart);
            const auto open = key.find('"');
            const auto close = key.rfind('"');
            key = open == std::string_view::npos || close <= open ? std::string_view() : key.substr(open + 1, close - open - 1);
            deep.push_back({std::string(key), valueBegin, at});
        }
        inValue = false;
        memberDepth = 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (depth == 0) {
                    // Only one object at the top; an array there, or a second value, has no members to keep.
                    if (c != '{' || sawObject) return std::nullopt;
                    sawObject = true;
                    memberStart = i + 1;
                }
                ++depth;
                // The outer brace belongs to no member, so only levels from 2 up are recorded.
                if (depth > 1 && depth > memberDepth) memberDepth = depth;
                break;
            case ']':
            case '}':
                // The last member has no comma after it, so the closing bracket ends it, while
                // depth is still 1.
                if (depth == 1) endMember(i);
                if (depth > 0) --depth;
                break;
            case ':':
                if (depth == 1 && !inValue) {
                    inValue = true;
                    valueBegin = i + 1;
                }
                break;
            case ',':
                if (depth == 1) {
                    endMember(i);
                    memberStart = i + 1;
                }
                break;
            default: break;
        }
    }
    if (!sawObject) return std::nullopt;
    // A member cut off by the end of the text still ends there.
    if (depth >= 1) endMember(text.size());
    return deep;
}

}  // namespace engine
