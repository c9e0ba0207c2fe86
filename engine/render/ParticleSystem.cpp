/*
 * Simulates short-lived particles on the CPU and draws each as one textured quad. Enabling may
 * start playback. Each update then first spawns whatever the rate and the cycle's burst call for,
 * and afterwards ages, moves and drops particles, so one born in an update is already aged by that
 * step. Drawing only reads the particle list and derives fade and size from age over lifetime.
 * Stopping ends emission alone, and the list empties as lifetimes run out.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorldRenderContext.h"

namespace engine {

namespace {
uint32_t gSeed = 0x1234567u;

// Setting the lowest bit keeps the seed nonzero; the xorshift in Random01 would stay at zero
// forever.
uint32_t NextSeed() {
    gSeed = gSeed * 1664525u + 1013904223u;
    return gSeed | 1u;
}

// A white disc with a soft edge.
PixelImage DotImage() {
    constexpr int n = 32;
    PixelImage img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque out to 0.65 of the radius, then falling linearly to clear at the rim.
            const float a = std::clamp((1.f - d) / 0.35f, 0.f, 1.f);
            img.at(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
        }
    }
    return img;
}

// The disc as a texture, made once per device.
const Texture* DotTexture() {
    static RenderDevice* owner = nullptr;
    static std::shared_ptr<Texture> dot;
    RenderDevice& device = Graphics::device();
    // A failed creation leaves `dot` null, so the next call tries again.
    if (!dot || owner != &device) {
        dot = device.CreateTexture(DotImage());
        if (dot) dot->setSource(DotImage);
        owner = &device;
    }
    return dot.get();
}
}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

// Copies settings only: the copy starts with no particles, not emitting, and with its own seed. A
// new setting must be added to this list or clones lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Cloneable<ParticleSystem, Renderer>(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startLifetimeMin(o.startLifetimeMin),
      startLifetimeMax(o.startLifetimeMax),
      startSpeedMin(o.startSpeedMin),
      startSpeedMax(o.startSpeedMax),
      startSizeMin(o.startSizeMin),
      startSizeMax(o.startSizeMax),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      burstCount(o.burstCount),
      rateOverTime(o.rateOverTime),
      shapeRadius(o.shapeRadius),
      fadeOut(o.fadeOut),
      endSizeMultiplier(o.endSizeMultiplier),
      sprite(o.sprite),
      randomRotation(o.randomRotation),
      startColor_(o.startColor_),
      rng_(NextSeed()) {}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1 << 24);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Restarts the cycle but keeps live particles, which still count towards maxParticles.
void ParticleSystem::Play() {
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}
void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Particle p;
    const float angle = Random01() * 2 * Mathf::PI;
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    const float r = shapeRadius * std::sqrt(Random01());
    const Vector3 origin = transform().position();
    p.position = {origin.x + dir.x * r, origin.y + dir.y * r, origin.z};
    p.velocity = dir * Mathf::LerpUnclamped(startSpeedMin, startSpeedMax, Random01());
    // The lower bound keeps age / lifetime finite when drawing.
    p.lifetime = std::max(0.01f, Mathf::LerpUnclamped(startLifetimeMin, startLifetimeMax, Random01()));
    p.size = Mathf::LerpUnclamped(startSizeMin, startSizeMax, Random01());
    p.rotation = Random01() * 360.f;
    p.color = startColor_;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    if (emitting_) {
        time_ += dt;
        if (rateOverTime > 0) {
            // Carries the fraction between frames: at 20 per second and 0.016 s steps it grows by
            // 0.32, so the fourth step reaches 1.28, emits one and keeps 0.28.
            rateCarry_ += rateOverTime * dt;
            const int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        if (time_ >= duration) {
            if (loop) {
                // Keeps the overshoot, so 1.05 with a duration of 1 resumes at 0.05. A step
                // spanning several cycles still gives one burst.
                time_ = std::fmod(time_, std::max(0.01f, duration));
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    const float g = gravityModifier * 9.81f;
    // Compacts survivors in place, in order; `kept` never overtakes the particle being read.
    size_t kept = 0;
    for (auto& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= g * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleSystem::Emit(WorldRenderContext& ctx) {
    if (particles_.empty()) return;
    const Texture* tex = sprite ? sprite->texture.get() : DotTexture();
    // The 32 matches the side of DotImage; change both together.
    const Rect src = sprite ? sprite->textureRect : Rect{0, 0, 32, 32};
    for (const auto& p : particles_) {
        const float t = p.age / p.lifetime;
        Color c = p.color;
        if (fadeOut) c.a *= 1.f - t;
        const float size = p.size * Mathf::LerpUnclamped(1.f, endSizeMultiplier, t);
        ctx.Quad(tex, src, p.position, {size, size}, sprite && randomRotation ? p.rotation : 0.f, c);
    }
}

}  // namespace engine
