#pragma once

#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;
struct UIRenderContext;

// Lays out, draws and hit-tests the canvases. Each frame, before the updates, it lays out every root
// canvas and lets the current EventSystem turn touches into UI events; as a render pass it lays out
// again (updates may have moved things) and draws, parents before children, canvases by sortingOrder.
// A button that is not interactable is drawn dimmed with everything below it.
class UISystem : public FrameHook, public RenderPass {
public:
    void EarlyUpdate() override;
    void EmitPass(DrawList& list, int screenWidth, int screenHeight) override;

    // Lays out the canvases for a screen of this size and refreshes the hit-test list.
    void Layout(int screenWidth, int screenHeight);
    // The topmost raycast-target element under a screen point (pixels, origin bottom left), or null.
    GameObject* Raycast(Vector2 screenPoint) const;

private:
    struct Hit {
        ObjectRef<GameObject> object;
        Affine2 fromCanvas;
        Rect rect;
        DrawList::ClipRect clip;
        bool clipped;
        float scale;
    };
    struct State {
        float alpha = 1;
        Color tint = Color::white();  // a switched-off button's dimming, for its whole subtree
        bool interactable = true;     // no enclosing CanvasGroup switched input off
        bool dimmed = false;
        bool blocksRaycasts = true;
        int clip = -1;
        DrawList::ClipRect clipRect{};
        bool clipped = false;
    };
    void Walk(DrawList* list, int screenWidth, int screenHeight);
    static const RectTransform::Parts& PartsOf(const GameObject& go, RectTransform& rt);
    void Visit(GameObject& go, const Rect& parentRect, const Affine2& parentToCanvas, State state, bool root);

    std::vector<Hit> hits_;
    std::vector<Canvas*> roots_;
    std::vector<RectTransform*> kids_;  // a layout group's children, refilled for each group
    DrawList* list_ = nullptr;
    float scale_ = 1;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
