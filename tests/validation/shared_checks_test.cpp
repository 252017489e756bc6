/*
 * Pins three small checks used in validation: whether an identifier has nine characters, whether a
 * procedure code has the right length, and whether a segment ID is on the known list. The length
 * check answers a finding or null; the other two answer true or false.
 */
#include <gtest/gtest.h>

#include "validation/shared_checks.h"

namespace velmora {
namespace {

TEST(SharedChecks, NineCharacterIdentifiers) {
    // Dashes are not counted but blanks are: 12-345-6789 leaves nine characters, 1234-5678 only
    // eight.
    struct { const char* id; bool nine; } cases[] = {
        {"12-345-6789", true}, {"123456789", true}, {"1234-5678", false}, {"ABCDEFGHI", true},
        {"", false},           {"---------", false}, {"1234 6789", true}, {"1234567890", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fncIsNineCharID(c.id), c.nine) << c.id;
}

TEST(SharedChecks, ProcedureCodeLength) {
    // Null means nothing to report. The length of five is asked only under the qualifier HC in
    // capitals, and an empty code passes.
    EXPECT_EQ(fncProcedureCodeLengthError("HC", "99213"), nullptr);
    EXPECT_EQ(fncProcedureCodeLengthError("HC", ""), nullptr);
    EXPECT_EQ(fncProcedureCodeLengthError("", "9921"), nullptr);
    EXPECT_EQ(fncProcedureCodeLengthError("N4", "1234"), nullptr);
    EXPECT_EQ(fncProcedureCodeLengthError("IV", "123456789012"), nullptr);
    EXPECT_EQ(fncProcedureCodeLengthError("hc", "9921"), nullptr);
    for (const char* code : {"9921", "992133"}) {
        auto f = fncProcedureCodeLengthError("HC", code);
        ASSERT_TRUE(f) << code;
        EXPECT_EQ(f->ErrDescription, "Code length not valid for CPT and/or HCPCS code.");
        EXPECT_EQ(f->ErrLevel, level::Element);
        EXPECT_EQ(f->ErrType, etype::DataSyntax);
        EXPECT_EQ(f->ErrSeverity, severity::Critical);
        EXPECT_EQ(f->ErrSource, "");
    }
}

TEST(SharedChecks, KnownSegmentIDs) {
    EXPECT_EQ(knownSegmentIDs().size(), 79u);
    for (const char* id : {"AAA", "NM1", "UM", "COMMBNR", "HC", "SE"}) EXPECT_TRUE(fncIsKnownSegmentID(id)) << id;
    // The list is narrower than the segments in use elsewhere: CLP and AK2 are not on it.
    for (const char* id : {"TA1", "CLP", "AK2", "DTM", "nm1", "", "NM"}) EXPECT_FALSE(fncIsKnownSegmentID(id)) << id;
    Delimiters d;
    d.element = '*';
    d.component = ':';
    d.terminator = '~';
    EXPECT_TRUE(fncIsKnownSegmentText("NM1*IL*1*DOE", d));
    EXPECT_FALSE(fncIsKnownSegmentText("CLP*1*1", d));
    // The ID alone is not enough; without an element separator after it the text is not
    // recognized.
    EXPECT_FALSE(fncIsKnownSegmentText("NM1", d));
    EXPECT_FALSE(fncIsKnownSegmentText("", d));
}

}  // namespace
}  // namespace velmora
