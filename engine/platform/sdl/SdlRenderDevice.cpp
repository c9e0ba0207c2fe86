#include "engine/platform/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/platform/sdl/PixelTiles.h"
#include "engine/platform/sdl/ScaledDraw.h"
#include "engine/platform/sdl/SdlSpriteCopies.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextCache.h"

namespace engine {

struct SdlRenderDevice::SoftwareBlit {
    bool handled = false;              // false: draw the quad the plain way
    const uint32_t* pixels = nullptr;  // of the picture drawn from; none: nothing shows
    int pitch = 0;
    SDL_Rect src{}, dst{};
    uint8_t alpha = 255;
    bool covers = false;  // opaque, copied without blending
    // A large picture's blank tiles are skipped (src is then in the tiles' picture).
    const PixelTiles* tiles = nullptr;
    // A packed copy's tile blocks (`pixels` holds the blocks).
    const std::vector<int32_t>* packed = nullptr;
    // Scaled on the spot instead (a sprite changing size): `pixels` is unused.
    bool direct = false;
    ScaledDraw::Quad quad;
};

namespace {
// Pictures at least this large are blitted by runs of tiles when enough of them are blank.
constexpr int kTiledBlitArea = 256 * 256;

// The order of a pixel's bytes in textures and in the frame the software path draws into, so its own
// blits and fills need no conversion. ARGB8888 is what SDL's renderers keep natively, and in software
// it is the format its fast blend and colour-mod blitters are made for (other orders fall to a slow
// per-pixel path). A browser's canvas takes R, G, B, A in memory order, which SDL's framebuffer there
// keeps: the same arithmetic on the other order.
#ifdef __EMSCRIPTEN__
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ABGR8888;
constexpr int kRedShift = 0, kBlueShift = 16;
#else
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kRedShift = 16, kBlueShift = 0;
#endif
constexpr uint32_t Pack(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t{a} << 24) | (uint32_t{r} << kRedShift) | (uint32_t{g} << 8) |
           (uint32_t{b} << kBlueShift);
}

// Whether the renderer keeps a streaming texture's pixels where a lock shows them, so the software path
// can read a texture in place instead of keeping a copy of its own. SDL's software renderer does; if
// another did not, textures keep a copy.
bool PixelsStayWhereLocked(SDL_Renderer* renderer) {
    SDL_Texture* t = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, 3, 2);
    if (!t) return false;
    auto value = [](int i) { return 0x80402010u + static_cast<uint32_t>(i) * 0x01010101u; };
    bool same = false;
    void* first = nullptr;
    int firstPitch = 0;
    if (SDL_LockTexture(t, nullptr, &first, &firstPitch) == 0) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(first) + y * firstPitch)[x] =
                    value(y * 3 + x);
        SDL_UnlockTexture(t);
        void* again = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &again, &pitch) == 0) {
            same = again == first && pitch == firstPitch;
            for (int y = 0; y < 2 && same; ++y)
                for (int x = 0; x < 3 && same; ++x)
                    same = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(again) + y * pitch)[x] ==
                           value(y * 3 + x);
            SDL_UnlockTexture(t);
        }
    }
    SDL_DestroyTexture(t);
    return same;
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        const int m = std::min(info.max_texture_width, info.max_texture_height);
        maxTexture_ = m > 0 ? m : 16384;
        Debug::Log(std::string("[render] ") + info.name + (software_ ? " (software)" : " (hardware)") +
                   ", textures up to " + std::to_string(maxTexture_));
    }
    if (software_) {
        copies_ = std::make_unique<SdlSpriteCopies>();
        scaled_ = std::make_unique<ScaledDraw>();
        inPlace_ = PixelsStayWhereLocked(renderer_);
        if (!inPlace_)
            Debug::LogWarning("[render] textures keep a copy of their pixels for the software path");
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SetViewport(0, 0, w, h);
    SDL_AddEventWatch(&SdlRenderDevice::WatchEvents, this);
}

SdlRenderDevice::~SdlRenderDevice() {
    SDL_DelEventWatch(&SdlRenderDevice::WatchEvents, this);
    noticeTexture_.reset();
    for (SdlTexture* t : live_) t->Orphan();
    live_.clear();
    copies_.reset();
    scaled_.reset();
}

void SdlRenderDevice::UseSpriteCopies(bool on) {
    useCopies_ = on;
    if (!on && copies_) copies_->Clear();
}

