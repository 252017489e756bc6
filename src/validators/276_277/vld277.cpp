/*
 * Checks the traces of a claim status response and the status each trace and service line carries.
 * The level walk of vldClaimStatus calls fncValidateClaimStatus for a trace, which checks the STC
 * before the references and dates and then calls fncValidateServiceLine for each line. Both use
 * the same composite and status date checks, and differ in how much of the STC they look at.
 */
#include "validators/276_277/vld277.h"

#include "validators/276_277/claim_status_checks.h"
#include "validators/code_sets.h"
#include "validators/missing.h"
#include "validators/readers.h"

namespace velmora {

using namespace claim_status;

namespace {

using sv = std::string_view;

constexpr TraceReference kReferences[] = {
    {"1K", "Payer Claim Identification Number"},
    {"BLT", "Institutional Bill Type Identification"},
    {"EA", "Medical Record Identification"},
};

const vldClaimStatus::Rules kResponse{"277", "08", false, severity::Medium, kReferences, "2"};

// A missing STC element is graded as a code-list finding.
constexpr Grade kStatusMissing{level::Element, etype::CodeList, severity::High};
constexpr Grade kInvalid{level::Element, etype::CodeList, severity::High};

// An STC date: empty or a real CCYYMMDD date.
void statusDate(Checks& c, Segment& on, sv source, const std::string& value) {
    // An empty value passes because STC06 and STC08 may be left out; for STC02, checkStatusDate
    // handles the empty value before it calls this.
    if (!value.empty() && !fncIsD8(value)) c.raise(on, kInvalid, source, kInvalidDateValue);
}

}  // namespace

vld277::vld277() : vldClaimStatus(kResponse) {}

void vld277::checkStatusComposites(Checks& c, const segSTC& stc, Segment& owner) {
    struct Composite {
        sv name;
        long number;
        std::string (segSTC::*component)(long) const;
    };
    // A row holds the element's name for the finding, its number for the component count and the
    // member function that reads its components, so one loop serves all three elements.
    static constexpr Composite kComposites[] = {
        {"STC01", 1, &segSTC::fncGET_STC01_CompFieldValue},
        {"STC10", 10, &segSTC::fncGET_STC10_CompFieldValue},
        {"STC11", 11, &segSTC::fncGET_STC11_CompFieldValue},
    };
    for (const auto& k : kComposites) {
        const std::string category = (stc.*k.component)(1);
        const std::string status = (stc.*k.component)(2);
        const std::string entity = (stc.*k.component)(3);
        // An element without components is passed over whole. If STC10 holds a category alone, the
        // count is not 0 and the status is empty, so "STC10-2" is raised as missing.
        if (stc.fncCompFieldCount(k.number) == 0) continue;
        const std::string name(k.name);
        if (category.empty())
            c.raise(owner, {level::Element, etype::Syntax, severity::Medium}, name + "-1", kRequiredFieldMissing);
        if (status.empty())
            c.raise(owner, {level::Element, etype::Syntax, severity::Medium}, name + "-2", kRequiredFieldMissing);
        // The entity may be left out; only a written one must be in the code set.
        if (!entity.empty() && !fncInCodeSet(CodeSet::EntityIdentifier, entity))
            c.raise(owner, kInvalid, name + "-3", kInvalidValue);
    }
}

void vld277::checkStatusDate(Checks& c, segSTC& stc, Segment& on) {
    if (stc.STC02.empty()) c.raise(on, kStatusMissing, "STC02", kRequiredFieldMissing);
    else statusDate(c, on, "STC02", stc.STC02);
}

bool vld277::fncValidateClaimStatus(segTRN& trn, const std::string& kind) {
    Checks c(*this, trn);
    checkTraceNumber(c, trn);

    // A trace without STC has no row of its own: its findings stand under the TRN.
    segSTC& stc = *trn.StatusInfo;
    Segment& on = fncShownOn(stc, {&trn});
    // The composites take trn as their owner, so their findings go on the TRN even when the STC is
    // present, unlike those of the other STC elements, which go on the segment chosen above.
    checkStatusComposites(c, stc, trn);
    checkStatusDate(c, stc, on);
    if (stc.STC04.empty()) c.raise(on, kStatusMissing, "STC04", kRequiredFieldMissing);
    if (stc.STC05.empty()) c.raise(on, kStatusMissing, "STC05", kRequiredFieldMissing);
    statusDate(c, on, "STC06", stc.STC06);
    c.on(on).oneOfWhenPresent("STC07", stc.STC07, {"ACH", "BOP", "CHK", "FWT", "NON"}, severity::High);
    statusDate(c, on, "STC08", stc.STC08);

    checkTraceReferences(c, trn);
    // The period is not compared with the creation date, and the answer is dropped because a
    // response trace may go without a period.
    checkTraceDates(c, trn, false);
    for (auto& svc : trn.ServiceInfoObjects) c.include(fncValidateServiceLine(svc, kind));
    return c.ok();
}

bool vld277::fncValidateServiceLine(segSVC& svc, const std::string& kind) {
    Checks c(*this, svc);
    checkServiceElements(c, svc, true);
    segSTC& stc = *svc.StatusInfo;
    checkStatusComposites(c, stc, svc);
    // A service line has only the composites and STC02 of its status checked; STC04 to STC08 are
    // looked at for the trace alone.
    checkStatusDate(c, stc, fncShownOn(stc, {&svc}));
    checkServiceReferencesAndDate(c, svc, kind);
    return c.ok();
}

}  // namespace velmora
