// How a loop reads on past what it does not expect: the open-loop stack's
// places, segments kept where they stand with their finding (foreign, out of
// order, repeated), loops found out of place with their bodies, and the body
// of a loop carried on by another one made for it. Every rule reads the
// position tables through the open loops; none names a segment or a set.
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/byte_buffer.h"
#include "core/text.h"
#include "reader/segment_reader.h"
#include "segments/claim/segSBR.h"
#include "segments/entity/segN1.h"
#include "segments/entity/segNM1.h"
#include "segments/envelope/segHL.h"
#include "segments/segment.h"
#include "validation/code_places.h"
#include "validation/position_check.h"
#include "validation/position_tables.h"

namespace velmora {
namespace {

// Whether two segment IDs are the same, told apart by their first byte
// before their text (the scans of the position tables' rows).
bool sameId(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || a[0] == b[0]) && a == b;
}

// Segments that end a loop whatever it has read: the set's trailer, and the
// trailer of a loop that wraps others (the 271's LS and LE).
bool endsLoop(std::string_view ownId, std::string_view id) { return id == "SE" || (ownId == "LS" && id == "LE"); }

// Sets the context probing for as long as it stands: the open loops' takes
// only answer.
class Probing {
public:
    explicit Probing(ParseContext& ctx) : ctx_(ctx), was_(ctx.probing) { ctx.probing = true; }
    ~Probing() { ctx_.probing = was_; }
    Probing(const Probing&) = delete;
    Probing& operator=(const Probing&) = delete;

private:
    ParseContext& ctx_;
    bool was_;
};

// Whether the open loop l takes the segment id where its first element is
// code: by its ID, and not placed in another loop by that code.
bool takesByCode(const ParseContext& ctx, const ParseContext::OpenLoop& l, const std::string& id,
                 std::string_view code) {
    return l.wouldTake(l.take, id) &&
           !(l.loop && fncCodePlacedElsewhere(ctx.setKey, l.loop->LoopID, id, code));
}

// The segment that opens a wrap of loops, which the matching trailer ends.
constexpr std::string_view kWrapStart = "LS";

// Whether the set places wraps of loops (the answer for the set asked last
// on this thread is kept: a file holds sets of few kinds).
bool setHasWraps(std::string_view tranSet) {
    thread_local std::string asked;
    thread_local bool answer = false;
    if (asked != tranSet) {
        asked.assign(tranSet);
        answer = fncSetPlaces(tranSet, kWrapStart);
    }
    return answer;
}

// Segments a loop takes going forward wherever it stands: another instance
// of itself, what ends it, and what it takes in any order.
bool forwardAnywhere(std::string_view ownId, std::string_view id) {
    return id == ownId || endsLoop(ownId, id) || fncTakenInAnyOrder(ownId, id);
}

}  // namespace

bool ParseContext::OpenLoop::took(std::string_view id) {
    before = reached;
    const int p = placeOf(places, id);
    if (p >= reached) {
        reached = p;
        return false;
    }
    if (p < 0 || forwardAnywhere(ownId, id)) return false;
    // taken behind: the loop reads on from there, so that of the segments
    // after it only the first that stands behind it again is out of order
    reached = p;
    return true;
}

bool ParseContext::OpenLoop::takesForward(std::string_view id) const {
    if (forwardAnywhere(ownId, id)) return true;
    const int p = placeOf(places, id);
    return p < 0 || p >= reached;
}

bool ParseContext::OpenLoop::passesOn(std::string_view id, std::string_view tranSet) const {
    if (!passed || forwardAnywhere(ownId, id)) return false;
    const int p = placeOf(places, id);
    if (p < 0) return false;
    return p < reached || (p == reached && loop && fncGuideAllowsOnce(tranSet, loop->LoopID, id));
}

namespace {

// The kinds of loop id opens in the set, each at the place of id.
std::vector<ParseContext::MisplacedLoop::Kind> kindsOpenedBy(std::string_view set, std::string_view id) {
    std::vector<ParseContext::MisplacedLoop::Kind> out;
    for (const auto& [key, places] : fncLoopsOpenedBy(set, id)) out.push_back({key, places, placeOf(places, id)});
    return out;
}

}  // namespace

void ParseContext::MisplacedLoop::start(std::string_view set, std::string_view id, const std::string& text,
                                        bool withoutBody) {
    clear();
    tranSet.assign(set);
    auto kinds = kindsOpenedBy(set, id);
    // a wrap of loops out of place (an LS) holds the loops it wraps, until its LE
    const bool wrap = kinds.empty() && id == kWrapStart;
    if (wrap)
        for (const auto& [key, places] : fncLoopsWrappedBy(set, id)) kinds.push_back({key, places, -1});
    if (kinds.empty()) return;
    levels.push_back({std::string(id), std::move(kinds), text});
    if (wrap) wrapAt = 0;
    bodyless = withoutBody;
}

bool ParseContext::MisplacedLoop::takes(std::string_view id, const std::string& text) {
    // the LE of an LS read in it closes the wrap, and the loop that holds it
    if (wrapAt < levels.size() && id == "LE") {
        levels.resize(wrapAt + 1);
        for (Kind& k : levels.back().kinds) k.reached = INT_MAX;
        wrapAt = SIZE_MAX;
        return true;
    }
    // the innermost level that holds id going forward takes it; the start of
    // a level opens another instance, which its parent takes (the start of
    // the loop out of place is no longer its body)
    for (size_t at = levels.size(); at-- > 0;) {
        if (id == levels[at].start) {
            if (at == 0) return false;
            continue;
        }
        std::vector<Kind> kept;
        for (const Kind& k : levels[at].kinds) {
            const int p = placeOf(k.places, id);
            if (p >= k.reached && findPosNbr(tranSet, k.loopKey, id) >= 0) kept.push_back({k.loopKey, k.places, p});
        }
        if (kept.empty()) continue;
        levels.resize(at + 1);
        levels[at].kinds = std::move(kept);
        if (wrapAt != SIZE_MAX && wrapAt > at) wrapAt = SIZE_MAX;
        if (id == "LS") wrapAt = at;
        // a loop that opens inside it
        auto inner = kindsOpenedBy(tranSet, id);
        std::erase_if(inner, [&](const Kind& k) {
            return std::any_of(levels[at].kinds.begin(), levels[at].kinds.end(),
                               [&](const Kind& o) { return o.loopKey == k.loopKey; });
        });
        if (!inner.empty()) levels.push_back({std::string(id), std::move(inner), text});
        return true;
    }
    return false;
}

namespace {

// Whether l, opened right after a loop of its kind that took nothing, shows
// that loop's body to follow with id, which l or the loop passed over takes
// (asked while probing).
bool passedLoopReadsOn(const ParseContext::OpenLoop& l, const std::string& id, std::string_view tranSet) {
    return l.passed && l.passesOn(id, tranSet) && (l.wouldTake(l.take, id) || l.passed->readsOnAfterItsStart(id));
}

// Whether the parse stands where a segment out of place is kept with its
// finding: inside a set, or in a group between its sets.
bool keepsStrays(const ParseContext& ctx) { return ctx.insideTransactionSet || ctx.betweenSets; }

}  // namespace

ParseContext::Enclosing ParseContext::enclosingLoopTakes(const std::string& id, size_t* at) {
    const Probing probe(*this);
    Enclosing found = Enclosing::None;
    size_t taker = 0;
    for (size_t i = openLoops.size(); i-- > 1 && found == Enclosing::None;) {
        const OpenLoop& l = openLoops[i - 1];
        if (l.wouldTake(l.take, id)) {
            // the body of a loop passed over goes on there
            found = l.takesForward(id) || (l.passed && l.passesOn(id, tranSet)) ? Enclosing::Forward
                                                                                 : Enclosing::Behind;
            taker = i - 1;
        }
    }
    // ... and there, too, where a loop inside would take it only behind its
    // place (a level moved with its claims past the next level's HL, whose
    // SBR a claim would take as another subscriber's)
    for (size_t i = taker; found == Enclosing::Behind && i-- > 0;) {
        if (passedLoopReadsOn(openLoops[i], id, tranSet)) {
            found = Enclosing::Forward;
            taker = i;
        }
    }
    if (at && found != Enclosing::None) *at = taker;
    return found;
}

bool Segment::bodyGoesOnOutside(ParseContext& ctx, const std::string& id) const {
    if (!ctx.insideTransactionSet || ctx.openLoops.size() < 2) return false;
    const Probing probe(ctx);
    for (size_t i = ctx.openLoops.size() - 1; i-- > 0;)
        if (passedLoopReadsOn(ctx.openLoops[i], id, ctx.tranSet)) return true;
    return false;
}

bool ParseContext::closedLoopsTakeNext(size_t at, std::string_view id) {
    // (a GS opens a group, which would read the rest of the file inside the
    // group it stands in: it closes that group, whose GE is missing)
    if (id == "GS" || fncIsLoopStartSegment(tranSet, id)) return false;
    const std::string next = reader.peekSegmentId();
    if (next.empty()) return false;
    const Probing probe(*this);
    bool found = false;
    for (size_t i = at + 1; i < openLoops.size() && !found; ++i) {
        const OpenLoop& l = openLoops[i];
        found = l.wouldTake(l.take, next) && l.takesForward(next);
    }
    return found;
}

bool ParseContext::startAmidClosedLoops(size_t at, std::string_view id) {
    // the start of a wrap of loops (the 271's LS), which a loop of another
    // kind than id's (not the one before of id's own) takes going forward
    if (!setHasWraps(tranSet) || !fncIsLoopStartSegment(tranSet, id)) return false;
    const std::string next(kWrapStart);
    if (reader.peekSegmentId() != next) {
        // or with the start's body between them: segments a loop the start
        // opens places, none of them a loop start (a benefit entity's name
        // with its address and contact ahead of the LS)
        constexpr size_t kBodyAhead = 16;
        const std::vector<std::string> ahead = reader.peekSegmentIds(kBodyAhead);
        const auto opened = fncLoopsOpenedBy(tranSet, id);
        size_t k = 0;
        while (k < ahead.size() && !fncIsLoopStartSegment(tranSet, ahead[k]) &&
               std::any_of(opened.begin(), opened.end(),
                           [&](const auto& loop) { return placeOf(loop.second, ahead[k]) >= 0; }))
            ++k;
        if (k == 0 || k >= ahead.size() || ahead[k] != next) return false;
    }
    const Probing probe(*this);
    bool found = false;
    for (size_t i = at + 1; i < openLoops.size() && !found; ++i) {
        const OpenLoop& l = openLoops[i];
        found = l.ownId != id && l.wouldTake(l.take, next) && l.takesForward(next);
    }
    return found;
}