size_t SdlRenderDevice::spriteCopies() const {
    return copies_ ? copies_->size() : 0;
}

size_t SdlRenderDevice::spriteCopyPixels() const {
    return copies_ ? copies_->pixels() : 0;
}

size_t SdlRenderDevice::spriteCopyBudget() const {
    return copies_ ? copies_->pixelBudget() : 0;
}

void SdlRenderDevice::Forget(SdlTexture* texture) {
    live_.erase(texture);
    if (copies_) copies_->Forget(texture);
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(const PixelImage& image) {
    if (image.empty()) return nullptr;
    Upload made = MakeSdlTexture(image);
    if (!made.tex) return nullptr;
    return std::make_shared<SdlTexture>(this, made.tex, image.width(), image.height(), made.pixels,
                                        made.pitch, std::move(made.own));
}

SdlRenderDevice::Upload SdlRenderDevice::MakeSdlTexture(const PixelImage& image) {
    Upload made;
    const int w = image.width(), h = image.height();
    // In kPixelFormat (see there). The software path converts straight into the renderer's own pixels,
    // which it then reads in place.
    SDL_Texture* tex = SDL_CreateTexture(
        renderer_, kPixelFormat, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    void* pixels = nullptr;
    int pitchBytes = 0;
    if (!tex || (software_ && SDL_LockTexture(tex, nullptr, &pixels, &pitchBytes) != 0)) {
        Debug::LogError(std::string("[render] cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
                        " texture: " + SDL_GetError());
        if (tex) SDL_DestroyTexture(tex);
        return made;
    }
    if (software_) {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), w * 4, kPixelFormat, pixels,
                          pitchBytes);
        if (!inPlace_) {
            made.own.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (int y = 0; y < h; ++y)
                std::memcpy(made.own.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                            static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitchBytes,
                            static_cast<size_t>(w) * 4);
        }
        SDL_UnlockTexture(tex);
        made.pixels = inPlace_ ? static_cast<const uint32_t*>(pixels) : made.own.data();
        made.pitch = inPlace_ ? pitchBytes / 4 : w;
    } else {
        std::vector<uint32_t> argb(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), w * 4, kPixelFormat,
                          argb.data(), w * 4);
        SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    made.tex = tex;
    return made;
}

int SdlRenderDevice::WatchEvents(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_DEVICE_RESET || event->type == SDL_RENDER_TARGETS_RESET)
        static_cast<SdlRenderDevice*>(self)->lost_.store(true);
    return 0;
}

void SdlRenderDevice::RestoreTextures() {
    const auto start = std::chrono::steady_clock::now();
    lost_.store(false);
    // Copies were made from the old pixels; they are made again from the new ones as they are drawn.
    if (copies_) copies_->Clear();
    int blank = 0, failed = 0;
    // Sources may make textures of their own (a text's layout) and so change the set: walk a copy.
    const std::vector<SdlTexture*> all(live_.begin(), live_.end());
    for (SdlTexture* t : all) {
        if (!live_.contains(t)) continue;
        PixelImage image;
        if (t->source()) image = t->source()();
        const size_t area = static_cast<size_t>(t->width()) * static_cast<size_t>(t->height());
        if (image.width() != t->width() || image.height() != t->height() || image.pixels().size() != area) {
            ++(t->source() ? failed : blank);
            image = PixelImage(t->width(), t->height());  // transparent
        }
        Upload made = MakeSdlTexture(image);
        if (!made.tex) {
            ++failed;
            continue;
        }
        t->Replace(made.tex, made.pixels, made.pitch, std::move(made.own));
    }
    ++restores_;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::string line = "[render] the renderer lost its textures: " + std::to_string(all.size()) +
                       " made again from their sources in " + std::to_string(ms) + " ms";
    if (blank > 0) line += ", " + std::to_string(blank) + " without a source left blank";
    if (failed > 0) line += ", " + std::to_string(failed) + " whose source failed left blank";
    if (blank > 0 || failed > 0)
        Debug::LogWarning(line);
    else
        Debug::Log(line);
}

void SdlRenderDevice::ForEachTexture(const std::function<void(SdlTexture&)>& visit) const {
    for (SdlTexture* t : live_) visit(*t);
}

