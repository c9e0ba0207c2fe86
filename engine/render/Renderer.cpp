/*
 * Keeps the registry of live renderers, and the counter that tells RenderSystem when to rebuild
 * its list. Each renderer stores its own slot, so leaving needs no search.
 */
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
uint64_t gSequence = 0;
uint64_t gGeneration = 0;
}  // namespace

Renderer::~Renderer() {
    OnDisableInternal();
}

const std::vector<Renderer*>& Renderer::all() {
    return Registry();
}

uint64_t Renderer::generation() {
    return gGeneration;
}

void Renderer::OnEnableInternal() {
    if (index_ >= 0) return;
    auto& r = Registry();
    index_ = static_cast<int32_t>(r.size());
    r.push_back(this);
    sequence_ = ++gSequence;
    ++gGeneration;
}

void Renderer::OnDisableInternal() {
    if (index_ < 0) return;
    auto& r = Registry();
    Renderer* last = r.back();
    r[static_cast<size_t>(index_)] = last;
    // When this renderer is itself the last, this writes its own index, so the reset to -1 has to
    // come afterwards.
    last->index_ = index_;
    r.pop_back();
    index_ = -1;
    ++gGeneration;
}

}  // namespace engine
