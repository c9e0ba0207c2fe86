#pragma once
// The trigger world's broad phase: every two boxes that overlap (closed intervals: touching counts) among
// those placed this step, each pair once, found afresh every step.
//
// The boxes are kept in a persistent order along the axis of larger spread, insertion-sorted each step
// (cheap while things move a little; one that moved far is found by binary search and shifted in one
// block). Each slot knows its place in that order, so a box is written straight to its entry and the sort
// reads nothing else. In that order the boxes are dealt into stripes across the other axis, each a few
// mean box widths wide, so every stripe's list comes out sorted with no further work, and each stripe is
// swept on its own. A pair that shares several stripes is taken only in the first stripe of their
// overlap. Without the stripes a row of blocks (or a column of bullets) sits on one stretch of the
// sorting axis and every member meets every other.
//
// The layout (axis, stripes) is chosen every few steps from the boxes of a step before, so that a box is
// assigned its stripes as it is placed; any layout finds every pair, a stale one only more slowly.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class BroadPhase {
public:
    struct Pair {
        uint32_t a, b;  // slots
    };
    static constexpr uint32_t kGone = 0xFFFFFFFFu;

    // Slots are dense indices 0..n-1 given by the owner; a new one is added as slot n.
    void Add(uint32_t slot);
    // Drops and renumbers slots: newIndex[old] is the new slot, or kGone; kept slots keep their order.
    // Only between steps (before any Place).
    void Compact(const std::vector<uint32_t>& newIndex);

    // Each step, every slot is placed (with its box, and how far it moved this step: that steers the
    // layout) or left out, then FindPairs gives the pairs of placed slots whose boxes overlap (valid
    // until the next FindPairs). A box with a NaN side is left out.
    void Place(uint32_t slot, const Bounds2D& box, Vector2 move) {
        Entry& e = order_[pos_[slot]];
        if (!(box.min.x <= box.max.x && box.min.y <= box.max.y)) {
            e.span = kGone;
            return;
        }
        if (surveying_) survey_.Add(box, move);
        const bool acrossX = other_ == 0;
        e.omin = acrossX ? box.min.x : box.min.y;
        e.omax = acrossX ? box.max.x : box.max.y;
        e.smin = acrossX ? box.min.y : box.min.x;
        e.smax = acrossX ? box.max.y : box.max.x;
        const uint32_t f = StripeOf(e.omin), l = StripeOf(e.omax);
        e.span = f | (l << 16);
        ++delta_[f];  // covers stripes f to l
        --delta_[l + 1];
    }
    void Leave(uint32_t slot) { order_[pos_[slot]].span = kGone; }
    std::span<const Pair> FindPairs();

    int axis() const { return 1 - other_; }
    uint32_t stripes() const { return stripes_; }

private:
    struct Entry {
        float smin, smax;  // on the sorting axis; smin is the key
        float omin, omax;  // across it
        uint32_t slot;
        uint32_t span;  // first stripe | last stripe << 16, or kGone when not placed this step
    };
    // The step's spread of box centres, extents and moves, for the next layout.
    struct Survey {
        double sum[2] = {0, 0}, sq[2] = {0, 0}, extent[2] = {0, 0}, move[2] = {0, 0};
        float lo[2] = {kHuge, kHuge}, hi[2] = {-kHuge, -kHuge};
        uint32_t count = 0;
        void Add(const Bounds2D& b, Vector2 m) {
            ++count;
            move[0] += m.x < 0 ? -m.x : m.x;
            move[1] += m.y < 0 ? -m.y : m.y;
            const float cx = (b.min.x + b.max.x) * 0.5f, cy = (b.min.y + b.max.y) * 0.5f;
            sum[0] += cx;
            sum[1] += cy;
            sq[0] += static_cast<double>(cx) * cx;
            sq[1] += static_cast<double>(cy) * cy;
            extent[0] += b.max.x - b.min.x;
            extent[1] += b.max.y - b.min.y;
            lo[0] = lo[0] < b.min.x ? lo[0] : b.min.x;
            lo[1] = lo[1] < b.min.y ? lo[1] : b.min.y;
            hi[0] = hi[0] > b.max.x ? hi[0] : b.max.x;
            hi[1] = hi[1] > b.max.y ? hi[1] : b.max.y;
        }
    };
    static constexpr float kHuge = 3.4e38f;

    // Monotonic in v (the stripe of the larger of two lower edges is the larger of their stripes), and
    // safe for any v.
    uint32_t StripeOf(float v) const {
        const float f = (v - lo_) * invWidth_;  // clamped without a branch
        return static_cast<uint32_t>(std::min(std::max(f, 0.0f), last_));
    }
    void Sort();
    void Deal();
    void Sweep();
    void ChooseLayout();

    std::vector<Entry> order_;                                   // every slot once, by smin
    std::vector<uint32_t> pos_;                                  // per slot: its index in order_
    std::vector<int32_t> delta_ = std::vector<int32_t>(2, 0);    // per stripe: boxes starting minus ending
    std::vector<uint32_t> start_ = std::vector<uint32_t>(2, 0);  // per stripe: where its entries start
    std::vector<uint32_t> cursor_;
    // The stripes' entries, stripe after stripe (start_[s] .. start_[s + 1]), each stripe by smin.
    std::vector<Entry> dealt_;
    std::vector<Pair> pairs_;  // the first pairCount_ are this step's
    size_t pairCount_ = 0;
    Survey survey_;
    uint32_t steps_ = 0;
    bool surveying_ = true;  // the layout is chosen again every few steps, from that step's boxes
    int other_ = 0;          // the axis across the stripes; sorting is on the other one
    bool resort_ = false;
    uint32_t stripes_ = 1;
    float lo_ = 0, invWidth_ = 0, last_ = 0;  // the stripes' origin, count per unit across, last index
};

}  // namespace engine
