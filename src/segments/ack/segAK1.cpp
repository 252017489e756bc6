#include "segments/ack/segAK1.h"

#include "reader/codes_segment.h"

namespace velmora {

segAK1::segAK1() {
    // the texts of the loop: the AK1, its responses, then its trailer
    registerSlots({&AckTranSetResponses, &ResponseTrailer});
}
segAK1::~segAK1() = default;

// Every response opens the fixed loop "AK2"; the trailer keeps this loop's
// ID and stands beside the AK1. Both come in any order and number.
const ChildRule<segAK1> segAK1::kChildren[] = {
    {"AK2", nullptr,
     [](segAK1& ak1, ParseContext& ctx, std::string& rec) {
         ak1.takeMany(ak1.AckTranSetResponses, ctx, rec, WithLoopID{"AK2"});
     }},
    {"AK9", nullptr,
     [](segAK1& ak1, ParseContext& ctx, std::string& rec) {
         ak1.takeOne(ak1.ResponseTrailer, ctx, rec, WithLoopID{ak1.LoopID}, true);
     }},
};

void segAK1::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

std::string segAK1::caption() const {
    return "AK1  " + fncFunctionalIDCodeDesc(AK101, "NAME") + "    GroupControlNbr = " + AK102;
}

}  // namespace velmora