bool ParseContext::innerLoopOutOfPlace(size_t at, std::string_view id) {
    if (at + 2 > openLoops.size()) return false;
    const OpenLoop& outer = openLoops[at];
    const OpenLoop& child = openLoops[at + 1];
    if (!child.loop || !child.loop->present()) return false;
    const int p = placeOf(outer.places, id);
    if (p < 0 || p < outer.before) return false;
    // a child with loops open inside it: only one that opened right after
    // the loop's start, ahead of all of its own segments
    if (at + 2 < openLoops.size() && outer.before != outer.start) return false;
    // a child whose codes only other places list, with a segment of the loop
    // that stands before it after its body: the child is the one out of place
    if (child.loop->belongsElsewhere()) return true;
    std::string code;
    const std::string next = reader.peekSegmentId(&code);
    if (next.empty()) return false;
    const Probing probe(*this);
    const auto takesNext = [&](const OpenLoop& l) { return takesByCode(*this, l, next, code); };
    // the segment after id: the outer loop takes it from the place of id on,
    // behind the place the child brought it to
    const int q = placeOf(outer.places, next);
    // (the start of another loop of the child's kind stands behind too where
    // the loop holds one such loop, or where the child, the first the loop
    // took after its start, has a body: an 835 claim moved past the next
    // LX, ahead of that LX's TS3 and its own claim; a name of another code
    // is another kind of loop, so a level's SBR written after its
    // subscriber's name block, ahead of the payer's name, is out of place)
    const bool firstWithBody = outer.before == outer.start && child.loop->tookAnyChild();
    const bool again = next == child.ownId && q == outer.reached &&
                       (fncGuideAllowsOnce(tranSet, outer.loop->LoopID, next) ||
                        (firstWithBody && (next != "NM1" || fncFieldView(child.loop->ownText(), 1, delims) == code)));
    // At the end of the loop only a child that holds loops of its own counts
    // as moved with its body: a single segment written after a name's body,
    // ahead of the next level, stays the one out of place.
    const auto holdsLoops = [&](const Segment& s) {
        return std::any_of(s.orderItems().begin(), s.orderItems().end(), [&](const OrderItem& item) {
            return item.child && fncIsLoopStartSegment(tranSet, item.child->SegmentID());
        });
    };
    // (or the loop ends right after id, at the next level's HL or the set's
    // SE, where the child, the first it took after its start, has a body: a
    // 276 claim moved past the next subscriber's HL, ahead of its name)
    const bool ends = (next == "HL" || next == "SE") && firstWithBody &&
                      (at + 2 < openLoops.size() || holdsLoops(*child.loop));
    bool found = (q >= p && takesNext(outer) && (!outer.takesForward(next) || again)) || ends;
    // and no loop inside it takes it going forward (a second one of a
    // segment a loop holds once is a repeat, not a step forward)
    for (size_t i = at + 1; found && i < openLoops.size(); ++i) {
        const OpenLoop& inner = openLoops[i];
        if (inner.loop && takesNext(inner) && inner.takesForward(next))
            found = placeOf(inner.places, next) == inner.reached &&
                    fncGuideAllowsOnce(tranSet, inner.loop->LoopID, next);
    }
    return found;
}

OpenLoopScope::OpenLoopScope(ParseContext& ctx, Segment& loop, const void* take,
                             bool (*wouldTake)(const void*, const std::string&))
    : ctx_(ctx) {
    ParseContext::OpenLoop open{&loop, take, wouldTake, findLoopPlaces(ctx.tranSet, loop.LoopID), loop.SegmentID()};
    if (loop.present()) open.took(open.ownId);
    open.start = open.reached;
    open.serial = ++ctx.loopsOpened;
    ctx.openLoops.push_back(open);
}

int OpenLoopScope::took(std::string_view id, bool& behind) {
    ParseContext::OpenLoop& l = ctx_.openLoops.back();
    const int was = l.reached;
    behind = l.took(id);
    return was;
}

void OpenLoopScope::giveBack(int reached) { ctx_.openLoops.back().reached = reached; }

namespace {

// A segment that no loop around it takes, or that the loop that would take
// it can no longer take going forward: kept where it stands with its
// finding, so that it is shown, counted, listed and rebuilt like any other.
class segForeign : public Segment {
public:
    // Interchange: an ISA before the interchange's IEA, with what it brings
    // along (the interchange it opens, to its IEA, or the GS right after it)
    enum class Kind { Unidentified, OutOfOrder, OfALoopOutOfOrder, Repeated, Interchange };
    segForeign(std::string id, Kind kind) : id_(std::move(id)), kind_(kind) {}
    std::string_view SegmentID() const override { return id_; }
    Kind kind() const { return kind_; }

    // The start of a loop out of place whose body a loop made after it
    // carries on: that loop's own findings (the checks of its start's
    // elements and of what it holds) are shown here, on the start's text.
    void carriedOnBy(Segment& loop) { carriedBy_ = &loop; }
    void beforeDescribe() override {
        if (!carriedBy_) return;
        auto& theirs = carriedBy_->HIPAAErrors;
        for (long i = 1; i <= theirs.Count(); ++i) HIPAAErrors.Add(std::make_shared<clsHIPAAError>(theirs.Item(i)));
        theirs.Clear();
        carriedBy_ = nullptr;
    }

    // Unidentified segments that follow one another are one run: the first
    // keeps the finding and the node, the others only their texts (end to
    // end, each with its terminator) and their count, so that a run of junk
    // or of empty segments costs about its own bytes.
    void joinRun(ParseContext& ctx, std::string& rec) {
        runTexts_ += rec;
        ++runLength_;
        ctx.next(rec);
    }
    // Empty segments (a terminator alone) scattered through a loop join the
    // first one kept in it, wherever they stand: one node and one finding
    // for them all, each still counted and listed.
    static bool isEmptySegment(const ParseContext& ctx, const std::string& rec) {
        return rec.size() == 1 && rec[0] == ctx.delims.terminator;
    }
    void joinScattered(ParseContext& ctx, std::string& rec) {
        ++scattered_;
        ctx.next(rec);
    }
    long fncRecordCount() const override { return Segment::fncRecordCount() + (runLength_ - 1) + scattered_; }
    bool fncGET_RECORD_STRINGS(colRecordStrings& data) override {
        const bool ok = Segment::fncGET_RECORD_STRINGS(data);
        const char t = delimiters().terminator;
        // each text ends with its terminator (but the file's last, perhaps)
        for (size_t from = 0; from < runTexts_.size();) {
            const size_t end = std::min(runTexts_.find(t, from), runTexts_.size() - 1) + 1;
            std::string one = runTexts_.substr(from, end - from);
            std::string id = fncGetSegmentID(one, delimiters());
            data.Add(std::move(one), std::move(id));
            from = end;
        }
        for (long i = 0; i < scattered_; ++i) data.Add(std::string(1, t), std::string());
        return ok;
    }

protected:
    bool isOwnSegment(ParseContext&, const std::string&) const override { return true; }
    void loadFields(const RecordView&) override {}
    void checkFields(ParseContext&) override {}
    void checkPosition(ParseContext&) override {}
    std::vector<std::pair<int, std::string_view>> modelledElements() override { return {}; }
    void afterRead(ParseContext&) override {
        if (kind_ == Kind::OutOfOrder)
            addFinding(level::Loop, etype::Syntax, severity::DataTypeHigh, id_, std::string(kSegmentOutOfOrder));
        else if (kind_ == Kind::Unidentified || kind_ == Kind::Interchange)
            addUnidentifiedFinding(std::string(ownText()));
        else if (kind_ == Kind::Repeated)
            addFinding(level::Loop, etype::Syntax, severity::High, id_, std::string(kRepeatCountExceeded));
    }
    std::string caption() const override {
        if (kind_ == Kind::Repeated) return id_ + "  " + std::string(kRepeatCountExceeded);
        if (kind_ == Kind::Interchange)
            return id_ + "  Unidentified Segment" +
                   (runLength_ > 1 ? ", with the " + std::to_string(runLength_ - 1) + " segments after it" : "");
        if (kind_ != Kind::Unidentified) return id_ + "  Segment Out Of Order";
        std::string c = id_ + "  Unidentified Segment";
        if (runLength_ > 1) c += ", " + std::to_string(runLength_) + " in a row";
        if (scattered_ > 0) c += ", " + std::to_string(scattered_) + " more further on";
        return c;
    }
    // A typed ID is a record type only in the shape of one (one to three
    // capitals or digits): a file must not fill the program's table of them.
    std::string_view nodeRecordType() const override {
        const bool idShaped = !id_.empty() && id_.size() <= 3 &&
                              std::all_of(id_.begin(), id_.end(), [](char c) {
                                  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                              });
        return idShaped ? std::string_view(id_) : std::string_view();
    }

private:
    std::string id_;
    Kind kind_;
    long runLength_ = 1;
    long scattered_ = 0;    // the empty segments that joined it further on in its loop
    std::string runTexts_;  // the texts of the run after the first, end to end
    Segment* carriedBy_ = nullptr;  // in the same set, which hands its findings over before either is described
};

}  // namespace

void Segment::noteRepeat(ParseContext& ctx, Segment& child) {
    if (ctx.settings.ValidateSyntax != 1) return;
    // outside the sets: a group ends with one GE, the interchange with one IEA
    const std::string_view id = child.SegmentID();
    if (ctx.insideTransactionSet ? !fncGuideAllowsOnce(ctx.tranSet, child.LoopID, id) : id != "GE" && id != "IEA")
        return;
    // one segment-level finding a segment: taken behind its loop's place, it has the order finding
    if (child.hasFinding(kSegmentOutOfOrder)) return;
    child.addFinding(level::Loop, etype::Syntax, severity::High, std::string(id), std::string(kRepeatCountExceeded));
}

void Segment::addUnidentifiedFinding(std::string text) {
    addFinding(level::Unknown, etype::Unknown, severity::Critical, std::move(text),
               "Unable to identify this Segment ID Code as typed");
}

namespace {

// The innermost loop around the innermost open one that takes rec (its ID
// id) by its codes as well (its index in `at`): true when it takes it only
// behind the place it has reached.
bool codeTakerBehind(ParseContext& ctx, const std::string& id, const std::string& rec, size_t& at) {
    if (ctx.openLoops.size() < 2) return false;
    const Probing probe(ctx);
    bool behind = false;
    const std::string_view code = fncFieldView(rec, 1, ctx.delims);
    for (size_t i = ctx.openLoops.size() - 1; i-- > 0;) {
        const ParseContext::OpenLoop& l = ctx.openLoops[i];
        if (!l.loop || !takesByCode(ctx, l, id, code)) continue;
        behind = !l.takesForward(id);
        at = i;
        break;
    }
    return behind;
}

// A loop further out than `at` whose first child holds the loops inside (it
// took nothing of its own before that child), and which takes id and the
// segment after it, both behind the place the child brought it to: the
// child, with its body, is the one out of place (a claim moved with its
// lines past the next level's HL, ahead of that level's SBR and name, which
// the claim and its lines would take as another subscriber's and a line's).
// With childMayBeInnermost that child may be the innermost loop itself, and
// no loop from the child in may take the segment after id going forward.
// Sets `at` to that loop's index.
bool firstChildOutOfPlaceFurtherOut(ParseContext& ctx, const std::string& id, const std::string& rec, size_t& at,
                                    bool childMayBeInnermost = false) {
    std::string nextCode;
    const std::string next = ctx.reader.peekSegmentId(&nextCode);
    if (next.empty()) return false;
    const std::string_view code = fncFieldView(rec, 1, ctx.delims);
    const Probing probe(ctx);
    for (size_t i = at; i-- > 0;) {
        const ParseContext::OpenLoop& l = ctx.openLoops[i];
        if (!l.loop || l.before != l.start || i + 2 > ctx.openLoops.size() ||
            (!childMayBeInnermost && i + 2 == ctx.openLoops.size()))
            continue;
        const Segment* child = ctx.openLoops[i + 1].loop;
        const int p = placeOf(l.places, id);
        if (!child || !child->present() || p < l.before || !takesByCode(ctx, l, id, code)) continue;
        if (placeOf(l.places, next) < p || !takesByCode(ctx, l, next, nextCode) || l.takesForward(next)) continue;
        // a segment a loop inside would take where it stands (where not one
        // of its own kind refused: it is not read by the body from there)
        bool inside = false;
        for (size_t j = i + 1; childMayBeInnermost && j < ctx.openLoops.size() && !inside; ++j) {
            const ParseContext::OpenLoop& in = ctx.openLoops[j];
            inside = in.loop && takesByCode(ctx, in, next, nextCode) && in.takesForward(next);
        }
        if (inside) continue;
        at = i;
        return true;
    }
    return false;
}

}  // namespace

