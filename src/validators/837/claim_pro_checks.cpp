/*
 * Holds the professional claim's own segments against constant tables of allowed codes, labels and
 * repeat limits. Most of the public functions only pair one collection or optional segment of the
 * claim with its table and hand both to a shared checker, so a rule is usually changed in the
 * table and not in the function. The diagnoses are the exception: their elements are walked here,
 * component by component. Findings go out through the Checks passed in, and nothing is kept
 * between calls. One result travels further: whether the claim has an HI, which the claim
 * procedure passes on to its service line checks.
 */
#include "validators/837/claim_pro_checks.h"

#include <string>

#include "core/text.h"
#include "segments/claim/segCLM.h"
#include "validators/837/cert_checks.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;


// --- PWK ---
constexpr sv kReportTypes[] = {"77", "AS", "B2", "B3", "B4", "CT", "DA", "DG", "DS", "EB",
                               "MT", "NN", "OB", "OZ", "PN", "PO", "PZ", "RB", "RR", "RT"};
constexpr sv kTransmissions[] = {"AA", "BM", "EL", "EM", "FX"};
// Repeats kTransmissions without "AA", so a code added to one list has to be considered for the
// other.
constexpr sv kSentTransmissions[] = {"BM", "EL", "EM", "FX"};  // the attachment goes by another road
constexpr sv kAttachmentQualifiers[] = {"AC"};
constexpr PaperworkRows kPaperwork{{10}, kReportTypes, kTransmissions, kSentTransmissions, kAttachmentQualifiers};

// --- CN1 ---
constexpr sv kContractTypes[] = {"02", "03", "04", "05", "06", "09"};

// --- AMT ---
constexpr sv kMA[] = {"MA"};
// Used three times: as an amount kind, as a reference kind and, through kF5[0], as a coded
// reference. Changing it changes both the AMT and the REF checks.
constexpr sv kF5[] = {"F5"};
constexpr sv kNE[] = {"NE"};
constexpr RefKind kAmountKinds[] = {
    {kMA, "Credit/Debit Card Max Amount", 1},
    {kF5, "Patient Amount Paid", 1},
    {kNE, "Total Purchased Service Amount", 1},
};

// --- REF ---
constexpr sv k4N[] = {"4N"};
constexpr sv kEW[] = {"EW"};
// Both codes belong to one kind and share its limit of 2, so two "9F" and one "G1" count as three
// and exceed it.
constexpr sv kPriorAuth[] = {"9F", "G1"};
constexpr sv kF8[] = {"F8"};
constexpr sv kX4[] = {"X4"};
constexpr sv k9A[] = {"9A"};
constexpr sv k9C[] = {"9C"};
constexpr sv kLX[] = {"LX"};
constexpr sv kD9[] = {"D9"};
constexpr sv k1S[] = {"1S"};
constexpr sv kEA[] = {"EA"};
constexpr sv kP4[] = {"P4"};
constexpr RefKind kReferenceKinds[] = {
    {k4N, "Service Authorization Exception Code", 1},
    {kF5, "Mandatory Medicare (Sec. 4081) Crossover Indicator", 1},
    {kEW, "Mammography Certification Nbr", 1},
    {kPriorAuth, "Prior Authorization or Referral Nbr", 2},
    {kF8, "Original Reference Nbr (ICN/DCN)", 1},
    {kX4, "CLIA Nbr", 3},
    {k9A, "Repriced Claim Nbr", 1},
    {k9C, "Adjusted Repriced Claim Nbr", 1},
    {kLX, "Investigational Device Exemption Nbr", 1},
    {kD9, "Claim ID Nbr for CHs & Other Intermediaries", 1},
    {k1S, "Ambulatory Patient Group (APG)", 4},
    {kEA, "Medical Record Nbr", 1},
    {kP4, "Demonstration Project ID", 1},
};
constexpr sv kExceptionCodes[] = {"1", "2", "3", "4", "5", "6", "7"};
// The qualifiers are taken from the kind lists above, which keeps the two tables in step. REF02
// beside "4N" is held to "1" through "7", and beside "F5" to the yes/no codes.
constexpr CodedReference kCodedReferences[] = {{k4N[0], kExceptionCodes}, {kF5[0], kYesNo}};
constexpr ReferenceRows kReferences{.kinds = kReferenceKinds, .coded = kCodedReferences};

// --- K3, NTE ---
constexpr long kFileInfoLimit = 10;
constexpr sv kNoteCodes[] = {"ADD", "CER", "DCP", "DGN", "PMT", "TPO"};

// --- CR2 ---
constexpr int32_t kXRayNeededBefore = 20000101;

// --- CRC ---
constexpr sv kAmbulanceCert[] = {"07"};
constexpr sv kVision[] = {"E1", "E2", "E3"};
constexpr sv kHomebound[] = {"75"};
constexpr sv kEPSDT[] = {"ZZ"};
// "07" is here a condition code, while in kAmbulanceCert it is the qualifier that selects this
// list.
constexpr sv kAmbulanceConditions[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "60"};
constexpr sv kVisionConditions[] = {"L1", "L2", "L3", "L4", "L5"};
constexpr sv kHomeboundConditions[] = {"IH"};
constexpr sv kEPSDTConditions[] = {"AV", "NU", "S2", "ST"};
// Condition codes past a kind's listed positions are "Field Not Used"; a
// homebound indicator is only ever given as applying.
constexpr ConditionKind kConditionKinds[] = {
    {kAmbulanceCert, kAmbulanceConditions, 0, {3, "Ambulance Certification"}},
    {kVision, kVisionConditions, 0, {3, "Patient Condition Information: Vision"}},
    {kHomebound, kHomeboundConditions, 1, {1, "Homebound Indicator"}, true},
    {kEPSDT, kEPSDTConditions, 3, {1, "EPSDT Referral"}},
};

