#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"

namespace engine {

// The root of a screen-space UI. Canvas units scale with the screen's width: the reference width
// (1080) always spans the screen, so a taller screen shows more canvas height and nothing stretches.
// Canvases draw over the world in increasing sortingOrder. A canvas inside another is part of it.
class Canvas : public Cloneable<Canvas> {
public:
    Canvas() = default;
    Canvas(const Canvas& o)
        : Cloneable<Canvas>(o), referenceResolution(o.referenceResolution), sortingOrder(o.sortingOrder) {}
    ~Canvas() override;

    Vector2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    // Screen pixels per canvas unit, and the canvas size in units, for a screen of the given size.
    float ScaleFactorFor(int screenWidth) const;
    Vector2 SizeFor(int screenWidth, int screenHeight) const;
    float scaleFactor() const;
    Vector2 size() const;

    static const std::vector<Canvas*>& all();

protected:
    void OnEnableInternal() override;
    void OnDisableInternal() override;

private:
    bool registered_ = false;
};

// Multiplies the alpha of everything below it and can switch off input for the whole subtree.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the drawing and the touches of everything below it to its own rectangle (scroll viewports).
class RectMask2D : public Cloneable<RectMask2D> {};

}  // namespace engine
