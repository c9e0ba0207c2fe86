#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

Button::Button(const Button& o)
    : Cloneable<Button>(o),
      IPointerDownHandler(o),
      IPointerUpHandler(o),
      IPointerClickHandler(o),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor),
      onClick(o.onClick),
      interactable_(o.interactable_) {}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    return GetComponent<Graphic>();
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    if (!interactable_) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic()) {
        const Color tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
        g->setStateTint(tint);
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic()) g->setStateTint(Color::white());
}

// Keeps the look right when a CanvasGroup above changes.
void Button::LateUpdate() {
    ApplyTint();
}

}  // namespace engine
