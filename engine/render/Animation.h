#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/render/AnimationPlayback.h"

namespace engine {

// Plays named clips on its object. With playAutomatically the default clip starts from the beginning
// each time the component is enabled, so switching the object off and on restarts it (and before the
// first frame, for clips added after the component was enabled). Scaled time
// unless useUnscaledTime.
class Animation : public Cloneable<Animation> {
public:
    void AddClip(AnimationClipRef clip, std::string name = "");
    AnimationClipRef GetClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // The default clip (by name); the first clip added becomes the default when none is set.
    const std::string& clip() const { return defaultClip_; }
    void setClip(std::string name) { defaultClip_ = std::move(name); }
    bool playAutomatically = true;
    bool useUnscaledTime = false;
    float speed = 1;

    // Starts a clip from its beginning; false (and a log line) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return playback_.playing(); }
    bool IsPlaying(std::string_view name) const;
    float time() const { return playback_.time(); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    bool everPlayed_ = false;
    std::vector<std::pair<std::string, AnimationClipRef>> clips_;
    std::string defaultClip_;
    std::string current_;
    AnimationPlayback playback_;
};

}  // namespace engine
