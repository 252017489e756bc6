/*
 * Checks the names, addresses, secondary identifications and contacts of claim providers against
 * rows that the caller passes in, so one routine serves several guides. For references,
 * billingRefRules or payToRefRules first turns a guide into ProviderRefRules drawn from one
 * constant table, and checkProviderREFs then applies them to a name. Findings go into the caller's
 * Checks, and no state is kept between calls.
 */
#include "validators/837/claim_checks.h"

#include <algorithm>
#include <array>
#include <utility>

#include "segments/common/segREF.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "validators/270_271/eligibility_checks.h"
#include "validators/missing.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr Grade kMedium{0, 2, 2};  // "Required Field Missing" of severity Medium

constexpr sv kEmployerId[] = {"24"};

constexpr sv kFirstQualifiers[] = {"ED", "EM", "FX", "TE"};
// Differs from the first list only by "EX", which is therefore accepted only where this list
// applies.
constexpr sv kLaterQualifiers[] = {"ED", "EM", "EX", "FX", "TE"};

// Billing provider secondary identifications of the professional guide.
constexpr sv kBillingIdsPro[] = {"0B", "1A", "1B", "1C", "1D", "1G", "1H", "1J", "B3",
                                 "BQ", "EI", "FH", "G2", "G5", "LU", "SY", "U3", "X5"};
// The professional list without "LU" and "U3"; "LU" can still be let in, uncounted, by
// billingRefRules.
constexpr sv kBillingIdsIns[] = {"0B", "1A", "1B", "1C", "1D", "1G", "1H", "1J",
                                 "B3", "BQ", "EI", "FH", "G2", "G5", "SY", "X5"};
constexpr sv kBillingIdsDen[] = {"0B", "1A", "1B", "1C", "1D", "1E", "1H", "EI", "G2", "G5", "LU", "SY", "TJ"};
constexpr sv kCardBillingIds[] = {"06", "8U", "EM", "IJ", "RB", "ST", "TT"};
// The pay-to provider's are the professional billing list, the dental one in the dental guide.
constexpr const auto& kPayToIds = kBillingIdsPro;
constexpr const auto& kPayToIdsDen = kBillingIdsDen;
constexpr sv kLU[] = {"LU"};

constexpr long kBillingLimit = 8;
constexpr long kPayToLimit = 5;

// One row per Guide837Kind, in the order of its values, because providerRefRows uses the kind as
// the index.
constexpr ProviderRefRows kRefRows[] = {
    {{{kBillingIdsPro, "Billing Provider Secondary ID", kBillingLimit},
      {kCardBillingIds, "Credit/Debit Card Billing Info", kBillingLimit}},
     {{kPayToIds, "Pay-to Provider Secondary ID", kPayToLimit}}},
    {{{kBillingIdsIns, "Billing Provider Secondary Information", kBillingLimit},
      {kCardBillingIds, "Credit/Debit Card Billing Information", kBillingLimit}},
     {{kPayToIds, "Pay-To Provider Secondary Identification", kPayToLimit}}},
    {{{kBillingIdsDen, "Billing Provider Secondary ID", kBillingLimit},
      {kCardBillingIds, "Claim Submitter Credit/Debit Card Information", kBillingLimit}},
     {{kPayToIdsDen, "Pay-to Provider Secondary ID", kPayToLimit}}},
};

// Size of the tally array in checkProviderREFs. Kinds past this number are not looked at, so raise
// it before giving a rule set a fourth kind.
constexpr size_t kMaxGroups = 3;  // an other payer counts three kinds of reference

}  // namespace

void checkNameRows(Checks& c, segNM1& nm1, const NameRows& rows) {
    fncCheckCode(c, nm1, "NM102", nm1.NM102, rows.nm102);
    fncCheckRequired(c, nm1, "NM103", nm1.NM103, kMedium);
    if (rows.parts == NameParts::Organization) {
        fncCheckNotUsed(c, nm1, "NM104", nm1.NM104);
        fncCheckNotUsed(c, nm1, "NM105", nm1.NM105);
        fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
        fncCheckNotUsed(c, nm1, "NM107", nm1.NM107);
    } else {
        // A given name is asked for only when NM102 is "1", so an organization in a guide that
        // allows persons may leave NM104 empty.
        if (nm1.NM102 == "1") fncCheckRequired(c, nm1, "NM104", nm1.NM104, kMedium);
        fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
        if (rows.parts == NameParts::PersonNoSuffix) fncCheckNotUsed(c, nm1, "NM107", nm1.NM107);
    }
    fncCheckCode(c, nm1, "NM108", nm1.NM108, rows.nm108);
    // Must stay ahead of the plain NM109 row: beside "24" an empty NM109 is tested here at the
    // default grade, then below at Medium.
    if (rows.employerIdRows) {
        fncCheckNineCharID(c, nm1, nm1.NM108, nm1.NM109, kEmployerId);
        if (nm1.NM108 == "24") fncCheckRequired(c, nm1, "NM109", nm1.NM109);
    }
    fncCheckRequired(c, nm1, "NM109", nm1.NM109, kMedium);
    fncCheckNotUsed(c, nm1, "NM110", nm1.NM110);
}

