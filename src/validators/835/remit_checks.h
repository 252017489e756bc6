#pragma once
// Checks the remittance validator repeats from loop to loop: code lists
// whose two findings carry their own grades, the CCYYMMDD date test, tallies
// of segment kinds with their repeat findings, contacts and adjustments.
// None of them throws on a value from the file.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "validators/readers.h"
#include "validators/validator.h"

namespace velmora {

class segCAS;
class segPER;

inline constexpr std::string_view kInvalidDateValue = "Invalid Date Value";
inline constexpr std::string_view kRequiredLoopMissing = "Required Loop Missing";
inline constexpr std::string_view kRepeatCountExceeded = "Segment Repeat Count Exceeded: ";

// An empty value gives "Required Field Missing" graded `missing`; a value
// off the list "Invalid Value" graded `invalid`.
void fncCheckCode(Checks& c, Segment& on, std::string_view source, std::string_view value,
                  std::span<const std::string_view> allowed, Grade missing, Grade invalid);
void fncCheckCode(Checks& c, Segment& on, std::string_view source, std::string_view value,
                  std::initializer_list<std::string_view> allowed, Grade missing, Grade invalid);
// Only a value that is present and off the list: "Invalid Value".
void fncCheckCodeWhenPresent(Checks& c, Segment& on, std::string_view source, std::string_view value,
                             std::span<const std::string_view> allowed, Grade invalid);

// A date element read as a whole number: the trimmed text must be an X12
// number (a fraction rounds to the nearest whole, a half to the even one)
// that fits in 32 bits. Empty for anything else.
std::optional<int32_t> fncDateNumber(std::string_view text);
// The date test: the number of a CCYYMMDD text written as MM/DD/YY (month and
// day from its last four digits, the year from its third and fourth) names a
// real date; only the two-digit year decides a leap year. False for a text
// that is not such a number.
bool fncIsDateValue(std::string_view text);
// The same for a fiscal period date: numbers up to 10,000,000 never pass.
bool fncIsFiscalDateValue(std::string_view text);
// Empty: "Required Field Missing"; otherwise a failed test: "Invalid Date Value".
void fncCheckDate(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade g,
                  bool (*test)(std::string_view) = fncIsDateValue);

// Amounts of the balancing. An element that begins with no number counts 0;
// empty when the amount does not fit (a sum then cannot balance).
inline std::optional<Money> fncBalanceAmount(std::string_view text) { return fncLeadingAmount(text); }
// The amount of a sum as the finding texts show it: plain digits, "." as the
// decimal separator whatever the locale; "out of range" for a sum that left
// the money range.
std::string fncSumText(const MoneySum& sum);

// One kind of a tally: the codes it counts, its name and its maximum.
struct TallyKind {
    std::span<const std::string_view> codes;
    std::string_view name;
    long maximum;
};

// A count above max raises "Segment Repeat Count Exceeded: " + what.
void fncCheckRepeat(Checks& c, Segment& on, long count, long max, Grade g, std::string_view source,
                    std::string_view what);

// Counts segments by kind; afterwards raises "Segment Repeat Count
// Exceeded: " + the name of every kind above its maximum, in the kinds' order.
template <size_t N>
class Tally {
public:
    explicit Tally(const TallyKind (&kinds)[N]) : kinds_(kinds) {}
    // Adds one to the kind whose codes hold code; false when none does.
    bool count(std::string_view code) {
        for (size_t i = 0; i < N; ++i)
            if (isOneOf(code, kinds_[i].codes)) {
                ++counts_[i];
                return true;
            }
        return false;
    }
    long counted(size_t kind) const { return counts_[kind]; }
    // The repeat findings of kinds from to before `to`.
    void raiseExceeded(Checks& c, Segment& on, Grade g, std::string_view source, size_t from = 0,
                       size_t to = N) const {
        for (size_t i = from; i < to && i < N; ++i)
            fncCheckRepeat(c, on, counts_[i], kinds_[i].maximum, g, source, kinds_[i].name);
    }

private:
    const TallyKind (&kinds_)[N];
    long counts_[N] = {};
};

// The code of a segment that no kind of its tally counted: empty gives
// "Required Field Missing" graded `missing`, any other "Invalid Value".
void fncCheckUncounted(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade missing,
                       Grade invalid);

// A contact of the payer or of a claim: PER01 "CX", then the communication
// number pairs 1 up to the PER's pair count.
void fncCheckContact(Checks& c, segPER& per);
// An adjustment of a claim or a service: the group code, then its triplets.
void fncCheckAdjustment(Checks& c, segCAS& cas);

}  // namespace velmora
