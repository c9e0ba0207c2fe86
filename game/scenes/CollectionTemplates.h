#pragma once

namespace engine {
class GameObject;
}

// The slot templates of the two collection screens, built in code and registered under
// "UI/Prefab/UI_Character_slot" and "UI/Prefab/UI_Projectile_slot". Their parts carry the names the
// slot looks them up by: btnSlot (background and button) holding MainIcon, CoinBox (Currency, Price),
// EquipBadge and Badge (Text); over it Block (Icon, Time).
class CollectionTemplates {
public:
    static constexpr const char* kCharacterSlot = "UI/Prefab/UI_Character_slot";
    static constexpr const char* kProjectileSlot = "UI/Prefab/UI_Projectile_slot";
    // A slot's size in canvas units (the grid's cell).
    static constexpr float kSlotWidth = 300.f;
    static constexpr float kSlotHeight = 350.f;

    // Registers both templates unless this engine has them already.
    static void Register();

private:
    template <class Slot>
    static engine::GameObject* MakeSlot(const char* name);
};
