// The leaf segments of the eligibility, claim status and services review
// loops: captions, findings and rebuilt texts.
#include <gtest/gtest.h>

#include "segments/common/leaf.h"
#include "segments/inquiry/segAAA.h"
#include "segments/inquiry/segHCR.h"
#include "segments/inquiry/segIII.h"
#include "segments/inquiry/segLE.h"
#include "segments/inquiry/segSTC.h"
#include "segments/inquiry/segUM.h"

using namespace velmora;
using namespace velmora::test;

namespace {
// One value used both as input and in the expected caption: 31 characters are too long for III02,
// but the caption still shows them whole.
const std::string k31(31, 'X');
}

TEST(IndustryCode, CaptionsAndChecks) {
    runCases<segIII>({
        {"III*ZZ*21", "III  Mutually Defined = 21", {}},
        {"III*BF*25000", "III  Diagnosis = 25000", {}},
        {"III*XX*1", "III  ???XX??? = 1", {}},
        {"III**1", "III  ?????? = 1", {}},
        {"III*ZZZZ*" + k31, "III  ???ZZZZ??? = " + k31,
         {"III01: Maximum Element Length Exceeded", "III02: Maximum Element Length Exceeded"}},
    });
}

// The same over-long III01 gives a finding in the cases above. With 0 as the last argument it
// gives none, and the value is still read uncut.
TEST(IndustryCode, NoChecksWithoutSyntaxValidation) {
    Leaf<segIII> leaf("III*ZZZZ*1~", "00401", 0);
    EXPECT_TRUE(leaf.findings().empty());
    EXPECT_EQ(leaf.seg.III01, "ZZZZ");
}

// A segment with another ID must stay in the input untouched, so that the next reader can take it;
// the object keeps no text and no elements.
TEST(IndustryCode, AnotherSegmentLeavesTheObjectEmpty) {
    Leaf<segIII> leaf("REF*EJ*1~");
    EXPECT_EQ(leaf.rest, "REF*EJ*1~");
    EXPECT_EQ(leaf.seg.fncRecordCount(), 0);
    EXPECT_EQ(leaf.seg.III01, "");
}

TEST(RequestValidation, CaptionsAndChecks) {
    runCases<segAAA>({
        {"AAA*Y", "AAA  Valid = Yes", {}},
        {"AAA*N**72*C", "AAA  Valid = No  Rejected: Invalid/Missing Subscriber/Insured ID  -Please Correct and Resubmit",
         {}},
        {"AAA*", "AAA  Valid = ??????", {}},
        {"AAA*N**99", "AAA  Valid = No  Rejected: ???99???", {}},
        {"AAA*N***C", "AAA  Valid = No  -Please Correct and Resubmit", {}},
        {"AAA*YN", "AAA  Valid = ???YN???", {"AAA01: Maximum Element Length Exceeded"}},
    });
}

// Elements are written by position. AAA02 survives a change to AAA04, and setting AAA04 on AAA*Y~
// leaves AAA02 and AAA03 as empty places, hence three separators before the C. With its only
// element cleared, the segment yields no text at all.
TEST(RequestValidation, RebuildKeepsEveryPosition) {
    EXPECT_EQ(rebuilt<segAAA>("AAA*N*X*72*C~", [](segAAA& a) { a.AAA04 = "R"; }), "AAA*N*X*72*R~");
    EXPECT_EQ(rebuilt<segAAA>("AAA*Y~", [](segAAA& a) { a.AAA04 = "C"; }), "AAA*Y***C~");
    EXPECT_EQ(rebuilt<segAAA>("AAA*Y~", [](segAAA& a) { a.AAA01.clear(); }), "<none>");
}

TEST(LoopTrailer, CaptionNodeTypeAndChecks) {
    Leaf<segLE> le("LE*2120~");
    EXPECT_EQ(le.caption(), "LE  Loop Trailer Nbr = 2120");
    EXPECT_EQ(le.nodes.Item(2L).NodeType(), nodetype::LoopMarker);
    Leaf<segLE> empty("LE*~");
    EXPECT_EQ(empty.caption(), "LE  Loop Trailer Nbr = ");
    Leaf<segLE> longer("LE*1234567~");
    EXPECT_EQ(longer.findings(), (std::vector<std::string>{"LE01: Maximum Element Length Exceeded"}));
    // The rows have to be built before they are read; describe() does here what caption() does
    // above. The length finding then shows as the severity of the segment's own row, which is
    // second, after its parent.
    longer.describe();
    EXPECT_EQ(longer.nodes.Item(2L).ErrorSeverity(), kSeverityHasErrors);
    // An object that never read a segment counts as no record, and a rebuild must not invent an
    // empty LE for it.
    segLE never;
    EXPECT_EQ(never.fncRecordCount(), 0);
    never.prcSetRecordStrings();
    EXPECT_EQ(never.RecordStrings.Count(), 0);
}