bool Segment::endsAsChildOutOfPlace(ParseContext& ctx, const std::string& rec, const std::string& id, bool behind) {
    if (!ctx.insideTransactionSet || ctx.settings.ValidateSyntax != 1 || ctx.openLoops.size() < 2) return false;
    // a loop around it that took nothing of its own before its first child
    // (few do), before the lookups
    bool firstChild = false;
    for (size_t i = ctx.openLoops.size() - 1; i-- > 0 && !firstChild;) {
        const ParseContext::OpenLoop& l = ctx.openLoops[i];
        // (a child is listed in its loop's order once read, or as it begins)
        const Segment* last = l.loop ? l.loop->lastChildTaken() : nullptr;
        firstChild = l.loop && l.start >= 0 && l.before == l.start && (!last || last == ctx.openLoops[i + 1].loop);
    }
    if (!firstChild) return false;
    const ParseContext::OpenLoop& self = ctx.openLoops.back();
    const int p = placeOf(self.places, id);
    if (!behind && (p < 0 || p != self.before || !fncGuideAllowsOnce(ctx.tranSet, LoopID, id))) return false;
    size_t at = ctx.openLoops.size() - 1;
    if (!firstChildOutOfPlaceFurtherOut(ctx, id, rec, at, true)) return false;
    Segment& child = *ctx.openLoops[at + 1].loop;
    child.noteOutOfPlace(ctx);
    ctx.openLoops[at].reached = ctx.openLoops[at].before;
    if (at + 2 < ctx.openLoops.size()) {
        ctx.childOutOfPlace = &child;
        ctx.childOutOfPlaceAt = at + 1;
    }
    return true;
}

namespace {

// Where the interchange that an ISA inside the interchange opens ends: right
// after the first IEA that follows the ISA, when that IEA names the ISA's
// control number (IEA02 = ISA13) and is not the outer interchange's own (the
// file's last IEA: one interchange a file); 0 otherwise. The IEAs found last
// are kept, so that several ISAs ahead of one IEA cost one walk to it.
size_t innerInterchangeEnd(ParseContext& ctx, std::string_view control) {
    const std::shared_ptr<const ByteBuffer> file = ctx.reader.buffer();
    if (!file || control.empty()) return 0;
    struct Found {
        std::weak_ptr<const ByteBuffer> file;
        size_t from = 0, start = 0, end = 0;
        std::string number;
        bool last = true;  // no IEA follows it
    };
    thread_local Found found;
    const size_t from = ctx.reader.bytesRead();
    if (found.file.lock() != file || from < found.from || from > found.start) {
        const std::string_view bytes = file->view();
        const char T = ctx.delims.terminator;
        found = {file, from, bytes.size(), 0, {}, true};
        for (size_t at = from; at < bytes.size();) {
            at += fncLayoutLength(bytes.substr(at), T);
            const size_t stop = std::min(bytes.find(T, at), bytes.size());
            const std::string_view seg = bytes.substr(at, stop - at);
            if (fncGetSegmentID(seg, ctx.delims) == "IEA") {
                if (found.end) {
                    found.last = false;
                    break;
                }
                found.start = at;
                found.end = std::min(stop + 1, bytes.size());
                found.number = fncFieldView(seg, 2, ctx.delims);
                std::erase_if(found.number, [](char c) { return c == '\r' || c == '\n'; });
            }
            at = stop + 1;
        }
    }
    return found.end && !found.last && found.number == control ? found.end : 0;
}

}  // namespace

// The finding of a loop's start that is missing.
constexpr std::string_view kStartMissing = "Required Segment Missing";

// The starts of loops chosen by a code of the start (a level by HL03, a name
// by its entity code, an entity by ENT02), which open loops of several kinds
// in a set. Without its start such a loop takes what a loop of its place
// takes (a level the code of its place, a name the name of its place whose
// body holds the segment, an entity the code after the last one's).
constexpr std::string_view kChosenByCode[] = {"HL", "NM1", "N1", "ENT"};
static bool chosenByCode(std::string_view start) {
    return std::find(std::begin(kChosenByCode), std::end(kChosenByCode), start) != std::end(kChosenByCode);
}
// Of those, the starts of names.
static bool nameStart(std::string_view start) { return start == "NM1" || start == "N1"; }

// Whether an open loop takes the segment (id, its first element code).
static bool openLoopTakes(const ParseContext& ctx, const std::string& id, std::string_view code) {
    return std::any_of(ctx.openLoops.begin(), ctx.openLoops.end(),
                       [&](const ParseContext::OpenLoop& o) { return o.loop && takesByCode(ctx, o, id, code); });
}

// The text of a start missing under the loop that takes it, for the body
// that begins with the segment id (code its first element): what that loop
// makes of it (a level's number, parent, and a code the segment tells), else
// its ID and an element delimiter, as the loops inside read it.
std::string startTextUnder(const ParseContext& ctx, const Segment* loop, std::string_view start, std::string_view id,
                           std::string_view code) {
    std::string text = loop ? loop->startTextWithout(ctx, start, id, code) : std::string();
    if (text.empty()) text = std::string(start) + ctx.delims.element;
    return text;
}

namespace {

// A segment of the loop's own rows in the tables, where its code (if the
// tables list codes there) is one the loop lists.
bool ownRowsPlace(const ParseContext& ctx, std::string_view loopID, std::string_view id, std::string_view code) {
    return findPosNbr(ctx.tranSet, loopID, id) >= 0 &&
           (code.empty() || fncCodeListed(ctx.setKey, loopID, id, code) != CodeListing::NotListed);
}

}  // namespace

// How many segments the look for the body of a loop without its start reads
// ahead at most (asked only of a segment no open loop takes in its place).
constexpr size_t kBodyLook = 256;

void fncLookForBody(ParseContext& ctx) {
    ctx.reader.lookAhead(ctx.bodyLook, kBodyLook, [&](std::string_view s) { return fncSetPlaces(ctx.tranSet, s); },
                         ctx.tranSet);
}

// How many segments of IDs the set never places the look for a body passes
// over, one after another, before it decides on what it reached.
constexpr size_t kForeignRun = 16;

// The ID (and first element, into code) of the next segment the set places
// anywhere: a segment of an ID it never places is passed over by the parse,
// with its one finding, and changes no loop, so the look for a body passes
// over it too. Empty at the end; after a long run of such segments, the last.
static std::string peekPlacedSegmentId(const ParseContext& ctx, std::string* code) {
    std::string next = ctx.reader.peekSegmentId(code);
    if (next.empty() || fncSetPlaces(ctx.tranSet, next)) return next;
    // (the next segment and the run after it: kForeignRun passed over, the one after decides)
    std::vector<std::string> codes;
    const std::vector<std::string> ids = ctx.reader.peekSegmentIds(kForeignRun + 1, &codes);
    for (size_t k = 1; k < ids.size(); ++k)
        if (fncSetPlaces(ctx.tranSet, ids[k]) || k + 1 == ids.size()) {
            if (code) *code = codes[k];
            return ids[k];
        }
    return next;
}

