#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"

namespace engine {

// Orthographic camera looking along +z. orthographicSize is half the visible height in world units;
// the visible width follows the screen's aspect. Screen points are pixels with the origin at the bottom
// left, as Input reports them.
class Camera : public Cloneable<Camera> {
public:
    Camera() = default;
    Camera(const Camera& o);
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color c) { backgroundColor_ = c; }
    // Cameras draw in increasing depth; the first one clears the screen with its background.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    float pixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The enabled camera tagged "MainCamera" (else the first enabled camera); nullptr when none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

protected:
    void OnEnableInternal() override;
    void OnDisableInternal() override;

private:
    float orthographicSize_ = 5;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
    float depth_ = 0;
    bool registered_ = false;
};

}  // namespace engine
