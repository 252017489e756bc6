// The subscriber levels (2000B) below a billing provider level, their names
// (2010BA to 2010BD), and the patient levels (2000C) below them.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "segments/claim/segCLM.h"
#include "segments/claim/segPAT.h"
#include "segments/claim/segSBR.h"
#include "segments/common/segREF.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segNM1.h"
#include "segments/envelope/segHL.h"
#include "validators/837/claim_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"
#include "validators/missing.h"
#include "validators/readers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr Grade kMedium{0, 2, 2};

constexpr HLRules kSubscriberLevel{.levelCode = "22", .hl04Codes = kHL04ZeroOrOne};
constexpr sv kChildLevelFound = "Child HL Level Found";
constexpr HLRules kPatientLevel{.levelCode = "23", .hl04Codes = kHL04Zero, .childNeeded = false};
constexpr sv kChildLevelsFound = "Child HL Levels Found";

constexpr sv kSBR01Codes[] = {"P", "S", "T"};
constexpr sv kSBR05Codes[] = {"12", "13", "14", "15", "16", "41", "42", "43", "47"};
constexpr sv kSBR06Codes[] = {"1", "6"};
constexpr sv kOnlyEighteen[] = {"18"};
constexpr sv kOnlyOne[] = {"01"};
constexpr sv kOnlyY[] = {"Y"};

constexpr sv kPersonOrOther[] = {"1", "2"};
constexpr sv kMemberIds[] = {"MI", "ZZ"};
constexpr sv kSubscriberSecondaryIds[] = {"1W", "23", "IG", "SY"};
constexpr sv kPropertyCasualty[] = {"Y4"};
constexpr sv kSubscriberRefCodes[] = {"1W", "23", "IG", "SY", "Y4"};
constexpr sv kSexCodes[] = {"F", "M", "U"};
constexpr sv kOrganization[] = {"2"};
constexpr sv kPerson[] = {"1"};
constexpr sv kPatient[] = {"QC"};
constexpr sv kPayerIds[] = {"PI", "XV"};
constexpr sv kPayerRefCodes[] = {"2U", "FY", "NF", "TJ"};
constexpr sv kCardIds[] = {"MI"};
constexpr long kCardHolderRefLimit = 2;

// Repeat labels of the names of a subscriber level.
sv subscriberNameLabel(const Guide837& g, sv nm101) {
    if (nm101 == "IL") return "Subscriber Name";
    if (nm101 == "PR") return "Payer Name";
    if (nm101 == "QD") return "Responsible Party Name";
    return g.cardHolderRepeatName;
}

// Both halves of a pair of elements: the first one's value asks for the
// second; the second without the first asks for the first; a first off its
// list is invalid (unless any first passes).
void checkPair(Checks& c, Segment& on, sv source1, const std::string& first, std::span<const sv> firstCodes,
               sv trigger, sv source2, const std::string& second, bool anyFirstPasses = false) {
    if (first == trigger && second.empty()) c.raise(on, {0, 2, 1}, source2, kRequiredFieldMissing);
    if (first.empty() && !second.empty()) c.raise(on, {0, 2, 1}, source1, kRequiredFieldMissing);
    if (!anyFirstPasses && !first.empty() && !isOneOf(first, firstCodes))
        c.raise(on, {0, 0, 1}, source1, kInvalidValue);
}

void checkSBR(Checks& c, segSBR& sbr, const Guide837& g, bool subscriberIsPatient) {
    fncCheckCode(c, sbr, "SBR01", sbr.SBR01, kSBR01Codes);
    if (subscriberIsPatient) fncCheckCode(c, sbr, "SBR02", sbr.SBR02, kOnlyEighteen);
    else if (!sbr.SBR02.empty()) c.raise(sbr, {0, 2, 1}, "SBR02", "Field Not Used: Subscriber is the Patient");
    if (g.sbr05 == SBR05Rule::MedicareSecondary) {
        fncCheckCode(c, sbr, "SBR05", sbr.SBR05, kSBR05Codes, {.required = false});
        if (sbr.SBR05.empty() && sbr.SBR09 == "MB" && (sbr.SBR01 == "S" || sbr.SBR01 == "T"))
            c.raise(sbr, {0, 2, 1}, "SBR05", "Required Field Missing: When Medicare Is Not Primary Payer");
    } else {
        fncCheckNotUsed(c, sbr, "SBR05", sbr.SBR05);
    }
    if (g.sbr06Required) fncCheckCode(c, sbr, "SBR06", sbr.SBR06, kSBR06Codes);
    fncCheckCode(c, sbr, "SBR09", sbr.SBR09, g.sbr09Codes);
}