// Whether the segments from id on, up to the next start of its kind (or the
// set's end), tell that the body of a loop of start, missing its start under
// the open loop l, goes on here: one of them is one that loop takes and l
// does not (a segment only its tables place, a name whose code only its
// names list), and a body goes on after id. Where the start's text names
// the start (a level's number), the next start must not be that one: then
// the start is there, written later, and id stands ahead of it.
static bool missingStartToldNow(ParseContext& ctx, const ParseContext::OpenLoop& l, const std::string& start,
                                std::string_view key, const std::string& id, std::string_view code,
                                const std::string& startText, bool itselfOnly) {
    using Tell = Segment::BodyTell;
    const Probing probe(ctx);
    // (a loop of its kind open inside l that takes the segment into its own
    // body, going on, tells nothing: the segment may be that loop's own)
    const auto inside = std::find_if(ctx.openLoops.begin(), ctx.openLoops.end(),
                                     [&](const ParseContext::OpenLoop& o) { return &o == &l; });
    // (for a loop of one kind, what a loop open inside takes by the tables)
    const bool oneKind = !chosenByCode(start);
    auto openInsideTakes = [&](std::string_view s, std::string_view c) {
        if (inside == ctx.openLoops.end()) return false;
        // (a second loop of a start and code open there is a repeat, not its body going on)
        for (auto o = inside + 1; o != ctx.openLoops.end(); ++o)
            if (o->loop && o->loop->present() && o->loop->SegmentID() == s &&
                fncFieldView(o->loop->ownText(), 1, ctx.delims) == c)
                return false;
        return std::any_of(inside + 1, ctx.openLoops.end(),
                           [&](const ParseContext::OpenLoop& o) {
                               return o.loop && (o.loop->ownBodyTakes(ctx, s, c) ||
                                                 (oneKind && o.loop->ownRowsTake(ctx, s, c)));
                           });
    };
    // (a second of a single child that l or a loop open inside it holds
    // already, of a segment the tables place, by its ID or its code, only in
    // loops of the missing loop's key, is not that loop's: it tells the next one)
    auto onlyOfTheKey = [&](std::string_view s, std::string_view c) {
        // (a code the tables give the key's loop once each is that loop's
        // where no other loop lists it)
        const bool onceByCode = fncCodeAllowsOnce(ctx.setKey, key, s, c);
        bool placed = false;
        for (const PositionEntry& e : positionTable(ctx.tranSet))
            if (sameId(e.segmentID, s)) {
                if (e.loopKey == key) {
                    placed = true;
                    continue;
                }
                const CodeListing other =
                    c.empty() ? CodeListing::Listed : fncCodeListed(ctx.setKey, e.loopKey, s, c);
                if (other == CodeListing::Listed || (other == CodeListing::Unknown && !onceByCode)) return false;
            }
        return placed;
    };
    auto secondOfSingle = [&](std::string_view s, std::string_view c) {
        if (inside == ctx.openLoops.end() || key.empty() || !onlyOfTheKey(s, c)) return false;
        return std::any_of(inside, ctx.openLoops.end(), [&](const ParseContext::OpenLoop& o) {
            if (!o.loop || positionLoopKey(ctx.tranSet, o.loop->LoopID) != key) return false;
            // once by its ID, or once by its code (then held with that code)
            const bool byCode = !fncGuideAllowsOnce(ctx.tranSet, o.loop->LoopID, s);
            if (byCode && !fncCodeAllowsOnce(ctx.setKey, o.loop->LoopID, s, c)) return false;
            return o.loop->holdsChild(ctx, s, byCode ? c : std::string_view());
        });
    };
    // (a second of a single child that the name before it holds already, where
    // a later name of its place takes it: the next name's, amid the body of
    // the name before too)
    auto secondOfName = [&](std::string_view s, std::string_view c) {
        if (!nameStart(start) || inside == ctx.openLoops.end() || inside + 1 == ctx.openLoops.end())
            return false;
        const Segment* before = (inside + 1)->loop;
        return before && before->SegmentID() == start && fncGuideAllowsOnce(ctx.tranSet, before->LoopID, s) &&
               before->holdsChild(ctx, s, {}) && l.loop->childWithoutStartTakes(ctx, start, s, c) != Tell::No;
    };
    // (of a level: l's own name open inside it, or the name of a code the
    // missing level lists of the child level of l open before it)
    auto secondInOpenName = [&](std::string_view s) {
        if (inside == ctx.openLoops.end() || ctx.openLoops.end() - inside < 2) return false;
        const Segment* name = (inside + 1)->loop;
        if (name && name->SegmentID() == "HL") {
            if (ctx.openLoops.end() - inside < 3) return false;
            name = (inside + 2)->loop;
            if (!name || !l.loop->childLevelListsName(ctx, fncFieldView(name->ownText(), 1, ctx.delims))) return false;
        }
        return name && name->present() && name->SegmentID() == segNM1::kSegmentID &&
               fncGuideAllowsOnce(ctx.tranSet, name->LoopID, s) && name->holdsChild(ctx, s, {});
    };
    // (of a level: l, or a level open inside it, that holds no name yet and
    // whose own names take the segment: it is that level's name's, written
    // without its NM1, not the next level's)
    auto nameOfLevelInside = [&](std::string_view s) {
        if (inside == ctx.openLoops.end()) return false;
        for (auto o = inside; o != ctx.openLoops.end(); ++o) {
            if (!o->loop || o->loop->SegmentID() != "HL" || !o->loop->ownNamesTake(ctx, s)) continue;
            // (its name open inside it, or one it holds)
            if (o + 1 != ctx.openLoops.end() && o[1].loop && o[1].loop->SegmentID() == segNM1::kSegmentID) continue;
            const auto items = o->loop->orderItems();
            if (std::none_of(items.begin(), items.end(), [](const OrderItem& item) {
                    return item.child && item.child->SegmentID() == segNM1::kSegmentID;
                }))
                return true;
        }
        return false;
    };
    // (a child level's first segment is none of a level that holds no name
    // yet: its own name's, written without its NM1)
    if (start == "HL" && nameOfLevelInside(id)) return false;
    // the loop takes the segment itself, which tells it only by its code:
    // taken by its ID alone it may be one written out of place
    Tell itself = l.loop->childWithoutStartTakes(ctx, start, id, code);
    // (a level's: the first of its name's body, where its name lacks its NM1 too)
    if (itself == Tell::No && start == "HL") itself = l.loop->childLevelNameTakes(ctx, id, code);
    if (itself == Tell::No) return false;
    // (segments of IDs the set never places are passed over and use up none of the look)
    fncLookForBody(ctx);
    const std::span<const std::string> ahead = ctx.bodyLook.ids();
    const std::span<const std::string> codes = ctx.bodyLook.codes();
    // (not where the segment after it goes on in the body of a loop of
    // another kind open inside l: it stands amid that body)
    // (for a name, l's own segments too, but a loop's start, where the name
    // does not take the segment after it: a name ahead of its loop's own
    // segments, which go on after it, stands amid them)
    auto amidBody = [&] {
        if (ahead.empty() || inside == ctx.openLoops.end()) return false;
        const std::string& next = ahead[0];
        const std::string& nextCode = codes[0];
        const bool amidOwn = nameStart(start) && !fncIsLoopStartSegment(ctx.tranSet, next) &&
                             l.loop->childWithoutStartTakes(ctx, start, next, nextCode) == Tell::No;
        return std::any_of(amidOwn ? inside : inside + 1, ctx.openLoops.end(), [&](const ParseContext::OpenLoop& o) {
            return o.loop && o.loop->SegmentID() != start && takesByCode(ctx, o, next, nextCode) &&
                   o.takesForward(next);
        });
    };
    const bool itselfTells =
        (itself == Tell::ByCode && !amidBody() && !openInsideTakes(id, code)) || secondOfSingle(id, code) ||
        secondOfName(id, code);
    // (a second of a single child, right ahead of the start of a loop of
    // another kind that a loop open inside l takes going forward and whose
    // own rows place it, is that loop's own, written ahead of its start:
    // an 834 coverage's REF*1L ahead of its HD, not a member's second)
    if (itselfTells && !ahead.empty() && !sameId(ahead[0], start) &&
        fncIsLoopStartSegment(ctx.tranSet, ahead[0]) && inside != ctx.openLoops.end()) {
        const auto opened = fncLoopsOpenedBy(ctx.tranSet, ahead[0]);
        const bool placesIt = opened.size() == 1 && ownRowsPlace(ctx, opened.front().first, id, code);
        if (placesIt && std::any_of(inside + 1, ctx.openLoops.end(), [&](const ParseContext::OpenLoop& o) {
                return o.loop && takesByCode(ctx, o, ahead[0], codes[0]) && o.takesForward(ahead[0]);
            }))
            return false;
    }
    // (a segment out of place by its codes tells a loop chosen by a code
    // only by itself: what follows it may be the body it strayed from)
    if (itselfOnly && chosenByCode(start) && !itselfTells) return false;
    bool told = itselfTells;
    const bool ownStart = fncIsLoopStartSegment(ctx.tranSet, id) && !chosenByCode(id);
    // (what follows a loop of another kind than a name or a level, which
    // holds names and segments of its own, tells nothing)
    bool looking = true;
    bool nameRead = false;
    size_t k = 0;
    for (; k < ahead.size() && !sameId(ahead[k], start) && !sameId(ahead[k], "SE"); ++k) {
        // (once told, only where the next start stands is left to find)
        if (!looking || told) continue;
        Tell t = l.loop->childWithoutStartTakes(ctx, start, ahead[k], codes[k]);
        // (for a level, a segment of the body of its name written without
        // its NM1: the name's own look opens it once the level is open; a
        // second of one a name open inside l holds once tells it)
        // (not after a name's NM1, whose body it may be)
        if (t == Tell::No && start == "HL" && !nameRead && !nameOfLevelInside(ahead[k])) {
            t = l.loop->childLevelNameTakes(ctx, ahead[k], codes[k]);
            if (t != Tell::No && secondInOpenName(ahead[k])) told = true;
        }
        nameRead = nameRead || ahead[k] == segNM1::kSegmentID;
        // (a start of a loop of another kind, whose own body may follow it,
        // is told only by what the loop without its start takes after it)
        if (ownStart && t == Tell::No) {
            looking = false;
            continue;
        }
        // (by its place only where no open loop takes it: else it may be that
        // loop's, written behind its place)
        told = told || (t == Tell::ByCode && !openInsideTakes(ahead[k], codes[k])) ||
               (t == Tell::ByPlace && !openLoopTakes(ctx, ahead[k], codes[k])) ||
               (t != Tell::No && (secondOfSingle(ahead[k], codes[k]) || secondOfName(ahead[k], codes[k])));
        looking = !fncIsLoopStartSegment(ctx.tranSet, ahead[k]) ||
                  chosenByCode(ahead[k]);
    }
    // (a body goes on after it, or it tells the loop by itself right ahead
    // of the next start, or of the set's end for a level, whose body may be
    // its name alone, and for a name)
    const bool endsThere =
        k < ahead.size() && (ahead[k] == start || (ahead[k] == "SE" && (start == "HL" || nameStart(start))));
    if (!told || (k == 0 && !(itselfTells && endsThere))) return false;
    // (a name's segment ahead of the next name of the same place, no loop
    // of another kind opening first, where that name is the first after the
    // one open that takes it, or one the guide places before that one, is
    // that name's own written ahead of it, or out of place where it stands)
    const bool nextNameHere =
        nameStart(start) && k < ahead.size() && ahead[k] == start &&
        std::none_of(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(k),
                     [&](const std::string& a) { return fncIsLoopStartSegment(ctx.tranSet, a); });
    if (nextNameHere) {
        const WithLoopKeys keys = l.loop->childNameKeys(start);
        const Segment* open = inside != ctx.openLoops.end() && inside + 1 != ctx.openLoops.end() ? (inside + 1)->loop
                                                                                                 : nullptr;
        const char after = open && open->SegmentID() == start && open->LoopID.size() > keys.loopId.size()
                               ? open->LoopID.view().back()
                               : '\0';
        if (start == segNM1::kSegmentID ? segNM1::standsAheadOfName(ctx, keys, after, codes[k], id, code)
                                        : segN1::standsAheadOfName(ctx, keys, after, codes[k], id, code))
            return false;
    }
    const std::string_view named = fncFieldView(startText, 1, ctx.delims);
    return named.empty() || k == ahead.size() || ahead[k] != start || codes[k] != named;
}

// The same, answered once for a segment with the same loops open: the
// loops inside close one by one and ask again.
bool missingStartTold(ParseContext& ctx, const ParseContext::OpenLoop& l, const std::string& start,
                      std::string_view key, const std::string& id, std::string_view code,
                      const std::string& startText, bool itselfOnly = false) {
    if (!l.loop) return false;
    ParseContext::ToldAnswers& memo = ctx.toldAnswers;
    if (memo.at != ctx.reader.bytesRead()) {
        memo.at = ctx.reader.bytesRead();
        memo.answers.clear();
    }
    const ParseContext::ToldAnswers::Answer question{l.loop,         ctx.openLoops.size(), l.reached, start,
                                                     std::string(key), id,                  itselfOnly, false};
    for (const auto& a : memo.answers)
        if (a.loop == question.loop && a.open == question.open && a.reached == question.reached &&
            a.start == question.start && a.key == question.key && a.id == question.id &&
            a.itselfOnly == question.itselfOnly)
            return a.told;
    const bool answer = missingStartToldNow(ctx, l, start, key, id, code, startText, itselfOnly);
    memo.answers.push_back(question);
    memo.answers.back().told = answer;
    return answer;
}

Segment::BodyTell Segment::oneKindBodyTells(const ParseContext& ctx, std::string_view start, std::string_view id,
                                            std::string_view code) const {
    const auto opened = fncLoopsOpenedBy(ctx.tranSet, start);
    if (opened.size() != 1 || id == start || !ownRowsPlace(ctx, opened.front().first, id, code))
        return BodyTell::No;
    const std::string_view own = positionLoopKey(ctx.tranSet, LoopID);
    if (findPosNbr(ctx.tranSet, own, id) < 0) return BodyTell::ByPlace;
    if (ownRowsPlace(ctx, own, id, code)) return BodyTell::Takes;
    return fncCodeListed(ctx.setKey, opened.front().first, id, code) == CodeListing::Listed ? BodyTell::ByCode
                                                                                             : BodyTell::Takes;
}

WithLoopKeys Segment::childNameKeys(std::string_view) const { return {}; }

const Segment* Segment::openRightInside(const ParseContext& ctx) const {
    for (size_t i = 0; i + 1 < ctx.openLoops.size(); ++i)
        if (ctx.openLoops[i].loop == this) return ctx.openLoops[i + 1].loop;
    return nullptr;
}

Segment::BodyTell Segment::childWithoutStartTakes(const ParseContext& ctx, std::string_view start,
                                                  std::string_view id, std::string_view code) const {
    if (!nameStart(start)) return BodyTell::No;
    for (size_t i = 0; i < ctx.openLoops.size(); ++i) {
        if (ctx.openLoops[i].loop != this) continue;
        // (the name open right inside this loop)
        const Segment* open = i + 1 < ctx.openLoops.size() ? ctx.openLoops[i + 1].loop : nullptr;
        if (open && open->SegmentID() == start) return open->nextOfItsStartTells(ctx, id, code);
        // (none, or a loop of another kind that its place takes ahead of its
        // names: the first of its place, after the one it took last; not
        // after a child level, once the level takes nothing of its own)
        if (open && open->SegmentID() == SegmentID()) return BodyTell::No;
        const WithLoopKeys keys = childNameKeys(start);
        if (keys.loopId.empty()) return BodyTell::No;
        const void* last = ctx.lastName.loop == ctx.openLoops[i].serial ? ctx.lastName.branch : nullptr;
        const bool takes = ownBodyTakes(ctx, id, code) || ownRowsTake(ctx, id, code);
        return start == segNM1::kSegmentID ? segNM1::firstOfPlaceTells(ctx, keys, last, takes, id, code)
                                           : segN1::firstOfPlaceTells(ctx, keys, last, takes, id, code);
    }
    return BodyTell::No;
}

bool Segment::ownRowsTake(const ParseContext& ctx, std::string_view id, std::string_view code) const {
    if (id == SegmentID() || !ownRowsPlace(ctx, LoopID, id, code)) return false;
    if (!fncGuideAllowsOnce(ctx.tranSet, LoopID, id) && !fncCodeAllowsOnce(ctx.setKey, LoopID, id, code)) return true;
    return !holdsChild(ctx, id, code);
}

namespace {

// From how many order items an open loop asked whether it holds a child
// keeps the tables of ParseContext::HeldChildren rather than read them all.
constexpr size_t kHeldTablesFrom = 64;

size_t heldHash(std::string_view id, std::string_view code, bool byCode) {
    const size_t h = std::hash<std::string_view>{}(id);
    return byCode ? h * 31 + std::hash<std::string_view>{}(code) : h;
}

// The slot of a table for (id, code): the one holding a position whose
// child is of them, else the free one where such a position would go.
uint32_t& heldSlot(std::vector<uint32_t>& table, const OrderList& order, const Delimiters& d, std::string_view id,
                   std::string_view code, bool byCode) {
    const size_t mask = table.size() - 1;
    for (size_t at = heldHash(id, code, byCode) & mask;; at = (at + 1) & mask) {
        uint32_t& slot = table[at];
        if (slot == 0) return slot;
        const Segment& c = *order[slot - 1].child;
        if (c.SegmentID() == id && (!byCode || fncFieldView(c.ownText(), 1, d) == code)) return slot;
    }
}

// Puts the item at `position` in a table unless a child of its ID (and
// code) stands there already; the table doubles once half full.
void holdInTable(std::vector<uint32_t>& table, size_t& held, const OrderList& order, const Delimiters& d,
                 uint32_t position, std::string_view id, std::string_view code, bool byCode) {
    if ((held + 1) * 2 > table.size()) {
        std::vector<uint32_t> old(std::max<size_t>(table.size() * 2, 64), 0);
        old.swap(table);
        for (const uint32_t p : old) {
            if (p == 0) continue;
            const Segment& c = *order[p - 1].child;
            heldSlot(table, order, d, c.SegmentID(), byCode ? fncFieldView(c.ownText(), 1, d) : "", byCode) = p;
        }
    }
    uint32_t& slot = heldSlot(table, order, d, id, code, byCode);
    if (slot != 0) return;
    slot = position + 1;
    ++held;
}

}  // namespace

