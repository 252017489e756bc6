/*
 * Walks a claim status transaction from its header down the source, receiver, provider, subscriber
 * and dependent levels, and holds the trace and service checks that the request and the response
 * share. A level procedure checks its HL through checkLevel and its names through walkNames, then
 * goes on to the levels below. Subscriber and dependent levels hand their traces to the virtual
 * fncValidateClaimStatus, whose overrides call back into the shared checks here. The claim kind,
 * "S" or "D", is settled at the subscriber level and travels with the traces to decide which
 * segments are required; rules_ holds what differs between the two sets.
 */
#include "validators/276_277/vldClaimStatus.h"

#include <algorithm>

#include "validators/276_277/claim_status_checks.h"
#include "validators/missing.h"
#include "validators/readers.h"

namespace velmora {

using namespace claim_status;

namespace {

using sv = std::string_view;

constexpr Grade kSyntaxHigh{level::Element, etype::Syntax, severity::High};
constexpr Grade kSyntaxMedium{level::Element, etype::Syntax, severity::Medium};
constexpr Grade kInvalid{level::Element, etype::CodeList, severity::High};
constexpr Grade kSegmentMissingCritical{level::Segment, etype::Syntax, severity::Critical};
constexpr Grade kSegmentMissingHigh{level::Segment, etype::Syntax, severity::High};

// The fields are the HL03 code, whether a parent ID is used, the accepted HL04 codes and whether
// HL04 is required. The source is the one level without a parent ID, and the dependent the one
// level that may leave HL04 empty.
constexpr LevelRule kInfoSourceLevel{"20", false, kHL04One, true};
constexpr LevelRule kReceiverLevel{"21", true, kHL04One, true};
constexpr LevelRule kProviderLevel{"19", true, kHL04One, true};
constexpr LevelRule kSubscriberLevel{"22", true, kHL04ZeroOrOne, true};
constexpr LevelRule kDependentLevel{"23", true, kHL04Zero, false};

constexpr sv kProcedureQualifiers[] = {"AD", "CI", "HC", "ID", "IV", "N1", "N2", "N3", "N4", "ND", "NH", "NU", "RB"};

// NM101, NM102 and NM103 of a name. An NM101 that is empty or not one of
// its codes ends the name's checks: answers false.
bool nameStart(Checks& c, segNM1& nm1, std::initializer_list<sv> codes, std::initializer_list<sv> types) {
    c.on(nm1).oneOf("NM101", nm1.NM101, codes, severity::High);
    // (a name without its NM1 is checked as the name of its place)
    if (!isOneOf(nm1.kindCode(), codes)) return false;
    c.on(nm1).oneOf("NM102", nm1.NM102, types, severity::High);
    c.on(nm1).required("NM103", nm1.NM103, severity::Medium);
    return true;
}


// NM104 of a person's name, checked by the request only.
void firstNameOfPerson(Checks& c, segNM1& nm1, bool request) {
    if (request && nm1.NM102 == "1" && nm1.NM104.empty()) c.raise(nm1, kSyntaxMedium, "NM104", kRequiredFieldMissing);
}

// The NM108/NM109 rows of the payer, receiver and provider names: "FI"
// asks for a nine-character number; the other accepted qualifiers any;
// then NM109 is required whatever NM108 holds.
void identifierRows(Checks& c, segNM1& nm1, std::initializer_list<sv> qualifiers, int fiMissingSeverity) {
    // An "FI" number is tested before the qualifier and the presence of NM109, so its row comes
    // first. The severity is passed in because the provider's differs by set while the payer and
    // receiver use a fixed one.
    if (nm1.NM108 == "FI") nineCharID(c, nm1, nm1.NM108, nm1.NM109, fiMissingSeverity);
    c.on(nm1).oneOf("NM108", nm1.NM108, qualifiers, severity::High);
    if (nm1.NM109.empty()) c.raise(nm1, kSyntaxMedium, "NM109", kRequiredFieldMissing);
    fncCheckNotUsed(c, nm1, "NM110", nm1.NM110);
}

}  // namespace

// --- the header -----------------------------------------------------------------------

bool vldClaimStatus::fncValidate() {
    // The levels are walked even when the header has findings, since each part is a statement of
    // its own.
    Answers answers;
    answers += fncValidateHeader();
    answers += fncValidateInfoSource();
    return answers.ok();
}

bool vldClaimStatus::fncValidateHeader() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    c.on(st).oneOf("ST01", st.ST01, {rules_.st01}, severity::Critical);
    if (st.ST02.empty()) c.raise(kSyntaxMedium, "ST02", kRequiredFieldMissing);

