/*
 * Makes and keeps ready pictures of texture parts, already scaled, turned, flipped and tinted, so
 * that drawing one again needs no new arithmetic. Get answers from the kept copies, or makes one
 * once the part has stopped changing and the pixel budget has room; otherwise it tells the caller
 * to draw on the spot. TurnedNow makes turned pictures that last for the current frame. EndFrame,
 * called once a frame, advances the counter by which ages and changes are judged. Keys hold raw
 * texture pointers, so Forget must run before a texture's address can be reused.
 */
#include "engine/platform/sdl/SdlSpriteCopies.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/platform/sdl/PixelScaler.h"

namespace engine {

namespace {

// The part at its new size (flipped if asked), as SDL's linear filter scales it; a part kept at its size
// is copied as it is. `out` has `pitch` pixels a row.
void Scale(const SdlTexture& src, const SdlSpriteCopies::Key& k, uint32_t* out, int pitch) {
    const uint32_t* in = src.pixels();
    auto row = [&](int j) { return out + static_cast<ptrdiff_t>(j) * pitch; };
    if (k.w == k.sw && k.h == k.sh) {
        for (int j = 0; j < k.h; ++j)
            std::copy_n(in + static_cast<ptrdiff_t>(k.sy + j) * src.pitch() + k.sx, k.w, row(j));
        if (k.flipX)
            for (int j = 0; j < k.h; ++j) std::reverse(row(j), row(j) + k.w);
        // Swapping rows from both ends leaves the middle one of an odd height in place: with 5
        // rows, 0 and 4 swap, then 1 and 3.
        if (k.flipY)
            for (int j = 0; j < k.h / 2; ++j) std::swap_ranges(row(j), row(j) + k.w, row(k.h - 1 - j));
        return;
    }
    PixelScaler::Scale({in, src.pitch(), k.sx, k.sy, k.sw, k.sh}, k.w, k.h, {0, 0, k.w, k.h}, k.flipX,
                       k.flipY, out, pitch);
}

// The part turned about its centre into a W × H box, each pixel taking the nearest texel under its
// centre, as SDL's software triangles do.
void Turn(const SdlTexture& src, const SdlSpriteCopies::Key& k, int boxW, int boxH, uint32_t* out,
          int pitch) {
    const double rad = k.milliDegrees / 1000.0 * M_PI / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    const float kx = static_cast<float>(k.sw) / static_cast<float>(k.w),
                ky = static_cast<float>(k.sh) / static_cast<float>(k.h);
    const float hw = static_cast<float>(k.w) / 2, hh = static_cast<float>(k.h) / 2;
    const float sw = static_cast<float>(k.sw), sh = static_cast<float>(k.sh);
    const uint32_t* in = src.pixels();
    for (int j = 0; j < boxH; ++j) {
        const float py = static_cast<float>(j) + 0.5f - static_cast<float>(boxH) / 2;
        uint32_t* row = out + static_cast<ptrdiff_t>(j) * pitch;
        for (int i = 0; i < boxW; ++i) {
            // Example: a 40 × 20 part at its own size, turned 90 degrees, fills a 20 × 40 box.
            // Pixel (0, 0) has px = -9.5 and py = -19.5, giving u = 0.5 and v = 19.5, so it takes
            // texel (0, 19), the bottom left one.
            const float px = static_cast<float>(i) + 0.5f - static_cast<float>(boxW) / 2;
            // Back from the screen into the quad's own axes.
            const float u = (px * cs + py * sn + hw) * kx, v = (-px * sn + py * cs + hh) * ky;
            // Tested before the cast to int, which would round -0.5 to 0 and smear the edge texels
            // outwards. The blank is written out because a reused buffer may still hold an earlier
            // picture.
            if (!(u >= 0 && v >= 0 && u < sw && v < sh)) {
                row[i] = 0;
                continue;
            }
            int iu = static_cast<int>(u), iv = static_cast<int>(v);
            if (k.flipX) iu = k.sw - 1 - iu;
            if (k.flipY) iv = k.sh - 1 - iv;
            row[i] = in[static_cast<ptrdiff_t>(k.sy + iv) * src.pitch() + (k.sx + iu)];
        }
    }
}

}  // namespace

// Keeps just the tiles that show, each as a full n × n block. packed gives a tile's offset into
// the new pixels, or -1 for a blank one, so readers must go through it instead of using rows of
// c.w pixels.
void SdlSpriteCopies::Pack(Copy& c) {
    const int n = PixelTiles::kSize;
    std::vector<uint32_t> blocks;
    c.packed.assign(static_cast<size_t>(c.tiles.columns() * c.tiles.rows()), -1);
    for (int r = 0; r < c.tiles.rows(); ++r)
        for (int t = 0; t < c.tiles.columns(); ++t) {
            if (c.tiles.at(t, r) == PixelTiles::Blank) continue;
            c.packed[static_cast<size_t>(r * c.tiles.columns() + t)] = static_cast<int32_t>(blocks.size());
            blocks.resize(blocks.size() + static_cast<size_t>(n * n), 0);  // edge tiles are cut short
            uint32_t* block = blocks.data() + blocks.size() - static_cast<size_t>(n * n);
            const int w = std::min(n, c.w - t * n), h = std::min(n, c.h - r * n);
            for (int j = 0; j < h; ++j)
                std::copy_n(c.pixels.data() + static_cast<ptrdiff_t>(r * n + j) * c.w + t * n, w,
                            block + static_cast<ptrdiff_t>(j) * n);
        }
    c.pixels = std::move(blocks);
}

size_t SdlSpriteCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.milliDegrees, (k.flipX ? 1 : 0) | (k.flipY ? 2 : 0),
                  static_cast<int>(k.tint)})
        h = (h ^ static_cast<size_t>(static_cast<uint32_t>(v))) * 0x100000001b3ull;
    return h;
}

