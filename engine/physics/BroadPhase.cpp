#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {
// Stripes about this many mean box widths wide: narrower puts each box in more of them, wider meets more
// boxes that only share the stripe.
constexpr double kStripeWidth = 3.0;
constexpr uint32_t kMinPerStripe = 4;  // on average; fewer boxes share one stripe
constexpr uint32_t kMaxStripes = 1024;
// Past this many places an out-of-order entry is placed by binary search and one block move.
constexpr size_t kShortMove = 8;
constexpr uint32_t kSurveyEvery = 8;  // steps
constexpr double kSwitchGain = 1.5;   // a new sorting axis must promise this much less work
}  // namespace

void BroadPhase::Add(uint32_t slot) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    pos_.push_back(static_cast<uint32_t>(order_.size()));
    order_.push_back(Entry{inf, inf, inf, inf, slot, kGone});  // sorts last until placed
}

void BroadPhase::Compact(const std::vector<uint32_t>& newIndex) {
    size_t k = 0;
    for (Entry e : order_) {
        const uint32_t to = newIndex[e.slot];
        if (to == kGone) continue;
        e.slot = to;
        order_[k++] = e;
    }
    order_.resize(k);
    pos_.resize(k);
    for (size_t i = 0; i < k; ++i) pos_[order_[i].slot] = static_cast<uint32_t>(i);
}

std::span<const BroadPhase::Pair> BroadPhase::FindPairs() {
    Sort();
    Deal();
    Sweep();
    if (surveying_) ChooseLayout();
    surveying_ = ++steps_ % kSurveyEvery == 0;
    return {pairs_.data(), pairCount_};
}

void BroadPhase::Sort() {
    Entry* a = order_.data();
    uint32_t* pos = pos_.data();
    const size_t n = order_.size();
    const auto byKey = [](const Entry& x, const Entry& y) { return x.smin < y.smin; };
    if (resort_) {  // a new axis: nothing of the kept order is of use
        std::sort(a, a + n, byKey);
        for (size_t i = 0; i < n; ++i) pos[a[i].slot] = static_cast<uint32_t>(i);
        resort_ = false;
        return;
    }
    for (size_t i = 1; i < n; ++i) {
        if (!(a[i - 1].smin > a[i].smin)) continue;
        const Entry x = a[i];
        size_t j = i;
        const size_t stop = i > kShortMove ? i - kShortMove : 0;
        while (j > stop && a[j - 1].smin > x.smin) {
            a[j] = a[j - 1];
            pos[a[j].slot] = static_cast<uint32_t>(j);
            --j;
        }
        if (j > 0 && a[j - 1].smin > x.smin) {
            // Far out of place (a jump, or one joining at the end): after every entry not above it.
            Entry* at = std::upper_bound(a, a + j, x, byKey);
            std::memmove(at + 1, at, static_cast<size_t>(a + j - at) * sizeof(Entry));
            const auto to = static_cast<size_t>(at - a);
            for (size_t m = to + 1; m <= j; ++m) pos[a[m].slot] = static_cast<uint32_t>(m);
            j = to;
        }
        a[j] = x;
        pos[x.slot] = static_cast<uint32_t>(j);
    }
}

void BroadPhase::Deal() {
    int32_t covering = 0;
    for (uint32_t k = 0; k < stripes_; ++k) {
        covering += delta_[k];
        delta_[k] = 0;
        start_[k + 1] = start_[k] + static_cast<uint32_t>(covering);
    }
    delta_[stripes_] = 0;
    dealt_.resize(start_[stripes_]);
    cursor_.assign(start_.begin(), start_.end() - 1);
    uint32_t* cursor = cursor_.data();
    Entry* dealt = dealt_.data();
    for (const Entry& e : order_) {
        if (e.span == kGone) continue;
        const uint32_t f = e.span & 0xFFFFu, l = e.span >> 16;
        for (uint32_t k = f; k <= l; ++k) dealt[cursor[k]++] = e;
    }
}

void BroadPhase::Sweep() {
    const Entry* dealt = dealt_.data();
    size_t n = 0;
    for (uint32_t stripe = 0; stripe < stripes_; ++stripe) {
        const size_t end = start_[stripe + 1];
        for (size_t i = start_[stripe]; i < end; ++i) {
            // Room for every pair this box could make, so the loop below writes without asking.
            if (n + (end - i) > pairs_.size()) pairs_.resize(2 * (n + (end - i)));
            Pair* out = pairs_.data();
            const Entry& a = dealt[i];
            const float maxA = a.smax, ominA = a.omin, omaxA = a.omax;
            const bool own = (a.span & 0xFFFFu) == stripe;
            // Each box within reach along is written as a pair and kept when it also overlaps across and
            // the pair belongs to this stripe (the first of the stripes the two share): no branch on those
            // tests, coin tosses the branch predictor loses.
            for (size_t j = i + 1; j < end && dealt[j].smin <= maxA; ++j) {
                const Entry& b = dealt[j];
                out[n] = Pair{a.slot, b.slot};
                n += static_cast<size_t>((b.omin <= omaxA) & (b.omax >= ominA) &
                                         (own | ((b.span & 0xFFFFu) == stripe)));
            }
        }
    }
    pairCount_ = n;
}

// The layout that makes the least work, with n boxes per unit of spread along the sorting axis: the
// sort passes the boxes a box moves by (move / spread of them per step), the sweep of a stripe those within
// a box's extent among its share of them (extent / stripes / spread). Both scale with n, so the axis with
// the smaller (move + extent / stripes) / spread is sorted on; the other is cut into stripes a few mean
// extents wide. Switching needs a clear gain, since it costs a full sort.
void BroadPhase::ChooseLayout() {
    const Survey s = survey_;
    survey_ = Survey{};
    const int otherBefore = other_;
    auto stripesAcross = [&s](int o) {
        const double spread = static_cast<double>(s.hi[o]) - s.lo[o];
        const double width = kStripeWidth * s.extent[o] / s.count;
        const uint32_t most = std::min(kMaxStripes, s.count / kMinPerStripe);
        if (most < 2 || !(spread > 0) || !std::isfinite(spread) || !std::isfinite(width)) return 1u;
        const double wanted = width > 0 ? spread / width : static_cast<double>(most);
        return static_cast<uint32_t>(std::clamp(wanted, 1.0, static_cast<double>(most)));
    };
    stripes_ = 1;
    lo_ = 0;
    invWidth_ = 0;
    if (s.count > 0) {
        const double m = s.count;
        double cost[2];
        for (int a = 0; a < 2; ++a) {
            const double variance = std::max(0.0, s.sq[a] / m - (s.sum[a] / m) * (s.sum[a] / m));
            const double spread = std::sqrt(variance);
            const double work = (s.move[a] + s.extent[a] / stripesAcross(1 - a)) / m;
            cost[a] =
                spread > 0 && std::isfinite(work) ? work / spread : std::numeric_limits<double>::infinity();
        }
        const int sorted = 1 - other_;
        if (cost[1 - sorted] * kSwitchGain < cost[sorted]) other_ = sorted;
        const int o = other_;
        stripes_ = stripesAcross(o);
        if (stripes_ > 1) {
            lo_ = s.lo[o];
            invWidth_ = static_cast<float>(stripes_ / (static_cast<double>(s.hi[o]) - s.lo[o]));
        }
    }
    last_ = static_cast<float>(stripes_ - 1);
    resort_ = resort_ || other_ != otherBefore;
    delta_.assign(stripes_ + 1, 0);
    start_.assign(stripes_ + 1, 0);
}

}  // namespace engine
