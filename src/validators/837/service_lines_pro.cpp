// The professional service line (2400): the line and its service, equipment,
// paperwork, certifications and condition indicators; its dates,
// measurements, contract, references, amounts, file information, note,
// purchased service, delivery pattern and repricing; then its drugs (2410),
// names (2420), adjudications (2430) and forms (2440). And the earliest
// service date of a professional claim's lines.
#include <array>
#include <initializer_list>

#include "segments/claim/segCN1.h"
#include "segments/claim/segCR1.h"
#include "segments/claim/segCR2.h"
#include "segments/claim/segCR3.h"
#include "segments/claim/segCR5.h"
#include "segments/claim/segCRC.h"
#include "segments/claim/segK3.h"
#include "segments/claim/segLX_837.h"
#include "segments/claim/segMEA.h"
#include "segments/claim/segPS1.h"
#include "segments/claim/segSV1.h"
#include "segments/claim/segSV5.h"
#include "segments/common/segHSD.h"
#include "validators/837/entity_codes.h"
#include "validators/837/cert_checks.h"
#include "validators/837/line_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr Grade kPresentInvalid{0, 0, 2};  // a value given but off its list, where the element may be left out

// --- SV1 and SV5 ---
constexpr sv kProcedureQualifiers[] = {"HC", "IV", "ZZ"};
constexpr sv kServiceUnits[] = {"F2", "MJ", "UN"};
constexpr sv kPlacesOfService[] = {"03", "04", "05", "06", "07", "08", "09", "11", "12", "13",
                                   "14", "15", "20", "21", "22", "23", "24", "25", "26", "31",
                                   "32", "33", "34", "41", "42", "50", "51", "52", "53", "54",
                                   "55", "56", "60", "61", "62", "65", "71", "72", "81", "99"};
constexpr sv kYes[] = {"Y"};
constexpr sv kCoPayWaived[] = {"0"};
constexpr sv kHCPCS[] = {"HC"};
constexpr sv kDays[] = {"DA"};
constexpr sv kRentalFrequencies[] = {"1", "4", "6"};

// --- PWK ---
constexpr sv kCertification[] = {"CT"};
constexpr sv kTransmissions[] = {"AB", "AD", "AF", "AG", "NS"};
// One paperwork segment per line, of type CT only. The two empty lists mean this guide names no
// separately sent transmissions and no attachment control qualifier, unlike the institutional
// table.
constexpr PaperworkRows kPaperwork{{1}, kCertification, kTransmissions, {}, {}};

// --- CR2, CR3, CR5 ---
constexpr int32_t kXrayDatesBefore = 20000101;  // an earlier service date needs the X-ray indicator
constexpr sv kCertificationTypes[] = {"I", "R", "S"};
constexpr sv kMonths[] = {"MO"};
constexpr sv kOxygenDeliveries[] = {"E", "R", "S"};

// --- CRC ---
constexpr sv kAmbulanceCategory[] = {"07"};
constexpr sv kHospiceCategory[] = {"70"};
constexpr sv kDMERCCategories[] = {"09", "11"};
constexpr sv kAmbulanceConditions[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "60"};
constexpr sv kHospiceConditions[] = {"65"};
constexpr sv kDMERCConditions[] = {"37", "38", "AL", "P1", "ZV"};
// The category selects the row, and the row says which conditions go with it: category 70 pairs
// with condition 65 alone, while 09 and 11 share one list. A new category needs a row here as well
// as its code list.
constexpr ConditionKind kConditionKinds[] = {
    {kAmbulanceCategory, kAmbulanceConditions, 0, {3, "Ambulance Certification"}},
    {kHospiceCategory, kHospiceConditions, 1, {1, "Hospice Employee Indicator"}},
    {kDMERCCategories, kDMERCConditions, 0, {2, "DMERC Condition Indicator"}},
};

