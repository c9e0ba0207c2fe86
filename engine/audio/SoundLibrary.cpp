#include "engine/audio/SoundLibrary.h"

#include <map>
#include <string>

#include "engine/assets/AssetFiles.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SfxrSynth.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const AudioClip> SoundLibrary::FromRecipeText(std::string name, std::string_view text,
                                                              bool music) {
    std::vector<std::string> problems;
    std::vector<int16_t> pcm;
    if (music)
        pcm = MusicSynth::Render(MusicRecipe::Parse(text, problems));
    else
        pcm = SfxrSynth::Render(SoundRecipe::Parse(text, problems));
    for (const auto& p : problems) Debug::LogWarning("[sound] " + name + ": " + p);
    if (pcm.empty()) {
        Debug::LogWarning("[sound] " + name + ": the recipe makes no sound");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

std::shared_ptr<const AudioClip> SoundLibrary::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    bool found = false;
    for (const auto& [ext, music] : {std::pair{".sfx", false}, std::pair{".music", true}}) {
        const auto file = AssetFiles::Resolve(std::string(path) + ext);
        if (auto text = AssetFiles::ReadText(file)) {
            found = true;
            const auto slash = path.rfind('/');
            clip = FromRecipeText(
                std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), *text, music);
            break;
        }
    }
    if (!found) Debug::LogWarning("[sound] no recipe for '" + std::string(path) + "' (.sfx or .music)");
    cache.emplace(std::string(path), clip);
    return clip;
}

void SoundLibrary::ClearCache() {
    Cache().clear();
}

}  // namespace engine
