/*
 * Walks a 278 request from its header down through the UMO, requester, subscriber, dependent,
 * service provider and service levels and raises a finding for what breaks a rule. A function
 * takes one level or name, checks it with its own Checks, calls the functions of what stands below
 * it and passes their answers up through include. The subscriber level is the exception and writes
 * into the Checks of its caller. The current UMO and requester levels are kept in member indexes,
 * so the functions without a level parameter work during those walks alone. A level whose parent
 * is not found stands at the top and is sent to the function of its own code.
 */
#include "validators/278/vld278REQ.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "core/text.h"
#include "reader/codes_segment.h"
#include "segments/common/segDTP.h"
#include "segments/common/segMSG.h"
#include "segments/common/segPWK.h"
#include "segments/common/segREF.h"
#include "segments/enrollment/segINS.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/entity/segPRV.h"
#include "segments/envelope/headers.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "segments/envelope/trailers.h"
#include "segments/inquiry/segTRN.h"
#include "segments/inquiry/segUM.h"
#include "segments/claim/segHI.h"
#include "segments/common/segHSD.h"
#include "validators/278/checks278.h"
#include "validators/checkers.h"
#include "validators/missing.h"
#include "validators/readers.h"

namespace velmora {

namespace {

using sv = std::string_view;

// These grades serve the findings raised by hand below; a call of fncCheckRequired or
// fncCheckNotUsed without a grade takes the default of that function, so changing a constant here
// does not reach those rows.
constexpr Grade kFieldMissing{0, 2, 1};
constexpr Grade kSyntaxInvalid{0, 2, 1};
constexpr Grade kLoopMissing{1, 2, 0};
constexpr Grade kRepeat{1, 2, 1};
// "Required Field Missing" and "Invalid Value" both Element, Syntax, High.
constexpr CodeRule kSyntaxCode{true, {0, 2, 1}, {0, 2, 1}};
// The leading false lets an empty value pass; a filled one must still be on the list.
constexpr CodeRule kSyntaxCodeWhenPresent{false, {0, 2, 1}, {0, 2, 1}};
// "Invalid Value" Element, CodeList, High.
constexpr CodeRule kListCode{true, {0, 2, 1}, {0, 0, 1}};
constexpr CodeRule kListCodeWhenPresent{false, {0, 2, 1}, {0, 0, 1}};

constexpr sv kUMONames[] = {"X3"};
constexpr sv kUMOIDs[] = {"24", "34", "46", "PI", "XV", "XX"};
constexpr sv kRequesterNames[] = {"1P", "FA"};
constexpr sv kServiceProviderNames[] = {"1T", "FA", "SJ"};
constexpr sv kProviderIDs[] = {"24", "34", "46", "XX"};
constexpr sv kPersonOrOrganization[] = {"1", "2"};
constexpr sv kEmployerID[] = {"24"};
// A requester may give CT, which the service provider list below leaves out.
constexpr sv kRequesterReferences[] = {"1G", "1J", "CT", "EI", "N5", "N7", "SY", "ZH"};
constexpr sv kServiceProviderReferences[] = {"1G", "1J", "EI", "N5", "N7", "SY", "ZH"};
constexpr sv kServiceProviderCodes[] = {"AD", "AS", "AT", "CO", "CV", "OP", "OR", "OT", "PC", "PE"};
constexpr sv kFirstQualifiers[] = {"EM", "FX", "TE"};
// EX is accepted from the second pair on but not in the first, so a contact cannot begin with it.
constexpr sv kLaterQualifiers[] = {"EM", "EX", "FX", "TE"};

constexpr sv kDependentReferences[] = {"A6", "EJ", "SY"};

const HLRules kUMOLevel{.levelCode = "20",
                        .topLevel = true,
                        .hl04Codes = kHL04One,
                        .childNeeded = true,
                        .wrongHL03Text = kHLLinkNotFound,
                        .wrongHL03 = {0, 0, 0},
                        .required = {0, 2, 0},
                        .hl04Invalid = {0, 0, 0},
                        .onlyWithRightHL03 = false,
                        .hl03First = false};

// The HL rows of every level below the UMO: HL01 to HL04 in order, all
// Element, Syntax, High.
HLRules lowerLevel(sv levelCode, std::span<const sv> hl04) {
    // No child is asked for here because the functions of the levels raise their own missing loop
    // findings, with a text that names the level expected below.
    return {.levelCode = levelCode,
            .hl04Codes = hl04,
            .childNeeded = false,
            .wrongHL03Text = kInvalidValue,
            .wrongHL03 = {0, 2, 1},
            .required = {0, 2, 1},
            .hl04Invalid = {0, 2, 1},
            .onlyWithRightHL03 = false,
            .hl03First = false};
}

}  // namespace

// --- the frame and the header ------------------------------------------------------

bool vld278REQ::fncValidate() {
    // The two answers are added and not joined with &&, so the levels are walked even when the
    // header has failed.
    Answers answers;
    answers += fncValidateHeader();
    answers += fncValidateUMO();
    return answers.ok();
}

bool vld278REQ::fncValidateHeader() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    fncCheckCode(c, st, "ST01", st.ST01, {"278"}, {true, {0, 2, 0}, {0, 0, 0}});
    fncCheckRequired(c, st, "ST02", st.ST02, {0, 2, 2});

    fncCheckTrailer(c, st);

    // A missing BHT has its findings shown on the ST.
    segBHT& bht = *st.SegmentBHT;
    Segment& at = fncShownOn(bht, {&st});
    // With no BHT the rows below still run on its empty elements, so this finding is followed by
    // the missing field findings for BHT01 to BHT05, shown on the ST as well.
    if (!bht.present()) fncRaiseMissing(c, bht, {&st}, {2, 2, 0}, "BHT", kRequiredSegmentMissing);
    fncCheckCode(c, at, "BHT01", bht.BHT01, {"0078"}, kListCode);
    fncCheckCode(c, at, "BHT02", bht.BHT02, {"13"}, kListCode);
    fncCheckRequired(c, at, "BHT03", bht.BHT03, {0, 2, 2});
    // A missing date and an unreadable one are graded differently, and the else keeps an empty
    // BHT04 from giving both findings. BHT05 works the same way.
    if (bht.BHT04.empty()) c.raise(at, kFieldMissing, "BHT04", kRequiredFieldMissing);
    else if (!fncIsD8(bht.BHT04)) c.raise(at, {0, 2, 2}, "BHT04", "Invalid Date Format");
    if (bht.BHT05.empty()) c.raise(at, kFieldMissing, "BHT05", kRequiredFieldMissing);
    else if (!fncIsTM(bht.BHT05)) c.raise(at, {0, 2, 2}, "BHT05", "Invalid Time Format");
    fncCheckNotUsed(c, at, "BHT06", bht.BHT06);

