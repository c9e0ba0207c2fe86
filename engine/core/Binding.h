#pragma once
// The one instance of a service that static facades reach (the core services, the physics world, the
// device), set by whoever composes a running engine for as long as the binding lives. Bindings nest: a
// second binding of the same service hides the first until it ends, as a second Engine in a test does.

namespace engine {

template <class T>
class Binding {
public:
    explicit Binding(T& instance) : instance_(&instance), previous_(current_) { current_ = instance_; }
    ~Binding() {
        if (current_ == instance_) current_ = previous_;
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    static T* current() { return current_; }

private:
    T* instance_;
    T* previous_;
    static inline T* current_ = nullptr;
};

}  // namespace engine