// HCR02 and HCR03 add to the caption only when filled. HCR04 is never shown in these rows, yet its
// length is checked, as the last row proves.
TEST(ReviewDecision, CaptionsAndChecks) {
    runCases<segHCR>({
        {"HCR*A1*CERT123", "HCR  Certified in total  CertNbr: CERT123", {}},
        {"HCR*A3**82", "HCR  Not Certified - Not Medically Necessary", {}},
        {"HCR*", "HCR  ??????", {}},
        {"HCR*Q9", "HCR  ???Q9???", {}},
        {"HCR*A1***Y", "HCR  Certified in total", {}},
        {"HCR*A1**8*YY", "HCR  Certified in total - ???8???",
         {"HCR03: Minimum Element Length Not Met", "HCR04: Maximum Element Length Exceeded"}},
    });
    Leaf<segHCR> hcr("HCR*A1~");
    // The row is built twice from one parsed segment, the second time into a new collection with a
    // hand-made parent. The caption must come out the same, so building rows may not use up the
    // parsed elements.
    hcr.describe();
    colRecordNodes again;
    again.Add("", "parent", "", 3, "ST", 4, kSeverityNone, "", "H_TS");
    EXPECT_TRUE(hcr.seg.fncCreateNodeInfo(again, "NODE1", ""));
    EXPECT_EQ(again.Item(2L).Description, "HCR  Certified in total");
}

TEST(ReviewInformation, Captions) {
    const std::string release =
        "Yes, Provider has a Signed Statement Permitting Release of Medical Billing Data Related to a Claim";
    struct Case {
        std::string text, caption;
    } cases[] = {
        {"UM*HS*I", "UM  Health Services Review - Initial"},
        {"UM*HS", "UM  Health Services Review - ??????"},
        {"UM*HS*I*1*11*****Y",
         "UM  Health Services Review - Initial   Medical Care   Hospital-Inpatient(Including Medicare Part A)     " +
             release},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        Leaf<segUM> um(c.text + "~");
        EXPECT_EQ(um.caption(), c.caption);
        EXPECT_EQ(um.nodes.Item(2L).NodeType(), nodetype::Utilization);
        EXPECT_TRUE(um.findings().empty());
    }
}

TEST(ReviewInformation, CompositeComponents) {
    Leaf<segUM> plain("UM*HS*I*1*11~");
    EXPECT_EQ(plain.seg.UM04_1(), "11");
    EXPECT_EQ(plain.seg.UM04_2(), "");
    // A plain value in a composite element counts as one component, an absent element as none.
    EXPECT_EQ(plain.seg.fncCompFieldCount(4), 1);
    EXPECT_EQ(plain.seg.fncCompFieldCount(5), 0);
    EXPECT_EQ(plain.seg.UM05_1(), "");

    Leaf<segUM> two("UM*HS*I*1*11:B~");
    EXPECT_EQ(two.seg.fncCompFieldCount(4), 2);
    EXPECT_EQ(two.seg.UM04_2(), "B");

    Leaf<segUM> gap("UM*HS*I*1**AA::EM~");
    // The empty middle component still holds its place, so EM is the third and the count is 3.
    EXPECT_EQ(gap.seg.fncCompFieldCount(5), 3);
    EXPECT_EQ(gap.seg.UM05_2(), "");
    EXPECT_EQ(gap.seg.UM05_3(), "EM");

    Leaf<segUM> six("UM*HS*I*1**AA:BB:CC:NY:USA:ZZZZ~");
    EXPECT_EQ(six.seg.fncCompFieldCount(5), 6);
    EXPECT_EQ(six.seg.fncGET_UM05_CompFieldValue(6), "ZZZZ");
    EXPECT_TRUE(six.findings().empty());  // the sixth gets no check

    // UM03 is filled but is no composite, so its component count is 0. Reading a component outside
    // the range gives an empty string, whereas writing to component 0 throws.
    EXPECT_EQ(six.seg.fncCompFieldCount(3), 0);
    EXPECT_EQ(six.seg.fncGET_UM04_CompFieldValue(0), "");
    EXPECT_EQ(six.seg.fncGET_UM04_CompFieldValue(9), "");
    EXPECT_THROW(six.seg.prcSET_UM04_CompFieldValue(0, "X"), VelmoraError);

    segUM fresh;
    // Setting the third component of an empty composite makes the two before it exist as empty
    // ones. The record count stays 0, because setting a value does not yet write the segment's
    // text.
    fresh.UM05_3("AP");
    EXPECT_EQ(fresh.fncCompFieldCount(5), 3);
    EXPECT_EQ(fresh.fncRecordCount(), 0);
}

// Findings are compared as an ordered list: by element, and within a composite by component. A
// check moved in the segment's code breaks this test even if it still reports the same.
TEST(ReviewInformation, ChecksInElementOrder) {
    Leaf<segUM> um("UM*HSX*I*1*111:333*A:B*ZZZZ~");
    EXPECT_EQ(um.findings(), (std::vector<std::string>{
                                 "UM01: Maximum Element Length Exceeded",
                                 "UM04-1: Maximum Element Length Exceeded",
                                 "UM04-2: Maximum Element Length Exceeded",
                                 "UM05-1: Minimum Element Length Not Met",
                                 "UM05-2: Minimum Element Length Not Met",
                                 "UM06: Maximum Element Length Exceeded",
                             }));
}

