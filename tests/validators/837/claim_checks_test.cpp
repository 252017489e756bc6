// The reference rows of the claim guides' provider names, table-wide: every
// code list ascending without repeats, a guide's two billing groups apart,
// the limits and labels the guides give.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "validators/837/claim_checks.h"

namespace velmora {
namespace {

void expectAscending(std::span<const std::string_view> codes) {
    ASSERT_FALSE(codes.empty());
    for (size_t i = 1; i < codes.size(); ++i) EXPECT_LT(codes[i - 1], codes[i]) << "at " << codes[i];
}

TEST(ClaimChecks, ProviderReferenceRows) {
    for (const Guide837& g : guides837()) {
        SCOPED_TRACE(std::string(g.name));
        const ProviderRefRows& rows = providerRefRows(g.kind);
        for (const RefKind& k : rows.billingGroups) {
            expectAscending(k.codes);
            EXPECT_EQ(k.maximum, 8);
            EXPECT_FALSE(k.name.empty());
        }
        for (std::string_view code : rows.billingGroups[0].codes)
            EXPECT_FALSE(isOneOf(code, rows.billingGroups[1].codes)) << code;
        expectAscending(rows.payTo[0].codes);
        EXPECT_EQ(rows.payTo[0].maximum, 5);
        // "LU" is a group 1 code unless the guide accepts it apart.
        EXPECT_EQ(isOneOf("LU", rows.billingGroups[0].codes), !g.billingRefAcceptsLU);
    }
}

// The rules built from the rows: the institutional pay-to limit counts every
// REF before the first, the others count the listed codes after the last.
TEST(ClaimChecks, PayToRules) {
    for (const Guide837& g : guides837()) {
        SCOPED_TRACE(std::string(g.name));
        const ProviderRefRules rules = payToRefRules(g);
        if (g.payToRefLimitAnyCode) {
            EXPECT_TRUE(rules.kinds.empty());
            EXPECT_EQ(rules.total.maximum, 5);
            EXPECT_EQ(rules.total.label, "Pay-To Provider Secondary Identification");
        } else {
            ASSERT_EQ(rules.kinds.size(), 1u);
            EXPECT_EQ(rules.total.maximum, 0);
            EXPECT_EQ(rules.kinds[0].name, "Pay-to Provider Secondary ID");
        }
        EXPECT_EQ(billingRefRules(g).kinds.size(), 2u);
        EXPECT_EQ(billingRefRules(g).uncounted.size(), g.billingRefAcceptsLU ? 1u : 0u);
    }
}

}  // namespace
}  // namespace velmora
