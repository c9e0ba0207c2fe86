#pragma once

#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/render/DrawList.h"

namespace engine {

class RenderPass;
class Renderer;

// Draws each frame: the world through every enabled camera (by depth; the first clears the screen with
// its background colour), sorted by order, then the passes added (the UI on top), then hands the draw
// list to Graphics::device(). Register it with Engine::AddFrameHook.
class RenderSystem : public FrameHook {
public:
    void AddPass(RenderPass* pass);
    void RemovePass(RenderPass* pass);

    void Render() override;
    // The frame as last built (also what a screenshot shows).
    const DrawList& lastFrame() const { return list_; }
    // Builds the draw list without drawing it.
    void Build(int screenWidth, int screenHeight);

private:
    std::vector<RenderPass*> passes_;
    std::vector<Renderer*> sorted_;
    DrawList list_;
};

}  // namespace engine
