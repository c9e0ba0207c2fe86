#pragma once

namespace engine {

class AudioBackend;
class NullAudioBackend;

// The process's audio output. The SDL backend installs SDL_mixer at start-up; otherwise (headless,
// tests, or when no audio device opens) a silent backend answers, so sources always work.
class Audio {
public:
    static AudioBackend& backend();
    static void SetBackend(AudioBackend* backend);  // nullptr: back to the silent one
    // Bumped whenever the backend changes, so sources reopen their voices.
    static int generation();
    static NullAudioBackend& silent();
};

}  // namespace engine
