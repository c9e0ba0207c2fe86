#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class Graphic;

// A control that fires onClick when a press is released over it, unless it is not interactable or the
// press moved farther than the event system's drag threshold (it became a drag, e.g. a scroll). Its
// target graphic (the Graphic on its own object unless set) is tinted: pressed darker, dimmed and
// half transparent when not interactable.
class Button : public Cloneable<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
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
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    UnityEvent onClick;
    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    ObjectRef<Graphic> targetGraphic_;
};

}  // namespace engine