// --- HI, HCP ---
constexpr sv kPrincipalDiagnosis = "BK";
constexpr sv kOtherDiagnosis = "BF";
constexpr sv kClaimPricingMethods[] = {"00", "01", "02", "03", "04", "05", "07",
                                       "08", "09", "10", "11", "12", "13", "14"};
constexpr RepricingRows kRepricing{.hcp01 = kClaimPricingMethods, .repricedCodes = false};

// "HI01-1", "HI12-7".
std::string diagnosisSource(long element, int component) {
    // Only the element number is padded; the component is written as it is.
    return "HI" + fncPadLeft(std::to_string(element), 2, '0') + "-" + std::to_string(component);
}

// Qualifier and code are judged separately, so one element can raise several findings. "BK" in
// HI02 with no code gives an invalid HI02-1 and a missing HI02-2.
void checkFirstDiagnosis(Checks& c, segHI& hi) {
    // Every element position is visited, also those after an empty one; an
    // empty element raises nothing.
    for (long n = 1; n <= segHI::kComposites_; ++n) {
        const std::string qualifier = hi.HIxx_y(n, 1);
        const std::string code = hi.HIxx_y(n, 2);
        // The principal qualifier is accepted in the first element only, and the other-diagnosis
        // qualifier in every element but the first.
        if (qualifier == kPrincipalDiagnosis) {
            if (n > 1) c.raise(hi, {0, 0, 1}, diagnosisSource(n, 1), kInvalidValue);
        } else if (qualifier == kOtherDiagnosis) {
            if (n == 1) c.raise(hi, {0, 0, 1}, diagnosisSource(n, 1), kInvalidValue);
        } else if (qualifier.empty()) {
            // A code without a qualifier is reported at component 1, the part that is missing.
            if (!code.empty()) c.raise(hi, {0, 2, 1}, diagnosisSource(n, 1), kRequiredFieldMissing);
        } else {
            c.raise(hi, {0, 0, 1}, diagnosisSource(n, 1), kInvalidValue);
        }
        // Stands outside the chain above so that it also runs after an invalid qualifier.
        if (code.empty() && !qualifier.empty()) c.raise(hi, {0, 2, 1}, diagnosisSource(n, 2), kRequiredFieldMissing);
        // Runs whatever the first two components hold, so an element with nothing but a third
        // component is still reported.
        for (int k = 3; k <= segHI::kComponents; ++k)
            if (!hi.HIxx_y(n, k).empty()) c.raise(hi, {0, 2, 2}, diagnosisSource(n, k), kFieldNotUsed);
    }
}

}  // namespace

void checkClaimPaperwork(Checks& c, segCLM& clm) { checkPaperwork(c, clm, clm.Paperworks, kPaperwork); }

void checkClaimContract(Checks& c, segCLM& clm) {
    // An absent CN1 yields a null pointer and raises nothing, as with the other optional segments
    // below.
    if (segCN1* cn1 = clm.SegmentCN1.found()) fncCheckCode(c, *cn1, "CN101", cn1->CN101, kContractTypes);
}

void checkClaimAmounts(Checks& c, segCLM& clm) { checkAmounts(c, clm, clm.Amounts, kAmountKinds); }

void checkClaimReferences(Checks& c, segCLM& clm) {
    checkReferences(c, clm, clm.AdditionalIDs, kReferences);
}

void checkClaimFileInfo(Checks& c, segCLM& clm) { checkFileInfo(c, clm, clm.FileInfoObjects, {kFileInfoLimit}); }

void checkClaimNotes(Checks& c, segCLM& clm) { checkNotes(c, clm, clm.Notes, {1}, kNoteCodes); }

void checkClaimAmbulance(Checks& c, segCLM& clm) {
    if (auto* cert = clm.AmbulanceCert.found()) checkAmbulanceCert(c, *cert, {});
}

// The date is compared as a year-month-day number and the bound is exclusive: 19991231 passes true
// to the certification check, 20000101 passes false.
void checkClaimChiropractic(Checks& c, segCLM& clm, int32_t firstServiceDate) {
    if (auto* cert = clm.ChiropracticCert.found())
        checkChiropracticCert(c, *cert, firstServiceDate < kXRayNeededBefore);
}

void checkClaimConditions(Checks& c, segCLM& clm) {
    checkConditions(c, clm, clm.ConditionsIndicators, kConditionKinds);
}

// Items are numbered from 1. With three HI segments, the count of 3 is held against the limit of
// 1, the first is checked in detail, and the second and third each get a finding of their own
// without their elements being read.
bool checkClaimDiagnoses(Checks& c, segCLM& clm) {
    bool any = false;
    const long count = clm.HI_Records.Count();
    fncCheckRepeat(c, clm, "HI", count, {1});
    for (long i = 1; i <= count; ++i) {
        segHI& hi = clm.HI_Records.Item(i);
        any = true;
        if (i == 1) checkFirstDiagnosis(c, hi);
        else c.raise(hi, {2, 2, 1}, "HI", "Segment Exceeds Repeat Value");
    }
    // Tells that an HI is present, not that it is valid: a first HI full of findings still gives
    // true.
    return any;
}

void checkClaimPricing(Checks& c, segCLM& clm) {
    if (auto* pricing = clm.PricingInfo.found()) checkRepricing(c, *pricing, kRepricing);
}

}  // namespace velmora
