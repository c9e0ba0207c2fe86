/*
 * Converts centimetres to pixels on Awake: 0.5 cm at 254 dpi gives about 50.
 */
#include "game/run/ThresholdController.h"

#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

void ThresholdController::Awake() {
    if (!eventSystem) return;
    eventSystem->pixelDragThreshold = static_cast<int>(dragThresholdCM * Screen::dpi() / inchToCm);
}
