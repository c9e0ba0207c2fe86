/*
 * Supplies what the projectile screen does differently from the shared collection screen: the
 * bullets' skin, the ad unit for upgrades and the text of the power line.
 */
#include "game/ui/ProjectileUI.h"

#include <cmath>

#include <fmt/format.h>

#include "game/run/GameManager.h"
#include "game/run/PlayerSkin.h"
#include "game/services/AdsManager.h"
#include "game/ui/NumberFormat.h"

void ProjectileUI::ChangeLook(const std::string& iconResource) const {
    if (GameManager* gm = GameManager::Instance(); gm && gm->playerSkin)
        gm->playerSkin->ChangeBulletSkin(iconResource);
}

const std::string& ProjectileUI::UpgradeAdUnit() const {
    return AdsManager::shop_weapon_upgrade;
}

std::string ProjectileUI::StatLine(const std::string& label, const TData_Object& record, float now,
                                   const float* next) const {
    const float current = record.ability_value + now;
    // Without a next value only the current power is shown.
    if (!next) return fmt::format("{0} {1}", label, NumberFormat::Plain(current));
    const float after = record.ability_value + *next;
    // Only the step is cut, towards zero. With an ability value of 10, now 2 and next 4.5, the
    // line shows 12 and 14.5 with a step of 2.
    const float step = std::trunc(*next - now);
    return fmt::format("{0} {1} ▶ {2} <color=#00ff00>({3})</color>", label, NumberFormat::Plain(current),
                       NumberFormat::Plain(after), NumberFormat::Custom(step, "+0.##;-0.##;-"));
}