// --- DTP ---
constexpr sv kDatesService[] = {"472"};
constexpr sv kDatesRevision[] = {"607"};
constexpr sv kDatesTherapy[] = {"463"};
constexpr sv kDatesLastCertification[] = {"461"};
constexpr sv kDatesLastSeen[] = {"304"};
constexpr sv kDatesTest[] = {"738", "739"};
constexpr sv kDatesOxygenTest[] = {"119", "480", "481"};
constexpr sv kDatesShipped[] = {"011"};
constexpr sv kDatesOnset[] = {"431"};
constexpr sv kDatesXray[] = {"455"};
constexpr sv kDatesManifestation[] = {"453"};
constexpr sv kDatesInitialTreatment[] = {"454"};
constexpr sv kDatesSimilarIllness[] = {"438"};
// Each row ties a group of date qualifiers to the name used for it and to its limit. Codes in one
// row share that row: 738 and 739 stand under a single limit of 10, and 119, 480 and 481 under a
// single limit of 1.
constexpr RefKind kDateKinds[] = {
    {kDatesService, "Date - Service Date", 1},
    {kDatesRevision, "Date - Certification Revision Date", 1},
    {kDatesTherapy, "Date - Begin Therapy Date", 1},
    {kDatesLastCertification, "Date - Last Certification Date", 1},
    {kDatesLastSeen, "Date - Date Last Seen", 1},
    {kDatesTest, "Date - Test", 10},
    {kDatesOxygenTest, "Date - Oxygen Saturation/Arterial Blood Gas Test", 1},
    {kDatesShipped, "Date - Shipped", 1},
    {kDatesOnset, "Date - Onset of Current Symptom/Illness", 1},
    {kDatesXray, "Date - Last X-ray", 5},
    {kDatesManifestation, "Date - Acute Manifestation", 5},
    {kDatesInitialTreatment, "Date - Initial Treatment", 1},
    {kDatesSimilarIllness, "Date - Similar Illness/Symptom Onset", 1},
};
// These qualifiers also appear in kDateKinds. Of the three oxygen test codes only 481 is listed,
// so 119 and 480 are not compared with the service date through this list.
constexpr sv kBeforeService[] = {"481", "463", "304", "455", "453"};
// Only 472 is listed for ranges. The serviceDateMissing text is set for this line and not for the
// institutional one.
constexpr LineDateRows kDates{.kinds = kDateKinds,
                              .rangeCodes = kDatesService,
                              .notAfterService = kBeforeService,
                              .badDate = {0, 0, 1},
                              .serviceDateMissing = "Required Segment Missing: Service Date"};

// --- MEA, CN1 ---
constexpr sv kMeasurementKinds[] = {"OG", "TR"};
constexpr sv kMeasurements[] = {"CON", "GRA", "HT", "R1", "R2", "R3", "R4", "ZO"};
constexpr sv kContractTypes[] = {"01", "02", "03", "04", "05", "06", "09"};

// --- REF, AMT, K3, NTE ---
constexpr sv kRefRepriced[] = {"9B"};
constexpr sv kRefAdjustedRepriced[] = {"9D"};
constexpr sv kRefAuthorization[] = {"9F", "G1"};
constexpr sv kRefLineControl[] = {"6R"};
constexpr sv kRefMammography[] = {"EW"};
constexpr sv kRefCLIA[] = {"X4"};
constexpr sv kRefCLIAFacility[] = {"F4"};
constexpr sv kRefImmunization[] = {"BT"};
constexpr sv kRefAPG[] = {"1S"};
constexpr sv kRefOxygenFlow[] = {"TP"};
constexpr sv kRefUPN[] = {"OZ", "VP"};
// Built like kDateKinds: 9F and G1 share one row and its limit of 2, and OZ and VP share one with
// a limit of 1.
constexpr RefKind kRefKinds[] = {
    {kRefRepriced, "Repriced Line Item Reference Number", 1},
    {kRefAdjustedRepriced, "Adjusted Repriced Line Item Reference Number", 1},
    {kRefAuthorization, "Prior Authorization or Referral Number", 2},
    {kRefLineControl, "Line Item Control Number", 1},
    {kRefMammography, "Mammography Certification Number", 1},
    {kRefCLIA, "CLIA ID", 1},
    {kRefCLIAFacility, "CLIA Facility ID", 1},
    {kRefImmunization, "Immunization Batch Number", 1},
    {kRefAPG, "Ambulatory Patient Group (APG)", 4},
    {kRefOxygenFlow, "Oxygen Flow Rate", 1},
    {kRefUPN, "Universal Product Number (UPN)", 1},
};
// TP must stay the same code as kRefOxygenFlow, since it singles out that row's reference.
constexpr ReferenceRows kReferences{.kinds = kRefKinds, .numberCode = "TP"};

