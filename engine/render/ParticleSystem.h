#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Bursts and streams of short-lived quads: each particle leaves the object's position (spread over a
// circle of shapeRadius) in a random direction at a random speed within the start ranges, falls with
// gravity, and fades out over its life when `fadeOut` is set. Simulated in world space with scaled
// time. Its randomness is its own, so effects never change the game's random sequence.
class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    struct Particle {
        Vector3 position;
        Vector2 velocity;
        float age = 0, lifetime = 1, size = 0.2f, rotation = 0;
        Color color;
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);

    void Play();
    void Stop();   // stops emitting; live particles finish their lives
    void Clear();  // removes live particles
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void Emit(int count);

    // Settings (the "main", "emission" and "shape" modules of a typical particle editor).
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetimeMin = 0.6f, startLifetimeMax = 1.f;
    float startSpeedMin = 2.f, startSpeedMax = 5.f;
    float startSizeMin = 0.1f, startSizeMax = 0.25f;
    float gravityModifier = 0;
    int maxParticles = 200;
    int burstCount = 20;     // emitted at the start of each cycle
    float rateOverTime = 0;  // per second while emitting
    float shapeRadius = 0;
    bool fadeOut = true;
    float endSizeMultiplier = 1;  // size at the end of life relative to the start
    SpriteRef sprite;             // none: a soft round dot
    bool randomRotation = false;  // turn each particle's sprite at random (costly in software drawing)

    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }

    void OnEnable() override;
    void Update() override;
    void Emit(WorldRenderContext& ctx) override;

private:
    float Random01();
    void Spawn();

    Color startColor_ = Color::white();
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0, rateCarry_ = 0;
    uint32_t rng_;
};

}  // namespace engine