    fncCheckTrailer(c, st);

    // An absent BHT has no row of its own: its findings stand under the ST.
    segBHT& bht = *st.SegmentBHT;
    Segment& on = fncShownOn(bht, {&st});
    if (!bht.present())
        fncRaiseMissing(c, bht, {&st}, kSegmentMissingCritical, "BHT", kRequiredSegmentMissing);
    // These element checks are not tied to bht.present(): an absent BHT gets the rows of its empty
    // required elements under the ST, after the missing-segment row.
    c.on(on).oneOf("BHT01", bht.BHT01, {"0010"}, severity::High);
    c.on(on).oneOf("BHT02", bht.BHT02, {rules_.bht02}, severity::High);
    if (rules_.request) fncCheckNotUsed(c, on, "BHT03", bht.BHT03);
    else c.on(on).required("BHT03", bht.BHT03, severity::High);
    c.on(on).required("BHT04", bht.BHT04, severity::High);
    fncCheckNotUsed(c, on, "BHT05", bht.BHT05);
    // BHT06 turns on the set: any value is unused in a request, while a response needs "DG". A
    // response with it empty gets a missing field, and one with another code an invalid value.
    if (rules_.request) {
        fncCheckNotUsed(c, on, "BHT06", bht.BHT06);
    } else if (bht.BHT06.empty()) {
        c.raise(on, kSyntaxMedium, "BHT06", kRequiredFieldMissing);
    } else if (bht.BHT06 != "DG") {
        c.raise(on, {level::Element, etype::Syntax, severity::Medium}, "BHT06", kInvalidValue);
    }

    // fncValidateInfoSource loops over the levels and raises nothing when there are none, so the
    // missing source level has to be raised here.
    if (st.HierarchicalLevels.Count() == 0)
        c.raise({level::Loop, etype::Syntax, severity::Critical}, "HL", kMissingInfoSourceLevel);
    return c.ok();
}

// Runs the level's name check, given as a member pointer, on each name, and counts only the names
// whose kind is in codes. A source level with one "PR" and one "41" has both checked but counts 1,
// so neither the missing nor the repeat finding is raised; with the "41" alone the count is 0 and
// the payer is missing.
void vldClaimStatus::walkNames(Checks& c, segHL& hl, bool (vldClaimStatus::*check)(segNM1&),
                               std::initializer_list<std::string_view> codes, std::string_view missing,
                               std::string_view label) {
    long count = 0;
    for (auto& nm1 : hl.IndividualOrgEntities) {
        c.include((this->*check)(nm1));
        if (isOneOf(nm1.kindCode(), codes)) ++count;
    }
    if (count == 0) c.raise(hl, kSegmentMissingCritical, "NM1", missing);
    fncCheckRepeat(c, hl, "NM1", count, {1, label});
}

// --- the levels -------------------------------------------------------------------------

bool vldClaimStatus::fncValidateInfoSource() {
    Checks c(*this, TransactionSet());
    for (segHL& hl : TransactionSet().HierarchicalLevels) {
        // a level whose parent is not found is checked as the level its code names
        if (!hl.HL02.empty() && hl.HL03 != kInfoSourceLevel.code && validatedByItsCode(c, hl)) continue;
        // A level with a parent ID but a code that validatedByItsCode does not know, such as "99",
        // also arrives here. It is treated as a source level and gets its finding on HL03.
        checkLevel(c, hl, kInfoSourceLevel);
        walkNames(c, hl, &vldClaimStatus::fncValidateNM1_InfoSource, {"PR"}, "Required Segment Missing: Payer",
                  "Payer Name");
        c.include(fncValidateInfoReceiver(hl));
    }
    return c.ok();
}

