#include "validators/road.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "segments/envelope/segISA.h"
#include "validators/vldVALIDATOR.h"

namespace velmora {

namespace {

// The share of the bar, in steps of 1000, at which reading (with each set
// validated and described as soon as it is read) ends.
constexpr uint64_t kBarSteps = 1000, kRead = 900;
// The size of a set, with what stood before it since the last one, below
// which handing it to another thread costs more than it saves.
constexpr uint64_t kSmallSet = 32 * 1024;

// The progress of one stage, from..to of the whole bar.
ProgressFn stage(const ProgressFn& whole, uint64_t from, uint64_t to) {
    if (!whole) return {};
    return [whole, from, to](uint64_t done, uint64_t total) {
        const uint64_t part = total == 0 ? to - from : (to - from) * std::min(done, total) / total;
        whole(from + part, kBarSteps);
    };
}

// Finishes the sets a parse hands over, in the order given, on a thread of
// its own, while the parse reads on. A few sets wait at most; the parse
// waits when they are many. A set handed over is not touched by the parse
// again; everything else the parse holds is not touched here.
class SetFinisher {
public:
    using Finish = std::function<void(segGS&, segST&)>;
    explicit SetFinisher(Finish finish) : finish_(std::move(finish)), worker_([this] { run(); }) {}
    ~SetFinisher() { stop(true); }
    SetFinisher(const SetFinisher&) = delete;
    SetFinisher& operator=(const SetFinisher&) = delete;

    void add(segGS& group, segST& set) {
        std::unique_lock lock(mutex_);
        if (failure_) return;
        room_.wait(lock, [&] { return waiting_.size() < kWaiting; });
        waiting_.push_back({&group, &set});
        ready_.notify_one();
    }
    // Finishes a set here and now, once those handed over before it are
    // finished: for a small set, which costs less than the hand-over.
    void finishHere(segGS& group, segST& set) {
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [&] { return waiting_.empty(); });
            if (failure_) return;
        }
        try {
            finish_(group, set);
        } catch (...) {
            std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
        }
    }
    // Waits until every set handed over is finished (or, when the parse
    // failed, until the one being finished is), then passes on what failed.
    void finish() {
        stop(false);  // joined: nothing else reads or writes failure_ now
        if (failure_) std::rethrow_exception(failure_);
    }
    void abandon() { stop(true); }

private:
    static constexpr size_t kWaiting = 1;
    struct Item {
        segGS* group;
        segST* set;
    };
    void stop(bool dropWaiting) {
        {
            std::lock_guard lock(mutex_);
            if (dropWaiting && !waiting_.empty()) waiting_.erase(waiting_.begin() + (busy_ ? 1 : 0), waiting_.end());
            closed_ = true;
        }
        ready_.notify_one();
        if (worker_.joinable()) worker_.join();
    }
    void run() {
        for (;;) {
            Item item;
            bool failed;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return !waiting_.empty() || closed_; });
                if (waiting_.empty()) return;
                item = waiting_.front();
                busy_ = true;
                failed = failure_ != nullptr;
            }
            // after a failure the rest is only taken off the queue
            if (!failed) {
                try {
                    finish_(*item.group, *item.set);
                } catch (...) {
                    std::lock_guard lock(mutex_);
                    failure_ = std::current_exception();
                }
            }
            {
                std::lock_guard lock(mutex_);
                waiting_.pop_front();  // counted as waiting while it was finished
                busy_ = false;
            }
            room_.notify_one();
        }
    }

    Finish finish_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<Item> waiting_;
    bool busy_ = false;
    bool closed_ = false;
    std::exception_ptr failure_;
    std::thread worker_;  // last: it starts once everything above is ready
};

}  // namespace

RoadResult parseValidateDescribe(ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
    RoadResult r;
    const ProgressFn whole = std::move(ctx.reader.progress);
    const bool validate = ctx.settings.ValidateTranSet == 1;
    // the findings land in the segments' HIPAAErrors, which the walk shows
    vldVALIDATOR validator;
    validator.X12Version = ctx.X12Version;
    validator.SetsValidatedAsRead = validate;
    // Each set is validated and described as soon as its group has taken
    // it, and its objects go: the parse never holds more than a few sets.
    // That work runs beside the parse; until the parse ends, the validator
    // and the node store are the finisher's alone.
    long released = 0;
    SetFinisher finisher([&](segGS& group, segST& set) {
        if (validate) validator.fncValidateSetRead(group, set);
        const long before = set.fncRecordCount();
        set.describeAhead(nodes);
        released += before - set.fncRecordCount();
    });
    // A set of less than kSmallSet bytes is finished on the parse's own thread.
    uint64_t setStart = 0;
    bool fileHeld = false;
    ctx.setRead = [&](segGS& group, segST& set) {
        // the nodes show the segment texts in the file's own bytes, which the
        // store keeps (held once, before any set is finished)
        if (!std::exchange(fileHeld, true)) nodes.holdFile(ctx.reader.buffer());
        const uint64_t at = ctx.reader.bytesRead();
        if (at - std::exchange(setStart, at) < kSmallSet) finisher.finishHere(group, set);
        else finisher.add(group, set);
    };
    ctx.parseFailed = [&] { finisher.abandon(); };
    ctx.reader.progress = stage(whole, 0, kRead);
    std::unique_ptr<segISA> isa;
    try {
        isa = fncReadFile(ctx, path);
        finisher.finish();
    } catch (...) {
        finisher.abandon();
        ctx.setRead = nullptr;
        ctx.parseFailed = nullptr;
        ctx.reader.progress = whole;
        throw;
    }
    ctx.setRead = nullptr;
    ctx.parseFailed = nullptr;
    ctx.reader.progress = whole;
    if (!isa) return r;
    r.parsed = true;
    r.segmentsParsed = isa->fncRecordCount() + released;
    if (validate) validator.fncValidateFullFile(*isa, false);
    // The rest of the description (the envelope, and the sets' nodes joined
    // in): the bar counts nodes against segments and stops short of its end.
    if (whole) {
        const ProgressFn describe = stage(whole, kRead, kBarSteps);
        const auto expected = static_cast<uint64_t>(std::max(1L, r.segmentsParsed));
        nodes.NodesAdded = [describe, expected](long made) {
            describe(std::min(static_cast<uint64_t>(made), expected * 99 / 100), expected);
        };
    }
    r.described = isa->describeReleasing(nodes);
    nodes.NodesAdded = nullptr;
    if (whole) whole(kBarSteps, kBarSteps);
    return r;
}

}  // namespace velmora
