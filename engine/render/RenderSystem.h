#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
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
    // The draw order of the renderers, kept between frames: it is sorted again only when a renderer
    // came or went or a key (order, depth) moved out of place.
    struct Entry {
        int order;
        float z;
        uint64_t sequence;
        Renderer* renderer;
    };
    void Order();

    std::vector<RenderPass*> passes_;
    std::vector<Entry> sorted_;
    uint64_t sortedGeneration_ = ~0ull;
    std::vector<Camera*> cameras_;
    DrawList list_;
};

}  // namespace engine
