// The dental claim loop (2300), the walk into its sub-loops, and the dental
// service line (2400).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "segments/claim/segCLM.h"
#include "segments/claim/segLX_837.h"
#include "validation/element_checks.h"
#include "validators/835/remit_checks.h"  // Tally, fncSumText
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"
#include "validators/readers.h"

namespace velmora {

namespace {

using sv = std::string_view;
using remit::Tally;

// Grades by severity: "Required Field Missing" (Element, Syntax) and
// "Invalid Value" (Element, CodeList).
constexpr Grade kMissingCritical{0, 2, 0};
constexpr Grade kMissingHigh{0, 2, 1};
constexpr Grade kMissingMedium{0, 2, 2};
constexpr Grade kInvalidHigh{0, 0, 1};
constexpr Grade kInvalidMedium{0, 0, 2};
constexpr Grade kSyntaxHigh{0, 2, 1};  // an "Invalid Value" the guide grades as syntax
constexpr Grade kLoopHigh{1, 2, 1};    // repeat counts

constexpr CodeRule kRequiredHigh{true, kMissingHigh, kInvalidHigh};
constexpr CodeRule kOptionalHigh{false, kMissingHigh, kInvalidHigh};
constexpr CodeRule kRequiredMedium{true, kMissingMedium, kInvalidMedium};
constexpr CodeRule kOptionalMedium{false, kMissingMedium, kInvalidMedium};
// Codes whose off-list values the guide reports as syntax faults.
constexpr CodeRule kRequiredSyntax{true, kMissingHigh, kSyntaxHigh};
constexpr CodeRule kOptionalSyntax{false, kMissingHigh, kSyntaxHigh};

// --- the claim's rows ---------------------------------------------------------------

constexpr sv kFacilityCodes[] = {"03", "04", "05", "06", "07", "08", "09", "11", "12", "20", "21", "22", "31", "35"};
constexpr sv kAssignmentCodes[] = {"A", "C", "P"};
constexpr sv kOtherCauses[] = {"EM", "OA"};
constexpr sv kSpecialPrograms[] = {"01", "02", "03", "05"};
constexpr sv kSubmissionReasons[] = {"PB"};
constexpr sv kDelayReasons[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};

// The claim's dates by DTP01, in the order their counts are tested; the
// accident date (439) also answers for an auto accident.
constexpr sv kAdmission[] = {"435"}, kDischarge[] = {"096"}, kReferral[] = {"330"}, kAccident[] = {"439"},
             kAppliance[] = {"452"}, kService[] = {"472"};
constexpr RefKind kClaimDates[] = {
    {kAdmission, "Date - Admission", 1},   {kDischarge, "Date - Discharge", 1},
    {kReferral, "Date - Referral", 1},     {kAccident, "Date - Accident", 1},
    {kAppliance, "Date - Appliance Placement", 5}, {kService, "Date - Service", 1},
};
constexpr size_t kAccidentRow = 3;

// Tooth numbers 1 to 32 without leading zeros, and the primary teeth A to T.
constexpr sv kToothNumbers[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13",
                                "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26",
                                "27", "28", "29", "30", "31", "32", "A",  "B",  "C",  "D",  "E",  "F",  "G",
                                "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",  "P",  "Q",  "R",  "S",  "T"};
constexpr sv kToothStatus[] = {"E", "I", "M"};

constexpr sv kAttachmentTypes[] = {"B4", "DA", "DG", "EB", "OB", "OZ", "P6", "RB", "RR"};
constexpr sv kTransmissionCodes[] = {"AA", "BM", "EL", "EM", "FX"};
constexpr sv kSentTransmissions[] = {"BM", "EL", "EM", "FX"};  // the paperwork is on its way
constexpr sv kAC[] = {"AC"};

constexpr sv kPatientPaid[] = {"F5"}, kCardMaximum[] = {"MA"};
constexpr RefKind kClaimAmounts[] = {
    {kPatientPaid, "Patient Amount Paid", 1},
    {kCardMaximum, "Credit/Debit Card - Maximum Amount", 1},
};

constexpr sv kPredetermination[] = {"G3"}, kAuthorizationException[] = {"4N"}, kOriginalReference[] = {"F8"},
             kPriorAuthorization[] = {"9F", "G1"}, kClearinghouseId[] = {"D9"};
constexpr RefKind kClaimRefs[] = {
    {kPredetermination, "Predetermination Identification", 5},
    {kAuthorizationException, "Service Authorization Exception Code", 1},
    {kOriginalReference, "Original Reference Number (ICN/DCN)", 1},
    {kPriorAuthorization, "Prior Authorization or Referral Nbr", 2},
    {kClearinghouseId, "Claim ID Nbr for Clearinghouses and Other Transmission Intermediaries", 1},
};
constexpr sv kExceptionCodes[] = {"1", "2", "3", "4", "5", "6", "7"};

constexpr sv kReferring[] = {"DN", "P3"}, kRendering[] = {"82"}, kFacility[] = {"FA"};
constexpr RefKind kClaimNames[] = {
    {kReferring, "Referring Provider Name", 2},
    {kRendering, "Rendering Provider Name", 1},
    {kFacility, "Service Facility Location", 1},
};

constexpr long kToothSummaryLimit = 35;
constexpr long kClaimPaperworkLimit = 10;
constexpr long kClaimNoteLimit = 20;
constexpr long kOtherSubscriberLimit = 10;
constexpr long kServiceLineLimit = 50;

// --- the service line's rows --------------------------------------------------------

constexpr sv kAD[] = {"AD"};
constexpr sv kPlacesOfService[] = {"11", "12", "21", "22", "31", "35"};
constexpr sv kOralCavities[] = {"00", "01", "02", "09", "10", "20", "30", "40", "L", "R"};
constexpr sv kProsthesisCodes[] = {"I", "R"};
constexpr sv kJP[] = {"JP"};
constexpr sv kToothSurfaces[] = {"B", "D", "F", "I", "L", "M", "O"};
constexpr sv kAnesthesiaUnits[] = {"BF", "EM", "HM", "HO", "HP", "P3", "P4", "P5", "SG"};

constexpr sv kPriorPlacement[] = {"441"}, kReplacement[] = {"446"};
constexpr RefKind kLineDates[] = {
    {kService, "Date - Service", 1},
    {kPriorPlacement, "Date - Prior Placement", 1},
    {kAppliance, "Date - Appliance Placement", 1},
    {kReplacement, "Date - Replacement", 1},
};
constexpr sv kLineItemControl[] = {"6R"};
constexpr RefKind kLineRefs[] = {
    {kPredetermination, "Service Predetermination Identification", 1},
    {kPriorAuthorization, "Prior Authorization or Referral Number", 2},
    {kLineItemControl, "Line Item Control Number", 1},
};
constexpr sv kApproved[] = {"AAE"}, kSalesTax[] = {"T"};
constexpr RefKind kLineAmounts[] = {
    {kApproved, "Approved Amount", 1},
    {kSalesTax, "Sales Tax Amount", 1},
};
constexpr sv kOtherPayerReferral[] = {"PR"}, kAssistantSurgeon[] = {"DD"};
constexpr RefKind kLineNames[] = {
    {kRendering, "Rendering Provider Name", 1},
    {kOtherPayerReferral, "Other Payer Prior Authorization or Referral Number", 1},
    {kAssistantSurgeon, "Assistant Surgeon Secondary Name", 1},
};

constexpr long kToothLimit = 32;
constexpr long kAnesthesiaLimit = 5;
constexpr long kLineNoteLimit = 10;
constexpr long kAdjudicationLimit = 25;

// --- shared shapes -------------------------------------------------------------------

// A date written as CCYYMMDD: the number the text begins with (blanks skipped,
// rounded to a whole number) must have eight digits and name a real date,
// leap years by the full year. Texts without a leading number, numbers of
// another length and numbers beyond any range are no date; nothing throws.
bool isDateValue(sv text) {
    const std::optional<long long> n = fncLeadingNumber(text);
    if (!n || *n < 10000001 || *n > 99999999) return false;
    return fncIsValidD8(std::to_string(*n));
}

// DTP03 of a D8 date: required, a real date.
void checkDate(Checks& c, segDTP& dtp) {
    if (dtp.DTP03.empty()) c.raise(dtp, kMissingHigh, "DTP03", kRequiredFieldMissing);
    else if (!isDateValue(dtp.DTP03)) c.raise(dtp, kInvalidHigh, "DTP03", kInvalidDate);
}

// A code that is counted by its kind: empty is "Required Field Missing", a
// code of no kind "Invalid Value"; a code of a kind counts there. Answers
// whether it was counted.
bool checkCountedCode(Checks& c, Segment& on, sv source, sv value, Tally& kinds) {
    if (value.empty()) {
        c.raise(on, kMissingHigh, source, kRequiredFieldMissing);
        return false;
    }
    if (kinds.count(value)) return true;
    c.raise(on, kInvalidHigh, source, kInvalidValue);
    return false;
}

// The components 1 to the last one written of a composite (SV304, TOO03):
// listed codes pass, an empty first component is missing, any other value
// "Invalid Value" under "SV304-2" and so on. All graded Syntax, High.
template <class Read>
void checkComponents(Checks& c, Segment& on, sv element, long count, Read component, std::span<const sv> codes) {
    for (long n = 1; n <= count; ++n) {
        const std::string value = component(n);
        if (isOneOf(value, codes)) continue;
        const std::string source = std::string(element) + "-" + std::to_string(n);
        if (value.empty()) {
            if (n == 1) c.raise(on, kSyntaxHigh, source, kRequiredFieldMissing);
        } else {
            c.raise(on, kSyntaxHigh, source, kInvalidValue);
        }
    }
}

// Every AMT of a loop: AMT01 one of the kinds' codes, counted; AMT02
// required. Then the kinds above their limits, on the loop's segment.
void checkAmounts(Checks& c, Segment& owner, colAMT& amounts, std::span<const RefKind> kinds) {
    Tally counted(kinds);
    for (segAMT& amt : amounts) {
        checkCountedCode(c, amt, "AMT01", amt.AMT01, counted);
        fncCheckRequired(c, amt, "AMT02", amt.AMT02, kMissingHigh);
    }
    counted.raiseExceeded(c, owner, kLoopHigh, "AMT");
}

// Every REF of a loop: REF01 one of the kinds' codes, counted; REF02 as the
// loop checks it; REF03 not used. Then the kinds above their limits.
template <class CheckREF02>
void checkRefs(Checks& c, Segment& owner, colREF& refs, std::span<const RefKind> kinds, CheckREF02 ref02) {
    Tally counted(kinds);
    for (segREF& ref : refs) {
        checkCountedCode(c, ref, "REF01", ref.REF01, counted);
        ref02(ref);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
    counted.raiseExceeded(c, owner, kLoopHigh, "REF");
}

// The notes of a loop: one finding on the loop's segment above the limit,
// then NTE01 "ADD" and NTE02 of every note.
void checkNotes(Checks& c, Segment& owner, colNTE& notes, long limit) {
    fncCheckRepeat(c, owner, "NTE", notes.Count(), {limit});
    for (segNTE& nte : notes) {
        fncCheckCode(c, nte, "NTE01", nte.NTE01, {"ADD"}, kRequiredHigh);
        fncCheckRequired(c, nte, "NTE02", nte.NTE02, kMissingHigh);
    }
}

// The names of a loop, each handed to its procedure first and then counted
// by NM101 (a name of no kind is not counted); then the kinds above their limits.
template <class Validate>
void checkNames(Checks& c, Segment& owner, colNM1& names, std::span<const RefKind> kinds, Validate validate) {
    Tally counted(kinds);
    for (segNM1& nm1 : names) {
        c.include(validate(nm1));
        counted.count(nm1.roleCode());
    }
    counted.raiseExceeded(c, owner, kLoopHigh, "NM1");
}

// --- the claim's groups --------------------------------------------------------------

// CLM02 against the charges of the service lines, summed exactly. A CLM02
// that begins with no number reads 0; a sum or a total past the money range
// never matches.
void checkClaimTotal(Checks& c, segCLM& clm) {
    if (clm.CLM02.empty()) {
        c.raise(clm, kMissingCritical, "CLM02", kRequiredFieldMissing);
        return;
    }
    MoneySum sum;
    for (const segLX_837& line : clm.ServiceLineNbrs) sum += fncLeadingAmount(line.DentalService->SV302);
    if (!sum.equals(fncLeadingAmount(clm.CLM02)))
        c.raise(clm, {0, 1, 1}, "CLM02",
                "Service lines sum (" + remit::fncSumText(sum) + ") <> total charge amount for the claim (" +
                    clm.CLM02 + ")");
}

// CLM11, the related causes: answers whether one of the first three is an
// auto accident ("AA").
bool checkRelatedCauses(Checks& c, segCLM& clm, int32_t accidentDate) {
    if (clm.fncCompFieldCount(11) == 0) return false;
    bool autoAccident = false;
    for (long n = 1; n <= 3; ++n) {
        const std::string cause = clm.fncGET_CLM11_CompFieldValue(n);
        if (cause == "AA") {
            autoAccident = true;
        } else if (cause.empty()) {
            if (n == 1 && accidentDate > 0) c.raise(clm, kMissingMedium, "CLM11-1", kRequiredFieldMissing);
        } else if (!isOneOf(cause, kOtherCauses)) {
            c.raise(clm, kInvalidMedium, "CLM11-" + std::to_string(n), kInvalidValue);
        }
    }
    if (autoAccident && clm.fncGET_CLM11_CompFieldValue(4).empty())
        c.raise(clm, kMissingMedium, "CLM11-4", kRequiredFieldMissing);
    return autoAccident;
}

// One date of the claim: its kind (counted), its format and its date; a
// service date may be a range.
void checkClaimDate(Checks& c, segDTP& dtp, Tally& kinds) {
    if (!checkCountedCode(c, dtp, "DTP01", dtp.DTP01, kinds)) return;
    if (dtp.DTP02 == "D8") {
        checkDate(c, dtp);
    } else if (dtp.DTP02 == "RD8" && dtp.DTP01 == "472") {
        const RD8Halves range = fncRD8Halves(dtp.DTP03);
        if (!isDateValue(range.from) || !isDateValue(range.to)) c.raise(dtp, kInvalidHigh, "DTP03", kInvalidDate);
    } else if (dtp.DTP02.empty()) {
        c.raise(dtp, kMissingHigh, "DTP02", kRequiredFieldMissing);
    } else {
        c.raise(dtp, kInvalidHigh, "DTP02", kInvalidValue);
    }
}

void checkClaimDates(Checks& c, segCLM& clm, bool autoAccident) {
    Tally kinds(kClaimDates);
    for (segDTP& dtp : clm.DateTimes) checkClaimDate(c, dtp, kinds);
    kinds.raiseExceeded(c, clm, kLoopHigh, "DTP", 0, kAccidentRow);
    if (autoAccident && kinds.counted(kAccidentRow) < 1)
        c.raise(clm, {2, 2, 0}, "DTP", "Required Segment Missing: Date - Accident");
    kinds.raiseExceeded(c, clm, kLoopHigh, "DTP", kAccidentRow);
}

void checkToothSummaries(Checks& c, segCLM& clm) {
    if (segDN1* dn1 = clm.OrthodonticInfo.latest()) fncCheckCode(c, *dn1, "DN103", dn1->DN103, kYesNo, kOptionalHigh);
    fncCheckRepeat(c, clm, "DN2", clm.ToothSummaries.Count(), {kToothSummaryLimit});
    for (segDN2& dn2 : clm.ToothSummaries) {
        fncCheckCode(c, dn2, "DN201", dn2.DN201, kToothNumbers, kRequiredHigh);
        fncCheckCode(c, dn2, "DN202", dn2.DN202, kToothStatus, kRequiredSyntax);
    }
}

void checkPaperwork(Checks& c, segCLM& clm) {
    fncCheckRepeat(c, clm, "PWK", clm.Paperworks.Count(), {kClaimPaperworkLimit});
    for (segPWK& pwk : clm.Paperworks) {
        const bool sent = isOneOf(pwk.PWK02, kSentTransmissions);
        fncCheckCode(c, pwk, "PWK01", pwk.PWK01, kAttachmentTypes, kRequiredHigh);
        fncCheckCode(c, pwk, "PWK02", pwk.PWK02, kTransmissionCodes, kRequiredHigh);
        fncCheckCode(c, pwk, "PWK05", pwk.PWK05, kAC, {sent, kMissingHigh, kInvalidHigh});
        if (sent) fncCheckRequired(c, pwk, "PWK06", pwk.PWK06, kMissingHigh);
        fncCheckNotUsed(c, pwk, "PWK07", pwk.PWK07);
    }
}

// --- the service line's groups ---------------------------------------------------------

void checkDentalService(Checks& c, segLX_837& lx) {
    segSV3* found = lx.DentalService.latest();
    if (!found || !found->present()) {
        c.raise(lx, {2, 2, 0}, "SV3", kRequiredSegmentMissing);
        return;
    }
    segSV3& sv3 = *found;
    fncCheckCode(c, sv3, "SV301-1", sv3.SV301_1(), kAD, kRequiredHigh);
    fncCheckRequired(c, sv3, "SV301-2", sv3.SV301_2(), kMissingHigh);
    fncCheckRequired(c, sv3, "SV302", sv3.SV302, kMissingHigh);
    fncCheckCode(c, sv3, "SV303", sv3.SV303, kPlacesOfService, kOptionalSyntax);
    checkComponents(
        c, sv3, "SV304", sv3.fncCompFieldCount(4), [&](long n) { return sv3.fncGET_SV304_CompFieldValue(n); },
        kOralCavities);
    fncCheckCode(c, sv3, "SV305", sv3.SV305, kProsthesisCodes, kOptionalSyntax);
    fncCheckRequired(c, sv3, "SV306", sv3.SV306, kMissingHigh);
}

void checkTeeth(Checks& c, segLX_837& lx) {
    fncCheckRepeat(c, lx, "TOO", lx.ToothIdentifications.Count(), {kToothLimit});
    for (segTOO& too : lx.ToothIdentifications) {
        fncCheckCode(c, too, "TOO01", too.TOO01, kJP, kRequiredSyntax);
        checkComponents(
            c, too, "TOO03", too.fncCompFieldCount(3), [&](long n) { return too.fncGET_TOO03_CompFieldValue(n); },
            kToothSurfaces);
    }
}

// The line's dates: a kind (counted), the format D8 only, a real date.
void checkLineDates(Checks& c, segLX_837& lx) {
    Tally kinds(kLineDates);
    for (segDTP& dtp : lx.DateTimes) {
        if (!checkCountedCode(c, dtp, "DTP01", dtp.DTP01, kinds)) continue;
        if (dtp.DTP02 != "D8") {
            fncCheckCode(c, dtp, "DTP02", dtp.DTP02, kD8, kRequiredHigh);
            continue;
        }
        checkDate(c, dtp);
    }
    kinds.raiseExceeded(c, lx, kLoopHigh, "DTP");
}

void checkAnesthesia(Checks& c, segLX_837& lx) {
    fncCheckRepeat(c, lx, "QTY", lx.AnesthesiaModifyingUnits.Count(), {kAnesthesiaLimit, "Anesthesia Quantity"});
    for (segQTY& qty : lx.AnesthesiaModifyingUnits) {
        fncCheckCode(c, qty, "QTY01", qty.QTY01, kAnesthesiaUnits, kRequiredHigh);
        fncCheckRequired(c, qty, "QTY02", qty.QTY02, kMissingHigh);
    }
}

}  // namespace

int32_t vld837Claim::fncAccidentDate(const segCLM& prmCLM) {
    for (const segDTP& dtp : prmCLM.DateTimes) {
        if (dtp.DTP01 != "439") continue;
        constexpr long long kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
        const std::optional<long long> value = fncLeadingNumber(dtp.DTP03);
        if (!value) {
            // beyond 64 bits: as far as 32 bits go, on the number's side of 0
            const size_t first = dtp.DTP03.find_first_not_of(" \t\r\n");
            return first != std::string::npos && dtp.DTP03[first] == '-' ? kLow : kHigh;
        }
        return static_cast<int32_t>(std::clamp(*value, kLow, kHigh));
    }
    return 0;
}

bool vld837Claim::fncValidateClaimDEN(segCLM& prmCLM, const std::string& prmOwner) {
    segCLM& clm = prmCLM;
    Checks c(*this, clm);
    const int32_t accidentDate = fncAccidentDate(clm);

    fncCheckRequired(c, clm, "CLM01", clm.CLM01, kMissingCritical);
    checkClaimTotal(c, clm);

    fncCheckCode(c, clm, "CLM05-1", clm.CLM05_1(), kFacilityCodes, kRequiredHigh);
    fncCheckRequired(c, clm, "CLM05-3", clm.CLM05_3(), kMissingHigh);
    fncCheckCode(c, clm, "CLM06", clm.CLM06, kYesNo, kRequiredMedium);
    fncCheckCode(c, clm, "CLM07", clm.CLM07, kAssignmentCodes, kOptionalMedium);
    fncCheckCode(c, clm, "CLM08", clm.CLM08, kYesNo, kRequiredMedium);
    fncCheckCode(c, clm, "CLM09", clm.CLM09, kYesNo, kRequiredMedium);
    fncCheckNotUsed(c, clm, "CLM10", clm.CLM10);

    const bool autoAccident = checkRelatedCauses(c, clm, accidentDate);

    fncCheckCode(c, clm, "CLM12", clm.CLM12, kSpecialPrograms, kOptionalMedium);
    fncCheckNotUsed(c, clm, "CLM16", clm.CLM16);
    fncCheckCode(c, clm, "CLM19", clm.CLM19, kSubmissionReasons, kOptionalMedium);
    fncCheckCode(c, clm, "CLM20", clm.CLM20, kDelayReasons, kOptionalMedium);

    checkClaimDates(c, clm, autoAccident);
    checkToothSummaries(c, clm);
    checkPaperwork(c, clm);
    checkAmounts(c, clm, clm.Amounts, kClaimAmounts);
    checkRefs(c, clm, clm.AdditionalIDs, kClaimRefs, [&](segREF& ref) {
        if (ref.REF01 == "4N") fncCheckCode(c, ref, "REF02", ref.REF02, kExceptionCodes, kRequiredHigh);
        else fncCheckRequired(c, ref, "REF02", ref.REF02, kMissingHigh);
    });
    checkNotes(c, clm, clm.Notes, kClaimNoteLimit);

    checkNames(c, clm, clm.IndividualOrgEntities, kClaimNames,
               [&](segNM1& nm1) { return fncValidateNM1_Claim(nm1, prmOwner); });

    fncCheckRepeat(c, clm, "SBR", clm.SubscriberInfoObjects.Count(), {kOtherSubscriberLimit});
    for (segSBR_LOOP& sbr : clm.SubscriberInfoObjects) c.include(fncValidateOtherSubscriber(sbr));

    fncCheckRepeat(c, clm, "LX", clm.ServiceLineNbrs.Count(), {kServiceLineLimit});
    for (segLX_837& lx : clm.ServiceLineNbrs) c.include(fncValidateServiceLineDEN(lx));
    return c.ok();
}

bool vld837Claim::fncValidateServiceLineDEN(segLX_837& prmLX) {
    segLX_837& lx = prmLX;
    Checks c(*this, lx);
    fncCheckRequired(c, lx, "LX01", lx.LX01, kMissingCritical);
    checkDentalService(c, lx);
    checkTeeth(c, lx);
    checkLineDates(c, lx);
    checkAnesthesia(c, lx);
    checkRefs(c, lx, lx.AdditionalIDs, kLineRefs,
              [&](segREF& ref) { fncCheckRequired(c, ref, "REF02", ref.REF02, kMissingHigh); });
    checkAmounts(c, lx, lx.Amounts, kLineAmounts);
    checkNotes(c, lx, lx.Notes, kLineNoteLimit);
    checkNames(c, lx, lx.IndividualOrgEntities, kLineNames,
               [&](segNM1& nm1) { return fncValidateNM1_ServiceLine(nm1); });
    fncCheckRepeat(c, lx, "SVD", lx.SrvLineAdjudications.Count(), {kAdjudicationLimit});
    for (segSVD& svd : lx.SrvLineAdjudications) c.include(fncValidateSrvLineAdjudication(svd));
    return c.ok();
}

}  // namespace velmora
