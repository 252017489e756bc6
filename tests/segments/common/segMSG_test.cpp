/*
 * Checks that the free text of an MSG segment reaches the caption unchanged, that its length and
 * spacing raise the right findings, and that it is written back correctly.
 */
#include "segments/common/segMSG.h"

#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

TEST(SegMSG, CaptionsAndFindings) {
    // The length limit lies between 264 and 265 characters, and a text past it is still shown
    // whole. Spaces after a text raise a finding, but an element of spaces alone does not.
    runCases<segMSG>({
        {"MSG*CALL FOR DETAILS", "MSG  CALL FOR DETAILS", {}},
        {"MSG*RATIO 1:2 APPLIES", "MSG  RATIO 1:2 APPLIES", {}},
        {"MSG*", "MSG  ", {}},
        {"MSG*" + std::string(264, 'm'), "MSG  " + std::string(264, 'm'), {}},
        {"MSG*" + std::string(265, 'm'), "MSG  " + std::string(265, 'm'), {"MSG01: Maximum Element Length Exceeded"}},
        {"MSG*TEXT  ", "MSG  TEXT  ",
         {"MSG01: Trailing Spaces Found That Are Not Used To Meet A Minimum Length Requirement"}},
        {"MSG*   ", "MSG     ", {}},
        {"MSG*TEXT*SECOND", "MSG  TEXT", {}},
    });
    // The colon does not split this element into components.
    Leaf<segMSG> composite("MSG*RATIO 1:2 APPLIES~");
    EXPECT_EQ(composite.seg.MSG01, "RATIO 1:2 APPLIES");
}

TEST(SegMSG, ThirdArgumentChangesNothing) {
    Leaf<segMSG> a("MSG*HELLO~");
    Leaf<segMSG> b("MSG*HELLO~");
    colRecordNodes na, nb;
    EXPECT_TRUE(a.seg.fncCreateNodeInfo(na, "", "2"));
    EXPECT_TRUE(b.seg.fncCreateNodeInfo(nb, "", ""));
    EXPECT_EQ(dumpNodes(na), dumpNodes(nb));
}

TEST(SegMSG, Rebuild) {
    // a second element is not modelled and stays
    EXPECT_EQ(rebuilt<segMSG>("MSG*TEXT*SECOND~", [](segMSG& m) { m.MSG01 = "NEW"; }), "MSG*NEW*SECOND~");
    segMSG built;
    built.MSG01 = "HELLO";
    built.prcSetRecordStrings();
    EXPECT_EQ(built.ownText(), "MSG*HELLO~");
    // With its only element empty the segment has no text at all, so even the record count drops
    // to 0.
    built.MSG01.clear();
    built.prcSetRecordStrings();
    EXPECT_EQ(built.RecordStrings.Count(), 0);
    EXPECT_EQ(built.fncRecordCount(), 0);
}
