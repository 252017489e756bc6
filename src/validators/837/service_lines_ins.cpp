// The institutional service line (2400): the line, its service, paperwork,
// dates, amounts and repricing, then its drugs (2410), names (2420) and
// adjudications (2430).
#include "segments/claim/segLX_837.h"
#include "segments/claim/segSV2.h"
#include "validators/837/cert_checks.h"
#include "validators/837/line_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kProcedureQualifiers[] = {"HC", "IV", "ZZ"};
constexpr sv kServiceUnits[] = {"DA", "F2", "UN"};

// The rows of the line that other guides share in shape.
// "NN" (nursing notes) is the claim's and the professional line's code; "MN" stays accepted.
constexpr sv kReportTypes[] = {"AS", "B2", "B3", "B4", "CT", "DA", "DG", "DS", "EB", "MT",
                               "MN", "NN", "OB", "OZ", "PN", "PO", "PZ", "RB", "RR", "RT"};
constexpr sv kTransmissions[] = {"AA", "AB", "AD", "AF", "AG", "BM", "EL", "EM", "FX"};
// Keep this a subset of kTransmissions: a code added here must be accepted there as well.
constexpr sv kSentSeparately[] = {"BM", "EL", "EM", "FX"};
constexpr sv kAttachmentControl[] = {"AC"};
constexpr PaperworkRows kPaperwork{{5, "Line Supplemental Information"}, kReportTypes, kTransmissions,
                                   kSentSeparately, kAttachmentControl};

constexpr sv kServiceDate[] = {"472"};
constexpr sv kAssessmentDate[] = {"866"};
constexpr RefKind kDateKinds[] = {{kServiceDate, "Service Line Date", 1}, {kAssessmentDate, "Assessment Date", 1}};
// The 472 list serves twice, as a date kind and as the codes for ranges. Unlike the professional
// table, this one sets no serviceDateMissing text.
constexpr LineDateRows kDates{
    .kinds = kDateKinds, .rangeCodes = kServiceDate, .unusedAfterService = kAssessmentDate, .badDate = {0, 2, 1}};

constexpr sv kServiceTax[] = {"GT"};
constexpr sv kFacilityTax[] = {"N8"};
constexpr RefKind kAmountKinds[] = {{kServiceTax, "Service Tax Amount", 1}, {kFacilityTax, "Facility Tax Amount", 1}};

constexpr sv kHCPCS[] = {"HC"};
// HCP09 takes HC alone here, while the professional line passes its three procedure qualifiers and
// leaves procedureLength unset.
constexpr RepricingRows kRepricing{.hcp09 = kHCPCS, .procedureLength = true};

constexpr RepeatLimit kDrugs{25, "Drug Identification"};
constexpr RepeatLimit kAdjudications{25, "Service Line Adjudication Information"};

// The SV2, whose findings are all of one grade but the code length's.
void checkInstitutionalService(Checks& c, segSV2& sv2) {
    constexpr Grade kGrade{2, 2, 1};
    fncCheckRequired(c, sv2, "SV201", sv2.SV201, kGrade);
    const std::string qualifier = sv2.SV202_1(), code = sv2.SV202_2();
    // SV202 may be left out whole, but either half calls for the other: code 99213 with no
    // qualifier gives a finding on SV202-1, and HC with no code gives one on SV202-2.
    if (!qualifier.empty() || !code.empty()) {
        // The code check also takes the qualifier, so it runs only with one from the list.
        // Otherwise the qualifier itself is reported and the code is tested for presence alone.
        if (isOneOf(qualifier, kProcedureQualifiers)) fncCheckProcedureCode(c, sv2, "SV202-2", qualifier, code);
        else fncCheckCode(c, sv2, "SV202-1", qualifier, kProcedureQualifiers, {true, kGrade, kGrade});
        fncCheckRequired(c, sv2, "SV202-2", code, kGrade);
    }
    fncCheckRequired(c, sv2, "SV203", sv2.SV203, kGrade);
    fncCheckCode(c, sv2, "SV204", sv2.SV204, kServiceUnits, {true, kGrade, kGrade});
    // Only a blank quantity is caught here, and it is raised as an invalid value.
    if (sv2.SV205.empty()) c.raise(sv2, kGrade, "SV205", kInvalidValue);
}

}  // namespace

// Passes one Checks object through the checks in turn and returns its verdict at the end. A
// finding does not stop the run, so one call can report several faults of the same line.
bool vld837Claim::fncValidateServiceLineINS(segLX_837& prmLX) {
    Checks c(*this, prmLX);
    fncCheckRequired(c, prmLX, "LX01", prmLX.LX01, {0, 2, 0});
    // latest() gives null when the line has no SV2. That is a finding in itself, and the rest of
    // the line is still checked.
    if (segSV2* sv2 = prmLX.InstitutionalService.latest()) checkInstitutionalService(c, *sv2);
    else c.raise(prmLX, {2, 2, 0}, "SV2", kRequiredSegmentMissing);
    checkPaperwork(c, prmLX, prmLX.Paperworks, kPaperwork);
    checkLineDates(c, prmLX, kDates);
    checkAmounts(c, prmLX, prmLX.Amounts, kAmountKinds);
    if (segHCP* hcp = prmLX.PricingInfo.latest()) checkRepricing(c, *hcp, kRepricing);
    checkLineLoops(c, prmLX, "LIN", prmLX.DrugIdentifications, kDrugs,
                   [&](segLIN& lin) { return fncValidateDrugIdentification(lin); });
    // The result of each name goes into the line's verdict through include(); no repeat limit is
    // applied to the names here.
    for (segNM1& nm1 : prmLX.IndividualOrgEntities) c.include(fncValidateNM1_ServiceLine(nm1));
    checkLineLoops(c, prmLX, "SVD", prmLX.SrvLineAdjudications, kAdjudications,
                   [&](segSVD& svd) { return fncValidateSrvLineAdjudication(svd); });
    return c.ok();
}

}  // namespace velmora
