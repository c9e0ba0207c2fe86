/*
 * Passes the animation's closing call on to GameManager, if there is one.
 */
#include "game/run/GoAniEnd.h"

#include "game/run/GameManager.h"

void GoAniEnd::GameStart() {
    if (auto* gm = GameManager::Instance()) gm->GameStart();
}
