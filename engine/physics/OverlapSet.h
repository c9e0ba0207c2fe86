#pragma once
// The trigger pairs overlapping as of the last step, and which of a step's pairs are new. A pair is the
// key lower slot << 32 | higher slot. Slots are registrations: one that leaves is dropped (with its
// pairs) when the owner compacts, and coming back takes a new slot, so its overlaps begin again.
//
// Each pair is kept with its higher slot (the newer registration: usually a small thing in flight that
// touches one or two others) in a fixed run of three beside a count, one 16-byte record a slot; more go
// to a sorted overflow list. A step's pairs are checked against the last step's runs and written to the
// next ones: no sorting, no hashing, nothing allocated once the tables have grown.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class OverlapSet {
public:
    static constexpr uint32_t kGone = 0xFFFFFFFFu;

    static uint64_t Key(uint32_t slotA, uint32_t slotB) {
        return slotA < slotB ? (static_cast<uint64_t>(slotA) << 32) | slotB
                             : (static_cast<uint64_t>(slotB) << 32) | slotA;
    }
    static uint32_t Low(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
    static uint32_t High(uint64_t key) { return static_cast<uint32_t>(key); }

    // newIndex[old] is the new slot or kGone; kept slots keep their order.
    void Compact(const std::vector<uint32_t>& newIndex);
    // The step's pairs (each once, in any order, every slot below slots) become the set; those it did not
    // hold are appended to begins (cleared first) in the order found.
    void Update(const std::vector<uint64_t>& found, uint32_t slots, std::vector<uint64_t>& begins);
    size_t size() const { return size_; }

private:
    static constexpr uint32_t kInline = 3;
    struct Run {
        uint32_t count = 0;  // inline partners in use
        uint32_t partner[kInline];
    };
    bool Holds(uint32_t owner, uint32_t partner) const;

    std::vector<Run> runs_, nextRuns_;         // per owner slot
    std::vector<uint64_t> spill_, nextSpill_;  // owner << 32 | partner, sorted
    size_t size_ = 0;
};

}  // namespace engine
