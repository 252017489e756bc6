#pragma once
// The claim status request (276): the shared levels and names, and the
// request's claim status traces (TRN, REF, AMT, DTP*232) with their service
// lines (SVC, REF*FJ, DTP*472).
#include "validators/276_277/vldClaimStatus.h"

namespace velmora {

class vld276 : public vldClaimStatus {
public:
    vld276();

protected:
    bool fncValidateClaimStatus(segTRN& trn, const std::string& kind) override;
    bool fncValidateServiceLine(segSVC& svc, const std::string& kind) override;
};

}  // namespace velmora
