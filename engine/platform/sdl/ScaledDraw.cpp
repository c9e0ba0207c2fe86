/*
 * Draws a scaled sprite into the frame without keeping the scaled picture. Draw clips the sprite
 * to a window of its scaled picture and hands DrawWindow either that whole window or, for a large
 * and largely blank source, only the runs of columns whose tiles show something. DrawWindow scales
 * each piece into the shared scratch, tints it there and blends it into the frame. Pieces join
 * without seams because PixelScaler gives a window the same pixels it would have in the whole.
 */
#include "engine/platform/sdl/ScaledDraw.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/platform/sdl/PixelScaler.h"
#include "engine/platform/sdl/PixelTiles.h"
#include "engine/platform/sdl/SdlTexture.h"

namespace engine {

namespace {
constexpr int kBand = PixelTiles::kSize;  // rows scaled at once when skipping blank tiles
constexpr int kSkipArea = 128 * 128;      // smaller windows are scaled whole
constexpr float kWorthSkipping = 0.2f;    // share of blank tiles that makes skipping pay
constexpr int kScratchRows = 64;          // the scratch holds this many rows at most
}  // namespace

void ScaledDraw::Draw(const Quad& q, Rect clip, PixelBlend::Frame frame) {
    scaled_ = 0;
    const SdlTexture* src = q.source;
    if (!src || !src->pixels() || q.dst.w <= 0 || q.dst.h <= 0 || q.part.w <= 0 || q.part.h <= 0) return;
    // The window of the scaled picture that shows.
    const int x0 = std::max(q.dst.x, clip.x), y0 = std::max(q.dst.y, clip.y);
    const int x1 = std::min(q.dst.x + q.dst.w, clip.x + clip.w),
              y1 = std::min(q.dst.y + q.dst.h, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return;
    // From screen to scaled-picture coordinates: a dst at x = -20, 100 wide, in a clip from 0 to
    // 60 gives x0 = 0, x1 = 60 and a window starting at 20, 60 wide.
    const Rect shown{x0 - q.dst.x, y0 - q.dst.y, x1 - x0, y1 - y0};
    const PixelRegion& region = src->Region(q.part.x, q.part.y, q.part.w, q.part.h);
    if (region.empty()) return;
    // Opaque counts only if the region covers the full part; otherwise pixels outside it could
    // show the frame through.
    const bool opaque = region.opaque && region.w == q.part.w && region.h == q.part.h;
    const PixelTiles* tiles = nullptr;
    // The tests run cheapest first, so small windows never ask for tiles: 200 × 80 = 16000 is
    // below 16384 and is drawn whole.
    if (!opaque && shown.w * shown.h >= kSkipArea && src->Tiles().blankShare() >= kWorthSkipping)
        tiles = &src->Tiles();
    if (!tiles) {
        DrawWindow(q, shown, opaque, frame);
        return;
    }
    // Band by band, only the runs of columns whose source tiles show anything.
    auto tileOf = [](int p) { return p / PixelTiles::kSize; };
    std::vector<std::pair<int, int>> columnTiles(static_cast<size_t>(shown.w));
    for (int i = 0; i < shown.w; ++i) {
        const int x = shown.x + i, u = q.flipX ? q.dst.w - 1 - x : x;
        const auto [s0, s1] = PixelScaler::Reads(u, q.part.w, q.dst.w);
        // Tiles are counted from the picture's corner, hence the part's offset. A blended column
        // may straddle two tiles: source pixels 31 and 32 lie in tiles 0 and 1, and both must be
        // blank for it to be skipped.
        columnTiles[static_cast<size_t>(i)] = {tileOf(s0 + q.part.x), tileOf(s1 + q.part.x)};
    }
    for (int by = shown.y; by < shown.y + shown.h; by += kBand) {
        const int bh = std::min(kBand, shown.y + shown.h - by);
        // The source rows this band reads.
        const int v0 = q.flipY ? q.dst.h - (by + bh) : by, v1 = v0 + bh - 1;
        // With flipY the band reads mirrored rows, still in ascending order: by = 0 and bh = 32 of
        // a height of 100 give v0 = 68 and v1 = 99.
        const int r0 = tileOf(PixelScaler::Reads(v0, q.part.h, q.dst.h).first + q.part.y);
        const int r1 = tileOf(PixelScaler::Reads(v1, q.part.h, q.dst.h).second + q.part.y);
        int runStart = -1;
        // One step past the last column, where shows stays false, closes a run that reaches the
        // right edge.
        for (int i = 0; i <= shown.w; ++i) {
            bool shows = false;
            if (i < shown.w) {
                const auto [c0, c1] = columnTiles[static_cast<size_t>(i)];
                for (int c = c0; c <= c1 && !shows; ++c)
                    for (int r = r0; r <= r1 && !shows; ++r) shows = tiles->at(c, r) != PixelTiles::Blank;
            }
            if (shows && runStart < 0) runStart = i;
            if (!shows && runStart >= 0) {
                DrawWindow(q, {shown.x + runStart, by, i - runStart, bh}, false, frame);
                runStart = -1;
            }
        }
    }
}

void ScaledDraw::DrawWindow(const Quad& q, Rect window, bool opaque, PixelBlend::Frame frame) {
    // Through a scratch of a band of rows, so a full-screen picture needs no full-screen scratch.
    const size_t need = static_cast<size_t>(window.w) * static_cast<size_t>(std::min(kScratchRows, window.h));
    // Only ever grows, so later draws reuse the memory; its old contents don't matter, as Scale
    // overwrites each pixel of the band.
    if (scratch_.size() < need) scratch_.resize(need);
    const SdlTexture& src = *q.source;
    for (int y = 0; y < window.h; y += kScratchRows) {
        const Rect band{window.x, window.y + y, window.w, std::min(kScratchRows, window.h - y)};
        uint32_t* out = scratch_.data();
        PixelScaler::Scale({src.pixels(), src.pitch(), q.part.x, q.part.y, q.part.w, q.part.h}, q.dst.w,
                           q.dst.h, {band.x, band.y, band.w, band.h}, q.flipX, q.flipY, out, band.w);
        // White would multiply each channel by 255 / 255 and change nothing.
        if (q.tint != 0xffffff) PixelScaler::Tint(out, band.w, band.w, band.h, q.tint);
        scaled_ += static_cast<long long>(band.w) * band.h;
        const PixelBlend::Frame at{
            frame.pixels + static_cast<ptrdiff_t>(q.dst.y + band.y) * frame.pitch + (q.dst.x + band.x),
            frame.pitch};
        // Copying ignores alpha, so it needs both an opaque source and full sprite alpha.
        if (opaque && q.alpha == 255)
            PixelBlend::Copy(out, band.w, at, band.w, band.h);
        else
            PixelBlend::Over(out, band.w, at, band.w, band.h, q.alpha);
    }
}

}  // namespace engine
