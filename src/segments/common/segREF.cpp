#include "segments/common/segREF.h"

#include "core/text.h"
#include "reader/codes_segment.h"
#include "validation/code_places.h"

namespace velmora {

bool segREF::declines(ParseContext& ctx, const std::string& rec) {
    if (!codePlacesElsewhere(ctx, rec) || ctx.openLoops.size() < 2) return false;
    // (the last open loop is the one offering it)
    const std::string_view code = fncFieldView(rec, 1, ctx.delims);
    // (not the set's header, whose place lies behind every loop of the set)
    for (size_t i = ctx.openLoops.size() - 1; i-- > 0;)
        if (const Segment* around = ctx.openLoops[i].loop;
            around && around->SegmentID() != "ST" &&
            fncCodeListed(ctx.setKey, around->LoopID, kSegmentID, code) == CodeListing::Listed)
            return true;
    return false;
}

std::string segREF::caption() const { return "REF  " + fncRefIDQualifierDesc(REF01) + " = " + REF02; }

}  // namespace velmora
