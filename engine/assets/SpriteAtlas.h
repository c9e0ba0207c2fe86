#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// A folder of SVG files, one sprite each, rasterised at load at the display scale and packed into one
// texture; sprites as large as a background get a texture of their own instead, so the page's shelves
// never pad around them and their blank parts can be skipped when drawn. A sprite is named after its
// file without ".svg". Loads are cached by path, so every AtlasImage naming "UI/Atlas/atlas_ui" shares
// one atlas.
//
// The SVGs are read and rasterised on worker threads (a large picture in bands, several at once); the
// textures are made on the calling thread, which helps with the work while it waits.
class SpriteAtlas {
public:
    // `path` is relative to the asset root ("UI/Atlas/atlas_object"). A missing folder gives an empty
    // atlas and a log line, never null.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view path);
    // Starts building the atlas at `path` in the background, at the display scale and for the device
    // as they are now, so a later Load finds it ready or nearly so. A Load at another scale or device
    // builds afresh.
    static void Prefetch(std::string_view path);
    // Builds from any folder at an explicit scale (tests, tools); not cached.
    static std::shared_ptr<SpriteAtlas> Build(const std::filesystem::path& folder, float scale,
                                              std::string name = "");
    // Forgets the loaded atlases, after the work of any prefetch still under way has finished.
    static void ClearCache();
    // Sprites whose rasterised area reaches this get a texture of their own.
    static constexpr int kOwnTextureArea = 1024 * 512;

    const std::string& name() const { return name_; }
    // nullptr (and one log line per name) when the atlas has no such sprite.
    SpriteRef GetSprite(std::string_view spriteName) const;
    bool HasSprite(std::string_view spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    std::vector<std::string> spriteNames() const;
    // The page of packed sprites (null when there is none, or in headless runs).
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // How many textures the atlas holds: the page and one per large sprite.
    int textureCount() const { return textures_; }
    float scale() const { return scale_; }

private:
    struct Plan;
    static std::map<std::string, std::shared_ptr<Plan>, std::less<>>& Pending();
    static std::shared_ptr<Plan> Start(const std::filesystem::path& folder, float scale, std::string name);
    static std::shared_ptr<SpriteAtlas> Finish(Plan& plan);

    std::string name_;
    float scale_ = 1;
    int deviceGeneration_ = 0;
    std::shared_ptr<Texture> texture_;
    int textures_ = 0;
    std::map<std::string, SpriteRef, std::less<>> sprites_;
    mutable std::map<std::string, bool, std::less<>> reportedMissing_;
};

}  // namespace engine
