#pragma once
// Work that must not hold the window up: reading a file while the window
// goes on repainting, the message boxes such work asks for, and letting go
// of a large file's node store and segment list.
#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/context.h"

class QProgressBar;

namespace velmora::ui {

// Hands the memory that freed objects held back to the system, so that a
// large file does not keep the process large after it is gone.
void returnFreedMemory();

// The memory the process holds (its resident set), in MB; 0 where the
// system does not say.
double residentMB();

// Has the allocator give back the free memory at the end of every arena as
// it grows free, whatever sizes were let go before. (Left to itself, glibc
// raises that bound to twice the largest block it gave back, up to 64 MB an
// arena, and a thread's arena is then never given back at all.)
void giveBackFreeEnds();

// Runs work on a thread of its own while the calling thread, the window's,
// goes on handling its events (repaints, timers, the calls the work sends
// it) until the work is done; tick is called there every tickMs meanwhile.
// Returns what the work threw, or null.
std::exception_ptr runBesideEvents(const std::function<void()>& work, const std::function<void()>& tick,
                                   int tickMs);

// While one lives, the windows take no command from the user (keys, clicks,
// a close): held by work the window's thread waits for beside its events
// outside an open, such as the end of a save.
class HoldCommands {
public:
    HoldCommands();
    ~HoldCommands();
    HoldCommands(const HoldCommands&) = delete;
    HoldCommands& operator=(const HoldCommands&) = delete;
    static bool held();
};

// The work of a command on what the window shows, run as runBesideEvents
// runs it, with the window's commands held meanwhile (HoldCommands): the
// window repaints and answers but takes no command, and nothing changes
// what the work reads. Once the work has taken longer than a slice the wait
// cursor shows and, given a bar, the bar too, following done (0 to the
// bar's maximum, set by the work) until the work ends; then both go.
// Returns what the work threw, or null.
std::exception_ptr runCommandBesideEvents(const std::function<void()>& work, QProgressBar* bar = nullptr,
                                          const std::atomic<int>* done = nullptr);

// Work on the window's thread that may take long goes in slices: the
// window handles its events between them (it repaints and moves its bar;
// its own input is not taken while it is busy). Asked to, it shows the wait
// cursor once the work has taken longer than a slice, until the end.
class Slices {
public:
    static constexpr int kSliceMs = 40;
    // How long a slice lasts at most (kSliceMs unless set otherwise).
    static void setSliceMs(int ms);
    static int sliceMs();
    explicit Slices(bool waitCursor);
    ~Slices();
    Slices(const Slices&) = delete;
    Slices& operator=(const Slices&) = delete;
    bool due() const;
    void pause();
    void pauseIfDue() {
        if (due()) pause();
    }

private:
    std::chrono::steady_clock::time_point start_;
    bool waitCursor_;
    bool waiting_ = false;
};

// A notifier for work on another thread: the message boxes and the beep of
// the notifier it wraps happen on the thread of `home`, and the work waits
// until a box is answered. Called on that thread itself, it passes straight on.
class HomeThreadNotifier : public Notifier {
public:
    HomeThreadNotifier(Notifier& inner, QObject* home) : inner_(inner), home_(home) {}
    void message(const std::string& text, const std::string& title) override;
    void beep() override;

private:
    void atHome(const std::function<void()>& call);
    Notifier& inner_;
    QObject* home_;
};

// Lets go of large things on a thread of its own, in the order handed over,
// and gives the freed memory back to the system when asked. Whoever hands a
// thing over keeps no pointer into it.
class Releaser {
public:
    Releaser();
    ~Releaser();  // waits for what was handed over
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;

    template <class T>
    void release(std::unique_ptr<T> thing) {
        if (thing) add(std::shared_ptr<void>(std::move(thing)));
    }
    // Gives freed memory back to the system, after what is handed over now.
    void returnMemory();
    // Whether everything handed over is gone (and the memory given back when asked).
    bool idle();

private:
    void add(std::shared_ptr<void> thing);
    void run();

    std::mutex mutex_;
    std::condition_variable work_;
    std::deque<std::shared_ptr<void>> queue_;
    bool stop_ = false;
    bool trim_ = false;
    bool working_ = false;
    std::thread thread_;
};

// Threads that each take one of the allocator's spare arenas (glibc gives
// a new thread an arena whose threads have ended, else a new one) and keep
// it while they live. Made just after a file is read, they keep the arenas
// that file's objects were made in from the threads that read the next
// file, so that the next file is not made in the gaps between this one's
// objects: when this file is let go, its arenas empty whole and their pages
// go back, instead of staying pinned by the next file's objects.
// Made on the window's thread, they start without its waiting for them
// (a busy machine takes a while to run so many new threads): the work
// runBesideEvents starts waits until every arena is held before its
// thread takes one.
class HeldArenas {
public:
    explicit HeldArenas(unsigned count);
    ~HeldArenas();  // the threads end; the arenas are spare again
    HeldArenas(const HeldArenas&) = delete;
    HeldArenas& operator=(const HeldArenas&) = delete;
    // Waits until the threads of every HeldArenas made have taken their arena.
    static void waitUntilHeld();

private:
    std::mutex mutex_;
    std::condition_variable end_;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace velmora::ui
