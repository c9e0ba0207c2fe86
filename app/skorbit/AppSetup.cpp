/*
 * Opens the first scene, turns option words into service settings, writes a frame out as a PNG and
 * empties the resource caches. A game calls Start at its beginning and ReleaseGraphics at its end,
 * and the other two can be called without either.
 */
#include "AppSetup.h"

#include <cstdio>

#include "Scenes.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/sdl/SdlImageIO.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextCache.h"
#include "game/scenes/MainScene.h"

using namespace engine;

namespace AppSetup {

bool Start(const std::string& scene) {
    // Registration runs even when a scene is named, because the search below goes through the
    // registered scenes by build index.
    const std::string first = RegisterScenes();
    // The game's pictures and sounds are made on worker threads while the boot scene runs.
    if (scene.empty() || scene == MainScene::kName) MainScene::Preload();
    if (scene.empty()) {
        SceneManager::LoadScene(first);
        return true;
    }
    // The list gathers the names passed over, so it is complete only when no scene matched.
    std::string names;
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i) {
        const std::string name = SceneManager::GetSceneNameByBuildIndex(i);
        if (name == scene) {
            SceneManager::LoadScene(scene);
            return true;
        }
        names += (names.empty() ? "" : ", ") + name;
    }
    std::fprintf(stderr, "skorbit: there is no scene named '%s'; the scenes are: %s\n", scene.c_str(),
                 names.c_str());
    return false;
}

DesktopServices::Options Services(const std::string& ads, const std::string& store,
                                  const std::string& account, std::uint32_t seed) {
    DesktopServices::Options s;
    // An unknown word quietly becomes the default mode, so a caller that must refuse one has to
    // test it with ParseMode first, as RunReplay does.
    s.ads = DesktopAdsSdk::ParseMode(ads).value_or(DesktopAdsSdk::Mode::Fill);
    s.store = DesktopStoreSdk::ParseMode(store).value_or(DesktopStoreSdk::Mode::Ok);
    // Only the word "none" clears the account; other text, even an empty string, is stored as
    // given.
    if (account == "none")
        s.account.reset();
    else
        s.account = account;
    s.seed = seed;
    return s;
}

bool SaveScreenshot(const std::optional<PixelImage>& img, const std::string& file) {
    if (!img) return false;
    if (!SdlImageIO::SavePng(*img, file)) return false;
    Debug::Log("[app] screenshot " + file + " (" + std::to_string(img->width()) + "x" +
               std::to_string(img->height()) + ")");
    return true;
}

void ReleaseGraphics() {
    SpriteAtlas::ClearCache();
    SoundLibrary::ClearCache();
    Graphics::textCache().Clear();
}

}  // namespace AppSetup
