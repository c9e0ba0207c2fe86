/*
 * Turns recipe text into tracks of steps, one entry at a time in file order. Entries outside a
 * section set the tune's own values, and the others go to the track at the end of the list. A bad
 * entry adds a message to the problems and parsing goes on, so a usable recipe always comes back
 * with defaults where values were refused.
 */
#include "engine/audio/MusicRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/RecipeReader.h"

namespace engine {

int MusicRecipe::loopSteps() const {
    int n = 0;
    for (const auto& t : tracks) n = std::max(n, static_cast<int>(t.steps.size()));
    return n;
}

int MusicRecipe::NoteToMidi(std::string_view tok) {
    // Semitones above C, because octaves change at C while the letters are indexed from A.
    static constexpr int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (tok.size() < 2) return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(tok[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semis = kBase[letter - 'A'];
    size_t i = 1;
    if (tok[i] == '#') {
        ++semis;
        ++i;
    } else if (tok[i] == 'b') {
        --semis;
        ++i;
    }
    // Exactly one digit must be left, so "C10" and "C" with no octave fail. For "C#" the length
    // test fails first, which keeps tok[i] from being read past the end.
    if (i + 1 != tok.size() || !std::isdigit(static_cast<unsigned char>(tok[i]))) return -1;
    const int octave = tok[i] - '0';
    // "Bb3" gives (3 + 1) * 12 + 10 = 58. The lowest result is 11, for "Cb0", so a note can't be
    // mistaken for the -1 of a failure.
    return (octave + 1) * 12 + semis;
}

namespace {
constexpr std::pair<const char*, Waveform> kWaves[] = {
    {"square", Waveform::Square}, {"sawtooth", Waveform::Sawtooth}, {"saw", Waveform::Sawtooth},
    {"sine", Waveform::Sine},     {"noise", Waveform::Noise},       {"triangle", Waveform::Triangle},
};

// Both bounds are allowed. On failure `out` is left untouched, which is how a refused value keeps
// its default.
bool SetFloat(const RecipeReader::Entry& e, float& out, float lo, float hi,
              std::vector<std::string>& problems) {
    auto v = RecipeReader::ParseFloat(e.value);
    if (!v || !std::isfinite(*v) || *v < lo || *v > hi) {
        problems.push_back("line " + std::to_string(e.line) + ": bad value for '" + e.key + "'");
        return false;
    }
    out = *v;
    return true;
}
}  // namespace

MusicRecipe MusicRecipe::Parse(std::string_view text, std::vector<std::string>& problems) {
    MusicRecipe m;
    for (const auto& e : RecipeReader::Read(text, problems)) {
        const std::string where = "line " + std::to_string(e.line) + ": ";
        if (e.section.empty()) {
            float f = 0;
            if (e.key == "tempo") {
                SetFloat(e, m.tempo, 20, 400, problems);
            } else if (e.key == "steps_per_beat") {
                // The fraction is dropped, so 4.9 becomes 4. The lower bound of 1 keeps
                // stepSeconds from dividing by zero.
                if (SetFloat(e, f, 1, 16, problems)) m.steps_per_beat = static_cast<int>(f);
            } else if (e.key == "volume") {
                SetFloat(e, m.volume, 0, 1, problems);
            } else {
                problems.push_back(where + "unknown key '" + e.key + "'");
            }
            continue;
        }
        // Only the last track is compared, so a name that comes back after a different section
        // starts a second track.
        if (m.tracks.empty() || m.tracks.back().name != e.section) {
            m.tracks.push_back({});
            m.tracks.back().name = e.section;
        }
        Track& t = m.tracks.back();
        if (e.key == "wave") {
            auto it = std::find_if(std::begin(kWaves), std::end(kWaves),
                                   [&](const auto& w) { return e.value == w.first; });
            if (it == std::end(kWaves))
                problems.push_back(where + "unknown wave '" + e.value + "'");
            else
                t.wave = it->second;
        } else if (e.key == "duty") {
            SetFloat(e, t.duty, 0.05f, 0.95f, problems);
        } else if (e.key == "attack") {
            SetFloat(e, t.attack, 0, 4, problems);
        } else if (e.key == "decay") {
            SetFloat(e, t.decay, 0, 4, problems);
        } else if (e.key == "sustain") {
            SetFloat(e, t.sustain, 0, 1, problems);
        } else if (e.key == "release") {
            SetFloat(e, t.release, 0, 4, problems);
        } else if (e.key == "volume") {
            SetFloat(e, t.volume, 0, 1, problems);
        } else if (e.key == "transpose") {
            float f = 0;
            if (SetFloat(e, f, -48, 48, problems)) t.transpose = static_cast<int>(f);
        } else if (e.key == "notes") {
            // Steps are appended, so several `notes` lines in a track run on from each other. "C4
            // - | ." adds three steps: note 60, a hold and a rest.
            std::string_view rest = e.value;
            while (!rest.empty()) {
                size_t sp = rest.find_first_of(" \t");
                std::string_view tok = rest.substr(0, sp);
                rest =
                    sp == std::string_view::npos ? std::string_view{} : RecipeReader::Trim(rest.substr(sp));
                if (tok.empty() || tok == "|") continue;
                if (tok == ".") {
                    t.steps.push_back({});
                } else if (tok == "-") {
                    // A hold has the same midi of -1 as a rest; only the flag tells them apart.
                    t.steps.push_back({-1, true});
                } else if (int midi = NoteToMidi(tok); midi >= 0) {
                    t.steps.push_back({midi, false});
                } else {
                    problems.push_back(where + "unknown note '" + std::string(tok) + "', taken as a rest");
                    // The unknown token still takes up a step, so later notes keep their place
                    // against the other tracks.
                    t.steps.push_back({});
                }
            }
        } else {
            problems.push_back(where + "unknown key '" + e.key + "'");
        }
    }
    return m;
}

}  // namespace engine
