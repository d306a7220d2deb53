#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::soft {

// Pixel kernels of the software target (ARGB8888 rows, straight alpha). Each one gives, byte for byte, what SDL's
// software renderer gives for the same draw, several pixels at a time.

// A translucent fill: every pixel becomes fill + d * (255 - a) / 255 per channel, where `premultiplied` holds the
// fill's colour multiplied by its alpha (and the alpha itself in the top byte), each term divided on its own.
void FillRowBlended(std::uint32_t* row, int count, std::uint32_t premultiplied, unsigned inverseAlpha);

// Texels blended over a row as SDL's textured triangles blend them: each texel's channels first multiplied by
// `modulate` (0xAARRGGBB, 0xFFFFFFFF for none), then c = (s * a + d * (255 - a)) / 255 and
// a = a + da * (255 - a) / 255. A texel of alpha 0 leaves its pixel as it is.
void BlendTexelsOverRow(std::uint32_t* row, const std::uint32_t* texels, int count, std::uint32_t modulate);

// The texels a turned sprite shows along a row: for pixel i, texture coordinates s = s0 + (k + i) * ds and
// t = t0 + (k + i) * dt (in texels, computed exactly so), the nearest texel where 0 <= s < width and
// 0 <= t < height, a clear one elsewhere.
void FetchTurnedTexels(std::uint32_t* out, int count, int k, double s0, double ds, double t0, double dt,
                       const std::uint32_t* texture, std::ptrdiff_t pitch, int width, int height);

}  // namespace engine::soft