void SdlRenderDevice::SetViewport(int x, int y, int w, int h) {
    vx_ = x;
    vy_ = y;
    vw_ = w;
    vh_ = h;
    // Texts kept beyond the labels on screen (which hold their own): a screen of pixels.
    const size_t screen = static_cast<size_t>(std::max(0, w)) * static_cast<size_t>(std::max(0, h));
    Graphics::textCache().SetPixelBudget(std::max<size_t>(size_t{1} << 20, screen));
    // Enough for the game's steady scenes: the background drawn at a new scale once the camera has
    // zoomed out (about one and a half screens; the stars' copy keeps only its tiles that show), and
    // the sprites on screen.
    if (copies_) copies_->SetPixelBudget(std::max<size_t>(size_t{1} << 20, screen * 5 / 2));
}

bool SdlRenderDevice::OpenFrame() {
    // A software renderer made for a window draws into the window's surface (SDL_GetWindowSurface is
    // where it finds it, so this is the same surface), one made for a surface into that one.
    SDL_Surface* target = surface_;
    if (!target)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) target = SDL_GetWindowSurface(window);
    const bool rgb32 =
        target && target->format->BytesPerPixel == 4 && target->format->Rmask == Pack(0, 0xff, 0, 0) &&
        target->format->Gmask == Pack(0, 0, 0xff, 0) && target->format->Bmask == Pack(0, 0, 0, 0xff);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (!rgb32 || target->w != outW || target->h != outH ||
        (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)) {
        if (!reportedFrame_)
            Debug::LogWarning(std::string("[render] the frame's pixels cannot be reached (") +
                              (target ? SDL_GetPixelFormatName(target->format->format) : SDL_GetError()) +
                              "): SDL draws everything");
        reportedFrame_ = true;
        return false;
    }
    open_ = target;
    const int pitch = target->pitch / 4;
    frame_ = {static_cast<uint32_t*>(target->pixels) + static_cast<ptrdiff_t>(vy_) * pitch + vx_, pitch};
    frameW_ = target->w - vx_;
    frameH_ = target->h - vy_;
    return true;
}

void SdlRenderDevice::CloseFrame() {
    if (open_ && SDL_MUSTLOCK(open_)) SDL_UnlockSurface(open_);
    open_ = nullptr;
    frame_ = {};
}

void SdlRenderDevice::SyncWithSdl() {
    // Draws SDL still holds in its queue (it may batch them) land before ours.
    if (sdlDrew_) SDL_RenderFlush(renderer_);
    sdlDrew_ = false;
}

SDL_Rect SdlRenderDevice::OnFrame(const SDL_Rect& clip) const {
    const SDL_Rect frame{-vx_, -vy_, frameW_ + vx_, frameH_ + vy_};
    SDL_Rect out{0, 0, 0, 0};
    SDL_IntersectRect(&clip, &frame, &out);
    return out;
}

std::optional<size_t> SdlRenderDevice::Cover(const DrawList& frame) const {
    for (size_t i = frame.commands.size(); i-- > 0;) {
        const auto& cmd = frame.commands[i];
        if (cmd.kind != DrawList::Command::Kind::Quad || cmd.clip >= 0 || cmd.color.a != 255 ||
            std::fmod(cmd.angle, 360.f) != 0)
            continue;
        SDL_Rect r{};
        if (!cmd.texture) {
            r = {static_cast<int>(cmd.dx), static_cast<int>(cmd.dy), static_cast<int>(cmd.dw),
                 static_cast<int>(cmd.dh)};  // as a fill is placed
        } else {
            // An opaque part, whole, placed as PrepareSoftwareQuad places it.
            const auto* owned = static_cast<const SdlTexture*>(cmd.texture);
            const int sx = static_cast<int>(std::lround(cmd.sx)), sy = static_cast<int>(std::lround(cmd.sy));
            const int sw = std::max(1, static_cast<int>(std::lround(cmd.sw))),
                      sh = std::max(1, static_cast<int>(std::lround(cmd.sh)));
            if (!owned->get() || !owned->pixels() || sx < 0 || sy < 0 || sx + sw > owned->width() ||
                sy + sh > owned->height())
                continue;
            const PixelRegion& part = owned->Region(sx, sy, sw, sh);
            if (!part.opaque || part.x != sx || part.y != sy || part.w != sw || part.h != sh) continue;
            if (std::fabs(cmd.dw - cmd.sw) < 1.5f && std::fabs(cmd.dh - cmd.sh) < 1.5f)
                r = {static_cast<int>(std::lround(cmd.dx + (cmd.dw - cmd.sw) / 2)),
                     static_cast<int>(std::lround(cmd.dy + (cmd.dh - cmd.sh) / 2)), sw, sh};
            else
                r = {static_cast<int>(std::lround(cmd.dx)), static_cast<int>(std::lround(cmd.dy)),
                     static_cast<int>(std::lround(cmd.dw)), static_cast<int>(std::lround(cmd.dh))};
        }
        if (r.x <= 0 && r.y <= 0 && r.x + r.w >= vw_ && r.y + r.h >= vh_) return i;
    }
    return std::nullopt;
}

