/*
 * Supplies what the character screen adds to the shared collection screen: the skin change, the ad
 * unit for upgrades and the stat text. The stat text turns shot intervals into rates, so a larger
 * stack shortens the interval and raises the number shown.
 */
#include "game/ui/CharacterUI.h"

#include <limits>

#include <fmt/format.h>

#include "game/run/GameManager.h"
#include "game/run/PlayerSkin.h"
#include "game/services/AdsManager.h"
#include "game/ui/NumberFormat.h"

namespace {

// Shots per second of a shot interval; an interval of 0 fires without limit.
float Rate(float interval) {
    return interval == 0.f ? std::numeric_limits<float>::infinity() : 1.f / interval;
}

}  // namespace

void CharacterUI::ChangeLook(const std::string& iconResource) const {
    if (GameManager* gm = GameManager::Instance(); gm && gm->playerSkin)
        gm->playerSkin->ChangePlayerSkin(iconResource);
}

const std::string& CharacterUI::UpgradeAdUnit() const {
    return AdsManager::shop_character_upgrade;
}

std::string CharacterUI::StatLine(const std::string& label, const TData_Object& record, float now,
                                  const float* next) const {
    const float current = Rate(record.ability_value - now);
    if (!next) return fmt::format("{0} {1}", label, NumberFormat::CustomSingle(current, "0.#"));
    // With an ability_value of 0.5, a stack of 0.1 and a next stack of 0.25, the rate goes from
    // 2.5 to 4, a gain of 1.5.
    const float after = Rate(record.ability_value - *next);
    return fmt::format("{0} {1} ▶ {2} <color=#00ff00>({3})</color>", label,
                       NumberFormat::CustomSingle(current, "0.#"), NumberFormat::CustomSingle(after, "0.#"),
                       NumberFormat::CustomSingle(after - current, "+0.#;-0.#;-"));
}
