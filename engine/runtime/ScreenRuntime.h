#pragma once

#include "engine/core/FrameHook.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

class Engine;

// Puts an Engine's scenes on the screen and takes touches for its UI: the world renderer with the UI
// drawn on top, and the UI's event processing before each frame's updates. One per Engine; headless
// tests make one too so that buttons and scroll views react to injected touches. After each frame is
// drawn, atlases made in the background are taken once they are done.
class ScreenRuntime {
public:
    explicit ScreenRuntime(Engine& engine);
    ~ScreenRuntime();
    ScreenRuntime(const ScreenRuntime&) = delete;
    ScreenRuntime& operator=(const ScreenRuntime&) = delete;

    RenderSystem& render() { return render_; }
    UISystem& ui() { return ui_; }

private:
    struct Intake : FrameHook {
        void Render() override;
    };

    Engine& engine_;
    RenderSystem render_;
    UISystem ui_;
    Intake intake_;
};

}  // namespace engine
