#pragma once

namespace engine {
class GameObject;
}
class CharacterUI;
class ProjectileUI;
class PopupUI_Purchase;

// The character and projectile screens (the equipped object's panel over a scrolling grid of slots) and
// the purchase popup, all hidden until the screen manager opens them.
class CollectionScreens {
public:
    engine::GameObject* character = nullptr;   // "UI_Character"
    engine::GameObject* projectile = nullptr;  // "UI_Projectile"
    engine::GameObject* purchase = nullptr;    // "PopupUI_Purchase"
    CharacterUI* characterUI = nullptr;
    ProjectileUI* projectileUI = nullptr;
    PopupUI_Purchase* purchaseUI = nullptr;

    // The screens go under `screens` (under the main menu, whose top bar and tabs stay over them), the
    // popup under `popups`.
    static CollectionScreens Build(engine::GameObject* screens, engine::GameObject* popups);

private:
    template <class Screen>
    static Screen* BuildScreen(engine::GameObject* parent, const char* name, const char* titleKey);
    static PopupUI_Purchase* BuildPurchase(engine::GameObject* parent);
};
