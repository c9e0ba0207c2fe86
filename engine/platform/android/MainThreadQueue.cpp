/*
 * Hands closures from any thread to the one that drains them. The mutex guards only tasks_; Drain
 * swaps that list into running_ and works through it unlocked, so tasks may post or forget while
 * it runs.
 */
#include "engine/platform/android/MainThreadQueue.h"

#include <utility>

namespace engine::jni {

MainThreadQueue& MainThreadQueue::Get() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(const void* owner, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back({owner, std::move(task)});
}

std::size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(tasks_);
    }
    std::size_t ran = 0;
    // By index: a task may forget an owner, which empties later entries of this batch in place.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        // Moved out before the call: a task that forgets its own owner would otherwise destroy the
        // closure it is running in.
        std::function<void()> run = std::move(running_[i].run);
        if (!run) continue;
        run();
        ++ran;
    }
    running_.clear();
    return ran;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::Forget(const void* owner) {
    if (!owner) return;
    // Declared outside the lock's scope so the closures are destroyed after unlocking; a
    // destructor that posts would otherwise deadlock.
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        for (auto& task : tasks_) {
            if (task.owner == owner) dropped.push_back(std::move(task));
        }
        std::erase_if(tasks_, [owner](const Task& t) { return t.owner == owner; });
    }
    for (auto& task : running_)
        if (task.owner == owner) task.run = nullptr;
}

void MainThreadQueue::Clear() {
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
    // Emptied in place, not erased, because a Drain further up the stack may be indexing this
    // batch.
    for (auto& task : running_) task.run = nullptr;
}

}  // namespace engine::jni
