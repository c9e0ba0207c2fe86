/*
 * Deactivates the whole object; showing it again is up to other code.
 */
#include "game/ui/NoAds.h"

void NoAds::EndAnimation() {
    gameObject().SetActive(false);
}
