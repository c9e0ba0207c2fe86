#pragma once
// Objects that Java listeners name by a number instead of a pointer. A listener outlives whatever made
// it (the SDK keeps it, and may call it after the bridge is gone): its answer looks the number up on the
// frame loop's thread and finds nothing once the object has left, never a dangling pointer.
// Frame loop's thread only.

#include <jni.h>

#include <unordered_map>

namespace engine::jni {

template <class T>
class NativeTargets {
public:
    jlong Add(T* target) {
        const jlong id = ++next_;
        targets_[id] = target;
        return id;
    }
    void Remove(jlong id) { targets_.erase(id); }
    T* Find(jlong id) const {
        auto it = targets_.find(id);
        return it == targets_.end() ? nullptr : it->second;
    }
    bool empty() const { return targets_.empty(); }

private:
    std::unordered_map<jlong, T*> targets_;
    jlong next_ = 0;
};

}  // namespace engine::jni
