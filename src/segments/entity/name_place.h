#pragma once
// The place a name stands in when its code is one no branch of its place
// lists (an NM1's NM101, an N1's N101): the next name its loop takes.
#include <algorithm>
#include <span>
#include <string_view>

#include "reader/parse_context.h"
#include "segments/segment.h"

namespace velmora {

// Of the branches of a name's place, in the guide's order, the one a name
// whose code none lists stands for: the first after the branch the name
// before it in the same loop took, whose loop takes the two segments that
// follow the name (next, and the one after it), else next, else the first
// after it; nullptr when no branch follows that one. takes(branch, id)
// answers whether the branch's loop takes the segment ID. Reads the last
// name of the context; recordName keeps the branch a name took.
template <class Branch, class Takes>
const Branch* nextNamePlace(const ParseContext& ctx, std::span<const Branch* const> here, std::string_view next,
                            Takes&& takes) {
    if (ctx.openLoops.empty()) return nullptr;
    auto from = here.begin();
    const ParseContext::LastName& last = ctx.lastName;
    if (last.loop == ctx.openLoops.back().serial)
        if (auto it = std::find(here.begin(), here.end(), static_cast<const Branch*>(last.branch)); it != here.end())
            from = it + 1;
    if (from == here.end()) return nullptr;
    // the name's own segments tell the names of a place apart, as far as the two that follow it show them
    const std::string after = ctx.reader.peekSegmentId();
    auto fits = std::find_if(from, here.end(), [&](const Branch* b) { return takes(*b, next) && takes(*b, after); });
    if (fits == here.end()) fits = std::find_if(from, here.end(), [&](const Branch* b) { return takes(*b, next); });
    return fits != here.end() ? *fits : *from;
}

// Whether a segment (id) belongs to the body of the next name of a place,
// written without its start after the name of branch own (nullptr: the
// first name of the place, none written yet), and tells it (see
// Segment::BodyTell). Of the branches of the place in the guide's order,
// those with a letter count after a name (a place without letters holds
// names of one kind); takes(branch) answers whether that name's
// loop takes the segment (by its ID, and by the code that places it in a
// loop). The loop that stands open there takes it itself (ownTakes: the name
// before, or the loop that holds the names): it tells nothing by itself. A
// name before own's that takes it may have had it moved from there: it tells
// only by its place. Else only a later name takes it: by its code where
// byCode(next) says so (after an open name, the later name's code tells it;
// as the first name, its code where the tables list it for that name's
// loop), else by its place.
template <class Branch, class Takes, class ByCode>
Segment::BodyTell nameAfterTells(std::span<const Branch* const> here, const Branch* own, bool ownTakes,
                                 Takes&& takes, ByCode&& byCode) {
    using Tell = Segment::BodyTell;
    const Branch* next = nullptr;
    bool after = !own, takenBefore = false;
    for (const Branch* b : here) {
        if (own && (!b->letter || b->letter == own->letter)) {
            if (b == own) after = true;
            continue;
        }
        if (!takes(*b)) continue;
        if (!after) takenBefore = true;
        else if (!next) next = b;
    }
    if (!next) return Tell::No;
    if (ownTakes) return Tell::Takes;
    if (takenBefore) return Tell::ByPlace;
    return byCode(*next) ? Tell::ByCode : Tell::ByPlace;
}

// Whether the guides hold a name's loop (set as the name tables key it,
// its loop ID with its letter) at most once where it stands: all but these,
// which may repeat.
inline bool nameLoopHeldOnce(std::string_view set, std::string_view loopID) {
    struct Repeating {
        std::string_view set, loop;
    };
    static constexpr Repeating kRepeating[] = {
        {"276", "2100A"},  {"276", "2100B"},  {"276", "2100C"},  {"277", "2100A"},  {"277", "2100B"},
        {"277", "2100C"},  {"278", "2010E"},  {"820", "2100B"},  {"834", "1000C"},  {"834", "2100D"},
        {"834", "2100E"},  {"837D", "2310A"}, {"837P", "2310A"}, {"837P", "2330D"}, {"837P", "2420F"},
        {"837P", "2420G"},
    };
    return std::none_of(std::begin(kRepeating), std::end(kRepeating),
                        [&](const Repeating& r) { return r.set == set && r.loop == loopID; });
}

// Whether a segment the first name of letter taker takes (after the one
// open), written ahead of the next name written (of letter named), stands
// ahead of that name: it is that name, which is held once (a second of it
// does not follow), or one the guide places before the taker's.
inline bool nameStandsAhead(char taker, char named, bool namedHeldOnce) {
    return named < taker || (named == taker && namedHeldOnce);
}

// Keeps the branch a name took, for the name after it in the same loop.
inline void recordName(ParseContext& ctx, const void* branch) {
    ctx.lastName = {ctx.openLoops.empty() ? 0 : ctx.openLoops.back().serial, branch};
}

}  // namespace velmora
