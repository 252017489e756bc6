#include "validators/835/remit_checks.h"

#include <limits>

#include "core/text.h"
#include "reader/codes_segment.h"
#include "segments/entity/segPER.h"
#include "segments/remittance/segCAS.h"
#include "validation/element_checks.h"

namespace velmora {

namespace {

using sv = std::string_view;

void codeCheck(Checks& c, Segment& on, sv source, sv value, bool listed, bool required, Grade missing,
               Grade invalid) {
    if (value.empty()) {
        if (required) c.raise(on, missing, source, kRequiredFieldMissing);
    } else if (!listed) {
        c.raise(on, invalid, source, kInvalidValue);
    }
}

sv trimmed(sv t) {
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

constexpr sv kCommQualifiers[] = {"EM", "EX", "FX", "TE"};
constexpr sv kCommNumberSources[] = {"PER04", "PER06", "PER08"};
constexpr sv kAdjustmentGroups[] = {"CO", "CR", "OA", "PI", "PR"};

// The labels of the reason, amount and quantity of triplets 1 to 6.
constexpr sv kReasonLabels[] = {"CAS02", "CAS05", "CAS08", "CAS11", "CAS14", "CAS17"};
constexpr sv kAmountLabels[] = {"CAS03", "CAS06", "CAS09", "CAS12", "CAS15", "CAS18"};
constexpr sv kQuantityLabels[] = {"CAS04", "CAS07", "CAS10", "CAS13", "CAS16", "CAS19"};

}  // namespace

void fncCheckCode(Checks& c, Segment& on, sv source, sv value, std::span<const sv> allowed, Grade missing,
                  Grade invalid) {
    codeCheck(c, on, source, value, isOneOf(value, allowed), true, missing, invalid);
}

void fncCheckCode(Checks& c, Segment& on, sv source, sv value, std::initializer_list<sv> allowed, Grade missing,
                  Grade invalid) {
    codeCheck(c, on, source, value, isOneOf(value, allowed), true, missing, invalid);
}

void fncCheckCodeWhenPresent(Checks& c, Segment& on, sv source, sv value, std::span<const sv> allowed,
                             Grade invalid) {
    codeCheck(c, on, source, value, isOneOf(value, allowed), false, invalid, invalid);
}

std::optional<int32_t> fncDateNumber(sv text) {
    const std::optional<Money> m = fncAmount(trimmed(text));
    if (!m) return std::nullopt;
    int64_t whole = m->tenThousandths / Money::kScale;
    const int64_t rest = m->tenThousandths % Money::kScale;  // same sign as the amount
    const int64_t half = Money::kScale / 2;
    if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
    else if (rest < -half || (rest == -half && whole % 2 != 0)) --whole;
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(whole);
}

bool fncIsDateValue(sv text) {
    const auto n = fncDateNumber(text);
    return n && fncIsValidDate(fncFormatDate(*n));
}

bool fncIsFiscalDateValue(sv text) {
    const auto n = fncDateNumber(text);
    return n && fncIsValidDate(fncFormatDateValue(*n));
}

void fncCheckDate(Checks& c, Segment& on, sv source, sv value, Grade g, bool (*test)(sv)) {
    if (value.empty()) c.raise(on, g, source, kRequiredFieldMissing);
    else if (!test(value)) c.raise(on, g, source, kInvalidDateValue);
}

std::string fncSumText(const MoneySum& sum) { return sum.ok() ? sum.total().text() : "out of range"; }

void fncCheckRepeat(Checks& c, Segment& on, long count, long max, Grade g, sv source, sv what) {
    if (count > max) c.raise(on, g, source, std::string(kRepeatCountExceeded).append(what));
}

void fncCheckUncounted(Checks& c, Segment& on, sv source, sv value, Grade missing, Grade invalid) {
    codeCheck(c, on, source, value, false, true, missing, invalid);
}

void fncCheckContact(Checks& c, segPER& per) {
    fncCheckCode(c, per, "PER01", per.PER01, {"CX"}, {0, 2, 1}, {0, 2, 1});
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
    fncCheckCode(c, cas, "CAS01", cas.CAS01, kAdjustmentGroups, {0, 2, 1}, {0, 0, 1});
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

}  // namespace velmora
