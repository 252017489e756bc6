// The professional claim loop (2300): the claim information with its total
// against the service lines, the claim dates with the accident rules, the
// claim's own segments (claim_pro_checks.cpp), the counts of its sub-loops,
// and the walk into the home health care plans (2305), the providers (2310),
// the other subscribers (2320) and the service lines (2400).
#include <optional>
#include <string>

#include "core/text.h"
#include "segments/claim/segCLM.h"
#include "validators/837/entity_codes.h"
#include "validators/837/claim_pro_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"
#include "validators/readers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr CodeRule kMediumCode{true, {0, 2, 2}, {0, 0, 2}};
constexpr CodeRule kOptionalMediumCode{.required = false, .invalid = {0, 0, 2}};

// --- CLM ---
constexpr sv kPlacesOfService[] = {"03", "04", "05", "06", "07", "08", "09", "11", "12", "13", "14",
                                   "15", "20", "21", "22", "23", "24", "25", "26", "31", "32", "33",
                                   "34", "41", "42", "49", "50", "51", "52", "53", "54", "55", "56",
                                   "57", "60", "61", "62", "65", "71", "72", "81", "99"};
constexpr sv kAssignmentCodes[] = {"A", "B", "C", "P"};
constexpr sv kReleaseCodes[] = {"A", "I", "M", "O", "Y", "N"};
constexpr sv kReleaseNeedingSignature[] = {"A", "I", "M", "O", "Y"};
constexpr sv kSignatureSources[] = {"B", "C", "M", "P", "S"};
constexpr sv kRelatedCauses[] = {"AA", "AP", "EM", "OA"};
constexpr sv kAutoAccident = "AA";
constexpr sv kSpecialPrograms[] = {"01", "02", "03", "05", "07", "08", "09"};
constexpr sv kProviderAgreements[] = {"P"};
constexpr sv kAccidentMissing = "Required Field Missing: Date of Accident (DTP01=439) Exists";
constexpr sv kLinesSum = "Service lines sum (";
constexpr sv kAgainstTotal = ") <> total charge amount for the claim (";
// The line sum when a charge or the sum lies beyond the money range.
constexpr sv kSumOutOfRange = "overflow";

// --- DTP ---
constexpr sv kAccidentQualifier = "439";
constexpr sv k454[] = {"454"};
constexpr sv k304[] = {"304"};
constexpr sv k431[] = {"431"};
constexpr sv k453[] = {"453"};
constexpr sv k438[] = {"438"};
constexpr sv k439[] = {kAccidentQualifier};
constexpr sv k484[] = {"484"};
constexpr sv k455[] = {"455"};
constexpr sv k471[] = {"471"};
constexpr sv k360[] = {"360"};
constexpr sv k361[] = {"361"};
constexpr sv k297[] = {"297"};
constexpr sv k296[] = {"296"};
constexpr sv k435[] = {"435"};
constexpr sv k096[] = {"096"};
constexpr sv kCareDates[] = {"090", "091"};
constexpr RefKind kDateKinds[] = {
    {k454, "Date - Initial Treatment", 1},
    {k304, "Date - Date Last Seen", 1},
    {k431, "Date - Onset of Current Illness/Symptom", 1},
    {k453, "Date - Accute Manifestation", 5},
    {k438, "Date - Similar Illness/Symptom Onset", 10},
    {k439, "Date - Accident", 10},
    {k484, "Date - Last Menstrual Period", 1},
    {k455, "Date - Last X-Ray", 1},
    {k471, "Date - Hearing & Vision Prescip. Date", 1},
    {k360, "Date - Disability Begin", 5},
    {k361, "Date - Disability End", 5},
    {k297, "Date - Last Worked", 1},
    {k296, "Date - Authorized Return to Work", 1},
    {k435, "Date - Admission", 1},
    {k096, "Date - Discharge", 1},
    {kCareDates, "Date - Assumed & Relinquished Care Dates", 2},
};
constexpr size_t kAccidentKind = 5;
constexpr sv kNotForAccident = "Claim Is Not For An Accident, But Accident Date Is Given";
constexpr sv kInvalidDateTime = "Invalid DateTime";

// --- the sub-loops ---
constexpr RefKind kProviderKinds[] = {
    {kNM101Referring, "Referring Provider Name", 2},
    {kNM101Rendering, "Rendering Provider Name", 1},
    {kNM101Purchased, "Purchased Service Provider Name", 1},
    {kNM101ServiceFacility, "Service Facility Location", 1},
    {kNM101Supervising, "Supervising Provider Name", 1},
};
constexpr long kHomeHealthPlanLimit = 1;
constexpr long kOtherSubscriberLimit = 10;
constexpr long kServiceLineLimit = 50;