bool Segment::holdsChild(const ParseContext& ctx, std::string_view id, std::string_view code) const {
    auto readAll = [&] {
        return std::any_of(order_.begin(), order_.end(), [&](const OrderItem& item) {
            return item.child && item.child->present() && item.child->SegmentID() == id &&
                   (code.empty() || fncFieldView(item.child->ownText(), 1, ctx.delims) == code);
        });
    };
    if (order_.size() < kHeldTablesFrom) return readAll();
    // (a loop that holds many: its tables, while it is open)
    const auto open = std::find_if(ctx.openLoops.rbegin(), ctx.openLoops.rend(),
                                   [&](const ParseContext::OpenLoop& o) { return o.loop == this; });
    if (open == ctx.openLoops.rend()) return readAll();
    std::vector<ParseContext::HeldChildren>& all = ctx.heldChildren;
    auto held = std::find_if(all.begin(), all.end(),
                             [&](const ParseContext::HeldChildren& h) { return h.serial == open->serial; });
    if (held == all.end()) {
        // (the tables of a loop no longer open are free for this one)
        held = std::find_if(all.begin(), all.end(), [&](const ParseContext::HeldChildren& h) {
            return std::none_of(ctx.openLoops.begin(), ctx.openLoops.end(),
                                [&](const ParseContext::OpenLoop& o) { return o.serial == h.serial; });
        });
        if (held == all.end()) held = all.insert(all.end(), ParseContext::HeldChildren{});
        held->serial = open->serial;
        held->indexed = 0;
    }
    ParseContext::HeldChildren& h = *held;
    // (only grown since: else read again from the first)
    if (h.indexed > order_.size() || (h.indexed > 0 && order_[h.indexed - 1].child != h.last)) h.indexed = 0;
    if (h.indexed == 0) {
        std::fill(h.byId.begin(), h.byId.end(), 0);
        std::fill(h.byCode.begin(), h.byCode.end(), 0);
        h.ids = h.codes = 0;
    }
    for (; h.indexed < order_.size(); ++h.indexed) {
        const Segment* c = order_[h.indexed].child;
        if (!c || !c->present()) continue;
        const auto position = static_cast<uint32_t>(h.indexed);
        const std::string_view cid = c->SegmentID();
        holdInTable(h.byId, h.ids, order_, ctx.delims, position, cid, {}, false);
        holdInTable(h.byCode, h.codes, order_, ctx.delims, position, cid, fncFieldView(c->ownText(), 1, ctx.delims),
                    true);
    }
    h.last = order_[order_.size() - 1].child;
    std::vector<uint32_t>& table = code.empty() ? h.byId : h.byCode;
    return !table.empty() && heldSlot(table, order_, ctx.delims, id, code, !code.empty()) != 0;
}

// Whether a segment that no open loop takes (id, its first element code)
// begins a loop without its start: the tables place id in the body of a loop
// whose start an open loop takes going forward as its child (the innermost
// such open loop, at `at`; of the starts it takes, the first in the tables'
// order, in `start`), and no open loop takes the segment after it going
// forward (a body goes on there, not a loop the segment strayed from), while
// the loop it would open takes that segment or the tables place a loop after
// it. A start that opens loops of several kinds counts only where it is
// chosen by a code; then not right after a loop of the same start, whose own
// body the segment may be, read behind its place. A level whose child level
// has begun, and the levels around it, open nothing.
bool loopWithoutItsStart(ParseContext& ctx, const std::string& id, std::string_view code, size_t& at,
                         std::string& start, size_t depth = SIZE_MAX, std::string* rec = nullptr,
                         bool toldOnly = false, bool itselfOnly = false) {
    const size_t n = std::min(depth, ctx.openLoops.size());
    // (a segment of an ID the set never places is the body of no loop)
    if (!ctx.insideTransactionSet || n < 2 || !fncSetPlaces(ctx.tranSet, id)) return false;
    // (a loop start opens a loop of its own, in place or out of place, but
    // where the segments after it tell the body of a loop without its start)
    const bool idStarts = fncIsLoopStartSegment(ctx.tranSet, id);
    if (idStarts && !rec) return false;
    std::string nextCode;
    const std::string next = peekPlacedSegmentId(ctx, &nextCode);
    if (next.empty()) return false;
    const std::span<const PositionEntry> rows = positionTable(ctx.tranSet);
    const Probing probe(ctx);
    // (the loops of the set: the envelope's are the same loops whether the
    // set is read in the whole file or alone, where they only answer)
    auto ofTheSet = [](const ParseContext::OpenLoop& l) {
        return l.loop && l.loop->SegmentID() != "ISA" && l.loop->SegmentID() != "GS";
    };
    auto isLevel = [](const ParseContext::OpenLoop& l) { return l.loop && l.loop->SegmentID() == "HL"; };
    // whether an open loop takes the start s, asked with the text the start
    // would have there where the loop chooses its child by its elements
    auto takesStart = [&](const ParseContext::OpenLoop& l, const std::string& s) {
        const std::string text = rec && l.loop ? l.loop->startTextWithout(ctx, s, id, code) : std::string();
        if (text.empty()) return l.wouldTake(l.take, s);
        std::string held = std::exchange(*rec, text);
        const bool takes = l.wouldTake(l.take, s);
        *rec = std::move(held);
        return takes;
    };
    // whether a start, taken by an open loop, opens a loop of the key: of the
    // loops the start opens (`opened`), the first at or after the open loop's own
    using Opened = std::vector<std::pair<std::string_view, const LoopPlaces*>>;
    auto opensKeyOf = [](const ParseContext::OpenLoop& l, const Opened& opened, std::string_view s,
                         std::string_view key) {
        const int own = placeOf(l.places, l.loop->SegmentID());
        std::string_view first;
        int at = INT_MAX;
        for (const auto& [k, places] : opened)
            if (const int p = placeOf(places, s); p >= own && p < at) {
                at = p;
                first = k;
            }
        return first == key;
    };
    // an open loop (but the one at `except`) takes the segment after it going forward
    auto nextTakenOutside = [&](size_t except) {
        for (size_t k = 0; k < ctx.openLoops.size(); ++k) {
            const ParseContext::OpenLoop& l = ctx.openLoops[k];
            if (k != except && ofTheSet(l) && takesByCode(ctx, l, next, nextCode) && l.takesForward(next))
                return true;
        }
        return false;
    };
    const bool nextTaken = nextTakenOutside(SIZE_MAX);
    // (a body does not go on here, unless the segments after it tell it)
    const bool nextElsewhere = !fncIsLoopStartSegment(ctx.tranSet, next) && nextTaken;
    const ParseContext::OpenLoop& inner = ctx.openLoops[n - 1];
    for (size_t i = n; i-- > 0;) {
        const ParseContext::OpenLoop& l = ctx.openLoops[i];
        // a level takes nothing of its own once a level below it has begun
        // (the levels around it neither), but where the segments after it
        // tell the next level
        if (i + 1 < n && isLevel(l) && isLevel(ctx.openLoops[i + 1])) {
            if (!rec) break;
            toldOnly = true;
        }
        // (the loops the tables place at or after the open loop's own)
        const int from = ofTheSet(l) ? placeOf(l.places, id) : -1;
        if (from < 0) continue;
        for (size_t r = static_cast<size_t>(from); r < rows.size(); ++r) {
            if (!sameId(rows[r].segmentID, id)) continue;
            const auto first = rows.begin() + static_cast<std::ptrdiff_t>(fncFirstRowOfKey(ctx.tranSet, r));
            const std::string s(first->segmentID);
            if (first == rows.begin() + static_cast<std::ptrdiff_t>(r) || s == id) continue;
            const bool byCode = chosenByCode(s);
            const Opened opened = fncLoopsOpenedBy(ctx.tranSet, s);
            if ((opened.size() != 1 && !byCode) || fncCodePlacedElsewhere(ctx.setKey, rows[r].loopKey, id, code) ||
                !l.takesForward(s))
                continue;
            // (asked as the segment stands, and with the text the start would
            // have there: only the segments after it tell a loop taken so)
            const bool takesAsItStands = l.wouldTake(l.take, s);
            if (!takesAsItStands && !(rec && takesStart(l, s))) continue;
            // (the loop that start opens here is of the row's key)
            if (!opensKeyOf(l, opened, s, rows[r].loopKey)) continue;
            // (a name right after a name of the same loop opens none: the
            // body may be that name's own, read behind its place)
            // (but where the segments after it tell the next name)
            const bool afterOwnStart = byCode && i + 1 < n && inner.loop && inner.loop->SegmentID() == s;
            if (afterOwnStart && !nameStart(s)) continue;
            // the segments up to the next start tell the body of that loop
            if (rec) {
                if (missingStartTold(ctx, l, s, rows[r].loopKey, id, code, startTextUnder(ctx, l.loop, s, id, code),
                                     itselfOnly)) {
                    at = i;
                    start = s;
                    return true;
                }
            }
            if (afterOwnStart || toldOnly || idStarts || nextElsewhere || !takesAsItStands) continue;
            // (but a level's: the next level may be the segment's own, moved
            // ahead of its HL)
            const bool repeatsStart = s != "HL";
            // the segment after it is taken elsewhere (where it is the next loop
            // of the same start, not by the loop that takes the start: a body
            // of one segment; so too where it is the next level after a
            // level's name, where no open loop takes the segment, not even
            // behind its place)
            const bool nextLevel =
                isLevel(l) && next == l.loop->SegmentID() && s != next && !openLoopTakes(ctx, id, code);
            if (!nextLevel && (repeatsStart && next == s ? nextTakenOutside(i) : nextTaken)) continue;
            // the body goes on after it: that loop takes the next segment
            // going on, or the next one opens a loop the tables place after
            // it, or another loop of its start
            const LoopPlaces* kind = findLoopPlaces(ctx.tranSet, rows[r].loopKey);
            if (!nextLevel && (next != s || !repeatsStart) && (placeOf(kind, next) < placeOf(kind, id) ||
                              (findPosNbr(ctx.tranSet, rows[r].loopKey, next) < 0 &&
                               !fncIsLoopStartSegment(ctx.tranSet, next))))
                continue;
            at = i;
            start = s;
            return true;
        }
    }
    return false;
}

const Segment* Segment::oneSegmentHeld() const {
    const Segment* only = nullptr;
    for (const OrderItem& item : orderItems()) {
        if (!item.child || !item.child->present()) continue;
        if (only) return nullptr;
        only = item.child;
    }
    if (!only) return nullptr;
    const auto inner = only->orderItems();
    if (std::any_of(inner.begin(), inner.end(), [](const OrderItem& item) { return item.child; })) return nullptr;
    return only;
}

bool Segment::oneSegmentMissingAhead(const ParseContext& ctx, std::string_view start) const {
    const Segment* only = oneSegmentHeld();
    if (!only) return false;
    // (the next loop of the start, up to the one after it or the set's end:
    // where it holds one of that ID already, it may take another unless the
    // guide allows the segment once there)
    const std::vector<std::string> ahead = ctx.reader.peekSegmentIds(kBodyLook);
    for (size_t k = 0; k < ahead.size() && !sameId(ahead[k], start) && !sameId(ahead[k], "SE"); ++k)
        if (sameId(ahead[k], only->SegmentID())) return !fncGuideAllowsOnce(ctx.tranSet, LoopID, only->SegmentID());
    return true;
}

