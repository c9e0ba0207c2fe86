/*
 * Holds the current social SDK; Install(nullptr) puts back the unstarted one, so the pointer stays
 * non-null.
 */
#include "game/services/SocialSdk.h"

#include "game/services/UnstartedSocialSdk.h"

namespace {

UnstartedSocialSdk gUnstarted;
SocialSdk* gCurrent = &gUnstarted;

}  // namespace

SocialSdk& SocialSdk::Current() {
    return *gCurrent;
}

void SocialSdk::Install(SocialSdk* sdk) {
    gCurrent = sdk ? sdk : &gUnstarted;
}
