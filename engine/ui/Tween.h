#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine {

// Moves one property of its object between two values over `duration`: colour or alpha (of the
// object's sprite, image or text), position (a UI element's anchored position, else the local
// position) or local scale. Play(true) runs towards `to`, Play(false) back towards `from`, each after
// `delay` seconds and continuing from wherever the tween stands. When a one-shot play ends it sends
// `callWhenFinished` by name to `eventReceiver` and calls onFinished.
class Tween : public Cloneable<Tween> {
public:
    enum class Kind { Color, Alpha, Position, Scale };
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut };

    Kind kind = Kind::Color;
    Style style = Style::Once;
    Method method = Method::Linear;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = true;  // UI keeps moving while the game is paused
    bool playOnStart = false;

    Color fromColor = Color::white(), toColor = Color::white();
    float fromAlpha = 1, toAlpha = 1;
    Vector3 fromVector{}, toVector{};

    ObjectRef<GameObject> eventReceiver;
    std::string callWhenFinished;
    std::vector<std::function<void()>> onFinished;

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to the start of the given direction's run (factor 0 forward, 1 reverse), applied at once.
    void ResetToBeginning();
    void Sample(float factor);  // applies the value at `factor` (0 = from, 1 = to)

    float tweenFactor() const { return factor_; }
    bool isPlaying() const { return playing_; }
    bool forward() const { return direction_ > 0; }

    void Start() override;
    void Update() override;

private:
    float Eased(float t) const;
    void Finish();

    float factor_ = 0;
    float direction_ = 1;
    float waited_ = 0;
    bool playing_ = false;
};

}  // namespace engine
