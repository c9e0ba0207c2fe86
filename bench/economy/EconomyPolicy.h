#pragma once

#include <cstdint>
#include <string>

class UserData;
struct TData_Object;

// What a new player spends on between runs, one step at a time, read from the record and the tables as
// the screens show them. In order:
//  1. with ads: the free gems of the main menu once their minute has passed, then the shop's gem ad
//     once its cooldown has passed;
//  2. of each kind the owned object with the strongest top level is the one equipped, and levelled up;
//  3. with ads: one ad for an ad-priced object (fewest ads left first) or for an ad-priced level of an
//     equipped object, whenever its cooldown or lock has passed;
//  4. the cheapest affordable thing priced in gold: an object not owned yet, or the next level of an
//     equipped object when it costs at most a quarter of the cheapest gold object still to buy (the
//     player saves for the next object; once every one is owned, any level);
//  5. the same in gems;
//  6. once nothing priced in gems is left to buy (no object, no next level of an equipped object), the
//     cheapest gold pack the gems pay for.
// The gem revive and the shop's entries sold for money are never bought.
struct EconomyAction {
    enum class Kind { None, FreeGems, ShopAd, Equip, Object, Level, GoldPack };
    Kind kind = Kind::None;
    std::int32_t key = 0;       // object key (Equip, Object, Level) or shop key (ShopAd, GoldPack)
    std::uint8_t type = 0;      // object type: 1 projectile, 2 character
    std::uint8_t costType = 0;  // 1 gold, 2 gems, 3 ads
    std::int32_t cost = 0;

    bool operator==(const EconomyAction&) const = default;
    std::string Describe() const;
};

class EconomyPolicy {
public:
    explicit EconomyPolicy(bool watchAds) : watchAds_(watchAds) {}

    // The next step for this record at UTC tick `now` (the free-gems offer's last ad at `lastFreeGems`).
    EconomyAction Next(UserData& user, std::int64_t now, std::int64_t lastFreeGems) const;

    // The stat an object has at a level: shots per second for a character, shot power for a projectile.
    static float Stat(const TData_Object& record, int level);

    bool watchAds() const { return watchAds_; }

private:
    bool watchAds_;
};
