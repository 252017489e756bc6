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
#include <cstdint>
#include <string>

#include "segments/collections.h"
#include "validators/guide837.h"
#include "validators/validator.h"

namespace velmora {

class segCLM;
class segCR7;
class segHL;
class segLIN;
class segLQ_837;
class segLX_837;
class segNM1;
class segSBR_LOOP;
class segSVD;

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
    // The subscriber levels below a billing level, each as below.
    bool fncValidateSubscriber(segHL& billing);
    // One subscriber level: HL, SBR, the professional PAT, the names and
    // their counts, the claims, then the patient levels below it.
    bool fncValidateSubscriberLevel(segHL& hl);
    // One name of a subscriber level: the subscriber (IL), payer (PR),
    // responsible party (QD) or card holder (AO). subscriberIsPatient: the
    // level holds the claims, so the subscriber's address and DMG are needed.
    bool fncValidateNM1_Subscriber(segNM1& prmNM1, const bool& subscriberIsPatient);
    // The patient levels below a subscriber level, each as below.
    bool fncValidatePatient(segHL& subscriber);
    // One patient level: HL, PAT, the patient names and their count, the claims.
    // (kindUnknown: a level of no listed code read as a patient's below one,
    // checked for what it holds, not for what a patient's level needs)
    bool fncValidatePatientLevel(segHL& hl, bool kindUnknown = false);
    // One name of a patient level: the patient (QC) with address, DMG and
    // references.
    bool fncValidateNM1_Patient(segNM1& prmNM1);
    // --- the claim loop and below ---
    // One claim with its owner, "S" (a subscriber level's) or "D" (a patient
    // level's), checked by the claim procedure of the set's guide.
    bool fncValidateClaim(segCLM& prmCLM, const std::string& prmOwner);
    // The claim loop of each guide with the walk into its sub-loops
    // (claim_pro.cpp, claim_ins.cpp, claim_den.cpp).
    bool fncValidateClaimPRO(segCLM& prmCLM, const std::string& prmOwner);
    bool fncValidateClaimINS(segCLM& prmCLM, const std::string& prmOwner);
    bool fncValidateClaimDEN(segCLM& prmCLM, const std::string& prmOwner);
    // The accident date of a dental claim: the number its first DTP*439's
    // DTP03 begins with (whatever its format), held to 32 bits; 0 without one.
    static int32_t fncAccidentDate(const segCLM& prmCLM);
    // One home health care plan of a claim (home_health.cpp).
    bool fncValidateHomeHCPlan(segCR7& prmCR7);
    // One provider name of a claim, with the claim's owner, and one of a
    // service line (providers.cpp).
    bool fncValidateNM1_Claim(segNM1& prmNM1, const std::string& prmOwner);
    bool fncValidateNM1_ServiceLine(segNM1& prmNM1);
    // One other subscriber of a claim (other_subscriber.cpp), and one name
    // of an other subscriber: the other subscriber, payer, patient and the
    // other payer's providers (other_payer.cpp).
    bool fncValidateOtherSubscriber(segSBR_LOOP& prmSBR);
    bool fncValidateNM1_OtherSubscriber(segNM1& prmNM1);
    // One service line of a claim, checked by the line procedure of the
    // set's guide; the HI flag tells whether the professional claim had an
    // HI (service_lines_pro.cpp and service_lines_ins.cpp for the
    // professional and institutional lines, claim_den.cpp for the dental ones).
    bool fncValidateServiceLine(segLX_837& prmLX, const bool& prmHIFlag);
    bool fncValidateServiceLinePRO(segLX_837& prmLX, const bool& prmHIFlag);
    bool fncValidateServiceLineINS(segLX_837& prmLX);
    bool fncValidateServiceLineDEN(segLX_837& prmLX);
    // The drug identification and the form identification of a service
    // line (line_loops.cpp).
    bool fncValidateDrugIdentification(segLIN& prmLIN);
    bool fncValidateFormID(segLQ_837& prmLQ);
    // One line adjudication of a service line (line_adjudication.cpp).
    bool fncValidateSrvLineAdjudication(segSVD& prmSVD);
    // The claim limit of a subscriber or patient level, then each of its
    // claims with the owner given.
    bool fncValidateLevelClaims(segHL& hl, const std::string& owner);

public:
    // The earliest service date of a claim's lines as CCYYMMDD: the start of
    // the first DTP*472 of each line (D8, or the start of an RD8), the first
    // line's date replaced by any later one above 0 and smaller; 0 when no
    // line has one. A date that does not fit in 32 bits gives its line none.
    static int32_t fncFirstServiceDate(const colLX_837& lines);

private:
    const Guide837& guide_;
};

}  // namespace velmora
