#pragma once
// What the eligibility inquiry (270) and response (271) validators share:
// the walk down the hierarchical levels (information source, information
// receiver, subscriber, dependent), the transaction header, and the checks
// of the source and receiver levels and names. Each set gives its code lists
// and grades as data and its own name and inquiry or benefit checks.
//
// A level procedure takes no level: the running indices name the path from
// the transaction set to the level under check, each owned by the loop of
// the procedure one level up.
#include <string_view>

#include "validators/validator.h"
#include "validators/270_271/eligibility_checks.h"

namespace velmora {

class segHL;
class segNM1;

// How a subscriber or dependent level is checked.
struct LevelRules {
    Codes hl03;                 // empty: only required
    Grade hl03Invalid;
    Codes hl04;                 // empty: only required
    Grade hl04Invalid;
    long traceLimit;            // 0: no limit
    std::string_view traceRepeatLabel;  // after "Segment Repeat Count Exceeded: "
    Codes trn01;
    std::string_view nameRepeatLabel;
};

// What differs between the two sets above the subscriber level.
struct EligibilityRules {
    Codes bht02;
    bool bht06Checked;           // "RT", "RU" or empty
    bool bhtRowsWithoutBHT;      // the BHT elements are checked when the BHT is missing
    Codes topHL04;               // the source and receiver levels
    bool sourceNameNM103Required;
    bool sourceIDWithoutNumberInvalid;  // NM108 "24"/"FI" with an empty NM109 is invalid too
    bool receiverNM107OnlyForOrganization;
    std::string_view receiverIDWarning;  // after the qualifier's description
    LevelRules subscriber;
    LevelRules dependent;
};

class vldEligibility : public TransactionValidator {
public:
    explicit vldEligibility(const EligibilityRules& rules) : rules_(rules) {}

    // The header checks, then the information source levels and all below.
    bool fncValidate() final;
    // The dependent levels of a subscriber level; one dependent level.
    bool fncValidateDependent(segHL& subscriber);
    bool fncValidateDependentLevel(segHL& hl);
    virtual bool fncValidateNM1_Dependent(segNM1& prmNM1) = 0;

protected:
    bool fncValidateHeader();
    bool fncValidateInfoSource();
    bool fncValidateNM1_InfoSource(segNM1& nm1);
    // The receiver levels below a source level; one receiver level.
    bool fncValidateInfoReceiver(segHL& source);
    bool fncValidateReceiverLevel(segHL& hl);
    bool fncValidateNM1_InfoReceiver(segNM1& nm1);
    // The subscriber levels below a receiver level; one subscriber level.
    bool fncValidateSubscriber(segHL& receiver);
    bool fncValidateSubscriberLevel(segHL& hl);
    virtual bool fncValidateNM1_Subscriber(segNM1& nm1) = 0;

    // The set's own hooks. The source level's request validations and the
    // source name's references, contacts and request validations (271).
    virtual void checkSourceLevel(Checks&, segHL&) {}
    virtual void checkSourceName(Checks&, segNM1&) {}
    // The groups of a receiver name after its references.
    virtual void checkReceiverName(Checks& c, segNM1& nm1) = 0;
    // The inquiries or benefits of a subscriber ('S') or dependent ('D') name
    // of level hl, right after the name's own check.
    virtual bool fncValidateNameLoops(segHL& hl, segNM1& nm1, char prmLevel) = 0;

private:
    // The HL, its traces and the count of its names.
    void checkLevel(Checks& c, segHL& hl, const LevelRules& rules);

    const EligibilityRules& rules_;
};

}  // namespace velmora
