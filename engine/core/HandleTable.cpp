/*
 * Hands out numbered slots for objects and takes them back, using the most recently freed slot
 * before growing the table.
 */
#include "engine/core/HandleTable.h"

namespace engine {

HandleTable::Id HandleTable::Acquire(Object* object) {
    uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        if (slots_.capacity() == 0) {
            slots_.reserve(4096);
            freeList_.reserve(4096);
        }
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = object;
    return Id{index, slots_[index].generation};
}

void HandleTable::Release(Id id) {
    // A stale or repeated release fails here, so no index enters the free list twice.
    if (id.generation == 0 || id.index >= slots_.size() || slots_[id.index].generation != id.generation)
        return;
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Skips 0 on wrap-around.
    if (++slot.generation == 0) slot.generation = 1;
    freeList_.push_back(id.index);
}

}  // namespace engine