constexpr sv kAmtSalesTax[] = {"T"};
constexpr sv kAmtApproved[] = {"AAE"};
// F4 is a REF qualifier above too. The two do not clash, because this list goes to the amounts and
// the other to the references.
constexpr sv kAmtPostage[] = {"F4"};
constexpr RefKind kAmountKinds[] = {
    {kAmtSalesTax, "Sales Tax Amount", 1},
    {kAmtApproved, "Approved Amount", 1},
    {kAmtPostage, "Postage Claimed Amount", 1},
};

constexpr long kMostFileInfo = 10;
constexpr sv kNoteCodes[] = {"ADD", "DCP", "PMT", "TPO"};

// --- HSD, HCP ---
constexpr sv kVisits[] = {"VS"};
constexpr sv kDeliveryUnits[] = {"DA", "MO", "Q1", "WK"};
constexpr sv kDeliveryPeriods[] = {"7", "34", "35"};
constexpr sv kDeliveryTimes[] = {"D", "E", "F"};
// Shares the SV101-1 list, so a qualifier added for the service is accepted in HCP09 too.
constexpr RepricingRows kRepricing{.hcp09 = kProcedureQualifiers};

// --- the line's loops ---
constexpr RepeatLimit kDrugs{25};
constexpr RepeatLimit kAdjudications{25};
constexpr RepeatLimit kForms{5};
// The code lists come from entity_codes.h; the limits are this line's own. They are applied after
// the names have been validated one by one.
constexpr RefKind kNameKinds[] = {
    {kNM101Rendering, "Rendering Provider Name", 1},
    {kNM101Purchased, "Purchased Service Provider Name", 1},
    {kNM101ServiceFacility, "Service Facility Location", 1},
    {kNM101Supervising, "Supervising Provider Name", 1},
    {kNM101Ordering, "Ordering Provider Name", 1},
    {kNM101Referring, "Referring Provider Name", 1},
    {kNM101Payer, "Other Payer Prior Authorization or Referral Nbr", 2},
};

// Elements the line does not use, in order.
struct Given {
    // Both members are views and own no text, so the strings behind them must outlive the call
    // that gets the list.
    sv source;
    sv value;
};
// Reports in the order of the list, so callers give the elements in segment order.
void checkNotUsed(Checks& c, Segment& on, std::initializer_list<Given> elements) {
    for (const Given& e : elements) fncCheckNotUsed(c, on, e.source, e.value);
}

// The diagnosed flag is the caller's prmHIFlag. It matters only for SV107: with the flag set, an
// SV107 without components is a finding; without it, SV107 is not looked at.
void checkProfessionalService(Checks& c, segSV1& sv1, bool diagnosed) {
    fncCheckCode(c, sv1, "SV101-1", sv1.SV101_1(), kProcedureQualifiers);
    const std::string code = sv1.SV101_2();
    fncCheckRequired(c, sv1, "SV101-2", code);
    // A blank code was reported just above, so it is kept from the procedure code check, which
    // would have nothing to judge.
    if (!code.empty()) fncCheckProcedureCode(c, sv1, "SV101-2", sv1.SV101_1(), code);
    fncCheckRequired(c, sv1, "SV102", sv1.SV102);
    fncCheckCode(c, sv1, "SV103", sv1.SV103, kServiceUnits);
    fncCheckRequired(c, sv1, "SV104", sv1.SV104);
    // For elements that may be blank: leaving one out is accepted, and a value off its list gets
    // the kPresentInvalid grade instead of the default one.
    const CodeRule whenGiven{false, {}, kPresentInvalid};
    fncCheckCode(c, sv1, "SV105", sv1.SV105, kPlacesOfService, whenGiven);
    // A claim with diagnoses points each line at one.
    if (diagnosed && sv1.fncCompFieldCount(7) == 0) c.raise(sv1, {0, 2, 1}, "SV107-1", kRequiredFieldMissing);
    fncCheckCode(c, sv1, "SV109", sv1.SV109, kYes, whenGiven);
    fncCheckCode(c, sv1, "SV111", sv1.SV111, kYes, whenGiven);
    fncCheckCode(c, sv1, "SV112", sv1.SV112, kYes, whenGiven);
    // The only code on this list is 0, so a Y, which the three elements above accept, is a finding
    // here.
    fncCheckCode(c, sv1, "SV115", sv1.SV115, kCoPayWaived, whenGiven);
}

