#include "engine/assets/SpriteAtlas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <system_error>

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AtlasPacker.h"
#include "engine/assets/SvgInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Graphics.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
// Free pixels on each side of a packed sprite. Neighbours are at least 4 apart, so extruding 2
// from each does not overlap.
constexpr int kPadding = 2;
// Pictures with a texture of their own are rasterised in bands of about this many rows, several at once.
constexpr int kBandRows = 192;

struct Source {
    std::string name;
    // Kept past the layout because the raster jobs call Fit on this text.
    std::string svg;
    SvgInfo info;
};

// Where a sprite's pixels go: a page and the rectangle in it.
struct Placement {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

struct Page {
    int w = 0, h = 0;
    PixelImage image;  // empty without a rasteriser
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

// Everything a build makes away from the main thread. Jobs write only their own sprite's rectangle of
// a page, and messages go to the log when the build is finished, on the main thread.
struct SpriteAtlas::Plan {
    std::string name;
    fs::path folder;
    float askedScale = 1, scale = 1;  // scale: what it fitted at (the worker may lower it)
    int maxTexture = 8192;
    std::shared_ptr<SvgRasterizer> raster;  // null: sizes only
    Clock::time_point asked;

    std::shared_ptr<WorkerPool::Batch> batch = std::make_shared<WorkerPool::Batch>();
    // Written by the reading job, read after the batch is done.
    bool found = false, packed = false;
    std::vector<Source> sources;
    std::vector<Placement> placed;  // one per source
    std::vector<Page> pages;        // the packed page first, if any sprite is packed
    std::vector<std::string> warnings;
    // Guards failed alone; pixels are written without it because the jobs' rectangles do not
    // overlap.
    std::mutex failedMutex;
    std::vector<std::string> failed;  // sprites that could not be rasterised

    void Read();
    void Layout();
    void PostRasterJobs(const std::shared_ptr<Plan>& self);
    void Rasterise(size_t index, int row0, int rows);
};

namespace {
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> cache;
    return cache;
}
}  // namespace

void SpriteAtlas::Plan::Read() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; it != end && !ec; it.increment(ec))
        if (it->path().extension() == ".svg") files.push_back(it->path());
    // An existing folder without SVG files still counts as found and gives an atlas with no
    // sprites. A listing error leaves found false.
    if (ec || (files.empty() && !fs::is_directory(folder))) return;
    found = true;
    // Directory order is unspecified; sorting keeps the layout the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto text = AssetFiles::ReadText(file);
        auto info = text ? SvgInfo::Parse(*text) : std::nullopt;
        if (!info) {
            warnings.push_back("skipped " + file.filename().string() + " (unreadable or without a size)");
            continue;
        }
        sources.push_back({file.stem().string(), std::move(*text), *info});
    }
}

void SpriteAtlas::Plan::Layout() {
    // Each attempt starts over, because a smaller scale can bring a sprite under kOwnTextureArea
    // and so onto the packed page. After ten misfits packed stays false and Finish returns an
    // atlas without sprites.
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::vector<AtlasPacker::Item> items;
        std::vector<size_t> packedIndex;
        placed.assign(sources.size(), {});
        pages.assign(1, {});
        bool fits = true;
        for (size_t i = 0; i < sources.size(); ++i) {
            // Rounded up and at least 1, so no sprite vanishes: a width of 33 at scale 0.8 is 26.4
            // and takes 27 pixels.
            const int w = std::max(1, static_cast<int>(std::ceil(sources[i].info.width * scale)));
            const int h = std::max(1, static_cast<int>(std::ceil(sources[i].info.height * scale)));
            // The product is taken in 64 bits so that large sizes do not overflow. A sprite beyond
            // maxTexture gets no page of its own; it clears fits below and forces a smaller scale.
            if (w * static_cast<long long>(h) >= kOwnTextureArea && w <= maxTexture && h <= maxTexture) {
                // pages.size() is read before the push, so it is the index of the page about to be
                // added; 0 stays reserved for the packed page.
                placed[i] = {static_cast<int>(pages.size()), 0, 0, w, h};
                pages.push_back({w, h, {}});
                continue;
            }
            fits = fits && w <= maxTexture && h <= maxTexture;
            items.push_back({sources[i].name, w, h});
            packedIndex.push_back(i);
        }
        // Starts as an empty success, so a folder whose sprites all have their own pages passes
        // with a 0 x 0 packed page.
        std::optional<AtlasPacker::Result> result = AtlasPacker::Result{};
        if (!items.empty() && fits) result = AtlasPacker::Pack(items, kPadding, maxTexture);
        if (fits && result) {
            pages[0] = {result->width, result->height, {}};
            for (size_t k = 0; k < packedIndex.size(); ++k) {
                const auto& p = result->placements[k];
                placed[packedIndex[k]] = {0, p.x, p.y, p.width, p.height};
            }
            packed = true;
            return;
        }
        // From 1 the scale goes to 0.8, 0.64 and so on; askedScale keeps the request, which Fits
        // compares.
        scale *= 0.8f;  // too much for one texture: trade sharpness for fitting
        warnings.push_back("does not fit one texture, rasterising smaller");
    }
}

