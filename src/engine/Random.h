#pragma once

#include <cstdint>

namespace engine {

// The game's one uniform random source (xoshiro256**), seedable so runs can be replayed.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed'b1a6'0ULL) { Seed(seed); }

    // The source every game draw uses.
    static Random& Shared();

    // Restarts the sequence from a seed.
    void Seed(std::uint64_t seed);
    // A uniform integer in [a, b); a when b <= a.
    int Range(int a, int b);
    // A uniform integer in [a, b], both ends included; a when b <= a.
    int RangeInclusive(int a, int b);
    // A uniform float in [a, b], both ends included.
    float RangeFloat(float a, float b);
    // A uniform 64-bit value.
    std::uint64_t NextU64();

private:
    // A uniform integer in [0, bound) without modulo bias.
    std::uint64_t Below(std::uint64_t bound);

    std::uint64_t s_[4]{};
};

}  // namespace engine
