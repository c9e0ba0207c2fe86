#include "engine/core/HandleTable.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s = [] {
        std::vector<Slot> v;
        v.reserve(4096);
        return v;
    }();
    return s;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f = [] {
        std::vector<uint32_t> v;
        v.reserve(4096);
        return v;
    }();
    return f;
}

HandleTable::Id HandleTable::Acquire(Object* object) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back(Slot{});
    }
    s[index].object = object;
    return Id{index, s[index].generation};
}

void HandleTable::Release(Id id) {
    auto& s = slots();
    if (id.generation == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    Slot& slot = s[id.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeList().push_back(id.index);
}

}  // namespace engine
