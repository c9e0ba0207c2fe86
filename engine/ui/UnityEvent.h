#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"

namespace engine {

class GameObject;

// A list of callbacks, as a button's onClick. Listeners are called in the order added; one may add or
// remove listeners while the event runs (the change applies from the next Invoke). A listener can also
// name a method on an object, which is sent by name (SendMessage) and skipped once the object is gone.
class UnityEvent {
public:
    void AddListener(std::function<void()> fn) { listeners_.push_back({std::move(fn), {}, {}}); }
    void AddListener(GameObject* target, std::string method);
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke();

private:
    struct Listener {
        std::function<void()> fn;
        ObjectRef<GameObject> target;
        std::string method;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
