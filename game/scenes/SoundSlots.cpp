#include "game/scenes/SoundSlots.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "game/services/AudioManager.h"

using namespace engine;

namespace {

AudioSource* Slot(GameObject* owner, const std::string& recipe, float volume, bool loop = false) {
    GameObject* go = GameObject::Create(recipe);
    go->transform().SetParent(&owner->transform(), false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = SoundLibrary::Load("Sound/" + recipe);
    source->setVolume(volume);
    source->loop = loop;
    return source;
}

}  // namespace

AudioManager* SoundSlots::Build() {
    GameObject* obj = GameObject::Create("AudioManager");
    auto* audio = obj->AddComponent<AudioManager>();
    audio->backgroundMusic = Slot(obj, "background_music", 0.55f, true);
    audio->tokenSound = Slot(obj, "token", 0.7f);
    // Every hit scores, so the score tick is kept quiet.
    audio->scoreSound = Slot(obj, "score", 0.3f);
    audio->deathSound = Slot(obj, "death", 0.9f);
    audio->buttonClickSound = Slot(obj, "button_click", 0.7f);
    audio->skinSwitchSound = Slot(obj, "skin_switch", 0.7f);
    audio->notEnoughTokenSound = Slot(obj, "not_enough_token", 0.7f);
    audio->superBoosterSound = Slot(obj, "super_booster", 0.8f);
    audio->powerUp = Slot(obj, "power_up", 0.8f);
    audio->upgrade = Slot(obj, "upgrade", 0.8f);
    audio->newRecord = Slot(obj, "new_record", 0.8f);
    audio->bomb = Slot(obj, "bomb", 0.8f);
    return audio;
}
