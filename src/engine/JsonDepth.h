#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting of arrays and objects any JSON text the game reads may have. Deeper text is refused
// before a value is built from it: copying, comparing or printing a value recurses once per level, and a
// stored or received text 80,000 levels deep would run the stack out on every launch.
inline constexpr int kMaxJsonDepth = 256;

// True when no array or object in `text` sits deeper than `limit` levels (the outermost one is level 1).
// Only brackets outside strings count; the text need not be valid JSON.
bool JsonNestingWithin(std::string_view text, int limit = kMaxJsonDepth);

// A member of a top-level JSON object whose value nests too deep: its key as written between the quotes
// and where its value's text starts and ends.
struct JsonDeepMember {
    std::string key;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// The members of the object `text` holds whose values nest deeper than `limit` levels in all (the object
// itself is level 1), in text order; nullopt when the text is not an object whose depth lies only inside
// such members (then nothing in it can be told apart).
std::optional<std::vector<JsonDeepMember>> JsonDeepMembers(std::string_view text, int limit = kMaxJsonDepth);

// Parses JSON text as nlohmann's parse(text, nullptr, false) does, and gives a discarded value for text
// nested deeper than kMaxJsonDepth as for text that is not JSON. Every reader of outside text parses
// through this.
template <class J = nlohmann::ordered_json>
J ParseJsonText(std::string_view text) {
    if (!JsonNestingWithin(text)) return J(J::value_t::discarded);
    return J::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace engine
