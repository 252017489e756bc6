/*
 * Keeps the window answering during long work, either by running the work on a second thread
 * beside the event loop or by cutting it into slices, and steers when freed memory goes back to
 * the system. runCommandBesideEvents builds on runBesideEvents and adds the command hold, the wait
 * cursor and the bar. HeldArenas and runBesideEvents share a count of pending holder threads, so
 * that work starts only after the holders have made their first allocation. Releaser destroys
 * large objects on its own thread, fed through a locked queue.
 */
#include "ui/off_thread.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velmora::ui {

namespace {
std::atomic<int> sliceLength{Slices::kSliceMs};
// A count and not a flag, so that holds can nest: commands stay held until the last HoldCommands
// is gone.
int commandHolds = 0;  // on the window's thread only
}  // namespace

HoldCommands::HoldCommands() { ++commandHolds; }

HoldCommands::~HoldCommands() { --commandHolds; }

bool HoldCommands::held() { return commandHolds > 0; }

void Slices::setSliceMs(int ms) { sliceLength = ms; }

int Slices::sliceMs() { return sliceLength; }

Slices::Slices(bool waitCursor) : start_(std::chrono::steady_clock::now()), waitCursor_(waitCursor) {}

Slices::~Slices() {
    // Override cursors form a stack, so one is taken off only if pause() put one on.
    if (waiting_) QGuiApplication::restoreOverrideCursor();
}

bool Slices::due() const { return std::chrono::steady_clock::now() - start_ >= std::chrono::milliseconds(sliceLength.load()); }

void Slices::pause() {
    if (waitCursor_ && !waiting_) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        waiting_ = true;
    }
    QCoreApplication::processEvents();
    // Restarted after the events, so that the time they took does not count against the next
    // slice.
    start_ = std::chrono::steady_clock::now();
}

void returnFreedMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

double residentMB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    // The first two fields are total and resident size in pages. With pages of 4096 bytes, 2560
    // resident pages give about 10.5 MB.
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

void giveBackFreeEnds() {
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] { ::mallopt(M_TRIM_THRESHOLD, 128 * 1024); });
#endif
}

std::exception_ptr runBesideEvents(const std::function<void()>& work, const std::function<void()>& tick,
                                   int tickMs) {
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    QObject waker;  // a call queued to it wakes the loop below
    QTimer ticker;
    ticker.setInterval(tickMs);
    QObject::connect(&ticker, &QTimer::timeout, &waker, [&tick] {
        if (tick) tick();
    });
    ticker.start();
    std::thread worker([&] {
        try {
            // Before this thread takes an arena, and the threads the work
            // starts theirs.
            HeldArenas::waitUntilHeld();
            work();
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is carried
            // to the caller as a pointer.
            failure = std::current_exception();
        }
        done.store(true, std::memory_order_release);
        // Posted after done is set: the loop sleeps until an event comes, and if woken earlier it
        // could find done still false and sleep on until the next tick.
        QMetaObject::invokeMethod(&waker, [] {}, Qt::QueuedConnection);
    });
    while (!done.load(std::memory_order_acquire)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The loop can end between the store to done and the call to waker. The join keeps waker and
    // the other locals alive until the worker has finished with them.
    worker.join();
    return failure;
}

std::exception_ptr runCommandBesideEvents(const std::function<void()>& work, QProgressBar* bar,
                                          const std::atomic<int>* done) {
    HoldCommands hold;
    bool waiting = false;
    // A bar the caller already shows is moved along but neither reset nor hidden at the end.
    const bool barWasHidden = bar && bar->isHidden();
    const std::exception_ptr failed = runBesideEvents(
        work,
        [&] {
            // The first tick comes one slice after the start, so shorter work never makes the
            // cursor or the bar flicker.
            if (!waiting) {
                QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
                waiting = true;
                if (bar && barWasHidden) {
                    bar->setValue(bar->minimum());
                    bar->show();
                }
            }
            if (bar && done) bar->setValue(std::clamp(done->load(std::memory_order_relaxed), bar->minimum(), bar->maximum()));
        },
        std::max(1, Slices::sliceMs()));
    if (waiting) {
        if (bar && barWasHidden) bar->hide();
        QGuiApplication::restoreOverrideCursor();
    }
    return failed;
}

// A blocking queued call to the caller's own thread would deadlock, hence the direct call. From
// another thread, the home thread must be handling events, as it does in runBesideEvents.
void HomeThreadNotifier::atHome(const std::function<void()>& call) {
    if (QThread::currentThread() == home_->thread()) call();
    else QMetaObject::invokeMethod(home_, call, Qt::BlockingQueuedConnection);
}

void HomeThreadNotifier::message(const std::string& text, const std::string& title) {
    atHome([&] { inner_.message(text, title); });
}

void HomeThreadNotifier::beep() {
    atHome([&] { inner_.beep(); });
}

namespace {
// The holders started that have not yet taken their arena.
std::mutex holdersMutex;
std::condition_variable holdersReady;
// Guarded by holdersMutex and shared by all HeldArenas objects.
size_t holdersPending = 0;
}  // namespace

HeldArenas::HeldArenas(unsigned count) {
    threads_.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        {
            std::lock_guard lock(holdersMutex);
            // Counted before the thread starts, so that waitUntilHeld cannot see zero while a
            // holder is still on its way.
            ++holdersPending;
        }
        try {
            threads_.emplace_back([this] {
                // The first allocation on a thread takes its arena.
                void* volatile first = std::malloc(1);
                std::free(first);
                {
                    std::lock_guard lock(holdersMutex);
                    --holdersPending;
                }
                holdersReady.notify_all();
                std::unique_lock lock(mutex_);
                end_.wait(lock, [this] { return ending_; });
            });
        } catch (const std::system_error&) {
            std::lock_guard lock(holdersMutex);
            --holdersPending;
            break;  // no more threads to be had: fewer arenas are held, nothing worse
        }
    }
}

void HeldArenas::waitUntilHeld() {
    std::unique_lock lock(holdersMutex);
    holdersReady.wait(lock, [] { return holdersPending == 0; });
}

HeldArenas::~HeldArenas() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    end_.notify_all();
    for (auto& t : threads_) t.join();
}

Releaser::Releaser() { giveBackFreeEnds(); }

Releaser::~Releaser() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // run() returns only once the queue is empty, so what was handed over earlier is still
    // released before the join.
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void Releaser::add(std::shared_ptr<void> thing) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(thing));
    // The thread starts with the first thing added; a Releaser that is never used has none to
    // join.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    work_.notify_one();
}

void Releaser::returnMemory() {
    {
        std::lock_guard lock(mutex_);
        trim_ = true;
    }
    // The thread wakes only for a queue entry or a stop, so a null entry is queued to make it see
    // trim_.
    add(nullptr);
}

bool Releaser::idle() {
    std::lock_guard lock(mutex_);
    // working_ stays set while a thing is destroyed with the lock open and while memory is
    // trimmed, so an empty queue alone does not count as idle.
    return queue_.empty() && !working_;
}

void Releaser::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        working_ = false;
        work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        working_ = true;
        while (!queue_.empty()) {
            std::shared_ptr<void> thing = std::move(queue_.front());
            queue_.pop_front();
            // Destroying a large store can take long; with the lock open, add() and idle() do not
            // wait for it.
            lock.unlock();
            thing.reset();
            lock.lock();
        }
        // Everything handed over is gone: the pages it held go back. This
        // holds the allocator up, so it is done only when asked.
        if (std::exchange(trim_, false)) {
            lock.unlock();
            returnFreedMemory();
            lock.lock();
        }
    }
}

}  // namespace velmora::ui
