/*
 * Chooses a player's next spending step from the record, the clock and the static tables, and
 * returns it as a value for the caller to carry out. Next tries its groups in a fixed order (free
 * ads, equipping, priced objects and levels, gold packs), and the first that yields something ends
 * the search. The policy keeps nothing between calls but its ads switch, so a caller must apply a
 * step to the record before asking again, or the same answer comes back.
 */
#include "bench/economy/EconomyPolicy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/ui/Cooldown.h"

namespace {

constexpr std::int64_t kFreeGemsLockSeconds = 60;  // the main menu's free-gems offer rests a minute
constexpr std::int64_t kLevelAdLockSeconds = 60;   // so does the upgrade button after an ad

// Enchant rows are keyed by the level they lead to: an entry at level 3 is priced by row 4. Null
// means there is nothing to buy.
const TData_Object_Enchant* NextLevel(const TData_Object& record, const HasObjectInfo& entry) {
    if (entry.mLevel >= record.max_level) return nullptr;
    return TableDataMgr::_DatObjectEnchant.GetData(record.enchant_cost_type,
                                                   static_cast<std::uint8_t>(entry.mLevel + 1), record.type);
}

// The cheapest of the candidates offered to it, the first on a tie.
struct Cheapest {
    std::optional<EconomyAction> best;
    void Offer(const EconomyAction& a) {
        if (!best || a.cost < best->cost) best = a;
    }
};

}  // namespace

std::string EconomyAction::Describe() const {
    const char* currency = costType == 1 ? "gold" : costType == 2 ? "gems" : costType == 3 ? "ads" : "";
    switch (kind) {
        case Kind::None:
            return "nothing";
        case Kind::FreeGems:
            return "free gems ad";
        case Kind::ShopAd:
            return fmt::format("shop ad {}", key);
        case Kind::Equip:
            return fmt::format("equip {}", key);
        case Kind::Object:
            return fmt::format("object {} for {} {}", key, cost, currency);
        case Kind::Level:
            return fmt::format("level of {} for {} {}", key, cost, currency);
        case Kind::GoldPack:
            return fmt::format("gold pack {} for {} gems", key, cost);
    }
    // The switch has no default, so this is reached only by a kind outside the enumerators.
    return "?";
}

// Only the row of the level itself is read, so ability_stack counts as the whole bonus at that
// level, not as a step to add up. Level 1 has no bonus.
float EconomyPolicy::Stat(const TData_Object& record, int level) {
    float stack = 0.f;
    if (level > 1)
        if (const auto* row = TableDataMgr::_DatObjectEnchant.GetData(
                record.enchant_cost_type, static_cast<std::uint8_t>(level), record.type))
            stack = row->ability_stack;
    // For characters the value is the time between shots and the bonus shortens it: 0.5 less 0.1
    // is 0.4, or 2.5 shots a second. An interval at or below zero ranks as the highest stat
    // instead of dividing by it.
    if (record.type == 2) {
        const float interval = record.ability_value - stack;
        return interval > 0.f ? 1.f / interval : std::numeric_limits<float>::max();
    }
    // Each part loses its fraction before the sum: 2.6 and 1.7 give 3, not 4.
    return std::trunc(record.ability_value) + std::trunc(stack);
}

