#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/data/HasObjectInfo.h"
#include "game/data/TData_Object.h"
#include "game/data/TData_Object_Enchant.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/SlotList.h"
#include "game/ui/eUI_Category.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
class CollectionSlot;

// A collection screen: every object of one type from the object table as a grid of slots in show
// order, and above it the panel of the equipped object (name, icon, level and bar, stat now and next,
// the upgrade by gold, gems or ads with its badges and one-minute ad lock). CharacterUI and ProjectileUI
// are this screen for characters and projectiles; they give what differs between the two.
class CollectionUI : public engine::Behaviour {
public:
    // The list.
    engine::Transform* mParentSlot = nullptr;
    CollectionSlot* mCurEquipSlot = nullptr;  // the equipped object's slot, as the panel last showed it
    engine::RectTransform* slideParentTransfrom = nullptr;

    // The panel.
    engine::Text* txtCurrentLv = nullptr;  // bound, never written
    engine::Text* txtMaxLv = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtAbility = nullptr;
    engine::Text* txtCurrency = nullptr;
    engine::Text* txtMax = nullptr;
    AtlasImage* imgEquipIcon = nullptr;
    AtlasImage* imgCurrencyIcon = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Text* txtUpgrade = nullptr;  // the button's label: upgrade, or watch an ad to upgrade
    engine::Text* txtUpgradeAds = nullptr;
    AtlasImage* imgUpgradeAds = nullptr;
    const TData_Object* mDatObject = nullptr;
    const TData_Object_Enchant* mDatObjectEnchant = nullptr;      // the current level's row, above level 1
    const TData_Object_Enchant* mDatObjectEnchantNext = nullptr;  // none at the maximum level
    engine::RectTransform* slideTransform = nullptr;
    engine::GameObject* badgeObject = nullptr;      // "upgrade available" on this screen
    engine::GameObject* menuBadgeObject = nullptr;  // and on its tab in the main menu

    void OnEnable() override;
    void OnDisable() override;

    // Rebuilds the list (and through the equipped slot, the panel).
    void Refresh();
    // The first record of this screen's type at the show order, or nullptr.
    const TData_Object* GetTableData(int sort) const;
    void SetEquipInfo(CollectionSlot* slot);
    void OnClick_Upgrade();

    // What the two screens differ in.
    virtual std::uint8_t ObjectType() const = 0;
    virtual const char* SlotTemplatePath() const = 0;
    virtual eUI_Category Category() const = 0;
    // Gives the player the look of the object: the character's skin or the bullets' skin.
    virtual void ChangeLook(const std::string& iconResource) const = 0;
    virtual const std::string& UpgradeAdUnit() const = 0;
    virtual const char* StatLabelKey() const = 0;
    // The stat line for a level with the stack `now` (0 at level 1); with the next level's stack below
    // the maximum, without it at the maximum.
    virtual std::string StatLine(const std::string& label, const TData_Object& record, float now,
                                 const float* next) const = 0;

    // The bar track's width, as the last list refresh measured it.
    float slideParentWidth() const { return mSlideParentWidth; }
    std::size_t slotCount() const { return lstSlot.size(); }
    CollectionSlot* slotAt(std::size_t index) const;

private:
    // The reward of an ad asked for to upgrade the object `key` from `level`.
    void CB_Ads(std::int32_t key, std::uint8_t level);
    // The one-minute lock after an ad paid for a level of the entry is running.
    static bool AdLocked(HasObjectInfo& entry);
    engine::Routine Co_CheckRemainTime();
    void StopCheck();
    void SetBadges(bool on);
    void ShowAsMaximum(const std::string& label, float stack);

    SlotList<CollectionSlot> lstSlot;
    float mSlideParentWidth = 0;
    engine::Coroutine mCheckRemainTime;
    bool mLive = false;  // enabled on an active object: the ad lock can run
};
