/*
 * Owns suspended coroutine frames and drives each from its first run to its destruction. Start
 * stores an entry and runs the body at once up to its first suspension; later the two frame passes
 * look at what the promise waits for and hand due entries to Resume. Stopping marks an entry dead,
 * and Compact erases dead entries once depth_ is back to 0, so indexes stay valid while routines
 * start, stop or finish others from inside a resume.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/TimeState.h"

namespace engine {

RoutineRunner::RoutineRunner() {
    entries_.reserve(256);
}

RoutineRunner::~RoutineRunner() {
    Clear();
}

Coroutine RoutineRunner::Start(Behaviour* owner, Routine routine) {
    // The frame now belongs to the runner, so Kill or Clear must destroy it.
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().owner = owner;
    const uint32_t id = nextId_++;
    // After id 4294967295 the counter wraps and skips 0, so no routine gets id 0.
    if (nextId_ == 0) nextId_ = 1;
    entries_.push_back(Entry{owner, h, id, false, false});
    Resume(entries_.size() - 1);
    return Coroutine{id};
}

void RoutineRunner::Resume(size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].executing = true;
    h.promise().wait = WaitKind::None;
    ++depth_;
    h.resume();
    --depth_;
    Entry& e = entries_[index];  // the vector may have grown meanwhile
    e.executing = false;
    if (h.done() || e.dead) {
        // Read before Kill destroys the frame. A routine that was stopped, not finished, leaves
        // its waiters to the next ResumeDue, which sees that it no longer runs.
        const bool finished = h.done();
        const uint32_t id = e.id;
        e.dead = false;  // count it once in Kill
        Kill(e);
        // Routines awaiting this one go on right away, as if the call had returned.
        if (finished) {
            // Keeps nested resumes from compacting, which would shift the entries under j. The
            // size is read anew each round because a resumed waiter may start routines.
            ++depth_;
            for (size_t j = 0; j < entries_.size(); ++j) {
                Entry& w = entries_[j];
                if (!w.dead && !w.executing && w.handle.promise().wait == WaitKind::Routine &&
                    w.handle.promise().awaited == id && !w.owner->destroyed())
                    Resume(j);
            }
            --depth_;
        }
    }
    if (depth_ == 0) Compact();
}

void RoutineRunner::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    ++dead_;
    // Destroying a coroutine that is not suspended is undefined behaviour.
    if (e.executing) return;  // destroyed by Resume once it suspends
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void RoutineRunner::Stop(Coroutine c) {
    if (!c) return;
    for (Entry& e : entries_)
        if (e.id == c.id && !e.dead) {
            if (e.executing) {
                e.dead = true;  // Resume sees it and destroys the frame
                continue;
            }
            Kill(e);
        }
    if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const Behaviour* owner) {
    bool any = false;
    for (Entry& e : entries_) {
        if (e.owner != owner || e.dead) continue;
        any = true;
        if (e.executing)
            e.dead = true;
        else
            Kill(e);
    }
    if (any && depth_ == 0) Compact();
}

// A routine stopped from inside counts as not running at once, though its body goes on to the next
// suspension.
bool RoutineRunner::IsRunning(Coroutine c) const {
    for (const Entry& e : entries_)
        if (e.id == c.id) return !e.dead;
    return false;
}

void RoutineRunner::ResumeDue(double time, double unscaledTime, uint64_t frame) {
    ++depth_;
    // Routines started during this pass lie beyond n and are not visited by it.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.executing || e.owner->destroyed()) continue;
        auto& p = e.handle.promise();
        bool due = false;
        switch (p.wait) {
            case WaitKind::Seconds:
                // A wait stamped with the current frame is not due yet, however short. With wakeAt
                // 2.0, a time of 1.999995 is enough thanks to the slack.
                due = p.frame < frame && time + TimeState::kDueSlack >= p.wakeAt;
                break;
            case WaitKind::Realtime:
                due = p.frame < frame && unscaledTime + TimeState::kDueSlack >= p.wakeAt;
                break;
            case WaitKind::NextFrame:
                due = p.frame < frame;
                break;
            case WaitKind::Until:
                due = p.frame < frame && (!p.until || p.until());
                break;
            case WaitKind::Routine:
                due = !IsRunning(Coroutine{p.awaited});
                break;
            default:
                break;
        }
        if (due) {
            // Must come before Resume, which may destroy the frame that holds p.
            p.until = nullptr;
            Resume(i);
        }
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineRunner::ResumeEndOfFrame() {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.dead && !e.executing && !e.owner->destroyed() &&
            e.handle.promise().wait == WaitKind::EndOfFrame)
            Resume(i);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

// Dead entries stay in the vector until Compact: 5 entries with 2 killed give 3.
size_t RoutineRunner::runningCount() const {
    return entries_.size() - dead_;
}

void RoutineRunner::Compact() {
    if (dead_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.executing; });
    dead_ = 0;
    for (const Entry& e : entries_)
        if (e.dead) ++dead_;
}

void RoutineRunner::Clear() {
    for (Entry& e : entries_)
        if (e.handle && !e.executing) e.handle.destroy();
    entries_.clear();
    dead_ = 0;
}

}  // namespace engine
