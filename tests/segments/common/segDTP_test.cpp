/*
 * Reads single DTP segments and checks how the qualifier in DTP02 steers the caption, which
 * findings arise and how the text is rebuilt. The shared case table covers reading; the rebuild
 * test changes one element and compares the whole segment.
 */
#include "segments/common/segDTP.h"

#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

// D8, RD8 and DT have their own captions, and another qualifier is shown in brackets with the
// value unformatted. The largest 32-bit signed number is 2147483647, so 2147483648 is the first
// value past it.
TEST(SegDTP, CaptionsAndFindings) {
    runCases<segDTP>({
        {"DTP*472*D8*20040115", "DTP  Service Date = 01/15/04", {}},
        {"DTP*472*RD8*20040101-20040131", "DTP  Service Date Range = 01/01/04 - 01/31/04", {}},
        {"DTP*472*DT*200401150830", "DTP  Service DateTime = 01/15/04  8:30", {}},
        {"DTP*472*D6*040115", "DTP  Service Date (D6) = 040115", {}},
        // a lower-case qualifier is not "D8": the date shows as written
        {"DTP*472*d8*20040115", "DTP  Service Date (d8) = 20040115", {}},
        {"DTP*472**20040115", "DTP  Service Date () = 20040115", {}},
        {"DTP*472*D8*0", "DTP  Service Date = ", {}},
        {"DTP*472*D8*A20040115", "DTP  Service Date = ", {}},
        {"DTP*999*D8*20040115", "DTP  ???999??? Date = 01/15/04", {}},
        // no date check here: an impossible date passes and shows as written
        {"DTP*472*D8*20040231", "DTP  Service Date = 02/31/04", {}},
        {"DTP*472*D8*" + std::string(36, '1'), "DTP  Service Date = " + std::string(36, '1'),
         {"DTP03: Maximum Element Length Exceeded"}},
        // a number past 32 bits is no date: shown as written, never a failure
        {"DTP*472*D8*99999999999", "DTP  Service Date = 99999999999", {}},
        {"DTP*472*D8*2147483648", "DTP  Service Date = 2147483648", {}},
        {"DTP*472*DT*2004011508301234567890", "DTP  Service DateTime = 01/15/04  08301234567890", {}},
        {"DTP*47*DATE*X", "DTP  ???47??? Date (DATE) = X",
         {"DTP01: Minimum Element Length Not Met", "DTP02: Maximum Element Length Exceeded"}},
        {"DTP* 47*D8*20040115", "DTP  ??? 47??? Date = 01/15/04", {"DTP01: Leading Spaces Not Allowed"}},
    });
}

TEST(SegDTP, Rebuild) {
    EXPECT_EQ(rebuilt<segDTP>("DTP*472*D8*20040115~", [](segDTP& d) { d.DTP03 = "20040116"; }),
              "DTP*472*D8*20040116~");
    // The segment was read without DTP02, so an empty element is written to keep the date in third
    // place.
    EXPECT_EQ(rebuilt<segDTP>("DTP*472~", [](segDTP& d) { d.DTP03 = "20040116"; }), "DTP*472**20040116~");
    // Checks the three elements directly, since a caption alone would not show which field holds
    // which value.
    Leaf<segDTP> d("DTP*435*D8*20040115~");
    EXPECT_EQ(d.seg.DTP01, "435");
    EXPECT_EQ(d.seg.DTP02, "D8");
    EXPECT_EQ(d.seg.DTP03, "20040115");
}
