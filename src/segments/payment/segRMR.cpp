#include "segments/payment/segRMR.h"

#include "reader/codes_segment.h"
#include "segments/envelope/headers.h"

namespace velmora {

namespace {

bool inPremiumPayment(const segRMR& r) { return r.lkeyTranSetIDCode() == "820"; }
bool underOrganization(const segRMR& r) { return inPremiumPayment(r) && r.lkeyEntityIDCode == "2L"; }
bool underIndividual(const segRMR& r) { return inPremiumPayment(r) && r.lkeyEntityIDCode == "2J"; }
bool underEither(const segRMR& r) { return underOrganization(r) || underIndividual(r); }

}  // namespace

const ChildRule<segRMR> segRMR::kChildren[] = {
    {"IT1", &underOrganization,
     [](segRMR& r, ParseContext& ctx, std::string& rec) {
         const std::string loopId = fncAddSubLoopID(r.LoopID, 10);
         const std::string rmrText(r.ownText());
         r.takeOne(r.BaselineItemData, ctx, rec, [&](segIT1& it1) {
             it1.LoopID = loopId;
             it1.prcSET_LOOPKEY(r.lkeyTranSetIDCode(), r.lkeyEntityIDCode, rmrText);
         });
     }},
    {"DTM", &underIndividual,
     [](segRMR& r, ParseContext& ctx, std::string& rec) {
         r.takeOne(r.DateTimeRef, ctx, rec, WithLoopID{r.LoopID});
     }},
    {"ADX", &underEither,
     [](segRMR& r, ParseContext& ctx, std::string& rec) {
         r.takeMany(r.Adjustments, ctx, rec, WithLoopID{fncAddSubLoopID(r.LoopID, 20)});
     }},
};

segRMR::segRMR() {
    // the fixed order of the segment texts: the date or the line item before
    // every adjustment, whatever the order of the file
    registerSlots({&DateTimeRef, &BaselineItemData, &Adjustments});
}
segRMR::~segRMR() = default;

void segRMR::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

// The reference, the billed amount when given, then the payment action (or
// "Payment Amt") and the amount paid, always.
std::string segRMR::caption() const {
    std::string c = "RMR  " + fncRefIDQualifierDesc(RMR01) + " = " + RMR02;
    if (!RMR05.empty()) c += "  Billed Amt = " + formatCurrency(RMR05);
    c += RMR03.empty() ? std::string("  Payment Amt") : "  " + fncPaymentActionCodeDesc(RMR03);
    c += " = " + formatCurrency(RMR04);
    return c;
}

}  // namespace velmora
