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

void RenderSystem::Build(int width, int height) {
    list_.Clear();
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    list_.clearColor =
        cameras.empty() ? Rgba8{0, 0, 0, 255} : Rgba8::From(cameras.front()->backgroundColor());
    list_.clearColor.a = 255;

    if (!cameras.empty()) {
        sorted_.clear();
        for (Renderer* r : Renderer::all())
            if (r->isActiveAndEnabled()) sorted_.push_back(r);
        std::sort(sorted_.begin(), sorted_.end(), [](Renderer* a, Renderer* b) {
            if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
            const float za = a->transform().position().z, zb = b->transform().position().z;
            if (za != zb) return za > zb;
            return a->enableSequence() < b->enableSequence();
        });
        for (Camera* cam : cameras) {
            WorldRenderContext ctx(list_, *cam, width, height);
            for (Renderer* r : sorted_) r->Emit(ctx);
        }
    }
    for (RenderPass* p : passes_) p->EmitPass(list_, width, height);
}

void RenderSystem::Render() {
    Build(Screen::width(), Screen::height());
    Graphics::device().Draw(list_);
}

}  // namespace engine
