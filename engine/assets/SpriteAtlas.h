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
// texture. A sprite is named after its file without ".svg". Loads are cached by path, so every
// AtlasImage naming "UI/Atlas/atlas_ui" shares one atlas.
class SpriteAtlas {
public:
    // `path` is relative to the asset root ("UI/Atlas/atlas_object"). A missing folder gives an empty
    // atlas and a log line, never null.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view path);
    // Builds from any folder at an explicit scale (tests, tools); not cached.
    static std::shared_ptr<SpriteAtlas> Build(const std::filesystem::path& folder, float scale,
                                              std::string name = "");
    static void ClearCache();

    const std::string& name() const { return name_; }
    // nullptr (and one log line per name) when the atlas has no such sprite.
    SpriteRef GetSprite(std::string_view spriteName) const;
    bool HasSprite(std::string_view spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    std::vector<std::string> spriteNames() const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    float scale() const { return scale_; }

private:
    std::string name_;
    float scale_ = 1;
    int deviceGeneration_ = 0;
    std::shared_ptr<Texture> texture_;
    std::map<std::string, SpriteRef, std::less<>> sprites_;
    mutable std::map<std::string, bool, std::less<>> reportedMissing_;
};

}  // namespace engine
