#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/PixelTiles.h"
#include "engine/platform/sdl/SdlTexture.h"

namespace engine {

// For the software renderer: scaling, turning or tinting a sprite on every draw is slow. Such sprites are
// drawn instead from copies made at their size on screen, kept while they are in use, and drawn 1:1
// (`PixelBlend`). The tint is multiplied into the copy; the alpha is not (it is applied when drawn).
//
// A sprite whose size, turn or tint changed since the last frame (a zoom, a growing or fading-colour
// sprite) would need a new copy every frame: such a change is reported instead, and the device draws it
// scaled on the spot, only where it shows, or (turned) from a copy made for that frame alone; either way
// exactly as its copy looks. Once it has held still for a few frames it is copied again (an eased zoom
// slows down to steps of less than a pixel before it stops).
class SdlSpriteCopies {
public:
    struct Key {
        const SdlTexture* source = nullptr;
        int sx = 0, sy = 0, sw = 0, sh = 0;  // the part of the source
        int w = 0, h = 0;                    // its size on screen before turning
        int milliDegrees = 0;                // clockwise on screen
        bool flipX = false, flipY = false;
        uint32_t tint = 0xffffff;  // 0xRRGGBB multiplied in, as SDL's colour mod does

        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Copy {
        // ARGB8888, w pixels a row; none when nothing shows. A large copy mostly blank (a layer of stars)
        // keeps only its tiles that show, one kSize × kSize block after another: `packed` then has the
        // offset of each tile's block (row by row), or -1 for a blank tile.
        std::vector<uint32_t> pixels;
        std::vector<int32_t> packed;
        int w = 0, h = 0;    // the copy's size; turned copies are the turned picture's bounding box
        PixelRegion region;  // what shows of it
        PixelTiles tiles;    // measured for large copies only (empty otherwise)
        uint64_t lastUse = 0;
    };
    struct Lookup {
        const Copy* copy = nullptr;  // null: draw it another way
        bool changing = false;       // no copy because it changed since the last frame
    };

    SdlSpriteCopies() = default;
    SdlSpriteCopies(const SdlSpriteCopies&) = delete;
    SdlSpriteCopies& operator=(const SdlSpriteCopies&) = delete;

    // The copy for `key`, made now if needed and the sprite holds still; no copy when it cannot be made
    // (too big, no pixels) or the sprite is changing.
    Lookup Get(const Key& key);
    // A turned sprite that Get found no copy for though one could be made (it is changing, or its copy
    // does not fit): turned now, for this frame only, exactly as its copy is made, so the sprite looks
    // the same whichever frames were drawn before. Null when no copy can be made of it. Valid until
    // EndFrame.
    const Copy* TurnedNow(const Key& key);
    // Notes a part drawn without a copy (1:1), so a change of its size from there is seen as one.
    void Note(const Key& key) { Changed(key); }
    // Drops the copies of a texture that is going away.
    void Forget(const SdlTexture* source);
    // Once per frame: drops copies unused for a while, and the least recently used ones while the
    // copies hold more pixels than the budget. A copy that does not fit beside the ones in use is not
    // made: its sprite is drawn on the spot.
    void EndFrame();
    void Clear();
    void SetPixelBudget(size_t pixels) { budget_ = pixels; }

    size_t size() const { return copies_.size(); }
    size_t pixels() const { return pixels_; }
    size_t pixelBudget() const { return budget_; }

    static constexpr size_t kPixelBudget = 8u << 20;  // 32 MB unless the owner sets one
    static constexpr int kMaxSide = 4096;
    static constexpr uint64_t kUnusedFrames = 90;
    static constexpr int kTiledArea = 256 * 256;  // copies this large get their tiles measured
    static constexpr float kPackedShare = 0.5f;   // ... and are packed when this share of them is blank
    static constexpr uint64_t kSettleFrames = 3;  // frames a changed part holds still before it is copied

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // The sizes, turns and tints one part of a texture was drawn with in a frame.
    struct Variant {
        int w, h, milliDegrees;
        uint32_t tint;
        friend bool operator==(const Variant&, const Variant&) = default;
    };
    struct Use {
        uint64_t frame = 0;
        uint64_t changed = 0;              // when it was last drawn in a way the frame before did not
        std::vector<Variant> now, before;  // this frame's and the last frame's
    };
    // Records the variant; true while the part is changing: drawn last frame and not like this, now or
    // in the last few frames.
    bool Changed(const Key& key);
    void Drop(std::unordered_map<Key, Copy, KeyHash>::iterator it);
    // Whether a copy of the key can be made at all (a part inside its source, a size on screen).
    static bool Valid(const Key& key);
    // Makes the copy's pixels (scaled or turned, tinted), measures what shows and packs a large, mostly
    // blank one; false when the turned picture's box is too big.
    static bool Make(const Key& key, Copy& copy);
    static void Pack(Copy& copy);
    // Drops copies unused in the last two frames, oldest first, until `needed` more pixels fit the
    // budget; false if they still do not.
    bool MakeRoom(size_t needed);

    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::unordered_map<Key, Use, KeyHash> uses_;            // keyed by part: size, turn and tint zeroed
    std::unordered_map<const SdlTexture*, int> perSource_;  // how many copies and uses each source has
    std::deque<Copy> turnedNow_;  // this frame's TurnedNow copies (the buffers of the last frame's kept)
    size_t turnedNowUsed_ = 0;
    size_t pixels_ = 0;
    size_t budget_ = kPixelBudget;
    uint64_t frame_ = 1;
};

}  // namespace engine
