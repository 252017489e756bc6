#include "segments/ack/segAK2.h"

namespace velmora {

segAK2::segAK2() {
    // the texts of the loop: the AK2, its notes, then its trailer
    registerSlots({&AckSegmentNotes, &TranSetResponseTrailer});
}
segAK2::~segAK2() = default;

// Segment notes open their own loop below this one; the trailer keeps this
// loop's ID and stands beside the AK2. Both come in any order and number.
const ChildRule<segAK2> segAK2::kChildren[] = {
    {"AK3", nullptr,
     [](segAK2& ak2, ParseContext& ctx, std::string& rec) {
         ak2.takeMany(ak2.AckSegmentNotes, ctx, rec, WithLoopID{ak2.LoopID + "/AK3"});
     }},
    {"AK5", nullptr,
     [](segAK2& ak2, ParseContext& ctx, std::string& rec) {
         ak2.takeOne(ak2.TranSetResponseTrailer, ctx, rec, WithLoopID{ak2.LoopID}, true);
     }},
};

void segAK2::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

std::string segAK2::caption() const {
    return "AK2  " + ackTransactionSetTitle(AK201) + "    TranSet ControlNbr = " + AK202;
}

}  // namespace velmora
