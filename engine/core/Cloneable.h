#pragma once
// Gives a component class its Clone() by copy construction:
//   class Bullet : public engine::Cloneable<Bullet> { ... };                 // a Behaviour
//   class ScoreManager : public engine::Cloneable<ScoreManager, Singleton<ScoreManager>> { ... };
// SkBase names the class this one builds on; SK_METHODS falls back to its CallMethod.

#include <memory>
#include <typeinfo>

#include "engine/core/Behaviour.h"

namespace engine {

template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    using SkBase = Base;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    int ClassIndex() const override {
        // A subclass that skipped Cloneable would borrow Derived's index (and its answers): it gets none.
        if (typeid(*this) != typeid(Derived)) return ComponentType::Misdeclared(typeid(*this).name());
        return ComponentType::Index<Derived>();
    }
};

}  // namespace engine