// PAT05 to PAT09: a date of death beside its format, a weight beside its
// unit, the pregnancy flag; or none of them used.
void checkPATDetails(Checks& c, segPAT& pat, PATDateRule dates, bool weightUsed) {
    if (dates == PATDateRule::NotUsed) {
        fncCheckNotUsed(c, pat, "PAT05", pat.PAT05);
        fncCheckNotUsed(c, pat, "PAT06", pat.PAT06);
    } else {
        checkPair(c, pat, "PAT05", pat.PAT05, kD8, "D8", "PAT06", pat.PAT06, dates == PATDateRule::D8LooseFormat);
    }
    if (weightUsed) {
        checkPair(c, pat, "PAT07", pat.PAT07, kOnlyOne, "01", "PAT08", pat.PAT08);
        fncCheckCode(c, pat, "PAT09", pat.PAT09, kOnlyY, {.required = false});
    } else {
        fncCheckNotUsed(c, pat, "PAT07", pat.PAT07);
        fncCheckNotUsed(c, pat, "PAT08", pat.PAT08);
        fncCheckNotUsed(c, pat, "PAT09", pat.PAT09);
    }
}

// NM108 and NM109: the member ID beside its qualifier; a person's needed
// when personNeedsId.
void checkMemberId(Checks& c, segNM1& nm1, bool personNeedsId) {
    if (!nm1.NM108.empty()) {
        if (!isOneOf(nm1.NM108, kMemberIds)) c.raise(nm1, {0, 0, 1}, "NM108", kInvalidValue);
        else fncCheckRequired(c, nm1, "NM109", nm1.NM109, kMedium);
    } else if (personNeedsId && nm1.NM102 == "1") {
        c.raise(nm1, {0, 2, 1}, "NM108", kRequiredFieldMissing);
    } else if (!nm1.NM109.empty()) {
        c.raise(nm1, kMedium, "NM108", kRequiredFieldMissing);
    }
}

// NM102 to NM110 of the subscriber: a person or not, the member ID beside its
// qualifier.
void checkSubscriberNameRows(Checks& c, segNM1& nm1, const Guide837& g) {
    fncCheckCode(c, nm1, "NM102", nm1.NM102, kPersonOrOther);
    fncCheckRequired(c, nm1, "NM103", nm1.NM103, kMedium);
    if (nm1.NM102 == "1") fncCheckRequired(c, nm1, "NM104", nm1.NM104, kMedium);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    checkMemberId(c, nm1, true);
    if (g.nm109RequiredForNonPerson && fncNM102IsTwo(nm1.NM102)) fncCheckRequired(c, nm1, "NM109", nm1.NM109, kMedium);
    fncCheckNotUsed(c, nm1, "NM110", nm1.NM110);
}

// NM102 to NM110 of the patient: a person, the member ID beside its qualifier.
void checkPatientNameRows(Checks& c, segNM1& nm1) {
    fncCheckCode(c, nm1, "NM102", nm1.NM102, kPerson);
    fncCheckRequired(c, nm1, "NM103", nm1.NM103, kMedium);
    fncCheckRequired(c, nm1, "NM104", nm1.NM104, kMedium);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    checkMemberId(c, nm1, false);
    fncCheckNotUsed(c, nm1, "NM110", nm1.NM110);
}

