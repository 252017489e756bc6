/*
 * Walks an eligibility transaction from its header down the source, receiver, subscriber and
 * dependent levels and collects the findings of each step. fncValidate runs the header and then
 * the source levels; a level procedure checks its own HL and names before it hands the levels
 * below to the next one, down to the dependent, where the walk ends. Each step opens its own
 * Checks and the caller includes its answer, so a finding in one step does not stop the rest.
 * rules_ supplies the code lists and switches that differ between the sets, and the virtual calls
 * add what a set checks on its own names and loops.
 */
#include "validators/270_271/vldEligibility.h"

#include <string>

#include "segments/common/segREF.h"
#include "segments/entity/segNM1.h"
#include "segments/envelope/headers.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "segments/envelope/trailers.h"
#include "segments/inquiry/segTRN.h"
#include "validators/missing.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kSourceNames[] = {"2B", "36", "GP", "P5", "PR"};
// The tax ID qualifiers "24" and "FI" are not listed, because fncValidateNM1_InfoSource takes them
// in a branch of their own before it looks here. The receiver list below holds them itself.
constexpr sv kSourceIDsAccepted[] = {"46", "NI", "PI", "XV", "XX"};
constexpr sv kReceiverNames[] = {"1P", "2B", "36", "80", "FA", "GP", "P5", "PR"};
constexpr sv kReceiverIDs[] = {"24", "FI", "34", "PI", "PP", "SV", "XV", "XX"};
constexpr sv kReceiverReferences[] = {"0B", "1C", "1D", "1J", "4A", "CT", "EL", "EO",
                                      "HPI", "JD", "N5", "N7", "Q4", "SY", "TJ"};

}  // namespace


// Both parts run as separate statements; joined by &&, a header finding would leave the levels
// unchecked.
bool vldEligibility::fncValidate() {
    Answers answers;
    answers += fncValidateHeader();
    answers += fncValidateInfoSource();
    return answers.ok();
}

bool vldEligibility::fncValidateHeader() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    checkRequired(c, st, "ST02", st.ST02, kWanted);

    fncCheckTrailer(c, st);

    // A missing BHT has its findings shown on the ST.
    segBHT& bht = *st.SegmentBHT;
    Segment& bhtAt = fncShownOn(bht, {&st});
    if (!bht.present()) fncRaiseMissing(c, bht, {&st}, {2, 2, 0}, "BHT", kRequiredSegmentMissing);
    // With the switch set, a missing BHT gets its element rows on bhtAt besides the
    // missing-segment finding; with it clear, the segment finding stands alone.
    if (bht.present() || rules_.bhtRowsWithoutBHT) {
        checkCode(c, bhtAt, "BHT01", bht.BHT01, {"0022"});
        checkCode(c, bhtAt, "BHT02", bht.BHT02, rules_.bht02);
        // BHT04 and BHT05 give at most one finding each: an empty value is missing, and only a
        // written one is tested as a date or time.
        if (bht.BHT04.empty()) c.raise(bhtAt, kRequired, "BHT04", kRequiredFieldMissing);
        else if (!fncIsD8(bht.BHT04)) c.raise(bhtAt, kInvalid, "BHT04", kInvalidValue);
        if (bht.BHT05.empty()) c.raise(bhtAt, kRequired, "BHT05", kRequiredFieldMissing);
        else if (!fncIsTM(bht.BHT05)) c.raise(bhtAt, kInvalid, "BHT05", kInvalidValue);
        if (rules_.bht06Checked) checkCodeWhenPresent(c, bhtAt, "BHT06", bht.BHT06, {"RT", "RU"});
    }

    if (st.HierarchicalLevels.Count() == 0)
        c.raise({1, 2, 0}, "HL", "Required Segment Missing: Information Source Hierarchical Level");
    return c.ok();
}

