/*
 * Plays clips through SDL_mixer, where a voice number is a mixer channel number and used_ records
 * which channels are taken. The constructor brings up the audio subsystem, then the device; if
 * either fails, ok_ stays false and the voice methods do nothing. Play turns a clip into a chunk
 * on first use and keeps it in chunks_ until the destructor.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("[audio] no audio: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The subsystem stays up until the end: quitting it now would wait for SDL's device-watching
        // thread (about 100 ms of the boot with ALSA and no sound card).
        Debug::LogWarning(std::string("[audio] cannot open the audio device: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(32);
    // Must stay as long as the mixer's channel list, since its size is also the range check for
    // voices.
    used_.assign(32, false);
    ok_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    Debug::Log(std::string("[audio] SDL_mixer on ") + (driver ? driver : "?"));
}

SdlAudioBackend::~SdlAudioBackend() {
    if (ok_) {
        // Channels stop before their chunks are freed, and chunks are freed while the mixer is
        // still open.
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::OpenVoice() {
    if (!ok_) return -1;
    auto it = std::find(used_.begin(), used_.end(), false);
    if (it == used_.end()) {
        // When all are taken the channels double: with 32 in use there are then 64, and the new
        // voice is 32, the first added.
        const size_t n = used_.size();
        Mix_AllocateChannels(static_cast<int>(n * 2));
        used_.resize(n * 2, false);
        it = used_.begin() + static_cast<std::ptrdiff_t>(n);
    }
    *it = true;
    return static_cast<int>(it - used_.begin());
}

void SdlAudioBackend::CloseVoice(int voice) {
    if (!ok_ || voice < 0 || voice >= static_cast<int>(used_.size())) return;
    Mix_HaltChannel(voice);
    used_[static_cast<size_t>(voice)] = false;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
    const std::vector<uint8_t> wav = clip.ToWav();
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 makes the mixer close rw. The chunk holds its own converted samples, so wav may go at
    // the end of this method.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Debug::LogWarning("[audio] cannot load " + clip.name() + ": " + Mix_GetError());
    // A failed load is kept as null too, so the clip is neither converted nor warned about again.
    chunks_[clip.id()] = chunk;
    return chunk;
}

void SdlAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!ok_ || !clip || voice < 0 || voice >= static_cast<int>(used_.size())) return;
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (!chunk) return;
    // Clamped before scaling to the mixer's 0 .. 128: a volume of 0.5 gives 64.
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0)
        Debug::LogWarning("[audio] cannot play " + clip->name() + ": " + Mix_GetError());
    // A sound started during a pause is held at once, and SetPaused(false) lets it go with the
    // rest.
    if (paused_) Mix_Pause(voice);
}

void SdlAudioBackend::Stop(int voice) {
    if (ok_ && voice >= 0 && voice < static_cast<int>(used_.size())) Mix_HaltChannel(voice);
}

// A paused channel still counts as playing, since Mix_Playing does not look at pauses.
bool SdlAudioBackend::IsPlaying(int voice) const {
    return ok_ && voice >= 0 && voice < static_cast<int>(used_.size()) && Mix_Playing(voice) != 0;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (ok_ && voice >= 0 && voice < static_cast<int>(used_.size()))
        Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (!ok_ || paused == paused_) return;
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
