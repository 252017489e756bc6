// The provider names of a claim (2310) and of a service line (2420), for the
// three guides. Every provider name goes through one walk: NM101 picks the
// kind from the table of the guide and the loop, and the kind's row says how
// its name parts, its identifier, its PRV, its address, its REF segments and
// its contacts are checked. The guides and loops differ only by their rows.
#include <span>
#include <string_view>

#include "segments/common/segREF.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/entity/segPRV.h"
#include "validation/shared_checks.h"
#include "validators/837/entity_codes.h"
#include "validators/270_271/eligibility_checks.h"
#include "validators/837/claim_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;
using CodeList = std::span<const sv>;

// --- how one name part (NM103 to NM107) is checked -----------------------------------

enum class Part : unsigned char {
    Free,               // not looked at
    Required,           // empty: "Required Field Missing"
    RequiredForPerson,  // empty beside NM102 "1": "Required Field Missing"
    NotUsed,            // given: "Field Not Used" (Medium)
};
struct PartRule {
    Part rule = Part::Free;
    int severity = 2;  // of "Required Field Missing"
};
constexpr PartRule kFree{}, kMustBeEmpty{Part::NotUsed}, kNeeded{Part::Required, 2}, kNeededHigh{Part::Required, 1},
    kPersonNeeded{Part::RequiredForPerson, 2}, kPersonNeededHigh{Part::RequiredForPerson, 1};

// NM103, NM104, NM105, NM106, NM107.
struct NameShape {
    PartRule part[5];
};
constexpr sv kPartNames[5] = {"NM103", "NM104", "NM105", "NM106", "NM107"};

// A person or an organization: last name needed, first name beside NM102 "1".
constexpr NameShape kPersonName{{kNeeded, kPersonNeeded, kFree, kMustBeEmpty, kFree}};
constexpr NameShape kPersonNameHigh{{kNeededHigh, kPersonNeededHigh, kFree, kMustBeEmpty, kFree}};
// A person always: last and first name needed.
constexpr NameShape kFullName{{kNeeded, kNeeded, kFree, kMustBeEmpty, kFree}};
constexpr NameShape kFullNameHigh{{kNeededHigh, kNeededHigh, kFree, kMustBeEmpty, kFree}};
// Only the last name needed, NM104 to NM107 free but for the prefix.
constexpr NameShape kLastNameHigh{{kNeededHigh, kFree, kFree, kMustBeEmpty, kFree}};
// An organization: a name needed, none of a person's parts.
constexpr NameShape kOrganization{{kNeeded, kMustBeEmpty, kMustBeEmpty, kMustBeEmpty, kMustBeEmpty}};
constexpr NameShape kOrganizationHigh{{kNeededHigh, kMustBeEmpty, kMustBeEmpty, kMustBeEmpty, kMustBeEmpty}};
// A purchased service provider of a claim: a person's parts but no suffix.
constexpr NameShape kPurchasedService{{kNeededHigh, kPersonNeededHigh, kFree, kMustBeEmpty, kMustBeEmpty}};
// A place: its name is not checked.
constexpr NameShape kPlace{{kFree, kMustBeEmpty, kMustBeEmpty, kMustBeEmpty, kMustBeEmpty}};

// --- how NM108 and NM109 are checked -------------------------------------------------

enum class Pair : unsigned char {
    // NM108 from its list: NM109 needed; NM108 empty: an NM109 without it is
    // reported on NM108; any other NM108: "Invalid Value", NM109 not looked at.
    Optional,
    // NM108 needed from its list, then NM109 needed whatever NM108 holds.
    BothNeeded,
    // An NM109 without NM108 reported on NM108, an NM108 off the list
    // "Invalid Value"; then NM109 needed whatever NM108 holds.
    IdNeeded,
};
struct IdRule {
    Pair pair;
    CodeList nm108;
    // Beside NM108 "24", in place of the NM108 rows: an NM109 that is not
    // nine characters long is warned about, an empty one is "Required Field
    // Missing" of severity High.
    bool employerId = false;
    // NM108 from the list of the file's version ("24", "34" or "XX" in a 4010
    // file, "XX" only in a 5010 one) in place of nm108.
    bool byVersion = false;
};

// --- where the N3 and N4 are needed ---------------------------------------------------

