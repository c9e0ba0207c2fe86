/*
 * Makes clips from recipe files and keeps them by path. Synthesise and FromPath do the slow work
 * and put their messages in a Made instead of logging, so Prefetch can run them on a worker. Load
 * takes a clip from the cache, else from a pending prefetch, else makes it on the spot, and Keep
 * then logs and stores the result. Neither map is locked, so Load, Prefetch and ClearCache belong
 * on one thread.
 */
#include "engine/audio/SoundLibrary.h"

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetFiles.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SfxrSynth.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Debug.h"
#include "engine/core/WorkerPool.h"

namespace engine {

namespace {
// What making a clip gives, away from the main thread: the clip (or none) and what to log.
struct Made {
    std::shared_ptr<const AudioClip> clip;
    std::vector<std::string> warnings;
};

Made Synthesise(std::string name, std::string_view text, bool music) {
    Made made;
    std::vector<std::string> problems;
    std::vector<int16_t> pcm;
    if (music)
        pcm = MusicSynth::Render(MusicRecipe::Parse(text, problems));
    else
        pcm = SfxrSynth::Render(SoundRecipe::Parse(text, problems));
    for (const auto& p : problems) made.warnings.push_back("[sound] " + name + ": " + p);
    if (pcm.empty())
        made.warnings.push_back("[sound] " + name + ": the recipe makes no sound");
    else
        made.clip = std::make_shared<AudioClip>(std::move(name), std::move(pcm));
    return made;
}

Made FromPath(const std::string& path) {
    // The effect is tried first: if both files can be read, the .sfx wins and the .music is never
    // opened.
    for (const auto& [ext, music] : {std::pair{".sfx", false}, std::pair{".music", true}}) {
        const auto file = AssetFiles::Resolve(path + ext);
        if (auto text = AssetFiles::ReadText(file)) {
            // The clip is named after the last part of the path: "Sound/token" gives "token".
            const auto slash = path.rfind('/');
            return Synthesise(slash == std::string::npos ? path : path.substr(slash + 1), *text, music);
        }
    }
    return {nullptr, {"[sound] no recipe for '" + path + "' (.sfx or .music)"}};
}

// A prefetch under way. The worker's task shares ownership of made, so its target stays alive even
// after this entry leaves the map.
struct Pending {
    std::shared_ptr<WorkerPool::Batch> batch = std::make_shared<WorkerPool::Batch>();
    std::shared_ptr<Made> made = std::make_shared<Made>();
};

// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

std::map<std::string, Pending, std::less<>>& PendingClips() {
    static std::map<std::string, Pending, std::less<>> pending;
    return pending;
}

std::shared_ptr<const AudioClip> Keep(const std::string& path, const Made& made) {
    for (const auto& w : made.warnings) Debug::LogWarning(w);
    // A null clip is stored as well, so a missing recipe is logged once and not tried again until
    // ClearCache.
    Cache().emplace(path, made.clip);
    return made.clip;
}
}  // namespace

// Skips the cache: each call synthesises anew.
std::shared_ptr<const AudioClip> SoundLibrary::FromRecipeText(std::string name, std::string_view text,
                                                              bool music) {
    const Made made = Synthesise(std::move(name), text, music);
    for (const auto& w : made.warnings) Debug::LogWarning(w);
    return made.clip;
}

std::shared_ptr<const AudioClip> SoundLibrary::Load(std::string_view path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    if (auto it = PendingClips().find(path); it != PendingClips().end()) {
        // Copied because the erase destroys the map's entry.
        const Pending pending = it->second;
        PendingClips().erase(it);
        // made belongs to the worker until the batch is done, so it may be read only after this
        // wait.
        WorkerPool::Shared().Wait(*pending.batch);
        return Keep(std::string(path), *pending.made);
    }
    return Keep(std::string(path), FromPath(std::string(path)));
}

void SoundLibrary::Prefetch(std::string_view path) {
    // A path already made or under way is left alone, so repeated calls cost no second synthesis.
    if (Cache().count(path) || PendingClips().count(path)) return;
    Pending pending;
    WorkerPool::Shared().Post(pending.batch,
                              [made = pending.made, p = std::string(path)] { *made = FromPath(p); });
    PendingClips().emplace(std::string(path), std::move(pending));
}

void SoundLibrary::ClearCache() {
    // Clips still pending are waited for and then dropped, along with their warnings.
    for (auto& [path, pending] : PendingClips()) WorkerPool::Shared().Wait(*pending.batch);
    PendingClips().clear();
    Cache().clear();
}

}  // namespace engine
