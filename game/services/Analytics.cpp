/*
 * Routes analytics calls to the installed implementation, with gNoOp filling in for nullptr so
 * Current() stays valid.
 */
#include "game/services/Analytics.h"

#include "game/services/NoOpAnalytics.h"

namespace {

NoOpAnalytics gNoOp;
Analytics* gCurrent = &gNoOp;

}  // namespace

Analytics& Analytics::Current() {
    return *gCurrent;
}

void Analytics::Install(Analytics* analytics) {
    gCurrent = analytics ? analytics : &gNoOp;
}
