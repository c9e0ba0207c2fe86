#include "engine/platform/sdl/PixelScaler.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int kPrecision = 7;  // weights 0 .. 128
constexpr int kOne = 1 << kPrecision;

// Where SDL samples along one axis: destination pixel i takes source pixels i and i + 1 with weight f
// of 128 on the second. Outside the part's span the edge pixel is taken alone (f = 0).
struct Tap {
    int i, f;
};

struct Axis {
    int start, step;

    Axis(int src, int dst) {
        step = static_cast<int>((static_cast<uint32_t>(src) << 16) / static_cast<uint32_t>(dst));
        // The first destination pixel's centre in source coordinates, rounded as SDL rounds it.
        const int64_t half = static_cast<int64_t>(step) * 0x8000;
        start = static_cast<int>((half + 0x8000) >> 16) - 0x8000;
    }

    Tap At(int i, int src) const {
        const int fp = start + i * step;
        if (fp < 0) return {0, 0};
        const int index = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
        if (index > src - 2) return {src - 1, 0};
        return {index, (fp >> (16 - kPrecision)) & (kOne - 1)};
    }
};

// Vertically weighed pixels are kept as four 16-bit channels in one 64-bit word: a channel weighed by
// 7-bit weights that add up to 128 stays below 255 × 128.
uint64_t Weigh(uint32_t a, uint32_t b, uint32_t fa, uint32_t fb) {
    uint64_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const uint64_t v = ((a >> (8 * c)) & 0xffu) * fa + ((b >> (8 * c)) & 0xffu) * fb;
        out |= v << (16 * c);
    }
    return out;
}

uint32_t Blend(uint64_t a, uint64_t b, uint32_t fa, uint32_t fb) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t v = static_cast<uint32_t>((a >> (16 * c)) & 0xffffu) * fa +
                           static_cast<uint32_t>((b >> (16 * c)) & 0xffffu) * fb;
        out |= (v >> (2 * kPrecision)) << (8 * c);
    }
    return out;
}

// The two rows weighed for n source columns, into `mixed`.
void WeighRow(const uint32_t* row0, const uint32_t* row1, int n, uint32_t f0, uint32_t f1, uint64_t* mixed,
              [[maybe_unused]] bool portable) {
    int x = 0;
#if defined(__SSE2__)
    if (!portable) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i w0 = _mm_set1_epi16(static_cast<short>(f0)),
                      w1 = _mm_set1_epi16(static_cast<short>(f1));
        for (; x + 4 <= n; x += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + x),
                             _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w0),
                                           _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + x + 2),
                             _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), w0),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w1)));
        }
        for (; x + 2 <= n; x += 2) {
            const __m128i a =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + x)), zero);
            const __m128i b =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + x)), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + x),
                             _mm_add_epi16(_mm_mullo_epi16(a, w0), _mm_mullo_epi16(b, w1)));
        }
    }
#endif
    for (; x < n; ++x) mixed[x] = Weigh(row0[x], row1[x], f0, f1);
}

// Destination pixels from the weighed row: pixel k blends mixed[at[k]] and the one after it by the
// weights packed in weights[k] (low half for the first).
void BlendRow(const uint64_t* mixed, const int* at, const uint32_t* weights, int n, uint32_t* dst,
              [[maybe_unused]] bool portable) {
    int k = 0;
#if defined(__SSE2__)
    if (!portable) {
        // Each pixel's pair side by side, channel by channel, then SSE2's multiply-and-add.
        auto one = [&](int i) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + at[i]));
            return _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(p, _mm_srli_si128(p, 8)),
                                                 _mm_set1_epi32(static_cast<int>(weights[i]))),
                                  2 * kPrecision);
        };
        for (; k + 4 <= n; k += 4) {
            const __m128i lo = _mm_packs_epi32(one(k), one(k + 1)),
                          hi = _mm_packs_epi32(one(k + 2), one(k + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), _mm_packus_epi16(lo, hi));
        }
        for (; k + 2 <= n; k += 2) {
            const __m128i both = _mm_packs_epi32(one(k), one(k + 1));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + k), _mm_packus_epi16(both, both));
        }
    }
#endif
    for (; k < n; ++k) dst[k] = Blend(mixed[at[k]], mixed[at[k] + 1], weights[k] & 0xffffu, weights[k] >> 16);
}

}  // namespace

