#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/platform/sdl/PixelBlend.h"
#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace engine {

class ScaledDraw;
class SdlSpriteCopies;
class SdlTexture;

// Draws frames with an SDL_Renderer (hardware or software). The frame goes to the game's viewport,
// which may be narrower than the window (bars at the sides of a wide window). Textures made here die
// with the device: once it is gone they draw nothing.
//
// With the software renderer, textured quads and filled rectangles are drawn straight into the surface
// the renderer draws into (the window's, or `surface` when the renderer was made for one), by our own
// blitters with SDL's arithmetic; SDL still clears, and draws triangles and what else remains.
//
// When SDL reports that the renderer lost its textures (SDL_RENDER_DEVICE_RESET, as on a phone whose GL
// context went with the app to the background, or SDL_RENDER_TARGETS_RESET), every texture is made
// again from its source (Texture::source) before the next frame is drawn, and the software path's
// copies of them are dropped.
class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override;
    void Draw(const DrawList& frame) override;
    int maxTextureSize() const override { return maxTexture_; }
    bool drawsPixels() const override { return true; }

    // The game's area inside the output, in output pixels.
    void SetViewport(int x, int y, int w, int h);
    // A short message in a dark box near the bottom of the game's area, over the frame drawn last.
    void DrawNotice(const std::string& text);
    // The whole output as drawn so far (before Present).
    std::optional<PixelImage> ReadPixels() const;
    void Present();
    bool software() const { return software_; }
    // Software renderer: whether quads and rectangles are drawn by our own blitters, scaled, turned,
    // flipped and tinted sprites from kept copies (on; the default), or all by SDL (off: slow, for
    // comparing the two).
    void UseSpriteCopies(bool on);
    // How many such copies are kept now, and the pixels they may hold (a few screens' worth).
    size_t spriteCopies() const;
    size_t spriteCopyBudget() const;
    size_t spriteCopyPixels() const;
    // Software: whether textures are read in the renderer's own pixels (no second copy in memory).
    bool readsPixelsInPlace() const { return inPlace_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Makes every texture again from its source now (what a reset event leads to at the next Draw); a
    // texture without a source, or whose source fails, is left blank and counted in the log line.
    void RestoreTextures();
    // How many times the textures were made again, and how many textures the device holds.
    int restores() const { return restores_; }
    size_t textureCount() const { return live_.size(); }
    // Each texture the device holds (tests).
    void ForEachTexture(const std::function<void(SdlTexture&)>& visit) const;

private:
    friend class SdlTexture;
    void Forget(SdlTexture* texture);
    // An SDL texture holding the picture, with the pixels the software path reads (null otherwise).
    struct Upload {
        SDL_Texture* tex = nullptr;
        const uint32_t* pixels = nullptr;
        int pitch = 0;
        std::vector<uint32_t> own;  // a copy of the pixels, where the renderer keeps none to read
    };
    Upload MakeSdlTexture(const PixelImage& image);
    // SDL's event watch: a reset event marks the textures lost (it may come on another thread).
    static int WatchEvents(void* self, SDL_Event* event);
    // The software renderer's way with a textured quad: a 1:1 blit of (part of) the texture or a copy.
    struct SoftwareBlit;
    SoftwareBlit PrepareSoftwareQuad(const DrawList::Command& cmd, const SdlTexture& texture);
    void DrawSoftwareBlit(const SoftwareBlit& blit, const SDL_Rect& clip);
    // A solid rectangle, placed as SDL places a filled one.
    void FillSoftwareRect(const DrawList::Command& cmd, const SDL_Rect& clip);
    bool CoversViewport(const std::vector<SoftwareBlit>& blits) const;
    // The last command that hides everything before it: an opaque picture or fill over the whole game
    // area, unturned and unclipped.
    std::optional<size_t> Cover(const DrawList& frame) const;
    // The pixels the software renderer draws into, from the viewport's top left; false when they cannot
    // be reached or are not 32-bit RGB (then SDL draws everything).
    bool OpenFrame();
    void CloseFrame();
    // Before our blitters touch the frame: what SDL was asked to draw so far is drawn first.
    void SyncWithSdl();
    // The part of a clip rectangle (in the viewport's pixels) that lies on the frame.
    SDL_Rect OnFrame(const SDL_Rect& clip) const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // the renderer's target when made for a surface, else null (the window's)
    std::unique_ptr<SdlSpriteCopies> copies_;  // software renderer only
    std::unique_ptr<ScaledDraw> scaled_;       // software renderer only
    SDL_Surface* open_ = nullptr;              // the frame's surface while Draw runs
    PixelBlend::Frame frame_;
    int frameW_ = 0, frameH_ = 0;  // its size, from the viewport's top left
    bool sdlDrew_ = false;         // SDL was asked to draw since the last sync
    bool reportedFrame_ = false;
    bool inPlace_ = false;
    bool useCopies_ = true;
    std::vector<SoftwareBlit> lead_;  // the frame's leading opaque blits
    std::unordered_set<SdlTexture*> live_;
    std::atomic<bool> lost_{false};
    int restores_ = 0;
    int maxTexture_ = 8192;
    bool software_ = false;
    int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0;
    std::string noticeText_;
    std::shared_ptr<Texture> noticeTexture_;
    float noticeW_ = 0, noticeH_ = 0;
};

}  // namespace engine
