// The claim guides' table: one row per guide, found by its guide code, and the
// points where the three guides differ.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "validators/guide837.h"
#include "validators/validator.h"
#include "validators/validator_table.h"

namespace velmora {
namespace {

// These tests guard the table that lets the three claim guides share code while differing in data.
// The first ties each row to its kind and to the registration table, and checks the form of its
// lists. The second looks a guide up by the code a file carries, and the third pins values in
// which the guides differ. A row is reached by its kind as an index, so the rows must stay in the
// order of the enum.
TEST(Guide837, RowsAreIndexedByKindAndNamedAsTheValidatorTable) {
    size_t i = 0;
    for (const Guide837& g : guides837()) {
        EXPECT_EQ(static_cast<size_t>(g.kind), i++) << g.name;
        EXPECT_EQ(&guide837(g.kind), &g);
        // the registration table selects the same class for the same guide code
        bool registered = false;
        // The flag starts false, so a guide code without a registered row fails. Should several
        // rows carry the same code, the last one decides.
        for (const ValidatorEntry& row : validatorTable())
            if (row.st01 == "837" && row.value == g.guideCode) registered = row.name == g.validator;
        EXPECT_TRUE(registered) << g.validator;
        // every code list holds distinct, non-empty codes
        for (auto list : {g.headerRef02Codes, g.sbr09Codes, g.subscriberNameKinds, g.pat01Codes, g.providerNM102Codes,
                          g.cardHolderRef01Codes, g.prv01Codes4010, g.prv01Codes5010, g.prv02Codes4010,
                          g.prv02Codes5010}) {
            EXPECT_FALSE(list.empty()) << g.name;
            // A repeated code would leave the set smaller than the list. Unlike the shared code
            // lists, these need not be in ascending order.
            std::set<std::string_view> distinct(list.begin(), list.end());
            EXPECT_EQ(distinct.size(), list.size()) << g.name;
            EXPECT_EQ(distinct.count(""), 0u) << g.name;
        }
        // The first ten characters must be the guide code: "004010X098A1" is cut to "004010X098".
        // A shorter text is compared as it is and fails.
        for (std::string_view ref02 : g.headerRef02Codes) EXPECT_EQ(ref02.substr(0, 10), g.guideCode);
    }
    EXPECT_EQ(i, 3u);
}

// The code is matched by its beginning, so "004010X098" and "004010X098A1" both give the
// professional guide. "004010X09" is one character too short, and a lower case x does not match.
// An unknown or empty code gives null, which a caller must test for.
TEST(Guide837, GuideFromTheTransmissionTypeCode) {
    struct Case {
        std::string code;
        const char* validator;  // null: no claim guide
    } cases[] = {
        {"004010X098A1", "vld837PRO"}, {"004010X096A1", "vld837INS"}, {"004010X097DA1", "vld837DEN"},
        {"004010X098", "vld837PRO"},   {"004010X09", nullptr},        {"", nullptr},
        {"004010X092A1", nullptr},     {"004010x098A1", nullptr},
    };
    for (const auto& c : cases) {
        const Guide837* g = fncGuide837For(c.code);
        // Null becomes an empty text on both sides, because building a string from a null pointer
        // is undefined.
        EXPECT_EQ(g ? std::string(g->validator) : std::string(), c.validator ? c.validator : "") << c.code;
    }
}

TEST(Guide837, TheGuidesDifferWhereTheyShould) {
    const Guide837& pro = guide837(Guide837Kind::Professional);
    const Guide837& ins = guide837(Guide837Kind::Institutional);
    const Guide837& den = guide837(Guide837Kind::Dental);
    EXPECT_TRUE(isOneOf("MA", ins.sbr09Codes));
    EXPECT_FALSE(isOneOf("MA", pro.sbr09Codes));
    EXPECT_EQ(pro.sbr09Codes.size(), 23u);
    EXPECT_EQ(ins.sbr09Codes.size(), 24u);
    EXPECT_EQ(den.sbr09Codes.size(), 24u);
    EXPECT_EQ(pro.pat01Codes.size(), 25u);
    EXPECT_EQ(ins.pat01Codes.size(), 23u);
    EXPECT_EQ(den.pat01Codes.size(), 8u);
    EXPECT_TRUE(isOneOf("76", den.pat01Codes));
    EXPECT_FALSE(isOneOf("18", pro.pat01Codes));
    EXPECT_EQ(ins.headerRefRepeat.level, 2);
    EXPECT_EQ(pro.headerRefRepeat.level, 1);
    EXPECT_EQ(pro.claimsPerLevel, 100);
    EXPECT_EQ(ins.claimsPerLevel, 0);
    EXPECT_EQ(ins.dmgBadDate.type, 2);
    // the professional PRV lists follow the file's version
    EXPECT_TRUE(isOneOf("PT", pro.prv01Codes("00401")));
    EXPECT_FALSE(isOneOf("PT", pro.prv01Codes("00501")));
    EXPECT_TRUE(isOneOf("PXC", pro.prv02Codes("00501")));
    // The dental and institutional guides still take PT and ZZ under 00501, so the professional
    // lists for that version must not be applied to all three.
    EXPECT_TRUE(isOneOf("PT", den.prv01Codes("00501")));
    EXPECT_TRUE(isOneOf("ZZ", ins.prv02Codes("00501")));
}

}  // namespace
}  // namespace velmora
