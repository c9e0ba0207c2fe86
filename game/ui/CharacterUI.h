#pragma once

#include "engine/core/Cloneable.h"
#include "game/ui/CollectionUI.h"

// The character screen: characters (type 2) with their shot speed in shots per second; equipping one
// changes the player's skin.
class CharacterUI : public engine::Cloneable<CharacterUI, CollectionUI> {
public:
    std::uint8_t ObjectType() const override { return 2; }
    const char* SlotTemplatePath() const override { return "UI/Prefab/UI_Character_slot"; }
    eUI_Category Category() const override { return eUI_Category::UI_Character; }
    void ChangeLook(const std::string& iconResource) const override;
    const std::string& UpgradeAdUnit() const override;
    const char* StatLabelKey() const override { return "Text_Speed"; }
    // Shots per second, 1 / (ability_value - stack), with one decimal; the difference to the next level
    // with its sign, in green.
    std::string StatLine(const std::string& label, const TData_Object& record, float now,
                         const float* next) const override;

    SK_METHODS(CharacterUI, Refresh, OnClick_Upgrade)
};
