/*
 * Keeps a list of named clips as states and drives one playback with them. Play finds the state,
 * restarts the playback and moves it to the requested offset; Update then advances it by the
 * chosen clock. Disabling stops the playback.
 */
#include "engine/render/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(std::string name, AnimationClipRef clip) {
    for (auto& [n, c] : states_) {
        if (n == name) {
            c = std::move(clip);
            return;
        }
    }
    if (defaultState_.empty()) defaultState_ = name;
    states_.emplace_back(std::move(name), std::move(clip));
}

AnimationClipRef Animator::Find(std::string_view name) const {
    for (const auto& [n, c] : states_)
        if (n == name) return c;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const {
    return Find(name) != nullptr;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    AnimationClipRef c = Find(state);
    if (!c) {
        Debug::LogWarning("[animator] " + gameObject().name() + ": no state '" + std::string(state) + "'");
        return false;
    }
    // Only a negative normalizedTime lets a running state carry on; 0 or more restarts it.
    if (normalizedTime < 0 && current_ == state && playback_.playing()) return true;
    current_ = std::string(state);
    playback_.Start(c);
    // Turns the fraction into seconds: 0.25 of a 2 second clip gives 0.5. Advance gets it without
    // the speed field, so speed doesn't scale the offset, and events from time 0 up to it are
    // sent.
    const float offset = normalizedTime > 0 ? normalizedTime * c->length() : 0;
    if (isActiveAndEnabled()) playback_.Advance(gameObject(), offset);
    return true;
}

void Animator::OnEnable() {
    // Like an animator controller, enabling starts over in the default state.
    current_.clear();
    if (!defaultState_.empty() && Find(defaultState_)) Play(defaultState_, 0);
}

void Animator::OnDisable() {
    playback_.Stop();
}

void Animator::Update() {
    if (!playback_.playing()) return;
    const float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    playback_.Advance(gameObject(), dt, speed);
}

}  // namespace engine
