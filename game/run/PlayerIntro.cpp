/*
 * Flies the character along two scripted straight lines and calls the given action on arrival.
 * Both flights share one coroutine handle, so starting one stops the other, whose action is then
 * not called. Progress is capped at 1, so the last step lands on the target.
 */
#include "game/run/PlayerIntro.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

bool Arrived(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(a, b) < 1e-5f;
}

}  // namespace

void PlayerIntro::PlayIntroStart(std::function<void()> endAction) {
    StopCoroutine(mFlight);
    mFlight = StartCoroutine(Co_IntroStart(std::move(endAction)));
}

void PlayerIntro::PlayIntroEnd(std::function<void()> endAction) {
    StopCoroutine(mFlight);
    mFlight = StartCoroutine(Co_IntroEnd(std::move(endAction)));
}

Routine PlayerIntro::Co_IntroStart(std::function<void()> endAction) {
    const Vector3 start = transform().position();
    float t = 0.f;
    while (true) {
        // Progress grows by 1 per second, so this flight takes about one second from wherever the
        // character stands.
        t += Time::deltaTime();
        transform().setPosition(Vector3::Lerp(start, introStart_EndPos, std::min(t, 1.f)));
        co_await EndOfFrame();
        if (Arrived(transform().position(), introStart_EndPos)) break;
    }
    if (endAction) endAction();
}

Routine PlayerIntro::Co_IntroEnd(std::function<void()> endAction) {
    const Vector3 start{0.f, -10.f, 0.f};
    transform().setPosition(start);
    transform().setLocalScale({1.1f, 1.1f, 1.f});
    float t = 0.f;
    while (true) {
        // At 0.8 per second the flight takes 1 / 0.8 = 1.25 seconds.
        t += Time::deltaTime() * 0.8f;
        transform().setPosition(Vector3::Lerp(start, introEnd_EndPos, std::min(t, 1.f)));
        co_await EndOfFrame();
        if (Arrived(transform().position(), introEnd_EndPos)) break;
    }
    co_await WaitForSeconds(0.1f);
    if (endAction) endAction();
}
