#include "road/road.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <unordered_set>
#include <vector>

#include "core/record.h"
#include "core/text.h"
#include "road/work_pool.h"
#include "segments/envelope/segISA.h"
#include "validation/position_check.h"
#include "validators/vldVALIDATOR.h"

namespace velmora {

namespace {

// The share of the bar, in steps of 1000, at which the sets are read and
// finished; the rest is the description of the envelope with the sets'
// blocks joined in.
constexpr uint64_t kBarSteps = 1000, kRead = 900;
// How often the bar hears of the sets finished on other threads.
constexpr uint64_t kProgressStep = uint64_t{1} << 20;
// Runs of sets waiting for a thread, per thread: the parse reads on while
// they wait and stops when they are this many.
constexpr size_t kWaitingPerThread = 2;
// The bytes of a run of sets handed to a thread at once: sets that follow
// one another go together until they hold this many, so that small sets
// share one block of nodes (its text blocks, its caption packs) and one job,
// whether they stand in one group or in small groups one after another
// (each group's sets a part of the block, see Segment::AheadBlock). On the
// parse's own thread such sets share a block until it holds kRunNodes nodes.
constexpr size_t kRunBytes = size_t{64} << 10;
constexpr long kRunNodes = 2048;

using SetHolders = std::vector<std::unique_ptr<FinishedSets>>;

// Whether set is the item of group's order right after the one that names
// `previous`, with nothing between them: the two may share a block of
// nodes described ahead.
bool followsInGroup(const segGS& group, const Segment* previous, const segST& set) {
    const std::span<const OrderItem> items = group.orderItems();
    const size_t n = items.size();
    return previous && n >= 2 && items[n - 1].child == &set && items[n - 2].child == previous;
}

// The progress of one stage, from..to of the whole bar.
ProgressFn stage(const ProgressFn& whole, uint64_t from, uint64_t to) {
    if (!whole) return {};
    return [whole, from, to](uint64_t done, uint64_t total) {
        const uint64_t part = total == 0 ? to - from : (to - from) * std::min(done, total) / total;
        whole(from + part, kBarSteps);
    };
}

// Whether each set's control number is the first of its group, asked in
// file order. A group's sets stand together, so only the numbers of the
// group asked about last are kept.
class ControlNumbers {
public:
    bool first(const segGS& group, const std::string& number) {
        if (std::exchange(group_, &group) != &group) seen_.clear();
        return seen_.insert(number).second;
    }

private:
    const segGS* group_ = nullptr;
    std::unordered_set<std::string> seen_;
};

// Finishes a set just read: validates it (when a validator is given),
// describes it into a block of nodes and releases its objects.
// counted: its segments, counted once for the road and the validator alike.
// describe: describes the set ahead (see Segment::describeAhead). Answers
// the segments released.
template <class Describe>
long finishSet(segST& set, long counted, vldVALIDATOR* validator, bool firstOfItsNumber, Describe&& describe) {
    set.keepSegmentCount(counted);
    if (validator) validator->fncValidateSetRead(set, firstOfItsNumber);
    describe(set);
    set.keepSegmentCount(-1);
    return counted - set.fncRecordCount();  // what is left is the set's own segment
}

// The end of either road: the envelope validated, then described with the
// sets' blocks joined in, the bar counting nodes against segments. The
// blocks made on other threads are filled into the store side by side on
// `threads` threads once the envelope's own nodes are in.
RoadResult describeInterchange(ParseContext& ctx, segISA& isa, long released, colRecordNodes& nodes,
                               const ProgressFn& whole, unsigned threads = 1) {
    RoadResult r;
    r.parsed = true;
    r.segmentsParsed = isa.fncRecordCount() + released;
    if (ctx.settings.ValidateTranSet == 1) {
        vldVALIDATOR validator;
        validator.X12Version = ctx.X12Version;
        validator.ElementsChecked = ctx.settings.ValidateSyntax == 1;
        validator.SetsValidatedAsRead = true;
        validator.fncValidateFullFile(isa, false);
    }
    if (whole) {
        const ProgressFn describe = stage(whole, kRead, kBarSteps);
        const auto expected = static_cast<uint64_t>(std::max(1L, r.segmentsParsed));
        nodes.NodesAdded = [describe, expected](long made) {
            describe(std::min(static_cast<uint64_t>(made), expected * 99 / 100), expected);
        };
    }
    if (threads > 1) nodes.deferJoins();
    try {
        r.described = isa.describeReleasing(nodes);
    } catch (...) {
        // the store the caller keeps holds every node it counts
        try {
            nodes.finishJoins(1);
        } catch (...) {
        }
        throw;
    }
    nodes.finishJoins(threads);
    nodes.sealCaptions();
    nodes.NodesAdded = nullptr;
    if (whole) whole(kBarSteps, kBarSteps);
    return r;
}

// Sets the context's road hooks for the length of a road, and takes them
// (and the progress, and the notifier, when one is given) back after it.
class Hooks {
public:
    Hooks(ParseContext& ctx, Notifier* hold = nullptr) : ctx_(ctx), outer_(ctx.notify()), whole_(std::move(ctx.reader.progress)) {
        if (hold) ctx.setNotifier(hold);
    }
    ~Hooks() {
        ctx_.setRead = nullptr;
        ctx_.readSet = nullptr;
        ctx_.parseFailed = nullptr;
        ctx_.reader.progress = whole_;
        ctx_.setNotifier(&outer_);
    }
    Hooks(const Hooks&) = delete;
    Hooks& operator=(const Hooks&) = delete;
    const ProgressFn& whole() const { return whole_; }
    Notifier& outer() const { return outer_; }

private:
    ParseContext& ctx_;
    Notifier& outer_;
    ProgressFn whole_;
};

// The road on the parse's own thread: each set is finished as soon as its
// group has taken it whole, so the parse never holds more than one set.
RoadResult oneThreadRoad(ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
    Hooks hooks(ctx);
    const bool validate = ctx.settings.ValidateTranSet == 1;
    vldVALIDATOR validator;
    validator.X12Version = ctx.X12Version;
    validator.ElementsChecked = ctx.settings.ValidateSyntax == 1;
    ControlNumbers numbers;
    long released = 0;
    bool fileHeld = false;
    // the block the last sets went into, shared with the sets after them,
    // and what the groups hold in their place once they are finished: one
    // holder for each part of a block, the sets right after one another in
    // one group
    std::shared_ptr<Segment::AheadBlock> block;
    SetHolders holders;
    auto endBlock = [&] {
        if (!block) return;
        block->endPart(static_cast<size_t>(block->nodes.Count()));
        block->nodes.shrinkToFit();
        block.reset();
    };
    ctx.setRead = [&](segGS& group, segST& set) {
        // the nodes show the segment texts in the file's own bytes, which the
        // store keeps (held once, before any set is finished)
        if (!std::exchange(fileHeld, true)) nodes.holdFile(ctx.reader.buffer());
        const bool first = !validate || numbers.first(group, set.ST02);
        if (!block || block->nodes.Count() >= kRunNodes ||
            !followsInGroup(group, holders.empty() ? nullptr : holders.back().get(), set)) {
            if (block && block->nodes.Count() < kRunNodes) {
                block->endPart(static_cast<size_t>(block->nodes.Count()));
            } else {
                endBlock();
                // (its texts its own: a block of several groups' parts is let
                // go of with them once its nodes are made anew)
                block = std::make_shared<Segment::AheadBlock>();
                block->nodes.packCaptions(nodes.packsCaptions());
                block->nodes.holdFile(ctx.reader.buffer());
            }
            holders.push_back(std::make_unique<FinishedSets>(block));
        }
        released += finishSet(set, set.fncRecordCount(), validate ? &validator : nullptr, first,
                              [&](segST& s) { s.describeAheadInto(block); });
        // (the set was just added: it stands last in the group and its order)
        released += group.letGoOfSet(set, group.TransactionSets.Count(), group.orderItems().size() - 1,
                                     *holders.back());
    };
    ctx.reader.progress = stage(hooks.whole(), 0, kRead);
    std::unique_ptr<segISA> isa = fncReadFile(ctx, path);
    ctx.setRead = nullptr;
    ctx.reader.progress = nullptr;
    endBlock();
    if (!isa) return {};
    return describeInterchange(ctx, *isa, released, nodes, hooks.whole());
}

// Messages held while the sets are read on other threads, and given on in
// their order once the road is sure to stand.
class HeldMessages : public Notifier {
public:
    void message(const std::string& text, const std::string& title) override { held_.push_back({text, title, false}); }
    void beep() override { held_.push_back({{}, {}, true}); }
    bool empty() const { return held_.empty(); }
    void passOn(Notifier& to) {
        for (const Held& h : held_) h.beep ? to.beep() : to.message(h.text, h.title);
        held_.clear();
    }

private:
    struct Held {
        std::string text, title;
        bool beep;
    };
    std::vector<Held> held_;
};

// One transaction set as the split cut it: the bytes from its ST through
// the segment that ends it wherever it stands (a GE, the next ST, ...; the
// end of the file when none came), and what its control number check needs.
struct SetCut {
    segST* set = nullptr;
    segGS* group = nullptr;
    bool startsPart = true;  // not right after the set before it in the run, in its group
    long position = 0;     // where it stands in its group's sets
    size_t orderAt = 0;    // and in its group's order
    size_t from = 0, to = 0;
    bool ended = false;    // a segment after the set ends it (else the file ends)
    std::string number;    // ST02 as the split read it, when validating
    bool first = true;     // the first of its number in its group
};
// Sets cut one after the other, in one group or in groups one after
// another: finished one by one on one thread, into one block of nodes, the
// sets of each group a part of it.
using SetRun = std::vector<SetCut>;
// A run handed to the pool. Once it is done its groups let go of its sets.
struct HandedRun {
    SetRun cuts;
    std::shared_ptr<Segment::AheadBlock> block;
    std::atomic<bool> done{false};
};

// The road on a pool of threads. The parse of the envelope runs on the
// caller's thread and passes over each set to the segment that ends a set
// wherever it stands; a thread of the pool parses the set from those bytes
// alone, with a parse state of its own, checks, validates and describes it
// into its block, and releases it. The blocks join in file order at the end.
//
// A set parsed alone is the set of the whole parse when its parse ends just
// at that segment, when its order check starts afresh at its ST (or checks
// nothing after it), when it says nothing to the user and when its control
// number is the one the split read. A file whose sets do not stand so (a
// set that ends early, which ends the parse of the file there) or whose
// parse fails gets nullopt: only the one-thread road gives what the parse of
// the whole file gives then.
std::optional<RoadResult> manyThreadRoad(ParseContext& ctx, const std::string& path, colRecordNodes& nodes,
                                         unsigned threads) {
    HeldMessages held;
    Hooks hooks(ctx, &held);
    const bool validate = ctx.settings.ValidateTranSet == 1;
    const bool syntax = ctx.settings.ValidateSyntax == 1;
    const std::string version = ctx.X12Version;
    const ParseSettings settings = ctx.settings;
    const bool pack = nodes.packsCaptions();
    std::shared_ptr<const ByteBuffer> buffer;  // these three are set before the first set is handed over
    Delimiters delims;
    const ProgressFn reading = stage(hooks.whole(), 0, kRead);
    uint64_t total = 0, nextReport = 0;

    std::atomic<bool> failed{false};
    std::atomic<long> released{0};
    std::atomic<uint64_t> finished{0};

    // Parses a set from its bytes alone and finishes it into block; false
    // when it does not stand as the set of the whole parse.
    auto finish = [&](const SetCut& cut, const std::shared_ptr<Segment::AheadBlock>& block) {
        ParseContext alone;
        alone.delims = delims;
        alone.X12Version = version;
        alone.settings = settings;
        HeldMessages said;
        alone.setNotifier(&said);
        fncOpenEnvelopeLoops(alone);
        alone.reader.openRange(buffer, cut.from, cut.to);
        segST& set = *cut.set;
        std::string rec = alone.next();
        set.parse(alone, rec);
        const long counted = set.fncRecordCount();
        const bool stands = alone.reader.bytesRead() == cut.to && rec.empty() != cut.ended && said.empty() &&
                            (!validate || set.ST02 == cut.number) &&
                            (!syntax || counted <= 1 || fncStartsOrderMemory(set.LoopID, "ST", set.ST01));
        if (!stands) return false;
        vldVALIDATOR validator;
        validator.X12Version = version;
        validator.ElementsChecked = syntax;
        released += finishSet(set, counted, validate ? &validator : nullptr, cut.first,
                              [&block](segST& s) { s.describeAheadInto(block); });
        finished += cut.to - cut.from;
        return true;
    };
    auto finishRun = [&](const HandedRun& run) {
        if (failed) return;
        try {
            for (const SetCut& cut : run.cuts) {
                if (cut.startsPart && &cut != &run.cuts.front())
                    run.block->endPart(static_cast<size_t>(run.block->nodes.Count()));
                if (failed || !finish(cut, run.block)) {
                    failed = true;
                    return;
                }
            }
            run.block->endPart(static_cast<size_t>(run.block->nodes.Count()));
            run.block->nodes.shrinkToFit();  // it waits for the end of the file (its captions packed)
        } catch (...) {
            failed = true;
        }
    };
    const WorkPool::Tick tick = [&] {
        const uint64_t done = finished;
        if (!reading || done < nextReport) return;
        reading(done, total);
        nextReport = done + kProgressStep;
    };

    struct SplitFailed {};
    WorkPool pool(threads, kWaitingPerThread * threads);
    ControlNumbers numbers;
    SetRun run;
    size_t runBytes = 0;
    // runs on the pool, in file order, until their groups let go of their sets
    std::deque<std::shared_ptr<HandedRun>> handed;
    SetHolders holders;
    auto handOver = [&] {
        if (run.empty()) return;
        auto r = std::make_shared<HandedRun>();
        r->cuts = std::move(run);
        r->block = std::make_shared<Segment::AheadBlock>();
        r->block->nodes.packCaptions(pack);
        r->block->nodes.holdFile(buffer);
        handed.push_back(r);
        pool.add(
            [&finishRun, r] {
                finishRun(*r);
                r->done.store(true, std::memory_order_release);
            },
            tick);
        run = {};
        runBytes = 0;
    };
    // On the parse's thread: the groups let go of the sets of the runs done
    // so far (not of a road that gives up, which drops them all).
    auto letGoOfFinished = [&] {
        while (!handed.empty() && handed.front()->done.load(std::memory_order_acquire)) {
            const std::shared_ptr<HandedRun> r = std::move(handed.front());
            handed.pop_front();
            if (failed) continue;
            for (const SetCut& cut : r->cuts) {
                if (cut.startsPart) holders.push_back(std::make_unique<FinishedSets>(r->block));
                released += cut.group->letGoOfSet(*cut.set, cut.position, cut.orderAt, *holders.back());
            }
        }
    };
    ctx.readSet = [&](segGS& group, segST& set, std::string& rec) {
        if (failed) throw SplitFailed{};
        letGoOfFinished();
        if (!buffer) {
            buffer = ctx.reader.buffer();
            nodes.holdFile(buffer);
            total = buffer->size;
            delims = ctx.delims;
        }
        SetCut cut;
        cut.set = &set;
        cut.group = &group;
        // the set goes on the run's part only right after its last set (the
        // set is not in the group's order yet)
        cut.startsPart = run.empty() || run.back().group != &group || group.orderItems().back().child != run.back().set;
        // (the set is added after this: it will stand last; an order without
        // items starts with a blank one)
        cut.position = group.TransactionSets.Count() + 1;
        cut.orderAt = std::max<size_t>(group.orderItems().size(), 1);
        cut.from = ctx.reader.segmentStart();
        if (validate) {
            RecordView st;
            st.split(rec, delims);
            cut.number = st.element(2);
            cut.first = numbers.first(group, cut.number);
        }
        // on to the segment that ends the set, which the envelope takes from here
        rec.clear();
        SegmentReader::Piece piece;
        bool afterTrailer = false;  // the segment read last was the set's SE
        int trailers = 0;           // the set's SEs
        bool innerIsa = false;      // an ISA ends the set's run: the parse of the whole file passes it over
        while (ctx.reader.nextPiece(piece)) {
            const std::string_view text =
                piece.cleaned ? std::string_view(piece.text) : buffer->arriving().substr(piece.offset, piece.length);
            const std::string id = fncGetSegmentID(text, delims);
            if (fncEndsTransactionSet(id)) {
                rec.assign(text);
                innerIsa = id == "ISA";
                break;
            }
            afterTrailer = id == "SE";
            trailers += afterTrailer ? 1 : 0;
        }
        cut.to = ctx.reader.bytesRead();
        cut.ended = !rec.empty();
        // A set that a segment ends before its SE, or with something between
        // its SE and that segment, may read on past it in the parse of the
        // whole file (an IEA in its midst, with the set's segments after it):
        // the sets do not stand apart, and the road goes on one thread. So
        // may a set with more than one SE: the one before its last may be
        // taken out of order, and the set's loops then read on past the GE.
        // An ISA before the IEA is kept where it stands, with the
        // interchange it may open: the road goes on one thread.
        if ((cut.ended && !afterTrailer) || trailers > 1 || innerIsa) throw SplitFailed{};
        // the group reads on as after the set's SE in the parse of the whole
        // file (an IEA there, ahead of the GE, is taken out of turn)
        ctx.betweenSets = afterTrailer;
        runBytes += cut.to - cut.from;
        run.push_back(std::move(cut));
        // a run goes on into the next set of the group, or of the next group
        const std::string next = fncGetSegmentID(rec, delims);
        if (runBytes >= kRunBytes || (next != "ST" && next != "GE")) handOver();
    };
    // a parse that fails drops its objects: the sets are let go of first
    ctx.parseFailed = [&] {
        failed = true;
        pool.abandon();
    };
    std::unique_ptr<segISA> isa;
    try {
        isa = fncReadFile(ctx, path);
        if (failed) run.clear();
        handOver();
        pool.finish(tick);
        letGoOfFinished();
        if (reading) reading(total, total);
    } catch (...) {
        failed = true;
    }
    pool.abandon();
    if (failed) {
        // a parse that went to its end closed the file: the road on one
        // thread reads the same bytes again, not the file as it stands now
        if (std::shared_ptr<const ByteBuffer> read = buffer ? buffer : ctx.reader.buffer()) ctx.reader.preload(read);
        return std::nullopt;
    }
    if (!isa) return RoadResult{};
    held.passOn(hooks.outer());
    RoadResult r = describeInterchange(ctx, *isa, released, nodes, hooks.whole(), threads);
    r.threads = threads;
    return r;
}

}  // namespace

RoadResult runRoad(ParseContext& ctx, const std::string& path, colRecordNodes& nodes, const RoadOptions& options) {
    const unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    nodes.packCaptions(options.packCaptions);
    if (threads <= 1) return oneThreadRoad(ctx, path, nodes);
    // The bar goes forward only: where the pool road gives up, the road on
    // one thread goes on from where the bar stands, over what is left of it.
    const ProgressFn whole = ctx.reader.progress;
    struct Restore {
        ParseContext& ctx;
        const ProgressFn& whole;
        ~Restore() { ctx.reader.progress = whole; }
    } restore{ctx, whole};
    uint64_t stands = 0;
    if (whole)
        ctx.reader.progress = [&stands, whole](uint64_t done, uint64_t total) {
            if (total == kBarSteps) stands = std::max(stands, std::min(done, kBarSteps));
            whole(done, total);
        };
    // (a road that gives up leaves the bytes it read for the one-thread road)
    if (std::optional<RoadResult> r = manyThreadRoad(ctx, path, nodes, threads)) return *r;
    if (whole)
        ctx.reader.progress = [stands, whole](uint64_t done, uint64_t total) {
            const uint64_t rest = kBarSteps - stands;
            whole(stands + (total == 0 ? rest : rest * std::min(done, total) / total), kBarSteps);
        };
    return oneThreadRoad(ctx, path, nodes);
}

RoadResult parseValidateDescribe(ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
    return runRoad(ctx, path, nodes, {});
}

}  // namespace velmora
