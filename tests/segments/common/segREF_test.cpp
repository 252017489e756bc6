/*
 * Checks the REF segment: captions built from the qualifier's description, findings whose length
 * limit depends on the X12 version, and texts rebuilt with their positions kept. The table runs
 * rows under different versions, while the later tests use Leaf to look at fields, nodes and
 * leftover text. The last test feeds in a different segment and expects the class to take nothing
 * from it.
 */
#include "segments/common/segREF.h"

#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

namespace {
// The lengths stand on both sides of the two REF02 limits: 31 characters are too long by default
// but pass under 00501, where 51 is the first length reported.
const std::string k30(30, 'R'), k31(31, 'R'), k50(50, 'R'), k51(51, 'R');
const std::string kMax = "Maximum Element Length Exceeded", kMin = "Minimum Element Length Not Met";
}  // namespace

TEST(SegREF, CaptionsAndFindings) {
    // A row may end with a version; rows without one use the default. REF03 is checked but does
    // not appear in the caption, as the NOTE row shows.
    runCases<segREF>({
        {"REF*1L*GRP12345", "REF  Group or Policy Nbr = GRP12345", {}},
        {"REF*Q9*X", "REF  ???Q9??? = X", {}},
        {"REF*87", "REF  Functional Category = ", {}},
        {"REF*EA*" + k30, "REF  Medical Record Identification Nbr = " + k30, {}},
        {"REF*EA*" + k31, "REF  Medical Record Identification Nbr = " + k31, {"REF02: " + kMax}},
        {"REF*EA*" + k31, "REF  Medical Record Identification Nbr = " + k31, {}, "00501"},
        {"REF*EA*" + k50, "REF  Medical Record Identification Nbr = " + k50, {}, "00501"},
        {"REF*EA*" + k51, "REF  Medical Record Identification Nbr = " + k51, {"REF02: " + kMax}, "00501"},
        {"REF*EA*" + k51, "REF  Medical Record Identification Nbr = " + k51, {"REF02: " + kMax}, "* UNKNOWN *"},
        {"REF*ABCD*1", "REF  ???ABCD??? = 1", {"REF01: " + kMax}},
        {"REF*A*1", "REF  ???A??? = 1", {"REF01: " + kMin}},
        {"REF*EA*1*NOTE  ", "REF  Medical Record Identification Nbr = 1",
         {"REF03: Trailing Spaces Found That Are Not Used To Meet A Minimum Length Requirement"}},
        {"REF*EA*1*   ", "REF  Medical Record Identification Nbr = 1", {}},
        {"REF*", "REF  ?????? = ", {}},
    });
}

TEST(SegREF, ElementsAndLaterFindings) {
    Leaf<segREF> only87("REF*87~");
    EXPECT_EQ(only87.seg.REF01, "87");
    EXPECT_EQ(only87.seg.REF02, "");
    EXPECT_EQ(only87.seg.REF03, "");
    EXPECT_EQ(only87.seg.SegmentID(), "REF");

    // no finding while parsing without syntax checks; a validator's finding still marks the node
    Leaf<segREF> quiet("REF*ABCD*" + k51 + "~", "00401", 0);
    EXPECT_TRUE(quiet.findings().empty());
    // The finding is added by hand after parsing, so it shows only once the nodes are made again.
    // Node 2 then carries the segment's error mark and node 3 the finding itself.
    quiet.seg.HIPAAErrors.Add(makeFinding(level::Segment, etype::CodeList, severity::High, "REF01", "Invalid"));
    quiet.describe();
    EXPECT_EQ(quiet.nodes.Item(2L).ErrorSeverity(), kSeverityHasErrors);
    EXPECT_EQ(quiet.nodes.Item(2L).ErrorDescription(), "Errors Detected");
    EXPECT_EQ(quiet.nodes.Item(3L).Description, "<Error> REF01: Invalid");
    EXPECT_EQ(quiet.nodes.Item(3L).ErrorSeverity(), severity::High);
}

TEST(SegREF, Rebuild) {
    EXPECT_EQ(rebuilt<segREF>("REF*1L*A*DESC~", [](segREF& r) { r.REF02 = "B"; }), "REF*1L*B*DESC~");
    // REF04 is not modelled and stays at its position
    EXPECT_EQ(rebuilt<segREF>("REF*EA*1**XX:YY~", [](segREF& r) { r.REF02 = "2"; }), "REF*EA*2**XX:YY~");
    EXPECT_EQ(rebuilt<segREF>("REF*EA*1~", [](segREF& r) { r.REF03 = "D"; }), "REF*EA*1*D~");
    // An emptied element in front of a filled one keeps its separator, so the 1 stays at REF02.
    EXPECT_EQ(rebuilt<segREF>("REF*EA*1~", [](segREF& r) { r.REF01.clear(); }), "REF**1~");

    segREF built;  // never parsed
    built.REF01 = "87";
    built.REF02 = "004010X098A1";
    built.prcSetRecordStrings();
    EXPECT_EQ(built.ownText(), "REF*87*004010X098A1~");
    EXPECT_EQ(built.fncRecordCount(), 1);
    segREF empty;
    empty.prcSetRecordStrings();
    EXPECT_EQ(empty.fncRecordCount(), 0);
}

TEST(SegREF, AnotherSegmentIsLeftAlone) {
    // The DTP text comes back whole in rest, and the REF object stays absent: it makes no node.
    Leaf<segREF> other("DTP*472*D8*20040115~");
    EXPECT_EQ(other.rest, "DTP*472*D8*20040115~");
    EXPECT_FALSE(other.seg.present());
    EXPECT_EQ(other.seg.REF01, "");
    EXPECT_FALSE(other.seg.fncCreateNodeInfo(other.nodes, ""));
    EXPECT_EQ(other.nodes.Count(), 0);
    colRecordStrings texts;
    // The call succeeds even for an absent segment; it just adds no text.
    EXPECT_TRUE(other.seg.fncGET_RECORD_STRINGS(texts));
    EXPECT_EQ(texts.Count(), 0);
}
