#include "engine/render/Graphics.h"

#include "engine/core/Binding.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/TextCache.h"

namespace engine {

namespace {
struct State {
    RecordingRenderDevice fallbackDevice;
    EstimatingTextRasterizer fallbackText;
    RenderDevice* device = nullptr;
    TextRasterizer* text = nullptr;
    SvgRasterizer* svg = nullptr;
    TextCache cache;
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

SvgRasterizer* Graphics::svg() {
    return S().svg;
}
void Graphics::SetSvgRasterizer(SvgRasterizer* raster) {
    S().svg = raster;
}
TextCache& Graphics::textCache() {
    return S().cache;
}
int Graphics::deviceGeneration() {
    return S().generation;
}

float Graphics::displayScale() {
    if (S().displayScale > 0) return S().displayScale;
    const int w = Binding<Platform>::current() ? Screen::width() : 540;
    return w > 0 ? static_cast<float>(w) / 800.f : 1.f;
}

void Graphics::SetDisplayScale(float scale) {
    S().displayScale = scale;
}

}  // namespace engine
