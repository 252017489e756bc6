// An ISA whose segment terminator is a carriage return or a line feed keeps
// it, like every other segment, so that the list written back is the file.
#include <gtest/gtest.h>

#include "reader/segment_reader.h"
#include "support/fixtures.h"

using namespace velmora;
using velmora::test::fixture;

namespace {
const std::string kIsaBody =
    "ISA*00*          *00*          *ZZ*SUBMITTER      *ZZ*RECEIVER       *070315*1230*U*00401*000000905*0*T*:";
}

TEST(SegmentReaderIsa, CarriageReturnTerminatorStaysOnTheIsa) {
    Delimiters d;
    colRecords recs = fncReadFileRecords(fixture("term_cr.x12"), d);
    ASSERT_EQ(d.terminator, '\r');
    EXPECT_EQ(recs.Data(1).size(), 106u);
    EXPECT_EQ(recs.Data(1).back(), '\r');
}

TEST(SegmentReaderIsa, LineFeedTerminatorStaysOnTheIsa) {
    Delimiters d;
    const std::string text = kIsaBody + "\nGS*HC*1\nIEA*1*000000905\n";
    colRecords recs = fncReadTextRecords(text, d);
    ASSERT_EQ(d.terminator, '\n');
    ASSERT_EQ(recs.Count(), 3);
    std::string joined;
    for (std::string_view t : recs) joined += t;
    EXPECT_EQ(joined, text);
}

TEST(SegmentReaderIsa, OtherTerminatorsDropTheLineBreaks) {
    Delimiters d;
    colRecords recs = fncReadTextRecords(kIsaBody + "~\r\nGS*HC*1~\r\n", d);
    ASSERT_EQ(d.terminator, '~');
    EXPECT_EQ(recs.Data(1), kIsaBody + "~");
    EXPECT_EQ(recs.Data(2), "GS*HC*1~");
}