void SdlRenderDevice::Draw(const DrawList& frame) {
    if (lost_.load()) RestoreTextures();
    const bool softCopies = copies_ && useCopies_ && OpenFrame();
    // Software: what an opaque picture or fill over the whole game area hides is not drawn at all.
    const std::optional<size_t> cover = softCopies ? Cover(frame) : std::nullopt;
    const size_t first = cover.value_or(0);
    // Software: the leading opaque pictures (the background), prepared first to see whether they cover
    // the game's area; then clearing it would be wasted work.
    lead_.clear();
    for (size_t i = first; i < frame.commands.size(); ++i) {
        const auto& cmd = frame.commands[i];
        const auto* owned = static_cast<const SdlTexture*>(cmd.texture);
        if (!softCopies || cmd.clip >= 0 || cmd.kind != DrawList::Command::Kind::Quad || !owned ||
            !owned->get())
            break;
        SoftwareBlit blit = PrepareSoftwareQuad(cmd, *owned);
        if (!blit.handled || (blit.pixels && !blit.covers)) break;
        lead_.push_back(blit);
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const bool fills = vx_ <= 0 && vy_ <= 0 && vx_ + vw_ >= outW && vy_ + vh_ >= outH;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!fills || !(cover || CoversViewport(lead_))) {
        // The game's area has the camera's colour, the bars at its sides (if any) black.
        if (fills) {
            SDL_SetRenderDrawColor(renderer_, frame.clearColor.r, frame.clearColor.g, frame.clearColor.b,
                                   255);
            SDL_RenderClear(renderer_);
        } else {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        sdlDrew_ = true;
    }
    const SDL_Rect view{vx_, vy_, vw_, vh_};
    SDL_RenderSetViewport(renderer_, &view);
    if (!fills && !cover) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 255);
        const SDL_Rect whole{0, 0, vw_, vh_};
        SDL_RenderFillRect(renderer_, &whole);
        sdlDrew_ = true;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Rect wholeView{0, 0, vw_, vh_};
    for (const SoftwareBlit& blit : lead_) DrawSoftwareBlit(blit, OnFrame(wholeView));

    int clip = -1;
    SDL_Rect clipRect = wholeView;
    std::vector<SDL_Vertex> verts;
    for (size_t i = first + lead_.size(); i < frame.commands.size(); ++i) {
        const auto& cmd = frame.commands[i];
        const bool clipped = cmd.clip >= 0 && cmd.clip < static_cast<int>(frame.clips.size());
        if (clipped) {
            const auto& c = frame.clips[static_cast<size_t>(cmd.clip)];
            if (c.w <= 0 || c.h <= 0) continue;  // clipped away entirely
        }
        if (cmd.clip != clip) {
            clip = cmd.clip;
            if (clipped) {
                const auto& c = frame.clips[static_cast<size_t>(clip)];
                const SDL_Rect r{c.x, c.y, c.w, c.h};
                SDL_RenderSetClipRect(renderer_, &r);
                if (!SDL_IntersectRect(&r, &wholeView, &clipRect)) clipRect = {0, 0, 0, 0};
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
                clipRect = wholeView;
            }
        }
        const auto* owned = static_cast<const SdlTexture*>(cmd.texture);
        SDL_Texture* tex = owned ? owned->get() : nullptr;
        if (cmd.texture && !tex) continue;
        if (softCopies && cmd.kind == DrawList::Command::Kind::Quad) {
            if (tex) {
                const SoftwareBlit blit = PrepareSoftwareQuad(cmd, *owned);
                if (blit.handled) {
                    DrawSoftwareBlit(blit, OnFrame(clipRect));
                    continue;
                }
            } else if (!cmd.texture && cmd.angle == 0) {
                FillSoftwareRect(cmd, OnFrame(clipRect));
                continue;
            }
        }
        sdlDrew_ = true;  // from here on SDL draws the command
        if (cmd.kind == DrawList::Command::Kind::Triangles) {
            verts.clear();
            for (uint32_t i = 0; i < cmd.vertexCount; ++i) {
                const auto& v = frame.vertices[cmd.firstVertex + i];
                verts.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
            }
            SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
            continue;
        }
        SDL_FRect dst{cmd.dx, cmd.dy, cmd.dw, cmd.dh};
        if (tex && std::fabs(cmd.dw - cmd.sw) < 1.5f && std::fabs(cmd.dh - cmd.sh) < 1.5f) {
            // Within a pixel of the source size: draw 1:1, which is sharper and (in software) much cheaper.
            dst = {std::round(cmd.dx + (cmd.dw - cmd.sw) / 2), std::round(cmd.dy + (cmd.dh - cmd.sh) / 2),
                   std::round(cmd.sw), std::round(cmd.sh)};
        }
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
            if (cmd.angle == 0) {
                SDL_RenderFillRectF(renderer_, &dst);
            } else {
                // A turned solid rectangle as two triangles about its centre.
                const float cx = cmd.dx + cmd.dw / 2, cy = cmd.dy + cmd.dh / 2;
                const float rad = cmd.angle * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
                const SDL_Color col{cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a};
                auto corner = [&](float x, float y) {
                    return SDL_Vertex{{cx + x * cs - y * sn, cy + x * sn + y * cs}, col, {0, 0}};
                };
                const float hw = cmd.dw / 2, hh = cmd.dh / 2;
                const SDL_Vertex q[6] = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh),
                                         corner(-hw, -hh), corner(hw, hh),  corner(-hw, hh)};
                SDL_RenderGeometry(renderer_, nullptr, q, 6, nullptr, 0);
            }
            continue;
        }
        SDL_SetTextureColorMod(tex, cmd.color.r, cmd.color.g, cmd.color.b);
        SDL_SetTextureAlphaMod(tex, cmd.color.a);
        const SDL_Rect src{static_cast<int>(std::lround(cmd.sx)), static_cast<int>(std::lround(cmd.sy)),
                           std::max(1, static_cast<int>(std::lround(cmd.sw))),
                           std::max(1, static_cast<int>(std::lround(cmd.sh)))};
        const int flip = (cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipY ? SDL_FLIP_VERTICAL : 0);
        if (cmd.angle == 0 && flip == 0) {
            SDL_RenderCopyF(renderer_, tex, &src, &dst);
        } else if (software_ && cmd.angle != 0) {
            // The software renderer turns a copy by making a rotated surface each time; two textured
            // triangles draw the same quad without that.
            const float cx = cmd.dx + cmd.dw / 2, cy = cmd.dy + cmd.dh / 2;
            const float rad = cmd.angle * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
            const float tw = static_cast<float>(cmd.texture->width()),
                        th = static_cast<float>(cmd.texture->height());
            float u0 = cmd.sx / tw, u1 = (cmd.sx + cmd.sw) / tw, v0 = cmd.sy / th,
                  v1 = (cmd.sy + cmd.sh) / th;
            if (cmd.flipX) std::swap(u0, u1);
            if (cmd.flipY) std::swap(v0, v1);
            const SDL_Color col{cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a};
            auto corner = [&](float x, float y, float u, float v) {
                return SDL_Vertex{{cx + x * cs - y * sn, cy + x * sn + y * cs}, col, {u, v}};
            };
            const float hw = cmd.dw / 2, hh = cmd.dh / 2;
            const SDL_Vertex q[4] = {corner(-hw, -hh, u0, v0), corner(hw, -hh, u1, v0),
                                     corner(hw, hh, u1, v1), corner(-hw, hh, u0, v1)};
            static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, tex, q, 4, kQuad, 6);
        } else {
            SDL_RenderCopyExF(renderer_, tex, &src, &dst, cmd.angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (copies_) copies_->EndFrame();
    CloseFrame();
}

SdlRenderDevice::SoftwareBlit SdlRenderDevice::PrepareSoftwareQuad(const DrawList::Command& cmd,
                                                                   const SdlTexture& texture) {
    SoftwareBlit blit;
    const int sx = static_cast<int>(std::lround(cmd.sx)), sy = static_cast<int>(std::lround(cmd.sy));
    const int sw = std::max(1, static_cast<int>(std::lround(cmd.sw))),
              sh = std::max(1, static_cast<int>(std::lround(cmd.sh)));
    if (!texture.pixels() || sx < 0 || sy < 0 || sx + sw > texture.width() || sy + sh > texture.height())
        return blit;  // not handled: drawn the plain way
    float degrees = std::fmod(cmd.angle, 360.f);
    if (degrees < 0) degrees += 360.f;
    const int milli = static_cast<int>(std::lround(degrees * 1000.f)) % 360000;
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    PixelRegion shown;
    const PixelTiles* tiles = nullptr;
    int ox = 0, oy = 0;  // where the picture's top-left pixel lands
    const bool nearSourceSize = std::fabs(cmd.dw - cmd.sw) < 1.5f && std::fabs(cmd.dh - cmd.sh) < 1.5f;
    const uint32_t tint = Pack(0, cmd.color.r, cmd.color.g, cmd.color.b);
    bool opaqueDraw = false;  // an opaque picture: copied, not blended, unless faded
    const bool plain = milli == 0 && !cmd.flipX && !cmd.flipY && nearSourceSize && tint == 0xffffff;
    const PixelRegion* part = plain ? &texture.Region(sx, sy, sw, sh) : nullptr;
    const bool large = sw * sh >= kTiledBlitArea;
    if (plain) {
        // Within a pixel of the source size: drawn 1:1 from the texture, as the hardware path does.
        pixels = texture.pixels();
        pitch = texture.pitch();
        shown = *part;
        opaqueDraw = part->opaque;
        if (large && !part->opaque) tiles = &texture.Tiles();
        if (large) {
            // So that a zoom starting from here is drawn on the spot from its first frame, not copied.
            SdlSpriteCopies::Key key;
            key.source = &texture;
            key.sx = sx;
            key.sy = sy;
            key.sw = key.w = sw;
            key.sh = key.h = sh;
            copies_->Note(key);
        }
        ox = static_cast<int>(std::lround(cmd.dx + (cmd.dw - cmd.sw) / 2)) - sx;
        oy = static_cast<int>(std::lround(cmd.dy + (cmd.dh - cmd.sh) / 2)) - sy;
    } else {
        SdlSpriteCopies::Key key;
        key.source = &texture;
        key.sx = sx;
        key.sy = sy;
        key.sw = sw;
        key.sh = sh;
        // Near the source size it stays at the source size, as above.
        const bool keep = milli == 0 && nearSourceSize;
        key.w = keep ? sw : static_cast<int>(std::lround(cmd.dw));
        key.h = keep ? sh : static_cast<int>(std::lround(cmd.dh));
        key.tint = tint;
        key.milliDegrees = milli;
        key.flipX = cmd.flipX;
        key.flipY = cmd.flipY;
        blit.handled = true;
        if (key.w <= 0 || key.h <= 0) return blit;  // too small to cover a pixel
        if (keep) {
            ox = static_cast<int>(std::lround(cmd.dx + (cmd.dw - cmd.sw) / 2));
            oy = static_cast<int>(std::lround(cmd.dy + (cmd.dh - cmd.sh) / 2));
        } else {
            ox = static_cast<int>(std::lround(cmd.dx));
            oy = static_cast<int>(std::lround(cmd.dy));
        }
        const SdlSpriteCopies::Lookup found = copies_->Get(key);
        if (!found.copy && found.changing && milli == 0) {
            // Changing every frame: scaled on the spot where it shows, not copied whole again.
            const PixelRegion& region = texture.Region(sx, sy, sw, sh);
            if (region.empty()) return blit;
            blit.dst = {ox, oy, key.w, key.h};
            if (blit.dst.x >= vw_ || blit.dst.y >= vh_ || blit.dst.x + blit.dst.w <= 0 ||
                blit.dst.y + blit.dst.h <= 0)
                return blit;
            blit.direct = true;
            blit.pixels = texture.pixels();
            blit.quad = {&texture, {sx, sy, sw, sh}, {ox, oy, key.w, key.h}, cmd.flipX, cmd.flipY,
                         tint,     cmd.color.a};
            blit.alpha = cmd.color.a;
            blit.covers = region.opaque && region.w == sw && region.h == sh && cmd.color.a == 255;
            return blit;
        }
        // Turned and changing (or its copy does not fit): turned for this frame as its copy would be, so
        // it looks the same whatever was drawn before.
        const SdlSpriteCopies::Copy* copy = found.copy       ? found.copy
                                            : found.changing ? copies_->TurnedNow(key)
                                                             : nullptr;
        if (!copy) {
            blit.handled = false;  // too big: SDL draws it
            return blit;
        }
        pixels = copy->pixels.empty() ? nullptr : copy->pixels.data();
        pitch = copy->w;
        shown = copy->region;
        opaqueDraw = shown.opaque;
        if (copy->tiles.columns() > 0 && copy->w * copy->h >= kTiledBlitArea && !shown.opaque)
            tiles = &copy->tiles;
        if (!copy->packed.empty()) blit.packed = &copy->packed;
        if (milli != 0) {
            // A turned copy is the bounding box of the turned picture, placed by its centre.
            ox = static_cast<int>(std::lround(cmd.dx + (cmd.dw - static_cast<float>(copy->w)) / 2));
            oy = static_cast<int>(std::lround(cmd.dy + (cmd.dh - static_cast<float>(copy->h)) / 2));
        }
    }
    blit.handled = true;
    // Blank borders are not drawn; nothing at all shows of a fully transparent part.
    if (shown.empty() || !pixels) return blit;
    const SDL_Rect dst{ox + shown.x, oy + shown.y, shown.w, shown.h};
    if (dst.x >= vw_ || dst.y >= vh_ || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) return blit;
    blit.pixels = pixels;
    blit.pitch = pitch;
    blit.src = {shown.x, shown.y, shown.w, shown.h};
    blit.dst = dst;
    blit.alpha = cmd.color.a;
    blit.tiles = tiles;
    // Opaque pictures are plain copies (no blending), except when faded.
    blit.covers = opaqueDraw && cmd.color.a == 255;
    return blit;
}

void SdlRenderDevice::DrawSoftwareBlit(const SoftwareBlit& blit, const SDL_Rect& clip) {
    if (!blit.pixels) return;
    SyncWithSdl();
    if (blit.direct) {
        scaled_->Draw(blit.quad, {clip.x, clip.y, clip.w, clip.h}, frame_);
        return;
    }
    // A rectangle of the picture (in its pixels) drawn where it lands, clipped.
    const int offX = blit.dst.x - blit.src.x, offY = blit.dst.y - blit.src.y;  // picture to screen
    auto draw = [&](int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, clip.x - offX);
        y0 = std::max(y0, clip.y - offY);
        x1 = std::min(x1, clip.x + clip.w - offX);
        y1 = std::min(y1, clip.y + clip.h - offY);
        if (x1 <= x0 || y1 <= y0) return;
        const uint32_t* src = blit.pixels + static_cast<ptrdiff_t>(y0) * blit.pitch + x0;
        const PixelBlend::Frame at{
            frame_.pixels + static_cast<ptrdiff_t>(y0 + offY) * frame_.pitch + (x0 + offX), frame_.pitch};
        if (blit.covers)
            PixelBlend::Copy(src, blit.pitch, at, x1 - x0, y1 - y0);
        else
            PixelBlend::Over(src, blit.pitch, at, x1 - x0, y1 - y0, blit.alpha);
    };
    const int sx0 = blit.src.x, sy0 = blit.src.y, sx1 = blit.src.x + blit.src.w,
              sy1 = blit.src.y + blit.src.h;
    const int n = PixelTiles::kSize;
    if (blit.packed && blit.tiles) {
        // Tile by tile from its block, the blank ones skipped.
        const int x0 = std::max(sx0, clip.x - offX), x1 = std::min(sx1, clip.x + clip.w - offX);
        const int y0 = std::max(sy0, clip.y - offY), y1 = std::min(sy1, clip.y + clip.h - offY);
        for (int r = y0 / n; x0 < x1 && r * n < y1; ++r)
            for (int c = x0 / n; c * n < x1; ++c) {
                const int32_t at = (*blit.packed)[static_cast<size_t>(r * blit.tiles->columns() + c)];
                if (at < 0) continue;
                const int tx0 = std::max(x0, c * n), tx1 = std::min(x1, c * n + n);
                const int ty0 = std::max(y0, r * n), ty1 = std::min(y1, r * n + n);
                const uint32_t* src = blit.pixels + at + (ty0 - r * n) * n + (tx0 - c * n);
                PixelBlend::Over(
                    src, n,
                    {frame_.pixels + static_cast<ptrdiff_t>(ty0 + offY) * frame_.pitch + (tx0 + offX),
                     frame_.pitch},
                    tx1 - tx0, ty1 - ty0, blit.alpha);
            }
        return;
    }
    if (!blit.tiles || blit.tiles->blankShare() < 0.2f) {
        draw(sx0, sy0, sx1, sy1);
        return;
    }
    // Runs of tiles that show anything, inside what is on screen.
    const int x0 = std::max(sx0, clip.x - offX), x1 = std::min(sx1, clip.x + clip.w - offX);
    const int y0 = std::max(sy0, clip.y - offY), y1 = std::min(sy1, clip.y + clip.h - offY);
    for (int r = y0 / n; x0 < x1 && r * n < y1; ++r) {
        const int ty0 = std::max(y0, r * n), ty1 = std::min(y1, r * n + n);
        int run = -1;
        for (int c = x0 / n; c * n < x1 + n; ++c) {
            const bool shows =
                c * n < x1 && c < blit.tiles->columns() && blit.tiles->at(c, r) != PixelTiles::Blank;
            if (shows && run < 0) run = c;
            if (!shows && run >= 0) {
                draw(std::max(x0, run * n), ty0, std::min(x1, c * n), ty1);
                run = -1;
            }
        }
    }
}

