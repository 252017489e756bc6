// How a loop reads on past what it does not expect: the open-loop stack's
// places, segments kept where they stand with their finding (foreign, out of
// order, repeated), loops found out of place with their bodies, and the body
// of a loop carried on by another one made for it. Every rule reads the
// position tables through the open loops; none names a segment or a set.
// The look for a loop without its start is in recovery_look.cpp, and
// the opening of one in recovery_startless.cpp.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/byte_buffer.h"
#include "core/text.h"
#include "reader/segment_reader.h"
#include "segments/entity/segN1.h"
#include "segments/entity/segNM1.h"
#include "segments/recovery_parts.h"
#include "segments/segment.h"
#include "validation/code_places.h"
#include "validation/position_check.h"
#include "validation/position_tables.h"

namespace velmora {

// Whether two segment IDs are the same, told apart by their first byte
// before their text (the scans of the position tables' rows).
bool sameId(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || a[0] == b[0]) && a == b;
}

// Whether the open loop l takes the segment id where its first element is
// code: by its ID, and not placed in another loop by that code.
bool takesByCode(const ParseContext& ctx, const ParseContext::OpenLoop& l, const std::string& id,
                 std::string_view code) {
    return l.wouldTake(l.take, id) &&
           !(l.loop && fncCodePlacedElsewhere(ctx.setKey, l.loop->LoopID, id, code));
}

namespace {

// Segments that end a loop whatever it has read: the set's trailer, and the
// trailer of a loop that wraps others (the 271's LS and LE).
bool endsLoop(std::string_view ownId, std::string_view id) { return id == "SE" || (ownId == "LS" && id == "LE"); }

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
    ctx.strayOfNoLevel = false;
    if ((around == ParseContext::Enclosing::Behind || aheadOfChild) && !afterBodylessStart &&
        loopWithoutItsStart(ctx, id, fncFieldView(rec, 1, ctx.delims), at, start, SIZE_MAX, &rec, true, declined))
        if (const int made = openWithoutItsStart(ctx, rec, at, start)) return made > 0;
    // (a segment that would open a level the file cannot have stays where it
    // stands: one stray, which ends no loop)
    if (std::exchange(ctx.strayOfNoLevel, false) && fncSetPlaces(ctx.tranSet, id))
        around = ParseContext::Enclosing::None;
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
// loop's codes) and has none of it (none with that code). id starts no loop
// of the set, so each child of it the loop holds was read, as holdsChild
// asks. The loop around is asked at the start of each loop whose first
// segment is followed by one the loop places before it (a 270 inquiry's date
// written ahead of its III), and may hold many children by then (every
// inquiry before): while it is open it answers from the tables it keeps.
bool listsAndLacks(const ParseContext& ctx, const Segment& loop, const std::string& id, std::string_view code) {
    if (placeOf(findLoopPlaces(ctx.tranSet, loop.LoopID), id) < 0 || !loop.listsChild(id)) return false;
    if (fncCodePlacedElsewhere(ctx.setKey, loop.LoopID, id, code)) return false;
    // (a code no loop lists is only a wrong code: the segment is told by its
    // ID; a code listed is never empty)
    const bool byCode = fncCodeListed(ctx.setKey, loop.LoopID, id, code) == CodeListing::Listed;
    return !loop.holdsChild(ctx, id, byCode ? code : std::string_view());
}

}  // namespace

bool Segment::listsAndLacksOwn(const ParseContext& ctx, const std::string& id, const std::string& rec) const {
    // (a loop start opens a loop of its own where it stands; a level's body
    // segment behind its place may begin the body of a level whose HL the
    // numbering tells missing; a loop made without its start is itself a
    // guess, which claims nothing behind its place)
    return ctx.insideTransactionSet && present() && !startMissing() && SegmentID() != "HL" &&
           !fncIsLoopStartSegment(ctx.tranSet, id) && listsAndLacks(ctx, *this, id, fncFieldView(rec, 1, ctx.delims));
}

namespace {

// Whether a segment of id follows in the loop the current segment stands in,
// before the next loop start (or the set's end).
bool ownOneFollows(const ParseContext& ctx, const std::string& id) {
    bool follows = false;
    ctx.reader.visitSegmentIds(kBodyLook, [&](const std::string& next, const std::string&, std::string_view) {
        if (next == id) {
            follows = true;
            return false;
        }
        return next != "SE" && !fncIsLoopStartSegment(ctx.tranSet, next);
    });
    return follows;
}

}  // namespace

bool Segment::strayAtStart(ParseContext& ctx, const Segment* sibling, const std::string& id,
                           const std::string& rec) const {
    if (!ctx.insideTransactionSet || !present() || id == SegmentID() || tookAnyChild() || ctx.openLoops.empty())
        return false;
    // the segment after it, which in a correct file never answers: one this
    // loop places before it (and takes, by its ID and its code); the places
    // first, which rule out nearly every segment of a correct file. Where
    // this loop's own one follows, the first stands in a loop that lists
    // it: it is this loop's, written twice, whatever the loop before lacks
    // (both faults are told; neither answers the other)
    const std::string next = ctx.reader.peekSegmentId();
    if (next.empty() || next == id) return false;
    const ParseContext::OpenLoop& l = ctx.openLoops.back();
    const int after = placeOf(l.places, next);
    if (after < 0 || after >= placeOf(l.places, id) || fncIsLoopStartSegment(ctx.tranSet, next)) return false;
    std::string nextCode;
    ctx.reader.peekSegmentId(&nextCode);
    const Probing probe(ctx);
    if (fncIsLoopStartSegment(ctx.tranSet, id) || !takesByCode(ctx, l, next, nextCode)) return false;
    const std::string_view code = fncFieldView(rec, 1, ctx.delims);
    // (a segment in a loop that lists it and lacks it is that loop's, where
    // it stands: the one after it is out of order; but where a segment of
    // its ID follows in this loop, that one is this loop's own and the
    // first is another loop's, moved)
    if (listsAndLacksOwn(ctx, id, rec) && !ownOneFollows(ctx, id)) return false;
    // the loop before, which most often has it
    if (sibling && listsAndLacks(ctx, *sibling, id, code)) return true;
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
    if (before->bodyAheadOfStart_) before->noteWrittenAheadOfStart(ctx);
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
    if (keepsStrays(ctx) && ctx.settings.ValidateSyntax == 1) markOutOfOrder();
}

void Segment::markOutOfOrder() {
    if (hasFinding(kSegmentOutOfOrder)) return;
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
    if (std::exchange(m.withoutStart, false)) {
        // (known as made without its start while it reads its body)
        startMissing_ = true;
        if (ctx.settings.ValidateSyntax == 1) {
            colHIPAAErrors none;
            checkSegmentOrder(ctx, LoopID, SegmentID(), "", false, none);
        }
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
