/*
 * Turns the safe area into anchor fractions and copies them to the panels. Awake reads the screen,
 * Anchors does the arithmetic without touching any state, and UpdateSafeArea keeps the result in
 * saAnchorMin and saAnchorMax before writing it to each panel that still exists.
 */
#include "game/ui/SafeAreaPanel.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/run/GLog.h"

using engine::Rect;
using engine::Vector2;

void SafeAreaPanel::Awake() {
    UpdateSafeArea(engine::Screen::safeArea(), {static_cast<float>(engine::Screen::width()),
                                                static_cast<float>(engine::Screen::height())});
}

void SafeAreaPanel::Anchors(Rect area, Vector2 screen, Vector2& min, Vector2& max) {
    min = {0, 0};
    max = {1, 1};
    // Negating the whole test also catches a NaN size, which leaves the full-screen anchors in
    // place.
    if (!(screen.x > 0 && screen.y > 0 && area.width > 0 && area.height > 0)) return;
    // A platform that reports an area reaching past the screen still leaves the panels on it.
    min = {std::clamp(area.x / screen.x, 0.f, 1.f), std::clamp(area.y / screen.y, 0.f, 1.f)};
    // Clamping from min upwards keeps max from falling below it. With y 100 and height 2200 on a
    // screen 2400 high, the anchors run from about 0.042 to 0.958.
    max = {std::clamp(area.xMax() / screen.x, min.x, 1.f), std::clamp(area.yMax() / screen.y, min.y, 1.f)};
}

void SafeAreaPanel::UpdateSafeArea(Rect _safeArea, Vector2 _screen) {
    if (!(_screen.x > 0 && _screen.y > 0 && _safeArea.width > 0 && _safeArea.height > 0))
        GLog::Log("[SafeAreaPanel] no usable safe area; the panels keep the whole screen");
    Anchors(_safeArea, _screen, saAnchorMin, saAnchorMax);
    if (safeAreaList.empty()) {
        if (auto* own = GetComponent<engine::RectTransform>()) safeAreaList.emplace_back(own);
    }
    for (const auto& ref : safeAreaList) {
        if (engine::RectTransform* rt = ref.get()) {
            rt->anchorMin = saAnchorMin;
            rt->anchorMax = saAnchorMax;
        }
    }
}
