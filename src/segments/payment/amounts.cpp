/*
 * Turns amount texts into display currency and into exact scaled integers; in both, isX12Number
 * decides whether the text counts as a number.
 */
#include "segments/payment/amounts.h"

#include <climits>

#include "core/text.h"
#include "segments/envelope/headers.h"

namespace velmora {

std::string formatSignedCurrency(std::string_view amount) {
    std::string c = formatCurrency(amount);
    // Text that is not a number may have parentheses of its own, which must not become a minus
    // sign.
    if (!isX12Number(amount)) return c;
    // the shared form puts a negative amount in parentheses
    if (c.size() >= 2 && c.front() == '(' && c.back() == ')') return "-" + c.substr(1, c.size() - 2);
    return c;
}

std::optional<int64_t> amountTenThousandths(std::string_view amount) {
    if (!isX12Number(amount)) return std::nullopt;
    const bool negative = amount.front() == '-';
    if (amount.front() == '-' || amount.front() == '+') amount.remove_prefix(1);
    const size_t dot = amount.find('.');
    const std::string_view whole = amount.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? std::string_view() : amount.substr(dot + 1);
    constexpr uint64_t kLimit = static_cast<uint64_t>(INT64_MAX);
    uint64_t v = 0;
    auto push = [&](char c) {
        const uint64_t d = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so v never passes INT64_MAX and the later cast and negation
        // cannot overflow.
        if (v > (kLimit - d) / 10) return false;
        v = v * 10 + d;
        return true;
    };
    for (char c : whole)
        if (!push(c)) return std::nullopt;
    // Missing decimals count as zeros: "12.5" pushes 1, 2, 5, 0, 0, 0 and gives 125000.
    for (size_t i = 0; i < 4; ++i)
        if (!push(i < frac.size() ? frac[i] : '0')) return std::nullopt;
    // The fifth decimal alone decides, on the unsigned value: "-0.00005" rounds to 1, then becomes
    // -1.
    if (frac.size() > 4 && frac[4] >= '5') {
        if (v == kLimit) return std::nullopt;
        ++v;
    }
    const int64_t r = static_cast<int64_t>(v);
    return negative ? -r : r;
}

}  // namespace velmora
