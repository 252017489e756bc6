// Several texts inserted at once into the flat segment list.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/record_strings.h"
#include "reader/segment_reader.h"

using namespace velmora;

TEST(RecordsInsertMany, KeepsOrderAndMovesTheRest) {
    Delimiters d;
    colRecords recs = fncReadTextRecords(
        "ISA*00*          *00*          *ZZ*A              *ZZ*B              *070315*1230*U*00401*000000101*0*T*:~"
        "GS*HC~ST*837*1~",
        d);
    ASSERT_EQ(recs.Count(), 3);
    // Positions count from 1 and the new texts go in before the segment at the given one, so GS
    // moves from 2 to 4 and ST from 3 to 5.
    recs.InsertMany(2, {"X*1~", "Y*2~"});
    ASSERT_EQ(recs.Count(), 5);
    EXPECT_EQ(recs.Data(1).substr(0, 4), "ISA*");
    EXPECT_EQ(recs.Data(2), "X*1~");
    EXPECT_EQ(recs.Data(3), "Y*2~");
    EXPECT_EQ(recs.Data(4), "GS*HC~");
    EXPECT_EQ(recs.Data(5), "ST*837*1~");
    recs.InsertMany(6, {"Z~"});
    EXPECT_EQ(recs.Data(6), "Z~");
    recs.InsertMany(1, {});
    EXPECT_EQ(recs.Count(), 6);
    // With six held, 7 would append just as 6 did with five; 8 would leave a gap and 0 lies before
    // the first.
    EXPECT_THROW(recs.InsertMany(8, {"W~"}), VelmoraError);
    EXPECT_THROW(recs.InsertMany(0, {"W~"}), VelmoraError);
}
