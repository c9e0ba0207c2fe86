#pragma once

#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

class Engine;

// Puts an Engine's scenes on the screen and takes touches for its UI: the world renderer with the UI
// drawn on top, and the UI's event processing before each frame's updates. One per Engine; headless
// tests make one too so that buttons and scroll views react to injected touches.
class ScreenRuntime {
public:
    explicit ScreenRuntime(Engine& engine);
    ~ScreenRuntime();
    ScreenRuntime(const ScreenRuntime&) = delete;
    ScreenRuntime& operator=(const ScreenRuntime&) = delete;

    RenderSystem& render() { return render_; }
    UISystem& ui() { return ui_; }

private:
    Engine& engine_;
    RenderSystem render_;
    UISystem ui_;
};

}  // namespace engine
