#pragma once
// The place a name stands in when its code is one no branch of its place
// lists (an NM1's NM101, an N1's N101): the next name its loop takes.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "core/text.h"
#include "reader/parse_context.h"
#include "segments/segment.h"
#include "validation/code_places.h"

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

// The names of one place (the branches its loop holds, in the guide's
// order; loopBase their loop ID without its letter), asked of a segment (id,
// its first element code) written where a name of the place may be missing
// its start. children(branch) gives the segment IDs a branch's loop takes.
template <class Branch, class Children>
class NamesOfPlace {
public:
    NamesOfPlace(const ParseContext& ctx, std::span<const Branch* const> here, std::string_view loopBase,
                 std::string_view id, std::string_view code, Children children)
        : ctx_(ctx), here_(here), base_(loopBase), id_(id), code_(code), children_(std::move(children)) {}

    // The loop ID of a branch: the place's and its letter.
    const std::string& loopOf(const Branch& b) {
        loop_.assign(base_);
        if (b.letter) loop_.push_back(b.letter);
        return loop_;
    }
    // Whether the branch's loop takes the segment, by its ID and by the code
    // that places it in a loop.
    bool takes(const Branch& b) {
        return idListed(children_(b), id_) &&
               (code_.empty() || !fncCodePlacedElsewhere(ctx_.setKey, loopOf(b), id_, code_));
    }

    // Whether the segment belongs to the body of the next name, written
    // without its start after the name of branch own (nullptr: the first
    // name of the place, none written yet), and tells it (see
    // Segment::BodyTell). After a name, the branches with a letter count (a
    // place without letters holds names of one kind). The loop that stands
    // open there takes it itself (ownTakes: the name before, or the loop that
    // holds the names): it tells nothing by itself. A name before own's that
    // takes it may have had it moved from there: it tells only by its place.
    // Else only a later name takes it: after an open name, by that name's
    // code; as the first name, by its code where the code tables list it for
    // that name's loop, else by its place.
    Segment::BodyTell nextTells(const Branch* own, bool ownTakes, bool firstName) {
        using Tell = Segment::BodyTell;
        const Branch* next = nullptr;
        bool after = !own, takenBefore = false;
        for (const Branch* b : here_) {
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
        const bool byCode =
            !firstName || (!code_.empty() && fncCodeListed(ctx_.setKey, loopOf(*next), id_, code_) == CodeListing::Listed);
        return byCode ? Tell::ByCode : Tell::ByPlace;
    }

    // Whether the segment, written ahead of the name of nameCode after the
    // name of letter `after` (or '\0'), stands ahead of that name rather than
    // beginning one without its start: the first name after `after` that
    // takes it is that name, which the guide holds once there (set: as the
    // name tables key it; a second of it does not follow), or the guide
    // places that name before the first that takes it.
    bool standsAheadOf(std::string_view set, char after, std::string_view nameCode) {
        const Branch* taker = nullptr;
        const Branch* named = nullptr;
        for (const Branch* b : here_) {
            if (!b->letter) continue;
            if (!named && idListed(b->codes, nameCode)) named = b;
            if (!taker && (!after || b->letter > after) && takes(*b)) taker = b;
        }
        if (!taker || !named) return false;
        return named->letter < taker->letter ||
               (named->letter == taker->letter && nameLoopHeldOnce(set, loopOf(*named)));
    }

private:
    const ParseContext& ctx_;
    std::span<const Branch* const> here_;
    std::string_view base_, id_, code_;
    Children children_;
    std::string loop_;
};

// Keeps the branch a name took, for the name after it in the same loop.
inline void recordName(ParseContext& ctx, const void* branch) {
    ctx.lastName = {ctx.openLoops.empty() ? 0 : ctx.openLoops.back().serial, branch};
}

}  // namespace velmora
