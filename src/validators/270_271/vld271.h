#pragma once
// The eligibility response validator (271): the frame and the levels it
// shares with the inquiry, the request validations, references and contacts
// of the source and receiver names, the subscriber and dependent names, every
// benefit (EB) with its deliveries, references, dates, request validations,
// messages and industry codes, and the benefit related entities in their
// LS/LE wrappers.
#include <string_view>

#include "validators/270_271/vldEligibility.h"

namespace velmora {

class segEB;
class segLS;

class vld271 : public vldEligibility {
public:
    vld271();
    bool fncValidateNM1_Dependent(segNM1& prmNM1) override;
    // An AAA ahead of a benefit's EB: by the benefit's lists.
    bool fncCheckAsOwnOf(Checks& c, Segment& segment, Segment& loop) override;

private:
    bool fncValidateNM1_Subscriber(segNM1& nm1) override;
    bool fncValidateEB_Subscriber(segEB& eb, std::string_view prmLevel);
    bool fncValidateEB_Dependent(segEB& eb, std::string_view prmLevel);
    bool fncValidateBenefitEntity(segLS& ls);

    // What the subscriber and dependent names differ in.
    struct NameRules {
        std::string_view entityCode;  // NM101
        Codes references;             // REF01
        Codes rejectReasons;          // AAA03
        std::string_view member;      // INS01
        Codes relationships;          // INS02
        Codes dates;                  // DTP01
        bool dependent;  // pair findings on the name, DMG03 required, DMG04-06 unchecked, dates limited
    };
    bool checkName(segNM1& nm1, const NameRules& rules);

    // What the benefits of a subscriber and of a dependent differ in.
    struct BenefitRules {
        Codes coverageLevels;  // EB02
        Codes otherPayers;     // REF01 of an EB01 "R"
        Codes dates;           // DTP01
    };
    bool checkBenefit(segEB& eb, const BenefitRules& rules);

    void checkSourceLevel(Checks& c, segHL& hl) override;
    void checkSourceName(Checks& c, segNM1& nm1) override;
    void checkReceiverName(Checks& c, segNM1& nm1) override;
    bool fncValidateNameLoops(segHL& hl, segNM1& nm1, char prmLevel) override;
};

}  // namespace velmora
