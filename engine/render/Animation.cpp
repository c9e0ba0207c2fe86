/*
 * Keeps a list of named clips and drives one playback with them. Play looks a clip up, hands it to
 * the playback and applies its first frame; Update then advances it by scaled or unscaled frame
 * time. OnEnable and Start can both begin the default clip, and OnDisable stops whatever is
 * playing.
 */
#include "engine/render/Animation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void Animation::AddClip(AnimationClipRef clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name();
    // A known name gets the new clip in its old slot, so names stay unique; a playback already
    // running keeps the clip it holds.
    for (auto& [n, c] : clips_) {
        if (n == name) {
            c = std::move(clip);
            return;
        }
    }
    // Copied here because name is moved from on the next line.
    if (defaultClip_.empty()) defaultClip_ = name;
    clips_.emplace_back(std::move(name), std::move(clip));
}

AnimationClipRef Animation::GetClip(std::string_view name) const {
    for (const auto& [n, c] : clips_)
        if (n == name) return c;
    return nullptr;
}

bool Animation::Play() {
    return Play(defaultClip_);
}

bool Animation::Play(std::string_view name) {
    AnimationClipRef c = GetClip(name);
    if (!c) {
        Debug::LogWarning("[animation] " + gameObject().name() + ": no clip '" + std::string(name) + "'");
        return false;
    }
    current_ = std::string(name);
    everPlayed_ = true;
    playback_.Start(std::move(c));
    // The first frame shows at once, as a clip played from a script would.
    playback_.Advance(gameObject(), 0);
    return true;
}

void Animation::Stop() {
    playback_.Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return playback_.playing() && current_ == name;
}

void Animation::OnEnable() {
    if (playAutomatically && !defaultClip_.empty() && GetClip(defaultClip_)) Play(defaultClip_);
}

void Animation::Start() {
    // everPlayed_ stays true after Stop, so a clip played and stopped before Start isn't begun
    // again.
    if (playAutomatically && !everPlayed_ && !defaultClip_.empty() && GetClip(defaultClip_))
        Play(defaultClip_);
}

void Animation::OnDisable() {
    playback_.Stop();
}

void Animation::Update() {
    if (!playback_.playing()) return;
    playback_.Advance(gameObject(), useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(), speed);
}

}  // namespace engine
