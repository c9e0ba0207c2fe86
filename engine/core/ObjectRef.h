#pragma once
// Weak handle to a GameObject or Component. It never dangles: once its target is destroyed (or was
// never set) get() returns nullptr and the handle tests false.

#include <cstdint>

#include "engine/core/HandleTable.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* target) {  // NOLINT: handles are made from pointers everywhere
        if (target && !static_cast<const Object*>(target)->destroyed())
            id_ = static_cast<const Object*>(target)->handleId();
    }

    T* get() const { return static_cast<T*>(HandleTable::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { id_ = {}; }

private:
    HandleTable::Id id_{};
};

}  // namespace engine