bool Segment::siblingWithoutItsStart(ParseContext& ctx, std::string& rec, const std::string& id,
                                     int reachedBefore) const {
    // the loop this one stands in takes this loop's start going forward, and
    // opens a loop of that start without it for id
    if (ctx.openLoops.size() < 3 || ctx.openLoops.back().loop != this || childOfItsStartFollows()) return false;
    const std::string_view own = SegmentID();
    // (not where it stands right after a name of its start without a body:
    // it may stand between that name and its body, which it reads on)
    const Segment* parent = ctx.openLoops[ctx.openLoops.size() - 2].loop;
    const std::span<const OrderItem> items = parent ? parent->orderItems() : std::span<const OrderItem>();
    // (this loop is among them once it has read: the one before it is last until then)
    size_t k = items.size();
    if (k > 0 && items[k - 1].child == this) --k;
    const Segment* before = k > 0 ? items[k - 1].child : nullptr;
    // (but a segment whose code places it in neither name)
    if (before && before->SegmentID() == own && !before->tookAnyChild() &&
        !(childCodePlacedElsewhere(ctx, id, rec) && before->childCodePlacedElsewhere(ctx, id, rec)))
        return false;
    // (no loop around it takes id going forward: there the loop would be
    // kept out of place; behind its place, only where the segments tell the
    // loop, as for a loop of one kind)
    // (a loop of its own start around it, its parent level, takes nothing of
    // its own once this one began: what it takes going on is behind)
    size_t taker = 0;
    ParseContext::Enclosing around = ctx.enclosingLoopTakes(id, &taker);
    if (around == ParseContext::Enclosing::Forward && taker + 2 == ctx.openLoops.size() && parent &&
        parent->SegmentID() == own && id != own)
        around = ParseContext::Enclosing::Behind;
    if (around == ParseContext::Enclosing::Forward) return false;
    const bool toldOnly = !placeHoldsOtherKinds() || around == ParseContext::Enclosing::Behind;
    // (asked as the loop stood before it took id)
    ParseContext::OpenLoop& l = ctx.openLoops.back();
    const int reached = std::exchange(l.reached, reachedBefore);
    size_t at = 0;
    std::string start;
    const bool opens =
        loopWithoutItsStart(ctx, id, fncFieldView(rec, 1, ctx.delims), at, start, ctx.openLoops.size() - 1, &rec,
                            toldOnly) &&
        at + 2 == ctx.openLoops.size() && start == own;
    l.reached = reached;
    // (the loop around opens it as the segment reaches it, as told here)
    if (opens) ctx.startWithout = {ctx.reader.bytesRead(), ctx.openLoops[at].loop, start};
    return opens;
}

bool Segment::siblingByItsCode(ParseContext& ctx, std::string& rec, const std::string& id, int reachedBefore) {
    // (asked of nearly every segment read: of a name's only, and its code
    // first, the cheaper question)
    return nameStart(SegmentID()) && childCodePlacedElsewhere(ctx, id, rec) && placeHoldsOtherKinds() &&
           siblingWithoutItsStart(ctx, rec, id, reachedBefore);
}

bool Segment::passOverInterchange(ParseContext& ctx, std::string& rec) {
    // inside the interchange: in a group, or in the interchange's own loop
    // before its IEA (one interchange a file: an ISA after the IEA ends it)
    const Segment* last = lastChildTaken();
    if (!keepsStrays(ctx) && (SegmentID() != "ISA" || (last && last->SegmentID() == "IEA"))) return false;
    const size_t end = innerInterchangeEnd(ctx, ctx.field(rec, 13));
    // (it leaves a loop out of place as it was)
    ParseContext::MisplacedLoop misplaced = std::move(ctx.outOfPlace);
    auto& unit = static_cast<segForeign&>(
        keepForeign(ctx, rec, "ISA", static_cast<int>(segForeign::Kind::Interchange)));
    if (end)
        while (!rec.empty() && ctx.reader.segmentStart() < end) unit.joinRun(ctx, rec);
    else if (!rec.empty() && ctx.segmentId(rec) == "GS")
        unit.joinRun(ctx, rec);
    ctx.outOfPlace = std::move(misplaced);
    return true;
}

bool Segment::childWithoutItsStart(ParseContext& ctx, std::string& rec, const std::string& id, int reachedBefore) {
    if (!ctx.insideTransactionSet || ctx.openLoops.empty() || ctx.openLoops.back().loop != this) return false;
    ParseContext::OpenLoop& l = ctx.openLoops.back();
    const int reached = std::exchange(l.reached, reachedBefore);
    size_t at = 0;
    std::string start;
    if (loopWithoutItsStart(ctx, id, fncFieldView(rec, 1, ctx.delims), at, start, SIZE_MAX, &rec, true) &&
        at + 1 == ctx.openLoops.size() && openWithoutItsStart(ctx, rec, at, start) == 1)
        return true;
    l.reached = reached;
    return false;
}

int Segment::openForStartWithout(ParseContext& ctx, std::string& rec) {
    ParseContext::StartWithout& told = ctx.startWithout;
    const auto open = std::find_if(ctx.openLoops.begin(), ctx.openLoops.end(),
                                   [&](const ParseContext::OpenLoop& l) { return l.loop == told.loop; });
    if (ctx.probing || open == ctx.openLoops.end()) return 0;
    if (told.loop != this) return -1;
    // (its sibling, where the loop around it opens one of its start: a
    // level whose HL04 says no child follows; not where the child told
    // stands, a level of a kind its parent holds once)
    const size_t n = ctx.openLoops.size();
    if (!childToldStands(ctx, rec) && siblingWithoutItsStart(ctx, rec, ctx.segmentId(rec), ctx.openLoops.back().reached))
        return -1;
    const std::string start = std::move(told.start);
    told = {};
    return openWithoutItsStart(ctx, rec, n - 1, start) > 0 ? 1 : 0;
}

bool Segment::startsChildWithoutItsStart(ParseContext& ctx, std::string_view start, const std::string& rec) const {
    // (not inside the body of a loop kept out of place, which is its own)
    if (!ctx.insideTransactionSet || ctx.probing || ctx.openLoops.empty() || ctx.openLoops.back().loop != this ||
        ctx.outOfPlace.open())
        return false;
    const std::string id = ctx.segmentId(rec);
    const std::string_view code = fncFieldView(rec, 1, ctx.delims);
    if (childWithoutStartTakes(ctx, start, id, code) != BodyTell::ByCode) return false;
    const auto opened = fncLoopsOpenedBy(ctx.tranSet, start);
    const std::string_view key = opened.size() == 1 ? opened.front().first : std::string_view();
    return missingStartTold(ctx, ctx.openLoops.back(), std::string(start), key, id, code,
                            startTextUnder(ctx, this, start, id, code));
}

int Segment::openWithoutItsStart(ParseContext& ctx, std::string& rec, size_t at, const std::string& start) {
    // (the loops inside the one that takes the start close first, and leave
    // the segment to it)
    if (at + 1 < ctx.openLoops.size()) {
        ctx.startWithout = {ctx.reader.bytesRead(), ctx.openLoops[at].loop, start};
        return -1;
    }
    ctx.startWithout = {};
    ParseContext::OpenLoop& l = ctx.openLoops.back();
    const std::string startText =
        startTextUnder(ctx, l.loop, start, ctx.segmentId(rec), fncFieldView(rec, 1, ctx.delims));
    ParseContext::MisplacedLoop without;
    without.start(ctx.tranSet, start, startText, false);
    without.withoutStart = true;
    const uint64_t before = ctx.reader.bytesRead();
    const size_t items = order_.size();
    const int reached = l.reached;
    if (!without.levels.empty()) {
        // the loop is made as one that carries a body on
        l.took(start);
        ParseContext::MisplacedLoop outside = std::exchange(ctx.outOfPlace, std::move(without));
        ctx.outOfPlace.carried = std::exchange(rec, startText);
        ctx.outOfPlace.carrying = true;
        l.wouldTake(l.take, start);
        ctx.outOfPlace.carrying = false;
        if (!ctx.outOfPlace.carried.empty()) rec = std::exchange(ctx.outOfPlace.carried, std::string());
        ctx.outOfPlace = std::move(outside);
        ctx.declined = false;
        ctx.childOutOfPlace = nullptr;
    }
    if (ctx.reader.bytesRead() != before && order_.size() > items && order_.back().child) {
        Segment& made = *order_.back().child;
        made.startMissing_ = true;
        // A loop of one kind whose body is one segment, right ahead of a
        // start of its own kind whose loop holds no such segment of its own,
        // may as well be that loop's segment written ahead of its start: one
        // fault, so the loop shows its start's one finding and nothing it
        // lacks besides. (The segment the loop ended at is in hand.)
        if (!chosenByCode(start) && ctx.segmentId(rec) == start)
            made.bodyAheadOfStart_ = made.oneSegmentMissingAhead(ctx, start);
        for (const OrderItem& item : made.orderItems())
            if (item.child) {
                if (ctx.settings.ValidateSyntax == 1)
                    item.child->addFinding(level::Segment, etype::Syntax, severity::High, start,
                                           std::string(kStartMissing));
                break;
            }
        return 1;
    }
    // (it took nothing: the segment is kept where it stands)
    ctx.openLoops.back().reached = reached;
    return 0;
}

namespace {

// Whether a level says it holds no child level: its HL04 says none follows,
// or (a claim's subscriber) its SBR02 says the subscriber is the patient.
bool saysNoChildLevel(const Segment& level) {
    const auto* hl = dynamic_cast<const segHL*>(&level);
    if (!hl || !hl->present()) return false;
    if (hl->HL04 == "0") return true;
    const segSBR* sbr = hl->SegmentSBR.heldPresent();
    return sbr && sbr->SBR02 == "18";
}

}  // namespace

int Segment::levelAndNameWithout(ParseContext& ctx, std::string& rec, const std::string& id, bool behind) {
    if (!ctx.insideTransactionSet || ctx.probing || !fncSetPlaces(ctx.tranSet, id)) return 0;
    const auto level = std::find_if(ctx.openLoops.rbegin(), ctx.openLoops.rend(), [](const ParseContext::OpenLoop& o) {
        return o.loop && o.loop->SegmentID() == "HL";
    });
    // (a level that says it holds none opens no child on one segment's word:
    // the segment is a stray of the level's own name)
    if (level == ctx.openLoops.rend() || saysNoChildLevel(*level->loop)) return 0;
    // (behind its place: only in the level's own name, open right inside it;
    // a claim's or a line's names hold segments of that ID of their own)
    if (behind && (level != ctx.openLoops.rbegin() + 1 || !ctx.openLoops.back().loop ||
                   ctx.openLoops.back().loop->SegmentID() != segNM1::kSegmentID))
        return 0;
    const std::string_view code = fncFieldView(rec, 1, ctx.delims);
    // (one the level's own names take going forward is theirs: a sibling
    // name's, asked by its own look)
    if (level->loop->childLevelNameTakes(ctx, id, code) == BodyTell::No ||
        (!behind && level->loop->ownNamesTake(ctx, id)) ||
        !missingStartTold(ctx, *level, "HL", {}, id, code, startTextUnder(ctx, level->loop, "HL", id, code)))
        return 0;
    return openWithoutItsStart(ctx, rec, static_cast<size_t>(ctx.openLoops.rend() - level) - 1, "HL");
}

