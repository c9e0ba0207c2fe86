/*
 * Forwards a behaviour's timers, coroutines and enabled flag to the bound CoreServices, passing
 * the behaviour itself as the key. Each such call looks the services up anew and, with none bound,
 * does nothing or returns an empty answer, so a behaviour can outlive or precede an engine. Delays
 * become absolute times on the game clock before they reach the scheduler.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

// The flag is stored before the lifecycle is told, so EnabledChanged sees the new value. A
// destroyed behaviour still takes the flag but triggers no notification.
void Behaviour::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (destroyed()) return;
    if (CoreServices* e = CoreServices::Current()) e->lifecycle().EnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy() && !destroyed();
}

// A negative delay counts as zero. At time 10, a delay of 2.5 is due at 12.5 and a delay of -1 at
// 10. The final 0 is the repeat interval, which InvokeRepeating fills with its rate.
void Behaviour::Invoke(std::string_view method, float seconds) {
    if (CoreServices* e = CoreServices::Current(); e && !destroyed())
        e->scheduler().Schedule(this, method, Time::timeAsDouble() + std::max(0.0f, seconds), 0);
}

void Behaviour::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
    if (CoreServices* e = CoreServices::Current(); e && !destroyed())
        e->scheduler().Schedule(this, method, Time::timeAsDouble() + std::max(0.0f, seconds),
                                std::max(0.0f, repeatRate));
}

void Behaviour::CancelInvoke(std::string_view method) {
    if (CoreServices* e = CoreServices::Current()) e->scheduler().Cancel(this, method);
}

void Behaviour::CancelInvoke() {
    if (CoreServices* e = CoreServices::Current()) e->scheduler().CancelAll(this);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    CoreServices* e = CoreServices::Current();
    return e && e->scheduler().IsScheduled(this, method);
}

// Returns -1 when there is no engine or no due time. An overdue call is clamped to 0 so it can't
// be mistaken for that: due at 12.5, it gives 0.5 at time 12 and 0 at 13.
float Behaviour::InvokeTimeLeft(std::string_view method) const {
    CoreServices* e = CoreServices::Current();
    const double due = e ? e->scheduler().DueTime(this, method) : -1;
    return due < 0 ? -1.f : static_cast<float>(std::max(0.0, due - Time::timeAsDouble()));
}

bool Behaviour::IsInvoking() const {
    CoreServices* e = CoreServices::Current();
    return e && e->scheduler().IsScheduled(this);
}

bool Behaviour::SendMessage(std::string_view method) {
    return gameObject().SendMessage(method);
}

// An empty routine or a missing engine gives an empty handle silently, while a destroyed behaviour
// or a game object that is not live also logs a warning. The enabled flag plays no part here.
Coroutine Behaviour::StartCoroutine(Routine routine) {
    CoreServices* e = CoreServices::Current();
    if (!e || !routine) return {};
    if (destroyed() || !gameObject().live()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + gameObject().name() +
                          "' is inactive!");
        return {};
    }
    return e->routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
    if (CoreServices* e = CoreServices::Current()) e->routines().Stop(coroutine);
}

void Behaviour::StopAllCoroutines() {
    if (CoreServices* e = CoreServices::Current()) e->routines().StopAll(this);
}

}  // namespace engine
