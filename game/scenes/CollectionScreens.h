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
    // Space the screens leave to the main menu's top bar and bottom tabs, in canvas units.
    static constexpr float kTopInset = 170.f;
    static constexpr float kBottomInset = 250.f;

    engine::GameObject* character = nullptr;   // "UI_Character"
    engine::GameObject* projectile = nullptr;  // "UI_Projectile"
    engine::GameObject* purchase = nullptr;    // "PopupUI_Purchase"
    CharacterUI* characterUI = nullptr;
    ProjectileUI* projectileUI = nullptr;
    PopupUI_Purchase* purchaseUI = nullptr;

    static CollectionScreens Build(engine::GameObject* parent);

private:
    template <class Screen>
    static Screen* BuildScreen(engine::GameObject* parent, const char* name, const char* titleKey);
    static PopupUI_Purchase* BuildPurchase(engine::GameObject* parent);
};
