/*
 * Advances a factor between 0 and 1 while playing, eases it and writes the interpolated value to
 * the object. Play sets the direction, restarts the delay and raises the playing flag; Update then
 * moves factor_ and hands it to Sample, and in the Once style to Finish at the end. factor_ holds
 * raw progress, since easing is applied only on the way to the output, so a reversed run retraces
 * the same curve.
 */
#include "engine/ui/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ColorTarget.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Tween::Start() {
    if (playOnStart) Play(true);
}

void Tween::Play(bool fwd) {
    direction_ = fwd ? 1.f : -1.f;
    waited_ = 0;
    playing_ = true;
    if (!enabled()) setEnabled(true);
}

void Tween::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.f : 1.f;
    waited_ = 0;
    Sample(factor_);
}

// Each curve maps 0 to 0 and 1 to 1, so the end values do not depend on the method; halfway,
// EaseIn gives 0.25, EaseOut 0.75 and EaseInOut 0.5.
float Tween::Eased(float t) const {
    switch (method) {
        case Method::Linear:
            return t;
        case Method::EaseIn:
            return t * t;
        case Method::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Method::EaseInOut:
            return t * t * (3 - 2 * t);
    }
    return t;
}

void Tween::Sample(float factor) {
    const float t = Eased(Mathf::Clamp01(factor));
    GameObject& go = gameObject();
    switch (kind) {
        case Kind::Color:
            if (auto* c = go.GetComponent<ColorTarget>()) c->setColor(Color::Lerp(fromColor, toColor, t));
            break;
        case Kind::Alpha:
            if (auto* c = go.GetComponent<ColorTarget>()) {
                // Starts from the current colour so that red, green and blue are kept.
                Color col = c->color();
                col.a = Mathf::LerpUnclamped(fromAlpha, toAlpha, t);
                c->setColor(col);
            }
            break;
        case Kind::Position: {
            const Vector3 p = Vector3::Lerp(fromVector, toVector, t);
            // UISystem places a UI element from its anchored position, not its local position, so
            // that is what moves; z is dropped.
            if (auto* rt = go.GetComponent<RectTransform>())
                rt->anchoredPosition = {p.x, p.y};
            else
                transform().setLocalPosition(p);
            break;
        }
        case Kind::Scale:
            transform().setLocalScale(Vector3::Lerp(fromVector, toVector, t));
            break;
    }
}

void Tween::Update() {
    if (!playing_) return;
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (waited_ < delay) {
        waited_ += dt;
        if (waited_ < delay) return;
        // The part of this frame past the delay already counts.
        const float over = waited_ - delay;
        waited_ = delay;
        if (over <= 0) return;
        factor_ += direction_ * (duration > 0 ? over / duration : 1.f);
    } else {
        factor_ += direction_ * (duration > 0 ? dt / duration : 1.f);
    }
    switch (style) {
        case Style::Once:
            if (factor_ >= 1 || factor_ <= 0) {
                factor_ = Mathf::Clamp01(factor_);
                Sample(factor_);
                Finish();
                return;
            }
            break;
        case Style::Loop:
            // The overshoot carries into the next round: 1.25 becomes 0.25 and, in reverse, -0.25
            // becomes 0.75.
            if (factor_ > 1) factor_ -= std::floor(factor_);
            if (factor_ < 0) factor_ += std::ceil(-factor_);
            break;
        case Style::PingPong:
            // The overshoot is reflected: 1.25 becomes 0.75, now heading down.
            if (factor_ > 1) {
                factor_ = 2 - factor_;
                direction_ = -direction_;
            } else if (factor_ < 0) {
                factor_ = -factor_;
                direction_ = -direction_;
            }
            break;
    }
    Sample(factor_);
}

void Tween::Finish() {
    // Cleared before the callbacks run, so that a Play made by one of them is not undone.
    playing_ = false;
    // Callbacks may play this tween again (set a new receiver and direction): read everything first.
    const auto callbacks = onFinished;
    GameObject* receiver = eventReceiver.get();
    const std::string method = callWhenFinished;
    if (receiver && !method.empty()) receiver->SendMessage(method);
    for (const auto& fn : callbacks)
        if (fn) fn();
}

}  // namespace engine
