/*
 * Holds small helpers that check a date or a contact segment, raising what they find through the
 * caller's Checks, and turn a money sum into text.
 */
#include "validators/835/remit_checks.h"

#include "core/text.h"
#include "segments/entity/segPER.h"

namespace velmora::remit {

namespace {

using sv = std::string_view;

constexpr sv kCommQualifiers[] = {"EM", "EX", "FX", "TE"};
constexpr sv kCommNumberSources[] = {"PER04", "PER06", "PER08"};

}  // namespace

// The caller picks the date format by passing the test, which is never run on an empty value.
void fncCheckDate(Checks& c, Segment& on, sv source, sv value, Grade g, bool (*test)(sv)) {
    if (value.empty()) c.raise(on, g, source, kRequiredFieldMissing);
    else if (!test(value)) c.raise(on, g, source, kInvalidDateValue);
}

// The total is read only while the sum is ok.
std::string fncSumText(const MoneySum& sum) { return sum.ok() ? sum.total().text() : "out of range"; }

void fncCheckContact(Checks& c, segPER& per) {
    fncCheckCode(c, per, "PER01", per.PER01, {"CX"}, {true, {0, 2, 1}, {0, 2, 1}});
    constexpr Grade kPair{0, 0, 1};
    const long pairs = per.fncCommNbrCount();
    for (int j = 1; j <= pairs; ++j) {
        const std::string qualifier = per.PER_CommNbr(j, 1);
        const bool hasQualifier = !qualifier.empty();
        if (hasQualifier && !isOneOf(qualifier, kCommQualifiers)) c.raise(per, kPair, "PER03", kInvalidValue);
        else if (!hasQualifier && j == 1) c.raise(per, kPair, "PER03", kRequiredFieldMissing);
        // Only the first pair must exist; a later pair without a qualifier is passed over. A
        // qualifier in pair 2 with no number is raised as PER06.
        if (j == 1 && !hasQualifier)
            c.raise(per, kPair, "PER04", kRequiredFieldMissing);
        else if (hasQualifier && per.PER_CommNbr(j, 2).empty())
            c.raise(per, kPair, kCommNumberSources[j - 1], kRequiredFieldMissing);
    }
}

}  // namespace velmora::remit
