// Claim payments, their names and their service payments.
#include <string>

#include "segments/envelope/segST.h"
#include "segments/remittance/segCLP.h"
#include "segments/remittance/segLQ_835.h"
#include "segments/remittance/segMIA.h"
#include "segments/remittance/segSVC.h"
#include "validators/835/remit_checks.h"
#include "validators/835/vld835.h"

namespace velmora {

namespace {

using sv = std::string_view;
using namespace remit;

// Differs from kHigh only in its middle value, 0 in place of 2; the severity is the same.
constexpr Grade kCodeHigh{0, 0, 1};
constexpr Grade kMedium{0, 2, 2};
constexpr Grade kRepeat{2, 2, 1};
constexpr CodeRule kDetailCode{true, kCodeHigh, kCodeHigh};
constexpr CodeRule kMediumCode{true, kMedium, kMedium};

constexpr sv kClaimStatus[] = {"1",  "2",  "3",  "4",  "5",  "10", "13", "15", "16",
                               "17", "19", "20", "21", "22", "23", "25", "27"};
constexpr sv kClaimFilingIndicators[] = {"12", "13", "14", "15", "16", "AM", "CH", "DS", "HM",
                                         "LM", "MA", "MB", "MC", "OF", "TV", "VA", "WC"};

constexpr sv kPatient[] = {"QC"}, kInsured[] = {"IL"}, kCorrected[] = {"74"}, kServiceProvider[] = {"82"},
             kCrossover[] = {"TT"}, kPriorityPayer[] = {"PR"};
// The order of the rows matters. fncValidateClaimPayment takes row 0 as the patient, both for the
// missing name and for the split of the repeat findings, so the patient must stay first and new
// kinds go after it.
constexpr RefKind kNames[] = {
    {kPatient, "Patient Name", 1},
    {kInsured, "Insured Name", 1},
    {kCorrected, "Corrected Patient/Insured Name", 1},
    {kServiceProvider, "Service Provider Name", 1},
    {kCrossover, "Crossover Carrier Name", 1},
    {kPriorityPayer, "Corrected Priority Payer Name", 2},
};

constexpr sv kOtherClaimIds[] = {"1L", "1W", "9A", "9C", "A6", "BB", "CE", "EA", "F8", "G1", "G3", "IG", "SY"};
constexpr sv kRenderingProviderIds[] = {"1A", "1B", "1C", "1D", "1G", "1H", "D3", "G2"};
// All codes of a row form one kind and share its limit, so a "1L" and an "EA" are two of the first
// kind, one more than allowed.
constexpr RefKind kClaimReferences[] = {
    {kOtherClaimIds, "Other Claim Related Identification", 1},
    {kRenderingProviderIds, "Rendering Provider Identification", 1},
};

constexpr sv kClaimDates[] = {"036", "050", "232", "233"};
constexpr sv kClaimAmounts[] = {"AU", "D8", "DY", "F5", "I", "NL", "T", "T2", "ZK", "ZL", "ZM", "ZN", "ZO", "ZZ"};
constexpr sv kClaimQuantities[] = {"CA", "CD", "LA", "LE", "NA", "NE", "NR", "OU",
                                   "PS", "VS", "ZK", "ZL", "ZM", "ZN", "ZO"};

constexpr sv kProductQualifiers[] = {"AD", "ER", "HC", "ID", "IV", "N1", "N2", "N3", "N4", "ND", "NU", "RB", "ZZ"};

constexpr sv kPeriodStart[] = {"150"}, kPeriodEnd[] = {"151"}, kServiceDate[] = {"472"};
constexpr RefKind kServiceDates[] = {
    {kPeriodStart, "Service Period Start", 1},
    {kPeriodEnd, "Service Period End", 1},
    {kServiceDate, "Service", 1},
};

constexpr sv kServiceIds[] = {"1S", "6R", "BB", "E9", "G1", "G3", "LU", "RB"};
constexpr sv kRenderingProviderInfo[] = {"1A", "1B", "1C", "1D", "1G", "1H", "1J", "HPI", "SY", "TJ"};
constexpr RefKind kServiceReferences[] = {
    {kServiceIds, "Service Identification", 7},
    {kRenderingProviderInfo, "Rendering Provider Information", 10},
};

constexpr sv kServiceAmounts[] = {"B6", "DY", "KH", "NE", "T", "T2", "ZK", "ZL", "ZM", "ZN", "ZO"};
constexpr sv kServiceQuantities[] = {"NE", "ZK", "ZL", "ZM", "ZN", "ZO"};

// The qualifier and code of a procedure: the qualifier from the list, and an
// HCPCS/CPT code of five characters (that test only for a listed qualifier).
void checkProcedure(Checks& c, segSVC& svc, const std::string& qualifier, const std::string& code,
                    sv qualifierSource, sv codeSource, const CodeRule& rule) {
    fncCheckCode(c, svc, qualifierSource, qualifier, kProductQualifiers, rule);
    if (isOneOf(qualifier, kProductQualifiers)) fncCheckProcedureCode(c, svc, codeSource, qualifier, code);
    // Asked whatever the qualifier was, so an unlisted qualifier without a code gives two
    // findings, one for each element.
    if (code.empty()) c.raise(svc, rule.missing, codeSource, kRequiredFieldMissing);
}

// A federal tax ID in NM109 (NM108 "FI"): required, and nine characters
// without its hyphens.
void checkTaxId(Checks& c, segNM1& nm1) {
    constexpr sv kFederalTaxId[] = {"FI"};
    // Raised without naming a segment, so it lands on the segment c was made for; callers must
    // pass a Checks built on this same nm1.
    if (nm1.NM109.empty()) c.raise(kHigh, "NM109", kRequiredFieldMissing);
    fncCheckNineCharID(c, nm1, nm1.NM108, nm1.NM109, kFederalTaxId);
}

}  // namespace

// Checks the claim's own elements first, then its segments kind by kind, then the service lines,
// and balances at the end. Nothing returns early, so a bad element does not hide findings further
// down. The results of names, service lines and balancing reach the answer through c.include.
bool vld835::fncValidateClaimPayment(segCLP& clp) {
    Checks c(*this, clp);

    c.here().required("CLP01", clp.CLP01, severity::High);
    fncCheckCode(c, clp, "CLP02", clp.CLP02, kClaimStatus, kCode);
    c.here().required("CLP03", clp.CLP03, severity::High);
    c.here().required("CLP04", clp.CLP04, severity::High);
    fncCheckCode(c, clp, "CLP06", clp.CLP06, kClaimFilingIndicators, kCode);

    fncCheckCASs(c, clp, clp.ClaimsAdjustments, {99, "Claim Adjustments", {1, 2, 1}});

    // the names: the patient once, the others at most as often as allowed
    Tally names(kNames);
    for (segNM1& nm1 : clp.IndividualOrgEntities) {
        // The tally goes by the raw NM101, while fncValidateNM1_Claim goes by kindCode(). An
        // unlisted code is reported on the CLP, and the name is still passed on to its own checks.
        if (!names.count(nm1.NM101)) fncCheckCode(c, clp, "NM101", nm1.NM101, kNoKind, kCode);
        c.include(fncValidateNM1_Claim(nm1));
    }
    // The repeat findings are raised in two parts, row 0 here and the rows from 1 on below, so
    // that everything about the patient comes before the other names. Three "PR" names break the
    // limit of 2 in the last row; two do not.
    names.raiseExceeded(c, clp, kRepeat, "NM1", 0, 1);
    if (names.counted(0) == 0) c.raise(kRepeat, "NM1", "Missing Segment: Patient Name");
    names.raiseExceeded(c, clp, kRepeat, "NM1", 1);

    // The pointer is null for a claim without an MIA, so it has to be tested before MIA01 is read.
    // MIA01 is the only element of that segment checked here.
    if (segMIA* mia = clp.MedicareInpatAdjud.heldPresent(); mia && mia->MIA01.empty())
        c.raise(*mia, kCodeHigh, "MIA01", kRequiredFieldMissing);

    // The grades are set one by one here, whereas the payer and payee references in
    // fncValidatePayerPayee leave ref01 and ref02Missing at their defaults.
    fncCheckREFs(c, clp, clp.AdditionalIDs,
                 {.kinds = kClaimReferences, .ref01 = kDetailCode, .ref02Missing = kCodeHigh, .kindGrade = kRepeat});

    // Claim dates are tested one by one with no limit on their number, unlike the dates of a
    // service line.
    for (segDTM& dtm : clp.DateTimeRefs) {
        fncCheckCode(c, dtm, "DTM01", dtm.DTM01, kClaimDates, kDetailCode);
        fncCheckDate(c, dtm, "DTM02", dtm.DTM02, kCodeHigh);
    }

    // The limit looks only at the count and does not shorten the list: a fourth contact is still
    // checked by the loop below. The amounts, quantities and service lines that follow work the
    // same way.
    fncCheckRepeat(c, clp, "PER", clp.Contacts.Count(), {3, "Claim Contact Information", kRepeat});
    for (segPER& per : clp.Contacts) fncCheckContact(c, per);

    fncCheckRepeat(c, clp, "AMT", clp.Amounts.Count(), {14, "Claim Supplemental Information", kRepeat});
    for (segAMT& amt : clp.Amounts) {
        fncCheckCode(c, amt, "AMT01", amt.AMT01, kClaimAmounts, kDetailCode);
        // Raised directly because required() is given just a severity, and this finding needs the
        // full kCodeHigh grade.
        if (amt.AMT02.empty()) c.raise(amt, kCodeHigh, "AMT02", kRequiredFieldMissing);
    }

    fncCheckRepeat(c, clp, "QTY", clp.Quantities.Count(), {15, "Claim Supplemental Information Quantity", kRepeat});
    for (segQTY& qty : clp.Quantities) {
        fncCheckCode(c, qty, "QTY01", qty.QTY01, kClaimQuantities, kDetailCode);
        if (qty.QTY02.empty()) c.raise(qty, kCodeHigh, "QTY02", kRequiredFieldMissing);
    }

    fncCheckRepeat(c, clp, "SVC", clp.ServiceInfoObjects.Count(), {999, "Service Payment Information", kRepeat});
    for (segSVC& svc : clp.ServiceInfoObjects) c.include(fncValidateServicePayment(svc));

    // fncBalanceClaim walks the service lines itself, so it is called once here and not from
    // fncValidateServicePayment; otherwise each line would be balanced twice.
    c.include(fncBalanceClaim(clp));
    return c.ok();
}

// One branch for each kind of name, chosen by kindCode(). A kind without a branch adds no finding;
// an unlisted NM101 is already reported by fncValidateClaimPayment.
bool vld835::fncValidateNM1_Claim(segNM1& nm1) {
    Checks c(*this, nm1);
    const std::string_view kind = nm1.kindCode();
    if (kind == "QC") {  // patient
        fncCheckCode(c, nm1, "NM102", nm1.NM102, {"1"}, kCode);
        c.here().required("NM103", nm1.NM103, severity::High);
        c.here().required("NM104", nm1.NM104, severity::High);
        // The patient's identifier is optional, but its qualifier and number go together. "MI"
        // without a number is reported on NM109, a number without a qualifier on NM108, and with
        // both empty nothing is raised.
        if (!nm1.NM108.empty()) {
            constexpr sv kIds[] = {"34", "HN", "II", "MI", "MR"};
            fncCheckCode(c, nm1, "NM108", nm1.NM108, kIds, kCodeWhenPresent);
        } else if (!nm1.NM109.empty()) {
            c.raise(kHigh, "NM108", kRequiredFieldMissing);
        }
        if (!nm1.NM108.empty() && nm1.NM109.empty()) c.raise(kHigh, "NM109", kRequiredFieldMissing);
    } else if (kind == "IL") {  // insured
        fncCheckCode(c, nm1, "NM102", nm1.NM102, {"1", "2"}, kCode);
        // Only a person needs a first name; with NM102 "2" an empty NM104 passes.
        if (nm1.NM102 == "1" && nm1.NM104.empty()) c.raise(kHigh, "NM104", kRequiredFieldMissing);
        fncCheckCode(c, nm1, "NM108", nm1.NM108, {"34", "HN", "MI"}, kCode);
        c.here().required("NM109", nm1.NM109, severity::High);
    } else if (kind == "74") {  // corrected patient or insured
        fncCheckCode(c, nm1, "NM102", nm1.NM102, {"1", "2"}, kCode);
        const bool organisation = fncNM102IsTwo(nm1.NM102);  // NM102 reads as 2
        // An organisation must leave the person's name parts empty. For the service provider
        // below, this covers NM104 and NM105 but not NM107.
        if (organisation) {
            fncCheckNotUsed(c, nm1, "NM104", nm1.NM104, kHigh);
            fncCheckNotUsed(c, nm1, "NM105", nm1.NM105, kHigh);
            fncCheckNotUsed(c, nm1, "NM107", nm1.NM107, kHigh);
        }
        fncCheckCode(c, nm1, "NM108", nm1.NM108, {"C"}, kCode);
        c.here().required("NM109", nm1.NM109, severity::High);
    } else if (kind == "82") {  // service provider
        fncCheckCode(c, nm1, "NM102", nm1.NM102, {"1", "2"}, kCode);
        const bool organisation = fncNM102IsTwo(nm1.NM102);  // NM102 reads as 2
        if (organisation) {
            fncCheckNotUsed(c, nm1, "NM104", nm1.NM104, kHigh);
            fncCheckNotUsed(c, nm1, "NM105", nm1.NM105, kHigh);
        }
        // "FI" is not in the list of the other branch, so it has to be caught first or it would be
        // reported as an invalid code. An empty NM108 takes the other branch and is reported as
        // missing there.
        if (nm1.NM108 == "FI") checkTaxId(c, nm1);
        else fncCheckCode(c, nm1, "NM108", nm1.NM108, {"BD", "BS", "MC", "PC", "SL", "UP", "XX"}, kCode);
        c.here().required("NM109", nm1.NM109, severity::High);
    } else if (kind == "TT" || kind == "PR") {  // crossover carrier, corrected priority payer
        // Both kinds can only be organisations, so "1" is invalid here, and the name in NM103 is
        // the one name part asked for.
        fncCheckCode(c, nm1, "NM102", nm1.NM102, {"2"}, kCode);
        c.here().required("NM103", nm1.NM103, severity::High);
        if (nm1.NM108 == "FI") checkTaxId(c, nm1);
        else fncCheckCode(c, nm1, "NM108", nm1.NM108, {"AD", "NI", "PI", "PP", "XV"}, kCode);
        if (nm1.NM109.empty()) c.raise(kHigh, "NM109", kInvalidValue);
    }
    return c.ok();
}

// Checks one service line on its own. Whether its amounts add up is left to fncBalanceClaim, which
// needs the adjustments of the line and of the claim together.
bool vld835::fncValidateServicePayment(segSVC& svc) {
    Checks c(*this, svc);

    checkProcedure(c, svc, svc.SVC01_1(), svc.SVC01_2(), "SVC01-1", "SVC01-2", {true, kHigh, kCodeHigh});
    c.here().required("SVC02", svc.SVC02, severity::High);
    c.here().required("SVC03", svc.SVC03, severity::High);
    // The second procedure may be left out as a whole. Once either half is filled both are
    // checked, so a code without its qualifier gets a finding on SVC06-1, at medium grade.
    const std::string submittedQualifier = svc.SVC06_1(), submittedCode = svc.SVC06_2();
    if (!submittedQualifier.empty() || !submittedCode.empty())
        checkProcedure(c, svc, submittedQualifier, submittedCode, "SVC06-1", "SVC06-2", kMediumCode);

    // Two limits apply: three dates in all, and one of each kind. "150", "151" and "472" together
    // pass, while two "472" stay within the total but break the limit of their kind.
    fncCheckRepeat(c, svc, "DTM", svc.DateTimeRefs.Count(), {3, "Service Date", kRepeat});
    Tally dates(kServiceDates);
    for (segDTM& dtm : svc.DateTimeRefs) {
        // A date with an unlisted code is reported on the DTM itself, and its value is still
        // tested.
        if (!dates.count(dtm.DTM01)) fncCheckCode(c, dtm, "DTM01", dtm.DTM01, kNoKind, kMediumCode);
        fncCheckDate(c, dtm, "DTM02", dtm.DTM02, kMedium);
    }
    dates.raiseExceeded(c, svc, kRepeat, "DTM");

    fncCheckCASs(c, svc, svc.ClaimsAdjustments, {99, "Service Adjustments", kRepeat});

    fncCheckREFs(c, svc, svc.AdditionalIDs, {.kinds = kServiceReferences, .kindGrade = kRepeat});

    fncCheckRepeat(c, svc, "AMT", svc.Amounts.Count(), {12, "Service Supplemental Amounts", kRepeat});
    for (segAMT& amt : svc.Amounts) {
        // Here the codes are graded by kCode, while the amounts of a claim use kDetailCode; the
        // same holds for the quantities below.
        fncCheckCode(c, amt, "AMT01", amt.AMT01, kServiceAmounts, kCode);
        c.on(amt).required("AMT02", amt.AMT02, severity::High);
    }

    fncCheckRepeat(c, svc, "QTY", svc.Quantities.Count(), {6, "Service Supplemental Quantities", kRepeat});
    for (segQTY& qty : svc.Quantities) {
        fncCheckCode(c, qty, "QTY01", qty.QTY01, kServiceQuantities, kCode);
        c.on(qty).required("QTY02", qty.QTY02, severity::High);
    }

    fncCheckRepeat(c, svc, "LQ", svc.IndustryCodes.Count(), {99, "Health Care Remark Codes", kRepeat});
    for (segLQ_835& lq : svc.IndustryCodes) {
        fncCheckCode(c, lq, "LQ01", lq.LQ01, {"HE", "RX"}, kCode);
        c.on(lq).required("LQ02", lq.LQ02, severity::High);
    }
    return c.ok();
}

}  // namespace velmora
