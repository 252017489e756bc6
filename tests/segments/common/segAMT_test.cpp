/*
 * Reads single AMT segments through the shared case table, then checks the text written back after
 * a change or for a segment built in code.
 */
#include "segments/common/segAMT.h"

#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

// The length limit counts digits, not the decimal point: eighteen nines and a point pass, as do 1,
// sixteen zeros and .5, while nineteen nines are too long. Rejected amounts still show as written.
TEST(SegAMT, CaptionsAndFindings) {
    runCases<segAMT>({
        {"AMT*T3*125.5", "AMT  Total Submitted Charges = $125.5", {}},
        {"AMT*D*-40", "AMT  Payor Amount Paid = $-40", {}},
        {"AMT*D*1 5", "AMT  Payor Amount Paid = $1 5", {"AMT02: Value Is Not Numeric: Spaces Found"}},
        {"AMT*D*+15", "AMT  Payor Amount Paid = $+15", {"AMT02: Plus Sign (+) Should Not Be Used"}},
        {"AMT*D*ABC", "AMT  Payor Amount Paid = $ABC", {"AMT02: Value Is Not Numeric"}},
        {"AMT*D*" + std::string(18, '9') + ".", "AMT  Payor Amount Paid = $" + std::string(18, '9') + ".", {}},
        {"AMT*D*1" + std::string(16, '0') + ".5", "AMT  Payor Amount Paid = $1" + std::string(16, '0') + ".5", {}},
        {"AMT*D*" + std::string(19, '9'), "AMT  Payor Amount Paid = $" + std::string(19, '9'),
         {"AMT02: Maximum Element Length Exceeded"}},
        {"AMT*ABCD*1", "AMT  ???ABCD??? = $1", {"AMT01: Maximum Element Length Exceeded"}},
        {"AMT*ZZ9*1", "AMT  ???ZZ9??? = $1", {}},
        {"AMT*T3", "AMT  Total Submitted Charges = $", {}},
    });
}

TEST(SegAMT, Rebuild) {
    // AMT03 is not modelled and stays
    EXPECT_EQ(rebuilt<segAMT>("AMT*T3*125.5*C~", [](segAMT& a) { a.AMT02 = "10"; }), "AMT*T3*10*C~");
    // With AMT02 empty, the text ends after the last filled element, without a trailing separator.
    segAMT built;
    built.AMT01 = "T3";
    built.prcSetRecordStrings();
    EXPECT_EQ(built.ownText(), "AMT*T3~");
}
