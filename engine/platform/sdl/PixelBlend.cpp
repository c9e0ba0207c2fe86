/*
 * Blends rows of 32-bit pixels into a frame with integer arithmetic, one channel at a time. Each
 * blend exists as a scalar function for one pixel and, with SSE2, as a form for four; the public
 * methods take groups of four first and leave the rest of the row to the scalar one. The two forms
 * must round alike, or a picture's colours would change where the groups end, so a change to one
 * has to be made in the other. Nothing is kept between calls, and clipping to the frame is up to
 * the caller.
 */
#include "engine/platform/sdl/PixelBlend.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr uint32_t kTop = 0xff000000u;

// The pitch counts pixels, not bytes. The row number is widened before multiplying so that a large
// offset does not overflow int.
uint32_t* RowOf(PixelBlend::Frame f, int j) {
    return f.pixels + static_cast<ptrdiff_t>(j) * f.pitch;
}

// Counts from the low byte: 0 is blue, 1 green, 2 red and 3 alpha.
uint32_t Channel(uint32_t p, int c) {
    return (p >> (8 * c)) & 0xffu;
}

// SDL's blend of a pixel with alpha: each channel s·a/256 + d·(255 - a)/256, each part rounded down; an
// opaque pixel is copied, a blank one leaves the frame alone.
uint32_t OverOne(uint32_t s, uint32_t d) {
    // The shortcuts for 0 and 255 matter because dividing by 256 loses a little: white over white
    // at alpha 128 gives 127 + 126 = 253, and at alpha 255 the formula would give 254 instead of a
    // plain copy.
    const uint32_t a = s >> 24;
    if (a == 0) return d | kTop;
    if (a == 255) return s;
    uint32_t out = kTop;
    for (int c = 0; c < 3; ++c)
        out |= (((Channel(s, c) * a) >> 8) + ((Channel(d, c) * (255 - a)) >> 8)) << (8 * c);
    return out;
}

// SDL's blend under an alpha modulation m: the alpha a·m/255, the colour premultiplied by it, then
// s + d·(255 - alpha)/255, each step rounded down.
uint32_t OverFaded(uint32_t s, uint32_t d, uint32_t m) {
    // With pixel alpha 128 and m 128, a is 16384 / 255 = 64; a channel of 200 over 100 then
    // becomes 50 + 74 = 124.
    const uint32_t a = (s >> 24) * m / 255;
    uint32_t out = kTop;
    for (int c = 0; c < 3; ++c) out |= (Channel(s, c) * a / 255 + (255 - a) * Channel(d, c) / 255) << (8 * c);
    return out;
}

// SDL's blended fill: the colour premultiplied by its alpha, plus the frame times 255 - alpha, / 255.
uint32_t FillOne(uint32_t d, uint32_t premultiplied, uint32_t inverse) {
    uint32_t out = kTop;
    // The sum needs no clamp: the premultiplied channel is at most alpha and the frame's share at
    // most 255 - alpha, so nothing carries into the next channel.
    for (int c = 0; c < 3; ++c) out |= (inverse * Channel(d, c) / 255 + Channel(premultiplied, c)) << (8 * c);
    return out;
}

#if defined(__SSE2__)
// Each pixel's alpha in all four of its 16-bit channels (two pixels a register).
__m128i AlphaWords(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// x / 255 rounded down, exact for every 16-bit x.
__m128i Div255(__m128i x) {
    // Multiplies by 0x8081 and shifts right by 23 in all, 16 of them through the high half. 65025
    // gives 32640, then 255; 65024 gives 32639, then 254. The multiply must be the unsigned one,
    // as both factors can exceed 32767.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Four pixels of OverOne.
__m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(static_cast<int>(kTop));
    const __m128i alpha = _mm_and_si128(s, top);
    // Masks for the two shortcuts of OverOne, which lanes cannot branch to: all four pixels are
    // mixed, then the masks choose between source, frame and mixture.
    const __m128i opaque = _mm_cmpeq_epi32(alpha, top), blank = _mm_cmpeq_epi32(alpha, zero);
    const __m128i ff = _mm_set1_epi16(255);
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i a = AlphaWords(s16);
        // A product is at most 255 × 255 = 65025, so the low 16 bits hold it whole, and the
        // logical shift treats it as unsigned.
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(ff, a)), 8));
    };
    const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i kept = _mm_or_si128(_mm_and_si128(blank, d), _mm_andnot_si128(blank, mixed));
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, kept)), top);
}