bool Segment::passOverForeign(ParseContext& ctx, std::string& rec, const std::string& id, bool declined) {
    // after its SE the set is closed: the group keeps what stands before its
    // next ST or GE (as it keeps what stands between its GS and its first ST)
    if (ctx.betweenSets && SegmentID() == "ST") return false;
    if (id == "ISA") return passOverInterchange(ctx, rec);
    if (!keepsStrays(ctx)) return false;
    size_t taker = 0;
    // a segment declined here belongs to another loop by its codes: it is out
    // of place where it stands, and closes no loop on the strength of its ID
    ParseContext::Enclosing around =
        declined ? ParseContext::Enclosing::Behind : ctx.enclosingLoopTakes(id, &taker);
    // (Not right after a start kept out of place that its codes place
    // elsewhere: what follows it is its own body, which stands out of place.)
    size_t at = 0;
    std::string start;
    const bool afterBodylessStart = ctx.outOfPlace.bodyless && !ctx.outOfPlace.levels.empty();
    // A segment that a loop around takes only behind its place, where the
    // segments after it tell the body of a loop without its start: that loop
    // begins here (the next level, member or entity). (A loop start of
    // another kind than a name's or a level's, such as an 837 subscriber's
    // SBR, which starts a claim's other subscriber too, is told only by the
    // segments the loop without its start takes right after it: else they
    // are its own body, and the loop it opens is the one out of place.) A
    // segment declined by its codes tells a level or a name only by itself
    // (a name only that level's names list): what follows it may be the body
    // it strayed into.
    // (So too where the loop around that takes it going forward is one of a
    // start that a loop open inside it shares, a parent level: it takes
    // nothing of its own after its child level began.)
    // (Not the start they share: the next child of that loop.)
    const bool aheadOfChild = around == ParseContext::Enclosing::Forward && taker + 1 < ctx.openLoops.size() &&
                              ctx.openLoops[taker].loop && ctx.openLoops[taker + 1].loop &&
                              ctx.openLoops[taker].loop->SegmentID() == ctx.openLoops[taker + 1].loop->SegmentID() &&
                              id != ctx.openLoops[taker].loop->SegmentID();
    if ((around == ParseContext::Enclosing::Behind || aheadOfChild) && !afterBodylessStart &&
        loopWithoutItsStart(ctx, id, fncFieldView(rec, 1, ctx.delims), at, start, SIZE_MAX, &rec, true, declined))
        if (const int made = openWithoutItsStart(ctx, rec, at, start)) return made > 0;
    // A segment no open loop takes at all, or one it takes only behind its
    // place, that a name of the child level of the innermost open level takes
    // (see levelAndNameWithout).
    if ((around == ParseContext::Enclosing::None || around == ParseContext::Enclosing::Behind) &&
        !afterBodylessStart && !declined && !ctx.outOfPlace.open())
        if (const int made = levelAndNameWithout(ctx, rec, id, around == ParseContext::Enclosing::Behind))
            return made > 0;
    // A loop around this one stood where it takes the segment (by its codes,
    // where a loop declined it) when its child opened, and takes the next one
    // too: that child (this loop, or the loop this one stands in) is the one
    // out of place. Its start gets the finding, and it ends here with the
    // loops inside it.
    if (around == ParseContext::Enclosing::Behind && (!declined || codeTakerBehind(ctx, id, rec, taker)) &&
        (ctx.innerLoopOutOfPlace(taker, id) || firstChildOutOfPlaceFurtherOut(ctx, id, rec, taker))) {
        Segment& child = *ctx.openLoops[taker + 1].loop;
        child.noteOutOfPlace(ctx);
        // a loop of another place, read as one of this place: its body stands
        // as it stood there
        // (the loops open inside it are not among its children yet)
        if (child.belongsElsewhere())
            for (size_t i = taker + 1; i < ctx.openLoops.size(); ++i)
                if (Segment* open = ctx.openLoops[i].loop) open->forgetOrderFindingsOfBody();
        ctx.openLoops[taker].reached = ctx.openLoops[taker].before;
        ctx.childOutOfPlace = &child;
        ctx.childOutOfPlaceAt = taker + 1;
        // its body may stand after the segments of the loop around that it
        // stood ahead of: what its loop takes and that loop declines by its
        // codes stays with it, carried on by a loop of its start
        if (ctx.outOfPlace.levels.empty() && child.present() && !child.tookAnyChild()) {
            ParseContext::MisplacedLoop body;
            body.start(ctx.tranSet, child.SegmentID(), std::string(child.ownText()), false);
            if (!body.levels.empty()) {
                body.heldBy = ctx.openLoops[taker].loop;
                ctx.outOfPlace = std::move(body);
            }
        }
        return false;
    }
    if (around == ParseContext::Enclosing::Forward) {
        // the loops inside close, and the loop passed over reads its body on
        if (ctx.openLoops[taker].passesOn(id, ctx.tranSet)) return false;
        // A segment an enclosing loop takes would close the loops inside it.
        // When one of those takes the segment after it (and the segment
        // opens no loop), it stands in their midst: the enclosing loop
        // takes it now, out of order, and they stay open.
        // A loop start there, right ahead of an LS that one of those loops
        // takes, is out of place where it stands: it opens no loop there,
        // and the loops stay open.
        if (!ctx.closedLoopsTakeNext(taker, id)) {
            if (!ctx.startAmidClosedLoops(taker, id)) return false;
        } else if (takeOutOfTurn(ctx, taker, id)) {
            return true;
        }
        around = ParseContext::Enclosing::Behind;
    }
    // A segment no open loop takes, which the tables place in the body of a
    // loop that an open loop takes going forward: that loop begins here
    // without its start (the loops inside the one that takes the start close
    // first). The start gets its one finding on the loop's first segment.
    if (around == ParseContext::Enclosing::None && !declined && !afterBodylessStart &&
        loopWithoutItsStart(ctx, id, fncFieldView(rec, 1, ctx.delims), at, start, SIZE_MAX, &rec))
        if (const int made = openWithoutItsStart(ctx, rec, at, start)) return made > 0;
    // A segment the set places somewhere is out of place here; the loop it
    // opens, if any, is out of place with it, and what that loop takes
    // after it is part of the same fault. An ID the set never places is
    // foreign, and leaves the loop out of place as it was; so does a
    // segment that its codes place in another loop, which opens none here.
    using Kind = segForeign::Kind;
    Kind kind = Kind::Unidentified;
    ParseContext::MisplacedLoop misplaced = std::move(ctx.outOfPlace);
    if (around == ParseContext::Enclosing::Behind || fncSetPlaces(ctx.tranSet, id)) {
        kind = Kind::OutOfOrder;
        // (a segment of the body of a start kept before it, which its codes
        // place elsewhere, leaves that start's body going on)
        if (!afterBodylessStart || !misplaced.takes(id, rec)) misplaced.start(ctx.tranSet, id, rec, declined);
    }
    const bool empty = kind == Kind::Unidentified && segForeign::isEmptySegment(ctx, rec);
    ParseContext::EmptySegments& empties = ctx.emptySegments;
    const uint64_t loop = ctx.openLoops.empty() ? 0 : ctx.openLoops.back().serial;
    if (kind == Kind::Unidentified && foreign_ && !order_.empty() && order_.back().child == foreign_->back().get() &&
        static_cast<segForeign&>(*foreign_->back()).kind() == Kind::Unidentified) {
        static_cast<segForeign&>(*foreign_->back()).joinRun(ctx, rec);
    } else if (empty && loop && empties.loop == loop && empties.first) {
        static_cast<segForeign*>(empties.first)->joinScattered(ctx, rec);
    } else {
        Segment& kept = keepForeign(ctx, rec, id, static_cast<int>(kind));
        if (kind == Kind::OutOfOrder && misplaced.levels.size() == 1) misplaced.levels.front().kept = &kept;
        if (empty && loop) empties = {loop, &kept};
    }
    ctx.outOfPlace = std::move(misplaced);
    return true;
}

bool Segment::takeOutOfTurn(ParseContext& ctx, size_t at, const std::string& id) {
    // the loop's entry moves when the loops its take opens are added
    const ParseContext::OpenLoop l = ctx.openLoops[at];
    if (!l.loop) return false;  // the envelope's stand-ins only answer
    const size_t items = l.loop->order_.size();
    const int reached = ctx.openLoops[at].reached;
    ctx.openLoops[at].took(id);
    // asked outside probing, the loop's take takes
    const bool taken = l.wouldTake(l.take, id);
    if (!taken || std::exchange(ctx.declined, false)) {
        ctx.openLoops[at].reached = reached;
        return false;
    }
    l.loop->noteTakenBehind(ctx, items);
    return true;
}

bool Segment::keepWithMisplacedLoop(ParseContext& ctx, std::string& rec, const std::string& id) {
    if (!ctx.outOfPlace.open() || !ctx.insideTransactionSet) return false;
    // A segment that opens a loop which a loop around this one takes going
    // forward opens it there (but inside the LS...LE of the loop out of
    // place): the loop out of place keeps what its own loops take, not the
    // next name, claim or line of the loops that are open.
    if (!ctx.outOfPlace.wrapOpen() && fncIsLoopStartSegment(ctx.tranSet, id) &&
        ctx.enclosingLoopTakes(id) == ParseContext::Enclosing::Forward)
        return false;
    if (!ctx.outOfPlace.takes(id, rec)) return false;
    ParseContext::MisplacedLoop misplaced = std::move(ctx.outOfPlace);
    Segment& kept = keepForeign(ctx, rec, id, static_cast<int>(segForeign::Kind::OfALoopOutOfOrder));
    // a loop opened inside the loop out of place
    if (misplaced.levels.size() > 1 && !misplaced.levels.back().kept && misplaced.levels.back().start == id)
        misplaced.levels.back().kept = &kept;
    ctx.outOfPlace = std::move(misplaced);
    return true;
}

bool Segment::repeatsLastTaken(const std::string& rec) const {
    const Segment* last = lastChildTaken();
    return last && last->present() && last->ownText() == rec;
}

Segment* Segment::siblingBefore(ParseContext& ctx) const {
    const ParseContext::LoopBefore last = std::exchange(ctx.loopBefore, {});
    if (!present() || !last.loop || ctx.openLoops.empty()) return nullptr;
    const ParseContext::OpenLoop& parent = ctx.openLoops.back();
    // it stands right before this one in the same loop, which is still open
    // and holds it (only then is it looked at)
    if (parent.serial != last.parent || !parent.loop || parent.loop->lastChildTaken() != last.loop) return nullptr;
    return last.loop;
}

Segment* Segment::passedOver(Segment& sibling) const {
    if (sibling.SegmentID() != SegmentID() || sibling.LoopID != LoopID || sibling.tookAnyChild()) return nullptr;
    return &sibling;
}

namespace {

// Whether `loop` lists id (with its code, where the code tables know the
// loop's codes) and has none of it (none with that code).
bool listsAndLacks(const ParseContext& ctx, const Segment& loop, const std::string& id, std::string_view code) {
    if (placeOf(findLoopPlaces(ctx.tranSet, loop.LoopID), id) < 0 || !loop.listsChild(id)) return false;
    if (fncCodePlacedElsewhere(ctx.setKey, loop.LoopID, id, code)) return false;
    // (a code no loop lists is only a wrong code: the segment is told by its ID)
    const bool byCode = fncCodeListed(ctx.setKey, loop.LoopID, id, code) == CodeListing::Listed;
    for (const OrderItem& item : loop.orderItems()) {
        if (!item.child || item.child->SegmentID() != id) continue;
        if (!byCode) return false;
        const Segment& c = *item.child;
        if (fncFieldView(c.ownText(), 1, c.delimiters()) == code) return false;
    }
    return true;
}

}  // namespace

