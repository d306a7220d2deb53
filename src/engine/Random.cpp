/*
 * Spreads one seed over four state words, steps them in NextU64, and scales the draws to ranges
 * through Below. A replay needs the same seed and the same calls in the same order, since every
 * draw moves the shared state.
 */
#include "engine/Random.h"

namespace engine {
namespace {
// Advances x through the reference, which is why four calls in Seed give four different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
__extension__ typedef unsigned __int128 U128;
constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::Seed(std::uint64_t seed) {
    for (auto& word : s_) word = SplitMix(seed);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] changes below; the order of these steps defines the sequence.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    // Lemire's multiply-and-reject: unbiased and almost always a single draw.
    U128 m = static_cast<U128>(NextU64()) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
        // The subtraction wraps, giving 2^64 mod bound, 6 for a bound of 10. It is below bound, so
        // the test above skips this division for most draws.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<U128>(NextU64()) * bound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can overflow int; Range(3, 7) has span 4 and yields 3 to 6.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

int Random::RangeInclusive(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

float Random::RangeFloat(float a, float b) {
    // 24 random bits over 2^24 steps so that both ends can come up.
    const double unit = static_cast<double>(Below((1ULL << 24) + 1)) / static_cast<double>(1ULL << 24);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

}  // namespace engine
