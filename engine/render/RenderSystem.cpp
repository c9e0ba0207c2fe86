/*
 * Builds a frame's draw list in layers: the clear colour, the renderers in sorted order once per
 * enabled camera, then the added passes. Render builds at the current screen size and hands the
 * list to the device, while Build alone stops short of drawing.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderContext.h"

namespace engine {

void RenderSystem::AddPass(RenderPass* pass) {
    if (pass && std::find(passes_.begin(), passes_.end(), pass) == passes_.end()) passes_.push_back(pass);
}

void RenderSystem::RemovePass(RenderPass* pass) {
    passes_.erase(std::remove(passes_.begin(), passes_.end(), pass), passes_.end());
}

namespace {
// Each enabling gets a new sequence number, so no two entries tie and the unstable std::sort still
// gives the same order from frame to frame.
bool Before(const auto& a, const auto& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.sequence < b.sequence;
}
}  // namespace

void RenderSystem::Order() {
    bool sorted = true;
    // Entries hold raw pointers. A renderer that leaves the registry bumps the generation, so the
    // list is rebuilt here before a departed one could be used.
    if (sortedGeneration_ != Renderer::generation()) {
        sortedGeneration_ = Renderer::generation();
        sorted_.clear();
        for (Renderer* r : Renderer::all())
            if (r->isActiveAndEnabled()) sorted_.push_back(Entry{0, 0, r->enableSequence(), r});
        sorted = false;
    }
    // Changing the order or moving in z does not bump the generation, so the keys are read again
    // each frame. Comparing neighbours is enough to tell whether a sort is needed.
    for (size_t i = 0; i < sorted_.size(); ++i) {
        Entry& e = sorted_[i];
        e.order = e.renderer->sortingOrder();
        e.z = e.renderer->transform().position().z;
        if (sorted && i > 0 && Before(e, sorted_[i - 1])) sorted = false;
    }
    if (!sorted)
        std::sort(sorted_.begin(), sorted_.end(),
                  [](const Entry& a, const Entry& b) { return Before(a, b); });
}

void RenderSystem::Build(int width, int height) {
    list_.Clear();
    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Stable, so cameras of equal depth keep their order in allCameras().
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    list_.clearColor =
        cameras.empty() ? Rgba8{0, 0, 0, 255} : Rgba8::From(cameras.front()->backgroundColor());
    list_.clearColor.a = 255;

    if (!cameras.empty()) {
        Order();
        for (Camera* cam : cameras) {
            WorldRenderContext ctx(list_, *cam, width, height);
            for (const Entry& e : sorted_) e.renderer->Emit(ctx);
        }
    }
    // Passes run even without a camera, so the UI still shows, over black.
    for (RenderPass* p : passes_) p->EmitPass(list_, width, height);
}

void RenderSystem::Render() {
    Build(Screen::width(), Screen::height());
    Graphics::device().Draw(list_);
}

}  // namespace engine