// UM05 keeps its two empty components as leading colons, after empty places for UM03 and UM04. In
// the second case the untouched composite 11:B is written back as it was read.
TEST(ReviewInformation, RebuildWritesTheComposites) {
    EXPECT_EQ(rebuilt<segUM>("UM*HS*I~", [](segUM& u) { u.UM05_3("AP"); }), "UM*HS*I***::AP~");
    EXPECT_EQ(rebuilt<segUM>("UM*HS*I*1*11:B~", [](segUM& u) { u.UM09 = "Y"; }), "UM*HS*I*1*11:B*****Y~");
}

TEST(StatusInformation, CaptionsAndDetailRows) {
    Leaf<segSTC> s("STC*A1:20*20070315**100*80~");
    const std::string d = s.describe();
    EXPECT_EQ(s.nodes.Item(2L).Description, "STC  Charge Amount = 100  Payment Amount = 80");
    // A filled status composite gets a row of its own below the segment's row, hence the parent
    // NODE2. Its text _STC*A1:20~ is made up for display and is no segment of the file, and its
    // loop ID is empty.
    const clsRecordNode& row = s.nodes.Item(3L);
    EXPECT_EQ(row.NodeType(), nodetype::Detail);
    EXPECT_EQ(row.RecordString, "_STC*A1:20~");
    EXPECT_EQ(row.RecordType(), "_STC");
    EXPECT_EQ(row.LoopID(), "");
    EXPECT_EQ(row.ErrorSeverity(), kSeverityNone);
    EXPECT_EQ(row.ParentKey, "NODE2");
    EXPECT_EQ(row.Description, "_STC  ACKNOWLEDGMENT/Receipt.  Accepted for processing..");
    EXPECT_EQ(s.nodes.Count(), 3) << d;
}

TEST(StatusInformation, CompositesPresentAndAbsent) {
    Leaf<segSTC> alone("STC*A1~");
    alone.describe();
    EXPECT_EQ(alone.nodes.Item(2L).Description, "STC");
    EXPECT_EQ(alone.nodes.Item(3L).RecordString, "_STC*A1~");
    EXPECT_EQ(alone.nodes.Item(3L).Description, "_STC  ACKNOWLEDGMENT/Receipt.  ??????.");

    // STC01 is empty here, so the one detail row comes from STC10, with all four components in its
    // text. STC02 holds a date, not a composite, and so counts 0 components.
    Leaf<segSTC> tenth("STC**20070315***80*****A1:20:PR:XX~");
    tenth.describe();
    EXPECT_EQ(tenth.nodes.Item(2L).Description, "STC  Payment Amount = 80");
    ASSERT_EQ(tenth.nodes.Count(), 3);
    EXPECT_EQ(tenth.nodes.Item(3L).RecordString, "_STC*A1:20:PR:XX~");
    EXPECT_EQ(tenth.seg.fncCompFieldCount(10), 4);
    EXPECT_EQ(tenth.seg.fncCompFieldCount(1), 0);
    EXPECT_EQ(tenth.seg.fncCompFieldCount(2), 0);
    EXPECT_TRUE(tenth.findings().empty());

    Leaf<segSTC> gap("STC*:20~");
    EXPECT_EQ(gap.seg.fncCompFieldCount(1), 2);
    EXPECT_EQ(gap.seg.STC01_1(), "");
    EXPECT_EQ(gap.seg.STC01_2(), "20");
}

TEST(StatusInformation, Checks) {
    // One value can fail twice: 2007 is both too short and no date. 20070230 has the full eight
    // digits and fails only because February has no 30th.
    Leaf<segSTC> bad("STC*A1:20:X*2007**1A*5*20070230*AB*20070101*12345678901234567*A1:20:PRXX~");
    EXPECT_EQ(bad.findings(), (std::vector<std::string>{
                                  "STC01-3: Minimum Element Length Not Met",
                                  "STC02: Minimum Element Length Not Met",
                                  "STC02: Invalid Date",
                                  "STC04: Value Is Not Numeric",
                                  "STC06: Invalid Date",
                                  "STC07: Minimum Element Length Not Met",
                                  "STC09: Maximum Element Length Exceeded",
                                  "STC10-3: Maximum Element Length Exceeded",
                              }));
}

TEST(StatusInformation, RebuildKeepsPositions) {
    EXPECT_EQ(rebuilt<segSTC>("STC*A1:20~", [](segSTC& s) { s.STC04 = "100"; }), "STC*A1:20***100~");
    // Setting only the second component of STC10 keeps the empty first one as a leading colon, and
    // STC02 to STC09 as empty places.
    EXPECT_EQ(rebuilt<segSTC>("STC*A1~", [](segSTC& s) { s.STC10_2("20"); }), "STC*A1*********:20~");
}
