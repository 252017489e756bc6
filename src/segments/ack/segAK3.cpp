/*
 * Hands AK4 records to the element notes through the kChildren table and builds the note's caption
 * from its own elements.
 */
#include "segments/ack/segAK3.h"

#include "reader/codes_segment.h"

namespace velmora {

segAK3::segAK3() { registerSlots({&AckElementNotes}); }
segAK3::~segAK3() = default;

// Only stores the two keys; neither parseChildren nor caption reads them.
void segAK3::prcSET_LOOPKEY(std::string prmGroupControlNbr, std::string prmTranSetControlNbr) {
    lkeyGroupControlNbr = std::move(prmGroupControlNbr);
    lkeyTranSetControlNbr = std::move(prmTranSetControlNbr);
}

// The element notes share the note's loop ID.
const ChildRule<segAK3> segAK3::kChildren[] = {
    {"AK4", nullptr,
     [](segAK3& ak3, ParseContext& ctx, std::string& rec) {
         ak3.takeMany(ak3.AckElementNotes, ctx, rec, WithLoopID{ak3.LoopID});
     }},
};

void segAK3::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

// The first two labels show even when their values are empty; AK301 "NM1" and AK302 "8" alone give
// "Segment Type=NM1  Position=8".
std::string segAK3::caption() const {
    std::string c = "Segment Type=" + AK301 + "  Position=" + AK302;
    if (!AK303.empty()) c += "  LoopId=" + AK303;
    if (!AK304.empty()) c += "  SegmentError=" + fncSegmentSyntaxErrorCodeDesc(AK304);
    return c;
}

}  // namespace velmora
