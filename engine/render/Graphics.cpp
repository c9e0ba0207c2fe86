/*
 * Holds the render device, the text and SVG rasterizers, the text cache and the display scale in
 * one static State shared by the accessors. While no device or text rasterizer is set, device and
 * text return the built-in fallbacks, so they have an object to refer to. The SVG rasterizer has
 * no fallback, so svg can return null.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Binding.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/SvgRasterizer.h"
#include "engine/render/TextCache.h"

namespace engine {

namespace {
struct State {
    RecordingRenderDevice fallbackDevice;
    EstimatingTextRasterizer fallbackText;
    RenderDevice* device = nullptr;
    TextRasterizer* text = nullptr;
    std::shared_ptr<SvgRasterizer> svg;
    TextCache cache;
    // Zero or less means not set: the scale then follows the screen width.
    float displayScale = 0;
    int generation = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

RenderDevice& Graphics::device() {
    return S().device ? *S().device : S().fallbackDevice;
}

void Graphics::SetDevice(RenderDevice* device) {
    // Textures belong to one device: a change of device starts the text cache afresh.
    if (S().device != device) {
        S().cache.Clear();
        // Goes up only on an actual change; setting the same device again leaves both the count
        // and the cache alone.
        ++S().generation;
    }
    S().device = device;
}

TextRasterizer& Graphics::text() {
    return S().text ? *S().text : S().fallbackText;
}

void Graphics::SetTextRasterizer(TextRasterizer* raster) {
    if (S().text != raster) S().cache.Clear();
    S().text = raster;
}

std::shared_ptr<SvgRasterizer> Graphics::svg() {
    return S().svg;
}
void Graphics::SetSvgRasterizer(std::shared_ptr<SvgRasterizer> raster) {
    S().svg = std::move(raster);
}
TextCache& Graphics::textCache() {
    return S().cache;
}
int Graphics::deviceGeneration() {
    return S().generation;
}

float Graphics::displayScale() {
    if (S().displayScale > 0) return S().displayScale;
    // With no Platform bound a width of 540 is used, giving 540 / 798.75, about 0.676.
    return DisplayScaleFor(Binding<Platform>::current() ? Screen::width() : 540);
}

float Graphics::DisplayScaleFor(int width) {
    return width > 0 ? static_cast<float>(width) / 798.75f : 1.f;
}

void Graphics::SetDisplayScale(float scale) {
    S().displayScale = scale;
}

}  // namespace engine
