/*
 * Keeps the pointer to the current SDK, which starts at the signed-out one and goes back to it on
 * Install(nullptr), so Current has an object to return from the start.
 */
#include "game/services/GamesSdk.h"

#include "game/services/SignedOutGamesSdk.h"

namespace {

SignedOutGamesSdk gSignedOut;
GamesSdk* gCurrent = &gSignedOut;

}  // namespace

const char* GamesSdk::StatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success:
            return "Success";
        case SavedGameStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameStatus::InternalError:
            return "InternalError";
        case SavedGameStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameStatus::BadInputError:
            return "BadInputError";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "InternalError";
}

GamesSdk& GamesSdk::Current() {
    return *gCurrent;
}

void GamesSdk::Install(GamesSdk* sdk) {
    gCurrent = sdk ? sdk : &gSignedOut;
}
