#pragma once
// Base of everything the engine can hand out a weak handle to (GameObject, Component). Copying an
// Object gives the copy its own identity: handles to the original never reach the copy.

#include "engine/core/HandleTable.h"

namespace engine {

class Object {
public:
    Object() : id_(HandleTable::Acquire(this)) {}
    Object(const Object&) : id_(HandleTable::Acquire(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { HandleTable::Release(id_); }

    HandleTable::Id handleId() const { return id_; }
    // True once Destroy took effect on this object (its handles already read as empty).
    bool destroyed() const { return destroyed_; }

protected:
    // Called when destruction is decided: every handle reads as empty from now on, even though the memory
    // stays valid until the end of the frame.
    void MarkDestroyed() {
        if (destroyed_) return;
        destroyed_ = true;
        HandleTable::Release(id_);
    }

private:
    HandleTable::Id id_;
    bool destroyed_ = false;
};

}  // namespace engine
