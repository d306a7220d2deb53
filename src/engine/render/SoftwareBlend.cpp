/*
 * Blends rows of 32-bit pixels with integer arithmetic and looks up the texels of turned sprites.
 * Each row function has an SSE2 loop for whole groups of pixels, and a scalar loop that finishes
 * the row or, without SSE2, does all of it. The two must round alike, since one row can hold
 * results of both. Fetched texels that fall outside the texture are 0, which the texel blend
 * treats as no change. No state is kept between calls.
 */
#include "engine/render/SoftwareBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::soft {
namespace {

// x / 255 for 0 <= x <= 65535, exactly.
constexpr unsigned Div255(unsigned x) { return (x * 0x8081u) >> 23; }

// Channels are summed without clamping, so each premultiplied channel must be at most the alpha
// and inva must be 255 minus that alpha; otherwise a sum could carry into the next channel. With
// alpha 128 and inva 127, a channel of 200 under a premultiplied 128 gives 25400 / 255 = 99, plus
// 128 = 227.
std::uint32_t FillPixel(std::uint32_t d, std::uint32_t pre, unsigned inva) {
    const unsigned da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    return ((Div255(inva * da) + (pre >> 24)) << 24) | ((Div255(inva * dr) + ((pre >> 16) & 0xFF)) << 16) |
           ((Div255(inva * dg) + ((pre >> 8) & 0xFF)) << 8) | (Div255(inva * db) + (pre & 0xFF));
}

std::uint32_t TexelPixel(std::uint32_t d, std::uint32_t texel, std::uint32_t modulate) {
    unsigned a = texel >> 24, r = (texel >> 16) & 0xFF, g = (texel >> 8) & 0xFF, b = texel & 0xFF;
    // Multiplying by 255 and dividing by 255 changes nothing, so white skips the work. The alpha
    // is modulated before inv is taken from it.
    if (modulate != 0xFFFFFFFFu) {
        a = Div255(a * (modulate >> 24));
        r = Div255(r * ((modulate >> 16) & 0xFF));
        g = Div255(g * ((modulate >> 8) & 0xFF));
        b = Div255(b * (modulate & 0xFF));
    }
    const unsigned inv = 255 - a;
    const unsigned da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    // Colour terms are added before the one division, so they round once; the sum is at most 255 *
    // 255 = 65025, within Div255's range.
    return ((a + Div255(da * inv)) << 24) | (Div255(r * a + dr * inv) << 16) | (Div255(g * a + dg * inv) << 8) |
           Div255(b * a + db * inv);
}

#if defined(__SSE2__)
// Eight 16-bit lanes divided by 255 (each at most 65535).
inline __m128i Div255x8(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// Two pixels' channels (b, g, r, a in 16-bit lanes) of texels blended over two of the row's.
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i modulate, bool modulated, __m128i rgbMask, __m128i alphaMask) {
    if (modulated) s = Div255x8(_mm_mullo_epi16(s, modulate));
    // Copies each pixel's alpha, its fourth lane, over all four of its lanes, after any
    // modulation.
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
    // Two copies of the fill colour widened to 16-bit lanes, matching two widened pixels of the
    // row.
    const __m128i pre = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultiplied)), zero);
    // Whole groups of four only: with count 10 this covers pixels 0 to 7 and the scalar loop does
    // 8 and 9.
    for (; x + 4 <= count; x += 4) {
        // The unaligned load lets a row start at any pixel.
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
        // The products need 16 bits, so four pixels are widened as two pairs and packed back in
        // the same order.
        const __m128i lo = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, modulated, rgbMask, alphaMask);
        const __m128i hi = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, modulated, rgbMask, alphaMask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) row[x] = TexelPixel(row[x], texels[x], modulate);
}

void FetchTurnedTexels(std::uint32_t* out, int count, int k, double s0, double ds, double t0, double dt,
                       const std::uint32_t* texture, std::ptrdiff_t pitch, int width, int height) {
    const double w = width, h = height;
    int i = 0;
#if defined(__SSE2__)
    // Two pixels at a time: the same sums and products as one at a time, so the same texels.
    const __m128d vs0 = _mm_set1_pd(s0), vds = _mm_set1_pd(ds), vt0 = _mm_set1_pd(t0), vdt = _mm_set1_pd(dt);
    const __m128d zero = _mm_setzero_pd(), vw = _mm_set1_pd(w), vh = _mm_set1_pd(h);
    for (; i + 2 <= count; i += 2) {
        // _mm_set_epi32 takes its highest lane first, so k + i lands in the low lane and belongs
        // to out[i].
        const __m128d n = _mm_cvtepi32_pd(_mm_set_epi32(0, 0, k + i + 1, k + i));
        const __m128d s = _mm_add_pd(vs0, _mm_mul_pd(n, vds)), t = _mm_add_pd(vt0, _mm_mul_pd(n, vdt));
        const __m128d inside = _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(s, zero), _mm_cmpge_pd(t, zero)),
                                          _mm_and_pd(_mm_cmplt_pd(s, vw), _mm_cmplt_pd(t, vh)));
        // Coordinates outside become 0 before truncation, so the read below stays within the
        // texture, which must therefore have at least one texel. Inside, truncation is floor: 63.9
        // reads column 63. Testing first matters, as -0.2 would also truncate to column 0.
        const __m128i u = _mm_cvttpd_epi32(_mm_and_pd(inside, s)), v = _mm_cvttpd_epi32(_mm_and_pd(inside, t));
        const int mask = _mm_movemask_pd(inside);
        const int u0 = _mm_cvtsi128_si32(u), u1 = _mm_cvtsi128_si32(_mm_srli_si128(u, 4));
        const int v0 = _mm_cvtsi128_si32(v), v1 = _mm_cvtsi128_si32(_mm_srli_si128(v, 4));
        // The pitch counts texels, not bytes, because it steps a 32-bit pointer.
        const std::uint32_t a = texture[v0 * pitch + u0], b = texture[v1 * pitch + u1];
        out[i] = (mask & 1) ? a : 0;
        out[i + 1] = (mask & 2) ? b : 0;
    }
#endif
    for (; i < count; ++i) {
        // Each position comes from its index rather than a running sum, so rounding errors do not
        // build up along the row.
        const double s = s0 + (k + i) * ds, t = t0 + (k + i) * dt;
        const bool inside = (s >= 0) & (t >= 0) & (s < w) & (t < h);
        const int u = static_cast<int>(inside ? s : 0.0), v = static_cast<int>(inside ? t : 0.0);
        const std::uint32_t texel = texture[v * pitch + u];
        out[i] = inside ? texel : 0;
    }
}

}  // namespace engine::soft
