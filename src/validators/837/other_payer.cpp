// The names of an other subscriber (2330): the other subscriber, the other
// payer, the other payer's patient and the other payer's providers. One walk
// for the three guides; what differs between them and between the kinds of
// name is data: the kind rows of each guide below.
#include <array>
#include <span>
#include <string_view>

#include "segments/common/segDTP.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segNM1.h"
#include "validators/837/entity_codes.h"
#include "validators/837/claim_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;

// --- the elements NM102 to NM110 ------------------------------------------------------------

enum class Use : unsigned char {
    Free,            // not looked at
    Required,        // empty: "Required Field Missing"
    PersonRequired,  // the same, only beside NM102 "1"
    NotUsed,         // a value: "Field Not Used"
    Code,            // empty: "Required Field Missing"; off the list: "Invalid Value"
    IdPair,          // NM108 with NM109 (NM109's own row is then Free)
};

struct ElementRow {
    Use use = Use::Free;
    std::span<const sv> codes = {};  // Code: the list; IdPair: the qualifiers that need NM109 at Medium
    int missingSeverity = 1;         // of "Required Field Missing"
};

constexpr size_t kNameElements = 9;  // NM102 to NM110
using NameRows = std::array<ElementRow, kNameElements>;

constexpr sv kElementNames[kNameElements] = {"NM102", "NM103", "NM104", "NM105", "NM106",
                                             "NM107", "NM108", "NM109", "NM110"};
constexpr ElementText segNM1::*kElements[kNameElements] = {
    &segNM1::NM102, &segNM1::NM103, &segNM1::NM104, &segNM1::NM105, &segNM1::NM106,
    &segNM1::NM107, &segNM1::NM108, &segNM1::NM109, &segNM1::NM110};

constexpr ElementRow kFree{};
constexpr ElementRow kNotUsed{Use::NotUsed};
constexpr ElementRow kPersonRequired{Use::PersonRequired};
constexpr ElementRow required(int severity = 1) { return {Use::Required, {}, severity}; }
constexpr ElementRow code(std::span<const sv> codes, int missingSeverity = 1) {
    return {Use::Code, codes, missingSeverity};
}
constexpr ElementRow idPair(std::span<const sv> qualifiers) { return {Use::IdPair, qualifiers}; }

constexpr sv kPersonOrOrganization[] = {"1", "2"};
constexpr sv kPerson[] = {"1"};
constexpr sv kOrganization[] = {"2"};
constexpr sv kMemberIds[] = {"MI", "ZZ"};
constexpr sv kEmployerId[] = {"24"};
constexpr sv kPayerIds[] = {"PI", "XV"};
constexpr sv kPatientIds[] = {"MI"};
constexpr sv kPatientIdsIns[] = {"EI", "MI"};

// The other subscriber: a person's or an organization's name, its member ID.
constexpr NameRows subscriberRows(Use nm104) {
    return {code(kPersonOrOrganization), required(), ElementRow{nm104}, kFree, kNotUsed,
            kFree, idPair(kMemberIds), kFree, kNotUsed};
}
// The other payer: an organization's name and its payer ID.
constexpr NameRows kPayerRows = {code(kOrganization), required(), kNotUsed, kNotUsed, kNotUsed,
                                 kNotUsed, code(kPayerIds, 2), required(), kNotUsed};
// The other payer's patient: no name, only its ID.
constexpr NameRows patientRows(std::span<const sv> ids) {
    return {code(kPerson), kNotUsed, kNotUsed, kNotUsed, kNotUsed, kNotUsed, code(ids), required(2), kNotUsed};
}
// A provider as the other payer knows it: its entity type and nothing else.
constexpr NameRows providerRows(std::span<const sv> nm102) {
    return {code(nm102), kNotUsed, kNotUsed, kNotUsed, kNotUsed, kNotUsed, kNotUsed, kNotUsed, kNotUsed};
}

// --- one kind of name ---------------------------------------------------------------------

enum class Address : unsigned char {
    None,           // N3 and N4 not looked at
    StreetOnly,     // N301 required; N405 and N406 not used
    CityStateZip,   // N301 required; N401 to N403 required, N405 and N406 not used
};

struct NameKind {
    std::span<const sv> nm101;
    NameRows rows;
    bool employerId = false;  // NM108 "24" also takes NM109, nine characters long
    Address address = Address::None;
    bool contacts = false;    // the PER segments
    bool dates = false;       // the DTP segments (the claim's adjudication date)
    ProviderRefRules refs;
};