enum class Address : unsigned char {
    None,                // not looked at
    WhenPresent,         // checked when there; an absent one is no finding
    ForSubscriberClaim,  // needed for a claim of a subscriber level ("S")
    Needed,              // needed always
};

// --- how the REF segments are counted -------------------------------------------------

enum class RefCount : unsigned char {
    Listed,  // the REF segments of listed REF01 codes, after the last one
    All,     // every REF, before the first one; a maximum of 0 is no limit
};

// One kind of provider name.
struct ProviderKind {
    CodeList nm101;
    CodeList nm102;
    NameShape parts;
    IdRule id;
    CodeList prv01;  // empty: the PRV is not looked at
    Address address;
    RefKind refs;  // the REF01 codes, the label and the maximum of the repeat finding
    RefCount refCount = RefCount::Listed;
    bool contacts = false;  // the PER segments of an ordering provider
};

// The provider names of one loop of one guide.
struct ProviderTable {
    std::span<const ProviderKind> kinds;
    bool otherNamesReported;  // an NM101 of no kind: one NM101 finding; else no finding at all
};

// --- codes ------------------------------------------------------------------------------

constexpr sv kPersonOrOrg[] = {"1", "2"};
constexpr sv kPersonOnly[] = {"1"};
constexpr sv kNonPerson[] = {"2"};
constexpr sv kProviderIds[] = {"24", "34", "XX"};
constexpr sv kPayerIds[] = {"PI", "XV"};
constexpr sv kProviderIds5010[] = {"XX"};

constexpr sv kFacilityLineNM101[] = {"FA", "LI", "TL"};

constexpr sv kReferringPRV[] = {"RF"};
constexpr sv kPerformingPRV[] = {"PE"};
constexpr sv kAttendingPRV[] = {"AT", "SU"};
constexpr sv kOtherProviderPRV[] = {"OT", "PE"};
constexpr sv kFacilityPRV[] = {"RP"};
constexpr sv kOperatingPRV[] = {"OP"};
constexpr sv kAssistantPRV[] = {"AS"};

// Secondary identifications of the professional guide.
constexpr sv kProIds[] = {"0B", "1B", "1C", "1D", "1G", "1H", "EI", "G2", "LU", "N5", "SY", "X5"};
constexpr sv kProPurchasedIds[] = {"0B", "1A", "1B", "1C", "1D", "1G", "1H", "EI", "G2", "LU", "N5", "SY", "U3", "X5"};
constexpr sv kProFacilityIds[] = {"0B", "1A", "1B", "1C", "1D", "1G", "1H", "G2", "LU", "N5", "TJ", "X4", "X5"};
constexpr sv kPriorAuthIds[] = {"9F", "G1"};
// Of the institutional guide.
constexpr sv kInsReferringIds[] = {"0B", "1A", "1B", "1C", "1D", "1G", "B3", "BQ", "EI", "G2", "LU", "N5", "SY", "X5"};
constexpr sv kInsIds[] = {"0B", "1A", "1B", "1C", "1D", "1G", "1H", "EI", "G2", "LU", "N5", "SY", "X5"};
constexpr sv kInsFacilityIds[] = {"0B", "1A", "1B", "1C", "1D", "1G", "1H", "1J",
                                  "EI", "G2", "G5", "LU", "N5", "X5"};
constexpr sv kInsOtherLineIds[] = {"0B", "1A", "1B", "1C", "1D", "1G", "1H", "EI", "G2", "LU", "N5", "X5"};
// Of the dental guide.
constexpr sv kDenIds[] = {"0B", "1A", "1B", "1C", "1D", "1E", "1H", "EI", "G2", "G5", "LU", "SY", "TJ"};
constexpr sv kDenFacilityIds[] = {"0B", "1A", "1B", "1C", "1D", "1G", "1H", "G2", "LU", "TJ", "X4", "X5"};
constexpr sv kDenAssistantIds[] = {"0B", "1A", "1B", "1C", "1D", "1E", "1H", "G2", "LU", "TJ", "X4", "X5"};

// --- the identifier rules ----------------------------------------------------------------

constexpr IdRule kOptionalId{Pair::Optional, kProviderIds};
constexpr IdRule kOptionalEmployerId{Pair::Optional, kProviderIds, true};
constexpr IdRule kNeededId{Pair::BothNeeded, kProviderIds};
constexpr IdRule kNeededEmployerId{Pair::BothNeeded, kProviderIds, true};
constexpr IdRule kNeededIdByVersion{Pair::BothNeeded, {}, false, true};
constexpr IdRule kNeededNM109{Pair::IdNeeded, kProviderIds};
constexpr IdRule kNeededPayerId{Pair::BothNeeded, kPayerIds};
constexpr IdRule kOptionalPayerId{Pair::Optional, kPayerIds};