// Tells whether this part has lately been drawn at differing sizes, angles or tints, and records
// the present one. Example: 100 wide in frame 10 and 104 in frame 11 marks a change in 11, and the
// answer stays true until kSettleFrames frames have passed.
bool SdlSpriteCopies::Changed(const Key& k) {
    Key part = k;
    part.w = part.h = part.milliDegrees = 0;
    part.tint = 0;
    auto [it, made] = uses_.try_emplace(part);
    if (made) ++perSource_[k.source];
    Use& use = it->second;
    if (use.frame != frame_) {
        use.before.clear();
        // Only the directly preceding frame is compared. After a gap `before` stays empty, so a
        // part that comes back is not taken for a changing one.
        if (use.frame + 1 == frame_) std::swap(use.before, use.now);
        use.now.clear();
        use.frame = frame_;
    }
    const Variant v{k.w, k.h, k.milliDegrees, k.tint};
    // A part drawn in many ways at once (particles) keeps a bounded list; beyond it, it counts as
    // changing.
    if (std::find(use.now.begin(), use.now.end(), v) == use.now.end() && use.now.size() < 64)
        use.now.push_back(v);
    if (!use.before.empty() && std::find(use.before.begin(), use.before.end(), v) == use.before.end())
        use.changed = frame_;
    return use.changed != 0 && frame_ - use.changed < kSettleFrames;
}

// Scale and Turn read the texture without bounds checks and rely on this: the part must lie wholly
// inside it.
bool SdlSpriteCopies::Valid(const Key& k) {
    const SdlTexture* src = k.source;
    return src && src->pixels() && k.w > 0 && k.h > 0 && k.w <= kMaxSide && k.h <= kMaxSide && k.sw > 0 &&
           k.sh > 0 && k.sx >= 0 && k.sy >= 0 && k.sx + k.sw <= src->width() && k.sy + k.sh <= src->height();
}

bool SdlSpriteCopies::Make(const Key& k, Copy& c) {
    if (k.milliDegrees == 0) {
        c.w = k.w;
        c.h = k.h;
    } else {
        const double rad = k.milliDegrees / 1000.0 * M_PI / 180.0;
        const double cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
        // The box that encloses the turned quad. The small subtraction absorbs rounding noise: 40
        // × 20 at 90 degrees could otherwise come out 21 wide instead of 20.
        c.w = static_cast<int>(std::ceil(k.w * cs + k.h * sn - 1e-3));
        c.h = static_cast<int>(std::ceil(k.w * sn + k.h * cs - 1e-3));
        if (c.w <= 0 || c.h <= 0 || c.w > kMaxSide || c.h > kMaxSide) return false;
    }
    c.pixels.resize(static_cast<size_t>(c.w) * static_cast<size_t>(c.h));
    // TurnedNow passes in copies used before, so the old tile data has to go.
    c.packed.clear();
    c.tiles = {};
    uint32_t* out = c.pixels.data();
    const int pitch = c.w;
    if (k.milliDegrees == 0)
        Scale(*k.source, k, out, pitch);
    else
        Turn(*k.source, k, c.w, c.h, out, pitch);
    // Tinting comes before measuring, so the region and tiles describe the final pixels.
    if (k.tint != 0xffffff) PixelScaler::Tint(out, pitch, c.w, c.h, k.tint);
    c.region = PixelRegion::Measure(out, pitch, 0, 0, c.w, c.h);
    if (c.w * c.h >= kTiledArea) c.tiles = PixelTiles::Measure(out, pitch, c.w, c.h);
    if (c.region.empty())
        c.pixels = {};  // nothing shows: remembered as such
    else if (c.tiles.columns() > 0 && c.tiles.blankShare() >= kPackedShare)
        Pack(c);
    return true;
}

