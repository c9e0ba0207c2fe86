/*
 * Builds the audio manager from one table, where each row names a recipe, its volume and looping,
 * and the AudioManager field that receives the finished source. Build and Preload walk the same
 * table and form their paths with the same helper, so a prefetched clip is later requested under
 * exactly the same path. Adding a sound takes one row here and one field in AudioManager.
 */
#include "game/scenes/SoundSlots.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "game/services/AudioManager.h"

using namespace engine;

namespace {

struct SlotSound {
    const char* recipe;
    float volume;
    bool loop;
    // A pointer to member, which lets one loop fill differently named fields through
    // audio->*entry.slot.
    AudioSource* AudioManager::*slot;
};

// Every hit scores, so the score tick is kept quiet.
constexpr SlotSound kSlots[] = {
    {"background_music", 0.55f, true, &AudioManager::backgroundMusic},
    {"token", 0.7f, false, &AudioManager::tokenSound},
    {"score", 0.3f, false, &AudioManager::scoreSound},
    {"death", 0.9f, false, &AudioManager::deathSound},
    {"button_click", 0.7f, false, &AudioManager::buttonClickSound},
    {"skin_switch", 0.7f, false, &AudioManager::skinSwitchSound},
    {"not_enough_token", 0.7f, false, &AudioManager::notEnoughTokenSound},
    {"super_booster", 0.8f, false, &AudioManager::superBoosterSound},
    {"power_up", 0.8f, false, &AudioManager::powerUp},
    {"upgrade", 0.8f, false, &AudioManager::upgrade},
    {"new_record", 0.8f, false, &AudioManager::newRecord},
    {"bomb", 0.8f, false, &AudioManager::bomb},
};

// The recipe "token" gives "Sound/token". The bare recipe name also serves as the name of the
// child object.
std::string RecipePath(const char* recipe) {
    return std::string("Sound/") + recipe;
}

}  // namespace

AudioManager* SoundSlots::Build() {
    GameObject* obj = GameObject::Create("AudioManager");
    auto* audio = obj->AddComponent<AudioManager>();
    for (const SlotSound& entry : kSlots) {
        GameObject* go = GameObject::Create(entry.recipe);
        go->transform().SetParent(&obj->transform(), false);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = SoundLibrary::Load(RecipePath(entry.recipe));
        source->setVolume(entry.volume);
        source->loop = entry.loop;
        audio->*entry.slot = source;
    }
    return audio;
}

void SoundSlots::Preload() {
    for (const SlotSound& entry : kSlots) SoundLibrary::Prefetch(RecipePath(entry.recipe));
}
