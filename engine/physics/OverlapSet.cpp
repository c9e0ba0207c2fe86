/*
 * Finds which of a step's overlapping pairs were absent the step before. Update looks each pair up
 * through Holds in the current tables while it fills the next ones, then swaps the two, so the old
 * tables serve as buffers for the following call. Compact renumbers the current tables in place
 * and has to run before an Update whose keys use the new slots.
 */
#include "engine/physics/OverlapSet.h"

#include <algorithm>

namespace engine {

bool OverlapSet::Holds(uint32_t owner, uint32_t partner) const {
    if (owner >= runs_.size()) return false;  // registered since the last step
    const Run& r = runs_[owner];
    // All three places at once, without a branch on how many are in use.
    const bool inRun = ((r.count > 0) & (r.partner[0] == partner)) |
                       ((r.count > 1) & (r.partner[1] == partner)) |
                       ((r.count > 2) & (r.partner[2] == partner));
    if (inRun) return true;
    // Searched even when the run has room: Compact can leave a run with fewer than three partners
    // while others of the same owner stay in the spill.
    return !spill_.empty() &&
           std::binary_search(spill_.begin(), spill_.end(), (static_cast<uint64_t>(owner) << 32) | partner);
}

void OverlapSet::Compact(const std::vector<uint32_t>& newIndex) {
    size_t kept = 0;
    size_ = 0;
    for (size_t s = 0; s < runs_.size(); ++s) {
        if (newIndex[s] == kGone) continue;
        Run r = runs_[s];
        uint32_t n = 0;
        for (uint32_t i = 0; i < r.count; ++i)
            if (newIndex[r.partner[i]] != kGone) r.partner[n++] = newIndex[r.partner[i]];
        r.count = n;
        size_ += n;
        runs_[kept++] = r;
    }
    runs_.resize(kept);
    // Both halves map in order, so the list stays sorted.
    size_t k = 0;
    for (const uint64_t key : spill_) {
        const uint32_t owner = newIndex[key >> 32], partner = newIndex[static_cast<uint32_t>(key)];
        if (owner != kGone && partner != kGone) spill_[k++] = (static_cast<uint64_t>(owner) << 32) | partner;
    }
    spill_.resize(k);
    size_ += k;
}

void OverlapSet::Update(const std::vector<uint64_t>& found, uint32_t slots, std::vector<uint64_t>& begins) {
    begins.clear();
    nextRuns_.assign(slots, Run{});
    nextSpill_.clear();
    Run* next = nextRuns_.data();
    for (const uint64_t key : found) {
        const uint32_t owner = High(key), partner = Low(key);
        if (!Holds(owner, partner)) begins.push_back(key);
        // Filed under the higher slot: the pair 2, 5 arrives as 2 << 32 | 5 and spills as 5 << 32
        // | 2.
        Run& r = next[owner];
        if (r.count < kInline)
            r.partner[r.count++] = partner;
        else
            nextSpill_.push_back((static_cast<uint64_t>(owner) << 32) | partner);
    }
    // Has to be sorted before the next Update, where Holds does a binary search on it.
    std::sort(nextSpill_.begin(), nextSpill_.end());
    runs_.swap(nextRuns_);
    spill_.swap(nextSpill_);
    size_ = found.size();
}

}  // namespace engine
