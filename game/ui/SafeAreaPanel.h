#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class RectTransform;
}

// Fits panels to the part of the screen that notches and system bars leave free: on creation the
// anchors of every panel in safeAreaList (its own element when the list is empty) become the safe
// area's fractions of the screen. It runs once; a later change of the safe area is not followed.
class SafeAreaPanel : public engine::Cloneable<SafeAreaPanel> {
public:
    engine::Vector2 saAnchorMin{0, 0};
    engine::Vector2 saAnchorMax{1, 1};
    std::vector<engine::ObjectRef<engine::RectTransform>> safeAreaList;

    void Awake() override;

    // The anchors of a safe area on a screen of this size; the whole screen when either has no size.
    static void Anchors(engine::Rect safeArea, engine::Vector2 screen, engine::Vector2& min,
                        engine::Vector2& max);

private:
    void UpdateSafeArea(engine::Rect _safeArea, engine::Vector2 _screen);
};
