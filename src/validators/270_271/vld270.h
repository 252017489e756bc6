#pragma once
// The eligibility inquiry validator (270): the frame and the levels it shares
// with the response, the subscriber and dependent names with their
// references, address, provider, demographics, member detail and dates, and
// every inquiry (EQ) with its amount, industry codes, reference and date.
#include <string_view>

#include "validators/270_271/vldEligibility.h"

namespace velmora {

class segEQ;

class vld270 : public vldEligibility {
public:
    vld270();
    bool fncValidateNM1_Dependent(segNM1& prmNM1) override;

private:
    bool fncValidateNM1_Subscriber(segNM1& nm1) override;
    // One inquiry loop; the level letter ("S" or "D") changes nothing.
    bool fncValidateEQ(segEQ& eq, std::string_view prmLevel);

    // What the subscriber and dependent names differ in.
    struct NameRules {
        std::string_view entityCode;  // NM101
        Codes references;             // REF01
        std::string_view member;      // INS01
        Codes relationships;          // INS02
        bool dependent;               // DMG03 required; no INS17
    };
    bool checkName(segNM1& nm1, const NameRules& rules);

    void checkReceiverName(Checks& c, segNM1& nm1) override;
    bool fncValidateNameLoops(segHL& hl, segNM1& nm1, char prmLevel) override;
};

}  // namespace velmora
