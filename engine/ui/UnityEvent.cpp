/*
 * Stores listeners, either functions or method names sent to an object, and calls them.
 */
#include "engine/ui/UnityEvent.h"

#include "engine/core/GameObject.h"

namespace engine {

void UnityEvent::AddListener(GameObject* target, std::string method) {
    listeners_.push_back({{}, ObjectRef<GameObject>(target), std::move(method)});
}

void UnityEvent::Invoke() {
    // Iterates over a copy because a listener may change listeners_ during the loop.
    const auto snapshot = listeners_;
    for (const auto& l : snapshot) {
        if (l.fn) {
            l.fn();
        } else if (GameObject* t = l.target.get()) {
            t->SendMessage(l.method);
        }
    }
}

}  // namespace engine
