#pragma once

#include "engine/core/Cloneable.h"
#include "engine/ui/PointerEventData.h"
#include "game/services/eEffSound.h"

namespace engine {
class Button;
}

// Plays an effect sound when its button is clicked while interactable. Put it on the button's element
// before the Button itself, so the sound is judged before the click's own work runs (which may make the
// button non-interactable, as a purchase does).
class ButtonSound : public engine::Cloneable<ButtonSound>, public engine::IPointerClickHandler {
public:
    ::eEffSound eEffSound = ::eEffSound::ButtonClick;

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& e) override;

    engine::Button* btn() const;

private:
    engine::Button* btn_ = nullptr;
};