    // With no level at all the loop in fncValidateUMO makes no turn, so the absence has to be
    // reported here.
    if (st.HierarchicalLevels.Count() == 0)
        c.raise({1, 2, 0}, "HL",
                "Required Segment Missing: Utilization Management Organization (UMO) Hierarchical Level");
    return c.ok();
}

// --- the utilization management organization level ----------------------------------

bool vld278REQ::fncValidateUMO() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    const long levels = st.HierarchicalLevels.Count();
    // The index is a member because fncValidateRequester and the fncValidateSubscriber without a
    // parameter find the current level through it. It counts from 1 and stands one past the last
    // level when the loop ends, so neither may be called after the walk.
    for (UMOLevelIndex = 1; UMOLevelIndex <= levels; ++UMOLevelIndex) {
        segHL& hl = st.HierarchicalLevels.Item(UMOLevelIndex);
        // a level whose parent is not found is checked as the level its code names
        if (!hl.HL02.empty() && validatedByItsCode(c, hl)) continue;
        // This is reached by a level without HL02 and also by one that names a parent but has a
        // code such as 20, for which validatedByItsCode answers false. Both are checked as a UMO
        // level, and fncCheckHL applies the top level rules to their HL02.
        fncCheckHL(c, hl, kUMOLevel);
        long names = 0;
        for (segNM1& nm1 : hl.IndividualOrgEntities) {
            c.include(fncValidateNM1_UMO(nm1));
            // Names of another kind are checked too but not counted: one X3 beside one other name
            // gives 1 and no repeat finding.
            if (nm1.kindCode() == "X3") ++names;
        }
        fncCheckRepeat(c, hl, "NM1", names, {1, "UMO Name"});
        // This call must stay inside the loop, since the requester levels are looked up through
        // UMOLevelIndex.
        c.include(fncValidateRequester());
    }
    return c.ok();
}

// The UMO, the requester and the service provider share these rows; what differs between them
// comes in through rules, so a change to a row here touches all three.
void vld278REQ::checkPartyName(Checks& c, segNM1& nm1, const PartyNameRules& rules) {
    fncCheckCode(c, nm1, "NM101", nm1.NM101, rules.entityCodes, kSyntaxCode);
    fncCheckCode(c, nm1, "NM102", nm1.NM102, kPersonOrOrganization, kSyntaxCode);
    // A first name is asked of a person who has a last name. An NM1 with NM102 "1" and an empty
    // NM103 therefore gives no finding for either name element in this function.
    if (rules.firstNameNeeded && nm1.NM102 == "1" && !nm1.NM103.empty())
        fncCheckRequired(c, nm1, "NM104", nm1.NM104);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    fncCheckNineCharID(c, nm1, nm1.NM108, nm1.NM109, kEmployerID);
    // A qualifier of 24 makes NM109 necessary even for a party whose identifier is otherwise
    // optional.
    if (nm1.NM108 == "24") fncCheckRequired(c, nm1, "NM109", nm1.NM109);
    // Where the identifier is optional an empty NM108 passes, but a filled one must be on the
    // party's list in either case.
    fncCheckCode(c, nm1, "NM108", nm1.NM108, rules.idQualifiers,
                 rules.identifierRequired ? kSyntaxCode : kSyntaxCodeWhenPresent);
    if (rules.identifierRequired) fncCheckRequired(c, nm1, "NM109", nm1.NM109);
}

bool vld278REQ::fncValidateNM1_UMO(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    checkPartyName(c, prmNM1, {kUMONames, true, kUMOIDs, true});
    return c.ok();
}

// --- the requester level --------------------------------------------------------------

bool vld278REQ::fncValidateRequester() {
    // The level is looked up again through the member index, which the loop of fncValidateUMO has
    // set to a level that exists.
    segHL& umo = TransactionSet().HierarchicalLevels.Item(UMOLevelIndex);
    Checks c(*this, umo);
    const long levels = umo.HierarchicalLevels.Count();
    // Two requester levels give the repeat finding and both are still checked; none gives the
    // missing loop finding and the loop below makes no turn. The two findings cannot occur
    // together.
    fncCheckRepeat(c, umo, "HL", levels, {1, "Requestor Level"});
    if (levels == 0) c.raise(umo, kRepeat, "HL", "Required Loop Missing");
    // This index is a member for the same reason as UMOLevelIndex: the fncValidateSubscriber
    // without a parameter reads it.
    for (RequesterLevelIndex = 1; RequesterLevelIndex <= levels; ++RequesterLevelIndex)
        c.include(fncValidateRequesterLevel(umo.HierarchicalLevels.Item(RequesterLevelIndex)));
    return c.ok();
}

// Takes the level as a parameter and uses no index, so that it serves both a requester under its
// UMO and one whose parent is not found.
bool vld278REQ::fncValidateRequesterLevel(segHL& hl) {
    Checks c(*this, hl);
    fncCheckHL(c, hl, lowerLevel("21", kHL04One));
    const long names = hl.IndividualOrgEntities.Count();
    fncCheckRepeat(c, hl, "NM1", names, {1, "Requestor Name"});
    if (names == 0) c.raise(hl, kRepeat, "NM1", "Required Loop Missing");
    for (segNM1& nm1 : hl.IndividualOrgEntities) c.include(fncValidateNM1_Requestor(nm1));
    // The level itself is handed on. Looking it up by the indexes would give the wrong level, or
    // none, when this one stands at the top without its parent.
    c.include(fncValidateSubscriber(hl));
    return c.ok();
}

