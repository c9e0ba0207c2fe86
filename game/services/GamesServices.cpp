/*
 * Holds the current games services behind a pointer that Install never leaves null, so Current can
 * dereference it unchecked.
 */
#include "game/services/GamesServices.h"

#include "game/services/SignedOutGamesServices.h"

namespace {

SignedOutGamesServices gSignedOut;
GamesServices* gCurrent = &gSignedOut;

}  // namespace

GamesServices& GamesServices::Current() {
    return *gCurrent;
}

void GamesServices::Install(GamesServices* services) {
    gCurrent = services ? services : &gSignedOut;
}
