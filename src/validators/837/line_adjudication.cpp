// The line adjudication of a service line (2430): the SVD with what another
// payer paid for the line, its line adjustments and the adjudication date.
// One walk for the three guides; they differ by the rows of kRows.
#include <span>
#include <string_view>

#include "segments/claim/segSVD.h"
#include "segments/common/segDTP.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"
#include "validators/missing.h"

namespace velmora {

namespace {

using sv = std::string_view;

// How a guide takes the procedure code, SVD03-2.
enum class ProcedureCodeRule {
    Required,         // needed
    LengthWhenGiven,  // when given, an "HC" code must be five characters long
};

// What the guides check differently in a line adjudication.
struct AdjudicationRows {
    std::span<const sv> svd03Qualifiers;
    bool svd03QualifierRequired;
    ProcedureCodeRule procedureCode;
    bool svd04Required;
    sv casRepeatLabel;  // empty: the plain repeat text
    Grade badDate;      // "Invalid Date" of DTP03
};

constexpr sv kProcedureQualifiers[] = {"HC", "IV", "ZZ"};
constexpr sv kDentalQualifiers[] = {"AD", "ZZ"};
constexpr sv kAdjudicationDate[] = {"573"};

// Professional, institutional, dental: the order of Guide837Kind.
constexpr AdjudicationRows kRows[] = {
    {kProcedureQualifiers, true, ProcedureCodeRule::Required, false, {}, {0, 0, 1}},
    {kProcedureQualifiers, false, ProcedureCodeRule::LengthWhenGiven, true, "Service Line Adjustment", {0, 2, 1}},
    {kDentalQualifiers, true, ProcedureCodeRule::Required, false, {}, {0, 0, 1}},
};

constexpr int kMaxAdjustments = 99;

void checkSVD(Checks& c, segSVD& svd, const AdjudicationRows& g) {
    fncCheckRequired(c, svd, "SVD01", svd.SVD01);
    fncCheckRequired(c, svd, "SVD02", svd.SVD02);
    fncCheckCode(c, svd, "SVD03-1", svd.SVD03_1(), g.svd03Qualifiers, {.required = g.svd03QualifierRequired});
    const std::string code = svd.SVD03_2();
    if (g.procedureCode == ProcedureCodeRule::Required) fncCheckRequired(c, svd, "SVD03-2", code);
    else if (!code.empty()) fncCheckProcedureCode(c, svd, "SVD03-2", svd.SVD03_1(), code);
    if (g.svd04Required) fncCheckRequired(c, svd, "SVD04", svd.SVD04);
    fncCheckRequired(c, svd, "SVD05", svd.SVD05);
}

// The adjudication date: DTP*573 as a D8 date; an absent one is reported on the SVD.
void checkAdjudicationDate(Checks& c, segSVD& svd, Grade badDate) {
    segDTP* found = svd.DateTime.heldPresent();
    if (!found) {
        c.raise(svd, {2, 2, 1}, "DTP", kRequiredSegmentMissing);
        return;
    }
    segDTP& dtp = *found;
    fncCheckCode(c, dtp, "DTP01", dtp.DTP01, kAdjudicationDate);
    if (dtp.DTP02 == "D8") fncCheckD8(c, dtp, "DTP03", dtp.DTP03, {kInvalidDate, badDate, true});
    else fncCheckCode(c, dtp, "DTP02", dtp.DTP02, kD8);
}

}  // namespace

bool vld837Claim::fncValidateSrvLineAdjudication(segSVD& prmSVD) {
    const AdjudicationRows& g = kRows[static_cast<size_t>(guide().kind)];
    Checks c(*this, prmSVD);
    checkSVD(c, prmSVD, g);
    fncCheckCASs(c, prmSVD, prmSVD.LineAdjustments, {kMaxAdjustments, g.casRepeatLabel});
    checkAdjudicationDate(c, prmSVD, g.badDate);
    return c.ok();
}

}  // namespace velmora