void SpriteAtlas::Plan::Rasterise(size_t index, int row0, int rows) {
    const Source& s = sources[index];
    const Placement& p = placed[index];
    // Stretched to fill its rectangle exactly (or that band of it); as it comes if it cannot be.
    std::optional<PixelImage> img;
    // The fallback draws the whole picture, so only a job covering all rows may use it; a band
    // that Fit refuses is recorded as failed.
    if (auto fitted = SvgInfo::Fit(s.svg, p.w, p.h, row0, rows))
        img = raster->Rasterize(*fitted, p.w, rows);
    else if (row0 == 0 && rows == p.h)
        img = raster->Rasterize(s.svg, p.w, p.h);
    if (!img) {
        std::lock_guard lock(failedMutex);
        failed.push_back(s.name);
        return;
    }
    Page& page = pages[static_cast<size_t>(p.page)];
    page.image.Blit(*img, p.x, p.y + row0);
    // A packed sprite is drawn in one job, so its edges are complete when they are copied
    // outwards. Pages of their own have no neighbours to keep apart.
    if (p.page == 0) page.image.ExtrudeEdges(p.x, p.y, p.w, p.h, kPadding);
}

// Runs at the end of the reading job, when sources, placed and pages no longer change size, so the
// raster jobs can index them without a lock.
void SpriteAtlas::Plan::PostRasterJobs(const std::shared_ptr<Plan>& self) {
    if (!raster || !packed) return;
    // All images are allocated before the first job is posted, because a job may blit into its
    // page straight away.
    for (Page& page : pages)
        if (page.w > 0 && page.h > 0) page.image = PixelImage(page.w, page.h);
    WorkerPool& pool = WorkerPool::Shared();
    for (size_t i = 0; i < sources.size(); ++i) {
        const Placement& p = placed[i];
        // A sprite of its own page is cut into bands when its SVG allows it; packed ones are small.
        const bool bands = p.page > 0 && p.h >= 2 * kBandRows &&
                           SvgInfo::Fit(sources[i].svg, p.w, p.h, 0, p.h / 2).has_value();
        // A 500-row sprite gives 500 / 192 = 2 bands, rows 0 to 249 and 250 to 499. The cap grows
        // with the thread count, so a very tall picture gets taller bands instead of ever more
        // jobs.
        const int n = bands ? std::clamp(p.h / kBandRows, 1, 2 * pool.threads() + 2) : 1;
        // Ahead of work asked for later: the atlas asked for first is ready first.
        for (int b = 0; b < n; ++b) {
            // One band's end and the next one's start come from the same formula, so rounding
            // leaves no gap or overlap.
            const int row0 = p.h * b / n, row1 = p.h * (b + 1) / n;
            pool.Post(
                batch, [self, i, row0, row1] { self->Rasterise(i, row0, row1 - row0); }, true);
        }
    }
}

// An atlas's pages made again when the device lost its textures: the same sprites laid out and
// rasterised as before (at the scale the atlas fitted at, so the layout is the same), every page at once
// on the workers; each page's texture takes its own. The page of a texture taken twice is made afresh.
struct SpriteAtlas::Remake {
    std::string name;
    fs::path folder;
    Target target;
    std::vector<PixelImage> pages;  // made and not taken yet

