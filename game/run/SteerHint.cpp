/*
 * Shows a sliding finger until the player first steers, then saves that fact and stays quiet.
 * Start reads the saved flag into done_; Update then either hides the hint outside play, ends it
 * on a steer, or moves the finger on.
 */
#include "game/run/SteerHint.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/run/GLog.h"
#include "game/run/PlayerMovement.h"

using namespace engine;

namespace {
constexpr float kTwoPi = 6.2831853f;
// A steer moves the character at least this far in a frame; anything less is not the player's doing.
constexpr float kSteerDistance = 0.01f;
}  // namespace

bool SteerHint::Steered() {
    return PlayerPrefs::GetInt(kKey, 0) > 0;
}

void SteerHint::Start() {
    done_ = Steered();
    Show(false);
}

void SteerHint::Update() {
    if (done_) return;
    const bool playing = movement && movement->isActiveAndEnabled();
    if (!playing) {
        // Drops lastX_, so a character placed elsewhere between two stretches of play is not taken
        // for a steer.
        tracking_ = false;
        Show(false);
        return;
    }
    const float x = movement->transform().position().x;
    const bool steering = Input::touchCount() > 0 || Input::GetAxis("Horizontal") != 0.f;
    // Needs a touch or the axis as well as movement since the last frame.
    if (tracking_ && steering && std::fabs(x - lastX_) > kSteerDistance) {
        done_ = true;
        Show(false);
        PlayerPrefs::SetInt(kKey, 1);
        PlayerPrefs::Save();
        GLog::Log("[SteerHint] the player steered: the hint is done");
        return;
    }
    lastX_ = x;
    tracking_ = true;
    Show(true);
    // At the defaults, a phase_ of 0.4 s out of 1.6 gives sine 1: x is 160.
    phase_ = std::fmod(phase_ + Time::deltaTime(), period > 0.f ? period : 1.f);
    if (finger)
        finger->anchoredPosition.x = swing * std::sin(kTwoPi * phase_ / (period > 0.f ? period : 1.f));
}

void SteerHint::Show(bool on) {
    if (hint && hint->activeSelf() != on) hint->SetActive(on);
}
