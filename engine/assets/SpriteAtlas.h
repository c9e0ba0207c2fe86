#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SvgRasterizer;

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
    // What an atlas is built for: the display scale, the largest texture side the device takes, and
    // the rasteriser (none: sizes only, as headless).
    struct Target {
        float scale = 1;
        int maxTexture = 4096;
        std::shared_ptr<SvgRasterizer> raster;
    };
    // The display and device as they are now.
    static Target CurrentTarget();
    // Starts building the atlas at `path` in the background, so a later Load finds it ready or nearly
    // so: for the display and device as they are now, or for a given target (one known before the
    // window exists). A Load whose display or device the build does not fit builds afresh.
    static void Prefetch(std::string_view path);
    static void Prefetch(std::string_view path, const Target& target);
    // Builds from any folder at an explicit scale (tests, tools); not cached.
    static std::shared_ptr<SpriteAtlas> Build(const std::filesystem::path& folder, float scale,
                                              std::string name = "");
    // Takes the prefetches whose work is done and that fit the screen and device there are now: their
    // textures are made now (once a frame, after it is drawn), not in the frame that loads them.
    static void TakeFinished();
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
    struct Remake;
    static std::map<std::string, std::shared_ptr<Plan>, std::less<>>& Pending();
    static std::shared_ptr<Plan> Start(const std::filesystem::path& folder, const Target& target,
                                       std::string name);
    // Whether what the plan makes serves `target`: the same scale and rasteriser kind, textures it can take.
    static bool Fits(const Plan& plan, const Target& target);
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
