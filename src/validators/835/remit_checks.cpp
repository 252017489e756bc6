#include "validators/835/remit_checks.h"

#include "core/text.h"
#include "reader/codes_segment.h"
#include "segments/entity/segPER.h"
#include "segments/remittance/segCAS.h"

namespace velmora::remit {

namespace {

using sv = std::string_view;

constexpr sv kCommQualifiers[] = {"EM", "EX", "FX", "TE"};
constexpr sv kCommNumberSources[] = {"PER04", "PER06", "PER08"};
constexpr sv kAdjustmentGroups[] = {"CO", "CR", "OA", "PI", "PR"};

// The labels of the reason, amount and quantity of triplets 1 to 6.
constexpr sv kReasonLabels[] = {"CAS02", "CAS05", "CAS08", "CAS11", "CAS14", "CAS17"};
constexpr sv kAmountLabels[] = {"CAS03", "CAS06", "CAS09", "CAS12", "CAS15", "CAS18"};
constexpr sv kQuantityLabels[] = {"CAS04", "CAS07", "CAS10", "CAS13", "CAS16", "CAS19"};

}  // namespace

void fncCheckDate(Checks& c, Segment& on, sv source, sv value, Grade g, bool (*test)(sv)) {
    if (value.empty()) c.raise(on, g, source, kRequiredFieldMissing);
    else if (!test(value)) c.raise(on, g, source, kInvalidDateValue);
}

std::string fncSumText(const MoneySum& sum) { return sum.ok() ? sum.total().text() : "out of range"; }

bool Tally::count(sv code) {
    for (size_t i = 0; i < kinds_.size(); ++i)
        if (isOneOf(code, kinds_[i].codes)) {
            ++counts_[i];
            return true;
        }
    return false;
}

void Tally::raiseExceeded(Checks& c, Segment& on, Grade g, sv source, size_t from, size_t to) const {
    for (size_t i = from; i < to && i < kinds_.size(); ++i)
        fncCheckRepeat(c, on, source, counts_[i], {kinds_[i].maximum, kinds_[i].name, g});
}

void fncCheckContact(Checks& c, segPER& per) {
    fncCheckCode(c, per, "PER01", per.PER01, {"CX"}, {true, {0, 2, 1}, {0, 2, 1}});
    constexpr Grade kPair{0, 0, 1};
    const long pairs = per.fncCommNbrCount();
    for (int j = 1; j <= pairs; ++j) {
        const std::string qualifier = per.PER_CommNbr(j, 1);
        const bool hasQualifier = !qualifier.empty();
        if (hasQualifier && !isOneOf(qualifier, kCommQualifiers)) c.raise(per, kPair, "PER03", kInvalidValue);
        else if (!hasQualifier && j == 1) c.raise(per, kPair, "PER03", kRequiredFieldMissing);
        if (j == 1 && !hasQualifier)
            c.raise(per, kPair, "PER04", kRequiredFieldMissing);
        else if (hasQualifier && per.PER_CommNbr(j, 2).empty())
            c.raise(per, kPair, kCommNumberSources[j - 1], kRequiredFieldMissing);
    }
}

void fncCheckAdjustment(Checks& c, segCAS& cas) {
    fncCheckCode(c, cas, "CAS01", cas.CAS01, kAdjustmentGroups, {true, {0, 2, 1}, {0, 0, 1}});
    const int triplets = cas.fncAdjustmentCount();
    if (triplets == 0) {
        c.raise(cas, {0, 2, 1}, "CAS02", kRequiredFieldMissing);
        c.raise(cas, {0, 2, 1}, "CAS03", kRequiredFieldMissing);
    }
    for (int j = 1; j <= triplets; ++j) {
        const std::string reason = cas.fncGET_AdjReasonByIdx(j);
        const bool noAmount = cas.fncGET_AdjAmountByIdx(j).empty();
        const bool noQuantity = cas.fncGET_AdjQuantityByIdx(j).empty();
        const sv r = kReasonLabels[j - 1], a = kAmountLabels[j - 1], q = kQuantityLabels[j - 1];
        if (!reason.empty()) {
            if (fncClaimAdjReasonCodeDesc(reason).find("???") != std::string::npos)
                c.raise(cas, {0, 0, 1}, r, kInvalidValue);
            if (noAmount && noQuantity)
                c.raise(cas, {0, 2, 1}, std::string(a) + "/" + std::string(q),
                        "Required Field Missing: At least one is required if " + std::string(r) + " is present");
        } else if (!noAmount || !noQuantity) {
            c.raise(cas, {0, 2, 1}, r,
                    "Required Field Missing: " + std::string(r) + " is required if " + std::string(a) + " or " +
                        std::string(q) + " is present");
        }
    }
}

}  // namespace velmora::remit
