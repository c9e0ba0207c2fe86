#pragma once
// Answers from Java threads handed to the frame loop's thread: no game code runs on a Java thread. A
// native method called by an SDK (on Android's UI thread, a worker, a binder thread) copies what it
// needs out of its Java arguments and posts a closure; the frame loop drains the queue once a frame.
// Post is safe from any thread; Drain runs, in posting order, what was posted before it started
// (whatever a closure posts waits for the next drain). A closure posted for an owner is dropped unrun
// once that owner is forgotten, even in the middle of a drain, so it may safely use the owner.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine::jni {

class MainThreadQueue {
public:
    // The process's queue, which the bridges' native methods post to.
    static MainThreadQueue& Get();

    void Post(std::function<void()> task) { Post(nullptr, std::move(task)); }
    void Post(const void* owner, std::function<void()> task);
    // Frame loop's thread only. Returns how many ran.
    std::size_t Drain();
    std::size_t pending() const;
    // Drops what waits for owner (which is going away). Frame loop's thread only.
    void Forget(const void* owner);
    // Drops everything waiting.
    void Clear();

private:
    struct Task {
        const void* owner;
        std::function<void()> run;
    };
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    std::vector<Task> running_;  // the batch a drain works through (frame loop's thread only)
};

}  // namespace engine::jni
