/*
 * Jobs go from the caller through one queue to the worker threads, and a single mutex guards the
 * queue, the running count, the closed flag and the first failure. ready_ wakes workers for a new
 * job or for closing; ended_ wakes a caller held in add or finish. Once finish or abandon has
 * joined the threads, a job added later would never run.
 */
#include "road/work_pool.h"

#include <algorithm>
#include <utility>

namespace velmora {

WorkPool::WorkPool(unsigned threads, size_t waitingMax) : waitingMax_(std::max<size_t>(1, waitingMax)) {
    threads_.reserve(std::max(1u, threads));
    try {
        for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { run(); });
    } catch (...) {
        // The destructor does not run when a constructor throws, and destroying a joinable thread
        // ends the program, so those already started are joined here.
        stop();
        throw;
    }
}

WorkPool::~WorkPool() { abandon(); }

void WorkPool::add(Job job, const Tick& tick) {
    std::unique_lock lock(mutex_);
    while (waiting_.size() >= waitingMax_) awaitOne(lock, tick);
    waiting_.push_back(std::move(job));
    ready_.notify_one();
}

void WorkPool::finish(const Tick& tick) {
    {
        std::unique_lock lock(mutex_);
        while (!waiting_.empty() || running_ > 0) awaitOne(lock, tick);
    }
    stop();
    // the threads are joined: nothing else reads or writes failure_ now
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void WorkPool::abandon() {
    {
        std::lock_guard lock(mutex_);
        waiting_.clear();
    }
    stop();
}

void WorkPool::awaitOne(std::unique_lock<std::mutex>& lock, const Tick& tick) {
    // A wake may be spurious or cover several ended jobs, so both callers test their condition
    // again in a loop.
    ended_.wait(lock);
    if (!tick) return;
    lock.unlock();
    tick();
    lock.lock();
}

void WorkPool::stop() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

void WorkPool::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return !waiting_.empty() || closed_; });
            if (waiting_.empty()) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
            // Counted under the same lock as the pop, so finish cannot see an empty queue and
            // nothing running while a job is in hand.
            ++running_;
        }
        try {
            job();
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
        job = nullptr;  // what it holds goes before the job counts as ended
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        ended_.notify_all();
    }
}

}  // namespace velmora
