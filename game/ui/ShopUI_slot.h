#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/data/TData_Shop.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class AtlasImage;
class ShopUI;
class UserData;

// One entry of the shop: icon, name, cost (gold, gems, an ad, the store's price for an entry sold for
// money, or none), a marketing badge and a bonus tag. Entries paid by an ad share one cooldown, counted from
// the record's last ad-paid shop entry with each entry's own delay: while it runs the slot is blocked with a
// countdown, afterwards a ready badge shows on the slot and on the Shop tab. A tap opens the confirm popup.
//
// Made from the template at "UI/Prefab/UI_Shop_slot": the parts are found by name under the copy's own
// object (Bind), so a copy never works on the template's parts.
class ShopUI_slot : public engine::Cloneable<ShopUI_slot> {
public:
    engine::Button* btnSlot = nullptr;
    AtlasImage* imgMainIcon = nullptr;
    AtlasImage* imgCurrencyIcon = nullptr;
    AtlasImage* imgBlock = nullptr;
    engine::GameObject* currencyIconObject = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Text* txtAds = nullptr;
    engine::GameObject* badge = nullptr;  // the ad-ready badge
    engine::GameObject* eventBadge = nullptr;
    engine::Text* eventBadgeText = nullptr;
    engine::GameObject* bonusIcon = nullptr;
    engine::Text* bonusText = nullptr;
    engine::Color newColor{0.25f, 0.78f, 0.42f, 1.f};
    engine::Color hotColor{1.f, 0.33f, 0.36f, 1.f};
    engine::Color eventColor{0.62f, 0.42f, 1.f, 1.f};
    AtlasImage* badgeImage = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetData(const TData_Shop& record, ShopUI* screen);
    void OnClick();

    const TData_Shop& data() const { return mDatShop; }
    // Finds the parts under this copy's own object (a copy of the template still names the template's).
    void Bind();

    // Seconds until an ad-paid entry with this delay is ready again (0 when it is), from the record's
    // last ad-paid shop entry. A last time in the future (a clock set back, a damaged record) counts as
    // now, so no entry ever waits longer than its own delay.
    static std::int64_t RemainTicks(std::int64_t lastWatching, std::int32_t buyDelaySeconds,
                                    std::int64_t now);
    // The same for the record now. A last time in the future is first brought back to now in the
    // record, so the countdown runs from the moment it was seen instead of standing at the full delay
    // until the clock catches up.
    static std::int64_t RemainTicksNow(UserData& user, std::int32_t buyDelaySeconds);

    SK_METHODS(ShopUI_slot, OnClick)

private:
    engine::Routine Co_CheckRemainTime();
    // Starts the countdown of an ad-paid entry once the slot is on screen.
    void StartRemainTime();
    void SetBadges(bool ready);

    TData_Shop mDatShop;
    ShopUI* mParent = nullptr;
    engine::Coroutine mRemainTime;
    const engine::GameObject* mBoundTo = nullptr;
    bool mOnScreen = false;  // between OnEnable and OnDisable: routines can run
};
