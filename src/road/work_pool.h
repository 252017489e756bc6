#pragma once
// A fixed number of threads that run the jobs handed to them, taken in the
// order given, with a few jobs waiting at most: whoever hands them over
// waits while they are many, and hears each job that ends meanwhile.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

class WorkPool {
public:
    using Job = std::function<void()>;
    // Called on the thread that waits, each time a job has ended.
    using Tick = std::function<void()>;

    WorkPool(unsigned threads, size_t waitingMax);
    // Drops the jobs still waiting and waits for those running.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // Hands a job over, once fewer than waitingMax wait.
    void add(Job job, const Tick& tick = {});
    // Waits until every job handed over has ended and the threads are
    // gone, then passes on the first thing a job threw.
    void finish(const Tick& tick = {});
    // Drops the jobs still waiting and waits for those running.
    void abandon();

private:
    void run();
    void stop();
    // Waits for the next job to end, with the lock held on entry and on return.
    void awaitOne(std::unique_lock<std::mutex>& lock, const Tick& tick);

    const size_t waitingMax_;
    std::mutex mutex_;
    std::condition_variable ready_, ended_;
    std::deque<Job> waiting_;
    size_t running_ = 0;
    bool closed_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;  // last: they start once everything above is ready
};

}  // namespace velmora