void SdlRenderDevice::FillSoftwareRect(const DrawList::Command& cmd, const SDL_Rect& clip) {
    // Placed as SDL's software renderer places a filled rectangle: corner and size cut to whole pixels.
    const SDL_Rect rect{static_cast<int>(cmd.dx), static_cast<int>(cmd.dy),
                        std::max(static_cast<int>(cmd.dw), 1), std::max(static_cast<int>(cmd.dh), 1)};
    SDL_Rect shown;
    if (cmd.color.a == 0 || !SDL_IntersectRect(&rect, &clip, &shown)) return;
    SyncWithSdl();
    const uint32_t argb = Pack(cmd.color.a, cmd.color.r, cmd.color.g, cmd.color.b);
    PixelBlend::Fill({frame_.pixels + static_cast<ptrdiff_t>(shown.y) * frame_.pitch + shown.x, frame_.pitch},
                     shown.w, shown.h, argb);
}

bool SdlRenderDevice::CoversViewport(const std::vector<SoftwareBlit>& blits) const {
    // Only rows of full width are counted: that is what backgrounds (one picture or stacked tiles) are.
    std::vector<std::pair<int, int>> rows;
    for (const SoftwareBlit& b : blits)
        if (b.covers && b.dst.x <= 0 && b.dst.x + b.dst.w >= vw_)
            rows.emplace_back(std::max(0, b.dst.y), std::min(vh_, b.dst.y + b.dst.h));
    std::sort(rows.begin(), rows.end());
    int reached = 0;
    for (const auto& [top, bottom] : rows) {
        if (top > reached) return false;
        reached = std::max(reached, bottom);
    }
    return reached >= vh_;
}

