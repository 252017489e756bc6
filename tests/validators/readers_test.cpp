// Reading counts, dates, times and amounts from the file for a check: every
// reader answers for any text and none throws.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "validators/readers.h"

namespace velmora {
namespace {

// These tests feed the readers good, odd and oversized texts and compare the answers. Some readers
// are strict and give no value for text that is not wholly a number or a date; others read what a
// text begins with and give 0 where nothing reads. The two groups also round differently, so one
// cannot stand in for the other. The thirty digits here exceed a signed 64-bit number, which ends
// at nineteen, and serve as the overflow case throughout.
constexpr const char* k30Digits = "123456789012345678901234567890";

// Blanks are passed over, so "1 2" reads as 12, and reading ends at the first character that does
// not fit. A half goes to the even number: 12.5 gives 12 and 13.5 gives 14. No number at all gives
// 0, while no value means out of range. 9223372036854775807.5 is out because its half rounds up
// past the limit.
TEST(Readers, LeadingNumberReadsTheNumberATextBeginsWith) {
    struct Case {
        std::string text;
        std::optional<long long> value;
    } cases[] = {
        {"0012", 12},         {"12A", 12},       {"", 0},          {"A", 0},       {"  7", 7},
        {"1 2", 12},          {"-3", -3},        {"+4", 4},        {"12.5", 12},   {"13.5", 14},
        {"12.51", 13},        {"12.49", 12},     {"-2.5", -2},     {".6", 1},      {"-", 0},
        {k30Digits, std::nullopt},               {"9223372036854775807", 9223372036854775807LL},
        {"9223372036854775807.5", std::nullopt}, {"000000000000000000000000000001", 1},
    };
    // Both sides are optionals, so 0 and no value never pass for each other.
    for (const auto& c : cases) EXPECT_EQ(fncLeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Readers, WholeNumberTakesOnlySignAndDigits) {
    struct Case {
        std::string text;
        std::optional<long long> value;
    } cases[] = {
        {"12", 12},           {"0012", 12},          {"-5", -5},           {"+5", 5},
        {"", std::nullopt},   {" 12", std::nullopt}, {"12 ", std::nullopt}, {"12A", std::nullopt},
        {"1.0", std::nullopt}, {"-", std::nullopt},  {k30Digits, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(fncWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

// The whole text must be a number equal to two. "2A" and "2.5" fail here, though fncLeadingNumber
// would give 2 for both. Blanks around the number are allowed, blanks within it are not.
TEST(Readers, NM102IsTwoOnlyForANumberEqualToTwo) {
    struct Case {
        std::string text;
        bool two;
    } cases[] = {
        {"2", true},   {"02", true}, {"2.0", true}, {" 2 ", true}, {"+2", true},  {"1", false}, {"", false},
        {"2A", false}, {"A", false}, {"2.5", false}, {"-2", false}, {"2 2", false}, {k30Digits, false},
    };
    for (const auto& c : cases) EXPECT_EQ(fncNM102IsTwo(c.text), c.two) << '"' << c.text << '"';
    EXPECT_TRUE(fncReadsAs("-0", 0));
    EXPECT_TRUE(fncReadsAs("-7", -7));
}

// The calendar is applied in full: 2000 is a leap year because 400 divides it, 1900 and 2100 are
// not. The year 0000 is refused.
TEST(Readers, D8IsEightDigitsOfARealDateWithTheFullYear) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"20240101", true},  {"20240229", true},  {"20000229", true},   {"19000229", false}, {"21000229", false},
        {"20230229", false}, {"20240431", false}, {"20241301", false},  {"20240100", false}, {"990101", false},
        {"2024010", false},  {"", false},         {" 20240101", false}, {"20240101 ", false}, {"2024-01-01", false},
        {"20240101A", false}, {"20240101000000000000", false},          {"00000101", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fncIsD8(c.text), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(fncD8Value(c.text).has_value(), c.valid) << '"' << c.text << '"';
    }
    EXPECT_EQ(fncD8Value("20240131"), 20240131);
    // The value is the eight digits read as one number, so comparing two values compares their
    // dates.
    EXPECT_LT(*fncD8Value("20231231"), *fncD8Value("20240101"));
}

// Each half must be a valid D8, but their order is not judged: a range that ends before it begins
// still passes. A check that cares must compare the halves itself.
TEST(Readers, RD8IsTwoD8DatesJoinedByAHyphen) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"20240101-20240131", true},  {"20240131-20240101", true},  {"20240101-20240230", false},
        {"20240230-20240301", false}, {"20240101", false},          {"20240101-", false},
        {"", false},                  {"20240101 20240131", false}, {"20240101--20240131", false},
        {"990101-990131", false},     {"20240101-2024013100", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fncIsRD8(c.text), c.valid) << '"' << c.text << '"';
    const RD8Halves h = fncRD8Halves("20240101-20240131");
    EXPECT_EQ(h.from, "20240101");
    EXPECT_EQ(h.to, "20240131");
    // Splitting does not validate, and without a hyphen the second half is empty.
    EXPECT_EQ(fncRD8Halves("2024").to, "");
    EXPECT_EQ(fncRD8Halves("").from, "");
}

// Four, six, seven or eight digits are taken; five are not. Hours end at 23, minutes and seconds
// at 59, so "1260" and "123060" fail.
TEST(Readers, TMIsAClockTime) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"0000", true}, {"2359", true},   {"235959", true}, {"2359599", true}, {"23595999", true},
        {"2400", false}, {"1260", false}, {"123060", false}, {"123", false},  {"12345", false},
        {"", false},     {" 1230", false}, {"12:30", false}, {"123456789", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fncIsTM(c.text), c.valid) << '"' << c.text << '"';
}

// An amount is held as a count of ten-thousandths: 12.5 is 125000. A fifth decimal of 5 rounds
// away from zero, so 1.00005 gives 10001 and -1.00005 gives -10001. For "1,000" the strict reader
// gives nothing and the leading one stops at the comma with 1. Both give no value beyond the
// range.
TEST(Readers, MoneyReadsAmountsExactlyInTenThousandths) {
    struct Case {
        std::string text;
        std::optional<int64_t> strict;   // fncMoney
        std::optional<int64_t> leading;  // fncLeadingAmount
    } cases[] = {
        {"12.5", 125000, 125000},
        {"0.1", 1000, 1000},
        {"-0.0001", -1, -1},
        {"1.00005", 10001, 10001},
        {"1.00004", 10000, 10000},
        {"-1.00005", -10001, -10001},
        {"100", 1000000, 1000000},
        {".5", 5000, 5000},
        {"", std::nullopt, 0},
        {"12 AB", std::nullopt, 120000},
        {" 12", std::nullopt, 120000},
        {"1,000", std::nullopt, 10000},
        {"abc", std::nullopt, 0},
        {"922337203685477.5807", 9223372036854775807LL, 9223372036854775807LL},
        {"922337203685477.5808", std::nullopt, std::nullopt},
        {k30Digits, std::nullopt, std::nullopt},
    };
    auto units = [](std::optional<Money> m) { return m ? std::optional<int64_t>(m->tenThousandths) : std::nullopt; };
    for (const auto& c : cases) {
        EXPECT_EQ(units(fncAmount(c.text)), c.strict) << '"' << c.text << '"';
        EXPECT_EQ(units(fncLeadingAmount(c.text)), c.leading) << '"' << c.text << '"';
    }
}

// The payment balancing reads a value as a number with an exponent and
// rounds a half to the even digit.
TEST(Readers, ValueAmountReadsExponentsAndRoundsHalfToEven) {
    struct Case {
        std::string text;
        std::optional<int64_t> units;
    } cases[] = {
        {"2E1", 200000},
        {"1.8E2", 1800000},
        {"1.8e+2", 1800000},
        {"25E-1", 25000},
        {"-3E0", -30000},
        {"5E", 50000},              // no exponent digits: the number ends before the E
        {"20.00005", 200000},       // a half goes to the even digit
        {"20.00015", 200002},
        {"20.000051", 200001},      // more than a half goes up
        {"-20.00005", -200000},
        {"1.5E-4", 2},              // 0.00015 to the even 0.0002
        {"1E-9", 0},
        {"1 2.5", 125000},          // blanks inside are passed over
        {"1,000.00", 10000},        // a comma ends the number
        {"", 0},
        {"AB", 0},
        {"1E15", std::nullopt},     // beyond the range of money
        {"9E99999999", std::nullopt},
        {"0E99999999", 0},
        {"922337203685477.5807", 9223372036854775807LL},
    };
    for (const auto& c : cases) {
        // The exponent is applied before rounding: 1.5E-4 is 1.5 units and goes to 2. 20.00005 is
        // 200000.5 units and goes down to the even 200000, where fncAmount would round up. 1E15
        // would need 10 to the 19th units, more than 64 bits hold, but a zero stays 0 under any
        // exponent.
        const auto m = fncValueAmount(c.text);
        EXPECT_EQ(m ? std::optional<int64_t>(m->tenThousandths) : std::nullopt, c.units) << '"' << c.text << '"';
    }
}

TEST(Readers, MoneyTextShowsTheDecimalsThatAreNotZero) {
    EXPECT_EQ(Money{125000}.text(), "12.5");
    EXPECT_EQ(Money{-1}.text(), "-0.0001");
    EXPECT_EQ(Money{0}.text(), "0");
    EXPECT_EQ(Money{1230000}.text(), "123");
    // The lowest value has no positive counterpart in 64 bits, so the text cannot be made by
    // simply negating it.
    EXPECT_EQ(Money{INT64_MIN}.text(), "-922337203685477.5808");
}

TEST(Readers, MoneySumIsExactAndReportsOverflow) {
    MoneySum sum;
    // The amount is added as an optional, so one that does not read would fail the sum instead of
    // counting as zero.
    for (int i = 0; i < 10; ++i) sum += fncAmount("0.1");
    EXPECT_TRUE(sum.ok());
    EXPECT_TRUE(sum.equals(fncAmount("1")));  // ten times 0.1 is exactly 1
    sum -= *fncAmount("1");
    EXPECT_EQ(sum.total(), Money{});

    MoneySum big;
    big += *fncAmount("922337203685477");
    big += *fncAmount("922337203685477");  // beyond 64 bits: reported, not wrapped
    EXPECT_FALSE(big.ok());
    // The true total is back in range here and equals the amount compared below, yet the sum stays
    // failed and equals nothing.
    big += *fncAmount("-922337203685477");
    EXPECT_FALSE(big.ok());  // stays failed
    EXPECT_FALSE(big.equals(fncAmount("922337203685477")));

    MoneySum missing;
    missing += fncAmount("12 AB");  // an addend that does not read
    EXPECT_FALSE(missing.ok());
    // A failed sum does not equal zero either, so an unreadable amount cannot pass as balanced.
    EXPECT_FALSE(missing.equals(Money{}));
}

}  // namespace
}  // namespace velmora
