/*
 * Sums wheel notches in file-wide variables: Add keeps only the latest position, and Take hands
 * over both and resets the sum, returning false at zero.
 */
#include "engine/ui/PointerScroll.h"

namespace engine {

namespace {
Vector2 gPosition{};
float gNotches = 0;
}  // namespace

void PointerScroll::Add(Vector2 screenPosition, float notches) {
    gPosition = screenPosition;
    gNotches += notches;
}

bool PointerScroll::Take(Vector2& screenPosition, float& notches) {
    if (gNotches == 0) return false;
    screenPosition = gPosition;
    notches = gNotches;
    gNotches = 0;
    return true;
}

}  // namespace engine
