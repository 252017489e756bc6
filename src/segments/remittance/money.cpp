/*
 * Reads amount texts into 64-bit ten-thousandths and writes them back as currency. One digit
 * reader serves two entry points: the strict one refuses a text with anything left over, the
 * lenient one skips leading spaces and falls back to 0. Formatting takes the lenient path, rounds
 * to cents and then uses the installed formatter, or the built-in dollar format while none is set.
 */
#include "segments/remittance/money.h"

#include <limits>

namespace velmora {

namespace {

// Reads sign, digits and an optional fraction from text[i..]; sets end to the
// first character not read. Nothing when no digit was read or it overflows.
std::optional<int64_t> readNumber(std::string_view t, size_t i, size_t& end) {
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t whole = 0;
    bool any = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        any = true;
        // Tested before the multiplication, because signed overflow is undefined: whole * 10 +
        // digit fits exactly when whole does not exceed this quotient.
        if (whole > (kMax - (t[i] - '0')) / 10) return std::nullopt;
        whole = whole * 10 + (t[i] - '0');
    }
    int64_t frac = 0;
    int places = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            any = true;
            if (places < 4) {
                frac = frac * 10 + (t[i] - '0');
                ++places;
            } else if (places == 4) {
                // The fifth decimal alone decides the rounding; later ones are read but change
                // nothing. "1.00005" becomes 10001, "1.000049" stays 10000.
                roundUp = t[i] >= '5';
                ++places;
            }
        }
    }
    end = i;
    if (!any) return std::nullopt;
    // Pads to four places: "12.5" has frac 5 after one place, becomes 5000 and gives 125000.
    for (int p = places; p < 4; ++p) frac *= 10;
    // Keeps 10000 in reserve, the most that frac (9999) and the rounding unit can add, so the next
    // line cannot overflow.
    if (whole > (kMax - 10000) / 10000) return std::nullopt;
    int64_t v = whole * 10000 + frac + (roundUp ? 1 : 0);
    return neg ? -v : v;
}

CurrencyFormatter& formatter() {
    static CurrencyFormatter f;
    return f;
}

std::string defaultCurrency(int64_t cents) {
    const bool neg = cents < 0;
    // Negated as unsigned, since the smallest int64_t has no positive counterpart.
    uint64_t u = neg ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string whole = std::to_string(u / 100);
    // Works from the right so the positions still to come stay valid: "1234567" becomes
    // "1234,567", then "1,234,567". p is signed so that it can drop below zero and end the loop.
    for (int p = static_cast<int>(whole.size()) - 3; p > 0; p -= 3) whole.insert(static_cast<size_t>(p), ",");
    const uint64_t c = u % 100;
    return std::string(neg ? "-" : "") + "$" + whole + "." + (c < 10 ? "0" : "") + std::to_string(c);
}

}  // namespace

std::optional<int64_t> fncMoneyValue(std::string_view text) {
    size_t end = 0;
    auto v = readNumber(text, 0, end);
    if (!v || end != text.size()) return std::nullopt;
    return v;
}

int64_t fncLeadingMoney(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = 0;
    return readNumber(text, i, end).value_or(0);
}

void setCurrencyFormatter(CurrencyFormatter f) { formatter() = std::move(f); }

std::string fncFormatCurrency(std::string_view text) {
    const int64_t v = fncLeadingMoney(text);
    // to cents, half away from zero
    const int64_t cents = v >= 0 ? (v + 50) / 100 : -((-v + 50) / 100);
    // "-1234.565" is read as -12345650, rounds to -123457 cents and shows as "-$1,234.57" by
    // default.
    return formatter() ? formatter()(cents) : defaultCurrency(cents);
}

}  // namespace velmora