// --- the tables, one for each loop of each guide ---------------------------------------

constexpr ProviderKind kProClaim[] = {
    {kNM101Referring, kPersonOrOrg, kPersonName, kOptionalEmployerId, kReferringPRV, Address::None,
     {kProIds, "Referring Provider Secondary ID", 5}},
    {kNM101Rendering, kPersonOrOrg, kPersonName, kNeededIdByVersion, kPerformingPRV, Address::None,
     {kProIds, "Rendering Provider Secondary ID", 5}},
    {kNM101Purchased, kPersonOrOrg, kPurchasedService, kOptionalId, {}, Address::None,
     {kProPurchasedIds, "Purchased Service Provider Secondary ID", 5}},
    {kNM101ServiceFacility, kNonPerson, kPlace, kOptionalId, {}, Address::ForSubscriberClaim,
     {kProFacilityIds, "Service Facility Location Secondary ID", 5}},
    {kNM101Supervising, kPersonOnly, kFullName, kOptionalId, {}, Address::None,
     {kProIds, "Supervising Provider Secondary ID", 5}},
};

constexpr ProviderKind kProLine[] = {
    {kNM101Rendering, kPersonOrOrg, kPersonName, kNeededEmployerId, kPerformingPRV, Address::None,
     {kProIds, "Rendering Provider Secondary ID", 5}},
    {kNM101Purchased, kPersonOrOrg, kOrganizationHigh, kOptionalId, {}, Address::None,
     {kProPurchasedIds, "Purchased Service Provider Secondary ID", 5}},
    {kNM101ServiceFacility, kNonPerson, kPlace, kOptionalId, {}, Address::Needed,
     {kProFacilityIds, "Service Facility Location Secondary ID", 5}},
    {kNM101Supervising, kPersonOnly, kFullName, kOptionalId, {}, Address::None,
     {kProIds, "Supervising Provider Secondary ID", 5}},
    {kNM101Ordering, kPersonOnly, kFullName, kOptionalId, {}, Address::WhenPresent,
     {kProIds, "Ordering Provider Secondary ID", 5}, RefCount::Listed, true},
    {kNM101Referring, kPersonOnly, kFullName, kOptionalId, kReferringPRV, Address::None,
     {kProIds, "Referring Provider Secondary ID", 5}},
    {kNM101Payer, kNonPerson, kOrganization, kNeededPayerId, {}, Address::None,
     {kPriorAuthIds, "Other Payer Prior Authorization or Referral Nbr", 2}},
};

constexpr ProviderKind kInsClaim[] = {
    {kNM101Referring, kPersonOrOrg, kPersonName, kOptionalEmployerId, kReferringPRV, Address::None,
     {kInsReferringIds, "Referring Provider Physician Secondary Identification", 5}, RefCount::All},
    {kNM101Attending, kPersonOrOrg, kPersonName, kNeededId, kAttendingPRV, Address::None,
     {kInsIds, "Attending Physician Secondary Identification", 5}, RefCount::All},
    {kNM101OtherProvider, kPersonOrOrg, kPersonNameHigh, kOptionalId, kOtherProviderPRV, Address::None,
     {kInsIds, "Other Provider Secondary Information", 5}, RefCount::All},
    {kNM101Facility, kNonPerson, kPlace, kOptionalId, kFacilityPRV, Address::ForSubscriberClaim,
     {kInsFacilityIds, "Service Facility Secondary Identification", 5}, RefCount::All},
    {kNM101Operating, kPersonOnly, kPersonName, kOptionalId, kOperatingPRV, Address::None,
     {kInsIds, "Operating Physician Secondary Identification", 5}, RefCount::All},
};

