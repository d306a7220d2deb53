#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Specialise with `static constexpr std::array<std::pair<E, std::string_view>, N> kEntries` to give
// an enumeration names; names are data (asset names and tutorial steps are built from them).
template <class E>
struct EnumTable;

// The name of a value; an unnamed value gives its number as text.
template <class E>
std::string EnumName(E value) {
    for (const auto& [v, name] : EnumTable<E>::kEntries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value of a name (exact, case-sensitive); also accepts a value's number as text.
template <class E>
std::optional<E> EnumParse(std::string_view text) {
    for (const auto& [v, name] : EnumTable<E>::kEntries)
        if (name == text) return v;
    if (text.empty()) return std::nullopt;
    std::size_t i = text.front() == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    long long number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9' || number > 1'000'000'000) return std::nullopt;
        number = number * 10 + (text[i] - '0');
    }
    return static_cast<E>(text.front() == '-' ? -number : number);
}

// True when the value has a name of its own.
template <class E>
bool EnumDefined(E value) {
    for (const auto& [v, name] : EnumTable<E>::kEntries)
        if (v == value) return true;
    return false;
}

}  // namespace engine