bool vldClaimStatus::fncValidateNM1_InfoSource(segNM1& nm1) {
    Checks c(*this, nm1);
    if (!nameStart(c, nm1, {"PR"}, {"2"})) return c.ok();
    // The payer can only be an organization, NM102 "2", so the parts of a person's name are
    // unused.
    fncCheckNotUsed(c, nm1, "NM104", nm1.NM104);
    fncCheckNotUsed(c, nm1, "NM105", nm1.NM105);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    fncCheckNotUsed(c, nm1, "NM107", nm1.NM107);
    identifierRows(c, nm1, {"FI", "21", "AD", "NI", "PI", "PP", "XV"}, severity::Medium);
    checkPayerContacts(c, nm1);
    return c.ok();
}

void vldClaimStatus::checkPayerContacts(Checks& c, segNM1& nm1) {
    // The three tables are read with the same index, pair number less one: pair 2 takes the codes
    // in kPair2 and reports on PER05 and PER06.
    static constexpr sv kPair1[] = {"ED", "EM", "TE"};
    static constexpr sv kPair2[] = {"EX"};
    static constexpr sv kPair3[] = {"EX", "FX"};
    static constexpr std::span<const sv> kPairs[] = {kPair1, kPair2, kPair3};
    static constexpr sv kQualifierNames[] = {"PER03", "PER05", "PER07"};
    static constexpr sv kNumberNames[] = {"PER04", "PER06", "PER08"};

    const long count = nm1.Contacts.Count();
    // Contacts are optional, so none is no finding. More than one gives the repeat finding, and
    // each is still checked.
    if (count == 0) return;
    fncCheckRepeat(c, nm1, "PER", count, {1});
    for (auto& per : nm1.Contacts) {
        c.on(per).oneOf("PER01", per.PER01, {"IC"}, severity::High);
        // Without any pair the loop below would judge only an empty pair 1; the two missing
        // elements are raised here directly and the contact is left.
        if (per.fncCommNbrCount() == 0) {
            c.raise(per, kSyntaxHigh, "PER03", kRequiredFieldMissing);
            c.raise(per, kSyntaxHigh, "PER04", kRequiredFieldMissing);
            continue;
        }
        // Pair 1 is tested whenever a pair is written; pairs 2 and 3 when
        // they are written, also after an empty pair.
        for (int k = 1; k <= 3; ++k) {
            const std::string qualifier = per.PER_CommNbr(k, 1);
            const std::string number = per.PER_CommNbr(k, 2);
            // With PER03 "TE", PER04 empty, PER05 "EX" and PER06 filled, pair 1 raises PER04 as
            // missing, pair 2 passes and the empty pair 3 is skipped here.
            if (k > 1 && qualifier.empty() && number.empty()) continue;
            const size_t i = static_cast<size_t>(k - 1);
            c.on(per).oneOf(kQualifierNames[i], qualifier, kPairs[i], severity::High);
            if (number.empty()) c.raise(per, kSyntaxMedium, kNumberNames[i], kRequiredFieldMissing);
        }
    }
}

// Sends a level without a found parent to the procedure of its code, which also walks what lies
// below it. The answer false means no code matched and nothing was checked, so the caller must
// check the level itself. A subscriber level reached this way starts with a fresh patient flag and
// kind, and takes nothing from other subscriber levels.
bool vldClaimStatus::validatedByItsCode(Checks& c, segHL& hl) {
    bool patient = false;
    std::string kind;
    if (hl.HL03 == kReceiverLevel.code) c.include(fncValidateReceiverLevel(hl));
    else if (hl.HL03 == kProviderLevel.code) c.include(fncValidateProviderLevel(hl));
    else if (hl.HL03 == kSubscriberLevel.code) c.include(fncValidateSubscriberLevel(hl, patient, kind));
    else if (hl.HL03 == kDependentLevel.code) c.include(fncValidateDependentLevel(hl));
    else return false;
    return true;
}

// An empty list raises nothing here; an HL04 "1" without children is already raised by checkLevel
// for the level above.
bool vldClaimStatus::fncValidateInfoReceiver(segHL& source) {
    Checks c(*this, source);
    for (segHL& hl : source.HierarchicalLevels) c.include(fncValidateReceiverLevel(hl));
    return c.ok();
}

