#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

// A control that fires onClick when a press is released over it, unless it is not interactable or the
// press moved farther than the event system's drag threshold (it became a drag, e.g. a scroll).
//
// It only takes presses that began at least inputGuardSeconds (unscaled) after it was last shown: a
// finger that was already down when its screen opened, or the second half of a fast double tap that
// closed the screen before, never clicks it.
//
// Looks: its target graphic (the Graphic on its own object unless set) is darker while pressed. When the
// button itself is not interactable, or an enclosing CanvasGroup switches input off, the UI draws the
// whole button, label and icons included, with disabledColor. A tap on a button that is not
// interactable wobbles it and tells the event system (onDeniedClick), which plays the scene's sound.
class Button : public Cloneable<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    static constexpr float kDefaultInputGuard = 0.25f;
    static constexpr float kDenyWobbleSeconds = 0.32f;

    Button() = default;
    Button(const Button& o);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable and not switched off by an enclosing CanvasGroup.
    bool IsInteractable() const;
    // Leave unset in templates: a copy then tints its own graphic.
    void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    Graphic* targetGraphic() const;

    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.62f, 0.62f, 0.66f, 0.5f};
    float inputGuardSeconds = kDefaultInputGuard;

    UnityEvent onClick;
    bool pressed() const { return pressed_; }
    // True while the denied wobble plays.
    bool wobbling() const { return wobbleLeft_ > 0; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyTint();
    bool Accepts(const PointerEventData& e) const;
    void Deny();
    void StopWobble();

    bool interactable_ = true;
    bool pressed_ = false;
    double shownAt_ = 0;
    float wobbleLeft_ = 0;
    float wobbleBase_ = 0;
    ObjectRef<Graphic> targetGraphic_;
};

}  // namespace engine