constexpr ProviderKind kInsLine[] = {
    {kNM101Attending, kPersonOrOrg, kPersonName, kNeededEmployerId, {}, Address::None,
     {kInsIds, "Attending Physician Name", 1}, RefCount::All},
    {kNM101Operating, kPersonOnly, kFullNameHigh, kOptionalId, {}, Address::None,
     {kInsIds, "Operating Physician Name", 1}, RefCount::All},
    {kNM101OtherProvider, kPersonOrOrg, kPersonNameHigh, kOptionalId, {}, Address::None,
     {kInsOtherLineIds, "Other Provider Name", 1}, RefCount::All},
    // Checked as an other provider, without a limit on its REF segments.
    {kFacilityLineNM101, kPersonOrOrg, kPersonNameHigh, kOptionalId, {}, Address::None,
     {kInsOtherLineIds, {}, 0}, RefCount::All},
};

constexpr ProviderKind kDenClaim[] = {
    {kNM101Referring, kPersonOrOrg, kPersonName, kOptionalEmployerId, kReferringPRV, Address::None,
     {kDenIds, "Referring Provider Secondary ID", 5}},
    {kNM101Rendering, kPersonOrOrg, kPersonName, kNeededId, kPerformingPRV, Address::None,
     {kDenIds, "Rendering Provider Secondary ID", 5}},
    {kNM101Facility, kNonPerson, kPlace, kNeededNM109, {}, Address::None,
     {kDenFacilityIds, "Service Facility Location Secondary ID", 5}},
    {kNM101Assistant, kPersonOrOrg, kPersonName, kNeededNM109, kAssistantPRV, Address::None,
     {kDenAssistantIds, "Assistant Surgeon Secondary Identification", 5}},
};

constexpr ProviderKind kDenLine[] = {
    {kNM101Rendering, kPersonOrOrg, kPersonName, kNeededEmployerId, kPerformingPRV, Address::None,
     {kDenIds, "Rendering Provider Secondary ID", 5}},
    {kNM101Payer, kNonPerson, kOrganization, kOptionalPayerId, {}, Address::None,
     {kPriorAuthIds, "Other Payer Referral Number", 2}},
    {kNM101Assistant, kPersonOrOrg, kLastNameHigh, kOptionalId, kAssistantPRV, Address::None,
     {kDenAssistantIds, "Assistant Surgeon Secondary Identification", 1}},
};

// By guide: professional, institutional, dental.
constexpr ProviderTable kClaimProviders[] = {{kProClaim, true}, {kInsClaim, true}, {kDenClaim, true}};
constexpr ProviderTable kLineProviders[] = {{kProLine, true}, {kInsLine, false}, {kDenLine, true}};

// The contacts of an ordering provider.
constexpr sv kFirstContact[] = {"EM", "FX", "TE"};
constexpr sv kLaterContact[] = {"EM", "EX", "FX", "TE"};

constexpr Grade kMedium{0, 2, 2};
constexpr Grade kHighMissing{0, 2, 1};

// --- the walk ----------------------------------------------------------------------------

const ProviderKind* kindOf(const ProviderTable& table, sv nm101) {
    for (const ProviderKind& kind : table.kinds)
        if (isOneOf(nm101, kind.nm101)) return &kind;
    return nullptr;
}

void checkNameParts(Checks& c, segNM1& nm1, const NameShape& parts) {
    const ElementText* values[5] = {&nm1.NM103, &nm1.NM104, &nm1.NM105, &nm1.NM106, &nm1.NM107};
    for (int i = 0; i < 5; ++i) {
        const PartRule& r = parts.part[i];
        const std::string& value = *values[i];
        switch (r.rule) {
        case Part::Free: break;
        case Part::RequiredForPerson:
            if (nm1.NM102 != "1") break;
            [[fallthrough]];
        case Part::Required: fncCheckRequired(c, nm1, kPartNames[i], value, {0, 2, r.severity}); break;
        case Part::NotUsed: fncCheckNotUsed(c, nm1, kPartNames[i], value); break;
        }
    }
}

// The identifiers the rule accepts in NM108 in a file of the version given.
CodeList idCodes(const IdRule& id, std::string_view version) {
    if (!id.byVersion) return id.nm108;
    if (version == "00401") return kProviderIds;
    if (version == "00501") return kProviderIds5010;
    return {};
}