// CLM02 against the sum of the lines' SV102. A CLM02 that is blank or reads
// as zero is first set to "0" (the claim's caption shows it so). A sum or a
// CLM02 that cannot be read as an amount never matches.
void checkLineSum(Checks& c, segCLM& clm) {
    if (clm.CLM02.empty()) {
        c.raise(clm, {0, 2, 0}, "CLM02", kRequiredFieldMissing);
        return;
    }
    MoneySum sum;
    for (segLX_837& line : clm.ServiceLineNbrs) {
        const ElementText& charge = std::as_const(line).ProfessionalService->SV102;
        if (!charge.empty()) sum += fncLeadingAmount(charge);
    }
    const std::optional<Money> leading = fncLeadingAmount(clm.CLM02);
    if (leading && leading->tenThousandths == 0) clm.CLM02 = "0";
    if (sum.equals(fncAmount(trimBlanks(clm.CLM02)))) return;
    const std::string total = sum.ok() ? sum.total().text() : std::string(kSumOutOfRange);
    c.raise(clm, {0, 1, 1}, "CLM02", std::string(kLinesSum) + total + std::string(kAgainstTotal) + clm.CLM02 + ")");
}

// CLM09, with CLM10 beside a valid CLM09 only.
void checkRelease(Checks& c, segCLM& clm) {
    if (clm.CLM09 == "N") fncCheckCode(c, clm, "CLM10", clm.CLM10, kSignatureSources, kOptionalMediumCode);
    fncCheckCode(c, clm, "CLM09", clm.CLM09, kReleaseCodes, kMediumCode);
    if (isOneOf(clm.CLM09, kReleaseNeedingSignature))
        fncCheckCode(c, clm, "CLM10", clm.CLM10, kSignatureSources, kMediumCode);
}

// CLM11: the three related-causes codes, the state of an auto accident; no
// CLM11 beside an accident date.
void checkRelatedCauses(Checks& c, segCLM& clm, bool accidentDate) {
    if (clm.fncCompFieldCount(11) == 0) {
        if (accidentDate) c.raise(clm, {0, 2, 1}, "CLM11", kAccidentMissing);
        return;
    }
    bool autoAccident = false;
    for (long k = 1; k <= 3; ++k) {
        const std::string code = clm.fncGET_CLM11_CompFieldValue(k);
        if (code == kAutoAccident) autoAccident = true;
        if (code.empty()) {
            if (k == 1) c.raise(clm, {0, 2, 2}, "CLM11-1", kRequiredFieldMissing);
        } else if (!isOneOf(code, kRelatedCauses)) {
            c.raise(clm, {0, 0, 2}, "CLM11-" + std::to_string(k), kInvalidValue);
        }
    }
    if (autoAccident && clm.CLM11_4().empty()) c.raise(clm, {0, 2, 2}, "CLM11-4", kRequiredFieldMissing);
}

void checkClaimInfo(Checks& c, segCLM& clm, bool accidentDate) {
    fncCheckRequired(c, clm, "CLM01", clm.CLM01, {0, 2, 0});
    checkLineSum(c, clm);
    fncCheckCode(c, clm, "CLM05-1", clm.CLM05_1(), kPlacesOfService);
    fncCheckRequired(c, clm, "CLM05-3", clm.CLM05_3());
    fncCheckCode(c, clm, "CLM06", clm.CLM06, kYesNo, kMediumCode);
    fncCheckCode(c, clm, "CLM07", clm.CLM07, kAssignmentCodes, kMediumCode);
    fncCheckCode(c, clm, "CLM08", clm.CLM08, kYesNo, kMediumCode);
    checkRelease(c, clm);
    checkRelatedCauses(c, clm, accidentDate);
    fncCheckCode(c, clm, "CLM12", clm.CLM12, kSpecialPrograms, kOptionalMediumCode);
    fncCheckCode(c, clm, "CLM16", clm.CLM16, kProviderAgreements, kOptionalMediumCode);
    fncCheckCode(c, clm, "CLM20", clm.CLM20, CodeSet::DelayReason, kOptionalMediumCode);
}

// A DT date and time: the first eight characters a D8 date, the rest a time.
bool isDateTime(sv text) { return fncIsD8(text.substr(0, 8)) && fncIsTM(text.size() > 8 ? text.substr(8) : sv{}); }