bool vldClaimStatus::fncValidateReceiverLevel(segHL& hl) {
    Checks c(*this, hl);
    checkLevel(c, hl, kReceiverLevel);
    // The name check runs on each name, but only "41" counts as the receiver.
    walkNames(c, hl, &vldClaimStatus::fncValidateNM1_InfoReceiver, {"41"}, "Required Segment Missing: Info Receiver",
              "Info Receiver Name");
    c.include(fncValidateProvider(hl));
    return c.ok();
}

bool vldClaimStatus::fncValidateNM1_InfoReceiver(segNM1& nm1) {
    Checks c(*this, nm1);
    if (!nameStart(c, nm1, {"41"}, {"1", "2"})) return c.ok();
    firstNameOfPerson(c, nm1, rules_.request);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    identifierRows(c, nm1, {"FI", "46", "XX"}, severity::Medium);
    return c.ok();
}

bool vldClaimStatus::fncValidateProvider(segHL& receiver) {
    Checks c(*this, receiver);
    for (segHL& hl : receiver.HierarchicalLevels) c.include(fncValidateProviderLevel(hl));
    return c.ok();
}

bool vldClaimStatus::fncValidateProviderLevel(segHL& hl) {
    Checks c(*this, hl);
    checkLevel(c, hl, kProviderLevel);
    walkNames(c, hl, &vldClaimStatus::fncValidateNM1_Provider, {"1P"}, "Required Segment Missing: Service Provider",
              "Service Provider Name");
    c.include(fncValidateSubscriber(hl));
    return c.ok();
}

bool vldClaimStatus::fncValidateNM1_Provider(segNM1& nm1) {
    Checks c(*this, nm1);
    if (!nameStart(c, nm1, {"1P"}, {"1", "2"})) return c.ok();
    firstNameOfPerson(c, nm1, rules_.request);
    // The severity of an empty "FI" number comes from the rules here, where the payer and receiver
    // pass Medium.
    identifierRows(c, nm1, {"FI", "SV", "XX"}, rules_.providerFIMissingSeverity);
    return c.ok();
}

bool vldClaimStatus::fncValidateSubscriber(segHL& provider) {
    Checks c(*this, provider);
    // The claim kind follows the first name of a level; a level without a
    // name keeps the kind of the level before it.
    bool patient = false;
    std::string kind;
    // Both variables are declared outside the loop and passed by reference so that they last from
    // level to level. If the first level is named "QC", the second has no name and the third is
    // named "IL", the kinds are "S", "S" and "D".
    for (segHL& hl : provider.HierarchicalLevels) c.include(fncValidateSubscriberLevel(hl, patient, kind));
    return c.ok();
}

bool vldClaimStatus::fncValidateSubscriberLevel(segHL& hl, bool& patient, std::string& kind) {
    Checks c(*this, hl);
    if (hl.IndividualOrgEntities.Count() > 0) {
        // The first name alone decides. "QC" makes the subscriber the patient and the kind "S";
        // another code gives "D", the patient being a dependent. This must come before the DMG and
        // trace checks, which use the two values.
        patient = hl.IndividualOrgEntities.Item(1).kindCode() == "QC";
        kind.assign(1, patient ? 'S' : 'D');
    }
    checkLevel(c, hl, kSubscriberLevel);

    // (a level without a name whose dependents follow it is not the patient)
    const bool isPatient = patient && (hl.IndividualOrgEntities.Count() > 0 || hl.HierarchicalLevels.Count() == 0);
    segDMG& dmg = *hl.DemographicInfo;
    if (!dmg.present()) {
        // After a level whose subscriber is the patient, a level without a name still needs a DMG
        // when it has no dependents, but not when dependents follow below it.
        if (isPatient) c.raise(hl, kSegmentMissingHigh, "DMG", kRequiredSegmentMissing);
    } else {
        // In a request, an HL04 that reads as 1 says that dependents follow, so the subscriber's
        // DMG draws a warning. Its elements are checked all the same.
        if (rules_.request && fncReadsAs(hl.HL04, 1))
            c.raise(hl, {level::Segment, etype::Syntax, severity::Warning}, "DMG", kNotUsedUnlessPatient);
        checkDemographics(c, dmg);
    }

    walkNames(c, hl, &vldClaimStatus::fncValidateNM1_Subscriber, {"IL", "QC"},
              "Required Segment Missing: Subscriber", "Subscriber Name");
    // The traces are checked before the dependents and get this level's kind; the dependents'
    // traces get "D" from their own procedure. The kind is empty if no subscriber level so far had
    // a name, and then nothing asked of "S" alone is required.
    for (auto& trn : hl.Traces) c.include(fncValidateClaimStatus(trn, kind));
    c.include(fncValidateDependent(hl));
    return c.ok();
}

