// The institutional claim loop (2300): the claim with its dates, paperwork,
// contract, amounts, references, file information and notes, then the home
// health certification, conditions, diagnosis and procedure codes,
// quantities and pricing, and last the walk into its home health plans
// (2305), providers (2310), other subscribers (2320) and service lines (2400).
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "core/text.h"
#include "segments/claim/segCLM.h"
#include "validators/837/entity_codes.h"
#include "validators/278/checks278.h"
#include "validators/835/remit_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"
#include "validators/readers.h"

namespace velmora {

namespace {

using sv = std::string_view;
using remit::Tally;

constexpr Grade kHigh{0, 2, 1};      // Element, Syntax, High
constexpr Grade kCodeHigh{0, 0, 1};  // Element, CodeList, High
constexpr Grade kMedium{0, 2, 2};    // Element, Syntax, Medium
constexpr Grade kCodeMedium{0, 0, 2};
constexpr Grade kRepeat{1, 2, 1};    // the repeat findings, on the claim
// The first member says whether an empty value is a finding, the second grades that finding and
// the third grades a value off the list. Under kCode an empty element is 0/2/1 and an unlisted one
// 0/0/1; the WhenPresent rules let the empty one pass.
constexpr CodeRule kCode{true, kHigh, kCodeHigh};
constexpr CodeRule kSyntaxCode{true, kHigh, kHigh};  // a value off the list is a syntax finding
constexpr CodeRule kMediumCode{true, kMedium, kCodeMedium};
constexpr CodeRule kMediumCodeWhenPresent{false, kMedium, kCodeMedium};
constexpr CodeRule kCodeWhenPresent{false, kHigh, kCodeHigh};
constexpr CodeRule kSyntaxCodeWhenPresent{false, kHigh, kHigh};

// --- the claim ----------------------------------------------------------------------
constexpr sv kCLM07[] = {"A", "C"};
constexpr sv kCLM09[] = {"A", "I", "M", "N", "O", "Y"};
constexpr sv kCLM20[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};

// --- dates: a kind, its repeat label and limit, and the formats it takes -------------
constexpr sv kDischargeHour[] = {"096"}, kStatementDate[] = {"434"}, kAdmission[] = {"435"};
constexpr RefKind kDateKinds[] = {
    {kDischargeHour, "Discharge Hour", 1},
    {kStatementDate, "Statement Date", 1},
    {kAdmission, "Admission Date/Hour", 1},
};
constexpr sv kTM[] = {"TM"}, kDT[] = {"DT"};
// Read by position in kDateKinds: entry 0 gives "096" the time format, entry 1 gives "434" a date
// or a range, entry 2 gives "435" a date with time. A kind added, removed or moved there needs the
// same change here, or a date is held to the format of its neighbour.
constexpr std::span<const sv> kDateFormats[] = {kTM, kD8OrRD8, kDT};

// --- paperwork -------------------------------------------------------------------------
constexpr sv kPWK01[] = {"AS", "B2", "B3", "B4", "CT", "DA", "DG", "DS", "EB", "MT",
                         "NN", "OB", "OZ", "PN", "PO", "PZ", "RB", "RR", "RT"};
constexpr sv kPWK02[] = {"AA", "BM", "EL", "EM", "FX"};
constexpr sv kPWKSent[] = {"BM", "EL", "EM", "FX"};  // the report travels apart: PWK05 and PWK06 needed
constexpr long kPaperworkLimit = 10;

constexpr sv kCN101[] = {"01", "02", "03", "04", "05", "06", "09"};

// --- amounts, references, notes ---------------------------------------------------------
constexpr sv kC5[] = {"C5"}, kF3[] = {"F3"}, kF5[] = {"F5"}, kMA[] = {"MA"};
constexpr RefKind kAmountKinds[] = {
    {kC5, "Payer Estimated Amount Due", 1},
    {kF3, "Patient Estimated Amount Due", 1},
    {kF5, "Patient Paid Amount", 1},
    {kMA, "Credit/Debit Card Maximum Amount", 1},
};

constexpr sv k9C[] = {"9C"}, k9A[] = {"9A"}, kD9[] = {"D9"}, kDD[] = {"DD"}, kF8[] = {"F8"}, kLX[] = {"LX"},
             k4N[] = {"4N"}, kG4[] = {"G4"}, kPriorAuth[] = {"9F", "G1"}, kEA[] = {"EA"}, kP4[] = {"P4"};
// The limit belongs to the kind, not to the code. "9F" and "G1" share one row, so one of each
// already fills its limit of 2, and a third of either goes above it.
constexpr RefKind kReferenceKinds[] = {
    {k9C, "Adjusted Repriced Claim Number", 1},
    {k9A, "Repriced Claim Number", 1},
    {kD9, "Claim Identification Number For Clearinghouses and Other Transmission Intermediaries", 1},
    {kDD, "Document Identification Code", 1},
    {kF8, "Original Reference Number (ICN/DCN)", 1},
    {kLX, "Investigational Device Exemption Number", 1},
    {k4N, "Service Authorization Exception Code", 1},
    {kG4, "Peer Review Organization (PRO) Approval Number", 1},
    {kPriorAuth, "Prior Authorization or Referal Number", 2},
    {kEA, "Medical Record Number", 1},
    {kP4, "Demonstration Project Identifier", 1},
};
constexpr sv kExceptionCodes[] = {"1", "2", "3", "4", "5", "6", "7"};  // REF02 beside "4N"

constexpr sv kClaimNotes[] = {"ALG", "DCP", "DGN", "DME", "MED", "NTR", "ODT",
                              "RHB", "RLH", "RNH", "SET", "SFM", "SPT", "UPI"};
constexpr sv kBillingNote[] = {"ADD"};
// All the claim note codes share the one limit of 10, so ten notes with different codes fill it
// just as ten equal ones do.
constexpr RefKind kNoteKinds[] = {
    {kClaimNotes, "Claim Note", 10},
    {kBillingNote, "Biling Note", 1},
};
constexpr long kFileInfoLimit = 10;

// --- home health certification -----------------------------------------------------------
constexpr sv kCR606[] = {"Y", "N", "U"};
constexpr sv kCR608[] = {"I", "R", "S"};
constexpr sv kProcedureQualifiers[] = {"HC", "ID"};
constexpr sv kCR617[] = {"A", "B", "C", "D", "E", "F", "G", "H", "L", "M", "O", "R", "S", "T"};

// --- conditions: a kind by CRC01 and the condition codes it takes --------------------------
constexpr sv kCRC75[] = {"75"}, kCRC76[] = {"76"}, kCRC77[] = {"77"};
constexpr RefKind kConditionKinds[] = {
    {kCRC75, "Home Health Functional Limitations", 3},
    {kCRC76, "Home Health Activities Permitted", 3},
    {kCRC77, "Home Health Mental Status", 2},
};
constexpr sv kLimitations[] = {"AA", "AL", "BL", "CO", "DY", "EL", "HL", "LB", "OL", "PA", "SL"};
constexpr sv kActivities[] = {"BR", "CA", "CB", "CR", "EP", "IH", "NR", "PW", "TR", "UT", "WA", "WR"};
constexpr sv kMentalStatus[] = {"AG", "CM", "DI", "DP", "FO", "LE", "MC", "OT"};
// Read by position in kConditionKinds, so the two tables must keep the same order and length: "75"
// takes kLimitations, "76" kActivities, "77" kMentalStatus.
constexpr std::span<const sv> kConditionCodes[] = {kLimitations, kActivities, kMentalStatus};

// --- quantities and pricing ------------------------------------------------------------------
constexpr sv kQTY01[] = {"CA", "CD", "LA", "NA"};
constexpr sv kDays[] = {"DA"};
constexpr long kQuantityLimit = 4;
constexpr sv kHCP01[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14"};
constexpr sv kHCP11[] = {"DA", "UN"};
constexpr sv kHCP13[] = {"T1", "T2", "T3", "T4", "T5", "T6"};
constexpr sv kHCP14[] = {"1", "2", "3", "4", "5"};
constexpr sv kHCP15[] = {"1", "2", "3", "4", "5", "6"};
constexpr sv kInvalidLowerValue = "Invalid value";  // the pricing rows' own spelling
constexpr sv kAtLeastOne = "Atleast one of the fields is Required";

// --- provider names: one of each kind ----------------------------------------------------------
constexpr RefKind kProviderKinds[] = {
    {kNM101Attending, "Attending Physician Name", 1},
    {kNM101Operating, "Operating Physician Name", 1},
    {kNM101OtherProvider, "Other Provider Name", 1},
    {kNM101Referring, "Referring Provider Name", 1},
    {kNM101Facility, "Service Facility Name", 1},
};

// --- diagnosis and procedure codes ----------------------------------------------------------------
constexpr sv kBK[] = {"BK"}, kDR[] = {"DR"}, kBF[] = {"BF"}, kPrincipalProcedure[] = {"BP", "BR"},
             kOtherProcedure[] = {"BO", "BQ"}, kBI[] = {"BI"}, kBH[] = {"BH"}, kBE[] = {"BE"}, kBG[] = {"BG"},
             kTC[] = {"TC"};
// "BK" must stay the first row: checkHealthCareCodes reads the count at position 0 to tell whether
// the claim has a principal diagnosis. "BJ" and "BN" have no row because checkHIQualifier judges
// them by their place beside a "BK".
constexpr RefKind kCodeKinds[] = {
    {kBK, "Principal, Admitting, E-Code and Patient Reason For Visit Diagnosis Information", 1},
    {kDR, "Diagnosis Related Group (DRG) Information", 1},
    {kBF, "Other Diagnosis Information", 2},
    {kPrincipalProcedure, "Principal Procedure Information", 1},
    {kOtherProcedure, "Other Procedure Information", 2},
    {kBI, "Occurrence Span Information", 2},
    {kBH, "Occurrence Information", 2},
    {kBE, "Value Information", 2},
    {kBG, "Condition Information", 2},
    {kTC, "Treatment Code Information", 2},
};
// The group is about which components stay empty, not about diagnoses alone: value, condition and
// treatment codes are held to nearly the same rule. "BE" is the exception at component 5.
constexpr sv kDiagnosisLike[] = {"BK", "DR", "BF", "BE", "BG", "TC"};
constexpr sv kSpans[] = {"BI", "BH"};  // occurrence codes: component 3 (the date format) needed
constexpr sv kNoPrincipalDiagnosis = "Required Segment Missing. Where HI01-1 = 'BK'";
constexpr sv kHISegmentMissing = "HI Segment Missing";

// A coded element that names a kind: the kind is counted; otherwise empty is
// "Required Field Missing" (0/2/1) and any other value "Invalid Value" (0/0/1).
// True when a kind counted it.
bool countKind(Checks& c, Segment& on, Tally& kinds, sv source, sv code) {
    if (kinds.count(code)) return true;
    // No value can match an empty list, so once the kinds have refused the code this call ends in
    // a finding, and the rule only decides whether it is the missing or the invalid one.
    fncCheckCode(c, on, source, code, std::span<const sv>{}, kCode);
    return false;
}

// The kind of code among kinds, or kinds.size() when none holds it.
size_t kindOf(std::span<const RefKind> kinds, sv code) {
    // The first kind that holds the code wins. A caller that indexes a parallel table with the
    // result must first rule out kinds.size(), which lies one past its end.
    size_t k = 0;
    while (k < kinds.size() && !isOneOf(code, kinds[k].codes)) ++k;
    return k;
}

// A CCYYMMDD-CCYYMMDD range of the home health certification: the parts
// before the first "-" and between it and the next; a text without "-" has
// no end and is no range.
bool isCertificationRange(sv text) {
    const size_t dash = text.find('-');
    if (dash == sv::npos) return false;
    sv end = text.substr(dash + 1);
    // Text after a second "-" is dropped, so "A-B-C" is judged by A and B alone. Without a second
    // "-" find gives npos and the whole rest is kept; a text ending in "-" leaves an empty end for
    // fncIsD8 to judge.
    end = end.substr(0, end.find('-'));
    return fncIsD8(text.substr(0, dash)) && fncIsD8(end);
}

// "HI01-1" ... "HI12-7": component y of composite j.
std::string hiSource(long j, long y) {
    return "HI" + fncPadLeft(std::to_string(j), 2, '0') + "-" + std::to_string(y);
}

// --- the claim and its segments ------------------------------------------------------------------

// The claim's identifier and total charge against the sum of its lines.
void checkClaimTotal(Checks& c, segCLM& clm) {
    fncCheckRequired(c, clm, "CLM01", clm.CLM01, {0, 2, 0});
    // Without a total there is nothing to compare, so the missing field is the only finding on
    // CLM02 and the lines are not summed.
    if (clm.CLM02.empty()) {
        c.raise(clm, {0, 2, 0}, "CLM02", kRequiredFieldMissing);
        return;
    }
    // Lines charging 100 and 50.25 give 150.25; a CLM02 of 150 then raises one finding that shows
    // both figures. Lines with an empty charge add nothing.
    MoneySum sum;
    for (segLX_837& line : clm.ServiceLineNbrs) {
        const ElementText& charge = std::as_const(line).InstitutionalService->SV203;
        if (!charge.empty()) sum += fncLeadingAmount(charge);
    }
    // A total that is no amount, or a sum out of the money range, matches nothing.
    if (!sum.equals(fncAmount(clm.CLM02)))
        c.raise(clm, {0, 1, 1}, "CLM02",
                "Service lines sum (" + remit::fncSumText(sum) + ") <> total charge amount for the claim (" +
                    clm.CLM02 + ")");
}

// Indicators under kMediumCode must be filled, while CLM07 and CLM20 may stay empty and are
// checked only when they hold a value. The claim's identifier and total are left to
// checkClaimTotal.
void checkClaimCodes(Checks& c, segCLM& clm) {
    fncCheckRequired(c, clm, "CLM05-1", clm.CLM05_1());
    fncCheckCode(c, clm, "CLM05-2", clm.CLM05_2(), {"A"}, kSyntaxCode);
    fncCheckRequired(c, clm, "CLM05-3", clm.CLM05_3());
    fncCheckCode(c, clm, "CLM06", clm.CLM06, kYesNo, kMediumCode);
    fncCheckCode(c, clm, "CLM07", clm.CLM07, kCLM07, kMediumCodeWhenPresent);
    fncCheckCode(c, clm, "CLM08", clm.CLM08, kYesNo, kMediumCode);
    fncCheckCode(c, clm, "CLM09", clm.CLM09, kCLM09, kMediumCode);
    fncCheckNotUsed(c, clm, "CLM10", clm.CLM10);
    // CLM11 is a composite, so it counts as used as soon as it has a component, rather than by the
    // text of a single element.
    if (clm.fncCompFieldCount(11) > 0) c.raise(clm, kMedium, "CLM11", kFieldNotUsed);
    fncCheckNotUsed(c, clm, "CLM12", clm.CLM12);
    fncCheckNotUsed(c, clm, "CLM16", clm.CLM16);
    fncCheckCode(c, clm, "CLM18", clm.CLM18, kYesNo, kMediumCode);
    fncCheckCode(c, clm, "CLM20", clm.CLM20, kCLM20, kMediumCodeWhenPresent);
}

// DTP03 under the format its kind accepted: one finding at most.
void checkDateValue(Checks& c, segDTP& dtp) {
    // The caller must already have matched DTP02 to the formats of the date's kind. The last
    // branch relies on that: it takes whatever is not D8, DT or TM to be a range.
    const ElementText& value = dtp.DTP03;
    if (value.empty()) {
        c.raise(dtp, kHigh, "DTP03", kRequiredFieldMissing);
    } else if (dtp.DTP02 == "D8") {
        if (!fncIsD8(value)) c.raise(dtp, kHigh, "DTP03", kInvalidDate);
    } else if (dtp.DTP02 == "DT") {
        // The first 8 characters are the date and the rest is the time, so a text of 12 splits
        // into 8 and 4. The size test is needed because substr(8) throws on a text shorter than 8;
        // such a text gets an empty time instead.
        const sv text = value;
        if (!fncIsD8(text.substr(0, 8)) || !fncIsTM(text.size() > 8 ? text.substr(8) : sv{}))
            c.raise(dtp, kHigh, "DTP03", "Invalid DateTime");
    } else if (dtp.DTP02 == "TM") {
        if (!fncIsTM(value)) c.raise(dtp, kHigh, "DTP03", "Invalid Time");
    } else if (!fncIsDatePeriod(value)) {  // RD8
        c.raise(dtp, kHigh, "DTP03", kInvalidDateRange);
    }
}

void checkDates(Checks& c, segCLM& clm) {
    Tally kinds(kDateKinds);
    for (segDTP& dtp : clm.DateTimes) {
        const size_t kind = kindOf(kDateKinds, dtp.DTP01);
        // An unknown DTP01 has had its finding by now and must go no further: its kind is 3, past
        // the end of kDateFormats, and no format could be asked of it.
        if (!countKind(c, dtp, kinds, "DTP01", dtp.DTP01)) continue;
        if (dtp.DTP02.empty()) {
            c.raise(dtp, kHigh, "DTP02", kRequiredFieldMissing);
        } else if (!isOneOf(dtp.DTP02, kDateFormats[kind])) {
            c.raise(dtp, kCodeHigh, "DTP02", kInvalidValue);  // a format of another kind, or none at all
        } else {
            checkDateValue(c, dtp);
        }
    }
    // The limits can be judged only when every date has been counted, so this stays after the
    // loop. The finding goes on the claim, since it belongs to no single date.
    kinds.raiseExceeded(c, clm, kRepeat, "DTP");
}

void checkPaperwork(Checks& c, segCLM& clm) {
    fncCheckRepeat(c, clm, "PWK", clm.Paperworks.Count(), {kPaperworkLimit, "Claim Supplemental Information"});
    for (segPWK& pwk : clm.Paperworks) {
        fncCheckCode(c, pwk, "PWK01", pwk.PWK01, kPWK01, kCode);
        fncCheckCode(c, pwk, "PWK02", pwk.PWK02, kPWK02, kCode);
        // This row is silent on an empty PWK05, and the block below asks for the value only where
        // the report is sent apart. With "BM" and an empty PWK05 the missing field is therefore
        // raised once, and with "AA" not at all.
        fncCheckCode(c, pwk, "PWK05", pwk.PWK05, {"AC"}, kCodeWhenPresent);
        if (isOneOf(pwk.PWK02, kPWKSent)) {
            fncCheckRequired(c, pwk, "PWK05", pwk.PWK05);
            fncCheckRequired(c, pwk, "PWK06", pwk.PWK06);
        }
    }
}

void checkContract(Checks& c, segCLM& clm) {
    // The contract is optional: without a CN1 nothing is raised, and its code is required only
    // once the segment is there.
    if (segCN1* cn1Held = clm.SegmentCN1.heldPresent()) {
        segCN1& cn1 = *cn1Held;
        fncCheckCode(c, cn1, "CN101", cn1.CN101, kCN101, kCode);
    }
}

// Segments of the claim told apart by a code that names their kind, each
// with a value it needs (AMT, NTE): the code and the value of every one,
// then each kind above its limit.
template <class S>
struct KindedRows {
    std::span<const RefKind> kinds;
    sv segment;  // the source of the repeat findings
    // The member pointers let one loop read the code and the value of different segment types.
    // They must name elements of the same S that the items hold, and each source text must match
    // its pointer, or a finding would name the wrong element.
    ElementText S::*code;
    sv codeSource;
    ElementText S::*value;
    sv valueSource;
};

template <class S, class Items>
void checkKinded(Checks& c, segCLM& clm, Items& items, const KindedRows<S>& rows) {
    Tally kinds(rows.kinds);
    for (S& s : items) {
        // The result of countKind is not needed here: the value is required of each segment, even
        // one whose code belongs to no kind. Such a segment can give two findings but counts
        // towards no limit.
        countKind(c, s, kinds, rows.codeSource, s.*rows.code);
        fncCheckRequired(c, s, rows.valueSource, s.*rows.value);
    }
    kinds.raiseExceeded(c, clm, kRepeat, rows.segment);
}

void checkAmounts(Checks& c, segCLM& clm) {
    checkKinded(c, clm, clm.Amounts,
                KindedRows<segAMT>{kAmountKinds, "AMT", &segAMT::AMT01, "AMT01", &segAMT::AMT02, "AMT02"});
}

void checkReferences(Checks& c, segCLM& clm) {
    Tally kinds(kReferenceKinds);
    for (segREF& ref : clm.AdditionalIDs) {
        countKind(c, ref, kinds, "REF01", ref.REF01);
        // Only "4N" ties REF02 to a list. kCode also reports an empty value, so the plain required
        // check is the alternative and not an addition; running both would report one empty REF02
        // twice.
        if (ref.REF01 == "4N") fncCheckCode(c, ref, "REF02", ref.REF02, kExceptionCodes, kCode);
        else fncCheckRequired(c, ref, "REF02", ref.REF02);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
    kinds.raiseExceeded(c, clm, kRepeat, "REF");
}

void checkFileInformation(Checks& c, segCLM& clm) {
    // The limit is checked on the full count, and the loop still visits the segments beyond it, so
    // an eleventh K3 with an empty K301 is reported on both grounds.
    fncCheckRepeat(c, clm, "K3", clm.FileInfoObjects.Count(), {kFileInfoLimit, "File Information"});
    for (segK3& k3 : clm.FileInfoObjects) fncCheckRequired(c, k3, "K301", k3.K301);
}

void checkNotes(Checks& c, segCLM& clm) {
    checkKinded(c, clm, clm.Notes,
                KindedRows<segNTE>{kNoteKinds, "NTE", &segNTE::NTE01, "NTE01", &segNTE::NTE02, "NTE02"});
}

// --- home health, conditions, codes, quantities, pricing -------------------------------------------

void checkCertification(Checks& c, segCR6& cr6) {
    // The prognosis is one character from "1" to "8", compared as text.
    if (cr6.CR601.view() < "1" || cr6.CR601.view() > "8") c.raise(cr6, kHigh, "CR601", kRequiredFieldMissing);
    fncCheckRequired(c, cr6, "CR602", cr6.CR602);
    // CR604 is read only under "RD8", the one format accepted. Any other filled CR603 is itself
    // the finding, and its CR604 is then not judged; an empty CR603 raises nothing here.
    if (cr6.CR603 == "RD8") {
        if (cr6.CR604.empty()) c.raise(cr6, kHigh, "CR604", kRequiredFieldMissing);
        else if (!isCertificationRange(cr6.CR604)) c.raise(cr6, kHigh, "CR604", kInvalidDateRange);
    } else if (!cr6.CR603.empty()) {
        c.raise(cr6, kHigh, "CR603", kInvalidValue);
    }
    fncCheckRequired(c, cr6, "CR605", cr6.CR605);
    fncCheckCode(c, cr6, "CR606", cr6.CR606, kCR606, kSyntaxCode);
    fncCheckCode(c, cr6, "CR607", cr6.CR607, kYesNo, kSyntaxCode);
    fncCheckCode(c, cr6, "CR608", cr6.CR608, kCR608, kSyntaxCode);
}

// The surgery: its date, the qualifier and the procedure code ask for each other.
void checkSurgery(Checks& c, segCR6& cr6) {
    // The flag says that a surgery is known, first from its date and then also from a listed
    // qualifier, and the last three tests depend on it. With only CR609 filled, CR610 and CR611
    // are raised as missing. With only CR611 filled the flag stays false, and CR609 and CR610 are
    // raised instead.
    bool surgery = !cr6.CR609.empty();
    if (!cr6.CR610.empty() && !surgery) c.raise(cr6, kHigh, "CR609", kRequiredFieldMissing);
    fncCheckCode(c, cr6, "CR610", cr6.CR610, kProcedureQualifiers, kSyntaxCodeWhenPresent);
    if (isOneOf(cr6.CR610, kProcedureQualifiers)) {
        // This must come before the tests below: with "HC" in CR610 and no CR609, it is what makes
        // an empty CR611 a finding. The missing date was already raised above, when the flag was
        // still false.
        surgery = true;
        fncCheckProcedureCode(c, cr6, "CR611", cr6.CR610, cr6.CR611);
    }
    if (cr6.CR610.empty() && surgery) c.raise(cr6, kHigh, "CR610", kRequiredFieldMissing);
    if (!cr6.CR611.empty() && !surgery) {
        c.raise(cr6, kHigh, "CR609", kRequiredFieldMissing);
        c.raise(cr6, kHigh, "CR610", kRequiredFieldMissing);
    }
    if (cr6.CR611.empty() && surgery) c.raise(cr6, kHigh, "CR611", kRequiredFieldMissing);
}

// The last admission: its format, its range and the patient's location.
void checkLastAdmission(Checks& c, segCR6& cr6) {
    // The format, the range and the location ask for each other. With only "RD8" in CR615, CR616
    // and CR617 are both raised as missing; with only CR617 filled, CR615 and CR616 are. When all
    // three are empty nothing is raised.
    const bool span = cr6.CR615 == "RD8";
    if (!span && !cr6.CR615.empty()) c.raise(cr6, kHigh, "CR615", kInvalidValue);
    // The range is judged whenever it is filled, whatever CR615 says, so a bad text is reported
    // even beside a missing or invalid format.
    if (!cr6.CR616.empty() && !isCertificationRange(cr6.CR616)) c.raise(cr6, kHigh, "CR616", kInvalidDate);
    if (!cr6.CR616.empty() && cr6.CR615.empty()) c.raise(cr6, kHigh, "CR615", kRequiredFieldMissing);
    if (cr6.CR616.empty() && span) c.raise(cr6, kHigh, "CR616", kRequiredFieldMissing);
    if (!cr6.CR617.empty()) {
        fncCheckCode(c, cr6, "CR617", cr6.CR617, kCR617, kSyntaxCode);
        if (cr6.CR615.empty()) c.raise(cr6, kHigh, "CR615", kRequiredFieldMissing);
        if (cr6.CR616.empty()) c.raise(cr6, kHigh, "CR616", kRequiredFieldMissing);
    } else if (span) {
        c.raise(cr6, kHigh, "CR617", kRequiredFieldMissing);
    }
}

void checkHomeHealthCertification(Checks& c, segCLM& clm) {
    segCR6* cr6Held = clm.HomeHCCert.heldPresent();
    // The certification is optional, so a claim without CR6 gets none of its required-field
    // findings. The three parts below read separate elements and do not depend on each other's
    // outcome.
    if (!cr6Held) return;
    segCR6& cr6 = *cr6Held;
    checkCertification(c, cr6);
    checkSurgery(c, cr6);
    checkLastAdmission(c, cr6);
}

void checkConditions(Checks& c, segCLM& clm) {
    Tally kinds(kConditionKinds);
    for (segCRC& crc : clm.ConditionsIndicators) {
        // countKind tells only whether a kind took the code, so the position is looked up
        // separately to pick the list of condition codes.
        const size_t kind = kindOf(kConditionKinds, crc.CRC01);
        countKind(c, crc, kinds, "CRC01", crc.CRC01);
        fncCheckCode(c, crc, "CRC02", crc.CRC02, kYesNo, kCode);
        // A CRC of no kind has no list to be checked against, and its position would lie past the
        // end of kConditionCodes. Its CRC01 and CRC02 have been judged by now.
        if (kind == std::size(kConditionKinds)) continue;
        // Every code at its own element (CRC03 to CRC07), also after an empty one.
        const std::string codes[segCRC::kConditionCodes] = {crc.CRC03(), crc.CRC04(), crc.CRC05(), crc.CRC06(),
                                                             crc.CRC07()};
        // One filled code is enough, wherever it stands. When all five are empty a single finding
        // is raised on CRC03, not one for each element.
        if (std::all_of(std::begin(codes), std::end(codes), [](const std::string& v) { return v.empty(); }))
            c.raise(crc, kHigh, "CRC03", kRequiredFieldMissing);
        // Position p stands for element p + 3: p = 0 is reported as CRC03 and p = 4 as CRC07.
        // Empty places are passed over without ending the loop.
        for (int p = 0; p < segCRC::kConditionCodes; ++p)
            if (!codes[p].empty() && !isOneOf(codes[p], kConditionCodes[kind]))
                c.raise(crc, kCodeHigh, "CRC0" + std::to_string(p + 3), kInvalidValue);
    }
    kinds.raiseExceeded(c, clm, kRepeat, "CRC");
}

// The qualifier of composite j (rule a): counts the segment's kind from the
// first composite, and tells where a qualifier may stand.
void checkHIQualifier(Checks& c, segHI& hi, Tally& kinds, long j, sv q) {
    // The first qualifier is read again for each composite, because whether "BJ" or "BN" may stand
    // at j depends on composite 1 and not on the one before it.
    const bool afterPrincipal = hi.HIxx_y(1, 1) == "BK";
    if (q == "BK") {
        // Only the first composite counts, so the limits of kCodeKinds are limits on segments: one
        // HI with four "BF" composites counts once. A "BK" in the second composite is invalid, as
        // that place belongs to "BJ"; from the third on it is accepted but not counted.
        if (j == 1) kinds.count(q);
        else if (j == 2) c.raise(hi, kCodeHigh, hiSource(j, 1), kInvalidValue);
    } else if (q == "BJ" || q == "BN") {  // admitting diagnosis, E-code: beside a principal diagnosis only
        // "BJ" may stand only at composite 2 and "BN" only at 3. BK, BJ, BN passes; BK, BN raises
        // HI02-1, since "BN" is one place early; BF, BJ raises HI02-1 too, since the segment does
        // not open with "BK".
        if (j != (q == "BJ" ? 2 : 3) || !afterPrincipal) c.raise(hi, kCodeHigh, hiSource(j, 1), kInvalidValue);
    } else if (kindOf(kCodeKinds, q) < std::size(kCodeKinds)) {
        if (j == 1) kinds.count(q);
    } else if (q.empty()) {
        // An empty qualifier matters only if something depends on it: a code in its own composite,
        // or a qualifier in the next one, which makes this a gap. BF, empty, BF raises HI02-1; an
        // empty composite with neither is passed over.
        if (!hi.HIxx_y(j, 2).empty() || !hi.HIxx_y(j + 1, 1).empty())
            c.raise(hi, kHigh, hiSource(j, 1), kRequiredFieldMissing);
    } else {
        c.raise(hi, kCodeHigh, hiSource(j, 1), kInvalidValue);
    }
}

// Components 3 to 7 of composite j by its qualifier (rules c to g).
void checkHIComponents(Checks& c, segHI& hi, long j, sv q) {
    const bool diagnosis = isOneOf(q, kDiagnosisLike);
    const bool span = isOneOf(q, kSpans);
    const bool otherProcedure = q == "BO" || q == "BQ";
    // The check is bound to composite j, so the rules below need only name the component.
    // Component 1 and 2 are left to the caller and to checkHIQualifier.
    auto notUsed = [&](long y) {
        if (!hi.HIxx_y(j, y).empty()) c.raise(hi, kMedium, hiSource(j, y), kFieldNotUsed);
    };
    // Component 3 is forbidden, required or free according to the group: "BF" must leave it empty,
    // "BH" must fill it, and "BO" may do either.
    if (diagnosis) notUsed(3);
    else if (span && hi.HIxx_y(j, 3).empty()) c.raise(hi, kMedium, hiSource(j, 3), kRequiredFieldMissing);
    if (diagnosis) notUsed(4);
    // "BE" has to leave 3, 4, 6 and 7 empty but may fill 5, while "BH" has to leave 5, 6 and 7
    // empty and may fill 4. "BP" and "BR" are in none of the three groups, so no rule here touches
    // them.
    if ((diagnosis && q != "BE") || span || otherProcedure) notUsed(5);  // a value code carries its amount
    if (diagnosis || span || otherProcedure) {
        notUsed(6);
        notUsed(7);
    }
}

void checkHealthCareCodes(Checks& c, segCLM& clm) {
    Tally kinds(kCodeKinds);
    // The function goes on after this finding: the loop has nothing to visit, the count of "BK"
    // stays 0, and the missing principal diagnosis is raised as well.
    if (clm.HI_Records.Count() == 0) c.raise(clm, {2, 0, 1}, "HI01-1", kHISegmentMissing);
    for (segHI& hi : clm.HI_Records) {
        const long last = fncLastHIComposite(hi);
        // All composites of all HI segments share one tally, which is why it is set up outside
        // both loops and judged after them. The qualifier is read once and handed to both checks,
        // so they judge the same value.
        for (long j = 1; j <= last; ++j) {
            const std::string q = hi.HIxx_y(j, 1);
            checkHIQualifier(c, hi, kinds, j, q);
            if (!q.empty() && hi.HIxx_y(j, 2).empty()) c.raise(hi, kHigh, hiSource(j, 2), kRequiredFieldMissing);
            checkHIComponents(c, hi, j, q);
        }
    }
    // Position 0 is the "BK" row of kCodeKinds. It is counted only from a first composite, so a
    // "BK" further along a segment does not satisfy this.
    if (kinds.counted(0) == 0) c.raise(clm, {2, 0, 1}, "HI", kNoPrincipalDiagnosis);
    kinds.raiseExceeded(c, clm, kRepeat, "HI");
}

void checkQuantities(Checks& c, segCLM& clm) {
    fncCheckRepeat(c, clm, "QTY", clm.Quantities.Count(), {kQuantityLimit, "Claim Quantity"});
    for (segQTY& qty : clm.Quantities) {
        fncCheckCode(c, qty, "QTY01", qty.QTY01, kQTY01, kSyntaxCode);
        fncCheckRequired(c, qty, "QTY02", qty.QTY02);
        // The unit is required along with the quantity: an empty QTY03-1 and one other than "DA"
        // are both findings, of the same grade under kSyntaxCode.
        fncCheckCode(c, qty, "QTY03-1", qty.QTY03_1(), kDays, kSyntaxCode);
    }
}

void checkPricing(Checks& c, segCLM& clm) {
    segHCP* found = clm.PricingInfo.heldPresent();
    if (!found) return;
    segHCP& hcp = *found;
    fncCheckCode(c, hcp, "HCP01", hcp.HCP01, kHCP01, kCode);
    fncCheckRequired(c, hcp, "HCP02", hcp.HCP02);
    if (!hcp.HCP09.empty() && hcp.HCP09 != "HC") c.raise(hcp, kHigh, "HCP09", kInvalidLowerValue);
    // The qualifier tells how the procedure code is to be read, so the code is checked only when
    // both are filled. The next two rows take the cases where just one is: a missing qualifier is
    // graded medium, a missing code high.
    if (!hcp.HCP10.empty() && !hcp.HCP09.empty()) fncCheckProcedureCode(c, hcp, "HCP10", hcp.HCP09, hcp.HCP10);
    if (!hcp.HCP10.empty() && hcp.HCP09.empty()) c.raise(hcp, kMedium, "HCP09", kRequiredFieldMissing);
    if (hcp.HCP10.empty() && !hcp.HCP09.empty()) c.raise(hcp, kHigh, "HCP10", kRequiredFieldMissing);
    if (!hcp.HCP11.empty() && !isOneOf(hcp.HCP11, kHCP11)) c.raise(hcp, kHigh, "HCP11", kInvalidLowerValue);
    // Unit and quantity go together in the same way: "UN" with no HCP12 raises HCP12 as high, and
    // a quantity with no unit raises HCP11 as medium. Both empty is no finding.
    if (!hcp.HCP12.empty() && hcp.HCP11.empty()) c.raise(hcp, kMedium, "HCP11", kRequiredFieldMissing);
    if (hcp.HCP12.empty() && !hcp.HCP11.empty()) c.raise(hcp, kHigh, "HCP12", kRequiredFieldMissing);
    // Either element meets this row, so it is raised only when both are empty, under a source that
    // names the two. An empty HCP01 has its own required-field finding besides.
    if (hcp.HCP13.empty() && hcp.HCP01.empty()) c.raise(hcp, kCodeHigh, "HCP01/HCP13", kAtLeastOne);
    fncCheckCode(c, hcp, "HCP13", hcp.HCP13, kHCP13, kCodeWhenPresent);
    fncCheckCode(c, hcp, "HCP14", hcp.HCP14, kHCP14, kCodeWhenPresent);
    fncCheckCode(c, hcp, "HCP15", hcp.HCP15, kHCP15, kCodeWhenPresent);
}

}  // namespace

bool vld837Claim::fncValidateClaimINS(segCLM& prmCLM, const std::string& prmOwner) {
    // The earliest service date is worked out first; no check here reads it.
    (void)fncFirstServiceDate(prmCLM.ServiceLineNbrs);
    Checks c(*this, prmCLM);
    // The checks share c but no other state, and each runs whatever the ones before it found. A
    // new check for the claim's own segments belongs in this run, ahead of the walk into the
    // nested loops.
    checkClaimTotal(c, prmCLM);
    checkClaimCodes(c, prmCLM);
    checkDates(c, prmCLM);
    checkPaperwork(c, prmCLM);
    checkContract(c, prmCLM);
    checkAmounts(c, prmCLM);
    checkReferences(c, prmCLM);
    checkFileInformation(c, prmCLM);
    checkNotes(c, prmCLM);
    checkHomeHealthCertification(c, prmCLM);
    checkConditions(c, prmCLM);
    checkHealthCareCodes(c, prmCLM);
    checkQuantities(c, prmCLM);
    checkPricing(c, prmCLM);

    // Nested loops are judged by methods that return their own result, and include folds each into
    // c. A result that is not included would leave this claim passing although something inside it
    // failed.
    for (segCR7& plan : prmCLM.HomeHCPlanInfoObjects) c.include(fncValidateHomeHCPlan(plan));
    Tally providers(kProviderKinds);
    for (segNM1& nm1 : prmCLM.IndividualOrgEntities) {
        c.include(fncValidateNM1_Claim(nm1, prmOwner));
        // The role is counted whether or not the name passed its checks, so a faulty second
        // attending physician still goes above the limit of one. A role outside kProviderKinds is
        // not counted, and nothing is raised for it here.
        providers.count(nm1.roleCode());
    }
    providers.raiseExceeded(c, prmCLM, kRepeat, "NM1");
    for (segSBR_LOOP& other : prmCLM.SubscriberInfoObjects) c.include(fncValidateOtherSubscriber(other));
    // It tells only that the claim has an HI segment, not that its codes passed. It is the same
    // for all lines, so it is worked out once and handed to each.
    const bool hasCodes = prmCLM.HI_Records.Count() > 0;
    for (segLX_837& line : prmCLM.ServiceLineNbrs) c.include(fncValidateServiceLine(line, hasCodes));
    return c.ok();
}

}  // namespace velmora
