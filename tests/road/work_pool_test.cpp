#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "road/work_pool.h"

namespace velmora {
namespace {

TEST(WorkPool, RunsEveryJobWithFewWaitingAndPassesOnWhatFailed) {
    struct Case {
        unsigned threads;
        size_t waiting;
    };
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{8, 16}}) {
        SCOPED_TRACE(std::to_string(c.threads) + " threads, " + std::to_string(c.waiting) + " waiting");
        constexpr int kJobs = 200;
        std::vector<std::atomic<int>> ran(kJobs);
        std::atomic<int> running{0}, mostRunning{0}, ended{0};
        int ticks = 0;
        WorkPool pool(c.threads, c.waiting);
        for (int i = 0; i < kJobs; ++i) {
            pool.add(
                [&, i] {
                    const int now = ++running;
                    for (int seen = mostRunning; now > seen && !mostRunning.compare_exchange_weak(seen, now);) {
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                    ++ran[static_cast<size_t>(i)];
                    --running;
                    ++ended;
                },
                [&] { ++ticks; });
            // handed over but not ended: the threads' jobs and those waiting
            EXPECT_LE(i + 1 - ended.load(), static_cast<int>(c.threads + c.waiting));
        }
        pool.finish([&] { ++ticks; });
        for (int i = 0; i < kJobs; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], 1) << i;
        EXPECT_LE(mostRunning.load(), static_cast<int>(c.threads));
        EXPECT_GT(ticks, 0);  // the one handing over heard jobs end while it waited
    }

    // the first failure comes out of finish, and every other job still ran
    WorkPool pool(2, 2);
    std::atomic<int> ran{0};
    for (int i = 0; i < 10; ++i)
        pool.add([&, i] {
            ++ran;
            if (i == 3) throw std::runtime_error("job 3");
        });
    EXPECT_THROW(pool.finish(), std::runtime_error);
    EXPECT_EQ(ran, 10);
}

TEST(WorkPool, AbandonDropsTheJobsWaiting) {
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> ran{0};
    WorkPool pool(1, 4);
    pool.add([&] {
        started = true;
        while (!release) std::this_thread::yield();
        ++ran;
    });
    while (!started) std::this_thread::yield();
    for (int i = 0; i < 4; ++i) pool.add([&] { ++ran; });
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    // the job running ends; none of the four that waited is run
    pool.abandon();
    opener.join();
    EXPECT_EQ(ran.load(), 1);
}

}  // namespace
}  // namespace velmora