// Used for subscriber and dependent levels, and only with a DMG that is present; whether a missing
// one is a finding is for the caller to decide.
void vldClaimStatus::checkDemographics(Checks& c, segDMG& dmg) {
    fncCheckDMGDate(c, dmg, dmg);
    c.on(dmg).oneOf("DMG03", dmg.DMG03, {"F", "M", "U"}, severity::High);
    fncCheckNotUsed(c, dmg, "DMG04", dmg.MaritalStatus());
    fncCheckNotUsed(c, dmg, "DMG05", dmg.RaceCode());
    fncCheckNotUsed(c, dmg, "DMG06", dmg.CitizenStatus());
}

bool vldClaimStatus::fncValidateNM1_Subscriber(segNM1& nm1) {
    Checks c(*this, nm1);
    if (!nameStart(c, nm1, {"IL", "QC"}, {"1", "2"})) return c.ok();
    firstNameOfPerson(c, nm1, rules_.request);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    // Each value of NM108 has its own demand on NM109: "24" a nine-character number, "MI" and "ZZ"
    // any number. An empty NM108 is a finding for a person, NM102 "1", in every case, but for
    // others only when NM109 is filled. So an organization with both empty passes, and one with
    // only the number is asked for the qualifier.
    if (nm1.NM108 == "24") {
        nineCharID(c, nm1, nm1.NM108, nm1.NM109, severity::Medium);
    } else if (nm1.NM108 == "MI" || nm1.NM108 == "ZZ") {
        if (nm1.NM109.empty()) c.raise(nm1, kSyntaxMedium, "NM109", kRequiredFieldMissing);
    } else if (nm1.NM108.empty()) {
        if (nm1.NM102 == "1") c.raise(nm1, kSyntaxHigh, "NM108", kRequiredFieldMissing);
        else if (!nm1.NM109.empty()) c.raise(nm1, kSyntaxMedium, "NM108", kRequiredFieldMissing);
    } else {
        c.raise(nm1, kInvalid, "NM108", kInvalidValue);
    }
    fncCheckNotUsed(c, nm1, "NM110", nm1.NM110);
    return c.ok();
}

bool vldClaimStatus::fncValidateDependent(segHL& subscriber) {
    Checks c(*this, subscriber);
    for (segHL& hl : subscriber.HierarchicalLevels) c.include(fncValidateDependentLevel(hl));
    return c.ok();
}

// kindUnknown is set only by the call at the end, for a level below a dependent that is read as a
// dependent by its place. Such a level is not asked for a DMG or for exactly one patient name, but
// the DMG, names and traces it does hold are checked. The procedure calls itself for further
// levels of that sort, however deep they go.
bool vldClaimStatus::fncValidateDependentLevel(segHL& hl, bool kindUnknown) {
    Checks c(*this, hl);
    checkLevel(c, hl, kDependentLevel);
    segDMG& dmg = *hl.DemographicInfo;
    if (dmg.present()) checkDemographics(c, dmg);
    else if (!kindUnknown) c.raise(hl, kSegmentMissingHigh, "DMG", kRequiredSegmentMissing);

    if (kindUnknown)
        for (auto& nm1 : hl.IndividualOrgEntities) c.include(fncValidateNM1_Dependent(nm1));
    else
        walkNames(c, hl, &vldClaimStatus::fncValidateNM1_Dependent, {"QC"}, "Required Segment Missing: Patient",
                  "Patient Name");
    // The kind is a fixed "D", so the segments required only of a subscriber who is the patient
    // are not asked of a dependent's traces.
    for (auto& trn : hl.Traces) c.include(fncValidateClaimStatus(trn, "D"));
    // a level below it that reads as a dependent's (its own code unlisted or
    // empty) is checked as one for what it holds
    for (segHL& below : hl.HierarchicalLevels)
        if (below.readByItsPlace() && below.levelCode() == kDependentLevel.code)
            c.include(fncValidateDependentLevel(below, true));
    return c.ok();
}

