#pragma once
// A 2D body for the colliders of its object. Bodies here are kinematic: they move by their velocity in
// each physics step (and by whatever the game does to the transform), never by forces. A body that has
// not moved for half a second of physics time falls asleep (IsSleeping) until it moves again or is
// woken; a body that is not simulated takes its colliders out of physics.

#include "engine/core/Cloneable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

class Rigidbody2D final : public Cloneable<Rigidbody2D, Component> {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Kinematic;
    RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
    bool simulated = true;
    Vector2 velocity{};
    float angularVelocity = 0;  // degrees per second

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool k) { bodyType = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    bool IsSleeping() const { return sleeping_; }
    bool IsAwake() const { return !sleeping_; }
    void Sleep() { sleeping_ = true; }
    void WakeUp() {
        sleeping_ = false;
        still_ = 0;
    }
    Vector2 position() const;
    void MovePosition(Vector2 p);

protected:
    void OnAttached() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    bool sleeping_ = false;
    float still_ = 0;
    uint32_t lastVersion_ = 0;
    uint32_t slot_ = 0;  // its place in the world's list while registered
};

}  // namespace engine
