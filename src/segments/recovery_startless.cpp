// Opening a loop without its start: a sibling or a child told by the look
// (recovery_look.cpp), a level told by its name's body, and a loop whose
// one segment is written ahead of its start.
#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "reader/segment_reader.h"
#include "segments/claim/segSBR.h"
#include "segments/entity/segNM1.h"
#include "segments/envelope/segHL.h"
#include "segments/recovery_parts.h"
#include "segments/segment.h"
#include "validation/code_places.h"
#include "validation/position_check.h"
#include "validation/position_tables.h"

namespace velmora {

// The finding of a loop's start that is missing.
constexpr std::string_view kStartMissing = "Required Segment Missing";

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

bool loopAheadHoldsInPlace(const ParseContext& ctx, std::string_view loopID, std::string_view start,
                           std::string_view id, bool startInHand, const std::string_view* copyOf) {
    // (up to the next loop of the start or the set's end; one it would hold
    // behind its place, after a segment its table places later, is out of
    // order there and no segment of its own)
    bool holds = false, first = !startInHand;
    int reached = -1;
    ctx.reader.visitSegmentIds(kBodyLook, [&](const std::string& next, const std::string&, std::string_view text) {
        if (std::exchange(first, false)) return sameId(next, start);
        if (sameId(next, start) || sameId(next, "SE")) return false;
        const int place = findPosNbr(ctx.tranSet, loopID, next);
        if (sameId(next, id) && (place < 0 || place >= reached) && (!copyOf || text == *copyOf)) {
            holds = true;
            return false;
        }
        reached = std::max(reached, place);
        return true;
    });
    return holds;
}

bool Segment::oneSegmentMissingAhead(const ParseContext& ctx, std::string_view start) const {
    const Segment* only = oneSegmentHeld();
    if (!only) return false;
    // (where the next loop of the start holds one of that ID already, it may
    // take another unless the guide allows the segment once there)
    const std::string_view id = only->SegmentID();
    return !loopAheadHoldsInPlace(ctx, LoopID, start, id, true, nullptr) || !fncGuideAllowsOnce(ctx.tranSet, LoopID, id);
}

bool copyAheadOfItsOwn(const ParseContext& ctx, std::string_view start, std::string_view id, std::string_view text) {
    if (chosenByCode(start) || ctx.reader.peekSegmentId() != start) return false;
    const auto opened = fncLoopsOpenedBy(ctx.tranSet, start);
    const auto loop = std::find_if(opened.begin(), opened.end(), [&](const auto& o) {
        return findPosNbr(ctx.tranSet, o.first, id) >= 0;
    });
    return loop != opened.end() && fncGuideAllowsOnce(ctx.tranSet, loop->first, id) &&
           loopAheadHoldsInPlace(ctx, loop->first, start, id, false, &text);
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
    // (a copy of the next loop's own segment, right ahead of its start,
    // opens no loop: it stays where it stands)
    if (copyAheadOfItsOwn(ctx, start, ctx.segmentId(rec), rec)) return 0;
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
        if (made.bodyAheadOfStart_) made.noteWrittenAheadOfStart(ctx);
        return 1;
    }
    // (it took nothing: the segment is kept where it stands)
    ctx.openLoops.back().reached = reached;
    return 0;
}

void Segment::noteWrittenAheadOfStart(ParseContext& ctx) {
    // its one segment, right ahead of the start of its own loop: that
    // segment out of order, not a start missing (the next segment is it)
    Segment* one = nullptr;
    for (const OrderItem& item : orderItems())
        if (item.child) {
            one = item.child;
            break;
        }
    // (not where its class shows no order finding of its own, as an
    // acknowledgment's: the start's finding is what shows there; nor for a
    // level, whose HL the numbering of the levels after it tells missing)
    if (!one || ctx.settings.ValidateSyntax != 1 || SegmentID() == "HL" ||
        !one->showsFinding(*makeFinding(level::Loop, etype::Syntax, severity::DataTypeHigh,
                                        std::string(one->SegmentID()), std::string(kSegmentOutOfOrder))))
        return;
    one->noteOutOfPlace(ctx);
    if (!one->hasFinding(kSegmentOutOfOrder)) return;
    for (long i = one->HIPAAErrors.Count(); i >= 1; --i) {
        const clsHIPAAError& e = one->HIPAAErrors.Item(i);
        if (e.ErrSource == SegmentID() && e.ErrDescription == kStartMissing) one->HIPAAErrors.Remove(i);
    }
}

// Whether a level says it holds no child level: its HL04 says none follows,
// or (a claim's subscriber) its SBR02 says the subscriber is the patient.
bool saysNoChildLevel(const Segment& level) {
    const auto* hl = dynamic_cast<const segHL*>(&level);
    if (!hl || !hl->present()) return false;
    if (hl->HL04 == "0") return true;
    const segSBR* sbr = hl->SegmentSBR.heldPresent();
    return sbr && sbr->SBR02 == "18";
}

// Whether a level is written with a code no set lists (not one read without
// its HL, nor one whose HL03 is empty): no level the file has, so nothing
// opens from its body.
bool levelOfUnlistedCode(const Segment& level) {
    const auto* hl = dynamic_cast<const segHL*>(&level);
    return hl && hl->present() && hl->codeNotListed() && !hl->HL03.empty();
}

int Segment::levelAndNameWithout(ParseContext& ctx, std::string& rec, const std::string& id, bool behind) {
    if (!ctx.insideTransactionSet || ctx.probing || !fncSetPlaces(ctx.tranSet, id)) return 0;
    const auto level = std::find_if(ctx.openLoops.rbegin(), ctx.openLoops.rend(), [](const ParseContext::OpenLoop& o) {
        return o.loop && o.loop->SegmentID() == "HL";
    });
    // (a level that says it holds none opens no child on one segment's word:
    // the segment is a stray of the level's own name)
    // (nor one of a code no set lists, nor on one segment that only the
    // set's trailer follows)
    if (level == ctx.openLoops.rend() || saysNoChildLevel(*level->loop) || levelOfUnlistedCode(*level->loop) ||
        peekPlacedSegmentId(ctx) == "SE")
        return 0;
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

}  // namespace velmora
