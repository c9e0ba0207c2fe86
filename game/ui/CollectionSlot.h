#pragma once

#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/data/HasObjectInfo.h"
#include "game/data/TData_Object.h"
#include "game/ui/AtlasImage.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CollectionUI;

// One entry of a collection screen: the object's icon, its state (not owned, being unlocked by ads,
// owned, equipped), its cost or level and its marketing badge. A tap equips an owned object or opens
// the purchase popup; an object being unlocked by ads is blocked, with a countdown, until its cooldown
// after the last ad has passed. CharacterUI_slot and ProjectileUI_slot are this slot on their screen.
class CollectionSlot : public engine::Behaviour {
public:
    engine::Button* btnSlot = nullptr;
    AtlasImage* imgBG = nullptr;
    AtlasImage* imgMainIcon = nullptr;
    AtlasImage* imgCurrencyIcon = nullptr;
    AtlasImage* imgBlock = nullptr;
    AtlasImage* imgCoinBox = nullptr;
    AtlasImage* imgEquipBadge = nullptr;
    engine::GameObject* currencyIconObject = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Text* txtAds = nullptr;
    const TData_Object* mDatObject = nullptr;
    HasObjectInfo* mObjInfo = nullptr;  // the record's entry; none while the object is not owned

    static constexpr engine::Color colBGNormal{2 / 255.f, 115 / 255.f, 149 / 255.f, 1.f};
    static constexpr engine::Color colBGEquip{0.f, 80 / 255.f, 100 / 255.f, 1.f};
    static constexpr engine::Color colBGHas = colBGNormal;

    std::string normalBgIconName = "slot_bg_normal";
    std::string equipBgIconName = "slot_bg_equip";
    engine::GameObject* eventBadge = nullptr;
    engine::Text* eventBadgeText = nullptr;
    engine::Color newColor{0.25f, 0.78f, 0.42f, 1.f};
    engine::Color hotColor{1.f, 0.36f, 0.36f, 1.f};
    engine::Color eventColor{1.f, 0.62f, 0.2f, 1.f};
    AtlasImage* badgeImage = nullptr;

    // Finds the parts by their names in the slot template (see CollectionTemplates) and wires the tap.
    void Bind();

    void OnEnable() override;
    void OnDisable() override;

    void SetData(const TData_Object* record, CollectionUI* screen);
    void Refresh();
    void OnClick();
    void Equip();
    void UnEquip();

    CollectionUI* screen() const { return mParent; }

private:
    engine::Routine Co_CheckRemainTime();
    void StopCheck();

    CollectionUI* mParent = nullptr;
    engine::Coroutine mCheckRemainTime;
    // The cooldown runs while the slot is enabled. A screen that opens refreshes its list before its
    // slots are enabled, so a slot asked to count down then starts when it is.
    bool mNeedsCheck = false;
    bool mLive = false;
};