void checkRequiredAddress(Checks& c, segNM1& nm1) { checkAddress(c, nm1, true); }

void checkAddress(Checks& c, segNM1& nm1, bool required) {
    // An absent optional address is only looked at, so its slot makes no object.
    if (std::as_const(nm1).SegmentN3->present()) fncCheckStreet(c, *nm1.SegmentN3);
    else if (required) fncRaiseMissing(c, *nm1.SegmentN3, {&nm1}, {2, 2, 1}, "N3", kRequiredSegmentMissing);
    // Tested apart from N3, so a required address with neither segment gives two findings.
    if (std::as_const(nm1).SegmentN4->present()) fncCheckCityStateZip(c, *nm1.SegmentN4);
    else if (required) fncRaiseMissing(c, *nm1.SegmentN4, {&nm1}, {2, 2, 1}, "N4", kRequiredSegmentMissing);
}

void checkProviderREFs(Checks& c, segNM1& nm1, const ProviderRefRules& rules) {
    const long count = nm1.AdditionalIDs.Count();
    if (rules.total.maximum > 0) fncCheckRepeat(c, nm1, "REF", count, rules.total);
    std::array<long, kMaxGroups> tallies{};
    const size_t groups = std::min(rules.kinds.size(), kMaxGroups);
    for (long i = 1; i <= count; ++i) {
        segREF& ref = nm1.AdditionalIDs.Item(i);
        // The value groups means "no group yet" and also ends the search at the first match. With
        // two billing groups, "EM" gives 1, while an unlisted code stays at 2 and must then be
        // among the uncounted codes.
        size_t group = groups;
        for (size_t k = 0; k < groups && group == groups; ++k)
            if (isOneOf(ref.REF01, rules.kinds[k].codes)) group = k;
        if (ref.REF01.empty()) c.raise(ref, {0, 2, 1}, "REF01", kRequiredFieldMissing);
        else if (group < groups) ++tallies[group];
        else if (!isOneOf(ref.REF01, rules.uncounted)) c.raise(ref, {0, 0, 1}, "REF01", kInvalidValue);
        fncCheckRequired(c, ref, "REF02", ref.REF02);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
    // Tested after the loop so that each group is judged once on its full count: nine "1A"
    // references give a tally of 9 against the limit of 8.
    for (size_t k = 0; k < groups; ++k)
        fncCheckRepeat(c, nm1, "REF", tallies[k], {rules.kinds[k].maximum, rules.kinds[k].name});
}

void checkClaimContacts(Checks& c, segNM1& nm1, sv repeatLabel) {
    static const ContactRules kContact{kFirstQualifiers, kLaterQualifiers, true, true};
    // Going over the limit does not stop the checks: a third contact is still examined below.
    fncCheckRepeat(c, nm1, "PER", nm1.Contacts.Count(), {2, repeatLabel});
    for (segPER& per : nm1.Contacts) checkContact(c, per, per, kContact);
}

// Returns a reference into the constant table, so spans built from its arrays stay valid after the
// call.
const ProviderRefRows& providerRefRows(Guide837Kind kind) { return kRefRows[static_cast<size_t>(kind)]; }

ProviderRefRules billingRefRules(const Guide837& g) {
    const ProviderRefRows& rows = providerRefRows(g.kind);
    // Groups are searched before the uncounted codes, so where the guide's billing list already
    // holds "LU" it is still counted.
    const std::span<const sv> uncounted = g.billingRefAcceptsLU ? std::span<const sv>(kLU) : std::span<const sv>();
    return {rows.billingGroups, uncounted, {0}};
}

ProviderRefRules payToRefRules(const Guide837& g) {
    const RefKind& payTo = providerRefRows(g.kind).payTo[0];
    // Here the limit covers every REF, whatever its code. Five listed references and one unlisted
    // make 6 against 5 and exceed it, while the grouped form below counts only the five.
    if (g.payToRefLimitAnyCode) return {{}, payTo.codes, {payTo.maximum, payTo.name}};
    return {providerRefRows(g.kind).payTo, {}, {0}};
}

}  // namespace velmora
