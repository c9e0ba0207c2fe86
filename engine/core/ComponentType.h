#pragma once
// A small index per component class, so that GetComponent<T> asks "is this component a T" of a table
// instead of walking the type's RTTI with dynamic_cast (libstdc++ compares type names there). Each class
// made through Cloneable, and Transform, gets its index on first use; whether an index is a T is decided
// once per (class, T) by one dynamic_cast and kept, so bases, interfaces and mixins all answer as
// dynamic_cast would. Main thread only, like every other use of components.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

class ComponentType {
public:
    static constexpr int kNone = -1;  // a class with no index: every question costs a dynamic_cast

    template <class T>
    static int Index() {
        static const int index = Next();
        return index;
    }

    // True when the component is a T; c must be a live component (its class index is read virtually
    // once and kept in the component).
    template <class T>
    static bool Is(const Component& c);

    // c, which Is<T>, as a T.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }

    static int count();
    // Logs (once per class) a component class that derives from a Cloneable class without being made
    // through Cloneable itself; returns kNone.
    static int Misdeclared(const char* typeName);

private:
    static int Next();
    template <class T>
    struct Answers {
        static inline std::vector<int8_t> known;  // per class index: -1 not asked yet, 0 no, 1 yes
    };
};

}  // namespace engine
