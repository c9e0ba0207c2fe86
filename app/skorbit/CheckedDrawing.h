#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/RenderDevice.h"

namespace engine {
class RenderSystem;
class SdlOffscreenTarget;
}  // namespace engine

// How a headless recording and its replay draw: not at every frame but only where a check (or the end,
// or a screenshot) reads the pixels, the same frames on both sides. Drawing is most of a headless
// session's time, and what the software device draws depends a little on the frames it drew before
// (which sprites already have copies), so both sides must draw the very same frames. Installed as the
// graphics device in front of the offscreen one while it lives; textures are made as the game asks.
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
