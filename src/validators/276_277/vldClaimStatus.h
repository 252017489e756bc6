#pragma once
// What the claim status request (276) and response (277) validators share:
// the header, the walk down the hierarchical levels (information source,
// receiver, service provider, subscriber, dependent) with their names, and
// the parts of a claim status trace and its service lines that both check
// alike. The request and the response differ by the rules below and by
// their own trace and service line checks.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "segments/envelope/segST.h"
#include "validators/validator.h"

namespace velmora {

// The texts of the claim status findings (in their own namespace: other
// validators name some of the same texts).
namespace claim_status {
inline constexpr std::string_view kMissingInfoSourceLevel =
    "Required Segment Missing: Information Source Hierarchical Level";
inline constexpr std::string_view kStartAfterCreation = "Start Date occurs after Transaction Creation Date";
inline constexpr std::string_view kServiceLineLoopMissing = "Required Loop Missing: Service Line Information";
inline constexpr std::string_view kNotUsedUnlessPatient = "Not used when subscriber is not the patient";
}  // namespace claim_status

// A reference qualifier a trace accepts, with its repeat label (one each).
struct TraceReference {
    std::string_view code;
    std::string_view label;
};

class vldClaimStatus : public TransactionValidator {
public:
    // Where the request and the response differ outside their traces.
    struct Rules {
        std::string_view st01;               // "276", "277"
        std::string_view bht02;              // "13", "08"
        bool request;                        // BHT03/BHT06 unused, NM104 of persons, the DMG warning
        int providerFIMissingSeverity;       // NM109 missing under NM108 "FI" on the provider name
        std::span<const TraceReference> traceReferences;  // the REF01 codes of a trace, in count order
        std::string_view trn01;              // "1", "2"
    };

    explicit vldClaimStatus(const Rules& rules) : rules_(rules) {}

    // The header, then the levels whatever the header gave; true when no
    // finding was raised anywhere.
    bool fncValidate() override;

protected:
    // The request's and the response's own checks of one trace (claim kind
    // "S" when the subscriber is the patient) and of one service line.
    virtual bool fncValidateClaimStatus(segTRN& trn, const std::string& kind) = 0;
    virtual bool fncValidateServiceLine(segSVC& svc, const std::string& kind) = 0;

    // --- rows both traces share ---------------------------------------------------
    // TRN01 to TRN04.
    void checkTraceNumber(Checks& c, segTRN& trn);
    // Every REF of the trace, then one repeat finding per code and the total.
    void checkTraceReferences(Checks& c, segTRN& trn);
    // Every DTP of the trace (claim service period "232"), then the repeat
    // finding. Answers whether the trace holds a "232".
    bool checkTraceDates(Checks& c, segTRN& trn, bool compareWithCreation);
    // The SVC elements; the response requires SVC03, the request does not use it.
    void checkServiceElements(Checks& c, segSVC& svc, bool paymentRequired);
    // The service line's REF*FJ segments and its DTP*472.
    void checkServiceReferencesAndDate(Checks& c, segSVC& svc, const std::string& kind);

    const Rules& rules() const { return rules_; }

private:
    bool fncValidateHeader();
    bool fncValidateInfoSource();
    bool fncValidateNM1_InfoSource(segNM1& nm1);
    // The levels below a level, each by the function of one level of their
    // kind; a level whose parent is not found is checked by its own code.
    bool fncValidateInfoReceiver(segHL& source);
    bool fncValidateReceiverLevel(segHL& hl);
    bool fncValidateNM1_InfoReceiver(segNM1& nm1);
    bool fncValidateProvider(segHL& receiver);
    bool fncValidateProviderLevel(segHL& hl);
    bool fncValidateNM1_Provider(segNM1& nm1);
    bool fncValidateSubscriber(segHL& provider);
    // patient and kind: the claim kind the level's first name gives, kept
    // from the level before where it has no name
    bool fncValidateSubscriberLevel(segHL& hl, bool& patient, std::string& kind);
    bool fncValidateNM1_Subscriber(segNM1& nm1);
    bool fncValidateDependent(segHL& subscriber);
    // (kindUnknown: a level of no listed code read as a dependent's below one,
    // checked for what it holds, not for what a dependent's level needs)
    bool fncValidateDependentLevel(segHL& hl, bool kindUnknown = false);
    bool fncValidateNM1_Dependent(segNM1& nm1);
    // A level of a code below the top one checked by the function of its
    // code (a level whose parent is not found); false for a code of none.
    bool validatedByItsCode(Checks& c, segHL& hl);

    // Checks every name of a level with check, then raises the level's
    // finding when none has one of the codes, or when more than one has.
    void walkNames(Checks& c, segHL& hl, bool (vldClaimStatus::*check)(segNM1&),
                   std::initializer_list<std::string_view> codes, std::string_view missing, std::string_view label);

    // One DTP of a trace or a service line: the qualifier, and for it the
    // format and the RD8 range; the start is compared with BHT04 when asked.
    void checkPeriod(Checks& c, segDTP& dtp, std::string_view qualifier, bool compareWithCreation);
    // The payer name's contacts.
    void checkPayerContacts(Checks& c, segNM1& nm1);
    // The DMG element rows of a subscriber or dependent.
    void checkDemographics(Checks& c, segDMG& dmg);

    Rules rules_;
};

}  // namespace velmora
