/*
 * Checks how an NTE segment describes its note code, which lengths it reports, and how its text is
 * rebuilt.
 */
#include "segments/common/segNTE.h"

#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

TEST(SegNTE, CaptionsAndFindings) {
    const std::string k81(81, 'n');
    // An empty code still gets its marks, three on each side of nothing, hence the six in a row.
    runCases<segNTE>({
        {"NTE*ADD*SEE ATTACHED", "NTE Additional Information = SEE ATTACHED", {}},
        {"NTE*DCP*HOME", "NTE Goals, Rehabilitation Potential, or Discharge Plans = HOME", {}},
        {"NTE*XYZ*NOTE", "NTE ???XYZ??? = NOTE", {}},
        {"NTE**NOTE", "NTE ?????? = NOTE", {}},
        {"NTE*ADD*" + k81, "NTE Additional Information = " + k81, {"NTE02: Maximum Element Length Exceeded"}},
        {"NTE*AD*X", "NTE ???AD??? = X", {"NTE01: Minimum Element Length Not Met"}},
    });
    // The finding does not shorten the value: all 81 characters stay in the field.
    Leaf<segNTE> longNote("NTE*ADD*" + k81 + "~");
    EXPECT_EQ(longNote.seg.NTE02, k81);
}

TEST(SegNTE, Rebuild) {
    EXPECT_EQ(rebuilt<segNTE>("NTE*ADD*OLD~", [](segNTE& n) { n.NTE02 = "NEW"; }), "NTE*ADD*NEW~");
    EXPECT_EQ(rebuilt<segNTE>("NTE*ADD~", [](segNTE& n) { n.NTE01 = "PMT"; }), "NTE*PMT~");
}