// Called for top levels that name a parent. An HL with a filled HL02 and HL03 "19" goes to
// fncValidateServiceProvider, which also walks the service levels below it. The answer tells
// whether a function was found and not whether the level passed; that result goes into c.
bool vld278REQ::validatedByItsCode(Checks& c, segHL& hl) {
    if (hl.HL03 == "21") {
        c.include(fncValidateRequesterLevel(hl));
    } else if (hl.HL03 == "22") {
        // fncValidateSubscriberLevel returns nothing and raises into the Checks it is given, so
        // the level gets its own here and the result is passed on afterwards.
        Checks own(*this, hl);
        fncValidateSubscriberLevel(own, hl);
        c.include(own.ok());
    } else if (hl.HL03 == "23") {
        c.include(fncValidateDependent(hl));
    } else if (hl.HL03 == "19") {
        c.include(fncValidateServiceProvider(hl));
    } else if (hl.HL03 == "SS") {
        c.include(fncValidateService(hl));
    } else {
        return false;
    }
    return true;
}

bool vld278REQ::fncValidateNM1_Requestor(segNM1& prmNM1) {
    return checkProviderName(prmNM1, {{kRequesterNames, false, kProviderIDs, true},
                                      kRequesterReferences,
                                      "Requester Contact Info",
                                      fncCodes(CodeSet::ReviewProviderCode)});
}

// Checks the name itself, then the REF, N3, PER and PRV segments that hang on it, with the lists
// and the contact label of the party from rules. N3 and PRV are optional, and their rows run when
// the segment is there.
bool vld278REQ::checkProviderName(segNM1& nm1, const ProviderNameRules& rules) {
    Checks c(*this, nm1);
    checkPartyName(c, nm1, rules.name);

    fncCheckRepeat(c, nm1, "REF", nm1.AdditionalIDs.Count(), {8, "Requestor Supplemental ID"});
    for (segREF& ref : nm1.AdditionalIDs) {
        fncCheckCode(c, ref, "REF01", ref.REF01, rules.references, kSyntaxCode);
        fncCheckRequired(c, ref, "REF02", ref.REF02);
    }

    // An absent N3 gives no finding. One that is there without N301 is reported on the name, with
    // the source "N3".
    if (segN3* n3Held = nm1.SegmentN3.heldPresent()) {
        segN3& n3 = *n3Held;
        fncCheckRequired(c, nm1, "N3", n3.N301);
    }

    fncCheckRepeat(c, nm1, "PER", nm1.Contacts.Count(), {1, rules.contactLabel});
    for (segPER& per : nm1.Contacts) {
        fncCheckCode(c, per, "PER01", per.PER01, {"IC"}, kListCode);
        fncCheckPERPairs(c, per,
                         {.firstQualifiers = kFirstQualifiers, .laterQualifiers = kLaterQualifiers, .noPairRow = false});
    }

    // The PRV may be left out, but once it is there all three of its elements are needed.
    if (segPRV* prvHeld = nm1.SegmentPRV.heldPresent()) {
        segPRV& prv = *prvHeld;
        fncCheckCode(c, prv, "PRV01", prv.PRV01, rules.providerCodes, kSyntaxCode);
        fncCheckCode(c, prv, "PRV02", prv.PRV02, {"ZZ"}, kSyntaxCode);
        fncCheckRequired(c, prv, "PRV03", prv.PRV03);
    }
    return c.ok();
}

// --- the subscriber and dependent levels ---------------------------------------------

void vld278REQ::raiseInvalidLoop(Checks& c, segHL& child) {
    // The child is reported and goes no further: the callers run no checks on its names or on the
    // levels below it.
    c.raise(child, kLoopMissing, "HL", "Invalid Loop: " + fncHLLevelCodeDesc(child.HL03) + " Level");
}

// The subscriber and the dependent level share these rows. Their names are counted here but
// checked by the callers, because the rules for the two names differ.
void vld278REQ::checkPatientLevel(Checks& c, segHL& hl) {
    fncCheckTraces(c, hl);

    // This limits all dates together, while DateKinds limits each kind to one. Two dates of 439
    // stay within the four allowed here and still give a repeat finding from raiseRepeats.
    fncCheckRepeat(c, hl, "DTP", hl.DateTimes.Count(), {4});
    DateKinds kinds(kPatientDateKinds);
    for (segDTP& dtp : hl.DateTimes) {
        // A DTP01 of none of the four kinds is missing or off the list.
        if (!kinds.count(dtp.DTP01)) fncCheckCode(c, dtp, "DTP01", dtp.DTP01, std::span<const sv>{}, kListCode);
        fncCheckCode(c, dtp, "DTP02", dtp.DTP02, kD8, kListCode);
        if (!fncIsD8(dtp.DTP03)) c.raise(dtp, {0, 0, 1}, "DTP03", kInvalidDateValue);
    }
    // The repeats can be raised only after the loop, when the dates of the level are all counted.
    kinds.raiseRepeats(c, hl);

    if (segHI* hiHeld = hl.HI_Record.heldPresent()) {
        segHI& hi = *hiHeld;
        const long last = fncLastHIComposite(hi);
        // An HI with nothing in it gets this one finding; the loop below then makes no turn and
        // adds no others.
        if (last == 0) c.raise(hi, kFieldMissing, "HI01", kRequiredFieldMissing);
        // The walk runs up to the last filled composite, gaps included. With 1 and 3 filled,
        // composite 2 gives missing findings for HI2-1 and HI2-2.
        for (long n = 1; n <= last; ++n) {
            const std::string at = "HI" + std::to_string(n) + "-";
            const std::string code = hi.HIxx_y(n, 1);
            // The codes allowed depend on the position: BK in the first composite, BJ in the first
            // two, BF in any. HI2-1 with BJ passes, while HI2-1 with BK or HI3-1 with BJ is
            // invalid.
            if (code.empty()) c.raise(hi, {0, 0, 1}, at + "1", kRequiredFieldMissing);
            else if (!(code == "BF" || (code == "BJ" && n <= 2) || (code == "BK" && n == 1)))
                c.raise(hi, {0, 0, 1}, at + "1", kInvalidValue);
            if (hi.HIxx_y(n, 2).empty()) c.raise(hi, {0, 0, 1}, at + "2", kRequiredFieldMissing);
            fncCheckCode(c, hi, at + "3", hi.HIxx_y(n, 3), kD8, kListCodeWhenPresent);
            const std::string date = hi.HIxx_y(n, 4);
            // The date is checked on its own, whether or not the component before it names a
            // format, because D8 is the one format accepted here.
            if (!date.empty() && !fncIsD8(date)) c.raise(hi, {0, 0, 1}, at + "4", kInvalidDateValue);
            for (long k = 5; k <= 7; ++k) fncCheckNotUsed(c, hi, at + std::to_string(k), hi.HIxx_y(n, k));
        }
    }

    fncCheckPaperwork(c, hl, "Additional Patient Info", true);

    // The count of names has no label after its colon.
    if (hl.IndividualOrgEntities.Count() > 1) c.raise(hl, kRepeat, "NM1", "Segment Repeat Count Exceeded: ");
}

