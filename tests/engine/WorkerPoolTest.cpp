#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/WorkerPool.h"

using engine::WorkerPool;

namespace {

// Each job adds one and posts two more until the depth runs out: 2^depth - 1 jobs in all.
void Tree(WorkerPool& pool, const std::shared_ptr<WorkerPool::Batch>& batch, std::atomic<int>& count,
          int depth) {
    count.fetch_add(1);
    if (depth <= 1) return;
    for (int i = 0; i < 2; ++i)
        pool.Post(batch, [&pool, batch, &count, depth] { Tree(pool, batch, count, depth - 1); });
}

TEST(WorkerPool, WaitReturnsWhenEveryJobAndTheJobsTheyPostedAreDone) {
    for (int threads : {0, 1, 4}) {
        WorkerPool pool(threads);
        auto batch = std::make_shared<WorkerPool::Batch>();
        std::atomic<int> count{0};
        pool.Post(batch, [&] { Tree(pool, batch, count, 8); });
        pool.Wait(*batch);
        EXPECT_TRUE(batch->done()) << threads << " threads";
        EXPECT_EQ(count.load(), 255) << threads << " threads";
        pool.Wait(*batch);  // waiting again on a finished batch returns at once
    }
}

TEST(WorkerPool, AWaitRunsOnlyItsOwnBatch) {
    WorkerPool pool(1);
    std::atomic<bool> release{false}, blockerStarted{false};
    auto other = std::make_shared<WorkerPool::Batch>();
    // The only thread is kept busy by another batch, and one more of its jobs waits in the queue.
    pool.Post(other, [&] {
        blockerStarted = true;
        while (!release) std::this_thread::yield();
    });
    while (!blockerStarted) std::this_thread::yield();
    pool.Post(other, [&] {
        while (!release) std::this_thread::yield();
    });
    auto mine = std::make_shared<WorkerPool::Batch>();
    int ran = 0;
    pool.Post(mine, [&] { ++ran; });
    pool.Wait(*mine);  // runs its job here instead of waiting behind the other batch
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(other->done());
    release = true;
    pool.Wait(*other);
    EXPECT_TRUE(other->done());
}

TEST(WorkerPool, GoingAwayFinishesWhatIsQueued) {
    std::atomic<int> count{0};
    auto batch = std::make_shared<WorkerPool::Batch>();
    {
        WorkerPool pool(0);  // nothing runs until the pool goes
        for (int i = 0; i < 10; ++i) pool.Post(batch, [&] { count.fetch_add(1); });
        EXPECT_EQ(count.load(), 0);
    }
    EXPECT_EQ(count.load(), 10);
    EXPECT_TRUE(batch->done());
}

TEST(WorkerPool, JobsPostedFirstGoAheadOfTheQueue) {
    std::string order;
    auto batch = std::make_shared<WorkerPool::Batch>();
    {
        WorkerPool pool(0);  // the queue runs in its order when the pool goes
        pool.Post(batch, [&] { order += 'a'; });
        pool.Post(batch, [&] { order += 'b'; });
        pool.Post(
            batch, [&] { order += 'c'; }, true);
    }
    EXPECT_EQ(order, "cab");
}

}  // namespace
