// The audio manager's slots and switches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RunWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/data/Globals.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundPlay.h"

using namespace engine;

namespace {

// Gives an AudioManager twelve separate sources, so the play counts tell which slot a call
// reached. All of them share one clip, as only the counts and the playing state matter.
class RunAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::ResetToDefaults();
        clip = std::make_shared<AudioClip>("beep", std::vector<int16_t>(4410, 1000));
        // The slots are filled inside the load callback, so they are in place when the manager
        // starts and plays its music.
        world.LoadBare([this](RunWorld&) {
            GameObject* obj = GameObject::Create("AudioManager");
            audio = obj->AddComponent<AudioManager>();
            // Pointers to members let one loop fill all the slots. A new slot has to be added
            // here, or it has no source, and in EffectPlays, or its plays go unseen.
            AudioSource* AudioManager::*slots[] = {&AudioManager::backgroundMusic,
                                                   &AudioManager::tokenSound,
                                                   &AudioManager::scoreSound,
                                                   &AudioManager::deathSound,
                                                   &AudioManager::buttonClickSound,
                                                   &AudioManager::skinSwitchSound,
                                                   &AudioManager::notEnoughTokenSound,
                                                   &AudioManager::superBoosterSound,
                                                   &AudioManager::powerUp,
                                                   &AudioManager::upgrade,
                                                   &AudioManager::newRecord,
                                                   &AudioManager::bomb};
            for (auto slot : slots) {
                auto* source = GameObject::Create("Slot")->AddComponent<AudioSource>();
                source->clip = clip;
                audio->*slot = source;
            }
            audio->backgroundMusic->loop = true;
        });
    }
    // The settings are global. Resetting them here as well as in SetUp keeps a switch turned off
    // by one test from reaching the next.
    void TearDown() override { Globals::ResetToDefaults(); }

    // Every effect slot's play count, in declaration order.
    std::vector<int> EffectPlays() const {
        // Eleven counts, with the background music left out, which is why the tests compare with
        // vectors of eleven.
        return {audio->tokenSound->playCount(),
                audio->scoreSound->playCount(),
                audio->deathSound->playCount(),
                audio->buttonClickSound->playCount(),
                audio->skinSwitchSound->playCount(),
                audio->notEnoughTokenSound->playCount(),
                audio->superBoosterSound->playCount(),
                audio->powerUp->playCount(),
                audio->upgrade->playCount(),
                audio->newRecord->playCount(),
                audio->bomb->playCount()};
    }
    void CallEveryEffect() {
        audio->TokenSound();
        audio->ScoreSound();
        audio->DeathSound();
        audio->ButtonClickSound();
        audio->SkinSwitchSound();
        audio->NotEnoughTokenSound();
        audio->SuperBoosterSound();
        audio->PowerUp();
        audio->Upgrade();
        audio->NewRecord();
        audio->Bomb();
    }

    std::shared_ptr<AudioClip> clip;
    RunWorld world;
    AudioManager* audio = nullptr;
};

TEST_F(RunAudioTest, MusicStartsWithTheSwitchOnAndEachEffectHasItsSlot) {
    // This one play comes from the set-up; the test hasn't asked for music.
    EXPECT_EQ(audio->backgroundMusic->playCount(), 1);
    CallEveryEffect();
    EXPECT_EQ(EffectPlays(), std::vector<int>(11, 1));
}

TEST_F(RunAudioTest, EffectSwitchOffSilencesEffectsButNotTheMusic) {
    audio->soundIsOn = false;
    CallEveryEffect();
    // The values 0 to 5 are the six known identifiers, so the switch is checked on this path as
    // well as on the direct methods.
    for (int e = 0; e <= 5; ++e) audio->PlayEffSound(static_cast<eEffSound>(e));
    EXPECT_EQ(EffectPlays(), std::vector<int>(11, 0));
    EXPECT_TRUE(audio->backgroundMusic->isPlaying());
}

