#include "validators/276_277/vld277.h"

#include <algorithm>

#include "validators/276_277/claim_status_checks.h"
#include "validators/missing.h"
#include "validators/readers.h"

namespace velmora {

using namespace claim_status;

namespace {

using sv = std::string_view;

constexpr sv kEntityCodes[] = {
    "13", "17", "1E", "1G", "1H", "1I", "1O", "1P", "1Q", "1R", "1S", "1T", "1U", "1V", "1W", "1X", "1Y", "1Z",
    "28", "2A", "2B", "2E", "2I", "2K", "2P", "2Q", "2S", "2Z", "30", "36", "3A", "3C", "3D", "3E", "3F", "3G",
    "3H", "3I", "3J", "3K", "3L", "3M", "3N", "3O", "3P", "3Q", "3R", "3S", "3T", "3U", "3V", "3W", "3X", "3Y",
    "3Z", "40", "43", "44", "4A", "4B", "4C", "4D", "4E", "4F", "4G", "4H", "4I", "4J", "4K", "4L", "4M", "4N",
    "4O", "4P", "4Q", "4R", "4S", "4U", "4V", "4W", "4X", "4Y", "4Z", "5A", "5B", "5C", "5D", "5E", "5F", "5G",
    "5H", "5I", "5J", "5K", "5L", "5M", "5N", "5O", "5P", "5Q", "5R", "5S", "5T", "5U", "5V", "5W", "5X", "5Y",
    "5Z", "61", "6A", "6B", "6C", "6D", "6E", "6F", "6G", "6H", "6I", "6J", "6K", "6L", "6M", "6N", "6O", "6P",
    "6Q", "6R", "6S", "6U", "6V", "6W", "6X", "6Y", "71", "72", "73", "74", "77", "7C", "80", "82", "84", "85",
    "87", "95", "CK", "CZ", "D2", "DD", "DJ", "DK", "DN", "DO", "DQ", "E1", "E2", "E7", "E9", "FA", "FD", "FE",
    "G0", "G3", "GB", "GD", "GI", "GJ", "GK", "GM", "GY", "HF", "HH", "I3", "IJ", "IL", "IN", "LI", "LR", "MR",
    "OB", "OD", "OX", "P0", "P2", "P3", "P4", "P6", "P7", "PT", "PV", "PW", "QA", "QB", "QC", "QD", "QE", "QH",
    "QK", "QL", "QN", "QO", "QS", "QV", "QY", "RC", "RW", "S4", "SJ", "SU", "T4", "TQ", "TT", "TU", "UH", "X3",
    "X4", "X5", "ZZ",
};
static_assert(std::size(kEntityCodes) == 219);
static_assert(std::is_sorted(std::begin(kEntityCodes), std::end(kEntityCodes)));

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
    if (!value.empty() && !fncIsD8(value)) c.raise(on, kInvalid, source, kInvalidDateValue);
}

}  // namespace

std::span<const std::string_view> statusEntityCodes() { return kEntityCodes; }

vld277::vld277() : vldClaimStatus(kResponse) {}

void vld277::checkStatusComposites(Checks& c, const segSTC& stc, Segment& owner) {
    struct Composite {
        sv name;
        long number;
        std::string (segSTC::*component)(long) const;
    };
    static constexpr Composite kComposites[] = {
        {"STC01", 1, &segSTC::fncGET_STC01_CompFieldValue},
        {"STC10", 10, &segSTC::fncGET_STC10_CompFieldValue},
        {"STC11", 11, &segSTC::fncGET_STC11_CompFieldValue},
    };
    for (const auto& k : kComposites) {
        const std::string category = (stc.*k.component)(1);
        const std::string status = (stc.*k.component)(2);
        const std::string entity = (stc.*k.component)(3);
        if (stc.fncCompFieldCount(k.number) == 0) continue;
        const std::string name(k.name);
        if (category.empty())
            c.raise(owner, {level::Element, etype::Syntax, severity::Medium}, name + "-1", kRequiredFieldMissing);
        if (status.empty())
            c.raise(owner, {level::Element, etype::Syntax, severity::Medium}, name + "-2", kRequiredFieldMissing);
        if (!entity.empty() && !std::binary_search(std::begin(kEntityCodes), std::end(kEntityCodes), sv(entity)))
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
    checkStatusComposites(c, stc, trn);
    checkStatusDate(c, stc, on);
    if (stc.STC04.empty()) c.raise(on, kStatusMissing, "STC04", kRequiredFieldMissing);
    if (stc.STC05.empty()) c.raise(on, kStatusMissing, "STC05", kRequiredFieldMissing);
    statusDate(c, on, "STC06", stc.STC06);
    c.on(on).oneOfWhenPresent("STC07", stc.STC07, {"ACH", "BOP", "CHK", "FWT", "NON"}, severity::High);
    statusDate(c, on, "STC08", stc.STC08);

    checkTraceReferences(c, trn);
    checkTraceDates(c, trn, false);
    for (auto& svc : trn.ServiceInfoObjects) c.include(fncValidateServiceLine(svc, kind));
    return c.ok();
}

bool vld277::fncValidateServiceLine(segSVC& svc, const std::string& kind) {
    Checks c(*this, svc);
    checkServiceElements(c, svc, true);
    segSTC& stc = *svc.StatusInfo;
    checkStatusComposites(c, stc, svc);
    checkStatusDate(c, stc, fncShownOn(stc, {&svc}));
    checkServiceReferencesAndDate(c, svc, kind);
    return c.ok();
}

}  // namespace velmora
