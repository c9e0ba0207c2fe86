#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class SdlScaledDraw;
class SdlSpriteCopies;
class SdlTexture;

// Draws frames with an SDL_Renderer (hardware or software). The frame goes to the game's viewport,
// which may be narrower than the window (bars at the sides of a wide window). Textures made here die
// with the device: once it is gone they draw nothing.
class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);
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
    // Software renderer: whether scaled, turned, flipped and tinted sprites are drawn from kept copies
    // (on; the default) or by SDL on the spot (off: slow, for comparing the two).
    void UseSpriteCopies(bool on);
    // How many such copies are kept now, and the pixels they may hold (a few screens' worth).
    size_t spriteCopies() const;
    size_t spriteCopyBudget() const;
    // Software: whether textures are read in the renderer's own pixels (no second copy in memory).
    bool readsPixelsInPlace() const { return inPlace_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    friend class SdlTexture;
    void Forget(SdlTexture* texture);
    // The software renderer's way with a textured quad: a 1:1 blit of (part of) the texture or a copy.
    struct SoftwareBlit;
    SoftwareBlit PrepareSoftwareQuad(const DrawList::Command& cmd, const SdlTexture& texture);
    void DrawSoftwareBlit(const SoftwareBlit& blit, const SDL_Rect& clip);
    std::shared_ptr<Texture> CreateSoftwareTexture(const PixelImage& image);
    bool CoversViewport(const std::vector<SoftwareBlit>& blits) const;

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlSpriteCopies> copies_;  // software renderer only
    std::unique_ptr<SdlScaledDraw> scaled_;    // software renderer only
    bool inPlace_ = false;
    bool useCopies_ = true;
    std::vector<SoftwareBlit> lead_;  // the frame's leading opaque blits
    std::unordered_set<SdlTexture*> live_;
    int maxTexture_ = 8192;
    bool software_ = false;
    int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0;
    std::string noticeText_;
    std::shared_ptr<Texture> noticeTexture_;
    float noticeW_ = 0, noticeH_ = 0;
};

}  // namespace engine
