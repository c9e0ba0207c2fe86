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
        auto& s = slots();
        if (id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

}  // namespace engine
