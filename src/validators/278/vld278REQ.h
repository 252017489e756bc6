#pragma once
// The services review request validator (278 with BHT02 "13"): the header,
// the utilization management organization, requester, subscriber,
// dependent, service provider and service levels, and their names.
//
// The first three level procedures take no level: the running indices name
// the path from the transaction set to the level under check, each owned by
// the loop of the procedure one level up. The lower levels are handed their
// HL.
#include <span>
#include <string_view>

#include "validators/validator.h"

namespace velmora {

class segHL;
class segNM1;
class segDMG;

class vld278REQ : public TransactionValidator {
public:
    // The header checks, then the UMO levels and all below.
    bool fncValidate() override;
    bool fncValidateUMO();
    bool fncValidateRequester();
    bool fncValidateSubscriber();
    bool fncValidateDependent(segHL& prmHL);
    bool fncValidateServiceProvider(segHL& prmHL);
    bool fncValidateService(segHL& prmHL);
    bool fncValidateNM1_UMO(segNM1& prmNM1);
    bool fncValidateNM1_Requestor(segNM1& prmNM1);
    bool fncValidateNM1_Subscriber(segNM1& prmNM1);
    bool fncValidateNM1_Dependent(segNM1& prmNM1);
    bool fncValidateNM1_ServiceProvider(segNM1& prmNM1);

    // The levels on the running path (1-based; 0 before the walk reaches them).
    long UMOLevelIndex = 0;
    long RequesterLevelIndex = 0;
    long SubscriberLevelIndex = 0;

private:
    using Codes = std::span<const std::string_view>;

    bool fncValidateHeader();
    // One requester level; the subscriber levels below a requester level;
    // one subscriber level, its findings on c.
    bool fncValidateRequesterLevel(segHL& hl);
    bool fncValidateSubscriber(segHL& requester);
    void fncValidateSubscriberLevel(Checks& c, segHL& hl);
    // A top level of a lower code (its parent not found) checked by the
    // checks of its code; false for a code of none.
    bool validatedByItsCode(Checks& c, segHL& hl);

    // What the organization and provider names differ in (the UMO, the
    // requester and the service provider).
    struct PartyNameRules {
        Codes entityCodes;        // NM101
        bool firstNameNeeded;     // a person (NM102 "1") with NM103 needs NM104
        Codes idQualifiers;       // NM108
        bool identifierRequired;  // NM108 and NM109 are required whatever NM108 holds
    };
    void checkPartyName(Checks& c, segNM1& nm1, const PartyNameRules& rules);

    // What the requester and service provider names differ in beyond the NM1.
    struct ProviderNameRules {
        PartyNameRules name;
        Codes references;                // REF01
        std::string_view contactLabel;  // the PER repeat label
        Codes providerCodes;             // PRV01
    };
    bool checkProviderName(segNM1& nm1, const ProviderNameRules& rules);

    // The segments of a subscriber or dependent level after its HL: traces,
    // dates, diagnoses, paperwork and the count of its names.
    void checkPatientLevel(Checks& c, segHL& hl);
    // The subscriber and dependent names' references and demographics.
    void checkPatientReferences(Checks& c, segNM1& nm1, Codes codes, long maximum);
    void checkDemographics(Checks& c, segNM1& nm1);
    // The service level's review information (UM), and its condition,
    // claim code and certification segments (CRC, CL1, CR1, CR2, CR5, CR6).
    void checkReview(Checks& c, segHL& hl);
    void checkCertifications(Checks& c, segHL& hl);
    // A child level that its parent may not hold: "Invalid Loop: <level> Level".
    void raiseInvalidLoop(Checks& c, segHL& child);
};

}  // namespace velmora
