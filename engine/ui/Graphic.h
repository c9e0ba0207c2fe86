#pragma once

#include "engine/core/Cloneable.h"
#include "engine/render/ColorTarget.h"

namespace engine {

class RectTransform;
struct UIRenderContext;

// Base of the visible UI elements (Image, Text). Drawn in hierarchy order, parents first; hit by touches
// when raycastTarget is on, whatever its alpha (an invisible image still blocks what lies beneath).
class Graphic : public Behaviour, public ColorTarget {
public:
    Graphic() = default;
    Graphic(const Graphic& o)
        : Behaviour(o), ColorTarget(o), raycastTarget(o.raycastTarget), color_(o.color_) {}

    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }
    bool raycastTarget = true;

    // A second tint that controls (buttons) lay over the colour: pressed, disabled.
    Color stateTint() const { return stateTint_; }
    void setStateTint(Color c) { stateTint_ = c; }

    RectTransform* rectTransform() const;
    // Size the element would like for layouts and size fitters, in canvas units; -1 when it has none.
    virtual float preferredWidth() const { return -1; }
    virtual float preferredHeight(float /*forWidth*/) const { return -1; }

    virtual void EmitGraphic(UIRenderContext& ctx, const RectTransform& rect) = 0;

protected:
    Color drawColor() const { return color_ * stateTint_; }

private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
};

}  // namespace engine