void checkIdentifier(Checks& c, segNM1& nm1, const IdRule& id, std::string_view version) {
    const ElementText& nm108 = nm1.NM108;
    const ElementText& nm109 = nm1.NM109;
    const CodeList codes = idCodes(id, version);
    const bool employer = id.employerId && nm108 == "24";
    if (employer) {
        if (nm109.empty()) c.raise(nm1, kHighMissing, "NM109", kRequiredFieldMissing);
        else fncCheckNineCharID(c, nm1, nm108, nm109, codes);
    }
    switch (id.pair) {
    case Pair::Optional:
        if (nm108.empty()) {
            if (!nm109.empty()) c.raise(nm1, kMedium, "NM108", kRequiredFieldMissing);
        } else if (!isOneOf(nm108, codes)) {
            c.raise(nm1, {0, 0, 1}, "NM108", kInvalidValue);
        } else if (!employer) {
            fncCheckRequired(c, nm1, "NM109", nm109, kMedium);
        }
        break;
    case Pair::BothNeeded:
        fncCheckCode(c, nm1, "NM108", nm108, codes, {true, kMedium, {0, 0, 1}});
        fncCheckRequired(c, nm1, "NM109", nm109, kMedium);
        break;
    case Pair::IdNeeded:
        if (nm108.empty() && !nm109.empty()) c.raise(nm1, kMedium, "NM108", kRequiredFieldMissing);
        fncCheckCode(c, nm1, "NM108", nm108, codes, {false});
        fncCheckRequired(c, nm1, "NM109", nm109, kMedium);
        break;
    }
}

void checkPRV(Checks& c, segPRV& prv, CodeList prv01, CodeList prv02) {
    if (!prv.present()) return;
    fncCheckCode(c, prv, "PRV01", prv.PRV01, prv01);
    fncCheckCode(c, prv, "PRV02", prv.PRV02, prv02);
    fncCheckRequired(c, prv, "PRV03", prv.PRV03);
}

ProviderRefRules refRules(const ProviderKind& kind) {
    if (kind.refCount == RefCount::All) return {{}, kind.refs.codes, {kind.refs.maximum, kind.refs.name}};
    return {std::span<const RefKind>(&kind.refs, 1), {}, {0}};
}

void checkContacts(Checks& c, segNM1& nm1) {
    static const ContactRules kRules{kFirstContact, kLaterContact, true, true};
    fncCheckRepeat(c, nm1, "PER", nm1.Contacts.Count(), {1});
    for (segPER& per : nm1.Contacts) checkContact(c, per, per, kRules);
}

// One provider name by the rows of its loop's table; subscriberClaim: the
// name belongs to a claim of a subscriber level.
bool checkProvider(Validator& v, segNM1& nm1, const ProviderTable& table, CodeList prv02, bool subscriberClaim) {
    Checks c(v, nm1);
    // a table that lets names of no kind pass reads a name by its NM101 alone
    // (a name without its NM1 by the code of its place)
    const ProviderKind* kind =
        table.otherNamesReported
            ? kindOf(table, fncNameCode(c, nm1, [&](sv code) { return kindOf(table, code) != nullptr; }))
            : kindOf(table, nm1.kindCode());
    if (!kind) {
        if (table.otherNamesReported) fncCheckCode(c, nm1, "NM101", nm1.NM101, CodeList{});
        return c.ok();
    }
    fncCheckCode(c, nm1, "NM102", nm1.NM102, kind->nm102);
    checkNameParts(c, nm1, kind->parts);
    checkIdentifier(c, nm1, kind->id, v.X12Version);
    fncCheckNotUsed(c, nm1, "NM110", nm1.NM110);
    if (!kind->prv01.empty()) checkPRV(c, *nm1.SegmentPRV, kind->prv01, prv02);
    if (kind->address != Address::None)
        checkAddress(c, nm1,
                     kind->address == Address::Needed ||
                         (kind->address == Address::ForSubscriberClaim && subscriberClaim));
    checkProviderREFs(c, nm1, refRules(*kind));
    if (kind->contacts) checkContacts(c, nm1);
    return c.ok();
}

}  // namespace

bool vld837Claim::fncValidateNM1_Claim(segNM1& prmNM1, const std::string& prmOwner) {
    const ProviderTable& table = kClaimProviders[static_cast<size_t>(guide().kind)];
    return checkProvider(*this, prmNM1, table, guide().prv02Codes(X12Version), prmOwner == "S");
}

bool vld837Claim::fncValidateNM1_ServiceLine(segNM1& prmNM1) {
    const ProviderTable& table = kLineProviders[static_cast<size_t>(guide().kind)];
    return checkProvider(*this, prmNM1, table, guide().prv02Codes(X12Version), false);
}

}  // namespace velmora
