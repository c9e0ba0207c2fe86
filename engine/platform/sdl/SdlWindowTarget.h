#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/PixelImage.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlGraphics;
class SdlRenderDevice;

// Real drawing into a hidden window with one of SDL's renderers, named as SDL names them ("opengles2",
// the renderer a phone draws with; "opengl", "software"), installed as the graphics device while it
// lives. Tests and benchmarks compare the renderers with it; it needs a display (xvfb).
class SdlWindowTarget {
public:
    SdlWindowTarget(int width, int height, const std::string& driver);
    ~SdlWindowTarget();
    SdlWindowTarget(const SdlWindowTarget&) = delete;
    SdlWindowTarget& operator=(const SdlWindowTarget&) = delete;

    bool ok() const { return graphics_ != nullptr; }
    // Why there is no renderer (no display, no such driver).
    const std::string& error() const { return error_; }
    SdlRenderDevice& device();
    // The frame drawn so far, before it is presented.
    std::optional<PixelImage> ReadPixels() const;
    void Present();

private:
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphics> graphics_;
    std::string error_;
};

}  // namespace engine