EconomyAction EconomyPolicy::Next(UserData& user, std::int64_t now, std::int64_t lastFreeGems) const {
    using Kind = EconomyAction::Kind;
    const auto& objects = TableDataMgr::_DatObject.mArrayData;
    const auto& shop = TableDataMgr::_DatShop.mArrayData;

    if (watchAds_) {
        if (now >= Cooldown::End(lastFreeGems, kFreeGemsLockSeconds)) return {Kind::FreeGems};
        // Ad entries share one last-watched time but each adds its own buy_delay; the first in
        // table order that is due wins.
        for (const auto& entry : shop)
            if (entry->cost_type == 3 && now >= Cooldown::End(user.mLastWatchingFreeAds, entry->buy_delay))
                return {Kind::ShopAd, entry->key, 0, 3, 1};
    }

    // The strongest owned object of each kind is the one to play with.
    for (std::uint8_t type : {std::uint8_t{2}, std::uint8_t{1}}) {
        // Each kind gets its own pass because a rate of fire and a shot power cannot be compared.
        const TData_Object* best = nullptr;
        float bestStat = 0.f, equippedStat = 0.f;
        for (const auto& record : objects) {
            if (record->type != type) continue;
            const HasObjectInfo* entry = user.GetObjectInfo(record->key);
            if (!entry || !entry->mUnLock) continue;
            // The object with the strongest top level is the one to play with and to level up.
            const float stat = Stat(*record, record->max_level);
            // Stays 0 when nothing of the kind is equipped, so an owned object with a positive
            // stat is then equipped.
            if (entry->mEquip) equippedStat = stat;
            if (!best || stat > bestStat) {
                best = record.get();
                bestStat = stat;
            }
        }
        const HasObjectInfo* entry = best ? user.GetObjectInfo(best->key) : nullptr;
        // An equal stat is not enough: an equipped object that ties with an earlier one in the
        // table stays equipped.
        if (entry && !entry->mEquip && bestStat > equippedStat) return {Kind::Equip, best->key, type};
    }

    // What the next object still to buy costs in gold and in gems: levels wait while they cost more
    // than a quarter of it, so the player saves for the object.
    std::int32_t nextObject[3] = {0, 0, 0};
    for (const auto& record : objects) {
        const HasObjectInfo* entry = user.GetObjectInfo(record->key);
        if ((entry && entry->mUnLock) || record->cost_qty <= 0 ||
            (record->cost_type != 1 && record->cost_type != 2))
            continue;
        // Indexed by cost type, with slot 0 unused. Zero can mean "nothing left to buy" because
        // prices of zero or less were skipped above.
        std::int32_t& next = nextObject[record->cost_type];
        if (next == 0 || record->cost_qty < next) next = record->cost_qty;
    }
    Cheapest ads, gold, gems;
    // Drops what the player cannot pay for or should save for. With the cheapest gold object at
    // 1000, a level at 250 passes and one at 251 waits; objects skip that test.
    auto offer = [&](const EconomyAction& a) {
        const bool level = a.kind == Kind::Level;
        if (a.costType == 1 && a.cost <= user.mGold &&
            (!level || !nextObject[1] || a.cost * 4 <= nextObject[1]))
            gold.Offer(a);
        if (a.costType == 2 && a.cost <= user.mGem &&
            (!level || !nextObject[2] || a.cost * 4 <= nextObject[2]))
            gems.Offer(a);
        if (a.costType == 3 && watchAds_) ads.Offer(a);
    };
    bool gemsWanted = nextObject[2] != 0;  // an object or a level still to buy in gems
    for (const auto& record : objects) {
        const HasObjectInfo* entry = user.GetObjectInfo(record->key);
        if (entry && entry->mUnLock) {
            if (!entry->mEquip) continue;
            const TData_Object_Enchant* next = NextLevel(*record, *entry);
            if (!next) continue;
            if (next->cost_type == 3) {
                if (now < Cooldown::End(entry->mLastWatchingAds, kLevelAdLockSeconds)) continue;
                // An ad-priced level ranks by the ads still to watch, and by at least 1 even when
                // mRemainAds is 0.
                offer({Kind::Level, record->key, record->type, 3,
                       std::max<std::int32_t>(1, entry->mRemainAds)});
            } else {
                offer({Kind::Level, record->key, record->type, next->cost_type, next->cost_qty});
                // Set even when the level is too dear right now, so the gems are kept for it and
                // not turned into gold below.
                gemsWanted |= next->cost_type == 2;
            }
            continue;
        }
        if (record->cost_qty <= 0) continue;  // a starting object
        if (record->cost_type == 3) {
            if (entry && now < Cooldown::End(entry->mLastWatchingAds, record->buy_delay)) continue;
            // Without an entry no ad has been counted yet, so the full price stands and no
            // cooldown applies.
            offer({Kind::Object, record->key, record->type, 3, entry ? entry->mRemainAds : record->cost_qty});
            continue;
        }
        offer({Kind::Object, record->key, record->type, record->cost_type, record->cost_qty});
    }
    if (ads.best) return *ads.best;
    if (gold.best) return *gold.best;
    if (gems.best) return *gems.best;

    if (!gemsWanted) {
        Cheapest pack;
        for (const auto& entry : shop)
            if (entry->category == 4 && entry->cost_type == 2 && entry->reward_no == 1 &&
                entry->cost_qty > 0 && entry->cost_qty <= user.mGem)
                pack.Offer({Kind::GoldPack, entry->key, 0, 2, entry->cost_qty});
        if (pack.best) return *pack.best;
    }
    // Kind::None: nothing can be bought at this moment, though a later call with more money or
    // time may find something.
    return {};
}
