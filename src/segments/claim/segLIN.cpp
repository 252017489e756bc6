/*
 * Reads the CTP and REF segments after a LIN into its two single-child slots and captions the drug
 * code with its qualifier's description.
 */
#include "segments/claim/segLIN.h"

#include "reader/codes_segment.h"

namespace velmora {

// The handlers capture nothing and receive the segment as an argument, so one static table serves
// every object; each child gets this segment's LoopID.
const ChildRule<segLIN> segLIN::kChildren[] = {
    {"CTP", nullptr,
     [](segLIN& l, ParseContext& ctx, std::string& rec) { l.takeOne(l.DrugPricing, ctx, rec, WithLoopID{l.LoopID}); }},
    {"REF", nullptr,
     [](segLIN& l, ParseContext& ctx, std::string& rec) { l.takeOne(l.AdditionalID, ctx, rec, WithLoopID{l.LoopID}); }},
};

segLIN::segLIN() { registerSlots({&DrugPricing, &AdditionalID}); }
segLIN::~segLIN() = default;

void segLIN::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

std::string segLIN::caption() const { return "LIN  " + fncProductServiceIDQualifierDesc(LIN02) + " = " + LIN03; }

}  // namespace velmora