bool vldClaimStatus::fncValidateNM1_Dependent(segNM1& nm1) {
    Checks c(*this, nm1);
    // A dependent must be a person, so "1" is the only NM102 accepted.
    if (!nameStart(c, nm1, {"QC"}, {"1"})) return c.ok();
    // Stricter in its codes than the subscriber's check, since "24" is invalid here, but looser on
    // absence: with NM108 and NM109 both empty there is no finding, although the name is a
    // person's.
    if (nm1.NM108 == "MI" || nm1.NM108 == "ZZ") {
        if (nm1.NM109.empty()) c.raise(nm1, kSyntaxMedium, "NM109", kRequiredFieldMissing);
    } else if (nm1.NM108.empty()) {
        if (!nm1.NM109.empty()) c.raise(nm1, kSyntaxMedium, "NM108", kRequiredFieldMissing);
    } else {
        c.raise(nm1, kInvalid, "NM108", kInvalidValue);
    }
    fncCheckNotUsed(c, nm1, "NM110", nm1.NM110);
    return c.ok();
}

// --- the traces ---------------------------------------------------------------------------

void vldClaimStatus::checkTraceNumber(Checks& c, segTRN& trn) {
    c.on(trn).oneOf("TRN01", trn.TRN01, {rules_.trn01}, severity::High);
    c.on(trn).required("TRN02", trn.TRN02, severity::High);
    fncCheckNotUsed(c, trn, "TRN03", trn.TRN03);
    fncCheckNotUsed(c, trn, "TRN04", trn.TRN04);
}

