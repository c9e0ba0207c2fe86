/*
 * Sorts a picture's tiles of kSize pixels a side into blank, mixed and opaque by their alpha
 * alone, in one pass over the rows, so that a drawer can skip the blank ones.
 */
#include "engine/platform/sdl/PixelTiles.h"

#include <algorithm>
#include <cstddef>

namespace engine {

PixelTiles PixelTiles::Measure(const uint32_t* argb, int pitch, int w, int h) {
    PixelTiles t;
    if (!argb || w <= 0 || h <= 0) return t;
    // Rounded up, so a partial tile at the right or bottom edge counts: 33 pixels make (33 + 31) /
    // 32 = 2 columns, the second one pixel wide.
    t.columns_ = (w + kSize - 1) / kSize;
    t.rows_ = (h + kSize - 1) / kSize;
    // Per tile: whether any pixel shows and whether all are opaque, gathered row by row.
    std::vector<uint8_t> shows(static_cast<size_t>(t.columns_ * t.rows_), 0);
    std::vector<uint8_t> solid(shows.size(), 1);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = argb + static_cast<ptrdiff_t>(y) * pitch;
        const size_t base = static_cast<size_t>((y / kSize) * t.columns_);
        for (int c = 0; c < t.columns_; ++c) {
            const int x0 = c * kSize, x1 = std::min(w, x0 + kSize);
            uint32_t any = 0, all = 0xff;
            for (int x = x0; x < x1; ++x) {
                const uint32_t a = row[x] >> 24;
                any |= a;
                // The AND stays 0xff only if every alpha is 255: 255 and 254 leave 254, so the
                // tile is not opaque.
                all &= a;
            }
            shows[base + static_cast<size_t>(c)] |= any != 0;
            solid[base + static_cast<size_t>(c)] &= all == 0xff;
        }
    }
    t.states_.resize(shows.size());
    for (size_t i = 0; i < shows.size(); ++i) t.states_[i] = !shows[i] ? Blank : solid[i] ? Opaque : Mixed;
    return t;
}

float PixelTiles::blankShare() const {
    if (states_.empty()) return 0;
    const auto blank = std::count(states_.begin(), states_.end(), Blank);
    return static_cast<float>(blank) / static_cast<float>(states_.size());
}

}  // namespace engine
