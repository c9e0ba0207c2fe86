/*
 * Keeps a flat list of timers and calls target methods by name when they fall due. Method names
 * become small ids through Intern, so finding a timer compares a pointer and a number. RunDue
 * picks the earliest due timer again and again; seq both breaks ties and bars timers set during
 * the walk. Cancelled timers lose their target and stay in place until Compact, which must not run
 * while RunDue holds indexes.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/TimeState.h"
#include "engine/core/TypeName.h"

namespace engine {

Scheduler::Scheduler() {
    timers_.reserve(256);
}

uint32_t Scheduler::Intern(std::string_view name) {
    if (auto it = ids_.find(name); it != ids_.end()) return it->second;
    auto [it, inserted] = ids_.emplace(std::string(name), static_cast<uint32_t>(names_.size()));
    // Ids are positions in names_. The pointers stay valid because std::map does not move its keys
    // when it grows.
    names_.push_back(&it->first);
    return it->second;
}

// Unlike Intern this adds nothing, so asking about an unknown name does not grow the table; it
// gives -1.
int64_t Scheduler::Lookup(std::string_view name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? -1 : static_cast<int64_t>(it->second);
}

void Scheduler::Schedule(Behaviour* target, std::string_view method, double due, double repeat) {
    if (!target) return;
    const uint32_t name = Intern(method);
    for (Timer& t : timers_) {
        if (t.target == target && t.name == name) {
            t.due = due;
            t.repeat = repeat;
            // The new number moves the timer behind others with the same due time and, during a
            // walk, past that walk's limit.
            t.seq = nextSeq_++;
            return;
        }
    }
    timers_.push_back(Timer{target, name, due, repeat, nextSeq_++});
}

void Scheduler::Cancel(const Behaviour* target, std::string_view method) {
    const int64_t name = Lookup(method);
    if (name < 0) return;
    for (Timer& t : timers_) {
        if (t.target == target && t.name == static_cast<uint32_t>(name)) {
            t.target = nullptr;
            ++dead_;
        }
    }
    if (!walking_) Compact();
}

void Scheduler::CancelAll(const Behaviour* target) {
    for (Timer& t : timers_) {
        if (t.target == target) {
            t.target = nullptr;
            ++dead_;
        }
    }
    if (!walking_) Compact();
}

bool Scheduler::IsScheduled(const Behaviour* target, std::string_view method) const {
    const int64_t name = Lookup(method);
    if (name < 0) return false;
    for (const Timer& t : timers_)
        if (t.target == target && t.name == static_cast<uint32_t>(name)) return true;
    return false;
}

double Scheduler::DueTime(const Behaviour* target, std::string_view method) const {
    const int64_t name = Lookup(method);
    if (name < 0) return -1;
    for (const Timer& t : timers_)
        if (t.target == target && t.name == static_cast<uint32_t>(name)) return t.due;
    return -1;
}

bool Scheduler::IsScheduled(const Behaviour* target) const {
    for (const Timer& t : timers_)
        if (t.target == target) return true;
    return false;
}

size_t Scheduler::pendingCount() const {
    return timers_.size() - dead_;
}

void Scheduler::RunDue(double now) {
    if (timers_.empty()) return;
    walking_ = true;
    // Timers numbered from here on were set during this walk and are left for the next one.
    const uint64_t limit = nextSeq_;
    for (;;) {
        size_t best = timers_.size();
        // The whole list is searched after each call, since the called method may have added,
        // moved or cancelled timers.
        for (size_t i = 0; i < timers_.size(); ++i) {
            const Timer& t = timers_[i];
            if (!t.target || t.seq >= limit || t.due > now + TimeState::kDueSlack) continue;
            if (best == timers_.size() || t.due < timers_[best].due ||
                (t.due == timers_[best].due && t.seq < timers_[best].seq))
                best = i;
        }
        if (best == timers_.size()) break;
        // A copy, because CallMethod may schedule and so reallocate timers_.
        Timer fired = timers_[best];
        if (fired.repeat > 0) {
            // Counted from the old due time, not from now, so lateness does not add up. With due
            // 1.0, repeat 0.5 and now 2.2 the method is called once and due becomes 1.5; the next
            // walk calls it again. Done before the call, so the method can cancel its own repeat.
            timers_[best].due += fired.repeat;
            timers_[best].seq = nextSeq_++;
        } else {
            // Released before the call, so a method that schedules itself again gets a new timer.
            timers_[best].target = nullptr;
            ++dead_;
        }
        if (fired.target->destroyed()) continue;
        const std::string& name = *names_[fired.name];
        if (!fired.target->CallMethod(name))
            Debug::LogError("Trying to Invoke method: " + TypeName(typeid(*fired.target)) + "." + name +
                            " couldn't be called.");
    }
    walking_ = false;
    Compact();
}

void Scheduler::Compact() {
    if (dead_ == 0) return;
    std::erase_if(timers_, [](const Timer& t) { return t.target == nullptr; });
    dead_ = 0;
}

void Scheduler::Clear() {
    timers_.clear();
    dead_ = 0;
}

}  // namespace engine
