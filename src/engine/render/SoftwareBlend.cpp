#include "engine/render/SoftwareBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::soft {
namespace {

// x / 255 for 0 <= x <= 65535, exactly.
constexpr unsigned Div255(unsigned x) { return (x * 0x8081u) >> 23; }

std::uint32_t FillPixel(std::uint32_t d, std::uint32_t pre, unsigned inva) {
    const unsigned da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    return ((Div255(inva * da) + (pre >> 24)) << 24) | ((Div255(inva * dr) + ((pre >> 16) & 0xFF)) << 16) |
           ((Div255(inva * dg) + ((pre >> 8) & 0xFF)) << 8) | (Div255(inva * db) + (pre & 0xFF));
}

std::uint32_t TexelPixel(std::uint32_t d, std::uint32_t texel, std::uint32_t modulate) {
    unsigned a = texel >> 24, r = (texel >> 16) & 0xFF, g = (texel >> 8) & 0xFF, b = texel & 0xFF;
    if (modulate != 0xFFFFFFFFu) {
        a = Div255(a * (modulate >> 24));
        r = Div255(r * ((modulate >> 16) & 0xFF));
        g = Div255(g * ((modulate >> 8) & 0xFF));
        b = Div255(b * (modulate & 0xFF));
    }
    const unsigned inv = 255 - a;
    const unsigned da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    return ((a + Div255(da * inv)) << 24) | (Div255(r * a + dr * inv) << 16) | (Div255(g * a + dg * inv) << 8) |
           Div255(b * a + db * inv);
}

#if defined(__SSE2__)
// Eight 16-bit lanes divided by 255 (each at most 65535).
inline __m128i Div255x8(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// Two pixels' channels (b, g, r, a in 16-bit lanes) of texels blended over two of the row's.
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i modulate, bool modulated, __m128i rgbMask, __m128i alphaMask) {
    if (modulated) s = Div255x8(_mm_mullo_epi16(s, modulate));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The alpha lane's sum is da * inv alone; its texel alpha is added after the division.
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, rgbMask), a), _mm_mullo_epi16(d, inv));
    return _mm_add_epi16(Div255x8(sum), _mm_and_si128(a, alphaMask));
}
#endif

}  // namespace

void FillRowBlended(std::uint32_t* row, int count, std::uint32_t premultiplied, unsigned inverseAlpha) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i inv = _mm_set1_epi16(static_cast<short>(inverseAlpha));
    const __m128i pre = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultiplied)), zero);
    for (; x + 4 <= count; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i lo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv)), pre);
        const __m128i hi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv)), pre);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) row[x] = FillPixel(row[x], premultiplied, inverseAlpha);
}

void BlendTexelsOverRow(std::uint32_t* row, const std::uint32_t* texels, int count, std::uint32_t modulate) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const bool modulated = modulate != 0xFFFFFFFFu;
    const __m128i mod = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(modulate)), zero);
    const __m128i alphaMask = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i rgbMask = _mm_set_epi16(0, 255, 255, 255, 0, 255, 255, 255);
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + x));
        // Four clear texels (the space around a sprite's shape) leave their pixels alone.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i lo = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, modulated, rgbMask, alphaMask);
        const __m128i hi = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, modulated, rgbMask, alphaMask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) row[x] = TexelPixel(row[x], texels[x], modulate);
}

}  // namespace engine::soft
