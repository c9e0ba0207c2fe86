/*
 * Checks audio at three levels: sources played against a silent backend that counts voices and
 * plays, the library that makes clips by name, and the SDL mixer on a dummy driver. In the
 * fixture, engine ticks move playback on, so clip ends are tested without waiting in real time. A
 * source keeps its voice between plays and gives it back when destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
class AudioTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(platform);
    NullAudioBackend silent;
    void SetUp() override { Audio::SetBackend(&silent); }
    // The engine goes first, so that sources still alive can close their voices while the silent
    // backend is installed. Left to the destructors, the backend would go before the engine, being
    // declared after it.
    void TearDown() override {
        engine.reset();
        Audio::SetBackend(nullptr);
    }
    // The sample count sets the length, so 0.5 s gives half of kSampleRate samples; their value is
    // an arbitrary constant.
    std::shared_ptr<const AudioClip> Clip(const char* name, float seconds) {
        return std::make_shared<AudioClip>(
            name, std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 100));
    }
};
}  // namespace

TEST_F(AudioTest, ReplayRestartsOnTheSameVoiceAndEndsAfterTheClip) {
    auto* src = GameObject::Create("coin")->AddComponent<AudioSource>();
    src->clip = Clip("token", 0.5f);
    src->Play();
    engine->Tick(0.2f);
    src->Play();  // restarts: still one voice
    EXPECT_EQ(silent.openVoices(), 1);
    EXPECT_EQ(silent.PlayCount("token"), 2);
    for (int i = 0; i < 4; ++i) engine->Tick(0.1f);
    EXPECT_TRUE(src->isPlaying());  // 0.4 s since the restart
    // This brings the time since the restart to 0.6 s, clearly past the 0.5 s clip, so rounding in
    // the sum cannot matter.
    for (int i = 0; i < 2; ++i) engine->Tick(0.1f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, LoopingMusicPlaysUntilStoppedAndSourcesAreIndependent) {
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    music->clip = Clip("bgm", 0.1f);
    music->loop = true;
    auto* fx = GameObject::Create("fx")->AddComponent<AudioSource>();
    fx->clip = Clip("bomb", 0.1f);
    music->Play();
    fx->Play();
    for (int i = 0; i < 10; ++i) engine->Tick(0.1f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(fx->isPlaying());
    // The finished effect still holds its voice: the end of a clip does not close it.
    EXPECT_EQ(silent.openVoices(), 2);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    // Started again so that switching the object off has a playing sound to silence.
    music->Play();
    music->gameObject().SetActive(false);  // a disabled source goes quiet
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, NoClipOrDestroyedSourceIsQuietAndFreesItsVoice) {
    auto* src = GameObject::Create("empty")->AddComponent<AudioSource>();
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    src->clip = Clip("x", 1);
    src->Play();
    EXPECT_EQ(silent.openVoices(), 1);
    Destroy(&src->gameObject());
    // The tick is far shorter than the one second clip, so the voice is freed by the destruction
    // and not by the clip running out.
    engine->Tick(0.02f);
    EXPECT_EQ(silent.openVoices(), 0);
}

TEST(SoundLibrary, EverySoundSlotHasARecipe) {
    const char* slots[] = {
        "background_music", "token",         "score",    "death",   "button_click", "skin_switch",
        "not_enough_token", "super_booster", "power_up", "upgrade", "new_record",   "bomb"};
    for (const char* s : slots) {
        auto clip = SoundLibrary::Load(std::string("Sound/") + s);
        ASSERT_TRUE(clip) << s;
        EXPECT_GT(clip->length(), 0.03f) << s;
        // Compares pointers: a second load must return the same clip object.
        EXPECT_EQ(clip, SoundLibrary::Load(std::string("Sound/") + s));  // made once
    }
    EXPECT_GT(SoundLibrary::Load("Sound/background_music")->length(), 5.f);
    LogCapture log(true);
    EXPECT_FALSE(SoundLibrary::Load("Sound/no_such_sound"));
    EXPECT_TRUE(log.Contains("no recipe"));
}

TEST(SdlAudio, MixerChannelPerVoiceUnderTheDummyDriver) {
    // Set before the backend is made, since SDL reads it when audio starts. The final 0 keeps a
    // driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAudioBackend mixer;
    ASSERT_TRUE(mixer.ok());
    // One second of samples, long enough to be still playing when the checks below run.
    auto clip = std::make_shared<AudioClip>("beep", std::vector<int16_t>(AudioClip::kSampleRate, 1000));
    const int a = mixer.OpenVoice(), b = mixer.OpenVoice();
    ASSERT_GE(a, 0);
    ASSERT_NE(a, b);
    mixer.Play(a, clip, false, 1);
    mixer.Play(a, clip, false, 1);  // a restart, not a second sound
    mixer.Play(b, clip, true, 0.5f);
    EXPECT_TRUE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    mixer.Stop(a);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    // This voice loops and would not end by itself, so closing it must also stop its sound.
    mixer.CloseVoice(b);
    EXPECT_FALSE(mixer.IsPlaying(b));
    // Many voices: the mixer grows its channels.
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(mixer.OpenVoice());
    // OpenVoice reports failure as -1, so none of the forty may have that value.
    EXPECT_EQ(std::count(voices.begin(), voices.end(), -1), 0);
}