// DMG01 to DMG06 of a present DMG.
void checkDemographics(Checks& c, segDMG& dmg, const Guide837& g) {
    fncCheckDMGDate(c, dmg, dmg, {.badDate = g.dmgBadDate});
    fncCheckCode(c, dmg, "DMG03", dmg.DMG03, kSexCodes);
    fncCheckNotUsed(c, dmg, "DMG04", dmg.MaritalStatus());
    fncCheckNotUsed(c, dmg, "DMG05", dmg.RaceCode());
    fncCheckNotUsed(c, dmg, "DMG06", dmg.CitizenStatus());
}

// How the REF segments of one name of a subscriber level are checked.
struct NameRefRules {
    std::span<const sv> codes;             // accepted REF01
    std::span<const RefKind> kinds;        // counted kinds, each tested after the last REF
    bool identicalWarning = false;         // a REF02 equal to NM109 is warned about
    sv perREFLabel = {};                   // not empty: every REF of a name holding two or more is a finding
};

// Every REF (the per-REF repeat row, REF01, REF02, REF03), then each kind
// above its limit, on the NM1.
void checkNameREFs(Checks& c, segNM1& nm1, const NameRefRules& r) {
    std::array<long, 2> counts{};
    const size_t kinds = std::min(r.kinds.size(), counts.size());
    const long count = nm1.AdditionalIDs.Count();
    for (long i = 1; i <= count; ++i) {
        segREF& ref = nm1.AdditionalIDs.Item(i);
        if (!r.perREFLabel.empty() && count > 1)
            c.raise(nm1, {1, 2, 1}, "REF", std::string(kRepeatCountExceeded) + ": " + std::string(r.perREFLabel));
        fncCheckCode(c, ref, "REF01", ref.REF01, r.codes);
        for (size_t k = 0; k < kinds; ++k)
            if (isOneOf(ref.REF01, r.kinds[k].codes)) ++counts[k];
        fncCheckRequired(c, ref, "REF02", ref.REF02);
        if (r.identicalWarning && !ref.REF02.empty() && ref.REF02 == nm1.NM109)
            c.raise(ref, {0, 2, 3}, "REF02", "Value is identical to primary identifier (NM1)");
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
    for (size_t k = 0; k < kinds; ++k) fncCheckRepeat(c, nm1, "REF", counts[k], {r.kinds[k].maximum, r.kinds[k].name});
}

// The patient's address and DMG, an absent one reported when required.
void checkPatientDetails(Checks& c, segNM1& nm1, const Guide837& g, bool required) {
    checkAddress(c, nm1, required);
    segDMG* dmg = nm1.DemographicInfo.heldPresent();
    if (dmg) checkDemographics(c, *dmg, g);
    else if (required) c.raise(nm1, {2, 2, 1}, "DMG", kRequiredSegmentMissing);
}

void checkSubscriberREFs(Checks& c, segNM1& nm1, const Guide837& g) {
    const RefKind kinds[] = {{kSubscriberSecondaryIds, g.subscriberSecondaryIdName, 4},
                             {kPropertyCasualty, g.propertyCasualtyName, 1}};
    checkNameREFs(c, nm1, {kSubscriberRefCodes, kinds, g.refEqualsNM109Warning});
}

void checkPatientREFs(Checks& c, segNM1& nm1, const Guide837& g) {
    const RefKind kinds[] = {{kSubscriberSecondaryIds, "Patient Secondary ID", 5},
                             {kPropertyCasualty, "Property & Causualty Claim Nbr", 1}};
    checkNameREFs(c, nm1, {kSubscriberRefCodes, std::span<const RefKind>(kinds, g.patientRefsCounted ? 2 : 0)});
}

// The payer: an organization with its payer ID, an address when given, its
// secondary IDs.
void checkPayer(Checks& c, segNM1& nm1, const Guide837& g) {
    checkNameRows(c, nm1, {kOrganization, NameParts::Organization, kPayerIds});
    checkAddress(c, nm1, false);
    const RefKind kinds[] = {{kPayerRefCodes, "Payer Secondary ID", g.payerRefLimit}};
    checkNameREFs(c, nm1, {kPayerRefCodes, std::span<const RefKind>(kinds, g.payerRefLimit > 0 ? 1 : 0),
                           g.refEqualsNM109Warning});
}

// The responsible party: a name and an address, no ID.
void checkResponsibleParty(Checks& c, segNM1& nm1) {
    fncCheckCode(c, nm1, "NM102", nm1.NM102, kPersonOrOther);
    fncCheckRequired(c, nm1, "NM103", nm1.NM103, kMedium);
    if (nm1.NM102 == "1") fncCheckRequired(c, nm1, "NM104", nm1.NM104, kMedium);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    fncCheckNotUsed(c, nm1, "NM108", nm1.NM108);
    fncCheckNotUsed(c, nm1, "NM109", nm1.NM109);
    fncCheckNotUsed(c, nm1, "NM110", nm1.NM110);
    checkRequiredAddress(c, nm1);
}

// The credit or debit card holder: a name with the card's member ID and
// the card's references.
void checkCardHolder(Checks& c, segNM1& nm1, const Guide837& g) {
    checkNameRows(c, nm1, {kPersonOrOther, NameParts::Person, kCardIds});
    if (g.cardHolderRefPerREF) {
        checkNameREFs(c, nm1,
                      {.codes = g.cardHolderRef01Codes, .kinds = {}, .perREFLabel = "Credit/Debit Card Information"});
        return;
    }
    const RefKind kinds[] = {{g.cardHolderRef01Codes, "Credit/Debit Card Info", kCardHolderRefLimit}};
    checkNameREFs(c, nm1, {g.cardHolderRef01Codes, kinds});
}

// The HL rows of a subscriber or patient level; HL04 "0" above a child
// level gives childFound.
void checkLevelHL(Checks& c, segHL& hl, const HLRules& rules, sv childFound) {
    fncCheckHL(c, hl, rules);
    if (hl.HL03 == rules.levelCode && hl.HL04 == "0" && hl.HierarchicalLevels.Count() > 0)
        c.raise(hl, {0, 2, 0}, "HL04", childFound);
}

}  // namespace