bool Segment::strayAtStart(ParseContext& ctx, const Segment* sibling, const std::string& id,
                           const std::string& rec) const {
    if (!ctx.insideTransactionSet || !present() || id == SegmentID() || tookAnyChild() || ctx.openLoops.empty())
        return false;
    // the segment after it, which in a correct file never answers: this
    // loop's own one again where the guide allows one, or one this loop
    // places before it (and takes, by its ID and its code); the places
    // first, which rule out nearly every segment of a correct file
    const std::string next = ctx.reader.peekSegmentId();
    if (next.empty()) return false;
    const ParseContext::OpenLoop& l = ctx.openLoops.back();
    if (next == id) {
        if (!fncGuideAllowsOnce(ctx.tranSet, LoopID, id)) return false;
    } else {
        const int after = placeOf(l.places, next);
        if (after < 0 || after >= placeOf(l.places, id) || fncIsLoopStartSegment(ctx.tranSet, next)) return false;
    }
    std::string nextCode;
    ctx.reader.peekSegmentId(&nextCode);
    const Probing probe(ctx);
    if (fncIsLoopStartSegment(ctx.tranSet, id) || !takesByCode(ctx, l, next, nextCode)) return false;
    const std::string_view code = fncFieldView(rec, 1, ctx.delims);
    // the loop before, which most often has it
    if (sibling && listsAndLacks(ctx, *sibling, id, code)) return true;
    // or, where this loop's own one follows, the last loop inside it, which
    // ended with it (a service's status written first in the next claim,
    // ahead of the claim's own)
    for (const Segment* in = sibling && next == id ? sibling->lastChildTaken() : nullptr;
         in && in->present() && fncIsLoopStartSegment(ctx.tranSet, in->SegmentID()); in = in->lastChildTaken())
        if (listsAndLacks(ctx, *in, id, code)) return true;
    // or the loop around this one, which takes it
    if (ctx.openLoops.size() < 2) return false;
    const ParseContext::OpenLoop& around = ctx.openLoops[ctx.openLoops.size() - 2];
    return around.loop && around.loop->present() && around.wouldTake(around.take, id) &&
           listsAndLacks(ctx, *around.loop, id, code);
}

bool Segment::takesGoingOn(const ParseContext& ctx, const char* accepts, const std::string& id,
                           const std::string& rec) const {
    if (!idListed(accepts, id)) return false;
    if (fncCodePlacedElsewhere(ctx.setKey, LoopID, id, fncFieldView(rec, 1, ctx.delims))) return false;
    // (the loop has reached the place of id as it offers it: where it stood is `before`)
    const ParseContext::OpenLoop& l = ctx.openLoops.back();
    const int p = placeOf(l.places, id);
    if (p < 0) return true;
    if (p < l.before) return false;
    return p > l.before || !fncGuideAllowsOnce(ctx.tranSet, LoopID, id);
}

Segment* Segment::laterLetterBefore(const ParseContext& ctx) const {
    const ParseContext::LoopBefore& last = ctx.loopBefore;
    if (!present() || !last.loop || !last.bodyless || ctx.openLoops.empty()) return nullptr;
    const ParseContext::OpenLoop& parent = ctx.openLoops.back();
    // it stands right before this one in the same loop, which is still open
    // and holds it (only then is it looked at)
    if (parent.serial != last.parent || !parent.loop || parent.loop->lastChildTaken() != last.loop) return nullptr;
    const std::string& other = last.loop->LoopID;
    if (last.loop->SegmentID() != SegmentID() || other.size() != LoopID.size() || LoopID.empty() ||
        other.compare(0, other.size() - 1, LoopID, 0, LoopID.size() - 1) != 0 || other.back() <= LoopID.back())
        return nullptr;
    return last.loop;
}

void Segment::noteStartAhead(ParseContext& ctx) {
    if (!present() || ctx.openLoops.empty() || !ctx.openLoops.back().loop) return;
    // (the loop before it is its loop's last child: this one joins it once read)
    const auto& items = ctx.openLoops.back().loop->order_;
    size_t n = items.size();
    if (n > 0 && items[n - 1].child == this) --n;
    if (n == 0) return;
    Segment* before = items[n - 1].child;
    if (!before || before == this || !before->startMissing_ || before->present() || before->bodyAheadOfStart_ ||
        before->SegmentID() != SegmentID() || before->LoopID != LoopID)
        return;
    const Segment* one = before->oneSegmentHeld();
    if (!one) return;
    // (a name's, whatever it holds, where its code is one the place of the
    // one before lists, for a party the code of that place's first party:
    // a loop of parties of two codes, a broker's and an administrator's,
    // may hold both; another loop's where it can still take a segment of
    // that ID)
    const std::string_view id = one->SegmentID();
    if (nameStart(SegmentID())) {
        const std::string_view code = fncFieldView(ownText(), 1, ctx.delims);
        if (const auto* nm1 = dynamic_cast<const segNM1*>(before)) before->bodyAheadOfStart_ = nm1->placeLists(code);
        else if (const auto* n1 = dynamic_cast<const segN1*>(before))
            before->bodyAheadOfStart_ = !code.empty() && n1->kindCode() == code;
    } else if (!holdsChild(ctx, id, {}) || !fncGuideAllowsOnce(ctx.tranSet, LoopID, id)) {
        before->bodyAheadOfStart_ = true;
    }
}

void Segment::noteLoopEnded(ParseContext& ctx) {
    if (present() && !ctx.openLoops.empty())
        ctx.loopBefore = {ctx.openLoops.back().serial, this, !tookAnyChild()};
    else
        ctx.loopBefore = {};
}

void Segment::handBodyTo(ParseContext& ctx, std::string& rec, Segment& passed) {
    noteOutOfPlace(ctx);
    // the order memory stands at the start of the loop passed over, so that
    // its body is compared with that start rather than with this loop's end
    PositionState& pos = ctx.position;
    const int16_t at = findPosNbr(ctx.tranSet, passed.LoopID, passed.SegmentID());
    pos.loopID = passed.LoopID;
    if (at > 0) pos.position = std::to_string(at);
    else pos.position.clear();
    passed.parseChildren(ctx, rec);
}

void Segment::forgetOrderFindingsOfBody() {
    for (const OrderItem& item : order_) {
        if (!item.child) continue;
        colHIPAAErrors& found = item.child->HIPAAErrors;
        for (long i = found.Count(); i >= 1; --i) {
            const std::string& text = found.Item(i).ErrDescription;
            if (text == kSegmentOutOfOrder || text == kRepeatCountExceeded) found.Remove(i);
        }
        // and the bodies of the loops inside it
        item.child->forgetOrderFindingsOfBody();
    }
}

void Segment::noteOutOfPlace(ParseContext& ctx) {
    if (!keepsStrays(ctx) || ctx.settings.ValidateSyntax != 1) return;
    if (hasFinding(kSegmentOutOfOrder)) return;
    // the order finding is its one segment-level finding: a repeat count it had goes
    for (long i = HIPAAErrors.Count(); i >= 1; --i)
        if (HIPAAErrors.Item(i).ErrDescription == kRepeatCountExceeded) HIPAAErrors.Remove(i);
    addFinding(level::Loop, etype::Syntax, severity::DataTypeHigh, std::string(SegmentID()),
               std::string(kSegmentOutOfOrder));
}

namespace {

using ForeignSegments = std::unique_ptr<std::vector<std::unique_ptr<Segment>>>;

// Adds seg to the segments out of place that loop holds (foreign), in the
// order read, its order item named by id; answers it.
Segment& keepAmongForeign(Segment& loop, ForeignSegments& foreign, std::unique_ptr<Segment> seg,
                          std::string_view id) {
    if (!foreign) foreign = std::make_unique<std::vector<std::unique_ptr<Segment>>>();
    foreign->push_back(std::move(seg));
    Segment& kept = *foreign->back();
    loop.prcAddSegOrdArrayItem(id, static_cast<uint32_t>(foreign->size()), &kept);
    return kept;
}

}  // namespace

Segment& Segment::keepOutOfPlace(ParseContext& ctx, std::unique_ptr<Segment> child) {
    ctx.childOutOfPlace = nullptr;
    const std::string id(child->SegmentID());
    return keepAmongForeign(*this, foreign_, std::move(child), id);
}

Segment& Segment::keepForeign(ParseContext& ctx, std::string& rec, const std::string& id, int kind) {
    auto seg = std::make_unique<segForeign>(id, static_cast<segForeign::Kind>(kind));
    seg->LoopID = LoopID;
    seg->parse(ctx, rec);
    return keepAmongForeign(*this, foreign_, std::move(seg), id);
}

void Segment::keepRepeatOfItsStart(ParseContext& ctx, std::string& rec) {
    if (!present() || rec != ownText()) return;
    keepForeign(ctx, rec, std::string(SegmentID()), static_cast<int>(segForeign::Kind::Repeated));
}

bool Segment::keptOutOfPlace(const OrderItem& item) const {
    // (such a child's item carries its place among them: keepAmongForeign)
    return item.child && foreign_ && item.index >= 1 && item.index <= foreign_->size() &&
           (*foreign_)[item.index - 1].get() == item.child;
}

bool Segment::gatherForeign(colRecordStrings& data) {
    bool ok = true;
    if (foreign_)
        for (auto& f : *foreign_) ok = f->fncGET_RECORD_STRINGS(data) && ok;
    return ok;
}

void Segment::noteTaken(ParseContext& ctx, OpenLoopScope& open, size_t itemsBefore, int reached, bool behind) {
    if (order_.size() > itemsBefore && order_.back().child && !order_.back().child->holdsPlaceInOrder())
        open.giveBack(reached);
    else if (behind)
        noteTakenBehind(ctx, itemsBefore);
}

void Segment::noteTakenBehind(ParseContext& ctx, size_t itemsBefore) {
    // (between sets, an envelope trailer ahead of the group's GE)
    if (order_.size() <= itemsBefore || !keepsStrays(ctx) || ctx.settings.ValidateSyntax != 1) return;
    Segment* child = order_.back().child;
    // a loop start behind another child loop opens a loop of its own there
    if (!child || !child->present() || fncIsLoopStartSegment(ctx.tranSet, child->SegmentID())) return;
    // the comparison with the segment before it in its loop may have found it already
    child->noteOutOfPlace(ctx);
}

void Segment::carryMisplacedBody(ParseContext& ctx, std::string& rec) {
    // the level it carries on is the outermost one left of the loop out of
    // place; a level inside it is carried on by a loop this one makes
    ParseContext::MisplacedLoop& m = ctx.outOfPlace;
    // while it reads on, the loop stands for its start: the loops inside it
    // that are chosen by their parent's text are handed the start's text
    if (Segment* kept = m.levels.front().kept) {
        static_cast<segForeign*>(kept)->carriedOnBy(*this);
        // the two may stand anywhere in their set (a level joins the parent
        // its HL02 names, which may have been described and released before
        // the start is reached): the set hands the findings over first
        for (auto open = ctx.openLoops.rbegin(); open != ctx.openLoops.rend(); ++open)
            if (open->loop && open->loop->keepsWaitingFindings(*kept)) break;
    }
    std::string start = std::exchange(rec, std::exchange(m.carried, std::string()));
    ctx.elements.split(start, ctx.delims);
    loadFields(ctx.elements);
    std::string type(ctx.segmentId(start));
    std::string key = type;
    RecordStrings.keepText(std::move(start), std::move(type), key);
    // a start that is missing takes its place in the order of its loop,
    // without a finding of its own (the loop's first segment has it)
    if (std::exchange(m.withoutStart, false) && ctx.settings.ValidateSyntax == 1) {
        colHIPAAErrors none;
        checkSegmentOrder(ctx, LoopID, SegmentID(), "", false, none);
    }
    m.levels.erase(m.levels.begin());
    if (m.wrapAt != SIZE_MAX) m.wrapAt = m.wrapAt == 0 ? SIZE_MAX : m.wrapAt - 1;
    if (m.levels.empty()) m.clear();
    else m.heldBy = this;
    parseChildren(ctx, rec);
    if (m.heldBy == this) m.clear();
    // it has no segment of its own: the start is kept where it stood
    RecordStrings.Remove(1);
}

bool Segment::takesAheadOfMisplacedStart(const ParseContext& ctx, const std::string& id, const std::string& start) {
    if (ctx.openLoops.empty() || id == start || fncIsLoopStartSegment(ctx.tranSet, id)) return false;
    const ParseContext::OpenLoop& l = ctx.openLoops.back();
    const int p = placeOf(l.places, id);
    return p >= 0 && p >= l.reached && p < placeOf(l.places, start);
}

bool Segment::carriesMisplacedBody(ParseContext& ctx, const std::string& rec, const std::string& id, bool takesId,
                                   bool takesStart) {
    ParseContext::MisplacedLoop& m = ctx.outOfPlace;
    const std::string& start = m.levels.front().start;
    m.heldBy = nullptr;  // the loop out of place is asked again
    m.bodyless = false;
    if (takesId || !takesStart || id == start || !m.takes(id, rec)) {
        m.clear();
        return false;
    }
    return true;
}

}  // namespace velmora