// SV501-1 takes HC alone, not the three qualifiers SV101-1 allows. The procedure code is only
// tested for presence, and SV504 and SV505 are not looked at.
void checkMedicalEquipment(Checks& c, segSV5& sv5) {
    fncCheckCode(c, sv5, "SV501-1", sv5.SV501_1(), kHCPCS);
    fncCheckRequired(c, sv5, "SV501-2", sv5.SV501_2());
    fncCheckCode(c, sv5, "SV502", sv5.SV502, kDays);
    fncCheckRequired(c, sv5, "SV503", sv5.SV503);
    fncCheckCode(c, sv5, "SV506", sv5.SV506, kRentalFrequencies, {false, {}, kPresentInvalid});
}

// CR302 has to be MO, so the quantity in CR303 is a number of months. CR303 itself is only tested
// for presence.
void checkDMECertification(Checks& c, segCR3& cr3) {
    fncCheckCode(c, cr3, "CR301", cr3.CR301, kCertificationTypes);
    fncCheckCode(c, cr3, "CR302", cr3.CR302, kMonths);
    fncCheckRequired(c, cr3, "CR303", cr3.CR303);
}

// Walks the segment in element order. CR510 and CR511 decide together whether a result was given
// and whether CR513 to CR515 must say something about the test, so those two questions come before
// the single code checks.
void checkOxygenTherapy(Checks& c, segCR5& cr5) {
    fncCheckCode(c, cr5, "CR501", cr5.CR501, kCertificationTypes);
    fncCheckRequired(c, cr5, "CR502", cr5.CR502);
    checkNotUsed(c, cr5, {{"CR503", cr5.CR503}, {"CR504", cr5.CR504}, {"CR505", cr5.CR505}, {"CR506", cr5.CR506},
                          {"CR507", cr5.CR507}, {"CR508", cr5.CR508}, {"CR509", cr5.CR509}});
    // The blood gas or saturation result, and the test conditions a result in
    // the qualifying range asks for.
    if (cr5.CR510.empty() && cr5.CR511.empty()) {
        // One of the two results is enough; the finding comes only when both are blank, and it
        // names both elements.
        c.raise(cr5, {0, 2, 1}, "CR510/CR511", kAtLeastOneRequired);
    } else {
        // One of the two may still be blank here. Whatever fncLeadingValue gives for blank text
        // has to stay outside both ranges below, or a missing result would ask for test
        // conditions.
        const double gas = fncLeadingValue(cr5.CR510), saturation = fncLeadingValue(cr5.CR511);
        // The bounds are exclusive: a gas of 57 qualifies, 55 and 60 do not; a saturation of 89
        // does, 88 does not. Either result is enough by itself.
        const bool qualifying = (gas > 55 && gas < 60) || saturation > 88;
        // Any one of the three conditions satisfies the rule, so the finding needs all three
        // blank.
        if (qualifying && cr5.CR513.empty() && cr5.CR514.empty() && cr5.CR515.empty())
            c.raise(cr5, {0, 2, 1}, "CR513/CR514/CR515", kAtLeastOneRequired);
    }
    fncCheckCode(c, cr5, "CR512", cr5.CR512, kOxygenDeliveries);
    // Each of the three elements has one code of its own: 1 in CR513, 2 in CR514, 3 in CR515. A 1
    // in CR514 is therefore a finding, though blank is accepted.
    fncCheckCode(c, cr5, "CR513", cr5.CR513, {"1"}, {.required = false});
    fncCheckCode(c, cr5, "CR514", cr5.CR514, {"2"}, {.required = false});
    fncCheckCode(c, cr5, "CR515", cr5.CR515, {"3"}, {.required = false});
    fncCheckNotUsed(c, cr5, "CR516", cr5.CR516);
    fncCheckNotUsed(c, cr5, "CR517", cr5.CR517);
    fncCheckNotUsed(c, cr5, "CR518", cr5.CR518);
}

