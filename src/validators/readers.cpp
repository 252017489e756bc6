#include "validators/readers.h"

#include <algorithm>
#include <limits>

#include "validation/element_checks.h"

namespace velmora {

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as digit text: its whole digits without leading zeros and
// its decimal digits, so that no length of digits overflows while reading.
struct Number {
    bool negative = false;
    std::string whole;
    std::string fraction;
    bool any = false;  // at least one digit was read
    size_t end = 0;    // the first character not read
};

// Reads sign, digits, "." and digits from text[i..]. With blanks, blanks
// before and inside the number are passed over (leading-number reading).
Number scan(std::string_view t, size_t i, bool blanks) {
    Number n;
    auto skip = [&] {
        while (blanks && i < t.size() && isBlank(t[i])) ++i;
    };
    skip();
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) n.negative = t[i++] == '-';
    for (skip(); i < t.size() && isDigit(t[i]); ++i, skip()) {
        n.any = true;
        if (!n.whole.empty() || t[i] != '0') n.whole += t[i];
    }
    if (i < t.size() && t[i] == '.') {
        for (++i, skip(); i < t.size() && isDigit(t[i]); ++i, skip()) {
            n.any = true;
            n.fraction += t[i];
        }
    }
    n.end = i;
    return n;
}

// The whole digits as a number; empty beyond 64 bits.
std::optional<int64_t> wholeValue(const std::string& digits) {
    int64_t v = 0;
    for (char c : digits) {
        if (v > (kMax - (c - '0')) / 10) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Rounded to a whole number, a half to the even neighbour.
std::optional<long long> roundedWhole(const Number& n) {
    auto v = wholeValue(n.whole);
    if (!v) return std::nullopt;
    if (!n.fraction.empty()) {
        const char first = n.fraction[0];
        const bool beyondHalf = n.fraction.find_first_not_of('0', 1) != std::string::npos;
        if (first > '5' || (first == '5' && (beyondHalf || *v % 2 == 1))) {
            if (*v == kMax) return std::nullopt;
            ++*v;
        }
    }
    return n.negative ? -*v : *v;
}

// In ten-thousandths, digits past the fourth decimal rounded half away from zero.
std::optional<Money> moneyValue(const Number& n) {
    auto whole = wholeValue(n.whole);
    if (!whole || *whole > kMax / Money::kScale) return std::nullopt;
    int64_t frac = 0;
    for (size_t p = 0; p < 4; ++p) frac = frac * 10 + (p < n.fraction.size() ? n.fraction[p] - '0' : 0);
    if (n.fraction.size() > 4 && n.fraction[4] >= '5') ++frac;
    if (frac > kMax - *whole * Money::kScale) return std::nullopt;
    const int64_t v = *whole * Money::kScale + frac;
    return Money{n.negative ? -v : v};
}

// The digits of a number and the power of ten they stand at (value =
// digits x 10^power), read past a decimal exponent ("2E1", "1.8e2") when
// one follows; blanks inside are passed over as in scan.
struct Scaled {
    bool negative = false;
    std::string digits;  // without leading zeros
    long power = 0;
    bool any = false;
};

Scaled scanScaled(std::string_view t) {
    const Number n = scan(t, 0, true);
    Scaled s{n.negative, n.whole + n.fraction, -static_cast<long>(n.fraction.size()), n.any};
    size_t i = n.end;
    if (n.any && i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        const Number e = scan(t, i + 1, true);
        // the exponent's whole digits; beyond any amount it is capped
        if (e.any) {
            long x = 0;
            for (char c : e.whole) x = std::min(x * 10 + (c - '0'), 100000L);
            s.power += e.negative ? -x : x;
        }
    }
    const size_t lead = s.digits.find_first_not_of('0');
    s.digits.erase(0, lead == std::string::npos ? s.digits.size() : lead);
    return s;
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

}  // namespace

std::optional<long long> fncLeadingNumber(std::string_view text) {
    const Number n = scan(text, 0, true);
    if (!n.any) return 0;
    return roundedWhole(n);
}

std::optional<long long> fncWholeNumber(std::string_view text) {
    const Number n = scan(text, 0, false);
    if (!n.any || n.end != text.size() || text.find('.') != std::string_view::npos) return std::nullopt;
    return roundedWhole(n);
}

bool fncReadsAs(std::string_view text, long long number) {
    text = trimmed(text);
    const Number n = scan(text, 0, false);
    if (!n.any || n.end != text.size()) return false;
    if (n.fraction.find_first_not_of('0') != std::string::npos) return false;
    auto v = wholeValue(n.whole);
    if (!v) return false;
    return (n.negative && *v != 0 ? -*v : *v) == number;
}

bool fncIsD8(std::string_view text) { return fncIsValidD8(text); }

std::optional<int32_t> fncD8Value(std::string_view text) {
    if (!fncIsD8(text)) return std::nullopt;
    int32_t v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return v;
}

RD8Halves fncRD8Halves(std::string_view text) {
    return {text.substr(0, 8), text.size() > 9 ? text.substr(9) : std::string_view{}};
}

bool fncIsRD8(std::string_view text) {
    if (text.size() != 17 || text[8] != '-') return false;
    const RD8Halves h = fncRD8Halves(text);
    return fncIsD8(h.from) && fncIsD8(h.to);
}

bool fncIsTM(std::string_view text) { return fncIsValidTime(text); }

std::string Money::text() const {
    const bool negative = tenThousandths < 0;
    const uint64_t u = negative ? 0 - static_cast<uint64_t>(tenThousandths) : static_cast<uint64_t>(tenThousandths);
    std::string s = (negative ? "-" : "") + std::to_string(u / kScale);
    uint64_t frac = u % kScale;
    if (frac == 0) return s;
    std::string digits = std::to_string(frac);
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    return s + "." + digits;
}

std::optional<Money> fncAmount(std::string_view text) {
    const Number n = scan(text, 0, false);
    if (!n.any || n.end != text.size()) return std::nullopt;
    return moneyValue(n);
}

std::optional<Money> fncLeadingAmount(std::string_view text) {
    const Number n = scan(text, 0, true);
    if (!n.any) return Money{};
    return moneyValue(n);
}

std::optional<Money> fncValueAmount(std::string_view text) {
    const Scaled s = scanScaled(text);
    if (!s.any || s.digits.empty()) return Money{};
    // in ten-thousandths: the digits at power + 4
    const long shift = s.power + 4;
    int64_t v = 0;
    if (shift >= 0) {
        if (static_cast<long>(s.digits.size()) + shift > 19) return std::nullopt;
        auto w = wholeValue(s.digits + std::string(static_cast<size_t>(shift), '0'));
        if (!w) return std::nullopt;
        v = *w;
    } else {
        const size_t cut = static_cast<size_t>(std::min<long>(-shift, static_cast<long>(s.digits.size()) + 1));
        const std::string kept = cut < s.digits.size() ? s.digits.substr(0, s.digits.size() - cut) : std::string();
        // the digits cut off, padded to the cut: a half goes to the even neighbour
        std::string gone = cut <= s.digits.size() ? s.digits.substr(s.digits.size() - cut)
                                                  : std::string(cut - s.digits.size(), '0') + s.digits;
        auto w = wholeValue(kept);
        if (!w) return std::nullopt;
        v = *w;
        const char first = gone.empty() ? '0' : gone[0];
        const bool beyondHalf = gone.find_first_not_of('0', 1) != std::string::npos;
        if (first > '5' || (first == '5' && (beyondHalf || v % 2 == 1))) {
            if (v == kMax) return std::nullopt;
            ++v;
        }
    }
    return Money{s.negative ? -v : v};
}

MoneySum& MoneySum::operator+=(Money m) {
    if (ok_ && __builtin_add_overflow(total_.tenThousandths, m.tenThousandths, &total_.tenThousandths)) ok_ = false;
    return *this;
}

MoneySum& MoneySum::operator+=(std::optional<Money> m) {
    if (!m) ok_ = false;
    else *this += *m;
    return *this;
}

MoneySum& MoneySum::operator-=(Money m) {
    if (ok_ && __builtin_sub_overflow(total_.tenThousandths, m.tenThousandths, &total_.tenThousandths)) ok_ = false;
    return *this;
}

}  // namespace velmora
