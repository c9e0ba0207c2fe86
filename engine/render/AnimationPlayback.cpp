#include "engine/render/AnimationPlayback.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float AnimationPlayback::normalizedTime() const {
    const float len = clip_ ? clip_->length() : 0;
    return len > 0 ? time_ / len : 1.f;
}

float AnimationPlayback::Wrapped(float t) const {
    const float len = clip_->length();
    if (len <= 0) return 0;
    switch (clip_->wrapMode()) {
        case WrapMode::Loop:
            return Mathf::Repeat(t, len);
        case WrapMode::PingPong:
            return Mathf::PingPong(t, len);
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::min(t, len);
    }
    return t;
}

void AnimationPlayback::Advance(GameObject& target, float dt, float speed) {
    if (!playing_ || !clip_) return;
    const AnimationClipRef clip = clip_;  // an event may start another clip on this playback
    const float len = clip->length();
    const float before = time_;
    time_ += std::max(0.f, dt * speed);
    const bool once = clip->wrapMode() == WrapMode::Once;
    if (once && time_ > len) time_ = len;
    clip->Sample(target, Wrapped(time_));

    // Events in (before, now], or [0, now] on the first sample; looping clips fire them every cycle.
    const bool first = !sampledOnce_;
    sampledOnce_ = true;
    ObjectRef<GameObject> alive(&target);
    auto fire = [&](float from, float to, bool includeFrom) {
        for (const auto& e : clip->events()) {
            if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) {
                target.SendMessage(e.method);
                if (!alive || !playing_ || clip_ != clip) return false;
            }
        }
        return true;
    };
    const bool cycles = clip->wrapMode() == WrapMode::Loop || clip->wrapMode() == WrapMode::PingPong;
    if (!cycles || len <= 0) {
        if (!fire(std::min(before, len), std::min(time_, len), first)) return;
    } else {
        // Walk whole cycles passed since the last step (events in clip time).
        float from = before;
        bool includeFrom = first || cycleOpened_;
        cycleOpened_ = false;
        while (from < time_) {
            float cycleStart = std::floor(from / len) * len;
            float cycleEnd = cycleStart + len;
            // Rounding can put `from` on (or past) the end computed for its cycle: it opens the next.
            if (cycleEnd <= from) {
                cycleStart = cycleEnd;
                cycleEnd = cycleStart + len;
            }
            const float to = std::min(time_, cycleEnd);
            if (to <= from) break;  // a time too large for the cycle length to move it
            // A step that opened this cycle starts from its time 0, however the subtraction rounds.
            if (!fire(includeFrom ? 0.f : from - cycleStart, to - cycleStart, includeFrom)) return;
            includeFrom = to >= cycleEnd;  // the next cycle's time 0 counts
            from = to;
            if (to >= cycleEnd && to == time_) {
                cycleOpened_ = true;
                break;
            }
        }
    }
    if (once && time_ >= len && clip_ == clip) playing_ = false;
}

}  // namespace engine
