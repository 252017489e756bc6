#pragma once
// The place a name stands in when its code is one no branch of its place
// lists (an NM1's NM101, an N1's N101): the next name its loop takes.
#include <algorithm>
#include <span>
#include <string_view>

#include "reader/parse_context.h"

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

// Keeps the branch a name took, for the name after it in the same loop.
inline void recordName(ParseContext& ctx, const void* branch) {
    ctx.lastName = {ctx.openLoops.empty() ? 0 : ctx.openLoops.back().serial, branch};
}

}  // namespace velmora
