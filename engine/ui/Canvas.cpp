/*
 * Keeps the list of enabled canvases and derives scale and size from the screen's width alone.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Application.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

Canvas::~Canvas() {
    OnDisableInternal();
}

void Canvas::OnEnableInternal() {
    // The flag keeps a canvas from being listed twice, and lets the destructor repeat the removal
    // harmlessly.
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void Canvas::OnDisableInternal() {
    if (!registered_) return;
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

const std::vector<Canvas*>& Canvas::all() {
    return Registry();
}

float Canvas::ScaleFactorFor(int screenWidth) const {
    return referenceResolution.x > 0 ? static_cast<float>(std::max(1, screenWidth)) / referenceResolution.x
                                     : 1.f;
}

// A 540 x 1170 screen with reference width 1080 has scale 0.5 and a size of 1080 x 2340 units. A
// reference width of zero or less gives scale 1, so units equal pixels.
Vector2 Canvas::SizeFor(int screenWidth, int screenHeight) const {
    const float s = ScaleFactorFor(screenWidth);
    return {static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(Screen::width());
}
Vector2 Canvas::size() const {
    return SizeFor(Screen::width(), Screen::height());
}

}  // namespace engine