bool vld837Claim::fncValidateLevelClaims(segHL& hl, const std::string& owner) {
    Checks c(*this, hl);
    const Guide837& g = guide();
    if (g.claimsPerLevel > 0) fncCheckRepeat(c, hl, "CLM", hl.Claims.Count(), {g.claimsPerLevel, "Claim Info"});
    for (segCLM& clm : hl.Claims) c.include(fncValidateClaim(clm, owner));
    return c.ok();
}

bool vld837Claim::fncValidateSubscriber(segHL& billing) {
    Checks c(*this, billing);
    for (segHL& hl : billing.HierarchicalLevels) c.include(fncValidateSubscriberLevel(hl));
    return c.ok();
}

bool vld837Claim::fncValidateSubscriberLevel(segHL& hl) {
    Checks c(*this, hl);
    const Guide837& g = guide();
    const bool subscriberIsPatient = hl.Claims.Count() > 0;

    checkLevelHL(c, hl, kSubscriberLevel, kChildLevelFound);

    segSBR* sbr = hl.SegmentSBR.heldPresent();
    if (sbr) checkSBR(c, *sbr, g, subscriberIsPatient);
    else c.raise(hl, {2, 2, 0}, "SBR", kRequiredSegmentMissing);

    if (g.subscriberPATChecked && std::as_const(hl).SegmentPAT->present()) checkPATDetails(c, *hl.SegmentPAT, PATDateRule::D8StrictFormat, true);

    // The names, counted by kind in the guide's order of kinds.
    std::array<long, 4> counts{};
    const auto kinds = g.subscriberNameKinds;
    for (segNM1& nm1 : hl.IndividualOrgEntities) {
        c.include(fncValidateNM1_Subscriber(nm1, subscriberIsPatient));
        for (size_t k = 0; k < kinds.size() && k < counts.size(); ++k)
            if (nm1.roleCode() == kinds[k]) ++counts[k];
    }
    auto count = [&](sv kind) {
        for (size_t k = 0; k < kinds.size() && k < counts.size(); ++k)
            if (kinds[k] == kind) return counts[k];
        return 0L;
    };
    if (count("IL") == 0) c.raise(hl, {2, 2, 0}, "NM1", "Required Segment Missing: Subscriber");
    if (count("PR") == 0) c.raise(hl, {2, 2, 0}, "NM1", "Required Segment Missing: Payer");
    // Subscriber and payer first, then the others in the guide's order.
    auto repeat = [&](sv kind) { fncCheckRepeat(c, hl, "NM1", count(kind), {1, subscriberNameLabel(g, kind)}); };
    repeat("IL");
    repeat("PR");
    for (sv kind : kinds)
        if (kind != "IL" && kind != "PR") repeat(kind);

    c.include(fncValidateLevelClaims(hl, "S"));

    c.include(fncValidatePatient(hl));
    return c.ok();
}

