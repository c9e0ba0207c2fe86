// The trigger world's pair finding against brute force: whatever the layout it chose (and however stale),
// the broad phase gives exactly the overlapping pairs, each once; the overlap set tells which are new.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/BroadPhase.h"
#include "engine/physics/OverlapSet.h"

using namespace engine;

namespace {

struct Body {
    Bounds2D box;
    Vector2 velocity;
    bool placed = true;
};

uint32_t Next(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}
float Uniform(uint32_t& state, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(Next(state) % 1000000u) / 1000000.f;
}

Bounds2D Around(Vector2 c, Vector2 half) {
    return {{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}};
}

std::set<std::pair<uint32_t, uint32_t>> BruteForce(const std::vector<Body>& bodies) {
    std::set<std::pair<uint32_t, uint32_t>> out;
    for (uint32_t i = 0; i < bodies.size(); ++i)
        for (uint32_t j = i + 1; j < bodies.size(); ++j) {
            const Bounds2D &a = bodies[i].box, &b = bodies[j].box;
            const bool valid =
                a.min.x <= a.max.x && a.min.y <= a.max.y && b.min.x <= b.max.x && b.min.y <= b.max.y;
            if (bodies[i].placed && bodies[j].placed && valid && a.min.x <= b.max.x && b.min.x <= a.max.x &&
                a.min.y <= b.max.y && b.min.y <= a.max.y)
                out.insert({i, j});
        }
    return out;
}

}  // namespace

// A seeded crowd: bullets, blocks, a few long zones, points, a row of boxes whose edges touch exactly,
// one box far away and one with a NaN side, all moving mostly along one axis and then the other (so the
// layout changes axis and stripes while boxes are in it), some left out each step, some added and some
// dropped on the way.
TEST(BroadPhaseTest, FindsExactlyTheOverlappingPairsWhateverTheLayout) {
    uint32_t seed = 20261224u;
    std::vector<Body> bodies;
    auto add = [&](Bounds2D box, Vector2 v) { bodies.push_back(Body{box, v, true}); };
    for (int i = 0; i < 160; ++i) {
        const Vector2 c{Uniform(seed, -12, 12), Uniform(seed, -20, 20)};
        const float kind = Uniform(seed, 0, 1);
        const Vector2 half = kind < 0.6f   ? Vector2{0.1f, 0.2f}
                             : kind < 0.9f ? Vector2{0.6f, 0.6f}
                                           : Vector2{0, 0};
        add(Around(c, half), {Uniform(seed, -0.05f, 0.05f), Uniform(seed, -0.4f, 0.4f)});
    }
    for (int i = 0; i < 3; ++i) add(Around({0, -15.f + 15.f * static_cast<float>(i)}, {20, 0.5f}), {0, 0});
    for (int i = 0; i < 8; ++i)
        add(Around({-4.f + static_cast<float>(i), 30}, {0.5f, 0.5f}), {0, 0});  // touching
    add(Around({1e6f, -1e6f}, {1, 1}), {0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    add(Bounds2D{{nan, 0}, {1, 1}}, {0, 0});

    BroadPhase broad;
    for (uint32_t s = 0; s < bodies.size(); ++s) broad.Add(s);
    std::set<int> axes;
    uint32_t mostStripes = 0;
    for (int step = 0; step < 240; ++step) {
        if (step == 120)  // from now on they move across: the other axis becomes the cheap one to sort
            for (Body& b : bodies) b.velocity = {b.velocity.y, b.velocity.x};
        if (step == 60 || step == 150) {  // some leave, the rest keep their order
            std::vector<uint32_t> newIndex(bodies.size());
            std::vector<Body> kept;
            for (uint32_t s = 0; s < bodies.size(); ++s) {
                const bool drop = s % 7 == 3;
                newIndex[s] = drop ? BroadPhase::kGone : static_cast<uint32_t>(kept.size());
                if (!drop) kept.push_back(bodies[s]);
            }
            broad.Compact(newIndex);
            bodies = kept;
        }
        if (step == 90) {  // newcomers, one right on top of a zone
            for (int i = 0; i < 12; ++i) {
                add(Around({Uniform(seed, -12, 12), Uniform(seed, -20, 20)}, {0.3f, 0.3f}), {0, 0.2f});
                broad.Add(static_cast<uint32_t>(bodies.size() - 1));
            }
        }
        for (Body& b : bodies) {
            b.box.min = b.box.min + b.velocity;
            b.box.max = b.box.max + b.velocity;
            b.placed = Next(seed) % 10 != 0;
        }
        for (uint32_t s = 0; s < bodies.size(); ++s) {
            if (bodies[s].placed)
                broad.Place(s, bodies[s].box, bodies[s].velocity);
            else
                broad.Leave(s);
        }
        std::set<std::pair<uint32_t, uint32_t>> found;
        size_t count = 0;
        for (const BroadPhase::Pair& p : broad.FindPairs()) {
            found.insert({std::min(p.a, p.b), std::max(p.a, p.b)});
            ++count;
        }
        ASSERT_EQ(found, BruteForce(bodies)) << "step " << step;
        ASSERT_EQ(count, found.size()) << "a pair given twice at step " << step;
        axes.insert(broad.axis());
        mostStripes = std::max(mostStripes, broad.stripes());
    }
    EXPECT_EQ(axes.size(), 2u) << "the layout should have sorted on both axes";
    EXPECT_GT(mostStripes, 4u);
}

// A pair begins when it was not in the last step's set; the set survives compaction (kept slots renumbered,
// the pairs of dropped ones gone), and one slot may hold many partners (more than fit beside it).
TEST(BroadPhaseTest, OverlapSetReportsOnlyNewPairsAcrossCompaction) {
    OverlapSet set;
    std::vector<uint64_t> begins;
    std::vector<uint64_t> found;
    // Slot 12 (the newest) touches all twelve before it; 0 and 1 touch each other.
    for (uint32_t s = 0; s < 12; ++s) found.push_back(OverlapSet::Key(12, s));
    found.push_back(OverlapSet::Key(1, 0));
    set.Update(found, 13, begins);
    EXPECT_EQ(begins.size(), 13u);
    EXPECT_EQ(set.size(), 13u);

    std::reverse(found.begin(), found.end());  // any order
    set.Update(found, 13, begins);
    EXPECT_TRUE(begins.empty());

    // Drop slots 0 and 5: the others move down and keep what they had.
    std::vector<uint32_t> newIndex(13);
    uint32_t next = 0;
    for (uint32_t s = 0; s < 13; ++s) newIndex[s] = (s == 0 || s == 5) ? OverlapSet::kGone : next++;
    set.Compact(newIndex);
    EXPECT_EQ(set.size(), 10u) << "twelve with slot 12, less the two dropped; 0-1 went with 0";
    found.clear();
    for (uint32_t s = 0; s < 10; ++s) found.push_back(OverlapSet::Key(10, s));  // old 12 is now 10
    found.push_back(OverlapSet::Key(11, 3));                                    // a newcomer as slot 11
    set.Update(found, 12, begins);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0], OverlapSet::Key(3, 11));

    // Apart for one step, then together again: they begin again.
    found.pop_back();
    set.Update(found, 12, begins);
    found.push_back(OverlapSet::Key(3, 11));
    set.Update(found, 12, begins);
    EXPECT_EQ(begins, std::vector<uint64_t>{OverlapSet::Key(3, 11)});
}