// How a guide checks the adjudication date of an other payer.
struct DateRows {
    Grade badDate;             // of "Invalid Date"
    RepeatLimit limit;         // more than one date
    bool limitOnAll = false;   // every DTP counted, before the first; else the DTP*573, after the last
};

struct OtherPayerGuide {
    std::span<const NameKind> kinds;
    bool unknownReported;  // an NM101 of no kind: its one finding; else the name passes unchecked
    DateRows dates;
};

constexpr sv kSubscriberRefs[] = {"1W", "23", "IG", "SY"};
constexpr sv kPatientRefsIns[] = {"1W", "IG", "SY"};
constexpr sv kPayerRefs[] = {"2U", "F8", "FY", "NF", "TJ"};
constexpr sv kPayerRefsDen[] = {"2U", "D8", "F8", "FY", "NF", "TJ"};
constexpr sv kPriorAuthRefs[] = {"9F", "G1"};
constexpr sv kAdjustmentRefs[] = {"T4"};

constexpr long kRefLimit = 3;

// REF01 codes of the other payer's providers.
constexpr sv kReferringRefsPro[] = {"1B", "1C", "1D", "EI", "G2", "LU", "N5"};
constexpr sv kPurchasedRefsPro[] = {"1A", "1B", "1C", "1D", "EI", "G2", "LU", "N5"};
constexpr sv kFacilityRefsPro[] = {"1A", "1B", "1C", "1D", "G2", "LU", "N5"};
constexpr sv kSupervisingRefsPro[] = {"1B", "1C", "1D", "EI", "G2", "N5"};
constexpr sv kProviderRefsIns[] = {"1A", "1B", "1C", "1D", "1G", "1H", "EI", "G2", "LU", "N5"};
constexpr sv kReferringRefsIns[] = {"1A", "1B", "1C", "1D", "1G", "B3", "BQ", "EI", "G2", "LU", "N5", "SY", "X5"};
constexpr sv kFacilityRefsIns[] = {"1B", "1C", "1D", "EI", "G2", "LU", "N5"};
constexpr sv kProviderRefsDen[] = {"0B", "1A", "1B", "1C", "1D", "1E", "1H", "EI", "G2", "G5", "LU", "SY", "TJ"};

// NM101 codes of the kinds.
constexpr sv kSubscriber[] = {"IL"};
constexpr sv kPatient[] = {"QC"};

// Reference rules: one counted group, its limit tested after the last REF;
// or a limit on every REF, tested before the first; or no limit at all.
constexpr ProviderRefRules groups(std::span<const RefKind> kinds) { return {kinds, {}, {0}}; }
constexpr ProviderRefRules anyCode(std::span<const sv> codes, sv label) { return {{}, codes, {kRefLimit, label}}; }
constexpr ProviderRefRules unlimited(std::span<const sv> codes) { return {{}, codes, {0}}; }

// --- professional; the other subscriber's and the patient's references are the dental ones too ---
constexpr RefKind kRefsSubscriber[] = {{kSubscriberRefs, "Other Subscriber Secondary ID", kRefLimit}};
constexpr RefKind kRefsPayerPro[] = {{kPayerRefs, "Other Payer Secondary ID", 2},
                                     {kPriorAuthRefs, "Other Payer Prior Authorization or Referral Nbr", 2},
                                     {kAdjustmentRefs, "Other Payer Claim Adjustment Indicator", 2}};
constexpr RefKind kRefsPatient[] = {{kSubscriberRefs, "Other Payer Patient ID", kRefLimit}};
constexpr RefKind kRefsReferringPro[] = {{kReferringRefsPro, "Other Payer Referring Provider ID", kRefLimit}};
constexpr RefKind kRefsRenderingPro[] = {{kReferringRefsPro, "Other Payer Rendering Provider Secondary ID", kRefLimit}};
constexpr RefKind kRefsPurchasedPro[] = {{kPurchasedRefsPro, "Other Payer Purchased Service Provider ID", kRefLimit}};
constexpr RefKind kRefsFacilityPro[] = {{kFacilityRefsPro, "Other Payer Service Facility Location ID", kRefLimit}};
constexpr RefKind kRefsSupervisingPro[] = {{kSupervisingRefsPro, "Other Payer Supervising Provider ID", kRefLimit}};