bool vld837Claim::fncValidateNM1_Subscriber(segNM1& prmNM1, const bool& subscriberIsPatient) {
    segNM1& nm1 = prmNM1;
    Checks c(*this, nm1);
    const Guide837& g = guide();
    const std::string_view role = fncNameCode(c, nm1, g.subscriberNameKinds);
    if (!isOneOf(role, g.subscriberNameKinds)) {
        fncCheckCode(c, nm1, "NM101", nm1.NM101, g.subscriberNameKinds);
        return c.ok();
    }
    if (role == "IL") {
        checkSubscriberNameRows(c, nm1, g);
        checkPatientDetails(c, nm1, g, subscriberIsPatient);
        checkSubscriberREFs(c, nm1, g);
    } else if (role == "PR") {
        checkPayer(c, nm1, g);
    } else if (role == "QD") {
        checkResponsibleParty(c, nm1);
    } else if (role == "AO") {
        checkCardHolder(c, nm1, g);
    }
    return c.ok();
}

bool vld837Claim::fncValidatePatient(segHL& subscriber) {
    Checks c(*this, subscriber);
    for (segHL& hl : subscriber.HierarchicalLevels) c.include(fncValidatePatientLevel(hl));
    return c.ok();
}

bool vld837Claim::fncValidatePatientLevel(segHL& hl, bool kindUnknown) {
    Checks c(*this, hl);
    const Guide837& g = guide();
    // A patient level's own child levels are reported, never walked.
    checkLevelHL(c, hl, kPatientLevel, kChildLevelsFound);

    if (segPAT* pat = hl.SegmentPAT.heldPresent()) {
        fncCheckCode(c, *pat, "PAT01", pat->PAT01, g.pat01Codes, {true, {0, 2, 0}, {0, 0, 0}});
        checkPATDetails(c, *pat, g.patDates, g.pat07To09Used);
    } else if (!kindUnknown) {
        c.raise(hl, {2, 2, 1}, "PAT", kRequiredSegmentMissing);
    }

    long patients = 0;
    for (segNM1& nm1 : hl.IndividualOrgEntities) {
        c.include(fncValidateNM1_Patient(nm1));
        if (nm1.roleCode() == kPatient[0]) ++patients;
    }
    if (patients == 0 && !kindUnknown) c.raise(hl, {2, 2, 0}, "NM1", "Required Segment Missing: Patient");
    if (g.patientNameLimit > 0) fncCheckRepeat(c, hl, "NM1", patients, {g.patientNameLimit, "Patient Name"});

    c.include(fncValidateLevelClaims(hl, "D"));
    // a level below it that reads as a patient's (its own code unlisted or
    // empty) is checked as one for what it holds: its HL03 keeps its
    // finding, its names and claims theirs
    for (segHL& below : hl.HierarchicalLevels)
        if (below.readByItsPlace() && below.levelCode() == kPatientLevel.levelCode)
            c.include(fncValidatePatientLevel(below, true));
    return c.ok();
}

bool vld837Claim::fncValidateNM1_Patient(segNM1& prmNM1) {
    segNM1& nm1 = prmNM1;
    Checks c(*this, nm1);
    const Guide837& g = guide();
    if (fncNameCode(c, nm1, kPatient) != kPatient[0]) {
        fncCheckCode(c, nm1, "NM101", nm1.NM101, kPatient);
        return c.ok();
    }
    checkPatientNameRows(c, nm1);
    checkPatientDetails(c, nm1, g, true);
    checkPatientREFs(c, nm1, g);
    return c.ok();
}

}  // namespace velmora
