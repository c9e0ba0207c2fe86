#pragma once

#include "engine/core/GameObject.h"

class ShopUI;

// The shop screen and its confirm popup, and the slot template at "UI/Prefab/UI_Shop_slot" (made once
// per engine). The screen fills the space between the main menu's top bar and its tabs; its sections
// scroll as one list.
class ShopScreen {
public:
    engine::GameObject* screen = nullptr;   // "UI_Shop", inactive
    engine::GameObject* confirm = nullptr;  // "PopupUI_Confirm", inactive
    ShopUI* shopUI = nullptr;

    // The screen under `screens`, the popup under `popups` (drawn above the screens).
    static ShopScreen Build(engine::GameObject* screens, engine::GameObject* popups);
    // The slot template, registered under ShopUI::kSlotTemplate unless it already is.
    static engine::GameObject* SlotTemplate();

private:
    static engine::GameObject* BuildScreen(engine::GameObject* parent, ShopScreen& out);
    static engine::GameObject* BuildConfirm(engine::GameObject* parent);
    static engine::GameObject* MakeSlotTemplate();
};
