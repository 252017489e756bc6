#pragma once
// The claim status response (277): the shared levels and names, and the
// response's claim status traces (TRN, STC, REF, DTP*232) with their
// service lines (SVC, STC, REF*FJ, DTP*472).
#include "validators/276_277/vldClaimStatus.h"

namespace velmora {

class vld277 : public vldClaimStatus {
public:
    vld277();

protected:
    bool fncValidateClaimStatus(segTRN& trn, const std::string& kind) override;
    bool fncValidateServiceLine(segSVC& svc, const std::string& kind) override;

private:
    // The three status composites of an STC, with their findings on the
    // segment that owns it.
    void checkStatusComposites(Checks& c, const segSTC& stc, Segment& owner);
    // STC02: required, a real date.
    void checkStatusDate(Checks& c, segSTC& stc, Segment& on);
};

}  // namespace velmora