void checkMeasurements(Checks& c, segLX_837& lx) {
    // Going over the limit of 20 does not cut the loop short: the measurements past it are still
    // checked one by one.
    fncCheckRepeat(c, lx, "MEA", lx.TestResults.Count(), {20});
    for (segMEA& mea : lx.TestResults) {
        fncCheckCode(c, mea, "MEA01", mea.MEA01, kMeasurementKinds);
        fncCheckCode(c, mea, "MEA02", mea.MEA02, kMeasurements);
        fncCheckRequired(c, mea, "MEA03", mea.MEA03);
    }
}

void checkDeliveryPattern(Checks& c, segHSD& hsd) {
    // Elements may be blank, but unlike the optional codes of SV1 and SV5, a value off its list
    // keeps the default grade.
    const CodeRule whenGiven{.required = false};
    fncCheckCode(c, hsd, "HSD01", hsd.HSD01, kVisits, whenGiven);
    fncCheckCode(c, hsd, "HSD03", hsd.HSD03, kDeliveryUnits, whenGiven);
    fncCheckCode(c, hsd, "HSD05", hsd.HSD05, kDeliveryPeriods, whenGiven);
    // HSD07 uses a shared CodeSet instead of a list in this file, so changes to its codes belong
    // where that set is defined.
    fncCheckCode(c, hsd, "HSD07", hsd.HSD07, CodeSet::HSD07ProfessionalLine, whenGiven);
    fncCheckCode(c, hsd, "HSD08", hsd.HSD08, kDeliveryTimes, whenGiven);
}

}  // namespace

