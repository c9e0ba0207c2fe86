/*
 * Keeps one process-wide choice of output in a state built on first use, answering with the silent
 * backend until another is installed.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
struct State {
    NullAudioBackend silent;
    AudioBackend* backend = nullptr;
    int generation = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

AudioBackend& Audio::backend() {
    return S().backend ? *S().backend : S().silent;
}

void Audio::SetBackend(AudioBackend* backend) {
    // Setting the same backend again leaves the generation alone, so sources keep their open
    // voices.
    if (S().backend == backend) return;
    S().backend = backend;
    ++S().generation;
}

int Audio::generation() {
    return S().generation;
}
NullAudioBackend& Audio::silent() {
    return S().silent;
}

}  // namespace engine