constexpr NameKind kKindsPro[] = {
    {kSubscriber, subscriberRows(Use::PersonRequired), false, Address::StreetOnly, false, false,
     groups(kRefsSubscriber)},
    {kNM101Payer, kPayerRows, false, Address::None, true, true, groups(kRefsPayerPro)},
    {kPatient, patientRows(kPatientIds), false, Address::None, false, false, groups(kRefsPatient)},
    {kNM101Referring, providerRows(kPersonOrOrganization), false, Address::None, false, false,
     groups(kRefsReferringPro)},
    {kNM101Rendering, providerRows(kPersonOrOrganization), false, Address::None, false, false,
     groups(kRefsRenderingPro)},
    {kNM101Purchased, providerRows(kPersonOrOrganization), false, Address::None, false, false,
     groups(kRefsPurchasedPro)},
    {kNM101ServiceFacility, providerRows(kOrganization), false, Address::None, false, false, groups(kRefsFacilityPro)},
    {kNM101Supervising, providerRows(kPerson), false, Address::None, false, false, groups(kRefsSupervisingPro)},
};

// --- institutional ---
constexpr RefKind kRefsPayerIns[] = {
    {kPayerRefs, "Other Payer Secondary Identification and Reference Number", 2},
    {kPriorAuthRefs, "Other Payer Prior Authorization or Referral Number", 1}};

constexpr NameKind kKindsIns[] = {
    {kSubscriber, subscriberRows(Use::PersonRequired), false, Address::CityStateZip, false, false,
     anyCode(kSubscriberRefs, "Other Subscriber Secondary Information")},
    {kNM101Payer, kPayerRows, false, Address::CityStateZip, false, true, groups(kRefsPayerIns)},
    {kPatient, patientRows(kPatientIdsIns), false, Address::None, false, false,
     anyCode(kPatientRefsIns, "Other Payer Patient Identification Number")},
    {kNM101Attending, providerRows(kPersonOrOrganization), false, Address::None, false, false,
     anyCode(kProviderRefsIns, "Other Payer Attending Provider Identification")},
    {kNM101Operating, providerRows(kPerson), false, Address::None, false, false,
     anyCode(kProviderRefsIns, "Other Payer Operating Provider Identification")},
    {kNM101OtherProvider, providerRows(kPersonOrOrganization), false, Address::None, false, false,
     anyCode(kProviderRefsIns, "Other Payer Other Provider Identification")},
    {kNM101Referring, providerRows(kPersonOrOrganization), false, Address::None, false, false,
     unlimited(kReferringRefsIns)},
    {kNM101Facility, providerRows(kOrganization), false, Address::None, false, false,
     anyCode(kFacilityRefsIns, "Other Payer Service Facility Provider Identification")},
};

// --- dental ---
constexpr RefKind kRefsPayerDen[] = {{kPayerRefsDen, "Other Payer Secondary ID", 3},
                                      {kPriorAuthRefs, "Other Payer Prior Authorization or Referral Nbr", 2},
                                      {kAdjustmentRefs, "Other Payer Claim Adjustment Indicator", 1}};
constexpr RefKind kRefsReferringDen[] = {{kProviderRefsDen, "Other Payer Referring Provider ID", kRefLimit}};
constexpr RefKind kRefsRenderingDen[] = {{kProviderRefsDen, "Other Payer Rendering Provider Secondary ID", kRefLimit}};

constexpr NameKind kKindsDen[] = {
    {kSubscriber, subscriberRows(Use::Required), true, Address::StreetOnly, false, false, groups(kRefsSubscriber)},
    {kNM101Payer, kPayerRows, false, Address::None, true, true, groups(kRefsPayerDen)},
    {kPatient, patientRows(kPatientIds), false, Address::None, false, false, groups(kRefsPatient)},
    {kNM101Referring, providerRows(kPersonOrOrganization), false, Address::None, false, false,
     groups(kRefsReferringDen)},
    {kNM101Rendering, providerRows(kPersonOrOrganization), false, Address::None, false, false,
     groups(kRefsRenderingDen)},
};

constexpr OtherPayerGuide kGuides[] = {
    {kKindsPro, true, {{0, 0, 1}, {1, "Date - Claim Adjustment Date"}, false}},
    {kKindsIns, false, {{0, 2, 1}, {1, "Claim Adjudication Date"}, true}},
    {kKindsDen, true, {{0, 0, 1}, {1, "Date - Claim Paid Date"}, false}},
};

const OtherPayerGuide& otherPayerGuide(Guide837Kind kind) { return kGuides[static_cast<size_t>(kind)]; }

const NameKind* kindOf(const OtherPayerGuide& g, sv nm101) {
    for (const NameKind& k : g.kinds)
        if (isOneOf(nm101, k.nm101)) return &k;
    return nullptr;
}

// --- the checks ---------------------------------------------------------------------------