void vldClaimStatus::checkTraceReferences(Checks& c, segTRN& trn) {
    // The accepted codes come from the set's own table, so "LU" passes in a request and is invalid
    // in a response.
    const auto accepted = rules_.traceReferences;
    auto known = [&](const std::string& code) {
        return std::any_of(accepted.begin(), accepted.end(), [&](const TraceReference& a) { return a.code == code; });
    };
    for (auto& ref : trn.AdditionalIDs) {
        if (ref.REF01.empty()) c.raise(ref, kSyntaxHigh, "REF01", kRequiredFieldMissing);
        else if (!known(ref.REF01)) c.raise(ref, kInvalid, "REF01", kInvalidValue);
        c.on(ref).required("REF02", ref.REF02, severity::High);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
    // The limits work on two counts: one of each accepted code, and three references in all. A
    // request trace with "1K", "BLT", "EA" and "LU" repeats no code, yet its four references
    // exceed the total checked after this loop.
    for (const auto& a : accepted) {
        long count = 0;
        for (const auto& ref : trn.AdditionalIDs)
            if (ref.REF01 == a.code) ++count;
        fncCheckRepeat(c, trn, "REF", count, {1, a.label});
    }
    fncCheckRepeat(c, trn, "REF", trn.AdditionalIDs.Count(), {.maximum = 3, .loopTotal = true});
}

bool vldClaimStatus::checkTraceDates(Checks& c, segTRN& trn, bool compareWithCreation) {
    long periods = 0;
    for (auto& dtp : trn.DateTimes) {
        checkPeriod(c, dtp, "232", compareWithCreation);
        // Only "232" dates count towards the limit and the answer. A date with another code gets
        // its finding in checkPeriod and does not stand for a period, which the request relies on
        // when it asks for service lines.
        if (dtp.DTP01 == "232") ++periods;
    }
    fncCheckRepeat(c, trn, "DTP", periods, {1, "Claim Service Date"});
    return periods > 0;
}

void vldClaimStatus::checkPeriod(Checks& c, segDTP& dtp, std::string_view qualifier, bool compareWithCreation) {
    c.on(dtp).oneOf("DTP01", dtp.DTP01, {qualifier}, severity::High);
    // A date of another kind has its one finding on DTP01; its format and value are not judged as
    // a period.
    if (dtp.DTP01 != qualifier) return;
    if (dtp.DTP02 == "RD8") {
        if (dtp.DTP03.empty()) {
            c.raise(dtp, kSyntaxHigh, "DTP03", kRequiredFieldMissing);
        } else if (!fncIsRD8(dtp.DTP03)) {
            // The tests go from empty to malformed to late, and stop at the first that applies, so
            // DTP03 has at most one finding and the halves are taken only from a real range.
            c.raise(dtp, kInvalid, "DTP03", kInvalidDateRange);
        } else if (compareWithCreation) {
            // Compared only with a real creation date, date by date.
            const auto created = fncD8Value(TransactionSet().SegmentBHT->BHT04);
            const auto start = fncD8Value(fncRD8Halves(dtp.DTP03).from);
            // Both dates must have been read, so an empty or unreal BHT04 skips the comparison. A
            // start on the creation date passes; one day later gives the warning.
            if (created && start && *start > *created)
                c.raise(dtp, {level::Element, etype::Syntax, severity::Warning}, "DTP03", kStartAfterCreation);
        }
    }
    // DTP03 is tested only under "RD8"; with DTP02 empty or different, the finding here is the
    // only one on the period.
    c.on(dtp).oneOf("DTP02", dtp.DTP02, {"RD8"}, severity::High);
}

void vldClaimStatus::checkServiceElements(Checks& c, segSVC& svc, bool paymentRequired) {
    const std::string qualifier = svc.SVC01_1();
    const std::string code = svc.SVC01_2();
    c.on(svc).oneOf("SVC01-1", qualifier, kProcedureQualifiers, severity::High);
    // The code is tested against its qualifier only when that qualifier is accepted; an unknown
    // one already has its finding. The required check that follows does not depend on the
    // qualifier.
    if (isOneOf(qualifier, kProcedureQualifiers)) fncCheckProcedureCode(c, svc, "SVC01-2", qualifier, code);
    c.on(svc).required("SVC01-2", code, severity::High);
    fncCheckNotUsed(c, svc, "SVC01-7", svc.SVC01_7());
    c.on(svc).required("SVC02", svc.SVC02, severity::High);
    // The response passes true and needs the payment, while the request passes false and must
    // leave SVC03 empty.
    if (paymentRequired) c.on(svc).required("SVC03", svc.SVC03, severity::Medium);
    else fncCheckNotUsed(c, svc, "SVC03", svc.SVC03);
    fncCheckNotUsed(c, svc, "SVC05", svc.SVC05);
    // SVC06 is a composite: any component of it is a use.
    if (svc.fncCompFieldCount(6) > 0) c.raise(svc, kSyntaxMedium, "SVC06", kFieldNotUsed);
}

void vldClaimStatus::checkServiceReferencesAndDate(Checks& c, segSVC& svc, const std::string& kind) {
    long lineItems = 0;
    for (auto& ref : svc.AdditionalIDs) {
        c.on(ref).oneOf("REF01", ref.REF01, {"FJ"}, severity::High);
        // Only "FJ" references count towards the limit of one, so an "FJ" beside a reference with
        // another code gives the REF01 finding but no repeat finding.
        if (ref.REF01 == "FJ") ++lineItems;
        c.on(ref).required("REF02", ref.REF02, severity::High);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
    fncCheckRepeat(c, svc, "REF", lineItems, {1, "Sercive Line Item ID"});

    segDTP& dtp = *svc.DateTime;
    if (!dtp.present()) {
        // The service date is required only for kind "S"; for a dependent's claim a line may go
        // without it.
        if (kind == "S") c.raise(svc, kSegmentMissingHigh, "DTP", kRequiredSegmentMissing);
    } else {
        // A service line uses the same range check as the trace, with "472" as its code and
        // without the comparison to the creation date.
        checkPeriod(c, dtp, "472", false);
    }
}

}  // namespace velmora
