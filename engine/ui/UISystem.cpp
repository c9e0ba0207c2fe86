/*
 * Walks the canvas trees once per call to compute rectangles, collect hit-test entries and, when
 * given a draw list, emit graphics. Layout and EmitPass share Walk, which picks and sorts the root
 * canvases and starts Visit on each; Visit places one element, draws it, then recurses with its
 * rectangle, matrix and a copy of the state. The screen size, canvas scale and list of the current
 * walk sit in members that Visit reads. Raycast answers from the hits_ and screen size left by the
 * latest walk, so a walk must come first.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRenderContext.h"

namespace engine {

namespace {
// A nested canvas is reached through its outer one, so making it a root too would visit it twice.
// An outer canvas that is disabled or inactive does not count.
bool InsideAnotherCanvas(const Canvas& c) {
    for (Transform* t = c.transform().parent(); t; t = t->parent())
        if (auto* outer = t->gameObject().GetComponent<Canvas>(); outer && outer->isActiveAndEnabled())
            return true;
    return false;
}

// Scales, then rotates about z, then moves to pivotPos. The pivot is the origin of element units,
// so both turn and scale happen around it.
Affine2 LocalMatrix(const Transform& t, Vector2 pivotPos) {
    const float rad = t.localRotationZ() * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vector3 s = t.localScale();
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, pivotPos.x, pivotPos.y};
}

DrawList::ClipRect Intersect(const DrawList::ClipRect& a, const DrawList::ClipRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Clamped because rectangles that do not meet would give a negative size: spans 0..10 and
    // 20..30 give x0 = 20 and x1 = 10.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Whether a canvas rectangle lies wholly outside a clip rectangle (screen pixels from the top left).
bool OutsideClip(const Rect& canvas, const DrawList::ClipRect& clip, float scale, int width, int height) {
    const float left = width / 2.f + canvas.x * scale, right = width / 2.f + canvas.xMax() * scale;
    const float top = height / 2.f - canvas.yMax() * scale, bottom = height / 2.f - canvas.y * scale;
    return right <= static_cast<float>(clip.x) || left >= static_cast<float>(clip.x + clip.w) ||
           bottom <= static_cast<float>(clip.y) || top >= static_cast<float>(clip.y + clip.h);
}
}  // namespace

void UISystem::EarlyUpdate() {
    // Comes first so that events are tested against this frame's rectangles and hit list.
    Layout(Screen::width(), Screen::height());
    if (EventSystem* es = EventSystem::current(); es && es->isActiveAndEnabled()) es->Process(*this);
}

void UISystem::EmitPass(DrawList& list, int screenWidth, int screenHeight) {
    Walk(&list, screenWidth, screenHeight);
}

void UISystem::Layout(int screenWidth, int screenHeight) {
    Walk(nullptr, screenWidth, screenHeight);
}

void UISystem::Walk(DrawList* list, int w, int h) {
    list_ = list;
    width_ = w;
    height_ = h;
    hits_.clear();
    std::vector<Canvas*>& roots = roots_;
    roots.clear();
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && !InsideAnotherCanvas(*c)) roots.push_back(c);
    // Stable, so canvases with equal sortingOrder keep their order from Canvas::all() and do not
    // swap between frames.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) {
        scale_ = c->ScaleFactorFor(w);
        const Vector2 size = c->SizeFor(w, h);
        // Centred on the canvas origin: a size of 800 x 600 gives {-400, -300, 800, 600}.
        Visit(c->gameObject(), {-size.x / 2, -size.y / 2, size.x, size.y}, Affine2{}, State{}, true);
    }
    list_ = nullptr;
}

const RectTransform::Parts& UISystem::PartsOf(const GameObject& go, RectTransform& rt) {
    RectTransform::Parts& p = rt.parts_;
    // The component lookups are repeated only when the object's stamp differs from the one they
    // were cached under.
    if (p.stamp == go.componentsStamp()) return p;
    p.stamp = go.componentsStamp();
    p.fitter = go.GetComponent<ContentSizeFitter>();
    p.group = go.GetComponent<CanvasGroup>();
    p.mask = go.GetComponent<RectMask2D>();
    p.layout = go.GetComponent<LayoutGroup>();
    p.element = go.GetComponent<LayoutElement>();
    p.button = go.GetComponent<Button>();
    p.graphics.clear();
    go.GetComponents<Graphic>(p.graphics);
    return p;
}

void UISystem::Visit(GameObject& go, const Rect& parentRect, const Affine2& parentToCanvas, State st,
                     bool root) {
    if (!go.activeSelf()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    const RectTransform::Parts* parts = rt ? &PartsOf(go, *rt) : nullptr;
    Rect rect = parentRect;
    Affine2 toCanvas = parentToCanvas;
    if (root) {
        // The canvas covers the screen; its centre is the canvas origin.
        toCanvas = {};
    } else if (rt) {
        // The size is the span between the anchors plus sizeDelta. In a parent 200 wide, anchors 0
        // and 1 with sizeDelta -20 give 180; anchors both at 0.5 with sizeDelta 50 give 50.
        auto place = [&](Vector2& size, Vector2& pivotPos) {
            const Vector2 aMin{parentRect.x + parentRect.width * rt->anchorMin.x,
                               parentRect.y + parentRect.height * rt->anchorMin.y};
            const Vector2 aMax{parentRect.x + parentRect.width * rt->anchorMax.x,
                               parentRect.y + parentRect.height * rt->anchorMax.y};
            size = {aMax.x - aMin.x + rt->sizeDelta.x, aMax.y - aMin.y + rt->sizeDelta.y};
            pivotPos = {aMin.x + (aMax.x - aMin.x) * rt->pivot.x + rt->anchoredPosition.x,
                        aMin.y + (aMax.y - aMin.y) * rt->pivot.y + rt->anchoredPosition.y};
        };
        Vector2 size, pivotPos;
        place(size, pivotPos);
        if (auto* fit = parts->fitter; fit && fit->enabled()) {
            const bool fitW = fit->horizontalFit == ContentSizeFitter::FitMode::PreferredSize;
            const bool fitH = fit->verticalFit == ContentSizeFitter::FitMode::PreferredSize;
            if (fitW || fitH) {
                // When only the height is fitted, it is measured for the width just placed; a
                // width that is itself being fitted is passed as -1.
                const Vector2 pref = LayoutGroup::ChildPreferredSize(*rt, fitW ? -1 : size.x);
                const float spanX = parentRect.width * (rt->anchorMax.x - rt->anchorMin.x);
                const float spanY = parentRect.height * (rt->anchorMax.y - rt->anchorMin.y);
                // Takes the anchor span off because place adds it back: a preferred width of 120
                // over a span of 200 stores -80. place must then run again to pick up the new
                // sizeDelta.
                if (fitW) rt->sizeDelta.x = pref.x - spanX;
                if (fitH) rt->sizeDelta.y = pref.y - spanY;
                place(size, pivotPos);
            }
        }
        // Relative to the pivot: size 100 x 40 with pivot (0.5, 1) gives {-50, -40, 100, 40}.
        rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        toCanvas = parentToCanvas * LocalMatrix(go.transform(), pivotPos);
    } else {
        // Without a RectTransform the element keeps its parent's rectangle, so its children anchor
        // to that.
        toCanvas = parentToCanvas * LocalMatrix(go.transform(), {0, 0});
    }
    if (rt)
        rt->SetComputed(rect, toCanvas, scale_, {static_cast<float>(width_), static_cast<float>(height_)});

    // st is this call's own copy, so changes reach the subtree but not siblings. Alphas multiply
    // (0.5 inside 0.5 gives 0.25), and an inner group can switch input off but not back on.
    if (auto* group = parts ? parts->group : go.GetComponent<CanvasGroup>(); group && group->enabled()) {
        st.alpha *= group->alpha;
        st.interactable = st.interactable && group->interactable;
        st.blocksRaycasts = st.blocksRaycasts && group->blocksRaycasts;
    }
    // The outermost dimmed button sets the tint; buttons below it do not add theirs. Tint matters
    // only for drawing, so a layout walk skips this.
    if (!st.dimmed && list_) {
        if (auto* button = parts ? parts->button : go.GetComponent<Button>();
            button && button->enabled() && (!button->interactable() || !st.interactable)) {
            st.dimmed = true;
            st.tint = button->disabledColor;
        }
    }

    // Graphics of this element, in component order (only an element with a rectangle has any). One
    // wholly outside its clipping (a list entry scrolled out of view) is neither drawn nor hit, so its
    // text is not even rendered.
    const bool clippedOut =
        st.clipped && rt && OutsideClip(rt->canvasRect(), st.clipRect, scale_, width_, height_);
    for (size_t i = 0, n = parts && !clippedOut ? parts->graphics.size() : 0; i < n; ++i) {
        Graphic* g = parts->graphics[i];
        if (g->destroyed() || !g->enabled()) continue;
        if (list_) {
            UIRenderContext ctx;
            ctx.list = list_;
            ctx.toCanvas = toCanvas;
            ctx.scale = scale_;
            ctx.screenWidth = width_;
            ctx.screenHeight = height_;
            ctx.clip = st.clip;
            ctx.alpha = st.alpha;
            ctx.tint = st.tint;
            g->EmitGraphic(ctx, *rt);
        }
        // Recorded in layout walks as well as drawing ones, and regardless of alpha. A matrix that
        // cannot be inverted, such as one with zero scale, leaves no entry.
        if (g->raycastTarget && st.blocksRaycasts) {
            Hit hit{ObjectRef<GameObject>(&go), {}, rect, st.clipRect, st.clipped, scale_};
            if (toCanvas.Invert(hit.fromCanvas)) hits_.push_back(hit);
        }
    }

    // Set after the element's own graphics, so the mask clips its descendants and not itself. A
    // nested mask is intersected with the outer one and so cannot widen it.
    if (auto* mask = parts ? parts->mask : nullptr; mask && mask->enabled()) {
        const Rect cr = rt->canvasRect();
        DrawList::ClipRect clip{static_cast<int>(std::floor(width_ / 2.f + cr.x * scale_)),
                                static_cast<int>(std::floor(height_ / 2.f - cr.yMax() * scale_)),
                                static_cast<int>(std::ceil(cr.width * scale_)),
                                static_cast<int>(std::ceil(cr.height * scale_))};
        st.clipRect = st.clipped ? Intersect(st.clipRect, clip) : clip;
        st.clipped = true;
        st.clip = list_ ? list_->AddClip(st.clipRect) : -1;
    }

    // Runs before the children are visited, so they are placed from what the group has just
    // arranged. kids_ is shared by all groups, which works because Arrange is done with it before
    // the recursion refills it.
    if (auto* group = parts ? parts->layout : nullptr; group && group->enabled()) {
        std::vector<RectTransform*>& kids = kids_;
        kids.clear();
        for (int i = 0; i < go.childCount(); ++i) {
            GameObject& k = *go.childAt(i);
            auto* krt = k.GetComponent<RectTransform>();
            if (!krt || !k.activeSelf()) continue;
            auto* le = PartsOf(k, *krt).element;
            if (!(le && le->ignoreLayout)) kids.push_back(krt);
        }
        // Sizes of children come from their last layout; the group places them for this one.
        rt->SetComputed(rect, toCanvas, scale_, {static_cast<float>(width_), static_cast<float>(height_)});
        group->Arrange(*rt, kids);
    }

    const int n = go.childCount();
    for (int i = 0; i < n; ++i) Visit(*go.childAt(i), rect, toCanvas, st, false);
}

GameObject* UISystem::Raycast(Vector2 p) const {
    // Clip rectangles count from the top of the screen, the point from the bottom: at height 600,
    // y = 500 becomes 100.
    const float topY = static_cast<float>(height_) - p.y;
    // Entries are in drawing order, so the search runs backwards to meet the topmost first.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (it->clipped) {
            const auto& c = it->clip;
            if (p.x < c.x || p.x > c.x + c.w || topY < c.y || topY > c.y + c.h) continue;
        }
        // Undoes ToScreen: on an 800 x 600 screen at scale 2, point (600, 300) is canvas (100, 0).
        const Vector2 canvas{(p.x - width_ / 2.f) / it->scale, (p.y - height_ / 2.f) / it->scale};
        const Vector2 local = it->fromCanvas.Apply(canvas);
        if (!it->rect.Contains(local)) continue;
        // The object may have gone or been switched off since the walk; the search then goes on to
        // what lies beneath.
        if (GameObject* go = it->object.get(); go && go->activeInHierarchy()) return go;
    }
    return nullptr;
}

}  // namespace engine
