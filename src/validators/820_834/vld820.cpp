#include "validators/820_834/vld820.h"

#include <array>
#include <iterator>
#include <span>
#include <string>

#include "segments/envelope/segST.h"
#include "validators/checkers.h"
#include "validators/missing.h"
#include "validators/readers.h"

namespace velmora {

namespace {

using sv = std::string_view;
using Codes = std::span<const sv>;

// Nearly every finding of a premium payment is an element finding of high
// severity, with type Syntax also for a value outside its list.
constexpr Grade kElement{0, 2, 1};

// --- code lists ---------------------------------------------------------------------
constexpr sv kTransactionSet[] = {"820"};                                   // ST01
constexpr sv kHandlingCodes[] = {"C", "D", "U", "X", "I", "P"};            // BPR01
constexpr sv kMoneyMoves[] = {"C", "D", "U", "X"};                          // BPR01: money moves
constexpr sv kNoMoney[] = {"I", "P"};                                       // BPR01: it does not
constexpr sv kCreditDebit[] = {"C", "D"};                                   // BPR03
constexpr sv kPaymentMethods[] = {"ACH", "BOP", "CHK", "FWT", "SWT"};       // BPR04
constexpr sv kPaymentFormats[] = {"CCP", "CTX"};                            // BPR05
constexpr sv kDfiQualifiers[] = {"01", "04"};                               // BPR06, BPR12
constexpr sv kSenderAccountQualifiers[] = {"ALC", "DA"};                    // BPR08
constexpr sv kReceiverAccountQualifiers[] = {"DA", "SG"};                   // BPR14
constexpr sv kTraceTypes[] = {"1", "3"};                                    // TRN01
constexpr sv kCurrencyEntities[] = {"2B", "PR"};                            // CUR01
constexpr sv kCurrencies[] = {"MXP", "CAD", "USD"};                         // CUR02
constexpr sv kReferenceQualifiers[] = {"14", "18", "2F", "38", "72"};       // REF01
constexpr sv kPeriodFormat[] = {"RD8"};                                     // DTM05
constexpr sv kParties[] = {"PE", "PR"};                                     // N101
constexpr sv kContactFunctions[] = {"IC"};                                  // PER01
constexpr sv kCommunicationQualifiers[] = {"EM", "FX", "TE", "EX"};         // PER03, PER05, PER07
constexpr sv kOrganizationIDQualifiers[] = {"1", "9", "FI"};                // ENT03, 2000A
constexpr sv kEntityCodes[] = {"2L", "2J"};                                 // ENT02, 2000A
constexpr sv kOrganizationReferences[] = {"11", "1L", "CT", "IK"};          // RMR01, 2300A
constexpr sv kOrganizationPaymentActions[] = {"PA", "PI", "PO", "PP"};      // RMR03, 2300A
constexpr sv kOrganizationAdjustments[] = {"20", "52", "53", "AA", "H1", "H6", "IA", "J3"};        // ADX02, 2320A
constexpr sv kLineRelationship[] = {"O"};                                   // SLN03
constexpr sv kIndividualIDQualifiers[] = {"34", "EI", "ZZ"};                // ENT03, 2000B
constexpr sv kIndividualNames[] = {"EY", "QE"};                             // NM101, 2100B
constexpr sv kPerson[] = {"1"};                                             // NM102, 2100B
constexpr sv kIndividualNameQualifiers[] = {"34", "EI", "N"};               // NM108, 2100B
constexpr sv kIndividualReferences[] = {"11", "9J", "AZ", "B7", "CT", "ID", "IG", "IK", "KW"};    // RMR01, 2300B
constexpr sv kIndividualPaymentActions[] = {"PI", "PP"};                    // RMR03, 2300B
constexpr sv kCoveragePeriod[] = {"582"};                                   // DTM01, 2300B
constexpr sv kIndividualAdjustments[] = {"20", "52", "53", "AA", "AX", "H1", "H6", "IA", "J3"};  // ADX02, 2320B

// The header's date kinds, by DTM01, each at most once.
struct DateKind {
    sv code;
    sv name;
};
constexpr DateKind kDateKinds[] = {{"009", "Process Date"}, {"035", "Delivery Date"}, {"582", "Coverage Period"}};

// --- the shapes of this set's element checks ------------------------------------------

// A coded element: required, or only checked when given, or required when
// a condition asks for it. Both findings are Syntax of high severity.
constexpr CodeRule kCode{true, kElement, kElement};
constexpr CodeRule kCodeWhenGiven{false, kElement, kElement};
constexpr CodeRule codeRequiredWhen(bool asked) { return {asked, kElement, kElement}; }
// The two codes of an individual's name are code-list findings.
constexpr CodeRule kNameCode{true, kElement, {0, 0, 1}};
constexpr CodeRule kNameCodeWhenGiven{false, kElement, {0, 0, 1}};

// Empty, when the condition asks for a value: "Required Field Missing".
void requiredWhen(Checks& c, Segment& on, sv source, sv value, bool asked) {
    if (asked) fncCheckRequired(c, on, source, value);
}

// A period given as a range: DTM05 "RD8" and the range in DTM06.
void checkPeriod(Checks& c, Segment& on, const segDTM& dtm) {
    fncCheckCode(c, on, "DTM05", dtm.DTM05, kPeriodFormat, kCode);
    fncCheckRequired(c, on, "DTM06", dtm.DTM06);
}

// The elements a remittance detail shares in both entity loops; the lists differ.
void checkRemittanceDetail(Checks& c, segRMR& rmr, Codes references, Codes paymentActions) {
    fncCheckCode(c, rmr, "RMR01", rmr.RMR01, references, kCode);
    fncCheckRequired(c, rmr, "RMR02", rmr.RMR02);
    fncCheckCode(c, rmr, "RMR03", rmr.RMR03, paymentActions, kCodeWhenGiven);
    fncCheckRequired(c, rmr, "RMR04", rmr.RMR04);
}

// The adjustments of a remittance detail.
void checkAdjustments(Checks& c, segRMR& rmr, Codes reasons) {
    const long count = rmr.Adjustments.Count();
    for (long i = 1; i <= count; ++i) {
        segADX& adx = rmr.Adjustments.Item(i);
        fncCheckRequired(c, adx, "ADX01", adx.ADX01);
        fncCheckCode(c, adx, "ADX02", adx.ADX02, reasons, kCode);
    }
}

}  // namespace

bool vld820::fncValidate() {
    Answers answers;
    answers += fncVALIDATE_HEADER();
    return answers.ok();
}

bool vld820::fncVALIDATE_HEADER() {
    Checks c(*this, TransactionSet());
    fncValidateTransactionSet(c);
    fncValidateFinancialInformation(c);
    fncValidateTrace(c);
    fncValidateCurrency(c);
    fncValidateReferences(c);
    fncValidateDateReferences(c);
    fncValidateNames(c);
    fncValidateEntities(c);
    return c.ok();
}

// ST and SE: the set's code and control number, the segment count, the trailer.
void vld820::fncValidateTransactionSet(Checks& c) {
    segST& st = TransactionSet();
    fncCheckCode(c, st, "ST01", st.ST01, kTransactionSet, {true, {0, 2, 0}, {0, 0, 0}});
    fncCheckRequired(c, st, "ST02", st.ST02, {0, 2, 2});
    fncCheckTrailer(c, st);
}

// The payment order: whether money moves, how much, in which direction and
// by which method, the sending and receiving accounts, and the date. An
// ACH payment needs its account elements; other methods need each only
// when its partner element is given.
void vld820::fncValidateFinancialInformation(Checks& c) {
    segST& st = TransactionSet();
    segBPR& bpr = *st.SegmentBPR;
    Segment& on = fncShownOn(bpr, {&st});
    if (!bpr.present()) fncRaiseMissing(c, bpr, {&st}, {2, 2, 0}, "BPR", kRequiredSegmentMissing);

    if (isOneOf(bpr.BPR01, kMoneyMoves)) mPaymentFlag = true;
    else if (isOneOf(bpr.BPR01, kNoMoney)) mPaymentFlag = false;
    fncCheckCode(c, on, "BPR01", bpr.BPR01, kHandlingCodes, kCode);
    fncCheckRequired(c, on, "BPR02", bpr.BPR02);
    fncCheckCode(c, on, "BPR03", bpr.BPR03, kCreditDebit, kCode);
    fncCheckCode(c, on, "BPR04", bpr.BPR04, kPaymentMethods, kCode);
    const bool ach = bpr.BPR04 == "ACH";

    // the sending bank and account
    fncCheckCode(c, on, "BPR05", bpr.BPR05, kPaymentFormats, codeRequiredWhen(ach));
    fncCheckCode(c, on, "BPR06", bpr.BPR06, kDfiQualifiers, codeRequiredWhen(ach));
    requiredWhen(c, on, "BPR07", bpr.BPR07, !bpr.BPR06.empty() || ach);
    fncCheckCode(c, on, "BPR08", bpr.BPR08, kSenderAccountQualifiers, codeRequiredWhen(ach));
    requiredWhen(c, on, "BPR09", bpr.BPR09, !bpr.BPR08.empty() || ach);

    // the originating company, as the trace gives it (a missing trace has its own finding)
    segTRN& trn = *st.Trace;
    if (trn.present() && !bpr.BPR10.empty() && bpr.BPR10 != trn.TRN03) c.raise(on, kElement, "BPR10", kInvalidValue);
    if (trn.present() && !bpr.BPR11.empty() && bpr.BPR11 != trn.TRN04) c.raise(on, kElement, "BPR11", kInvalidValue);

    // the receiving bank and account
    fncCheckCode(c, on, "BPR12", bpr.BPR12, kDfiQualifiers, codeRequiredWhen(ach || !bpr.BPR13.empty()));
    requiredWhen(c, on, "BPR13", bpr.BPR13, !bpr.BPR12.empty() || ach);
    fncCheckCode(c, on, "BPR14", bpr.BPR14, kReceiverAccountQualifiers, codeRequiredWhen(ach));
    requiredWhen(c, on, "BPR15", bpr.BPR15, !bpr.BPR14.empty() || ach);

    // the issue or effective date; an empty one is no date either
    if (!fncIsD8(bpr.BPR16)) c.raise(on, kElement, "BPR16", kInvalidDateValue);
}

// The trace of the payment, which the header needs.
void vld820::fncValidateTrace(Checks& c) {
    segST& st = TransactionSet();
    segTRN& trn = *st.Trace;
    Segment& on = fncShownOn(trn, {&st});
    if (!trn.present()) fncRaiseMissing(c, trn, {&st}, {2, 2, 0}, "TRN", kRequiredSegmentMissing);
    fncCheckCode(c, on, "TRN01", trn.TRN01, kTraceTypes, kCode);
    fncCheckRequired(c, on, "TRN02", trn.TRN02);
}

// The currency, when the payment names one.
void vld820::fncValidateCurrency(Checks& c) {
    segCUR* curHeld = TransactionSet().SegmentCUR.heldPresent();
    if (!curHeld) return;
    segCUR& cur = *curHeld;
    fncCheckCode(c, cur, "CUR01", cur.CUR01, kCurrencyEntities, kCode);
    fncCheckCode(c, cur, "CUR02", cur.CUR02, kCurrencies, kCode);
}

// The header references, as many as given.
void vld820::fncValidateReferences(Checks& c) {
    colREF& refs = TransactionSet().AdditionalIDs;
    const long count = refs.Count();
    for (long i = 1; i <= count; ++i) {
        segREF& ref = refs.Item(i);
        fncCheckCode(c, ref, "REF01", ref.REF01, kReferenceQualifiers, kCode);
        fncCheckRequired(c, ref, "REF02", ref.REF02);
    }
}

// The header dates: process date, delivery date and coverage period, each
// at most once, every one given as a range.
void vld820::fncValidateDateReferences(Checks& c) {
    segST& st = TransactionSet();
    std::array<long, std::size(kDateKinds)> seen{};
    const long count = st.DateTimeRefs.Count();
    for (long i = 1; i <= count; ++i) {
        segDTM& dtm = st.DateTimeRefs.Item(i);
        bool known = false;
        for (size_t k = 0; k < seen.size(); ++k)
            if (dtm.DTM01 == kDateKinds[k].code) {
                ++seen[k];
                known = true;
            }
        if (!known) c.raise(dtm, kElement, "DTM01", dtm.DTM01.empty() ? kRequiredFieldMissing : kInvalidValue);
        checkPeriod(c, dtm, dtm);
    }
    for (size_t k = 0; k < seen.size(); ++k) fncCheckRepeat(c, st, "DTM", seen[k], {1, kDateKinds[k].name});
}

// The parties: the premium receiver and the premium payer, each checked by
// its own loop.
void vld820::fncValidateNames(Checks& c) {
    segST& st = TransactionSet();
    const long count = st.Names.Count();
    if (count == 0) {
        c.raise(st, {1, 2, 1}, "N1", kPremiumReceiverMissing);
        c.raise(st, {1, 2, 1}, "N1", kPremiumPayerMissing);
    }
    for (long i = 1; i <= count; ++i) {
        segN1& n1 = st.Names.Item(i);
        // (a party without its N1 has no N101 to report: it is the party of its place)
        if (!n1.startMissing()) fncCheckCode(c, st, "N101", n1.N101, kParties, kCode);
        c.include(fncValidateN1(n1));
    }
}

// The remittances, by ENT02: one organization summary, any number of individuals.
void vld820::fncValidateEntities(Checks& c) {
    segST& st = TransactionSet();
    bool summarySeen = false;
    const long count = st.Entities.Count();
    for (long i = 1; i <= count; ++i) {
        segENT& ent = st.Entities.Item(i);
        if (ent.ENT02 == "2L") {
            // each one after the first is a repeat of its own
            if (summarySeen) fncCheckRepeat(c, st, "ENT", 2, {1, kOrganizationSummaryRemittance});
            c.include(fncValidateOrgRemittance(ent));
            summarySeen = true;
        } else if (ent.ENT02 == "2J") {
            c.include(fncValidateIndividualRemittance(ent));
        } else {
            fncCheckCode(c, st, "ENT02", ent.ENT02, kEntityCodes, kCode);
        }
    }
}

// One party's loop. The receiver's and the payer's identification is needed
// when money moves; the payer also gives its contacts.
bool vld820::fncValidateN1(segN1& n1) {
    Checks c(*this, n1);
    const sv kind = n1.kindCode();
    if (kind == "PE") {
        requiredWhen(c, n1, "N103", n1.N103, mPaymentFlag);
        requiredWhen(c, n1, "N104", n1.N104, mPaymentFlag);
        fncValidateN1Address(c, n1);
    } else if (kind == "PR") {
        requiredWhen(c, n1, "N102", n1.N102, mPaymentFlag);
        requiredWhen(c, n1, "N103", n1.N103, mPaymentFlag);
        requiredWhen(c, n1, "N104", n1.N104, mPaymentFlag);
        fncValidateN1Address(c, n1);
        const long contacts = n1.Contacts.Count();
        for (long i = 1; i <= contacts; ++i) fncValidateN1Contact(c, n1.Contacts.Item(i));
    }
    return c.ok();
}

// The additional name, street and city of a party, each when given. The
// name and street findings are listed under the party itself.
void vld820::fncValidateN1Address(Checks& c, segN1& n1) {
    if (n1.SegmentN2->present()) fncCheckRequired(c, n1, "N201", n1.SegmentN2->N201);
    if (n1.SegmentN3->present()) fncCheckRequired(c, n1, "N301", n1.SegmentN3->N301);
    if (segN4* n4Held = n1.SegmentN4.heldPresent()) {
        segN4& n4 = *n4Held;
        fncCheckRequired(c, n4, "N401", n4.N401);
        fncCheckRequired(c, n4, "N402", n4.N402);
        fncCheckRequired(c, n4, "N403", n4.N403);
    }
}

// A payer contact: information contact, its name, and its numbers by
// position. The first number must be a telephone, fax or e-mail; an
// extension may only follow one.
void vld820::fncValidateN1Contact(Checks& c, segPER& per) {
    static constexpr sv kPairSources[][2] = {{"PER03", "PER04"}, {"PER05", "PER06"}, {"PER07", "PER08"}};
    fncCheckCode(c, per, "PER01", per.PER01, kContactFunctions, kCode);
    fncCheckRequired(c, per, "PER02", per.PER02);
    const long pairs = per.fncCommNbrCount();
    for (int k = 1; k <= pairs && k <= segPER::kCommNbrPairs; ++k) {
        const std::string qualifier = per.PER_CommNbr(k, 1);
        const std::string number = per.PER_CommNbr(k, 2);
        const sv* source = kPairSources[k - 1];
        if (qualifier.empty()) {
            if (k == 1) c.raise(per, kElement, source[0], kRequiredFieldMissing);
        } else if (qualifier == "EX" ? k == 1 : !isOneOf(qualifier, kCommunicationQualifiers)) {
            c.raise(per, kElement, source[0], kInvalidValue);
        }
        if (!qualifier.empty() && number.empty()) c.raise(per, kElement, source[1], kRequiredFieldMissing);
    }
}

// The organization summary remittance: the entity, its remittance details
// with their line items and adjustments.
bool vld820::fncValidateOrgRemittance(segENT& ent) {
    Checks c(*this, ent);
    fncCheckRequired(c, ent, "ENT01", ent.ENT01);
    fncCheckCode(c, ent, "ENT02", ent.ENT02, kEntityCodes, kCode);
    fncCheckCode(c, ent, "ENT03", ent.ENT03, kOrganizationIDQualifiers, kCodeWhenGiven);
    requiredWhen(c, ent, "ENT04", ent.ENT04, mPaymentFlag);
    const long count = ent.RemittanceAdvices.Count();
    for (long i = 1; i <= count; ++i) {
        segRMR& rmr = ent.RemittanceAdvices.Item(i);
        checkRemittanceDetail(c, rmr, kOrganizationReferences, kOrganizationPaymentActions);
        c.include(fncValidateLineItem(*rmr.BaselineItemData));
        checkAdjustments(c, rmr, kOrganizationAdjustments);
    }
    return c.ok();
}

// The summary line item of a remittance detail, when given, and its member counts.
bool vld820::fncValidateLineItem(segIT1& it1) {
    Checks c(*this, it1);
    if (!it1.present()) return c.ok();
    fncCheckRequired(c, it1, "IT101", it1.IT101);
    const long count = it1.SublineItemDetails.Count();
    for (long i = 1; i <= count; ++i) {
        segSLN& sln = it1.SublineItemDetails.Item(i);
        fncCheckRequired(c, sln, "SLN01", sln.SLN01);
        fncCheckCode(c, sln, "SLN03", sln.SLN03, kLineRelationship, kCode);
        fncCheckRequired(c, sln, "SLN04", sln.SLN04);
        fncCheckRequired(c, sln, "SLN05-1", sln.SLN05_1());
    }
    return c.ok();
}

// An individual remittance: the entity, the individual's names, and the
// remittance details with their coverage periods and adjustments.
bool vld820::fncValidateIndividualRemittance(segENT& ent) {
    Checks c(*this, ent);
    fncCheckRequired(c, ent, "ENT01", ent.ENT01);
    fncCheckCode(c, ent, "ENT03", ent.ENT03, kIndividualIDQualifiers, kCode);
    fncCheckRequired(c, ent, "ENT04", ent.ENT04);
    const long names = ent.IndividualOrgEntities.Count();
    for (long i = 1; i <= names; ++i) {
        segNM1& nm1 = ent.IndividualOrgEntities.Item(i);
        if (!isOneOf(nm1.kindCode(), kIndividualNames)) continue;
        fncCheckCode(c, nm1, "NM102", nm1.NM102, kPerson, kNameCode);
        fncCheckCode(c, nm1, "NM108", nm1.NM108, kIndividualNameQualifiers, kNameCodeWhenGiven);
    }
    const long count = ent.RemittanceAdvices.Count();
    for (long i = 1; i <= count; ++i) {
        segRMR& rmr = ent.RemittanceAdvices.Item(i);
        checkRemittanceDetail(c, rmr, kIndividualReferences, kIndividualPaymentActions);
        segDTM& dtm = *rmr.DateTimeRef;
        Segment& on = fncShownOn(dtm, {&rmr});
        fncCheckCode(c, on, "DTM01", dtm.DTM01, kCoveragePeriod, kCode);
        checkPeriod(c, on, dtm);
        checkAdjustments(c, rmr, kIndividualAdjustments);
    }
    return c.ok();
}

}  // namespace velmora
