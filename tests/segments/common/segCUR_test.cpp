#include "segments/common/segCUR.h"

#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

TEST(SegCUR, CaptionsAndFindings) {
    runCases<segCUR>({
        {"CUR*85*USD", "CUR  Entity = 85  Currency Code = USD  ", {}},
        {"CUR***1.0825", "CUR  Exchange Rate = 1.0825  ", {}},
        {"CUR*", "CUR  ", {}},
        {"CUR*85*USD*1.0825", "CUR  Entity = 85  Currency Code = USD  Exchange Rate = 1.0825  ", {}},
        // the decimal point does not count: three digits are fewer than four
        {"CUR***1.25", "CUR  Exchange Rate = 1.25  ", {"CUR03: Minimum Element Length Not Met"}},
        {"CUR*85*US", "CUR  Entity = 85  Currency Code = US  ", {"CUR02: Minimum Element Length Not Met"}},
        {"CUR*PRXX*USD", "CUR  Entity = PRXX  Currency Code = USD  ", {"CUR01: Maximum Element Length Exceeded"}},
        {"CUR*85*USD*ABCD", "CUR  Entity = 85  Currency Code = USD  Exchange Rate = ABCD  ",
         {"CUR03: Value Is Not Numeric"}},
    });
}

TEST(SegCUR, Rebuild) {
    segCUR rate;  // built in code
    rate.CUR03 = "1.0825";
    rate.prcSetRecordStrings();
    EXPECT_EQ(rate.ownText(), "CUR***1.0825~");
    // a fourth element is not modelled and stays
    EXPECT_EQ(rebuilt<segCUR>("CUR*85*USD*1.0825*CAD~", [](segCUR& c) { c.CUR02 = "EUR"; }),
              "CUR*85*EUR*1.0825*CAD~");
    // a segment left without any value is no segment; a value not modelled keeps it
    auto clearAll = [](segCUR& c) { c.CUR01.clear(); c.CUR02.clear(); c.CUR03.clear(); };
    EXPECT_EQ(rebuilt<segCUR>("CUR*85*USD*1.0825~", clearAll), "<none>");
    EXPECT_EQ(rebuilt<segCUR>("CUR*85*USD*1.0825*CAD~", clearAll), "CUR****CAD~");
    segCUR cleared;
    cleared.CUR01 = "85";
    cleared.prcSetRecordStrings();
    cleared.CUR01.clear();
    cleared.prcSetRecordStrings();
    EXPECT_EQ(cleared.fncRecordCount(), 0);
    EXPECT_EQ(cleared.RecordStrings.Count(), 0);
}
