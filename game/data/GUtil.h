#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/data/HasObjectInfo.h"
#include "game/data/TData_Object.h"
#include "game/data/eAchieve_Type.h"

// The game rules shared by the collection screens: levelling up, equipped abilities, achievement
// counters and the text of a remaining time.
class GUtil {
public:
    // A span of time in 100-nanosecond ticks, the unit of every stored time.
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    // Raises an owned object by one level, sets the ads still needed for the next step, applies the
    // ability, reports the spend ("{key}_Upgrade_{level}") and counts the upgrade achievement. The
    // caller has taken the cost already; useCurrency is "gold", "gem" or "ads". A null datObject is
    // looked up by key.
    static void UpgradeObject(HasObjectInfo& objInfo, const TData_Object* datObject,
                              std::string_view useCurrency);

    // Recomputes the object's ability into the record and hands it to the run's firing.
    static void ApplyAbility(HasObjectInfo& objInfo, const TData_Object* datObject);

    // Advances an achievement counter and reports the milestones it reaches.
    static void RecordAchieve(eAchieve_Type eType, std::int32_t value);

    // "mm:ss" below one hour (of the day part), "hh:mm" otherwise.
    static std::string RemainTimeToString(TimeSpan remain);

    // How the abilities reach the run's firing component (Shoot): the run controller sets these while
    // it lives and clears them when it goes. Unset, only the record changes.
    static inline std::function<void(std::int32_t shootPower)> onShootPower;
    static inline std::function<void(float shootSpeed)> onShootSpeed;
};