TEST_F(RunAudioTest, MusicSwitchOffOnlyStops) {
    audio->bgmIsOn = false;
    audio->PlayBackgroundMusic();
    // Still the one play from the set-up: with the switch off, the request is ignored.
    EXPECT_EQ(audio->backgroundMusic->playCount(), 1);
    // Stopping must work even though the switch is already off.
    audio->StopBackgroundMusic();
    EXPECT_FALSE(audio->backgroundMusic->isPlaying());
}

TEST_F(RunAudioTest, SwitchesAreTakenFromTheSettingsBeforeTheFirstFrame) {
    // The fixture's manager took its settings during SetUp, so a second world is needed. The
    // globals are changed before LoadBare, because the new manager reads them while that runs.
    RunWorld other;
    Globals::s_BGM_IsOn = false;
    Globals::s_EFSound_IsOn = false;
    AudioManager* fresh = nullptr;
    AudioSource* music = nullptr;
    other.LoadBare([&](RunWorld&) {
        fresh = GameObject::Create("Audio")->AddComponent<AudioManager>();
        music = GameObject::Create("Music")->AddComponent<AudioSource>();
        // The source has a clip, so a count of 0 comes from the switch and not from having nothing
        // to play.
        music->clip = clip;
        fresh->backgroundMusic = music;
    });
    EXPECT_FALSE(fresh->bgmIsOn);
    EXPECT_FALSE(fresh->soundIsOn);
    EXPECT_EQ(music->playCount(), 0);
}

TEST_F(RunAudioTest, RepeatedSoundRestartsItsOneVoice) {
    audio->TokenSound();
    audio->TokenSound();
    // Both calls start the same source, so its count reaches 2.
    EXPECT_EQ(audio->tokenSound->playCount(), 2);
    EXPECT_TRUE(audio->tokenSound->isPlaying());
}

// Pairs an identifier with the slot it must play, as a pointer to member, because the manager
// doesn't exist yet when the parameters are built.
struct EffCase {
    eEffSound id;
    AudioSource* AudioManager::*slot;
};

class RunEffSoundTest : public RunAudioTest, public ::testing::WithParamInterface<EffCase> {};

TEST_P(RunEffSoundTest, IdentifierPlaysItsSlot) {
    audio->PlayEffSound(GetParam().id);
    EXPECT_EQ((audio->*GetParam().slot)->playCount(), 1);
    // A total of 1 over all effect slots shows that no other slot played along with the expected
    // one.
    int total = 0;
    for (int n : EffectPlays()) total += n;
    EXPECT_EQ(total, 1);
}

INSTANTIATE_TEST_SUITE_P(Ids, RunEffSoundTest,
                         ::testing::Values(EffCase{eEffSound::ButtonClick, &AudioManager::buttonClickSound},
                                           EffCase{eEffSound::Token, &AudioManager::tokenSound},
                                           EffCase{eEffSound::Score, &AudioManager::scoreSound},
                                           EffCase{eEffSound::Death, &AudioManager::deathSound},
                                           EffCase{eEffSound::SkinSwitch, &AudioManager::skinSwitchSound},
                                           EffCase{eEffSound::NotEnoughtToken,
                                                   &AudioManager::notEnoughTokenSound}));

TEST_F(RunAudioTest, UnknownIdentifierAndEmptySlotsPlayNothing) {
    // The values just past both ends of the valid range, 0 to 5.
    audio->PlayEffSound(static_cast<eEffSound>(6));
    audio->PlayEffSound(static_cast<eEffSound>(-1));
    EXPECT_EQ(EffectPlays(), std::vector<int>(11, 0));
    audio->bomb = nullptr;
    audio->Bomb();  // no crash
}

TEST_F(RunAudioTest, SoundPlayPlaysItsSourceWithoutASwitch) {
    audio->soundIsOn = false;
    auto* player = GameObject::Create("Button")->AddComponent<SoundPlay>();
    // SoundPlay borrows one of the manager's sources but plays it directly, so the effect switch
    // turned off above has no say.
    player->audioSource = audio->upgrade;
    player->Play();
    EXPECT_EQ(audio->upgrade->playCount(), 1);
}

}  // namespace
