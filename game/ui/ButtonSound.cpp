#include "game/ui/ButtonSound.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/services/AudioManager.h"

void ButtonSound::Awake() {
    btn_ = GetComponent<engine::Button>();
}

engine::Button* ButtonSound::btn() const {
    // A widget added to a live element before its button finds the button at the first click.
    return btn_ ? btn_ : GetComponent<engine::Button>();
}

void ButtonSound::OnPointerClick(engine::PointerEventData&) {
    engine::Button* button = btn();
    if (!button || !button->IsInteractable()) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayEffSound(eEffSound);
}
