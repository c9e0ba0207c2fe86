#pragma once
// Generation-checked slots behind weak handles (ObjectRef). Every engine Object takes a slot when it is
// made and gives it back when it is destroyed; giving it back bumps the slot's generation, so an old
// handle to a reused slot no longer resolves. Main thread only.

#include <cstdint>
#include <vector>

namespace engine {

class Object;

class HandleTable {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never names a live object
    };

    static Id Acquire(Object* object);
    static void Release(Id id);
    static Object* Resolve(Id id) {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Constant-initialised (empty vectors), so usable from any static initialiser and free of guards.
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> freeList_;
};

}  // namespace engine
