/*
 * Carries out an object upgrade with its follow-ups, counts progress towards achievements and
 * formats remaining time. UpgradeObject raises the level, sets mRemainAds for the next one,
 * recalculates abilities through ApplyAbility, then reports the spending and records the
 * achievement. RecordAchieve keeps its progress in PlayerPrefs, so it lasts between sessions. The
 * object row may be passed in or left null, in which case RecordOf looks it up by key.
 */
#include "game/data/GUtil.h"

#include <fmt/format.h>

#include "engine/core/PlayerPrefs.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/services/FcmMgr.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSMgr.h"

using engine::PlayerPrefs;

namespace {

void Report(const char* achievementId) {
    if (GPGSMgr* gpgs = GPGSMgr::Instance()) gpgs->Achievement(achievementId, 100.0);
}

// The result may be null, so callers test it before reading the row.
const TData_Object* RecordOf(const HasObjectInfo& objInfo, const TData_Object* datObject) {
    return datObject ? datObject : TableDataMgr::_DatObject.GetData(objInfo.mKey_Object);
}

// Counters that unlock their three achievements at the given counts (before the step): collections at
// the 1st, 2nd and 3rd, upgrades at the 1st, 5th and 10th.
void CountTowards(const char* key, int stopAbove, const int (&milestones)[3], const char* const (&ids)[3]) {
    const int count = PlayerPrefs::GetInt(key, 0);
    // stopAbove equals the last milestone, so the counter stops one past it. For upgrades (9, {0,
    // 4, 9}) the fifth call reads 4, stores 5 and reports ids[1]; the tenth stores 10, and later
    // calls return here without saving.
    if (count > stopAbove) return;
    PlayerPrefs::SetInt(key, count + 1);
    for (int i = 0; i < 3; ++i)
        if (count == milestones[i]) Report(ids[i]);
    PlayerPrefs::Save();
}

}  // namespace

void GUtil::UpgradeObject(HasObjectInfo& objInfo, const TData_Object* datObject,
                          std::string_view useCurrency) {
    datObject = RecordOf(objInfo, datObject);
    if (objInfo.mLevel < 255) ++objInfo.mLevel;  // a level never wraps back to 0
    const std::uint8_t level = objInfo.mLevel;

    if (datObject) {
        // At 255 adding 1 would wrap to 0 in a byte, so next stays put and no row is looked up,
        // which leaves mRemainAds at 0.
        const auto next = static_cast<std::uint8_t>(level < 255 ? level + 1 : level);
        const TData_Object_Enchant* nextRow =
            level < 255
                ? TableDataMgr::_DatObjectEnchant.GetData(datObject->enchant_cost_type, next, datObject->type)
                : nullptr;
        // Only a next level with cost_type 3 sets a count: a cost_qty of 2 gives 2, while another
        // cost type gives 0.
        objInfo.mRemainAds =
            nextRow && nextRow->cost_type == 3 ? static_cast<std::uint8_t>(nextRow->cost_qty) : 0;
    } else {
        objInfo.mRemainAds = 0;
    }

    // Runs after the level has gone up so that the recalculation is given the new level, and runs
    // even when no row was found.
    ApplyAbility(objInfo, datObject);
    if (!datObject) return;

    // This is the row of the level just reached, not of the next one: going from 4 to 5 reports
    // the cost in row 5, while mRemainAds came from row 6.
    const TData_Object_Enchant* paid =
        TableDataMgr::_DatObjectEnchant.GetData(datObject->enchant_cost_type, level, datObject->type);
    if (FcmMgr* fcm = FcmMgr::Instance())
        fcm->SpendVirtualCurrency(fmt::format("{0}_Upgrade_{1}", datObject->Name_TextKey, level),
                                  std::string(useCurrency), paid ? paid->cost_qty : 0);

    if (datObject->type == 2)
        RecordAchieve(eAchieve_Type::Upgrade_Character, 1);
    else if (datObject->type == 1)
        RecordAchieve(eAchieve_Type::Upgrade_Egg, 1);
}

