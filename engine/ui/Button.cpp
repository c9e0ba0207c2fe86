/*
 * Turns pointer events into clicks, a state tint and a denied wobble. OnEnable stamps shownAt_,
 * and Accepts measures the start of a press against it for both down and click. ApplyTint derives
 * the colour afresh from pressed_ and the interactable state, after each change and again in
 * LateUpdate, which also advances the wobble on unscaled time.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
constexpr float kWobbleDegrees = 6.f;
constexpr float kWobbleTurns = 3.f;  // back-and-forth swings over the wobble
}  // namespace

// Press state, guard time and wobble are left at their defaults, so a copy made during a press
// starts released.
Button::Button(const Button& o)
    : Cloneable<Button>(o),
      IPointerDownHandler(o),
      IPointerUpHandler(o),
      IPointerClickHandler(o),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor),
      inputGuardSeconds(o.inputGuardSeconds),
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
    Graphic* g = targetGraphic();
    if (!g) return;
    // The UI dims a switched-off button as a whole; only a target graphic outside the button's own
    // subtree needs the dimming here.
    bool inside = false;
    for (const Transform* t = &g->transform(); t && !inside; t = t->parent()) inside = t == &transform();
    Color tint = pressed_ ? pressedColor : normalColor;
    if (!IsInteractable()) tint = inside ? normalColor : disabledColor;
    g->setStateTint(tint);
}

// With the default guard and shownAt_ at 10.0, a press at 10.2 is refused and one at 10.25 is
// taken. A press whose start was not seen carries minus infinity and so fails.
bool Button::Accepts(const PointerEventData& e) const {
    return e.pressTime >= shownAt_ + static_cast<double>(inputGuardSeconds);
}

void Button::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable() || !Accepts(e)) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (!isActiveAndEnabled() || !Accepts(e)) return;
    if (IsInteractable()) {
        onClick.Invoke();
    } else if (!interactable_) {
        Deny();  // a whole screen switched off by its group stays quiet
    }
}

void Button::Deny() {
    // The rest angle is saved only when no wobble is running; a second tap during one would
    // otherwise save a tilted angle and leave the button there.
    if (wobbleLeft_ <= 0) wobbleBase_ = transform().localRotationZ();
    wobbleLeft_ = kDenyWobbleSeconds;
    if (EventSystem* es = EventSystem::current()) es->NotifyDenied();
}

void Button::StopWobble() {
    if (wobbleLeft_ <= 0) return;
    wobbleLeft_ = 0;
    transform().setLocalRotationZ(wobbleBase_);
}

void Button::OnEnable() {
    shownAt_ = Time::unscaledTimeAsDouble();
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    StopWobble();
    // The tint is multiplied into the graphic's colour, so white gives back the plain colour.
    if (Graphic* g = targetGraphic()) g->setStateTint(Color::white());
}

void Button::LateUpdate() {
    // Keeps the look right when a CanvasGroup above changes.
    ApplyTint();
    if (wobbleLeft_ > 0) {
        wobbleLeft_ -= Time::unscaledDeltaTime();
        if (wobbleLeft_ <= 0) {
            wobbleLeft_ = 0;
            transform().setLocalRotationZ(wobbleBase_);
            return;
        }
        const float t = 1.f - wobbleLeft_ / kDenyWobbleSeconds;  // 0 -> 1
        // A sine whose swing fades to nothing at t = 1. The first peak, at t = 1/12, is 6 x 11/12
        // = 5.5 degrees.
        const float swing = std::sin(t * kWobbleTurns * 2.f * Mathf::PI) * (1.f - t);
        transform().setLocalRotationZ(wobbleBase_ + kWobbleDegrees * swing);
    }
}

}  // namespace engine
