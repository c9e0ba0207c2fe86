#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/RenderDevice.h"

namespace engine {
class RenderSystem;
class SdlOffscreenTarget;
}  // namespace engine

// How a headless recording and its replay draw: not at every frame but only where a check (or the end,
// or a screenshot) reads the pixels. Drawing is most of a headless session's time (the corpus's scripted
// sessions replay three to ten times as long drawing every frame). What the software device draws
// depends on the frame alone, not on the frames drawn before it, so a replay that draws more frames
// (every one, in a window) checks the same pixels. Installed as the graphics device in front of the
// offscreen one while it lives; textures are made as the game asks.
class CheckedDrawing : public engine::RenderDevice {
public:
    CheckedDrawing(engine::SdlOffscreenTarget& target, engine::RenderSystem& render);
    ~CheckedDrawing() override;
    CheckedDrawing(const CheckedDrawing&) = delete;
    CheckedDrawing& operator=(const CheckedDrawing&) = delete;

    // The pixels of the frame just run (`frame` counts the frames; a frame is drawn once however often
    // it is read).
    std::optional<engine::PixelImage> Read(std::uint64_t frame);

    std::shared_ptr<engine::Texture> CreateTexture(const engine::PixelImage& image) override;
    void Draw(const engine::DrawList&) override {}
    int maxTextureSize() const override;
    bool drawsPixels() const override;

private:
    engine::SdlOffscreenTarget& target_;
    engine::RenderDevice& inner_;
    engine::RenderSystem& render_;
    std::optional<std::uint64_t> drawn_;
};
