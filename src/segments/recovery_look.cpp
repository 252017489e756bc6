// The look for the body of a loop without its start: whether a segment no
// open loop takes in its place begins such a loop (loopWithoutItsStart),
// told by the segments up to the next start of its kind (missingStartTold),
// and what a loop takes of a child whose start is missing. Opening the loop
// it finds is in recovery_startless.cpp.
#include <algorithm>
#include <climits>
#include <functional>
#include <span>
#include <string>
#include <vector>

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

// The starts of loops chosen by a code of the start (a level by HL03, a name
// by its entity code, an entity by ENT02), which open loops of several kinds
// in a set. Without its start such a loop takes what a loop of its place
// takes (a level the code of its place, a name the name of its place whose
// body holds the segment, an entity the code after the last one's).
constexpr std::string_view kChosenByCode[] = {"HL", "NM1", "N1", "ENT"};
bool chosenByCode(std::string_view start) {
    return std::find(std::begin(kChosenByCode), std::end(kChosenByCode), start) != std::end(kChosenByCode);
}
// Of those, the starts of names.
bool nameStart(std::string_view start) { return start == "NM1" || start == "N1"; }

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
std::string peekPlacedSegmentId(const ParseContext& ctx, std::string* code) {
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
                      const std::string& startText, bool itselfOnly) {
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
                         std::string& start, size_t depth, std::string* rec,
                         bool toldOnly, bool itselfOnly) {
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
    // an open loop (but the one at `except`) takes the segment after it going
    // forward (not a level a level below which has begun: it takes nothing
    // of its own then)
    auto nextTakenOutside = [&](size_t except) {
        for (size_t k = 0; k < ctx.openLoops.size(); ++k) {
            const ParseContext::OpenLoop& l = ctx.openLoops[k];
            if (k == except || (k + 1 < ctx.openLoops.size() && isLevel(l) && isLevel(ctx.openLoops[k + 1])))
                continue;
            if (ofTheSet(l) && takesByCode(ctx, l, next, nextCode) && l.takesForward(next)) return true;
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
        // (a level written with a code no set lists is no level the file
        // has: nothing opens from its body, nor from the body that follows
        // it once it closed, in the level it stood in; and a level that says
        // it holds no child level opens none. Where the look would open one
        // so, the segment stays where it stands.)
        const bool bodyOfNoLevel = isLevel(l) && (levelOfUnlistedCode(*l.loop) ||
                                                  (ctx.loopBefore.loop && ctx.loopBefore.parent == l.serial &&
                                                   levelOfUnlistedCode(*ctx.loopBefore.loop)));
        const auto noLevelOpens = [&](std::string_view s) {
            // (nor does one segment of a body that only the set's trailer
            // follows: nothing after it tells a level)
            if (!bodyOfNoLevel &&
                !(s == "HL" && ((isLevel(l) && saysNoChildLevel(*l.loop)) || (next == "SE" && !idStarts))))
                return false;
            if (rec) ctx.strayOfNoLevel = true;
            return true;
        };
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
                    if (noLevelOpens(s)) continue;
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
            if (noLevelOpens(s)) continue;
            at = i;
            start = s;
            return true;
        }
    }
    return false;
}

}  // namespace velmora