// Gives the current requester level to the overload below. Both indexes must stand on a level that
// exists, which holds while fncValidateUMO and fncValidateRequester are in their loops.
bool vld278REQ::fncValidateSubscriber() {
    return fncValidateSubscriber(
        TransactionSet().HierarchicalLevels.Item(UMOLevelIndex).HierarchicalLevels.Item(RequesterLevelIndex));
}

// Works from the requester level it is given, so it also serves one that validatedByItsCode has
// found at the top. Subscribers beyond the first are reported once as a repeat and then checked
// like the first.
bool vld278REQ::fncValidateSubscriber(segHL& requester) {
    Checks c(*this, requester);
    const long levels = requester.HierarchicalLevels.Count();
    fncCheckRepeat(c, requester, "HL", levels, {1, "Subscriber Level"});
    if (levels == 0) c.raise(requester, kLoopMissing, "HL", "Missing Loop: Subscriber Level");
    for (SubscriberLevelIndex = 1; SubscriberLevelIndex <= levels; ++SubscriberLevelIndex)
        fncValidateSubscriberLevel(c, requester.HierarchicalLevels.Item(SubscriberLevelIndex));
    return c.ok();
}

// Findings go straight into the Checks of the caller: those of the requester level in the normal
// walk, or a separate one from validatedByItsCode.
void vld278REQ::fncValidateSubscriberLevel(Checks& c, segHL& hl) {
    fncCheckHL(c, hl, lowerLevel("22", kHL04One));
    checkPatientLevel(c, hl);
    for (segNM1& nm1 : hl.IndividualOrgEntities) c.include(fncValidateNM1_Subscriber(nm1));

    // Dependents are counted for each subscriber on its own.
    const long children = hl.HierarchicalLevels.Count();
    // A subscriber needs something below it, either a dependent or a service provider directly.
    if (children == 0) c.raise(hl, kLoopMissing, "HL", "Missing Loop: Dependent or Service Provider Level");
    long dependents = 0;
    for (segHL& child : hl.HierarchicalLevels) {
        // The two kinds may stand side by side under one subscriber. Children 23, 23 and 19 are
        // all checked, and the count of 2 dependents then gives the repeat finding.
        if (child.kindCode() == "23") {
            ++dependents;
            c.include(fncValidateDependent(child));
        } else if (child.kindCode() == "19") {
            c.include(fncValidateServiceProvider(child));
        } else {
            raiseInvalidLoop(c, child);
        }
    }
    if (children > 0) fncCheckRepeat(c, hl, "HL", dependents, {1, "Dependent Level"});
}

