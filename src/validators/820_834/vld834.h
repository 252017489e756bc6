#pragma once
// The benefit enrollment validator (834): the header with its sponsor, payer
// and broker names; every member with its references, dates, names and
// disability; each health coverage with its dates, amounts, references and
// cards, and below it the provider loops and the coordination of benefits
// loops. Element formats were checked while parsing; here code values,
// required elements, dates, repeat limits and the trailer are checked.
#include "validators/validator.h"

namespace velmora {

class Segment;
class segCOB;
class segHD;
class segLX_834;
class segNM1;

class vld834 : public TransactionValidator {
public:
    // The header, then every member; both always run.
    bool fncValidate() override;

private:
    bool fncValidateHeader();
    bool fncValidateMember();
    bool fncValidateMemberName(segNM1& name);
    bool fncValidateHealthCoverage(segHD& coverage);
    bool fncValidateProviderInfo(segLX_834& provider);
    // shownOn: where the findings of the name go (the LX when the loop has no NM1).
    bool fncValidateNM1_Provider(segNM1& name, Segment& shownOn);
    bool fncValidateCOB(segCOB& cob);
};

}  // namespace velmora
