/*
 * Refuses sign-in, cloud saves and achievements, running a given callback with false before the
 * call returns.
 */
#include "game/services/SignedOutGamesServices.h"

#include "game/run/GLog.h"

void SignedOutGamesServices::Login(std::function<void(bool)> cbLogin) {
    if (cbLogin) cbLogin(false);
}

void SignedOutGamesServices::SaveToCloud(std::vector<std::uint8_t> /*dataToSave*/,
                                         std::function<void(bool)> afterSaveAction) {
    // Logged although the bytes are dropped; the outcome is the false passed below.
    GLog::Log("=========== Data Save Cloud Start ===========");
    if (afterSaveAction) afterSaveAction(false);
}

void SignedOutGamesServices::Achievement(const std::string& /*achieveID*/, double /*progress*/) {
    // Achievement has no callback, so this log line is the only sign of the refusal.
    GLog::Log("Authenticated Fail.");
}