// Shared by subscriber and dependent, which pass their own list of codes and limit. The limit is
// on the total and not on one code: a dependent with three REF of SY stays within its 3.
void vld278REQ::checkPatientReferences(Checks& c, segNM1& nm1, Codes codes, long maximum) {
    fncCheckRepeat(c, nm1, "REF", nm1.AdditionalIDs.Count(), {maximum, "Subscriber Supplemental ID"});
    for (segREF& ref : nm1.AdditionalIDs) {
        fncCheckCode(c, ref, "REF01", ref.REF01, codes, kSyntaxCode);
        fncCheckRequired(c, ref, "REF02", ref.REF02);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
}

void vld278REQ::checkDemographics(Checks& c, segNM1& nm1) {
    // Checked whether or not the name has a DMG; a missing one shows on the name.
    segDMG& dmg = *nm1.DemographicInfo;
    Segment& at = fncShownOn(dmg, {&nm1});
    // A name without a DMG gives three findings, for DMG01, DMG02 and DMG03, since these rows need
    // a value. The rows for DMG04 to DMG06 stay silent on empty elements.
    fncCheckCode(c, at, "DMG01", dmg.DMG01, kD8, kSyntaxCode);
    fncCheckRequired(c, at, "DMG02", dmg.DMG02);
    // The test for an empty value keeps a missing date from being reported a second time as an
    // invalid one.
    if (!dmg.DMG02.empty() && !fncIsD8(dmg.DMG02)) c.raise(at, {0, 2, 1}, "DMG02", kInvalidDateValue);
    fncCheckCode(c, at, "DMG03", dmg.DMG03, {"F", "M", "U"}, kSyntaxCode);
    fncCheckNotUsed(c, at, "DMG04", dmg.MaritalStatus());
    fncCheckNotUsed(c, at, "DMG05", dmg.RaceCode());
    fncCheckNotUsed(c, at, "DMG06", dmg.CitizenStatus());
}

// A subscriber must be a person and must carry an identifier; NM108 and NM109 are both required
// here, while the name of a dependent may hold neither.
bool vld278REQ::fncValidateNM1_Subscriber(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    segNM1& nm1 = prmNM1;
    fncCheckCode(c, nm1, "NM101", nm1.NM101, {"IL"}, kSyntaxCode);
    fncCheckCode(c, nm1, "NM102", nm1.NM102, {"1"}, kSyntaxCode);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    fncCheckCode(c, nm1, "NM108", nm1.NM108, {"MI", "ZZ"}, kSyntaxCode);
    fncCheckRequired(c, nm1, "NM109", nm1.NM109);
    checkPatientReferences(c, nm1, fncCodes(CodeSet::ReviewSupplementalID), 9);
    checkDemographics(c, nm1);
    return c.ok();
}

// Reached from the subscriber level above it, or from validatedByItsCode when the parent is not
// found. Service provider levels are the one kind accepted below it, and their number is not
// limited.
bool vld278REQ::fncValidateDependent(segHL& prmHL) {
    Checks c(*this, prmHL);
    fncCheckHL(c, prmHL, lowerLevel("23", kHL04One));
    checkPatientLevel(c, prmHL);
    for (segNM1& nm1 : prmHL.IndividualOrgEntities) c.include(fncValidateNM1_Dependent(nm1));
    if (prmHL.HierarchicalLevels.Count() == 0)
        c.raise(prmHL, kLoopMissing, "HL", "Missing Loop: Service Provider Level");
    for (segHL& child : prmHL.HierarchicalLevels) {
        if (child.kindCode() == "19") c.include(fncValidateServiceProvider(child));
        else raiseInvalidLoop(c, child);
    }
    return c.ok();
}

// The identifier elements must be empty for a dependent. The INS is optional and its rows run only
// when it is there.
bool vld278REQ::fncValidateNM1_Dependent(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    segNM1& nm1 = prmNM1;
    fncCheckCode(c, nm1, "NM101", nm1.NM101, {"QC"}, kSyntaxCode);
    fncCheckCode(c, nm1, "NM102", nm1.NM102, {"1"}, kSyntaxCode);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    fncCheckNotUsed(c, nm1, "NM108", nm1.NM108);
    fncCheckNotUsed(c, nm1, "NM109", nm1.NM109, {0, 2, 1});
    checkPatientReferences(c, nm1, kDependentReferences, 3);
    checkDemographics(c, nm1);

    if (segINS* insHeld = nm1.MemberLevelDetail.heldPresent()) {
        segINS& ins = *insHeld;
        // Here a missing value is graded like a wrong one, where kListCode grades the two
        // differently.
        constexpr CodeRule kMember{true, {0, 0, 1}, {0, 0, 1}};
        fncCheckCode(c, ins, "INS01", ins.INS01, {"N"}, kMember);
        fncCheckCode(c, ins, "INS02", ins.INS02, CodeSet::INS02, kMember);
        // The order matters, because the element name is built from the position: index 0 becomes
        // INS03, with the number padded to two digits, and index 9 becomes INS12. An element added
        // out of order would be reported under the wrong name.
        const ElementText* unused[] = {&ins.INS03, &ins.INS04, &ins.INS05, &ins.INS06, &ins.INS07,
                                       &ins.INS08, &ins.INS09, &ins.INS10, &ins.INS11, &ins.INS12};
        for (size_t i = 0; i < std::size(unused); ++i)
            fncCheckNotUsed(c, ins, "INS" + fncPadLeft(std::to_string(i + 3), 2, '0'), *unused[i]);
        fncCheckRequired(c, ins, "INS17", ins.INS17, {0, 2, 2});
    }
    return c.ok();
}

// --- the service provider level --------------------------------------------------------

bool vld278REQ::fncValidateServiceProvider(segHL& prmHL) {
    Checks c(*this, prmHL);
    fncCheckHL(c, prmHL, lowerLevel("19", kHL04One));
    if (segMSG* msgHeld = prmHL.Message.heldPresent()) {
        segMSG& msg = *msgHeld;
        fncCheckRequired(c, msg, "MSG01", msg.MSG01);
    }
    for (segNM1& nm1 : prmHL.IndividualOrgEntities) c.include(fncValidateNM1_ServiceProvider(nm1));
    if (prmHL.HierarchicalLevels.Count() == 0) c.raise(prmHL, kLoopMissing, "HL", "Missing Loop: Service Level");
    // Any number of service levels is accepted; a child of another kind is reported and not
    // walked.
    for (segHL& child : prmHL.HierarchicalLevels) {
        if (child.kindCode() == "SS") c.include(fncValidateService(child));
        else raiseInvalidLoop(c, child);
    }
    return c.ok();
}

bool vld278REQ::fncValidateNM1_ServiceProvider(segNM1& prmNM1) {
    return checkProviderName(prmNM1, {{kServiceProviderNames, true, kProviderIDs, false},
                                      kServiceProviderReferences,
                                      "Service Provider Contact Info",
                                      kServiceProviderCodes});
}

// --- the service level -------------------------------------------------------------------

namespace {

constexpr sv kProcedureQualifiers[] = {"ABR", "BO", "BQ", "JP", "NDC", "ZZ"};
constexpr sv kOxygenEquipment[] = {"A", "B", "C", "D", "E", "O"};
constexpr sv kOxygenTestResults[] = {"1", "2", "3"};
constexpr sv kYesNoUnknown[] = {"Y", "N", "U"};
// A missing and a wrong value are both graded medium in these two rules, one step below the high
// of kSyntaxCode.
constexpr CodeRule kMediumCode{true, {0, 2, 2}, {0, 2, 2}};
constexpr CodeRule kMediumCodeWhenPresent{false, {0, 2, 2}, {0, 2, 2}};
// Like kListCode an empty value is a finding, but it gets the code list grade instead of the
// syntax one.
constexpr CodeRule kCodeListAlways{true, {0, 0, 1}, {0, 0, 1}};

// A value that is there and not a real CCYYMMDD date: "Invalid Date Value".
void checkDateValue(Checks& c, Segment& on, sv source, sv value, Grade g) {
    if (!value.empty() && !fncIsD8(value)) c.raise(on, g, source, kInvalidDateValue);
}

// Three elements that go together: each one empty beside a filled one gives
// text at grade g.
void checkTogether(Checks& c, Segment& on, const sv (&sources)[3], const ElementText* (&&values)[3], sv text,
                   Grade g) {
    // The two remainders pick the other two elements: for index 2 they are 0 and 1. With the first
    // element filled alone, the second and third each give a finding; with all three empty or all
    // three filled there is none.
    for (int i = 0; i < 3; ++i) {
        const bool other = !values[(i + 1) % 3]->empty() || !values[(i + 2) % 3]->empty();
        if (values[i]->empty() && other) c.raise(on, g, sources[i], text);
    }
}

// Whether a saturation or blood gas reading (read by its leading number,
// exactly) lies strictly between low and high ten-thousandths.
bool readingBetween(sv text, int64_t low, int64_t high) {
    // Whole numbers of ten-thousandths make the comparison exact. Between 550000 and 600000 a
    // reading of 55.5 becomes 555000 and lies inside, while 55 and 60 equal the bounds and lie
    // outside. A text that gives no number answers false.
    const auto value = fncLeadingAmount(text);
    return value && value->tenThousandths > low && value->tenThousandths < high;
}

}  // namespace

// This is the lowest level of the walk, so HL04 is checked against the code for no children and
// nothing below it is visited. The larger groups of rows are in checkReview and
// checkCertifications, which raise into the same Checks.
bool vld278REQ::fncValidateService(segHL& prmHL) {
    segHL& hl = prmHL;
    Checks c(*this, hl);
    fncCheckHL(c, hl, lowerLevel("SS", kHL04Zero));
    fncCheckTraces(c, hl);
    checkReview(c, hl);

    if (segREF* refHeld = hl.AdditionalID.heldPresent()) {
        segREF& ref = *refHeld;
        // REF01 may be empty and must be BB when filled; REF02 is needed in both cases.
        fncCheckCode(c, ref, "REF01", ref.REF01, {"BB"}, kListCodeWhenPresent);
        fncCheckRequired(c, ref, "REF02", ref.REF02);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }

    DateKinds kinds(kServiceDateKinds);
    for (segDTP& dtp : hl.DateTimes) {
        // The count feeds raiseRepeats after the loop. Its answer is not used here, whereas
        // checkPatientLevel turns a false into a finding on DTP01.
        kinds.count(dtp.DTP01);
        constexpr Grade kDate{0, 0, 1};
        // A range is accepted for 435 and 472 alone. A 096 with RD8 is reported on DTP02, and its
        // value is still read as a period below, so a bad range adds a second finding on DTP03.
        if (dtp.DTP02 == "RD8" && dtp.DTP01 != "435" && dtp.DTP01 != "472") c.raise(dtp, kDate, "DTP02", kInvalidValue);
        if (dtp.DTP02 == "D8") {
            if (!fncIsD8(dtp.DTP03)) c.raise(dtp, kDate, "DTP03", kInvalidDateValue);
        } else if (dtp.DTP02 == "RD8") {
            if (!fncIsDatePeriod(dtp.DTP03)) c.raise(dtp, kDate, "DTP03", kInvalidDateValue);
        } else {
            // Without a known format the value cannot be read.
            const sv text = dtp.DTP02.empty() ? kRequiredFieldMissing : kInvalidValue;
            // Both elements get the text chosen from DTP02. With DTP02 empty, DTP03 is reported as
            // missing too, even when it holds a value.
            c.raise(dtp, kDate, "DTP02", text);
            c.raise(dtp, kDate, "DTP03", text);
        }
    }
    kinds.raiseRepeats(c, hl);

    segHI& hi = *hl.HI_Record;
    // The segment is read without asking whether it is there. With no filled composite the answer
    // is 0 and the loop makes no turn, so an empty HI gives no finding here, unlike in
    // checkPatientLevel.
    const long last = fncLastHIComposite(hi);
    for (long n = 1; n <= last; ++n) {
        const std::string at = "HI " + std::to_string(n) + "-";
        fncCheckCode(c, hi, at + "1", hi.HIxx_y(n, 1), kProcedureQualifiers, kSyntaxCode);
        fncCheckRequired(c, hi, at + "2", hi.HIxx_y(n, 2));
        // The format decides how the fourth component is read: D8 wants one date such as 20240105,
        // RD8 a period such as 20240105-20240110. With another format, or none, the finding is on
        // the third component and the date is left alone.
        const std::string format = hi.HIxx_y(n, 3);
        fncCheckCode(c, hi, at + "3", format, kD8OrRD8, kSyntaxCode);
        const std::string date = hi.HIxx_y(n, 4);
        if (format == "D8" && !fncIsD8(date)) c.raise(hi, {0, 2, 1}, at + "4", kInvalidDateValue);
        if (format == "RD8" && !fncIsDatePeriod(date)) c.raise(hi, {0, 0, 1}, at + "4", kInvalidDateValue);
    }

    segHSD& hsd = *hl.HCServiceDelivery;
    // The two must be filled together, and the finding names the empty one: HSD01 filled alone is
    // reported on HSD02. With both empty, as in a level without HSD, there is none.
    if (hsd.HSD01.empty() != hsd.HSD02.empty())
        c.raise(hsd, kFieldMissing, hsd.HSD01.empty() ? "HSD01" : "HSD02", kRequiredFieldMissing);
    fncCheckCode(c, hsd, "HSD01", hsd.HSD01, {"DY", "FL", "HS", "MN", "VS"}, kListCodeWhenPresent);
    fncCheckCode(c, hsd, "HSD03", hsd.HSD03, {"DA", "MO", "WK"}, kListCodeWhenPresent);
    fncCheckCode(c, hsd, "HSD05", hsd.HSD05, {"6", "7", "21", "26", "27", "34", "35"}, kListCodeWhenPresent);
    fncCheckCode(c, hsd, "HSD07", hsd.HSD07, CodeSet::HSD07ReviewRequest, kListCodeWhenPresent);
    fncCheckCode(c, hsd, "HSD08", hsd.HSD08, {"A", "B", "C", "D", "E", "F", "G", "Y"}, kListCodeWhenPresent);

    checkCertifications(c, hl);
    // The false leaves the value of PWK05 free here, where the patient levels accept AC alone.
    fncCheckPaperwork(c, hl, "Additional Service Info", false);
    if (segMSG* msgHeld = hl.Message.heldPresent()) {
        segMSG& msg = *msgHeld;
        fncCheckRequired(c, msg, "MSG01", msg.MSG01);
    }
    return c.ok();
}

void vld278REQ::checkReview(Checks& c, segHL& hl) {
    // Checked whether or not the level has a UM; a missing one shows on the HL.
    segUM& um = *hl.ServicesReviewInfo;
    Segment& at = fncShownOn(um, {&hl});
    // Without a UM the rows that need a value each give a finding on the HL: those for UM01, UM02
    // and UM09. The others pass on empty elements.
    fncCheckCode(c, at, "UM1", um.UM01, {"AR", "HS", "SC"}, kListCode);
    fncCheckCode(c, at, "UM2", um.UM02, {"1", "2", "3", "4", "I", "R", "S"}, kListCode);
    fncCheckCode(c, at, "UM3", um.UM03, CodeSet::UM03, kListCodeWhenPresent);
    const std::string facility = um.UM04_1(), qualifier = um.UM04_2();
    // The two components of UM04 need each other. A filled qualifier without a facility is
    // reported on UM04-1, the reverse on UM04-2, and both empty passes.
    if (!qualifier.empty() && facility.empty()) c.raise(at, kFieldMissing, "UM04-1", kRequiredFieldMissing);
    if (qualifier.empty() && !facility.empty()) c.raise(at, kFieldMissing, "UM04-2", kRequiredFieldMissing);
    fncCheckCode(c, at, "UM04-2", qualifier, {"A", "B"}, kListCodeWhenPresent);
    if (um.fncCompFieldCount(5) > 5) c.raise(at, kFieldMissing, "UM05", "Element Count Exceeded: Related Causes Information");
    bool causes = false;
    // One filled component out of the five is enough to make UM05-1 required, even when it is the
    // fourth or fifth. With all five empty the composite counts as left out and none of its codes
    // is checked.
    for (long k = 1; k <= 5; ++k)
        if (!um.fncGET_UM05_CompFieldValue(k).empty()) causes = true;
    if (causes) {
        // The lists narrow with the position: AA is accepted in the first component alone, EM in
        // the first two, AP in all three.
        fncCheckCode(c, at, "UM05-1", um.UM05_1(), {"AA", "AP", "EM"}, kListCode);
        fncCheckCode(c, at, "UM05-2", um.UM05_2(), {"AP", "EM"}, kListCodeWhenPresent);
        fncCheckCode(c, at, "UM05-3", um.UM05_3(), {"AP"}, kListCodeWhenPresent);
    }
    fncCheckCode(c, at, "UM06", um.UM06, {"03", "U"}, kListCodeWhenPresent);
    fncCheckCode(c, at, "UM07", um.UM07, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "E", "F", "G", "P"},
                 kListCodeWhenPresent);
    fncCheckCode(c, at, "UM08", um.UM08, {"1", "2", "3", "4", "5", "6", "7", "8"}, kListCodeWhenPresent);
    fncCheckCode(c, at, "UM09", um.UM09, {"A", "I", "M", "O", "Y"}, kListCode);
    fncCheckCode(c, at, "UM10", um.UM10, {"1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "15", "16", "17"},
                 kListCodeWhenPresent);
}

// Checks the certification segments of one service level. The CR1, CR2, CR5 and CR6 blocks are
// independent of each other and run when their segment is there; the CR2 block also reads UM01 of
// the same level.
void vld278REQ::checkCertifications(Checks& c, segHL& hl) {
    fncCheckRepeat(c, hl, "CRC", hl.ConditionsIndicators.Count(), {6, "Patient Condition Info"});
    for (segCRC& crc : hl.ConditionsIndicators) {
        fncCheckCode(c, crc, "CRC01", crc.CRC01, {"07", "08", "11", "75", "76", "77"}, kSyntaxCode);
        fncCheckCode(c, crc, "CRC02", crc.CRC02, {"N", "Y"}, kSyntaxCode);
    }

    segCL1& cl1 = *hl.ClaimCode;
    // The CL1 is read without asking for its presence, which does no harm because its one row
    // passes an empty value.
    fncCheckCode(c, cl1, "CL104", cl1.CL104, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, kListCodeWhenPresent);

    if (segCR1* cr1Held = hl.AmbulanceCert.heldPresent()) {
        segCR1& cr1 = *cr1Held;
        // A filled CR102 needs the unit in CR101. The same holds for CR106 and CR105 below.
        if (cr1.CR101.empty() && !cr1.CR102.empty()) c.raise(cr1, kFieldMissing, "CR101", kRequiredFieldMissing);
        fncCheckCode(c, cr1, "CR101", cr1.CR101, {"KG", "LB"}, kSyntaxCodeWhenPresent);
        fncCheckCode(c, cr1, "CR103", cr1.CR103, {"I", "R", "T", "X"}, kSyntaxCode);
        fncCheckCode(c, cr1, "CR104", cr1.CR104, {"A", "B", "C", "D", "E"}, kSyntaxCode);
        if (cr1.CR105.empty() && !cr1.CR106.empty()) c.raise(cr1, kFieldMissing, "CR105", kRequiredFieldMissing);
        fncCheckCode(c, cr1, "CR105", cr1.CR105, {"DH", "DK"}, kSyntaxCodeWhenPresent);
        // When the distance in CR106 is left out, both CR107 and CR108 must be filled in its
        // place.
        if (cr1.CR106.empty()) {
            fncCheckRequired(c, cr1, "CR107", cr1.CR107);
            fncCheckRequired(c, cr1, "CR108", cr1.CR108);
        }
        // CR109 is asked for under the code X alone.
        if (cr1.CR103 == "X") fncCheckRequired(c, cr1, "CR109", cr1.CR109);
    }

    if (segCR2* cr2Held = hl.ChiropracticCert.heldPresent()) {
        segCR2& cr2 = *cr2Held;
        if (!cr2.CR201.empty()) fncCheckRequired(c, cr2, "CR202", cr2.CR202);
        fncCheckCode(c, cr2, "CR203", cr2.CR203, CodeSet::SubluxationLevel, kListCodeWhenPresent);
        fncCheckCode(c, cr2, "CR204", cr2.CR204, CodeSet::SubluxationLevel, kListCodeWhenPresent);
        fncCheckCode(c, cr2, "CR205", cr2.CR205, {"DA", "MO", "WK", "YR"}, kListCodeWhenPresent);
        // CR207 is needed when the period in CR205 is MO; with DA, WK or YR it may stay empty.
        if (cr2.CR205 == "MO") fncCheckRequired(c, cr2, "CR207", cr2.CR207);
        fncCheckCode(c, cr2, "CR208", cr2.CR208, {"A", "C", "D", "E", "F", "G", "M"}, kListCodeWhenPresent);
        fncCheckCode(c, cr2, "CR209", cr2.CR209, kYesNo, kListCodeWhenPresent);
        // An empty CR209 is a finding only when the UM of this level has HS in UM01. A level
        // without a UM has an empty UM01, so it is not asked for there.
        if (cr2.CR209.empty() && hl.ServicesReviewInfo->UM01 == "HS")
            c.raise(cr2, kFieldMissing, "CR209", kRequiredFieldMissing);
        fncCheckCode(c, cr2, "CR212", cr2.CR212, kYesNo, kListCode);
    }

    if (segCR5* cr5Held = hl.OxygenTherapyCert.heldPresent()) {
        segCR5& cr5 = *cr5Held;
        fncCheckNotUsed(c, cr5, "CR501", cr5.CR501);
        fncCheckNotUsed(c, cr5, "CR502", cr5.CR502, {0, 2, 1});
        if (cr5.CR503.empty() && cr5.CR518.empty())
            c.raise(cr5, kFieldMissing, "CR503/CR518", "Either CR503 or CR518 is Required");
        fncCheckCode(c, cr5, "CR503", cr5.CR503, kOxygenEquipment, kMediumCodeWhenPresent);
        fncCheckCode(c, cr5, "CR504", cr5.CR504, kOxygenEquipment, kMediumCodeWhenPresent);
        constexpr sv kAtLeastOne = "Required Field Missing: At least one is required";
        // At least one of the two readings must be given. With neither, the test in the else
        // branch would have no number to work on and is skipped.
        if (cr5.CR510.empty() && cr5.CR511.empty()) {
            c.raise(cr5, kFieldMissing, "CR510/CR511", kAtLeastOne);
        } else {
            // Blood gas above 55 and below 60, or saturation above 88 (exclusive).
            const bool threshold = readingBetween(cr5.CR510, 550000, 600000) ||
                                   readingBetween(cr5.CR511, 880000, INT64_MAX);
            // One filled element of the three is enough. A CR510 of 57 lies between the bounds and
            // asks for one, while 55 and 60 do not; a CR511 of 89 asks for one and 88 does not.
            // INT64_MAX stands for no upper bound.
            if (threshold && cr5.CR513.empty() && cr5.CR514.empty() && cr5.CR515.empty())
                c.raise(cr5, kFieldMissing, "CR513/CR514/CR515", kAtLeastOne);
        }
        fncCheckCode(c, cr5, "CR512", cr5.CR512, {"E", "N", "O", "R", "S", "W", "X"}, kListCode);
        fncCheckCode(c, cr5, "CR513", cr5.CR513, kOxygenTestResults, kListCodeWhenPresent);
        fncCheckCode(c, cr5, "CR514", cr5.CR514, kOxygenTestResults, kListCodeWhenPresent);
        fncCheckCode(c, cr5, "CR515", cr5.CR515, kOxygenTestResults, kListCodeWhenPresent);
        // D or E in any one of the three equipment elements makes CR516 required.
        const bool portable = isOneOf(cr5.CR503, {"D", "E"}) || isOneOf(cr5.CR504, {"D", "E"}) ||
                              isOneOf(cr5.CR518, {"D", "E"});
        if (portable) fncCheckRequired(c, cr5, "CR516", cr5.CR516);
        fncCheckCode(c, cr5, "CR517", cr5.CR517, {"A", "B", "C", "D", "E"}, kListCode);
        fncCheckCode(c, cr5, "CR518", cr5.CR518, kOxygenEquipment, kMediumCode);
    }

    if (segCR6* cr6Held = hl.HomeHCCert.heldPresent()) {
        segCR6& cr6 = *cr6Held;
        constexpr Grade kMedium{0, 2, 2};
        constexpr Grade kCodeList{0, 0, 1};
        fncCheckCode(c, cr6, "CR601", cr6.CR601, {"1", "2", "3", "4", "5", "6", "7", "8"}, kCodeListAlways);
        fncCheckRequired(c, cr6, "CR602", cr6.CR602, kCodeList);
        // An empty CR602 has already been reported by the line above, and checkDateValue passes
        // over empty values, so it gives one finding.
        checkDateValue(c, cr6, "CR602", cr6.CR602, kCodeList);
        fncCheckCode(c, cr6, "CR603", cr6.CR603, kRD8, kListCodeWhenPresent);
        if (!fncIsDatePeriod(cr6.CR604)) c.raise(cr6, kCodeList, "CR604", kInvalidDateValue);
        fncCheckNotUsed(c, cr6, "CR605", cr6.CR605);
        fncCheckCode(c, cr6, "CR606", cr6.CR606, kYesNoUnknown, kMediumCode);
        fncCheckCode(c, cr6, "CR607", cr6.CR607, kYesNoUnknown, kMediumCode);
        fncCheckCode(c, cr6, "CR608", cr6.CR608, {"1", "2", "3", "4", "I", "R", "S"}, kMediumCode);
        checkDateValue(c, cr6, "CR609", cr6.CR609, kMedium);
        fncCheckCode(c, cr6, "CR610", cr6.CR610, {"HC", "ID"}, kMediumCodeWhenPresent);
        // CR611 is checked under the qualifier in CR610, so both are handed over.
        fncCheckProcedureCode(c, cr6, "CR611", cr6.CR610, cr6.CR611);
        // CR610 filled alone gives missing field findings for CR609 and CR611. These come on top
        // of the rows above, which accept each of CR609 and CR610 being empty.
        checkTogether(c, cr6, {"CR609", "CR610", "CR611"}, {&cr6.CR609, &cr6.CR610, &cr6.CR611},
                      kRequiredFieldMissing, kFieldMissing);
        checkDateValue(c, cr6, "CR612", cr6.CR612, kMedium);
        checkDateValue(c, cr6, "CR613", cr6.CR613, kMedium);
        checkDateValue(c, cr6, "CR614", cr6.CR614, kMedium);
        fncCheckCode(c, cr6, "CR615", cr6.CR615, kRD8, kMediumCodeWhenPresent);
        // An empty period passes here; the check of CR615 to CR617 together reports it when one of
        // the other two is filled.
        if (!cr6.CR616.empty() && !fncIsDatePeriod(cr6.CR616)) c.raise(cr6, kCodeList, "CR616", kInvalidDateValue);
        fncCheckCode(c, cr6, "CR617", cr6.CR617,
                     {"A", "B", "C", "D", "E", "F", "G", "H", "L", "M", "O", "P", "R", "S", "T"},
                     kListCodeWhenPresent);
        // The same rule as for CR609 to CR611 but with another text and grade: CR615 filled alone
        // gives "Invalid Value" for both CR616 and CR617.
        checkTogether(c, cr6, {"CR615", "CR616", "CR617"}, {&cr6.CR615, &cr6.CR616, &cr6.CR617}, kInvalidValue,
                      kCodeList);
    }
}

}  // namespace velmora