void GUtil::ApplyAbility(HasObjectInfo& objInfo, const TData_Object* datObject) {
    datObject = RecordOf(objInfo, datObject);
    UserData* user = UserData::Instance();
    if (!user) return;
    // Must come before the callbacks, which pass on the user's shoot power or speed as it stands
    // after this call.
    user->CalculateEquipAbility(objInfo, datObject);
    if (!datObject) return;
    if (datObject->ability == 1 && onShootPower)
        onShootPower(user->mShootPower);
    else if (datObject->ability == 2 && onShootSpeed)
        onShootSpeed(user->mShootSpeed);
}

// value matters only for Score; the other types count one per call whatever is passed.
void GUtil::RecordAchieve(eAchieve_Type eType, std::int32_t value) {
    switch (eType) {
        case eAchieve_Type::Score: {
            const int tier = PlayerPrefs::GetInt("KeyScoreLevel", 0);
            if (tier > 4) return;
            struct Step {
                int score;
                int tierAtMost;
                const char* id;
            };
            static constexpr Step kSteps[] = {{100, 0, GPGSIds::achievement_score_100},
                                              {500, 1, GPGSIds::achievement_score_500},
                                              {1000, 2, GPGSIds::achievement_score_1000},
                                              {3000, 3, GPGSIds::achievement_score_3000},
                                              {5000, 4, GPGSIds::achievement_score_5000}};
            bool fired = false;
            for (int i = 0; i < 5; ++i) {
                // The tier read at the start decides every check; the 5000 mark needs no tier test since
                // the tier is at most 4 here.
                if (value >= kSteps[i].score && tier <= kSteps[i].tierAtMost) {
                    // Several steps can be passed at once: with tier 0 and a score of 600, both
                    // 100 and 500 are reported and the stored tier ends at 2. Since i rises, the
                    // last write is the highest step reached.
                    Report(kSteps[i].id);
                    PlayerPrefs::SetInt("KeyScoreLevel", i + 1);
                    fired = true;
                }
            }
            if (fired) PlayerPrefs::Save();
            return;
        }
        case eAchieve_Type::Collection_Egg:
            CountTowards(
                "KeyColEggCount", 2, {0, 1, 2},
                {GPGSIds::achievement_projectile_collection_1, GPGSIds::achievement_projectile_collection_2,
                 GPGSIds::achievement_projectile_collection_3});
            return;
        case eAchieve_Type::Collection_Character:
            CountTowards(
                "KeyColCharCount", 2, {0, 1, 2},
                {GPGSIds::achievement_character_collection_1, GPGSIds::achievement_character_collection_2,
                 GPGSIds::achievement_character_collection_3});
            return;
        case eAchieve_Type::Upgrade_Egg:
            CountTowards(
                "KeyUpEggCount", 9, {0, 4, 9},
                {GPGSIds::achievement_projectile_upgrade_1, GPGSIds::achievement_projectile_upgrade_2,
                 GPGSIds::achievement_projectile_upgrade_3});
            return;
        case eAchieve_Type::Upgrade_Character:
            CountTowards("KeyUpCharCount", 9, {0, 4, 9},
                         {GPGSIds::achievement_character_upgrade_1, GPGSIds::achievement_character_upgrade_2,
                          GPGSIds::achievement_character_upgrade_3});
            return;
    }
}

std::string GUtil::RemainTimeToString(TimeSpan remain) {
    // Ticks are 100 ns long, so ten million make a second.
    constexpr std::int64_t kPerSecond = 10'000'000;
    const std::int64_t ticks = remain.count();
    // The parts of the span as a clock shows them, each truncated towards zero like the span itself.
    const std::int64_t h = ticks / (kPerSecond * 3600) % 24;
    const std::int64_t m = ticks / (kPerSecond * 60) % 60;
    const std::int64_t s = ticks / kPerSecond % 60;
    auto d2 = [](std::int64_t v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); };
    // An hour part above 0 gives hours and minutes, otherwise minutes and seconds: 1 h 5 min 30 s
    // reads 01:05, and 5 min 30 s reads 05:30.
    if (h <= 0) return d2(m) + ":" + d2(s);
    return d2(h) + ":" + d2(m);
}
