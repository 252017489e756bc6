#include "segments/payment/segIT1.h"

namespace velmora {

namespace {

// Member counts belong to the line items of an organization summary only.
bool inOrganizationSummary(const segIT1& s) { return s.lkeyTranSetIDCode() == "820" && s.lkeyEntityIDCode == "2L"; }

}  // namespace

const ChildRule<segIT1> segIT1::kChildren[] = {
    {"SLN", &inOrganizationSummary,
     [](segIT1& s, ParseContext& ctx, std::string& rec) {
         s.takeMany(s.SublineItemDetails, ctx, rec, WithLoopID{fncAddSubLoopID(s.LoopID, 5)});
     }},
};

segIT1::segIT1() { registerSlots({&SublineItemDetails}); }
segIT1::~segIT1() = default;

void segIT1::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

std::string segIT1::caption() const { return "IT1  " + IT101; }

}  // namespace velmora
