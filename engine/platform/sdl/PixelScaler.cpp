#include "engine/platform/sdl/PixelScaler.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

constexpr int kPrecision = 7;  // weights 0 .. 128
constexpr int kOne = 1 << kPrecision;

// Where SDL samples along one axis: destination pixel i takes source pixels i0 and i1 with weight f of
// 128 on i1. Outside the part's span the edge pixel is taken alone.
struct Tap {
    int i0, i1, f;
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
        if (fp < 0) return {0, 0, 0};
        const int index = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
        if (index > src - 2) return {src - 1, src - 1, 0};
        return {index, index + 1, (fp >> (16 - kPrecision)) & (kOne - 1)};
    }
};

// A pixel's four channels spread over two 64-bit words, two 32-bit lanes each, so one multiply weighs
// two channels and sums of weighted channels (at most 255 × 128 × 128) never spill into a neighbour.
struct Spread {
    uint64_t lo, hi;  // lo: blue and red; hi: green and alpha
};

inline Spread SpreadOf(uint32_t p) {
    return {(p & 0xffu) | (static_cast<uint64_t>((p >> 16) & 0xffu) << 32),
            ((p >> 8) & 0xffu) | (static_cast<uint64_t>(p >> 24) << 32)};
}

}  // namespace

void PixelScaler::Scale(const Part& part, int w, int h, Window win, bool flipX, bool flipY, uint32_t* out,
                        int outPitch) {
    if (w <= 0 || h <= 0 || win.w <= 0 || win.h <= 0 || part.w <= 0 || part.h <= 0) return;
    const Axis ax(part.w, w), ay(part.h, h);
    // The columns of the window, and the source columns they read.
    std::vector<Tap> cols(static_cast<size_t>(win.w));
    int first = part.w, last = -1;
    for (int i = 0; i < win.w; ++i) {
        const int u = flipX ? w - 1 - (win.x + i) : win.x + i;
        cols[static_cast<size_t>(i)] = ax.At(u, part.w);
        first = std::min(first, cols[static_cast<size_t>(i)].i0);
        last = std::max(last, cols[static_cast<size_t>(i)].i1);
    }
    // One row of vertically weighed source pixels, reused for every destination row.
    std::vector<Spread> mixed(static_cast<size_t>(last - first + 1));
    const uint64_t mask = 0x000000ff000000ffull;
    for (int j = 0; j < win.h; ++j) {
        const int v = flipY ? h - 1 - (win.y + j) : win.y + j;
        const Tap r = ay.At(v, part.h);
        const uint32_t* row0 = part.pixels + static_cast<ptrdiff_t>(part.y + r.i0) * part.pitch + part.x;
        const uint32_t* row1 = part.pixels + static_cast<ptrdiff_t>(part.y + r.i1) * part.pitch + part.x;
        const uint64_t f1 = static_cast<uint64_t>(r.f), f0 = static_cast<uint64_t>(kOne - r.f);
        for (int x = first; x <= last; ++x) {
            const Spread a = SpreadOf(row0[x]), b = SpreadOf(row1[x]);
            mixed[static_cast<size_t>(x - first)] = {a.lo * f0 + b.lo * f1, a.hi * f0 + b.hi * f1};
        }
        uint32_t* dst = out + static_cast<ptrdiff_t>(j) * outPitch;
        for (int i = 0; i < win.w; ++i) {
            const Tap& c = cols[static_cast<size_t>(i)];
            const Spread& a = mixed[static_cast<size_t>(c.i0 - first)];
            const Spread& b = mixed[static_cast<size_t>(c.i1 - first)];
            const uint64_t g1 = static_cast<uint64_t>(c.f), g0 = static_cast<uint64_t>(kOne - c.f);
            const uint64_t lo = ((a.lo * g0 + b.lo * g1) >> (2 * kPrecision)) & mask;
            const uint64_t hi = ((a.hi * g0 + b.hi * g1) >> (2 * kPrecision)) & mask;
            dst[i] = static_cast<uint32_t>(lo | (lo >> 16) | (hi << 8) | (hi >> 8));
        }
    }
}

std::pair<int, int> PixelScaler::Reads(int i, int src, int dst) {
    if (src <= 0 || dst <= 0) return {0, 0};
    const Tap t = Axis(src, dst).At(i, src);
    return {t.i0, t.i1};
}

void PixelScaler::Tint(uint32_t* pixels, int pitch, int w, int h, uint32_t tint) {
    const uint32_t tr = (tint >> 16) & 0xff, tg = (tint >> 8) & 0xff, tb = tint & 0xff;
    for (int j = 0; j < h; ++j) {
        uint32_t* row = pixels + static_cast<ptrdiff_t>(j) * pitch;
        for (int i = 0; i < w; ++i) {
            const uint32_t p = row[i];
            const uint32_t r = ((p >> 16) & 0xff) * tr / 255, g = ((p >> 8) & 0xff) * tg / 255,
                           b = (p & 0xff) * tb / 255;
            row[i] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace engine
