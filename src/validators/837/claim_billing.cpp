// The billing and pay-to provider level (2000A) and its names (2010AA,
// 2010AB): every top-level level of the set is walked as one.
#include "segments/common/segCUR.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPRV.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "validators/837/claim_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kProviderIds[] = {"24", "34", "XX"};

constexpr HLRules kBillingLevel{.levelCode = "20", .topLevel = true};
constexpr sv kSubscriberLevelCode = "22";
constexpr sv kPatientLevelCode = "23";

}  // namespace

// Picks the rows for each level by HL02 and HL03: a level with a parent number and code "22" or
// "23" goes to its own method, and every other one, such as a "22" with an empty HL02, is checked
// as a billing level. Results of the called methods are included in c, so ok() answers for them
// too.
bool vld837Claim::fncValidateBillingProvider() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    for (segHL& hl : st.HierarchicalLevels) {
        // a level whose parent is not found is checked as the level its code names
        if (!hl.HL02.empty() && hl.HL03 == kSubscriberLevelCode) {
            // Without the continue the level would also go through the billing rows and be
            // reported for having no "85" name.
            c.include(fncValidateSubscriberLevel(hl));
            continue;
        }
        if (!hl.HL02.empty() && hl.HL03 == kPatientLevelCode) {
            c.include(fncValidatePatientLevel(hl));
            continue;
        }
        fncCheckHL(c, hl, kBillingLevel);

        // PRV and CUR are optional here: an absent one raises nothing.
        if (segPRV* prvHeld = hl.SegmentPRV.heldPresent()) {
            segPRV& prv = *prvHeld;
            fncCheckCode(c, prv, "PRV01", prv.PRV01, guide().prv01Codes(X12Version));
            fncCheckCode(c, prv, "PRV02", prv.PRV02, guide().prv02Codes(X12Version));
            fncCheckRequired(c, prv, "PRV03", prv.PRV03);
        }
        if (segCUR* curHeld = hl.SegmentCUR.heldPresent()) {
            segCUR& cur = *curHeld;
            fncCheckCode(c, cur, "CUR01", cur.CUR01, {"85"});
            fncCheckRequired(c, cur, "CUR02", cur.CUR02);
            fncCheckNotUsed(c, cur, "CUR03", cur.CUR03);
        }

        // The counts restart for each level, so two billing levels with one "85" name each stay
        // within the limit.
        long billing = 0, payTo = 0;
        for (segNM1& nm1 : hl.IndividualOrgEntities) {
            c.include(fncValidateNM1_BillingProvider(nm1));
            if (nm1.roleCode() == "85") ++billing;
            if (nm1.roleCode() == "87") ++payTo;
        }
        // No "85" name is a missing segment, while two give a count of 2 against the limit of 1
        // below. A level without an "87" name passes, as payTo is tested only for its limit.
        if (billing == 0) c.raise(hl, {2, 2, 0}, "NM1", "Required Segment Missing: Billing Provider");
        fncCheckRepeat(c, hl, "NM1", billing, {1, "Billing Provider Name"});
        fncCheckRepeat(c, hl, "NM1", payTo, {1, "Pay-to Provider Name"});

        c.include(fncValidateSubscriber(hl));
    }
    return c.ok();
}

bool vld837Claim::fncValidateNM1_BillingProvider(segNM1& prmNM1) {
    segNM1& nm1 = prmNM1;
    Checks c(*this, nm1);
    const Guide837& g = guide();
    const NameParts parts = g.providerPersonNames ? NameParts::Person : NameParts::Organization;
    const std::string_view role = fncNameCode(c, nm1, {"85", "87"});
    if (role == "85") {
        // The closing true turns on the employer ID rows; the pay-to call below leaves them at
        // false.
        checkNameRows(c, nm1, {g.providerNM102Codes, parts, kProviderIds, true});
        checkRequiredAddress(c, nm1);
        checkProviderREFs(c, nm1, billingRefRules(g));
        if (g.billingContactsChecked) checkClaimContacts(c, nm1, g.billingContactRepeatLabel);
    } else if (role == "87") {
        checkNameRows(c, nm1, {g.providerNM102Codes, parts, kProviderIds});
        checkRequiredAddress(c, nm1);
        checkProviderREFs(c, nm1, payToRefRules(g));
    } else {
        // Without one of the two roles no rows can be chosen, so only NM101 is checked here.
        fncCheckCode(c, nm1, "NM101", nm1.NM101, {"85", "87"});
    }
    return c.ok();
}

}  // namespace velmora
