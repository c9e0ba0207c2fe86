#pragma once

#include "engine/render/AnimationClip.h"

namespace engine {

class GameObject;

// One clip playing on one object: advances time, samples the curves and sends the events passed.
// Shared by Animation (clips by name) and Animator (states by name).
class AnimationPlayback {
public:
    void Start(AnimationClipRef clip) {
        clip_ = std::move(clip);
        time_ = 0;
        playing_ = clip_ != nullptr;
        sampledOnce_ = false;
        cycleOpened_ = false;
    }
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }
    const AnimationClipRef& clip() const { return clip_; }
    float time() const { return time_; }
    float normalizedTime() const;

    // Moves on by dt seconds and applies the clip to `target`. Events whose time is passed go to
    // `target` by name (the first sample also fires events at time 0). A clip that is not looping stops
    // after its last frame was applied.
    void Advance(GameObject& target, float dt, float speed = 1);

private:
    float Wrapped(float t) const;

    AnimationClipRef clip_;
    float time_ = 0;
    bool playing_ = false;
    bool sampledOnce_ = false;
    bool cycleOpened_ = false;  // the last step ended on a cycle's end: the next one starts at time 0
};

}  // namespace engine