// NM108 and NM109 of the other subscriber, together: a member ID needs its
// qualifier and the qualifier its ID; an employer ID (where the guide takes
// one) is nine characters long.
void checkIdPair(Checks& c, segNM1& nm1, const ElementRow& row, bool employerId) {
    if (employerId && nm1.NM108 == "24") {
        fncCheckNineCharID(c, nm1, nm1.NM108, nm1.NM109, kEmployerId);
        fncCheckRequired(c, nm1, "NM109", nm1.NM109);
    } else if (isOneOf(nm1.NM108, row.codes)) {
        fncCheckRequired(c, nm1, "NM109", nm1.NM109, {0, 2, 2});
    } else if (nm1.NM108.empty()) {
        if (!nm1.NM109.empty()) c.raise(nm1, {0, 2, 2}, "NM108", kRequiredFieldMissing);
    } else {
        c.raise(nm1, {0, 0, 1}, "NM108", kInvalidValue);
    }
}

void checkNameElements(Checks& c, segNM1& nm1, const NameKind& kind) {
    for (size_t i = 0; i < kNameElements; ++i) {
        const ElementRow& row = kind.rows[i];
        const std::string& value = nm1.*kElements[i];
        const Grade missing{0, 2, row.missingSeverity};
        switch (row.use) {
            case Use::Free: break;
            case Use::Required: fncCheckRequired(c, nm1, kElementNames[i], value, missing); break;
            case Use::PersonRequired:
                if (nm1.NM102 == "1") fncCheckRequired(c, nm1, kElementNames[i], value, missing);
                break;
            case Use::NotUsed: fncCheckNotUsed(c, nm1, kElementNames[i], value); break;
            case Use::Code: fncCheckCode(c, nm1, kElementNames[i], value, row.codes, {true, missing}); break;
            case Use::IdPair: checkIdPair(c, nm1, row, kind.employerId); break;
        }
    }
}

// The address, each segment only when present: none is required here.
void checkNameAddress(Checks& c, segNM1& nm1, Address address) {
    if (address == Address::CityStateZip) return checkAddress(c, nm1, false);
    if (segN3* n3Held = nm1.SegmentN3.heldPresent()) {
        segN3& n3 = *n3Held;
        fncCheckStreet(c, n3);
    }
    segN4* n4Held = nm1.SegmentN4.heldPresent();
    if (!n4Held) return;
    segN4& n4 = *n4Held;
    fncCheckNotUsed(c, n4, "N405", n4.N405);
    fncCheckNotUsed(c, n4, "N406", n4.N406);
}

constexpr sv kAdjudicationDate[] = {"573"};

// The other payer's adjudication dates: each DTP01 "573" with a D8 date;
// more than one is reported on the name, as the guide counts them. An empty
// date is only missing; a date that does not read (not eight digits of a
// real day, or a number past any date) is invalid.
void checkAdjudicationDates(Checks& c, segNM1& nm1, const DateRows& rows) {
    const long count = nm1.DateTimes.Count();
    if (rows.limitOnAll) fncCheckRepeat(c, nm1, "DTP", count, rows.limit);
    long adjudicated = 0;
    for (long i = 1; i <= count; ++i) {
        segDTP& dtp = nm1.DateTimes.Item(i);
        if (dtp.DTP01 == kAdjudicationDate[0]) ++adjudicated;
        fncCheckCode(c, dtp, "DTP01", dtp.DTP01, kAdjudicationDate);
        if (dtp.DTP02 == "D8")
            fncCheckD8(c, dtp, "DTP03", dtp.DTP03, {.invalid = rows.badDate, .required = true});
        else
            fncCheckCode(c, dtp, "DTP02", dtp.DTP02, kD8);
    }
    if (!rows.limitOnAll) fncCheckRepeat(c, nm1, "DTP", adjudicated, rows.limit);
}

}  // namespace

bool vld837Claim::fncValidateNM1_OtherSubscriber(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    const OtherPayerGuide& g = otherPayerGuide(guide().kind);
    const NameKind* kind = kindOf(g, fncNameCode(c, prmNM1, [&](sv code) { return kindOf(g, code) != nullptr; }));
    if (!kind) {
        // No kind of this guide: NM101 alone is reported, where the guide reports it.
        if (g.unknownReported) fncCheckCode(c, prmNM1, "NM101", prmNM1.NM101, std::span<const sv>{});
        return c.ok();
    }
    checkNameElements(c, prmNM1, *kind);
    checkNameAddress(c, prmNM1, kind->address);
    if (kind->contacts) checkClaimContacts(c, prmNM1, {});
    if (kind->dates) checkAdjudicationDates(c, prmNM1, g.dates);
    checkProviderREFs(c, prmNM1, kind->refs);
    return c.ok();
}

}  // namespace velmora