void SdlRenderDevice::DrawNotice(const std::string& text) {
    if (text.empty() || vw_ <= 0) return;
    const int px = std::max(12, vw_ / 30);
    if (text != noticeText_ || !noticeTexture_) {
        TextCache::Request req;
        req.text = text;
        req.pixelSize = px;
        req.wrapWidth = vw_ * 8 / 10;
        req.align = HorizontalAlign::Center;
        auto entry = Graphics::textCache().Get(req);
        noticeTexture_ = entry->texture;
        noticeW_ = entry->width;
        noticeH_ = entry->height;
        noticeText_ = text;
    }
    auto* tex = noticeTexture_ ? static_cast<SdlTexture*>(noticeTexture_.get())->get() : nullptr;
    if (!tex) return;
    const SDL_Rect view{vx_, vy_, vw_, vh_};
    SDL_RenderSetViewport(renderer_, &view);
    const float pad = static_cast<float>(px);
    const SDL_FRect box{(vw_ - noticeW_) / 2 - pad, vh_ * 0.82f - pad / 2, noticeW_ + 2 * pad,
                        noticeH_ + pad};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 20, 20, 35, 220);
    SDL_RenderFillRectF(renderer_, &box);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const SDL_FRect dst{(vw_ - noticeW_) / 2, vh_ * 0.82f, noticeW_, noticeH_};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

std::optional<PixelImage> SdlRenderDevice::ReadPixels() const {
    SDL_RenderSetViewport(renderer_, nullptr);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    PixelImage img(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels().data(), w * 4) != 0) {
        Debug::LogError(std::string("[render] cannot read the frame: ") + SDL_GetError());
        return std::nullopt;
    }
    for (auto& p : img.pixels()) p.a = 255;  // the window has no transparency
    return img;
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
