/*
 * Stores key-framed curves and timed events, and applies the curves to an object and its children.
 * The setters sort keys and events by time as they come in, and Evaluate and length rely on the
 * key order. The position, scale and colour helpers split their keys into one scalar curve per
 * component through Channel. Sample then evaluates the curves at one time and writes each value to
 * its target; it sends no events.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorTarget.h"

namespace engine {

// Holds the first value up to the first key and the last value from the last key on; between keys
// it blends from a to b by a's ease. With keys (0, 10) and (2, 20), t = 0.5 gives u = 0.25: Linear
// returns 12.5, and Smooth turns u into 0.15625 and returns 11.5625.
float AnimationClip::Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The returns above leave t strictly between the first and
    // last key times, so next is neither begin nor end and next - 1 exists. Where several keys
    // share a time, the last of them becomes a.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.f;
    switch (a.ease) {
        case Ease::Linear:
            break;
        case Ease::Smooth:
            u = u * u * (3 - 2 * u);
            break;
        case Ease::Step:
            // Holds a's value for the whole span; the jump comes when t reaches b.
            u = 0;
            break;
    }
    return a.value + (b.value - a.value) * u;
}

// Takes the largest of the set length, the last key times and the event times, worked out anew on
// each call. A set length of 3 with a last key at 2 and an event at 3.5 gives 3.5, so setLength
// can extend a clip but not cut it short.
float AnimationClip::length() const {
    float len = length_;
    for (const auto& c : curves_)
        if (!c.keys.empty()) len = std::max(len, c.keys.back().time);
    for (const auto& e : events_) len = std::max(len, e.time);
    return len;
}

AnimationClip& AnimationClip::SetCurve(std::string path, Property property, std::vector<Key> keys) {
    // Stable, so keys with equal times keep the caller's order: two keys at one time inside a
    // curve make it jump from the first one's value to the second's.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    // One curve per (path, property): setting again replaces it.
    for (auto& c : curves_) {
        // Custom curves never match, since the property alone can't tell one setter from another.
        if (c.path == path && c.property == property && property != Property::Custom) {
            c.keys = std::move(keys);
            return *this;
        }
    }
    curves_.push_back({std::move(path), property, std::move(keys), {}});
    return *this;
}

// Appends without looking for an earlier curve, so several setters can drive the same object.
AnimationClip& AnimationClip::SetCustomCurve(std::string path, Setter setter, std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    curves_.push_back({std::move(path), Property::Custom, std::move(keys), std::move(setter)});
    return *this;
}

namespace {
// Turns vector or colour keys into scalar keys by taking one component with get; every key gets
// the same ease.
template <class V, class Get>
std::vector<AnimationClip::Key> Channel(const std::vector<std::pair<float, V>>& keys,
                                        AnimationClip::Ease ease, Get get) {
    std::vector<AnimationClip::Key> out;
    for (const auto& [t, v] : keys) out.push_back({t, get(v), ease});
    return out;
}
}  // namespace

AnimationClip& AnimationClip::SetLocalPosition(std::string path,
                                               const std::vector<std::pair<float, Vector3>>& keys, Ease e) {
    // Each axis goes through SetCurve, so a second call for the same path replaces all three
    // curves.
    SetCurve(path, Property::LocalPositionX, Channel(keys, e, [](Vector3 v) { return v.x; }));
    SetCurve(path, Property::LocalPositionY, Channel(keys, e, [](Vector3 v) { return v.y; }));
    return SetCurve(path, Property::LocalPositionZ, Channel(keys, e, [](Vector3 v) { return v.z; }));
}

AnimationClip& AnimationClip::SetLocalScale(std::string path,
                                            const std::vector<std::pair<float, Vector3>>& keys, Ease e) {
    SetCurve(path, Property::LocalScaleX, Channel(keys, e, [](Vector3 v) { return v.x; }));
    SetCurve(path, Property::LocalScaleY, Channel(keys, e, [](Vector3 v) { return v.y; }));
    return SetCurve(path, Property::LocalScaleZ, Channel(keys, e, [](Vector3 v) { return v.z; }));
}

AnimationClip& AnimationClip::SetColor(std::string path, const std::vector<std::pair<float, Color>>& keys,
                                       Ease e) {
    SetCurve(path, Property::ColorR, Channel(keys, e, [](Color c) { return c.r; }));
    SetCurve(path, Property::ColorG, Channel(keys, e, [](Color c) { return c.g; }));
    SetCurve(path, Property::ColorB, Channel(keys, e, [](Color c) { return c.b; }));
    return SetCurve(path, Property::ColorA, Channel(keys, e, [](Color c) { return c.a; }));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string method) {
    events_.push_back({time, std::move(method)});
    // Playback walks this list from the front, so time order makes events passed in one step fire
    // in sequence; those at the same time fire in the order added.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return *this;
}

// Curves run in stored order, so where two write the same property the later one wins.
void AnimationClip::Sample(GameObject& root, float t) const {
    for (const auto& c : curves_) {
        GameObject* target = &root;
        if (!c.path.empty()) {
            Transform* tr = root.transform().Find(c.path);
            // A path that finds no object skips only this curve; the others still apply.
            if (!tr) continue;
            target = &tr->gameObject();
        }
        const float v = c.Evaluate(t);
        Transform& tr = target->transform();
        switch (c.property) {
            case Property::LocalPositionX: {
                // Reads the whole position and changes one component, so an axis without a curve
                // keeps its current value. Scale works the same way.
                auto p = tr.localPosition();
                p.x = v;
                tr.setLocalPosition(p);
                break;
            }
            case Property::LocalPositionY: {
                auto p = tr.localPosition();
                p.y = v;
                tr.setLocalPosition(p);
                break;
            }
            case Property::LocalPositionZ: {
                auto p = tr.localPosition();
                p.z = v;
                tr.setLocalPosition(p);
                break;
            }
            case Property::LocalScaleX: {
                auto s = tr.localScale();
                s.x = v;
                tr.setLocalScale(s);
                break;
            }
            case Property::LocalScaleY: {
                auto s = tr.localScale();
                s.y = v;
                tr.setLocalScale(s);
                break;
            }
            case Property::LocalScaleZ: {
                auto s = tr.localScale();
                s.z = v;
                tr.setLocalScale(s);
                break;
            }
            case Property::RotationZ:
                tr.setLocalRotationZ(v);
                break;
            case Property::ColorR:
            case Property::ColorG:
            case Property::ColorB:
            case Property::ColorA: {
                if (auto* ct = target->GetComponent<ColorTarget>()) {
                    // The conditional below yields the chosen channel itself, not a copy, so the
                    // assignment writes into col and the other three channels are kept.
                    Color col = ct->color();
                    (c.property == Property::ColorR   ? col.r
                     : c.property == Property::ColorG ? col.g
                     : c.property == Property::ColorB ? col.b
                                                      : col.a) = v;
                    ct->setColor(col);
                }
                break;
            }
            case Property::CameraSize:
                if (auto* cam = target->GetComponent<Camera>()) cam->setOrthographicSize(v);
                break;
            case Property::Active:
                // Calls SetActive only when the state differs, so sampling every frame doesn't set
                // the same flag again. Exactly 0.5 counts as off.
                if (target->activeSelf() != (v > 0.5f)) target->SetActive(v > 0.5f);
                break;
            case Property::Custom:
                if (c.setter) c.setter(*target, v);
                break;
        }
    }
}

}  // namespace engine
