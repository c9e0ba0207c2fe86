#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

void Behaviour::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (destroyed()) return;
    if (Engine* e = Engine::Current()) e->lifecycle().EnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy() && !destroyed();
}

void Behaviour::Invoke(std::string_view method, float seconds) {
    if (Engine* e = Engine::Current(); e && !destroyed())
        e->scheduler().Schedule(this, method, Time::timeAsDouble() + std::max(0.0f, seconds), 0);
}

void Behaviour::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
    if (Engine* e = Engine::Current(); e && !destroyed())
        e->scheduler().Schedule(this, method, Time::timeAsDouble() + std::max(0.0f, seconds),
                                std::max(0.0f, repeatRate));
}

void Behaviour::CancelInvoke(std::string_view method) {
    if (Engine* e = Engine::Current()) e->scheduler().Cancel(this, method);
}

void Behaviour::CancelInvoke() {
    if (Engine* e = Engine::Current()) e->scheduler().CancelAll(this);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    Engine* e = Engine::Current();
    return e && e->scheduler().IsScheduled(this, method);
}

bool Behaviour::IsInvoking() const {
    Engine* e = Engine::Current();
    return e && e->scheduler().IsScheduled(this);
}

bool Behaviour::SendMessage(std::string_view method) {
    return gameObject().SendMessage(method);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    Engine* e = Engine::Current();
    if (!e || !routine) return {};
    if (destroyed() || !gameObject().live()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + gameObject().name() +
                          "' is inactive!");
        return {};
    }
    return e->routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
    if (Engine* e = Engine::Current()) e->routines().Stop(coroutine);
}

void Behaviour::StopAllCoroutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

}  // namespace engine
