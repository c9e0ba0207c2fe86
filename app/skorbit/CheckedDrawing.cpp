/*
 * Stands in for the offscreen device and puts off drawing: Draw does nothing, and Read has the
 * inner device draw the render system's last list.
 */
#include "CheckedDrawing.h"

#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

CheckedDrawing::CheckedDrawing(SdlOffscreenTarget& target, RenderSystem& render)
    : target_(target), inner_(target.device()), render_(render) {
    Graphics::SetDevice(this);
}

CheckedDrawing::~CheckedDrawing() {
    // A device installed since then is left in place.
    if (&Graphics::device() == this) Graphics::SetDevice(&inner_);
}

std::optional<PixelImage> CheckedDrawing::Read(std::uint64_t frame) {
    // drawn_ starts empty and so differs from 0 too: the first read draws whatever its number.
    if (drawn_ != frame) {
        inner_.Draw(render_.lastFrame());
        drawn_ = frame;
    }
    return target_.ReadPixels();
}

std::shared_ptr<Texture> CheckedDrawing::CreateTexture(const PixelImage& image) {
    return inner_.CreateTexture(image);
}

int CheckedDrawing::maxTextureSize() const {
    return inner_.maxTextureSize();
}

bool CheckedDrawing::drawsPixels() const {
    return inner_.drawsPixels();
}
