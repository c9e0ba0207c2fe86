#include "engine/assets/SpriteAtlas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AtlasPacker.h"
#include "engine/assets/SvgInfo.h"
#include "engine/core/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int kPadding = 2;

std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> cache;
    return cache;
}

struct Source {
    std::string name;
    std::string svg;
    SvgInfo info;
};
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    auto& cache = Cache();
    // A cached atlas whose texture belongs to an earlier device is built again.
    if (auto it = cache.find(path);
        it != cache.end() && it->second->deviceGeneration_ == Graphics::deviceGeneration())
        return it->second;
    auto atlas = Build(AssetFiles::Resolve(path), Graphics::displayScale(), std::string(path));
    cache[std::string(path)] = atlas;
    return atlas;
}

void SpriteAtlas::ClearCache() {
    Cache().clear();
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Build(const fs::path& folder, float scale, std::string name) {
    const auto started = std::chrono::steady_clock::now();
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = name.empty() ? folder.filename().string() : std::move(name);
    atlas->deviceGeneration_ = Graphics::deviceGeneration();
    if (!(scale > 0)) scale = 1;

    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; it != end && !ec; it.increment(ec))
        if (it->path().extension() == ".svg") files.push_back(it->path());
    if (ec || (files.empty() && !fs::is_directory(folder))) {
        Debug::LogWarning("[atlas] " + atlas->name_ + ": no sprite folder at " + folder.string());
        return atlas;
    }
    std::sort(files.begin(), files.end());

    std::vector<Source> sources;
    for (const auto& file : files) {
        auto text = AssetFiles::ReadText(file);
        auto info = text ? SvgInfo::Parse(*text) : std::nullopt;
        if (!info) {
            Debug::LogWarning("[atlas] " + atlas->name_ + ": skipped " + file.filename().string() +
                              " (unreadable or without a size)");
            continue;
        }
        sources.push_back({file.stem().string(), std::move(*text), *info});
    }

    RenderDevice& device = Graphics::device();
    SvgRasterizer* raster = device.drawsPixels() ? Graphics::svg() : nullptr;
    std::optional<AtlasPacker::Result> packed;
    std::vector<AtlasPacker::Item> items;
    for (int attempt = 0; attempt < 10; ++attempt) {
        items.clear();
        for (const auto& s : sources)
            items.push_back({s.name, std::max(1, static_cast<int>(std::ceil(s.info.width * scale))),
                             std::max(1, static_cast<int>(std::ceil(s.info.height * scale)))});
        packed = AtlasPacker::Pack(items, kPadding, device.maxTextureSize());
        if (packed) break;
        scale *= 0.8f;  // too much for one texture: trade sharpness for fitting
        Debug::LogWarning("[atlas] " + atlas->name_ + ": does not fit one texture, rasterising smaller");
    }
    if (!packed) {
        Debug::LogError("[atlas] " + atlas->name_ + ": sprites cannot be packed");
        return atlas;
    }
    atlas->scale_ = scale;

    if (raster && !sources.empty()) {
        PixelImage page(packed->width, packed->height);
        for (size_t i = 0; i < sources.size(); ++i) {
            const auto& p = packed->placements[i];
            auto img = raster->Rasterize(sources[i].svg, p.width, p.height);
            if (!img) {
                Debug::LogWarning("[atlas] " + atlas->name_ + ": could not rasterise " + sources[i].name);
                continue;
            }
            page.Blit(*img, p.x, p.y);
            page.ExtrudeEdges(p.x, p.y, p.width, p.height, kPadding);
        }
        atlas->texture_ = device.CreateTexture(page);
    }

    for (size_t i = 0; i < sources.size(); ++i) {
        const auto& p = packed->placements[i];
        auto sprite = std::make_shared<Sprite>();
        sprite->name = sources[i].name;
        sprite->texture = atlas->texture_;
        sprite->textureRect = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.width),
                               static_cast<float>(p.height)};
        sprite->size = {sources[i].info.width, sources[i].info.height};
        if (sources[i].info.slice) sprite->border = *sources[i].info.slice;
        atlas->sprites_[sprite->name] = std::move(sprite);
    }
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Debug::Log("[atlas] " + atlas->name_ + ": " + std::to_string(sources.size()) + " sprites in " +
               std::to_string(packed->width) + "x" + std::to_string(packed->height) + " (" +
               std::to_string(static_cast<int>(std::lround(ms))) + " ms)");
    return atlas;
}

SpriteRef SpriteAtlas::GetSprite(std::string_view spriteName) const {
    if (auto it = sprites_.find(spriteName); it != sprites_.end()) return it->second;
    if (!reportedMissing_.contains(spriteName)) {
        reportedMissing_.emplace(std::string(spriteName), true);
        Debug::LogWarning("[atlas] " + name_ + ": no sprite '" + std::string(spriteName) + "'");
    }
    return nullptr;
}

bool SpriteAtlas::HasSprite(std::string_view spriteName) const {
    return sprites_.find(spriteName) != sprites_.end();
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names;
    for (const auto& [n, s] : sprites_) names.push_back(n);
    return names;
}

}  // namespace engine