void PixelScaler::Scale(const Part& part, int w, int h, Window win, bool flipX, bool flipY, uint32_t* out,
                        int outPitch, bool portable) {
    if (w <= 0 || h <= 0 || win.w <= 0 || win.h <= 0 || part.w <= 0 || part.h <= 0) return;
    const Axis ax(part.w, w), ay(part.h, h);
    // The columns of the window: which weighed pixel each starts from, and its weights. Kept between
    // calls: a sprite drawn on the spot is scaled band by band.
    thread_local std::vector<int> at;
    thread_local std::vector<uint32_t> weights;
    thread_local std::vector<uint64_t> mixed;
    at.resize(static_cast<size_t>(win.w));
    weights.resize(static_cast<size_t>(win.w));
    int first = part.w, last = 0;
    for (int k = 0; k < win.w; ++k) {
        const Tap t = ax.At(flipX ? w - 1 - (win.x + k) : win.x + k, part.w);
        at[static_cast<size_t>(k)] = t.i;
        weights[static_cast<size_t>(k)] =
            static_cast<uint32_t>(kOne - t.f) | (static_cast<uint32_t>(t.f) << 16);
        first = std::min(first, t.i);
        last = std::max(last, t.i);
    }
    for (int& i : at) i -= first;
    // The columns read, and one more: every pixel blends with the next (by weight 0 at the edge).
    const int n = std::min(part.w - first, last - first + 2);
    mixed.assign(static_cast<size_t>(last - first + 2), 0);
    // Left as it is while the rows read stay the same, as they do when enlarging.
    Tap rows{-1, -1};
    for (int j = 0; j < win.h; ++j) {
        const Tap r = ay.At(flipY ? h - 1 - (win.y + j) : win.y + j, part.h);
        if (r.i != rows.i || r.f != rows.f) {
            rows = r;
            const uint32_t* row0 =
                part.pixels + static_cast<ptrdiff_t>(part.y + r.i) * part.pitch + part.x + first;
            const uint32_t* row1 = r.f ? row0 + part.pitch : row0;  // the edge row, alone, may be the last
            WeighRow(row0, row1, n, static_cast<uint32_t>(kOne - r.f), static_cast<uint32_t>(r.f),
                     mixed.data(), portable);
        }
        BlendRow(mixed.data(), at.data(), weights.data(), win.w, out + static_cast<ptrdiff_t>(j) * outPitch,
                 portable);
    }
}

std::pair<int, int> PixelScaler::Reads(int i, int src, int dst) {
    if (src <= 0 || dst <= 0) return {0, 0};
    const Tap t = Axis(src, dst).At(i, src);
    return {t.i, t.f ? t.i + 1 : t.i};
}

void PixelScaler::Tint(uint32_t* pixels, int pitch, int w, int h, uint32_t tint,
                       [[maybe_unused]] bool portable) {
    const uint32_t tr = (tint >> 16) & 0xff, tg = (tint >> 8) & 0xff, tb = tint & 0xff;
    for (int j = 0; j < h; ++j) {
        uint32_t* row = pixels + static_cast<ptrdiff_t>(j) * pitch;
        int i = 0;
#if defined(__SSE2__)
        if (!portable) {
            // Channel times tint (alpha times 255), / 255 rounded down: exact for every 16-bit product.
            const __m128i zero = _mm_setzero_si128();
            const __m128i t =
                _mm_set_epi16(255, static_cast<short>(tr), static_cast<short>(tg), static_cast<short>(tb),
                              255, static_cast<short>(tr), static_cast<short>(tg), static_cast<short>(tb));
            const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
            auto part = [&](__m128i v) {
                return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(v, t), magic), 7);
            };
            for (; i + 4 <= w; i += 4) {
                auto* p = reinterpret_cast<__m128i*>(row + i);
                const __m128i v = _mm_loadu_si128(p);
                _mm_storeu_si128(
                    p, _mm_packus_epi16(part(_mm_unpacklo_epi8(v, zero)), part(_mm_unpackhi_epi8(v, zero))));
            }
        }
#endif
        for (; i < w; ++i) {
            const uint32_t p = row[i];
            const uint32_t r = ((p >> 16) & 0xff) * tr / 255, g = ((p >> 8) & 0xff) * tg / 255,
                           b = (p & 0xff) * tb / 255;
            row[i] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace engine
