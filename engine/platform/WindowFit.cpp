/*
 * Shrinks a wanted window size to the room on a display, never enlarging it.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::pair<int, int> WindowFit::Fit(int wantW, int wantH, int roomW, int roomH) {
    wantW = std::max(1, wantW);
    wantH = std::max(1, wantH);
    if (roomW <= 0 || roomH <= 0 || (wantW <= roomW && wantH <= roomH)) return {wantW, wantH};
    // The tighter side decides: 1000 x 2000 in 1920 x 1000 gives min(1.92, 0.5), so 500 x 1000.
    const double k = std::min(static_cast<double>(roomW) / wantW, static_cast<double>(roomH) / wantH);
    // Rounding down may reach 0 on a very thin shape; the clamp restores 1.
    const int w = std::clamp(static_cast<int>(std::floor(wantW * k)), 1, roomW);
    const int h = std::clamp(static_cast<int>(std::floor(wantH * k)), 1, roomH);
    return {w, h};
}

}  // namespace engine
