#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// Key-framed curves over time for an object and its children, plus named events. A curve targets the
// object at `path` below the animated one ("" for itself, "Icon/Glow" for a grandchild) and one
// property of it; a custom curve calls a setter instead, so a clip can drive any component's field.
class AnimationClip {
public:
    enum class Property {
        LocalPositionX,
        LocalPositionY,
        LocalPositionZ,
        LocalScaleX,
        LocalScaleY,
        LocalScaleZ,
        RotationZ,
        ColorR,
        ColorG,
        ColorB,
        ColorA,      // of the object's ColorTarget (sprite, text, image)
        CameraSize,  // of the object's Camera
        Active,      // the object's active flag: on above 0.5
        Custom,
    };
    enum class Ease { Linear, Smooth, Step };
    struct Key {
        float time = 0, value = 0;
        Ease ease = Ease::Linear;  // how the curve goes from this key to the next
    };
    using Setter = std::function<void(GameObject& target, float value)>;
    struct Curve {
        std::string path;
        Property property = Property::Custom;
        std::vector<Key> keys;  // by time
        Setter setter;          // Custom only
        float Evaluate(float t) const;
    };
    struct Event {
        float time = 0;
        std::string method;  // sent to the animated object (every behaviour with that method)
    };

    explicit AnimationClip(std::string name = "", WrapMode wrap = WrapMode::Once)
        : name_(std::move(name)), wrap_(wrap) {}

    const std::string& name() const { return name_; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode w) { wrap_ = w; }
    // The last key or event time, unless set longer.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }

    AnimationClip& SetCurve(std::string path, Property property, std::vector<Key> keys);
    AnimationClip& SetCustomCurve(std::string path, Setter setter, std::vector<Key> keys);
    // Three curves at once, one per axis.
    AnimationClip& SetLocalPosition(std::string path, const std::vector<std::pair<float, Vector3>>& keys,
                                    Ease ease = Ease::Linear);
    AnimationClip& SetLocalScale(std::string path, const std::vector<std::pair<float, Vector3>>& keys,
                                 Ease ease = Ease::Linear);
    AnimationClip& SetColor(std::string path, const std::vector<std::pair<float, Color>>& keys,
                            Ease ease = Ease::Linear);
    AnimationClip& AddEvent(float time, std::string method);

    const std::vector<Curve>& curves() const { return curves_; }
    const std::vector<Event>& events() const { return events_; }

    // Applies every curve at clip time t (already wrapped) to `root` and its children.
    void Sample(GameObject& root, float t) const;

private:
    std::string name_;
    WrapMode wrap_;
    float length_ = 0;
    std::vector<Curve> curves_;
    std::vector<Event> events_;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
