/*
 * Hands the addresses of five SDK objects to their Install functions on construction and nullptr
 * on destruction, so those objects must outlive this one.
 */
#include "game/services/InstalledSdks.h"

InstalledSdks::InstalledSdks(AdsSdk& ads, GamesSdk& games, AnalyticsSdk& analytics, SocialSdk& social,
                             StoreSdk& store) {
    AdsSdk::Install(&ads);
    GamesSdk::Install(&games);
    AnalyticsSdk::Install(&analytics);
    SocialSdk::Install(&social);
    StoreSdk::Install(&store);
}

InstalledSdks::~InstalledSdks() {
    AdsSdk::Install(nullptr);
    GamesSdk::Install(nullptr);
    AnalyticsSdk::Install(nullptr);
    SocialSdk::Install(nullptr);
    StoreSdk::Install(nullptr);
}
