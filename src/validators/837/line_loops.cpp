// The drug identification (2410) and the form identification (2440) of a
// service line: the same rows in every guide that has them.
#include "segments/claim/segCTP.h"
#include "segments/claim/segFRM.h"
#include "segments/claim/segLIN.h"
#include "segments/claim/segLQ_837.h"
#include "segments/common/segREF.h"
#include "validators/837/line_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kNationalDrugCode[] = {"N4"};
constexpr sv kDrugUnits[] = {"F2", "GR", "ML", "UN"};
constexpr sv kPrescriptionNumber[] = {"XZ"};
constexpr sv kFormLists[] = {"AS", "UT"};
constexpr sv kFormAnswers[] = {"N", "W", "Y"};
// The highest count that still passes: 99 FRM segments give no repeat finding, 100 do.
constexpr long kMostAnswers = 99;

}  // namespace

// No check returns early: every finding collects in c, so one call reports all the faults of the
// LIN, its CTP and its REF together.
bool vld837Claim::fncValidateDrugIdentification(segLIN& prmLIN) {
    Checks c(*this, prmLIN);
    fncCheckCode(c, prmLIN, "LIN02", prmLIN.LIN02, kNationalDrugCode);
    fncCheckRequired(c, prmLIN, "LIN03", prmLIN.LIN03);
    // The CTP is optional: a null pointer skips the block without a finding, but a CTP that is
    // there must carry all three values.
    if (segCTP* ctp = prmLIN.DrugPricing.latest()) {
        fncCheckRequired(c, *ctp, "CTP03", ctp->CTP03);
        fncCheckRequired(c, *ctp, "CTP04", ctp->CTP04);
        fncCheckCode(c, *ctp, "CTP05", ctp->CTP05_1(), kDrugUnits);  // the unit, first of CTP05
    }
    // Optional in the same way; once given, it needs the listed qualifier and a number, and REF03
    // must stay empty.
    if (segREF* ref = prmLIN.AdditionalID.latest()) {
        fncCheckCode(c, *ref, "REF01", ref->REF01, kPrescriptionNumber);
        fncCheckRequired(c, *ref, "REF02", ref->REF02);
        fncCheckNotUsed(c, *ref, "REF03", ref->REF03);
    }
    return c.ok();
}

bool vld837Claim::fncValidateFormID(segLQ_837& prmLQ) {
    Checks c(*this, prmLQ);
    fncCheckCode(c, prmLQ, "LQ01", prmLQ.LQ01, kFormLists);
    fncCheckRequired(c, prmLQ, "LQ02", prmLQ.LQ02);
    const long answers = prmLQ.SuppDocumentations.Count();
    // Zero answers is a finding on the LQ itself, as there is no FRM to hold it; the loop below
    // then does nothing.
    if (answers == 0) c.raise(prmLQ, {2, 2, 1}, "FRM", kRequiredSegmentMissing);
    fncCheckRepeat(c, prmLQ, "FRM", answers, {kMostAnswers});
    for (segFRM& frm : prmLQ.SuppDocumentations) {
        fncCheckRequired(c, frm, "FRM01", frm.FRM01);
        // One value among the four is enough: FRM02 empty with FRM03 filled passes, while FRM02
        // "X" is reported as off the list even when FRM03 is filled.
        if (frm.FRM02.empty() && frm.FRM03.empty() && frm.FRM04.empty() && frm.FRM05.empty())
            c.raise(frm, {0, 2, 1}, "FRM02/FRM03/FRM04/FRM05", kAtLeastOneRequired);
        else
            fncCheckCode(c, frm, "FRM02", frm.FRM02, kFormAnswers, {.required = false});
    }
    return c.ok();
}

}  // namespace velmora
