/*
 * Checks the row kernels against slow scalar arithmetic that handles one pixel at a time. The
 * first test copies a random row, runs the reference formula over the copy and the kernel over the
 * original in place, then demands equal bytes. The second recomputes the texture coordinates of
 * each pixel and compares the texel they name. Fixed seeds make a failure repeatable.
 */
#include "engine/render/SoftwareBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::soft::BlendTexelsOverRow;
using engine::soft::FetchTurnedTexels;
using engine::soft::FillRowBlended;

// Pixels are packed ARGB: shift 24 takes alpha, 16 red, 8 green and 0 blue.
unsigned Ch(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// SDL's software fill of a translucent colour, one channel at a time with plain division.
std::uint32_t ReferenceFill(std::uint32_t d, unsigned r, unsigned g, unsigned b, unsigned a) {
    const unsigned inva = 255 - a;
    // Each product is floored on its own before the sum. With a = 127 and both colours 100, 12800
    // / 255 = 50 plus 12700 / 255 = 49 gives 99, where one shared division would give 100. A
    // channel can't pass 255, so nothing carries into its neighbour.
    return ((inva * Ch(d, 24) / 255 + a) << 24) | ((inva * Ch(d, 16) / 255 + r * a / 255) << 16) |
           ((inva * Ch(d, 8) / 255 + g * a / 255) << 8) | (inva * Ch(d, 0) / 255 + b * a / 255);
}

// SDL's textured triangle blend of one texel under a colour and alpha modulation.
std::uint32_t ReferenceTexel(std::uint32_t d, std::uint32_t s, std::uint32_t mod) {
    unsigned a = Ch(s, 24) * Ch(mod, 24) / 255;
    const unsigned r = Ch(s, 16) * Ch(mod, 16) / 255, g = Ch(s, 8) * Ch(mod, 8) / 255, b = Ch(s, 0) * Ch(mod, 0) / 255;
    if (a == 0) return d;
    const unsigned inv = 255 - a;
    // Unlike the fill, colour products are summed before a single division, so the same numbers
    // give 100 here. Alpha still divides only the destination term.
    return ((a + Ch(d, 24) * inv / 255) << 24) | (((r * a + Ch(d, 16) * inv) / 255) << 16) |
           (((g * a + Ch(d, 8) * inv) / 255) << 8) | ((b * a + Ch(d, 0) * inv) / 255);
}

// Rows of random pixels with the extreme bytes mixed in; odd lengths reach the tail past the vector blocks.
std::vector<std::uint32_t> Pixels(std::mt19937& rng, int n) {
    std::vector<std::uint32_t> v(static_cast<std::size_t>(n));
    const std::uint32_t extremes[] = {0x00000000u, 0xFFFFFFFFu, 0xFF000000u, 0x00FFFFFFu, 0x80808080u, 0x01FE01FEu};
    for (auto& p : v) p = rng() % 4 == 0 ? extremes[rng() % 6] : static_cast<std::uint32_t>(rng());
    return v;
}

TEST(SoftwareBlend, KernelsMatchSdlsFormulaByteForByte) {
    std::mt19937 rng(7);
    const std::uint32_t mods[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0xFF336699u, 0x01FFFFFFu, 0x00FFFFFFu, 0xC0102030u};
    for (const int n : {1, 3, 4, 7, 16, 37, 540}) {
        for (const unsigned a : {0u, 1u, 11u, 127u, 204u, 254u, 255u}) {
            auto row = Pixels(rng, n);
            const unsigned r = rng() % 256, g = rng() % 256, b = rng() % 256;
            auto expected = row;
            for (auto& p : expected) p = ReferenceFill(p, r, g, b, a);
            // The source term is constant along the row, so the kernel takes it already multiplied
            // by alpha, rounded down as in ReferenceFill.
            const std::uint32_t pre = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
            FillRowBlended(row.data(), n, pre, 255 - a);
            ASSERT_EQ(row, expected) << "fill, " << n << " pixels, alpha " << a;
        }
        for (const std::uint32_t mod : mods) {
            auto row = Pixels(rng, n);
            const auto texels = Pixels(rng, n);
            auto expected = row;
            for (int i = 0; i < n; ++i) expected[i] = ReferenceTexel(row[i], texels[i], mod);
            BlendTexelsOverRow(row.data(), texels.data(), n, mod);
            ASSERT_EQ(row, expected) << "texels, " << n << " pixels, modulation " << std::hex << mod;
        }
    }
}

// Rows across a turned 37 x 23 texture, entering and leaving it on every side: the texels fetched are those
// the coordinates name, computed one pixel at a time, and clear outside.
TEST(SoftwareBlend, TurnedRowsFetchTheTexelTheirCoordinatesName) {
    std::mt19937 rng(11);
    // The pitch exceeds the width, so a kernel that steps rows by width, or reads columns 37 to
    // 39, meets wrong texels.
    constexpr int kW = 37, kH = 23, kPitch = 40;
    std::vector<std::uint32_t> texture(kPitch * kH);
    // The low bit keeps every texel nonzero, so a 0 fetched can only mean outside.
    for (auto& t : texture) t = static_cast<std::uint32_t>(rng()) | 1u;
    for (const double degrees : {0.0, 0.375, 30.0, 90.0, 135.5, 180.0, 271.0}) {
        const double rad = degrees * 3.14159265358979323846 / 180.0;
        const double ds = std::cos(rad) * 0.9, dt = std::sin(rad) * 0.9;
        for (const double s0 : {-5.5, 0.0, 18.25}) {
            // Step 20 lands on t = 11.5, the middle height, at every angle. At 90 degrees t runs
            // from -3.8 to 50.2, crossing both edges.
            const double t0 = 11.5 - dt * 20;
            const int n = 61, k = 3;
            std::vector<std::uint32_t> got(n);
            FetchTurnedTexels(got.data(), n, k, s0, ds, t0, dt, texture.data(), kPitch, kW, kH);
            for (int i = 0; i < n; ++i) {
                const double s = s0 + (k + i) * ds, t = t0 + (k + i) * dt;
                // The sign is tested before the cast, which truncates towards zero and would turn
                // -0.5 into texel 0.
                const bool inside = s >= 0 && t >= 0 && s < kW && t < kH;
                const std::uint32_t expected = inside ? texture[static_cast<int>(t) * kPitch + static_cast<int>(s)] : 0;
                ASSERT_EQ(got[i], expected) << degrees << " degrees, start " << s0 << ", pixel " << i;
            }
        }
    }
}

}  // namespace
