#include "engine/core/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (auto& t : threads_) t.join();
    // Without threads the queue may still hold work: it runs here, as a wait would have run it.
    Job job;
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (!TakeLocked(job)) break;
        }
        Run(job);
    }
}

WorkerPool& WorkerPool::Shared() {
#ifdef SKORBIT_WORKER_THREADS
    // A build that starts its threads ahead (the browser's, whose threads are the page's workers).
    static WorkerPool pool(SKORBIT_WORKER_THREADS);
#else
    static WorkerPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 7));
#endif
    return pool;
}

void WorkerPool::Post(const std::shared_ptr<Batch>& batch, std::function<void()> job, bool first) {
    batch->pending_.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        if (first)
            queue_.push_front({batch, std::move(job)});
        else
            queue_.push_back({batch, std::move(job)});
    }
    queued_.notify_one();
    finished_.notify_all();  // a waiting thread may take it too
}

bool WorkerPool::TakeLocked(Job& job, const Batch* only) {
    auto it =
        only ? std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.batch.get() == only; })
             : queue_.begin();
    if (it == queue_.end()) return false;
    job = std::move(*it);
    queue_.erase(it);
    return true;
}

void WorkerPool::Run(Job& job) {
    job.run();
    job.run = nullptr;  // what the job held goes before the batch counts it done
    {
        // Under the lock, so a waiter cannot miss the wake-up between its test and its wait.
        std::lock_guard lock(mutex_);
        job.batch->pending_.fetch_sub(1, std::memory_order_acq_rel);
    }
    finished_.notify_all();
    job.batch.reset();
}

void WorkerPool::Wait(Batch& batch) {
    Job job;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            if (batch.done()) return;
            if (!TakeLocked(job, &batch)) {
                finished_.wait(lock);  // a job finished or was posted: look again
                continue;
            }
        }
        Run(job);
    }
}

void WorkerPool::Work() {
    Job job;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (!TakeLocked(job)) return;  // stopping with nothing left
        }
        Run(job);
    }
}

}  // namespace engine
