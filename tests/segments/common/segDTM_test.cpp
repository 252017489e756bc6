#include "segments/common/segDTM.h"

#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

TEST(SegDTM, CaptionsAndFindings) {
    runCases<segDTM>({
        {"DTM*405*20040115", "DTM  Production = 01/15/04", {}},
        {"DTM*405****RD8*20040101-20040131", "DTM  Production = 20040101-20040131", {}},
        {"DTM*405", "DTM  Production = ", {}},
        {"DTM*405*2004011", "DTM  Production = 01/11/04",
         {"DTM02: Minimum Element Length Not Met", "DTM02: Invalid Date"}},
        {"DTM*405*20040231", "DTM  Production = 02/31/04", {"DTM02: Invalid Date"}},
        {"DTM*405*20040229", "DTM  Production = 02/29/04", {}},
        {"DTM*405*21000229", "DTM  Production = 02/29/00", {"DTM02: Invalid Date"}},
        {"DTM*999*20040115", "DTM  ???999??? = 01/15/04", {}},
        // DTM03 (a time) is not modelled: no finding, nothing shown
        {"DTM*405*20040115*2561", "DTM  Production = 01/15/04", {}},
        // a date whose number passes 32 bits shows as written
        {"DTM*405*99999999999", "DTM  Production = 99999999999",
         {"DTM02: Maximum Element Length Exceeded", "DTM02: Invalid Date"}},
        // DTM02 wins over DTM06; DTM05 plays no part
        {"DTM*036*20040115***D8*20050101", "DTM  Expiration = 01/15/04", {}},
        {"DTM*036****D8*" + std::string(36, '2'), "DTM  Expiration = " + std::string(36, '2'),
         {"DTM06: Maximum Element Length Exceeded"}},
        {"DTM*036****D*X", "DTM  Expiration = X", {"DTM05: Minimum Element Length Not Met"}},
    });
}

TEST(SegDTM, RebuildWritesEveryModelledElement) {
    Leaf<segDTM> d("DTM*405*20040115*1230*ET*D8*20040115~");
    EXPECT_EQ(d.seg.DTM01, "405");
    EXPECT_EQ(d.seg.DTM02, "20040115");
    EXPECT_EQ(d.seg.DTM05, "D8");
    EXPECT_EQ(d.seg.DTM06, "20040115");
    // the time and its code stay as read; a changed DTM06 is written back
    EXPECT_EQ(rebuilt<segDTM>("DTM*405*20040115*1230*ET*D8*20040115~", [](segDTM& s) { s.DTM06 = "20040116"; }),
              "DTM*405*20040115*1230*ET*D8*20040116~");
    EXPECT_EQ(rebuilt<segDTM>("DTM*405*20040115~", [](segDTM& s) { s.DTM05 = "RD8"; }), "DTM*405*20040115***RD8~");
}
