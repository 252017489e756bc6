/*
 * Checks the traces of a claim status request. The level walk of vldClaimStatus calls
 * fncValidateClaimStatus for a trace with the claim kind, and that calls fncValidateServiceLine
 * for each service line. The inherited checks do the common part; this code adds the amount and
 * the need for a period or service lines.
 */
#include "validators/276_277/vld276.h"

#include "validators/276_277/claim_status_checks.h"

namespace velmora {

using namespace claim_status;

namespace {

constexpr TraceReference kReferences[] = {
    {"1K", "Payer Claim Identification Number"},
    {"BLT", "Institutional Bill Type Identification"},
    {"EA", "Medical Record Identification"},
    {"LU", "Group Number"},
};

const vldClaimStatus::Rules kRequest{"276", "13", true, severity::High, kReferences, "1"};

}  // namespace

vld276::vld276() : vldClaimStatus(kRequest) {}

bool vld276::fncValidateClaimStatus(segTRN& trn, const std::string& kind) {
    Checks c(*this, trn);
    checkTraceNumber(c, trn);
    checkTraceReferences(c, trn);

    // A written AMT is checked for either kind, but only kind "S" makes a missing one a finding.
    if (segAMT* amtHeld = trn.Amount.heldPresent()) {
        segAMT& amt = *amtHeld;
        c.on(amt).oneOf("AMT01", amt.AMT01, {"T3"}, severity::High);
        c.on(amt).required("AMT02", amt.AMT02, severity::High);
    } else if (kind == "S") {
        c.raise(trn, {level::Segment, etype::Syntax, severity::High}, "AMT", kRequiredSegmentMissing);
    }

    // A trace names its service period or its service lines; the period of
    // one trace does not stand for another's.
    const bool period = checkTraceDates(c, trn, true);
    // Only a DTP01 "232" counts as a period, so a trace with some other date and no service line
    // still raises the missing loop.
    if (!period && trn.ServiceInfoObjects.Count() == 0)
        c.raise(trn, {level::Loop, etype::Syntax, severity::High}, "SVC", kServiceLineLoopMissing);

    for (auto& svc : trn.ServiceInfoObjects) c.include(fncValidateServiceLine(svc, kind));
    return c.ok();
}

bool vld276::fncValidateServiceLine(segSVC& svc, const std::string& kind) {
    Checks c(*this, svc);
    checkServiceElements(c, svc, false);
    checkServiceReferencesAndDate(c, svc, kind);
    return c.ok();
}

}  // namespace velmora