SdlSpriteCopies::Lookup SdlSpriteCopies::Get(const Key& k) {
    if (!Valid(k)) return {};
    // Asked before the lookup so that the history also advances in frames where a kept copy is
    // found.
    const bool changing = Changed(k);
    if (auto it = copies_.find(k); it != copies_.end()) {
        it->second.lastUse = frame_;
        return {&it->second, false};
    }
    if (changing) return {nullptr, true};
    // Full with copies still in use: this one is drawn on the spot rather than pushing them out.
    if (!MakeRoom(static_cast<size_t>(k.w) * static_cast<size_t>(k.h))) return {nullptr, true};
    Copy c;
    if (!Make(k, c)) return {};
    c.lastUse = frame_;
    // Counted after Make, which may have packed or emptied the pixels. Drop subtracts the same
    // size, so a kept copy's pixels must not be resized.
    pixels_ += c.pixels.size();
    ++perSource_[k.source];
    return {&copies_.emplace(k, std::move(c)).first->second, false};
}

// Makes a fresh picture at each call, outside the budget. The result must not be used past
// EndFrame, which frees the slots for the next frame's pictures.
const SdlSpriteCopies::Copy* SdlSpriteCopies::TurnedNow(const Key& k) {
    if (!Valid(k) || k.milliDegrees == 0) return nullptr;
    if (turnedNowUsed_ == turnedNow_.size()) turnedNow_.emplace_back();
    Copy& c = turnedNow_[turnedNowUsed_];
    if (!Make(k, c)) return nullptr;
    ++turnedNowUsed_;
    return &c;
}

// perSource_ counts a texture's copies and its histories together; the entry goes at zero, which
// lets Forget return early.
void SdlSpriteCopies::Drop(std::unordered_map<Key, Copy, KeyHash>::iterator it) {
    pixels_ -= it->second.pixels.size();
    if (auto n = perSource_.find(it->first.source); n != perSource_.end() && --n->second <= 0)
        perSource_.erase(n);
    copies_.erase(it);
}

void SdlSpriteCopies::Forget(const SdlTexture* source) {
    if (!perSource_.count(source)) return;  // most textures (texts drawn 1:1) have none
    for (auto it = copies_.begin(); it != copies_.end();) {
        auto next = std::next(it);
        if (it->first.source == source) Drop(it);
        it = next;
    }
    std::erase_if(uses_, [&](const auto& u) { return u.first.source == source; });
    perSource_.erase(source);
}

void SdlSpriteCopies::EndFrame() {
    ++frame_;
    // Slots this frame did not need are released: with 5 slots and 2 used, 2 remain.
    turnedNow_.resize(turnedNowUsed_);
    turnedNowUsed_ = 0;
    if (frame_ % 30 == 0) {
        for (auto it = uses_.begin(); it != uses_.end();) {
            if (it->second.frame + kUnusedFrames < frame_) {
                if (auto n = perSource_.find(it->first.source); n != perSource_.end() && --n->second <= 0)
                    perSource_.erase(n);
                it = uses_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (pixels_ <= budget_ && frame_ % 30 != 0) return;
    for (auto it = copies_.begin(); it != copies_.end();) {
        auto next = std::next(it);
        if (it->second.lastUse + kUnusedFrames < frame_) Drop(it);
        it = next;
    }
    // Goes down to three quarters of the budget where it can, so that the next few copies do not
    // each force another clearing.
    if (pixels_ > budget_) MakeRoom(budget_ / 4);
}

// True if `needed` more pixels fit, after dropping old copies if necessary. On false, those
// already dropped stay dropped.
bool SdlSpriteCopies::MakeRoom(size_t needed) {
    if (pixels_ + needed <= budget_) return true;
    // The least recently used go first; copies drawn in the last two frames stay (dropping them would
    // only make them again at once).
    std::vector<std::pair<uint64_t, Key>> byAge;
    byAge.reserve(copies_.size());
    // In frame 10 a copy last used in frame 7 may go, one from frame 8 may not. Keys are copied
    // because Drop erases the entries they come from.
    for (const auto& [k, c] : copies_)
        if (c.lastUse + 2 < frame_) byAge.emplace_back(c.lastUse, k);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [use, k] : byAge) {
        if (pixels_ + needed <= budget_) break;
        Drop(copies_.find(k));
    }
    return pixels_ + needed <= budget_;
}

// Invalidates every pointer handed out by Get and TurnedNow. The frame counter runs on, and parts
// start again without a history.
void SdlSpriteCopies::Clear() {
    copies_.clear();
    turnedNow_.clear();
    turnedNowUsed_ = 0;
    uses_.clear();
    perSource_.clear();
    pixels_ = 0;
}

}  // namespace engine
