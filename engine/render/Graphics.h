#pragma once

#include <memory>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class SvgRasterizer;
class TextCache;

// The drawing services of the process. A backend installs its device and rasterisers at start-up and
// removes them before it goes; until then (and in headless runs) recording / estimating stand-ins
// answer, so nothing here is ever null except the SVG rasteriser.
class Graphics {
public:
    static RenderDevice& device();
    static void SetDevice(RenderDevice* device);
    static TextRasterizer& text();
    static void SetTextRasterizer(TextRasterizer* raster);
    // Shared, so work under way on other threads keeps the rasteriser it started with.
    static std::shared_ptr<SvgRasterizer> svg();
    static void SetSvgRasterizer(std::shared_ptr<SvgRasterizer> raster);
    static TextCache& textCache();
    // Bumped when the device changes; things holding textures (atlases) rebuild when it moved on.
    static int deviceGeneration();

    // Pixels of the screen per pixel of a sprite's SVG, used to rasterise atlases: the screen width over
    // 798.75, what world sprites (100 pixels per unit) take at the base camera size, whose view is
    // 2 × 7.1 × 9/16 = 7.9875 units wide on every screen; it slightly oversamples UI drawn against a
    // 1080-wide canvas. Exact, so a background rasterised this way is drawn 1:1, not scaled by a hair.
    static float displayScale();
    static void SetDisplayScale(float scale);  // 0: derive from the screen
    // The display scale derived from a screen `width` pixels wide.
    static float DisplayScaleFor(int width);
};

}  // namespace engine
