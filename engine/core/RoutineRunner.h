#pragma once
// Runs the started routines: each entry is a suspended coroutine and its owner. Stopping is safe at any
// time, also from inside the routine being stopped (its frame goes once it next suspends). Internal:
// game code uses Behaviour::StartCoroutine / StopCoroutine.

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(Coroutine c);
    void StopAll(const Behaviour* owner);
    bool IsRunning(Coroutine c) const;
    // The coroutine phase after Update: timed waits, next-frame waits, predicates, awaited routines.
    void ResumeDue(double time, double unscaledTime, uint64_t frame);
    void ResumeEndOfFrame();
    size_t runningCount() const;
    void Clear();

private:
    struct Entry {
        Behaviour* owner;
        Routine::Handle handle;
        uint32_t id;
        bool dead;
        bool executing;
    };
    void Resume(size_t index);
    void Kill(Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    uint32_t nextId_ = 1;
    int depth_ = 0;
    size_t dead_ = 0;
};

}  // namespace engine
