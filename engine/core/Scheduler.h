#pragma once
// Delayed calls by method name, keyed by (behaviour, name) as in cocos2d-x's scheduleOnce/unschedule:
// scheduling a key again replaces its pending call; cancelling during the walk is safe; calls made
// during the walk wait for the next one. Names are interned once, so steady-state scheduling does not
// allocate. Times are scaled seconds (Time::time). Internal: game code uses Behaviour::Invoke.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

class Scheduler {
public:
    Scheduler();

    void Schedule(Behaviour* target, std::string_view method, double due, double repeat);
    void Cancel(const Behaviour* target, std::string_view method);
    void CancelAll(const Behaviour* target);
    bool IsScheduled(const Behaviour* target, std::string_view method) const;
    bool IsScheduled(const Behaviour* target) const;
    // When the pending call is due (scaled seconds); a negative number when there is none.
    double DueTime(const Behaviour* target, std::string_view method) const;
    // Calls everything due at `now`, earliest first (ties in scheduling order).
    void RunDue(double now);
    size_t pendingCount() const;
    void Clear();

private:
    struct Timer {
        Behaviour* target;  // nullptr: cancelled or fired, removed after the walk
        uint32_t name;
        double due;
        double repeat;
        uint64_t seq;
    };
    uint32_t Intern(std::string_view name);
    int64_t Lookup(std::string_view name) const;
    void Compact();

    std::vector<Timer> timers_;
    std::map<std::string, uint32_t, std::less<>> ids_;
    std::vector<const std::string*> names_;
    uint64_t nextSeq_ = 1;
    bool walking_ = false;
    size_t dead_ = 0;
};

}  // namespace engine
