/*
 * Checks the DTP, AMT, N4 and PER segments of an enrollment and reports findings through the
 * caller's Checks. The functions share constant tables but keep no state, so their order of calls
 * is free. The first three hand their elements to the common checkers, while checkContacts walks
 * the contacts and their number pairs itself.
 */
#include "validators/820_834/834_checks.h"

#include <string>

#include "segments/common/segAMT.h"
#include "segments/common/segDTP.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "validators/checkers.h"

namespace velmora::enrollment {

namespace {

using sv = std::string_view;

constexpr sv kAmountQualifiers[] = {"B9", "C1", "D2", "P3"};
constexpr sv kLocationQualifiers[] = {"60", "CY"};
constexpr Grade kElementHigh{0, 0, 1};

// The element names of the communication pairs: qualifier and number.
constexpr sv kQualifierOf[] = {"PER03", "PER05", "PER07"};
// Runs parallel to kQualifierOf, both indexed by pair number less one: pair 2 gives PER05 and
// PER06. Each needs an entry for every pair up to segPER::kCommNbrPairs.
constexpr sv kNumberOf[] = {"PER04", "PER06", "PER08"};

}  // namespace

void checkDTP(Checks& c, segDTP& dtp, std::span<const sv> qualifiers, Grade g) {
    // Both findings of the code rule, missing and off the list, take the caller's grade.
    fncCheckCode(c, dtp, "DTP01", dtp.DTP01, qualifiers, {true, g, g});
    fncCheckCode(c, dtp, "DTP02", dtp.DTP02, kD8, {true, g, g});
    fncCheckD8(c, dtp, "DTP03", dtp.DTP03, {kInvalidDateValue, g, true, g});
}

void checkAMT(Checks& c, segAMT& amt, Grade g) {
    fncCheckCode(c, amt, "AMT01", amt.AMT01, kAmountQualifiers, {true, g, g});
    fncCheckRequired(c, amt, "AMT02", amt.AMT02, g);
}

void checkN4(Checks& c, segN4& n4, N4Use use) {
    const bool coded = use == N4Use::CodedLocation;
    fncCheckCityStateZip(c, n4, coded, kElementHigh);
    if (coded) fncCheckCode(c, n4, "N405", n4.N405, kLocationQualifiers, {false, kElementHigh, kElementHigh});
}

// A repeat finding is raised on the segment the caller passes as `at`, the others on the PER
// itself.
void checkContacts(Checks& c, segNM1& name, Segment& at, const ContactRules& rules) {
    const long contacts = name.Contacts.Count();
    fncCheckRepeat(c, at, "PER", contacts, rules.limit);
    for (long i = 1; i <= contacts; ++i) {
        segPER& per = name.Contacts.Item(i);
        // An empty PER01 is also reported as an invalid value, not as a missing field, unless the
        // rule's function is itself empty.
        if (per.PER01 != rules.function) c.raise(per, kElementHigh, "PER01", kInvalidValue);
        // The pairs by position, as many as are present.
        const long pairs = per.fncCommNbrCount();
        // The second bound keeps n - 1 inside the name tables if the count is higher.
        for (int n = 1; n <= pairs && n <= segPER::kCommNbrPairs; ++n) {
            const std::string qualifier = per.PER_CommNbr(n, 1);
            if (!qualifier.empty() && !isOneOf(qualifier, rules.qualifiers))
                c.raise(per, kElementHigh, kQualifierOf[n - 1], kInvalidValue);
            else if (qualifier.empty() && n == 1)
                c.raise(per, kElementHigh, kQualifierOf[0], kRequiredFieldMissing);
            // An off-list qualifier still asks for its number. With pair 2 wholly empty, PER06 is
            // reported only under everyPairNumbered; with pair 1 wholly empty, PER03 and PER04
            // both are.
            const bool numbered = !qualifier.empty() || n == 1 || rules.everyPairNumbered;
            if (numbered && per.PER_CommNbr(n, 2).empty())
                c.raise(per, kElementHigh, kNumberOf[n - 1], kRequiredFieldMissing);
        }
    }
}

}  // namespace velmora::enrollment
