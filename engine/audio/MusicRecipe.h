#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

// A looping tune as text (assets/Sound/*.music). Top-level keys: `tempo` (beats per minute),
// `steps_per_beat`, `volume`. Each "[track]" section is one voice with `wave`, `duty`, `attack`,
// `decay`, `sustain` (level 0..1), `release` (seconds), `volume`, `transpose` (semitones) and any
// number of `notes` lines, whose tokens are one step each: a note ("C4", "F#5", "Bb3"), "." for a
// rest, "-" to hold the previous note; "|" may separate bars. Every track repeats to the length of
// the longest, which is the loop length.
struct MusicRecipe {
    struct Step {
        int midi = -1;      // -1: rest
        bool hold = false;  // extends the previous note
    };
    struct Track {
        std::string name;
        Waveform wave = Waveform::Square;
        float duty = 0.5f;
        float attack = 0.01f, decay = 0.1f, sustain = 0.6f, release = 0.05f;
        float volume = 0.5f;
        int transpose = 0;
        std::vector<Step> steps;
    };

    float tempo = 120.f;
    int steps_per_beat = 4;
    float volume = 0.7f;
    std::vector<Track> tracks;

    int loopSteps() const;
    float stepSeconds() const { return 60.f / (tempo * static_cast<float>(steps_per_beat)); }

    static MusicRecipe Parse(std::string_view text, std::vector<std::string>& problems);
    // "C4" -> 60, "A4" -> 69; -1 when the token is not a note.
    static int NoteToMidi(std::string_view token);
};

}  // namespace engine
