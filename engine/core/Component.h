#pragma once
// Base of every part of a GameObject. A component belongs to exactly one GameObject for its whole life;
// gameObject() and transform() are valid while it exists. Components are copyable (Instantiate clones
// them through Clone(), see Cloneable): a copy starts detached, with the copied field values.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), isBehaviour_(other.isBehaviour_) {}
    Component& operator=(const Component&) { return *this; }
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // A copy of this component with the same field values, not yet attached (see Cloneable).
    virtual std::unique_ptr<Component> Clone() const = 0;

    bool isBehaviour() const { return isBehaviour_; }

protected:
    // Called once the component is on its GameObject (AddComponent or a copy by Instantiate).
    virtual void OnAttached() {}

    struct BehaviourTag {};
    explicit Component(BehaviourTag) : isBehaviour_(true) {}

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* gameObject_ = nullptr;
    bool isBehaviour_ = false;
};

}  // namespace engine
