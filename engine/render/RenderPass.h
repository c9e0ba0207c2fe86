#pragma once

#include "engine/render/DrawList.h"

namespace engine {

// A layer drawn after the world, such as the UI canvases.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void EmitPass(DrawList& list, int screenWidth, int screenHeight) = 0;
};

}  // namespace engine
