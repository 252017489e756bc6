// The transaction header, the payer and payee, and the header number loops.
#include "validators/835/vld835.h"

#include <climits>
#include <string>

#include "segments/envelope/segST.h"
#include "validators/835/remit_checks.h"
#include "validators/missing.h"

namespace velmora {

namespace {

using sv = std::string_view;
using namespace remit;

constexpr sv kTransferMethods[] = {"ACH", "BOP", "FWT"};  // BPR04 that needs the bank details

constexpr sv kReceiverCodes[] = {"EV"};
constexpr sv kVersionCodes[] = {"F2"};
// A row joins the codes of one kind with its label and the number of repeats allowed.
constexpr RefKind kHeaderReferences[] = {
    {kReceiverCodes, "Receiver Identification", 1},
    {kVersionCodes, "Version Identification", 1},
};

constexpr sv kPayerCodes[] = {"PR"};
constexpr sv kPayeeCodes[] = {"PE"};
constexpr RefKind kParties[] = {
    {kPayerCodes, "Payer Identification", 1},
    {kPayeeCodes, "Payee Identification", 1},
};

constexpr sv kPayerIdCodes[] = {"2U"};
constexpr sv kSubmitterIdCodes[] = {"EO"};
constexpr sv kHealthIndustryCodes[] = {"HI"};
constexpr sv kNaicCodes[] = {"NF"};
constexpr RefKind kPayerReferences[] = {
    {kPayerIdCodes, "Payer Identification Nbr", 1},
    {kSubmitterIdCodes, "Submitter Identification Nbr", 1},
    {kHealthIndustryCodes, "Health Industry Nbr", 1},
    {kNaicCodes, "NAIC Code", 1},
};

constexpr sv kPayeeReferenceCodes[] = {"0B", "1A", "1B", "1C", "1D", "1E", "1F", "1G",
                                       "1H", "D3", "G2", "N5", "PQ", "TJ"};
// one kind without a limit: the payee's references are not counted
constexpr RefKind kPayeeReferences[] = {{kPayeeReferenceCodes, "Payee Reference", LONG_MAX}};

constexpr sv kProviderAdjustmentReasons[] = {
    "50", "51", "72", "90", "AM", "AP", "B2", "B3", "BD", "BN", "C5", "CR", "CS", "CT", "CV", "CW", "DM", "E3", "FB", "FC",
    "GO", "IP", "IR", "IS", "J1", "L3", "L6", "LE", "LS", "OA", "OB", "PI", "PL", "RA", "RE", "SL", "TL", "WO", "WU", "ZZ"};
// The reason code of identifiers 1 to 6 (PLB03 ... PLB13), first component.
constexpr sv kProviderReasonSources[] = {"PLB03-1", "PLB05-1", "PLB07-1", "PLB09-1", "PLB11-1", "PLB13-1"};

}  // namespace

// The whole validation hangs from fncValidateHeader, which reaches the parties, the claims and the
// balancing itself.
bool vld835::fncValidate() {
    Answers answers;
    answers += fncValidateHeader();
    return answers.ok();
}

// Runs every group of checks in turn. A finding does not end the run, so one pass reports as much
// as it can. The results of the nested methods come in through c.include and count in the final
// answer.
bool vld835::fncValidateHeader() {
    segST& st = TransactionSet();
    Checks c(*this, st);

    // the envelope
    fncCheckCode(c, st, "ST01", st.ST01, {"835"}, {true, {0, 2, 0}, {0, 0, 0}});
    c.here().required("ST02", st.ST02, severity::Medium);
    fncCheckTrailer(c, st);

    // the payment; the element findings of an absent BPR show on the ST
    segBPR& bprSeg = *st.SegmentBPR;
    // SegmentBPR was dereferenced before present() is asked, so it has to yield an object even
    // when the set has no BPR. The element checks below then run on that object as usual.
    if (!bprSeg.present()) c.raise({2, 2, 0}, st.LoopID, "BPR Segment Missing");
    const segBPR& bpr = bprSeg;
    Segment& onBpr = fncShownOn(bprSeg, {&st});
    fncCheckCode(c, onBpr, "BPR01", bpr.BPR01, {"C", "D", "H", "I", "P", "U", "X"}, kCode);
    // An empty amount gets only the missing finding. Otherwise the text must read as an amount
    // that is not negative: "0" passes, "-5" is invalid.
    if (bpr.BPR02.empty()) {
        c.raise(onBpr, kHigh, "BPR02", kRequiredFieldMissing);
    } else if (auto paid = fncAmount(bpr.BPR02); !paid || paid->tenThousandths < 0) {
        c.raise(onBpr, kHigh, "BPR02", kInvalidValue);
    }
    fncCheckCode(c, onBpr, "BPR03", bpr.BPR03, {"C", "D"}, kCode);
    fncCheckCode(c, onBpr, "BPR04", bpr.BPR04, {"ACH", "BOP", "CHK", "FWT", "NON"}, kCode);
    constexpr sv kFormats[] = {"CCP", "CTX"}, kDfiQualifiers[] = {"01", "04"}, kAccount[] = {"DA"},
                 kReceiverAccount[] = {"DA", "SG"};
    fncCheckCode(c, onBpr, "BPR05", bpr.BPR05, kFormats, kCodeWhenPresent);
    fncCheckCode(c, onBpr, "BPR06", bpr.BPR06, kDfiQualifiers, kCodeWhenPresent);
    // With "CHK" or "NON" this is false, and the bank details below may stay empty.
    const bool transfer = isOneOf(bpr.BPR04, kTransferMethods);
    // For a transfer an empty value is an error. In all other cases the value is only held against
    // its code list, if it has one. With BPR04 "ACH" an empty BPR07 is reported; with "CHK" it is
    // not, and since BPR07 has no list, nothing else about it is tested.
    auto bank = [&](sv source, const std::string& value, std::span<const sv> codes = {}) {
        if (transfer && value.empty()) c.raise(onBpr, kHigh, source, kRequiredFieldMissing);
        else if (!codes.empty()) fncCheckCode(c, onBpr, source, value, codes, kCodeWhenPresent);
    };
    bank("BPR07", bpr.BPR07);
    bank("BPR08", bpr.BPR08, kAccount);
    bank("BPR09", bpr.BPR09);
    bank("BPR10", bpr.BPR10);
    bank("BPR12", bpr.BPR12);
    bank("BPR13", bpr.BPR13);
    bank("BPR14", bpr.BPR14, kReceiverAccount);
    bank("BPR15", bpr.BPR15);
    fncCheckDate(c, onBpr, "BPR16", bpr.BPR16, kHigh);

    // the trace, against the payment's originating company
    const segTRN& trn = *st.Trace;
    Segment& onTrn = fncShownOn(*st.Trace, {&st});
    fncCheckCode(c, onTrn, "TRN01", trn.TRN01, {"1"}, kCode);
    c.on(onTrn).required("TRN02", trn.TRN02, severity::High);
    // TRN03 is required in its own right, and is compared only when BPR10 holds something. The
    // comparison is of text, so "0123" and "123" differ.
    if (trn.TRN03.empty()) c.raise(onTrn, kHigh, "TRN03", kRequiredFieldMissing);
    else if (!bpr.BPR10.empty() && trn.TRN03 != bpr.BPR10)
        c.raise(onTrn, kHigh, "TRN03", "TRN03 must equal BPR10 if it exists");
    // Unlike TRN03, an empty TRN04 is accepted; the two are compared only when both are filled.
    if (!trn.TRN04.empty() && !bpr.BPR11.empty() && trn.TRN04 != bpr.BPR11)
        c.raise(onTrn, kHigh, "TRN04", "TRN04 must equal BPR11 if it exists");

    // the currency, when the payment is not in US dollars
    if (segCUR* curHeld = st.SegmentCUR.heldPresent()) {
        segCUR& cur = *curHeld;
        fncCheckCode(c, cur, "CUR01", cur.CUR01, {"PR"}, kCode);
        c.on(cur).required("CUR02", cur.CUR02, severity::High);
    }

    // the references: receiver and version
    fncCheckREFs(c, st, st.AdditionalIDs,
                 {.kinds = kHeaderReferences, .total = {2, "Reference Identification", {1, 2, 1}}, .kindGrade = {1, 2, 1}});

    // the production date: the first DTM only
    if (st.DateTimeRefs.Count() > 0) {
        // Item counts from 1, so the Count() test above must come first. Later DTMs of the header
        // are not checked here.
        segDTM& dtm = st.DateTimeRefs.Item(1);
        fncCheckCode(c, dtm, "DTM01", dtm.DTM01, {"405"}, kCode);
        fncCheckDate(c, dtm, "DTM02", dtm.DTM02, kHigh);
    }

    // The payer and the payee. The claims are walked once: from the first
    // payee, or after the parties when the set names no payee.
    Tally parties(kParties);
    bool claimsWalked = false;
    for (segN1& n1 : st.Names) {
        // (a party without its N1 is checked as the party whose place it stands in)
        if (!parties.count(n1.kindCode())) {
            fncCheckCode(c, st, "N101", n1.N101, kNoKind, kCode);
            // A name that belongs to neither kind gets just this finding, placed on the ST. Its
            // address, references and contacts are not looked at.
            continue;
        }
        c.include(fncValidatePayerPayee(n1));
        // A second payee is still counted and checked as a party, but must not start the walk
        // again, or each finding in the claims would be reported twice.
        if (n1.kindCode() == "PE" && !claimsWalked) {
            claimsWalked = true;
            c.include(fncValidateHeaderNumbers(n1));
        }
    }
    // The limits can be judged only after the loop, when all names have been counted.
    parties.raiseExceeded(c, st, {1, 2, 1}, "N1");
    // A set with only a "PR" name gets here with claimsWalked still false, so its claims are
    // checked all the same, with the ST as holder.
    if (!claimsWalked) c.include(fncValidateHeaderNumbers(st));

    // the provider level adjustments, pair by pair up to the last identifier
    for (segPLB& plb : st.ProviderLevelAdjusts) {
        c.on(plb).required("PLB01", plb.PLB01, severity::High);
        fncCheckDate(c, plb, "PLB02", plb.PLB02, kHigh, fncIsFiscalDateValue);
        const long pairs = plb.fncAdjReasonCount();
        if (pairs == 0) c.raise(plb, kHigh, "PLB03", kRequiredFieldMissing);
        for (int j = 1; j <= pairs; ++j) {
            // The index j - 1 needs fncAdjReasonCount() to stay within the six entries of
            // kProviderReasonSources; a longer PLB needs more entries there. An empty reason
            // between two filled ones raises nothing, as kCodeWhenPresent does not require a
            // value.
            fncCheckCode(c, plb, kProviderReasonSources[j - 1], plb.fncGET_AdjReasonByIdx(j, 1),
                         kProviderAdjustmentReasons, kCodeWhenPresent);
            // Only the first amount is required. A later identifier without an amount passes here
            // and counts as 0 in fncBalanceTransaction.
            if (j == 1 && plb.fncGET_AdjAmountByIdx(1).empty()) c.raise(plb, kHigh, "PLB04", kRequiredFieldMissing);
        }
    }

    c.include(fncBalanceTransaction(st));
    return c.ok();
}

// Chooses the checks by kindCode() and not by N101, so a party whose N1 is absent is still held to
// the rules of its place. N3 and N4 are dereferenced whether present or not, so both holders must
// yield an object. Any other kind passes without a finding.
bool vld835::fncValidatePayerPayee(segN1& n1) {
    Checks c(*this, n1);
    segN3& n3 = *n1.SegmentN3;
    segN4& n4 = *n1.SegmentN4;
    // The values come from n4 in each case; the parameter only decides which segment shows the
    // findings.
    auto address = [&](Segment& onN4) {
        c.on(onN4).required("N401", n4.N401, severity::High);
        c.on(onN4).required("N402", n4.N402, severity::High);
        c.on(onN4).required("N403", n4.N403, severity::High);
    };
    if (n1.kindCode() == "PR") {
        constexpr sv kPayerIdQualifiers[] = {"XV"};
        fncCheckCode(c, n1, "N103", n1.N103, kPayerIdQualifiers, kCodeWhenPresent);
        // The payer must have an N3, so its absence is a finding of its own. For the payee below,
        // an absent N3 is simply passed over.
        if (!n3.present()) c.raise({2, 2, 1}, "N3", kRequiredSegmentMissing);
        else c.on(n3).required("N301", n3.N301, severity::High);
        // The payer's address is checked even when the N4 is absent; its findings then show on the
        // N1.
        address(fncShownOn(n4, {&n1}));
        fncCheckREFs(c, n1, n1.AdditionalIDs, {.kinds = kPayerReferences, .kindGrade = {1, 2, 1}});
        for (segPER& per : n1.Contacts) fncCheckContact(c, per);
    } else if (n1.kindCode() == "PE") {
        fncCheckCode(c, n1, "N103", n1.N103, {"FI", "XX"}, kCode);
        if (n3.present()) c.on(n3).required("N301", n3.N301, severity::High);
        // the payee's address is situational: checked when it is there
        if (n4.present()) address(n4);
        fncCheckREFs(c, n1, n1.AdditionalIDs, {.kinds = kPayeeReferences});
    }
    return c.ok();
}

// The loops are taken from the ST whichever holder is given; holder only receives the finding for
// an empty set. Each call walks all claims, so the caller must make just one.
bool vld835::fncValidateHeaderNumbers(Segment& holder) {
    segST& st = TransactionSet();
    Checks c(*this, holder);
    if (st.LXLoops.Count() == 0) c.raise({1, 2, 0}, "LX", kRequiredLoopMissing);
    for (segLX_835& lx : st.LXLoops) c.include(fncValidateHeaderNumber(lx));
    return c.ok();
}

bool vld835::fncValidateHeaderNumber(segLX_835& lx) {
    Checks c(*this, lx);
    c.here().required("LX01", lx.LX01, severity::High);
    // The TS3 is optional: with none held the pointer is null and its elements are not asked for.
    // Once it is there, its first five elements are all checked.
    if (segTS3* ts3Held = lx.TransactionStats.heldPresent()) {
        segTS3& ts3 = *ts3Held;
        c.on(ts3).required("TS301", ts3.TS301, severity::High);
        c.on(ts3).required("TS302", ts3.TS302, severity::High);
        fncCheckDate(c, ts3, "TS303", ts3.TS303, kHigh);
        c.on(ts3).required("TS304", ts3.TS304, severity::High);
        c.on(ts3).required("TS305", ts3.TS305, severity::High);
    }
    // Each LX needs a claim of its own, so an empty loop is reported even when other loops hold
    // claims.
    if (lx.ClaimLevelDataObjects.Count() == 0) c.raise({1, 2, 0}, "CLP", kRequiredLoopMissing);
    for (segCLP& clp : lx.ClaimLevelDataObjects) c.include(fncValidateClaimPayment(clp));
    return c.ok();
}

}  // namespace velmora