    PixelImage Take(size_t page) {
        if (page >= pages.size() || pages[page].empty()) {
            auto plan = Start(folder, target, name);
            WorkerPool::Shared().Wait(*plan->batch);
            std::sort(plan->failed.begin(), plan->failed.end());
            for (const auto& f : plan->failed)
                Debug::LogWarning("[atlas] " + name + ": could not rasterise " + f);
            pages.clear();
            for (Page& p : plan->pages) pages.push_back(std::move(p.image));
        }
        PixelImage out;
        if (page < pages.size()) std::swap(out, pages[page]);
        return out;
    }
};

SpriteAtlas::Target SpriteAtlas::CurrentTarget() {
    Target t;
    t.scale = Graphics::displayScale();
    RenderDevice& device = Graphics::device();
    t.maxTexture = device.maxTextureSize();
    // Without a rasteriser the atlas still gets sizes and rectangles, but its textures stay null.
    if (device.drawsPixels()) t.raster = Graphics::svg();
    return t;
}

bool SpriteAtlas::Fits(const Plan& plan, const Target& target) {
    // Compares the asked scale, since Layout may lower the other one on a worker. A plan made for
    // a smaller texture limit still fits a device with a larger one.
    return plan.askedScale == (target.scale > 0 ? target.scale : 1) && plan.maxTexture <= target.maxTexture &&
           (plan.raster != nullptr) == (target.raster != nullptr);
}

std::shared_ptr<SpriteAtlas::Plan> SpriteAtlas::Start(const fs::path& folder, const Target& target,
                                                      std::string name) {
    auto plan = std::make_shared<Plan>();
    plan->name = name.empty() ? folder.filename().string() : std::move(name);
    plan->folder = folder;
    plan->askedScale = plan->scale = target.scale > 0 ? target.scale : 1;
    plan->maxTexture = target.maxTexture;
    plan->raster = target.raster;
    plan->asked = Clock::now();
    // The job holds a reference to the plan, and so does each raster job, so a plan dropped from
    // Pending lives until they are done.
    WorkerPool::Shared().Post(plan->batch, [plan] {
        plan->Read();
        plan->Layout();
        plan->PostRasterJobs(plan);
    });
    return plan;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Finish(Plan& plan) {
    const auto waitFrom = Clock::now();
    WorkerPool::Shared().Wait(*plan.batch);
    const double waited = Ms(Clock::now() - waitFrom);
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = plan.name;
    atlas->deviceGeneration_ = Graphics::deviceGeneration();  // its textures are made now, on this device
    for (const auto& w : plan.warnings) Debug::LogWarning("[atlas] " + plan.name + ": " + w);
    if (!plan.found) {
        Debug::LogWarning("[atlas] " + plan.name + ": no sprite folder at " + plan.folder.string());
        return atlas;
    }
    if (!plan.packed) {
        Debug::LogError("[atlas] " + plan.name + ": sprites cannot be packed");
        return atlas;
    }
    std::sort(plan.failed.begin(), plan.failed.end());
    for (const auto& f : plan.failed)
        Debug::LogWarning("[atlas] " + plan.name + ": could not rasterise " + f);
    atlas->scale_ = plan.scale;

    std::vector<std::shared_ptr<Texture>> textures(plan.pages.size());
    if (plan.raster) {
        RenderDevice& device = Graphics::device();
        auto remake = std::make_shared<Remake>(
            Remake{plan.name, plan.folder, {plan.scale, plan.maxTexture, plan.raster}, {}});
        for (size_t i = 0; i < plan.pages.size(); ++i) {
            if (plan.pages[i].image.empty()) continue;
            textures[i] = device.CreateTexture(plan.pages[i].image);
            plan.pages[i].image = PixelImage();  // the device has its pixels now
            if (textures[i]) textures[i]->setSource([remake, i] { return remake->Take(i); });
            atlas->textures_ += textures[i] ? 1 : 0;
        }
    }
    atlas->texture_ = textures.empty() ? nullptr : textures[0];
    for (size_t i = 0; i < plan.sources.size(); ++i) {
        const Placement& p = plan.placed[i];
        const Source& src = plan.sources[i];
        auto sprite = std::make_shared<Sprite>();
        sprite->name = src.name;
        sprite->texture = textures[static_cast<size_t>(p.page)];
        sprite->textureRect = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.w),
                               static_cast<float>(p.h)};
        sprite->size = {src.info.width, src.info.height};
        if (src.info.slice) sprite->border = *src.info.slice;
        atlas->sprites_[sprite->name] = std::move(sprite);
    }
    const int own = static_cast<int>(plan.pages.size()) - 1;
    Debug::Log("[atlas] " + plan.name + ": " + std::to_string(plan.sources.size()) + " sprites in " +
               std::to_string(plan.pages[0].w) + "x" + std::to_string(plan.pages[0].h) +
               (own > 0 ? " and " + std::to_string(own) + " of their own" : std::string()) +
               " (ready after " + std::to_string(std::lround(Ms(Clock::now() - plan.asked))) + " ms, " +
               std::to_string(std::lround(waited)) + " ms waited)");
    return atlas;
}

