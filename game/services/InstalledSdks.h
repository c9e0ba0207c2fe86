#pragma once

#include "game/services/AdsSdk.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/GamesSdk.h"
#include "game/services/SocialSdk.h"
#include "game/services/StoreSdk.h"

// One implementation of each outside SDK, made current together for as long as this lives; then the
// harmless ones answer again. A platform's set of services holds one after its SDKs.
class InstalledSdks {
public:
    InstalledSdks(AdsSdk& ads, GamesSdk& games, AnalyticsSdk& analytics, SocialSdk& social, StoreSdk& store);
    ~InstalledSdks();
    InstalledSdks(const InstalledSdks&) = delete;
    InstalledSdks& operator=(const InstalledSdks&) = delete;
};
