/*
 * Runs HSD segment texts through their class and compares the caption, the findings and the
 * rebuilt text with fixed expectations, either row by row from a table or on a single segment read
 * through Leaf.
 */
#include "segments/common/segHSD.h"

#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

TEST(SegHSD, CaptionsAndFindings) {
    // The quantity shows only together with HSD01: HSD**12 gives the bare "HSD  ", while HSD*VS
    // keeps the gap where the quantity would stand. A code without a description appears between
    // question marks.
    runCases<segHSD>({
        {"HSD*VS*12", "HSD  12  Visits", {}},
        {"HSD*VS", "HSD    Visits", {}},
        {"HSD**12", "HSD  ", {}},
        {"HSD*ZZ*3", "HSD  3  ???ZZ???", {}},
        {"HSD*VS*12*DA*1*7*3*SG*A", "HSD  12  Visits", {}},
        {"HSD*VS*1***7", "HSD  1  Visits", {}},
        {"HSD*VS*1*****ABC", "HSD  1  Visits", {"HSD07: Maximum Element Length Exceeded"}},
        {"HSD*V*1", "HSD  1  ???V???", {"HSD01: Minimum Element Length Not Met"}},
        {"HSD*VS*1*D*1234567*ABC*1.5*SG*AB", "HSD  1  Visits",
         {"HSD03: Minimum Element Length Not Met", "HSD04: Maximum Element Length Exceeded",
          "HSD05: Maximum Element Length Exceeded", "HSD06: Decimal Point (.) Should Not Be Used",
          "HSD08: Maximum Element Length Exceeded"}},
    });
}

TEST(SegHSD, ThirdArgumentChangesNothing) {
    Leaf<segHSD> a("HSD*VS*12*DA~");
    Leaf<segHSD> b("HSD*VS*12*DA~");
    colRecordNodes na, nb;
    EXPECT_TRUE(a.seg.fncCreateNodeInfo(na, "", "3"));
    EXPECT_TRUE(b.seg.fncCreateNodeInfo(nb, "", ""));
    EXPECT_EQ(dumpNodes(na), dumpNodes(nb));
    EXPECT_EQ(dumpNodes(na), "NODE1 [5] 2000F \"HSD  12  Visits\" -99\n");
}

TEST(SegHSD, Rebuild) {
    // HSD03 and HSD04 are still empty, so three separators follow the 12 to keep 7 at position 5.
    EXPECT_EQ(rebuilt<segHSD>("HSD*VS*12~", [](segHSD& h) { h.HSD05 = "7"; h.HSD06 = "3"; }), "HSD*VS*12***7*3~");
    Leaf<segHSD> h("HSD*VS*12*DA*1*7*3*SG*A~");
    EXPECT_EQ(h.seg.HSD08, "A");
    EXPECT_EQ(h.seg.HSD04, "1");
}