std::map<std::string, std::shared_ptr<SpriteAtlas::Plan>, std::less<>>& SpriteAtlas::Pending() {
    static std::map<std::string, std::shared_ptr<Plan>, std::less<>> pending;
    return pending;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    auto& cache = Cache();
    // A cached atlas whose texture belongs to an earlier device is built again.
    if (auto it = cache.find(path);
        it != cache.end() && it->second->deviceGeneration_ == Graphics::deviceGeneration())
        return it->second;
    std::shared_ptr<Plan> plan;
    const Target target = CurrentTarget();
    if (auto it = Pending().find(path); it != Pending().end()) {
        // A prefetch serves if it was made for the screen and device there are now.
        if (Fits(*it->second, target))
            plan = it->second;
        else
            Debug::Log("[atlas] " + std::string(path) + ": prefetched for another screen, built again");
        // Removed whether it fits or not; an unfit plan just runs out its jobs.
        Pending().erase(it);
    }
    if (!plan) plan = Start(AssetFiles::Resolve(path), target, std::string(path));
    auto atlas = Finish(*plan);
    // Failed builds are cached too, so a missing folder is not looked for again until ClearCache
    // or a new device.
    cache[std::string(path)] = atlas;
    return atlas;
}

void SpriteAtlas::Prefetch(std::string_view path) {
    Prefetch(path, CurrentTarget());
}

void SpriteAtlas::Prefetch(std::string_view path, const Target& target) {
    if (auto it = Cache().find(path);
        it != Cache().end() && it->second->deviceGeneration_ == Graphics::deviceGeneration())
        return;
    // One under way for this target serves; one for another is left to finish unused.
    if (auto it = Pending().find(path); it != Pending().end() && Fits(*it->second, target)) return;
    Pending()[std::string(path)] = Start(AssetFiles::Resolve(path), target, std::string(path));
}

void SpriteAtlas::TakeFinished() {
    auto& pending = Pending();
    if (pending.empty()) return;
    const Target target = CurrentTarget();
    for (auto it = pending.begin(); it != pending.end();) {
        if (!it->second->batch->done() || !Fits(*it->second, target)) {
            ++it;
            continue;
        }
        Cache()[it->first] = Finish(*it->second);
        it = pending.erase(it);
    }
}

void SpriteAtlas::ClearCache() {
    // Waits first, so that no prefetch job is still running when this returns. Dropping the cache
    // then releases its hold on the atlases and their textures.
    for (auto& [path, plan] : Pending()) WorkerPool::Shared().Wait(*plan->batch);
    Pending().clear();
    Cache().clear();
}

// Goes past both the cache and Pending, so each call builds anew and waits for it. A scale of 0 or
// less becomes 1 in Start.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Build(const fs::path& folder, float scale, std::string name) {
    Target target = CurrentTarget();
    target.scale = scale;
    return Finish(*Start(folder, target, std::move(name)));
}

SpriteRef SpriteAtlas::GetSprite(std::string_view spriteName) const {
    if (auto it = sprites_.find(spriteName); it != sprites_.end()) return it->second;
    // The map serves as a set: a missing name is logged once per atlas, however often it is asked
    // for.
    if (!reportedMissing_.contains(spriteName)) {
        reportedMissing_.emplace(std::string(spriteName), true);
        Debug::LogWarning("[atlas] " + name_ + ": no sprite '" + std::string(spriteName) + "'");
    }
    return nullptr;
}

// Asks without the warning that GetSprite logs for a missing name.
bool SpriteAtlas::HasSprite(std::string_view spriteName) const {
    return sprites_.find(spriteName) != sprites_.end();
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names;
    for (const auto& [n, s] : sprites_) names.push_back(n);
    return names;
}

}  // namespace engine
