#pragma once

#include <cstdint>
#include <limits>

namespace Out_Module {

// a + b held inside the range of int: a counter that reaches the end stays there instead of wrapping round.
constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// a × b held inside the range of int, for shown and paid products (a reward times its multiple).
constexpr int SaturatingMul(int a, int b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

}  // namespace Out_Module