bool vldEligibility::fncValidateInfoSource() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    if (st.HierarchicalLevels.Count() == 0) c.raise({2, 2, 0}, "HL", kRequiredSegmentMissing);
    for (segHL& hl : st.HierarchicalLevels) {
        // a level whose parent is not found is checked as the level its code names
        if (!hl.HL02.empty() && (hl.HL03 == "21" || hl.HL03 == "22" || hl.HL03 == "23")) {
            // A level with HL02 filled and HL03 "22" goes to the subscriber checks, its dependents
            // included, and skips the source checks through the continue. With HL02 empty the same
            // level stays in this loop and gets an HL03 finding, since only "20" is accepted
            // there.
            c.include(hl.HL03 == "21"   ? fncValidateReceiverLevel(hl)
                      : hl.HL03 == "22" ? fncValidateSubscriberLevel(hl)
                                        : fncValidateDependentLevel(hl));
            continue;
        }
        checkRequired(c, hl, "HL01", hl.HL01);
        checkNotUsed(c, hl, "HL02", hl.HL02);
        checkCode(c, hl, "HL03", hl.HL03, {"20"});
        checkCode(c, hl, "HL04", hl.HL04, rules_.topHL04);
        checkSourceLevel(c, hl);
        fncCheckRepeat(c, hl, "NM1", hl.IndividualOrgEntities.Count(), {1, "Information Source Name"});
        for (segNM1& nm1 : hl.IndividualOrgEntities) c.include(fncValidateNM1_InfoSource(nm1));
        c.include(fncValidateInfoReceiver(hl));
    }
    return c.ok();
}

bool vldEligibility::fncValidateNM1_InfoSource(segNM1& nm1) {
    Checks c(*this, nm1);
    checkCode(c, nm1, "NM101", nm1.NM101, kSourceNames);
    checkCode(c, nm1, "NM102", nm1.NM102, {"1", "2"});
    if (rules_.sourceNameNM103Required) checkRequired(c, nm1, "NM103", nm1.NM103);
    checkPersonNameParts(c, nm1, true);
    // The list in the other branch lacks the tax ID qualifiers, so they must be caught first. An
    // empty NM109 can then give two rows: NM108 invalid when the rule asks for it, and NM109
    // missing from the check after the branches.
    if (isOneOf(nm1.NM108, kTaxIdQualifiers)) {
        fncCheckNineCharID(c, nm1, nm1.NM108, nm1.NM109, kTaxIdQualifiers, kDoesNotAppearValid);
        if (rules_.sourceIDWithoutNumberInvalid && nm1.NM109.empty()) c.raise(kInvalid, "NM108", kInvalidValue);
    } else if (!isOneOf(nm1.NM108, kSourceIDsAccepted)) {
        checkCode(c, nm1, "NM108", nm1.NM108, kSourceIDsAccepted);
    }
    checkRequired(c, nm1, "NM109", nm1.NM109);
    checkSourceName(c, nm1);
    return c.ok();
}

// A source without receiver levels raises nothing here, whereas fncValidateSubscriber raises a
// missing loop for a receiver without subscribers.
bool vldEligibility::fncValidateInfoReceiver(segHL& source) {
    Checks c(*this, source);
    for (segHL& hl : source.HierarchicalLevels) c.include(fncValidateReceiverLevel(hl));
    return c.ok();
}

bool vldEligibility::fncValidateReceiverLevel(segHL& hl) {
    Checks c(*this, hl);
    checkRequired(c, hl, "HL01", hl.HL01);
    checkRequired(c, hl, "HL02", hl.HL02);
    checkCode(c, hl, "HL03", hl.HL03, {"21"}, kRequired, kSyntax);
    checkCode(c, hl, "HL04", hl.HL04, rules_.topHL04);
    fncCheckRepeat(c, hl, "NM1", hl.IndividualOrgEntities.Count(), {1, "Information Receiver Name"});
    for (segNM1& nm1 : hl.IndividualOrgEntities) c.include(fncValidateNM1_InfoReceiver(nm1));
    c.include(fncValidateSubscriber(hl));
    return c.ok();
}

