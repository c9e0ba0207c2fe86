/*
 * Keeps a registry of enabled cameras and converts points between world, screen and viewport
 * space. The enable and disable hooks add and remove a camera, and main picks from that list. The
 * conversions rest on pixelsPerUnit and the camera's position; its rotation plays no part.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// registered_ is not copied: the copy isn't in the registry yet, and a copied true would make its
// enable hook return early.
Camera::Camera(const Camera& o)
    : Cloneable<Camera>(o),
      orthographicSize_(o.orthographicSize_),
      backgroundColor_(o.backgroundColor_),
      depth_(o.depth_) {}

// Takes a camera destroyed while registered out of the registry, which would otherwise keep a
// dangling pointer.
Camera::~Camera() {
    OnDisableInternal();
}

void Camera::OnEnableInternal() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void Camera::OnDisableInternal() {
    if (!registered_) return;
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

// Ties go to the camera registered first, among tagged and untagged ones alike.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// At least 1, as is the height, so aspect and WorldToViewportPoint don't divide by zero.
int Camera::pixelWidth() const {
    return std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
    return std::max(1, Screen::height());
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
// The visible height is twice the orthographic size: 1000 pixels at size 5 give 100 pixels per
// unit. The lower bound keeps a zero or negative size from reaching the division.
float Camera::pixelsPerUnit() const {
    return static_cast<float>(pixelHeight()) / (2.f * std::max(1e-4f, orthographicSize_));
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    const Vector3 c = transform().position();
    const float ppu = pixelsPerUnit();
    return {pixelWidth() / 2.f + (w.x - c.x) * ppu, pixelHeight() / 2.f + (w.y - c.y) * ppu, w.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const Vector3 c = transform().position();
    const float ppu = pixelsPerUnit();
    return {c.x + (s.x - pixelWidth() / 2.f) / ppu, c.y + (s.y - pixelHeight() / 2.f) / ppu, c.z + s.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Vector3 s = WorldToScreenPoint(w);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint({v.x * pixelWidth(), v.y * pixelHeight(), v.z});
}

}  // namespace engine