// Runs the checks with one shared Checks object and returns its verdict at the end. Findings do
// not stop the run, so a line without SV1 still has its dates, references and loops checked.
// prmHIFlag tells whether the claim has diagnoses, and is passed on to the SV1 check alone.
bool vld837Claim::fncValidateServiceLinePRO(segLX_837& prmLX, const bool& prmHIFlag) {
    Checks c(*this, prmLX);
    fncCheckRequired(c, prmLX, "LX01", prmLX.LX01, {0, 2, 0});
    // SV1 is the one segment whose absence is raised in this method itself. The other latest()
    // calls give null for an absent segment, and its checks are then skipped.
    if (segSV1* sv1 = prmLX.ProfessionalService.latest()) checkProfessionalService(c, *sv1, prmHIFlag);
    else c.raise(prmLX, {2, 2, 0}, "SV1", kRequiredSegmentMissing);
    if (segSV5* sv5 = prmLX.DMEService.latest()) checkMedicalEquipment(c, *sv5);
    checkPaperwork(c, prmLX, prmLX.Paperworks, kPaperwork);
    if (segCR1* cr1 = prmLX.AmbulanceCert.latest()) checkAmbulanceCert(c, *cr1, {.weightBesideUnit = true});
    // The X-ray indicator is needed for services before 2000, and when the
    // line gives no service date to tell.
    const std::optional<int32_t> serviceStart = fncLineServiceStart(prmLX);
    // The empty case is tested first, so the value is read only when there is one. Dates compare
    // as whole numbers, year first: 19991231 needs the indicator, 20000101 does not.
    const bool xrayNeeded = !serviceStart || *serviceStart < kXrayDatesBefore;
    // A sixth certification breaks the limit, yet the loop below still checks it like the others.
    fncCheckRepeat(c, prmLX, "CR2", prmLX.ChiropracticCerts.Count(), {5});
    for (segCR2& cr2 : prmLX.ChiropracticCerts) checkChiropracticCert(c, cr2, xrayNeeded);
    if (segCR3* cr3 = prmLX.DurableMedEquipCert.latest()) checkDMECertification(c, *cr3);
    if (segCR5* cr5 = prmLX.OxygenTherapyCert.latest()) checkOxygenTherapy(c, *cr5);
    checkConditions(c, prmLX, prmLX.ConditionsIndicators, kConditionKinds);

    // The service date was already read for the CR2 checks above, so xrayNeeded does not depend on
    // what is found here.
    checkLineDates(c, prmLX, kDates);
    checkMeasurements(c, prmLX);
    if (segCN1* cn1 = prmLX.SegmentCN1.latest()) fncCheckCode(c, *cn1, "CN101", cn1->CN101, kContractTypes);
    checkReferences(c, prmLX, prmLX.AdditionalIDs, kReferences);
    checkAmounts(c, prmLX, prmLX.Amounts, kAmountKinds);
    checkFileInfo(c, prmLX, prmLX.FileInfoObjects, {kMostFileInfo});
    checkNotes(c, prmLX, prmLX.Notes, {1}, kNoteCodes);
    // PS1 may be left out, but once given it needs both its elements.
    if (segPS1* ps1 = prmLX.SegmentPS1.latest()) {
        fncCheckRequired(c, *ps1, "PS101", ps1->PS101);
        fncCheckRequired(c, *ps1, "PS102", ps1->PS102);
    }
    if (segHSD* hsd = prmLX.HCServiceDelivery.latest()) checkDeliveryPattern(c, *hsd);
    if (segHCP* hcp = prmLX.PricingInfo.latest()) checkRepricing(c, *hcp, kRepricing);

    // The lambda lets the shared loop helper call a member validator on this claim for each drug.
    // The adjudications and forms below work the same way.
    checkLineLoops(c, prmLX, "LIN", prmLX.DrugIdentifications, kDrugs,
                   [&](segLIN& lin) { return fncValidateDrugIdentification(lin); });
    for (segNM1& nm1 : prmLX.IndividualOrgEntities) c.include(fncValidateNM1_ServiceLine(nm1));
    // The loop above judges each name alone; this counts them across the line by kind, reading the
    // code through segNM1::kindCode. Two rendering providers may each pass there and still break
    // the limit of 1 here.
    fncCheckKindLimits(c, prmLX, "NM1", prmLX.IndividualOrgEntities, &segNM1::kindCode, kNameKinds);
    checkLineLoops(c, prmLX, "SVD", prmLX.SrvLineAdjudications, kAdjudications,
                   [&](segSVD& svd) { return fncValidateSrvLineAdjudication(svd); });
    checkLineLoops(c, prmLX, "LQ", prmLX.FormIDCodes, kForms,
                   [&](segLQ_837& lq) { return fncValidateFormID(lq); });
    return c.ok();
}

// Returns the earliest service start among the lines, or 0 when none gives a date, so callers must
// treat 0 as no date. Lines starting 20240310, without a date and 20240305 give 20240305.
int32_t vld837Claim::fncFirstServiceDate(const colLX_837& lines) {
    int32_t first = 0;
    for (const segLX_837& line : lines) {
        const std::optional<int32_t> start = fncLineServiceStart(line);
        if (!start) continue;  // no service date, or one that does not read as a number in 32 bits
        // A first of 0 means nothing has been taken yet, so the next date is accepted without
        // comparison. After that only a smaller date replaces it, and the test above 0 keeps a
        // zero start from wiping out a date already found.
        if (first == 0 || (*start > 0 && *start < first)) first = *start;
    }
    return first;
}

}  // namespace velmora
