/*
 * Tests sound made from text recipes: recipe text is parsed into a recipe struct, a synth renders
 * that to PCM samples, and a clip or the library's cache carries the samples. Parsers put
 * complaints in a caller's vector instead of failing, so tests check both the result and that
 * vector. Most tests feed inline recipes, while two read the real files in the sound directory.
 * The library's cache is shared by the whole process, so the test that uses it empties it before
 * and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SfxrSynth.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {
// Binary mode keeps the bytes as stored. A file that cannot be opened yields an empty string
// rather than an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
const std::filesystem::path kSoundDir = std::filesystem::path(SKORBIT_SOURCE_DIR) / "assets/Sound";
}  // namespace

TEST(SoundRecipe, ReadsKnownKeysAndReportsTheRest) {
    std::vector<std::string> problems;
    auto r = SoundRecipe::Parse(
        "# comment\n"
        "wave = noise\n"
        "base_freq = 0.7   # trailing comment\n"
        "freq_ramp = -2\n"    // out of range: clamped
        "env_decay = loud\n"  // not a number: default kept
        "bogus = 1\n"
        "no equals sign\n"
        "seed = 42\n",
        problems);
    EXPECT_EQ(r.wave, Waveform::Noise);
    EXPECT_FLOAT_EQ(r.base_freq, 0.7f);
    EXPECT_FLOAT_EQ(r.freq_ramp, -1.f);
    // Compared with a default-constructed recipe, so the test holds if the default is changed.
    EXPECT_FLOAT_EQ(r.env_decay, SoundRecipe{}.env_decay);
    EXPECT_EQ(r.seed, 42u);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("line 7"), std::string::npos);  // reader problems come first
}

TEST(SfxrSynth, IsDeterministicAndBounded) {
    std::vector<std::string> problems;
    auto r = SoundRecipe::Parse("wave = noise\nenv_sustain = 0.3\nenv_decay = 0.3\nseed = 5\n", problems);
    auto a = SfxrSynth::Render(r);
    auto b = SfxrSynth::Render(r);
    // Two empty renders would compare equal, so emptiness has to be ruled out first.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    r.seed = 6;
    EXPECT_NE(a, SfxrSynth::Render(r));
    // Envelope length: (0.3^2 + 0.3^2) * 100000 samples.
    EXPECT_NEAR(static_cast<double>(a.size()), 18000.0, 10.0);
}

TEST(SfxrSynth, RunawayRecipeIsCut) {
    SoundRecipe r;
    r.env_sustain = 1.f;
    r.env_decay = 1.f;
    r.env_attack = 1.f;  // 3 s of envelope
    r.repeat_speed = 0.2f;
    auto s = SfxrSynth::Render(r);
    EXPECT_LE(s.size(), static_cast<size_t>(SfxrSynth::kMaxSeconds * AudioClip::kSampleRate));
}

// The two renders differ only in freq_limit. A strictly shorter result shows that the falling
// pitch reached the limit before the long sustain ran out.
TEST(SfxrSynth, PitchLimitEndsASlideEarly) {
    SoundRecipe r;
    r.base_freq = 0.5f;
    r.freq_ramp = -0.5f;
    r.freq_limit = 0.3f;
    r.env_sustain = 1.f;
    auto withLimit = SfxrSynth::Render(r);
    r.freq_limit = 0.f;
    auto without = SfxrSynth::Render(r);
    EXPECT_LT(withLimit.size(), without.size());
}

TEST(MusicRecipe, NoteNames) {
    // Octaves start at C, with A0 = 12 * (0 + 1) + 9 = 21. Cb4 therefore drops below C4 to 59, the
    // same note as B3. H is no note name, C and c# lack an octave, and C44 has a digit too many:
    // each gives -1.
    struct Case {
        const char* tok;
        int midi;
    } cases[] = {{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"Cb4", 59},
                 {"A0", 21}, {"H4", -1}, {"C", -1},   {"C44", -1}, {"c#", -1}};
    for (const auto& c : cases) EXPECT_EQ(MusicRecipe::NoteToMidi(c.tok), c.midi) << c.tok;
}

TEST(MusicRecipe, TracksAndHolds) {
    std::vector<std::string> problems;
    auto m = MusicRecipe::Parse(
        "tempo = 120\nsteps_per_beat = 2\n"
        "[a]\nwave = sine\nnotes = C4 - - . | E4\nnotes = X9\n"
        "[b]\nnotes = C3\n",
        problems);
    ASSERT_EQ(m.tracks.size(), 2u);
    EXPECT_EQ(m.tracks[0].wave, Waveform::Sine);
    // C4, two holds, a rest and E4 make five steps, the bar line adds none, and the second notes
    // line appends to the same track.
    EXPECT_EQ(m.tracks[0].steps.size(), 6u);  // the bad note becomes a rest
    EXPECT_TRUE(m.tracks[0].steps[1].hold);
    // Track b has a single step, so the loop takes its length from the longer track. A step lasts
    // 60 / 120 / 2 = 0.25 s.
    EXPECT_EQ(m.loopSteps(), 6);
    EXPECT_FLOAT_EQ(m.stepSeconds(), 0.25f);
    EXPECT_EQ(problems.size(), 1u);
}

TEST(MusicSynth, LoopIsExactlyTheTuneLong) {
    std::vector<std::string> problems;
    auto m = MusicRecipe::Parse(
        "tempo = 120\nsteps_per_beat = 4\n[a]\nrelease = 1\nnotes = C4 . . . . . . E4\n", problems);
    auto pcm = MusicSynth::Render(m);
    // Eight steps of 60 / 120 / 4 = 0.125 s make one second. The release must not lengthen the
    // buffer, or the loop would come round late.
    EXPECT_EQ(pcm.size(), static_cast<size_t>(8 * 0.125 * AudioClip::kSampleRate));
    // The last note's release wraps around: the loop's first samples are not silent.
    int loud = 0;
    for (size_t i = 0; i < 200; ++i) loud += std::abs(pcm[i]) > 100;
    EXPECT_GT(loud, 0);
}

TEST(GameSounds, EveryRecipeInTheRepositoryIsClean) {
    int sfx = 0, music = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSoundDir)) {
        const auto ext = entry.path().extension();
        std::vector<std::string> problems;
        const std::string text = ReadFile(entry.path());
        if (ext == ".sfx") {
            auto pcm = SfxrSynth::Render(SoundRecipe::Parse(text, problems));
            const double seconds = static_cast<double>(pcm.size()) / AudioClip::kSampleRate;
            EXPECT_GT(seconds, 0.03) << entry.path();
            EXPECT_LT(seconds, 3.0) << entry.path();
            int peak = 0;
            // Widened to int first, so that the magnitude of -32768 fits.
            for (int16_t v : pcm) peak = std::max(peak, std::abs(int{v}));
            EXPECT_GT(peak, 3000) << entry.path() << " is too quiet";
            ++sfx;
        } else if (ext == ".music") {
            auto pcm = MusicSynth::Render(MusicRecipe::Parse(text, problems));
            EXPECT_GT(pcm.size(), static_cast<size_t>(4 * AudioClip::kSampleRate)) << entry.path();
            ++music;
        } else {
            // Files of other kinds are neither counted nor checked for problems.
            continue;
        }
        EXPECT_TRUE(problems.empty()) << entry.path() << ": " << (problems.empty() ? "" : problems[0]);
    }
    // Exact counts, so adding or removing a recipe file means changing them here too.
    EXPECT_EQ(sfx, 11);  // every effect slot
    EXPECT_EQ(music, 1);
}

TEST(AudioClip, WavImageHasARiffHeader) {
    AudioClip clip("t", {0, 1000, -1000}, 22050);
    auto wav = clip.ToWav();
    // A 44-byte header, then three samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // The sample rate is stored low byte first: 34 | (86 << 8) = 22050.
    EXPECT_EQ(wav[24] | (wav[25] << 8), 22050 & 0xFFFF);
    EXPECT_NEAR(clip.length(), 3.0 / 22050, 1e-9);
}

// Made on a worker thread, a clip is the one Load would have made on the spot; a missing recipe still
// gives nothing and its log line, on the thread that asks.
TEST(SoundLibrary, APrefetchedClipIsTheClipLoadMakes) {
    // Clips cached by an earlier test would otherwise be returned without any prefetching being
    // tested.
    SoundLibrary::ClearCache();
    LogCapture log(true);
    for (const char* path : {"Sound/token", "Sound/background_music", "Sound/no_such_sound"})
        SoundLibrary::Prefetch(path);
    auto token = SoundLibrary::Load("Sound/token");
    auto music = SoundLibrary::Load("Sound/background_music");
    EXPECT_FALSE(SoundLibrary::Load("Sound/no_such_sound"));
    // Exactly one line: the prefetch and the load of the missing recipe must not both log it.
    EXPECT_EQ(log.Count("no recipe for 'Sound/no_such_sound'"), 1);
    ASSERT_TRUE(token && music);
    EXPECT_EQ(token->name(), "token");
    std::vector<std::string> problems;
    EXPECT_EQ(token->samples(),
              SfxrSynth::Render(SoundRecipe::Parse(ReadFile(kSoundDir / "token.sfx"), problems)));
    EXPECT_EQ(music->samples(), MusicSynth::Render(MusicRecipe::Parse(
                                    ReadFile(kSoundDir / "background_music.music"), problems)));
    EXPECT_EQ(SoundLibrary::Load("Sound/token"), token) << "kept";
    SoundLibrary::Prefetch("Sound/death");
    SoundLibrary::ClearCache();  // waits for the work under way
}
