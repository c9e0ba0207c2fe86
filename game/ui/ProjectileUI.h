#pragma once

#include "engine/core/Cloneable.h"
#include "game/ui/CollectionUI.h"

// The projectile screen: projectiles (type 1) with their shot power; equipping one changes the
// bullets' skin.
class ProjectileUI : public engine::Cloneable<ProjectileUI, CollectionUI> {
public:
    std::uint8_t ObjectType() const override { return 1; }
    const char* SlotTemplatePath() const override { return "UI/Prefab/UI_Projectile_slot"; }
    eUI_Category Category() const override { return eUI_Category::UI_Projectile; }
    void ChangeLook(const std::string& iconResource) const override;
    const std::string& UpgradeAdUnit() const override;
    const char* StatLabelKey() const override { return "Text_Power"; }
    // The power, ability_value + stack, as it is; the step to the next level cut to a whole number,
    // with its sign, in green.
    std::string StatLine(const std::string& label, const TData_Object& record, float now,
                         const float* next) const override;

    SK_METHODS(ProjectileUI, Refresh, OnClick_Upgrade)
};
