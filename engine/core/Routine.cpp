/*
 * Records in a suspended routine's promise what it waits for. Each awaiter stores a wait kind, the
 * data that kind needs, and the current frame number, which lets a resume in the same frame be
 * told apart. Nothing here resumes a routine; that is left to whoever reads the promise.
 */
#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    Debug::LogError("[Coroutine] A routine ended by an exception");
}

bool Routine::await_suspend(Handle parent) {
    CoreServices* e = CoreServices::Current();
    Behaviour* owner = parent.promise().owner;
    if (!e || !owner) return false;
    // Gives up this object's handle, so the started child no longer belongs to the awaiting
    // expression. The parent's wait is filled in only afterwards, once the child is known to be
    // still running; returning false resumes the parent immediately.
    Coroutine child = owner->StartCoroutine(std::move(*this));
    if (!child || !e->routines().IsRunning(child)) return false;  // ended at once: go on without waiting
    auto& p = parent.promise();
    p.wait = WaitKind::Routine;
    p.awaited = child.id;
    p.frame = Time::frameCount();
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.wakeAt = Time::timeAsDouble() + seconds;
    p.frame = Time::frameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Realtime;
    p.wakeAt = Time::unscaledTimeAsDouble() + seconds;
    p.frame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.frame = Time::frameCount();
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::EndOfFrame;
    p.frame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    // Moved into the promise, where it can be tested again after await_ready found it not yet
    // true.
    p.until = std::move(predicate);
    p.frame = Time::frameCount();
}

bool WaitForCoroutine::await_ready() const {
    CoreServices* e = CoreServices::Current();
    return !e || !e->routines().IsRunning(coroutine);
}

void WaitForCoroutine::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Routine;
    p.awaited = coroutine.id;
    p.frame = Time::frameCount();
}

}  // namespace engine
