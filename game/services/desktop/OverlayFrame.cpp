/*
 * Builds the common shell of the overlay screens: a root with its own canvas, a popup inside it
 * and a title and close button on the popup's panel. The caller fills the panel and puts a
 * behaviour that has closeMethod on the root.
 */
#include "game/services/desktop/OverlayFrame.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"

using namespace engine;

OverlayFrame OverlayFrame::Make(const std::string& name, Vector2 panelSize, const std::string& title,
                                const std::string& closeName, const std::string& closeMethod) {
    OverlayFrame f;
    f.root = GameObject::Create(name);
    DontDestroyOnLoad(f.root);
    f.root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    f.root->AddComponent<RectTransform>();
    const UiFactory::Popup popup = UiFactory::MakePopup(f.root, "Screen", panelSize, "", nullptr, "");
    popup.root->SetActive(true);
    f.panel = popup.panel;
    // The width leaves 130 units free on each side of the centred title: a panel 980 wide gives it
    // 720.
    f.title = UiFactory::Label(f.panel, "Title", title, 76, {0.5f, 1.f}, {0.f, -88.f},
                               {panelSize.x - 260.f, 110.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
    // A long title shrinks from 76 to no less than 40 to fit that box.
    f.title->resizeTextForBestFit = true;
    f.title->resizeTextMinSize = 40;
    f.close = &UiFactory::IconButton(f.panel, closeName, "button_red", "icon_close", {1.f, 1.f},
                                     {-24.f, -24.f}, 112.f, f.root, closeMethod)
                   ->gameObject();
    return f;
}
