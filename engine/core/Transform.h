#pragma once
// Position, rotation about the view axis (degrees) and scale of a GameObject, local to its parent.
// World values are cached and recomputed lazily after a change anywhere above. The hierarchy itself is
// owned by the GameObjects; SetParent moves a child (and its subtree) under another object, also into
// that object's scene.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& o);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Transform>(*this); }

    Vector3 position() const {
        if (dirty_) Refresh();
        return worldPosition_;
    }
    void setPosition(Vector3 p);
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);

    float rotationZ() const;
    void setRotationZ(float degrees);
    float localRotationZ() const { return localRotation_; }
    void setLocalRotationZ(float degrees);
    void Rotate(float degreesZ) { setLocalRotationZ(localRotation_ + degreesZ); }

    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 lossyScale() const;

    Vector3 up() const;
    Vector3 right() const;
    // Self: the offset is in this transform's own axes (rotation, not scale); World: as given.
    void Translate(Vector3 offset, Space space = Space::Self);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped on every change of this transform's world placement (own or inherited); lets systems skip
    // unchanged objects.
    uint32_t version() const { return version_; }

    // The world placement in one read, for systems that map many objects' points each frame:
    // TransformPoint(p) is position + turn(scale * p), turn by (cos, sin).
    struct Pose {
        Vector3 position;
        float cos, sin;
        Vector3 scale;
    };
    Pose worldPose() const {
        if (dirty_) Refresh();
        return {worldPosition_, cos_, sin_, worldScale_};
    }

protected:
    int ClassIndex() const override { return ComponentType::Index<Transform>(); }

private:
    friend class GameObject;
    friend class Lifecycle;
    void MarkDirty();
    void Refresh() const;

    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;

    mutable Vector3 worldPosition_{};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable float worldRotation_ = 0;
    mutable float sin_ = 0, cos_ = 1;
    mutable float trigRotation_ = 0;  // the rotation sin_ and cos_ belong to
    mutable bool dirty_ = true;
    mutable uint32_t version_ = 0;
};

}  // namespace engine
