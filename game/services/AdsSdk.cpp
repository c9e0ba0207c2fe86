/*
 * Points gCurrent at the installed ad SDK, or at gUnstarted for nullptr, so Current() is never
 * null.
 */
#include "game/services/AdsSdk.h"

#include "game/services/UnstartedAdsSdk.h"

namespace {

UnstartedAdsSdk gUnstarted;
AdsSdk* gCurrent = &gUnstarted;

}  // namespace

AdsSdk& AdsSdk::Current() {
    return *gCurrent;
}

void AdsSdk::Install(AdsSdk* sdk) {
    gCurrent = sdk ? sdk : &gUnstarted;
}
