#pragma once
// Base of every part of a GameObject. A component belongs to exactly one GameObject for its whole life;
// gameObject() and transform() are valid while it exists. Components are copyable (Instantiate clones
// them through Clone(), see Cloneable): a copy starts detached, with the copied field values.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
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
    // The index of this component's class (see ComponentType), asked once and kept.
    int componentType() const {
        if (type_ == kUnread) type_ = ClassIndex();
        return type_;
    }

protected:
    // Cloneable answers with its class's index; others have none.
    virtual int ClassIndex() const { return ComponentType::kNone; }

    // Called once the component is on its GameObject (AddComponent or a copy by Instantiate).
    virtual void OnAttached() {}

    struct BehaviourTag {};
    explicit Component(BehaviourTag) : isBehaviour_(true) {}

private:
    friend class GameObject;
    friend class Lifecycle;
    static constexpr int kUnread = -2;
    GameObject* gameObject_ = nullptr;
    mutable int type_ = kUnread;
    bool isBehaviour_ = false;
};

template <class T>
bool ComponentType::Is(const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;  // every component is a Component
    } else {
        const int type = c.componentType();
        if (type == kNone) return dynamic_cast<const T*>(&c) != nullptr;
        if (type == Index<T>()) return true;
        std::vector<int8_t>& known = Answers<T>::known;
        if (static_cast<size_t>(type) >= known.size()) known.resize(static_cast<size_t>(count()), -1);
        int8_t& answer = known[static_cast<size_t>(type)];
        if (answer < 0) answer = dynamic_cast<const T*>(&c) ? 1 : 0;
        return answer == 1;
    }
}

}  // namespace engine