// One claim date: its kind (a DTP of no kind gets nothing more), then DTP03
// by its format (D8 for every kind, DT for the accident only). Dates are D8
// dates as everywhere: eight digits naming a real day, leap years by the
// full year, so text after the date or a number past 32 bits is no date.
void checkClaimDate(Checks& c, segDTP& dtp, Tally& kinds) {
    if (!kinds.count(dtp.DTP01)) {
        fncCheckCode(c, dtp, "DTP01", dtp.DTP01, std::span<const sv>{});  // empty: missing; else invalid
        return;
    }
    if (dtp.DTP02 == "D8") {
        fncCheckD8(c, dtp, "DTP03", dtp.DTP03, {.required = true});
    } else if (dtp.DTP02 == "DT") {
        if (dtp.DTP01 != kAccidentQualifier) c.raise(dtp, {0, 0, 1}, "DTP02", kInvalidValue);
        else if (dtp.DTP03.empty()) c.raise(dtp, {0, 2, 1}, "DTP03", kRequiredFieldMissing);
        else if (!isDateTime(dtp.DTP03)) c.raise(dtp, {0, 0, 1}, "DTP03", kInvalidDateTime);
    } else {
        fncCheckCode(c, dtp, "DTP02", dtp.DTP02, std::span<const sv>{});  // empty: missing; else invalid
    }
}

// Every claim date, then kind by kind the accident rules (at the accident
// kind) and the repeat counts.
void checkClaimDates(Checks& c, segCLM& clm) {
    Tally kinds(kDateKinds);
    for (segDTP& dtp : clm.DateTimes) checkClaimDate(c, dtp, kinds);
    const bool relatedCause = !clm.CLM11_1().empty();
    for (size_t k = 0; k < kinds.size(); ++k) {
        // (a claim without its CLM has no related causes to hold its dates against)
        if (k == kAccidentKind && !clm.startMissing()) {
            const bool dated = kinds.counted(k) > 0;
            if (!relatedCause && dated) c.raise(clm, {2, 2, 3}, "DTP", kNotForAccident);
            if (relatedCause && !dated) c.raise(clm, {2, 2, 2}, "DTP", kForAccident);
        }
        kinds.raiseExceeded(c, clm, RepeatLimit{}.grade, "DTP", k, k + 1);
    }
}

}  // namespace

bool vld837Claim::fncValidateClaimPRO(segCLM& prmCLM, const std::string& prmOwner) {
    segCLM& clm = prmCLM;
    Checks c(*this, clm);
    const int32_t firstServiceDate = fncFirstServiceDate(clm.ServiceLineNbrs);
    bool accidentDate = false;
    for (const segDTP& dtp : clm.DateTimes)
        if (dtp.DTP01 == kAccidentQualifier) {
            accidentDate = true;
            break;
        }

    checkClaimInfo(c, clm, accidentDate);
    checkClaimDates(c, clm);
    checkClaimPaperwork(c, clm);
    checkClaimContract(c, clm);
    checkClaimAmounts(c, clm);
    checkClaimReferences(c, clm);
    checkClaimFileInfo(c, clm);
    checkClaimNotes(c, clm);
    checkClaimAmbulance(c, clm);
    checkClaimChiropractic(c, clm, firstServiceDate);
    checkClaimConditions(c, clm);
    const bool hiFlag = checkClaimDiagnoses(c, clm);
    checkClaimPricing(c, clm);

    fncCheckRepeat(c, clm, "CR7", clm.HomeHCPlanInfoObjects.Count(), {kHomeHealthPlanLimit});
    for (segCR7& cr7 : clm.HomeHCPlanInfoObjects) c.include(fncValidateHomeHCPlan(cr7));

    Tally providers(kProviderKinds);
    for (segNM1& nm1 : clm.IndividualOrgEntities) {
        c.include(fncValidateNM1_Claim(nm1, prmOwner));
        providers.count(nm1.roleCode());
    }
    providers.raiseExceeded(c, clm, "NM1");

    fncCheckRepeat(c, clm, "SBR", clm.SubscriberInfoObjects.Count(), {kOtherSubscriberLimit});
    for (segSBR_LOOP& sbr : clm.SubscriberInfoObjects) c.include(fncValidateOtherSubscriber(sbr));

    fncCheckRepeat(c, clm, "LX", clm.ServiceLineNbrs.Count(), {kServiceLineLimit});
    for (segLX_837& line : clm.ServiceLineNbrs) c.include(fncValidateServiceLine(line, hiFlag));
    return c.ok();
}

}  // namespace velmora
