#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads for work that needs nothing of the running game: rasterising pictures, synthesising
// sounds. The main thread hands out jobs and later takes what they made; a job never touches the
// scene, the render device or the log (it keeps its messages for the main thread to write).
//
// Jobs are grouped in batches; waiting for a batch runs that batch's queued jobs on the waiting thread
// too, so a wait never idles while its work is queued, and a pool of no threads still finishes.
class WorkerPool {
public:
    class Batch {
    public:
        // Whether every job posted to it so far has finished.
        bool done() const { return pending_.load(std::memory_order_acquire) == 0; }

    private:
        friend class WorkerPool;
        std::atomic<int> pending_{0};
    };

    explicit WorkerPool(int threads);
    // Finishes the queued jobs, then stops the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process's pool: one thread per spare core (at most 7), started on first use; a build that
    // defines SKORBIT_WORKER_THREADS has that many.
    static WorkerPool& Shared();

    // `batch` must outlive the job; a job may post more jobs to its own batch. `first`: ahead of the
    // jobs queued (the rest of work already begun).
    void Post(const std::shared_ptr<Batch>& batch, std::function<void()> job, bool first = false);
    // Returns once every job of `batch` has finished, running its queued jobs meanwhile.
    void Wait(Batch& batch);
    int threads() const { return static_cast<int>(threads_.size()); }

private:
    struct Job {
        std::shared_ptr<Batch> batch;
        std::function<void()> run;
    };
    // Takes a queued job (of `only`, if given); false when there is none.
    bool TakeLocked(Job& job, const Batch* only = nullptr);
    void Run(Job& job);
    void Work();

    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
