/*
 * Checks that amount texts become whole ten-thousandths, that unreadable ones give no value, and
 * that currency texts come from the default or a replaced formatter.
 */
#include <gtest/gtest.h>

#include "segments/remittance/money.h"

using namespace velmora;

TEST(RemitMoney, ValuesAreExactTenThousandths) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    // Half a unit rounds away from zero: -1.23455 is -12345.5 units and becomes -12346. Twenty
    // nines exceed int64_t, hence no value.
    const Case cases[] = {
        {"100", 1000000}, {"-150.00", -1500000}, {"0.10", 1000}, {".5", 5000}, {"1.23456", 12346},
        {"-1.23455", -12346}, {"+2", 20000}, {"", std::nullopt}, {"1X", std::nullopt}, {"1.2.3", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fncMoneyValue(c.text), c.value);
    }
    EXPECT_EQ(fncLeadingMoney("80.5ABC"), 805000);
    EXPECT_EQ(fncLeadingMoney("ABC"), 0);
}

TEST(RemitMoney, CurrencyHasTwoDecimals) {
    EXPECT_EQ(fncFormatCurrency("100"), "$100.00");
    EXPECT_EQ(fncFormatCurrency("80.5"), "$80.50");
    EXPECT_EQ(fncFormatCurrency("1234567.005"), "$1,234,567.01");
    EXPECT_EQ(fncFormatCurrency("-12.344"), "-$12.34");
    EXPECT_EQ(fncFormatCurrency("X"), "$0.00");
    setCurrencyFormatter([](int64_t cents) { return "EUR " + std::to_string(cents); });
    EXPECT_EQ(fncFormatCurrency("1.5"), "EUR 150");
    // The formatter is shared by the process; null restores the default for later callers.
    setCurrencyFormatter(nullptr);
    EXPECT_EQ(fncFormatCurrency("1.5"), "$1.50");
}