// Four pixels of OverFaded; `m` holds the modulation in every 16-bit lane.
__m128i OverFaded4(__m128i s, __m128i d, __m128i m) {
    const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(static_cast<int>(kTop));
    const __m128i ff = _mm_set1_epi16(255);
    auto half = [&](__m128i s16, __m128i d16) {
        // The modulated alpha is rounded down before it is used, as in OverFaded; folding both
        // divisions into one would change some results.
        const __m128i a = Div255(_mm_mullo_epi16(AlphaWords(s16), m));
        return _mm_add_epi16(Div255(_mm_mullo_epi16(s16, a)),
                             Div255(_mm_mullo_epi16(_mm_sub_epi16(ff, a), d16)));
    };
    const __m128i l = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i h = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    // The alpha lanes were blended along with the colours; their result is overwritten here with
    // 0xff.
    return _mm_or_si128(_mm_packus_epi16(l, h), top);
}
#endif

}  // namespace

void PixelBlend::Copy(const uint32_t* src, int srcPitch, Frame dst, int w, int h) {
    // A negative width would turn into a huge size_t in memcpy. A height of zero or less just
    // skips the loop.
    if (w <= 0) return;
    for (int j = 0; j < h; ++j)
        std::memcpy(RowOf(dst, j), src + static_cast<ptrdiff_t>(j) * srcPitch, static_cast<size_t>(w) * 4);
}

void PixelBlend::Over(const uint32_t* src, int srcPitch, Frame dst, int w, int h, uint8_t alpha,
                      [[maybe_unused]] bool portable) {
    if (w <= 0 || alpha == 0) return;
    for (int j = 0; j < h; ++j) {
        const uint32_t* s = src + static_cast<ptrdiff_t>(j) * srcPitch;
        uint32_t* d = RowOf(dst, j);
        int i = 0;
#if defined(__SSE2__)
        if (!portable) {
            const __m128i top = _mm_set1_epi32(static_cast<int>(kTop)), zero = _mm_setzero_si128();
            const __m128i m = _mm_set1_epi16(alpha);
            // Whole groups only, so nothing past column w is read or written. With w = 10 this
            // does columns 0 to 7 and the scalar loop does 8 and 9.
            for (; i + 4 <= w; i += 4) {
                // Unaligned loads and stores, since a row may start at any pixel.
                const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
                const __m128i a = _mm_and_si128(sp, top);
                // Four blank pixels leave the frame alone; four opaque ones are copied.
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;
                auto* dp = reinterpret_cast<__m128i*>(d + i);
                // Under a modulation even opaque pixels have to be mixed with the frame, so the
                // plain copy is for alpha 255 alone.
                if (alpha == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(a, top)) == 0xffff) {
                    _mm_storeu_si128(dp, sp);
                    continue;
                }
                const __m128i dv = _mm_loadu_si128(dp);
                _mm_storeu_si128(dp, alpha == 255 ? Over4(sp, dv) : OverFaded4(sp, dv, m));
            }
        }
#endif
        if (alpha == 255)
            for (; i < w; ++i) d[i] = OverOne(s[i], d[i]);
        else
            for (; i < w; ++i) d[i] = OverFaded(s[i], d[i], alpha);
    }
}

void PixelBlend::Fill(Frame dst, int w, int h, uint32_t argb, [[maybe_unused]] bool portable) {
    const uint32_t a = argb >> 24;
    if (w <= 0 || a == 0) return;
    uint32_t premultiplied = 0;
    // Worked out once for the whole fill. For 0x80ff0000 red becomes 255 × 128 / 255 = 128 and
    // inverse is 127; over white that gives 128 + 127 = 255 in red and 127 in green and blue.
    for (int c = 0; c < 3; ++c) premultiplied |= (Channel(argb, c) * a / 255) << (8 * c);
    const uint32_t inverse = 255 - a;
    for (int j = 0; j < h; ++j) {
        uint32_t* d = RowOf(dst, j);
        // An opaque colour already has 0xff in its top byte, so it is stored as it is.
        if (a == 255) {
            for (int i = 0; i < w; ++i) d[i] = argb;
            continue;
        }
        int i = 0;
#if defined(__SSE2__)
        if (!portable) {
            const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(static_cast<int>(kTop));
            const __m128i inv = _mm_set1_epi16(static_cast<short>(inverse));
            // The colour widened to 16-bit lanes, two pixels' worth, so one register serves both
            // halves. Its alpha lanes are 0.
            const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultiplied)), zero);
            for (; i + 4 <= w; i += 4) {
                auto* dp = reinterpret_cast<__m128i*>(d + i);
                const __m128i dv = _mm_loadu_si128(dp);
                const __m128i l =
                    _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), inv)), add);
                const __m128i hi =
                    _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), inv)), add);
                _mm_storeu_si128(dp, _mm_or_si128(_mm_packus_epi16(l, hi), top));
            }
        }
#endif
        for (; i < w; ++i) d[i] = FillOne(d[i], premultiplied, inverse);
    }
}

}  // namespace engine