bool vldEligibility::fncValidateNM1_InfoReceiver(segNM1& nm1) {
    Checks c(*this, nm1);
    checkCode(c, nm1, "NM101", nm1.NM101, kReceiverNames);
    checkCode(c, nm1, "NM102", nm1.NM102, {"1", "2"});
    checkPersonNameParts(c, nm1, rules_.receiverNM107OnlyForOrganization);
    // The receiver's code list contains the tax ID qualifiers, so the number check and the list
    // check simply follow each other, without the branch the source name needs.
    fncCheckNineCharID(c, nm1, nm1.NM108, nm1.NM109, kTaxIdQualifiers, rules_.receiverIDWarning);
    checkCode(c, nm1, "NM108", nm1.NM108, kReceiverIDs);
    checkRequired(c, nm1, "NM109", nm1.NM109);

    // Over the limit the references go unchecked.
    const long references = nm1.AdditionalIDs.Count();
    fncCheckRepeat(c, nm1, "REF", references, {9, "Info Receiver Additional ID"});
    // Ten references give the repeat finding and no element rows; with nine, each one is checked.
    if (references <= 9) {
        for (segREF& ref : nm1.AdditionalIDs) {
            checkCode(c, ref, "REF01", ref.REF01, kReceiverReferences);
            checkRequired(c, ref, "REF02", ref.REF02);
            if (ref.REF01 == "0B") checkRequired(c, ref, "REF03", ref.REF03);
        }
    }
    checkReceiverName(c, nm1);
    return c.ok();
}

// Serves the subscriber and the dependent level alike, with the lists, grades and labels taken
// from the rules passed in. It only counts the names; the caller checks them afterwards.
void vldEligibility::checkLevel(Checks& c, segHL& hl, const LevelRules& rules) {
    // (a level without its HL has its one finding from the parse)
    if (!hl.startMissing()) {
        checkRequired(c, hl, "HL01", hl.HL01);
        checkRequired(c, hl, "HL02", hl.HL02);
        // An empty list: the element is only required.
        if (rules.hl03.empty()) checkRequired(c, hl, "HL03", hl.HL03);
        else checkCode(c, hl, "HL03", hl.HL03, rules.hl03, kRequired, rules.hl03Invalid);
        if (rules.hl04.empty()) checkRequired(c, hl, "HL04", hl.HL04);
        else checkCode(c, hl, "HL04", hl.HL04, rules.hl04, kRequired, rules.hl04Invalid);
    }
    // A limit of 0 skips the count alone: each trace still has its three elements checked.
    if (rules.traceLimit > 0) fncCheckRepeat(c, hl, "TRN", hl.Traces.Count(), {rules.traceLimit, rules.traceRepeatLabel});
    for (segTRN& trn : hl.Traces) {
        checkCode(c, trn, "TRN01", trn.TRN01, rules.trn01);
        checkRequired(c, trn, "TRN02", trn.TRN02);
        checkRequired(c, trn, "TRN03", trn.TRN03);
    }
    // The count runs also for a level whose HL is missing, as the trace checks do; only the HL
    // elements depend on the start being there.
    fncCheckRepeat(c, hl, "NM1", hl.IndividualOrgEntities.Count(), {1, rules.nameRepeatLabel});
}

bool vldEligibility::fncValidateSubscriber(segHL& receiver) {
    Checks c(*this, receiver);
    if (receiver.HierarchicalLevels.Count() == 0) c.raise({2, 2, 0}, "HL", "Required Loop Missing");
    for (segHL& hl : receiver.HierarchicalLevels) c.include(fncValidateSubscriberLevel(hl));
    return c.ok();
}

bool vldEligibility::fncValidateSubscriberLevel(segHL& hl) {
    Checks c(*this, hl);
    checkLevel(c, hl, rules_.subscriber);
    // Each name is followed at once by its own inquiries or benefits, with 'S' telling the hook
    // which level it serves. The dependents come after all names of the subscriber.
    for (segNM1& nm1 : hl.IndividualOrgEntities) {
        c.include(fncValidateNM1_Subscriber(nm1));
        c.include(fncValidateNameLoops(hl, nm1, 'S'));
    }
    c.include(fncValidateDependent(hl));
    return c.ok();
}

bool vldEligibility::fncValidateDependent(segHL& subscriber) {
    Checks c(*this, subscriber);
    for (segHL& hl : subscriber.HierarchicalLevels) c.include(fncValidateDependentLevel(hl));
    return c.ok();
}

// Levels below a dependent are not visited. This is also reached straight from
// fncValidateInfoSource for a level whose parent is not found, so it must not rely on a subscriber
// having been checked before it.
bool vldEligibility::fncValidateDependentLevel(segHL& hl) {
    Checks c(*this, hl);
    checkLevel(c, hl, rules_.dependent);
    for (segNM1& nm1 : hl.IndividualOrgEntities) {
        c.include(fncValidateNM1_Dependent(nm1));
        c.include(fncValidateNameLoops(hl, nm1, 'D'));
    }
    return c.ok();
}

}  // namespace velmora
