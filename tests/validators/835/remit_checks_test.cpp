// The date test of the remittance checks: the CCYYMMDD number written as
// MM/DD/YY; nothing the file holds makes it throw.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "validators/835/remit_checks.h"

namespace velmora::remit {
namespace {

TEST(RemitDates, NumberOfADateElement) {
    struct Case {
        const char* text;
        std::optional<int32_t> number;
    };
    const Case cases[] = {
        {"20040229", 20040229},  {" 20040229 ", 20040229}, {"20040228.5", 20040228},  // a half to the even one
        {"20040229.5", 20040230}, {"-1", -1},              {"2147483647", 2147483647},
        {"2147483648", std::nullopt},                       // past 32 bits
        {"99999999999999999999999", std::nullopt},          // past 64 bits
        {"2004-02-29", std::nullopt}, {"TODAY", std::nullopt}, {"", std::nullopt}, {"2E7", std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(fncDateNumber(k.text), k.number);
    }
}

TEST(RemitDates, DateTests) {
    struct Case {
        const char* text;
        bool date;    // BPR16, DTM02, TS303
        bool fiscal;  // PLB02
    };
    const Case cases[] = {
        {"20040229", true, true},
        {"20040230", false, false},
        {"20071301", false, false},
        {"19000229", true, true},   // only the two-digit year decides a leap year
        {"1010010", true, false},   // 01/10/10 as a date; seven digits are never a fiscal date
        {"0", false, false},
        {"-20040229", false, false},
        {"ABCDEFGH", false, false},
        {"99999999999", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(fncIsDateValue(k.text), k.date);
        EXPECT_EQ(fncIsFiscalDateValue(k.text), k.fiscal);
    }
}

TEST(RemitMoney, SumTextUsesAPointAndShowsOverflow) {
    MoneySum s;
    s += fncBalanceAmount("12.50");
    s += fncBalanceAmount("-0.35");
    EXPECT_EQ(fncSumText(s), "12.15");
    s += fncBalanceAmount("1,000.00");  // a comma ends the number: 1
    EXPECT_EQ(fncSumText(s), "13.15");
    MoneySum big;
    big += fncBalanceAmount("900000000000000");
    big += fncBalanceAmount("900000000000000");
    EXPECT_EQ(fncSumText(big), "out of range");
    MoneySum unread;
    unread += fncBalanceAmount("99999999999999999999");
    EXPECT_EQ(fncSumText(unread), "out of range");
}

}  // namespace
}  // namespace velmora::remit
