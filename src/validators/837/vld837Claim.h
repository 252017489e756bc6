#pragma once
// What the three claim validators (professional, institutional, dental)
// share: the walk from the transaction header down the billing, subscriber
// and patient levels, and every check that differs between the guides only by
// the rows of the guide table (guide837.h). Each level's procedures live in a
// file of their own: claim_header.cpp (the header, submitter and receiver),
// claim_billing.cpp (the billing and pay-to provider level and names),
// claim_subscriber.cpp (the subscriber and patient levels).
//
// A level procedure takes no level: the running positions name the path from
// the transaction set to the level under check, each owned by the walk of the
// procedure one level up.
#include "validators/guide837.h"
#include "validators/validator.h"

namespace velmora {

class segHL;
class segNM1;

class vld837Claim : public TransactionValidator {
public:
    explicit vld837Claim(const Guide837& guide) : guide_(guide) {}

    // The header checks, then every top-level level as a billing provider
    // level and all below it; true when none raised a finding.
    bool fncValidate() final;

    const Guide837& guide() const { return guide_; }

protected:
    // The transaction header: ST, SE, BHT, the REF*87, the names of loop
    // 1000 and their counts, and whether there is any level.
    bool fncValidateHeader();
    // One name of loop 1000: a submitter (41) with its contacts or a receiver (40).
    bool fncValidateNM1_SubmitterReceiver(segNM1& prmNM1);
    // Every top-level level as a billing or pay-to provider level: HL, PRV,
    // CUR, its names and their counts, then its subscriber levels.
    bool fncValidateBillingProvider();
    // One name of a billing level: the billing (85) or pay-to (87) provider
    // with its address, references and contacts.
    bool fncValidateNM1_BillingProvider(segNM1& prmNM1);
    // The subscriber levels below the current billing level.
    bool fncValidateSubscriber();

    // The levels on the running path.
    segHL& currentBillingLevel() const;

    long BillingLevelIndex = 0;     // in TransactionSet().HierarchicalLevels
    long SubscriberLevelIndex = 0;  // in the billing level's HierarchicalLevels
    long PatientLevelIndex = 0;     // in the subscriber level's HierarchicalLevels

private:
    const Guide837& guide_;
};

}  // namespace velmora
