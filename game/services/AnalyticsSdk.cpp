/*
 * Keeps the current analytics SDK, falling back to gSilent whenever nullptr is installed, and
 * turns dependency results into the text that FcmMgr logs.
 */
#include "game/services/AnalyticsSdk.h"

#include "game/services/SilentAnalyticsSdk.h"

namespace {

SilentAnalyticsSdk gSilent;
AnalyticsSdk* gCurrent = &gSilent;

}  // namespace

const char* AnalyticsSdk::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only when status holds a number outside the enumerators. The switch has no default,
    // so a compiler that checks enum switches can point out a newly added status that has no case.
    return "UnavailableOther";
}

AnalyticsSdk& AnalyticsSdk::Current() {
    return *gCurrent;
}

void AnalyticsSdk::Install(AnalyticsSdk* sdk) {
    gCurrent = sdk ? sdk : &gSilent;
}
