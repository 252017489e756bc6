// HI: the health care code composites, their checks, detail rows and rebuild.
#include <gtest/gtest.h>

#include "segments/claim/segHI.h"
#include "../common/leaf.h"

using namespace velmora;
using namespace velmora::test;

TEST(HealthCareCodes, ReadsCompositesAndDescribesEach) {
    Leaf<segHI> hi("HI*BK:4019*BF:25000~");
    EXPECT_EQ(hi.seg.fncFieldCount(), 2);
    EXPECT_EQ(hi.seg.HIxx_y(1, 1), "BK");
    EXPECT_EQ(hi.seg.HIxx_y(1, 2), "4019");
    EXPECT_EQ(hi.seg.HIxx_y(2, 1), "BF");
    EXPECT_EQ(hi.seg.fncGET_HI02_CompFieldValue(2), "25000");
    EXPECT_EQ(hi.seg.HIxx_y(1, 3), "");
    EXPECT_EQ(hi.seg.fncCompFieldCount(1), 2);
    // The qualifier selects the wording of each row, BK for the principal diagnosis and BF for a
    // further one. The rows are children of the segment's node, one for each composite.
    EXPECT_EQ(hi.describe(),
              "NODE1 [3] H_TS \"parent\" -99\n"
              "  NODE2 [5] 2000F \"HI  Health Care Info Codes\" -99\n"
              "    NODE3 [8]  \"_HI  Principal Diagnosis = 4019\" -99\n"
              "    NODE4 [8]  \"_HI  Diagnosis = 25000\" -99\n");
    EXPECT_EQ(hi.nodes.Item(3L).RecordString, "_HI*BK:4019~");
    EXPECT_EQ(hi.nodes.Item(3L).RecordType(), "_HI");
    EXPECT_TRUE(hi.described);
}

TEST(HealthCareCodes, DatesAndPlainAndEmptyComponents) {
    struct Case {
        const char* text;
        const char* detail;     // description of the first detail row
        const char* record;     // its record string
        long components;        // fncCompFieldCount(1)
    };
    // With D8 an eight-digit date is shown as month, day and two-digit year: 20070315 becomes
    // 03/15/07. A value that does not fit, like the eleven nines, is shown unchanged, and a
    // missing one leaves the label with nothing after it. A missing qualifier shows question
    // marks. None of these is a finding.
    const Case cases[] = {
        {"HI*BH:11:D8:20070315~", "_HI  Occurrence = 11   Procedure Date: 03/15/07", "_HI*BH:11:D8:20070315~", 4},
        {"HI*BK~", "_HI  Principal Diagnosis = ", "_HI*BK~", 1},
        {"HI*:4019~", "_HI  ?????? = 4019", "_HI*:4019~", 2},
        {"HI*BH:11:D8~", "_HI  Occurrence = 11   Procedure Date: ", "_HI*BH:11:D8~", 3},
        {"HI*BH:11:D8:99999999999~", "_HI  Occurrence = 11   Procedure Date: 99999999999", "_HI*BH:11:D8:99999999999~", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Leaf<segHI> hi(c.text);
        hi.describe();
        // Stops the case here if there is no detail row, since the next lines read item 3.
        ASSERT_GE(hi.nodes.Count(), 3);
        EXPECT_EQ(hi.nodes.Item(3L).Description, c.detail);
        EXPECT_EQ(hi.nodes.Item(3L).RecordString, c.record);
        EXPECT_EQ(hi.seg.fncCompFieldCount(1), c.components);
        EXPECT_EQ(hi.findings(), std::vector<std::string>{});
    }
}

// A composite after an empty one is still read, checked, described and
// written back; the count stays the number of composites holding something.
TEST(HealthCareCodes, CompositeAfterAGapIsVisited) {
    Leaf<segHI> hi("HI*BK:4019**BF:TOOLONGCODE1234567890123456789012~");
    // The count is 2 although the last composite is number 3, so it cannot serve as the upper
    // bound when walking the composites by number.
    EXPECT_EQ(hi.seg.fncFieldCount(), 2);
    EXPECT_EQ(hi.seg.HIxx_y(3, 1), "BF");
    EXPECT_EQ(hi.findings(), std::vector<std::string>{"HI03-2: Maximum Element Length Exceeded"});
    hi.describe();
    EXPECT_EQ(hi.nodes.Item(4L).Description, "_HI  Diagnosis = TOOLONGCODE1234567890123456789012");
    hi.seg.HIxx_y(3, 2, "25000");
    // Changing a component does not by itself refresh the text the test reads; the record strings
    // are rebuilt first, and the empty second place must survive.
    hi.seg.prcSetRecordStrings();
    EXPECT_EQ(hi.seg.ownText(), "HI*BK:4019**BF:25000~");
}

TEST(HealthCareCodes, NumbersOutsideTheTable) {
    Leaf<segHI> hi("HI*BK:4019~");
    // Composite and component numbers start at 1, and 13 and 8 are past their ends. Here a write
    // out of range is dropped without an exception.
    for (auto [n, k] : {std::pair{0L, 1L}, {13L, 1L}, {1L, 0L}, {1L, 8L}}) {
        EXPECT_EQ(hi.seg.HIxx_y(n, k), "");
        hi.seg.HIxx_y(n, k, "X");
        EXPECT_EQ(hi.seg.HIxx_y(n, k), "");
    }
    EXPECT_EQ(hi.seg.fncCompFieldCount(13), 0);
    EXPECT_EQ(hi.seg.fncFieldCount(), 1);
    // Composites 2 to 4 stay empty, so the count rises only to 2, while the text needs four stars
    // to keep the new one in fifth place. Its unset first component leaves a leading colon.
    hi.seg.prcSET_HI05_CompFieldValue(2, "V700");
    EXPECT_EQ(hi.seg.fncFieldCount(), 2);
    EXPECT_EQ(hi.seg.fncCompFieldCount(5), 2);
    hi.seg.prcSetRecordStrings();
    EXPECT_EQ(hi.seg.ownText(), "HI*BK:4019****:V700~");
}

TEST(HealthCareCodes, ChecksEveryComponentInOrder) {
    // Findings go through all components of one composite before the next. Component 5 must be a
    // number: 1A fails as not numeric, and +5 gets its own message for the sign.
    Leaf<segHI> hi("HI*BKXX:4019:D:X:1A*BF:1:D8:20070101:+5:1~");
    EXPECT_EQ(hi.findings(), (std::vector<std::string>{
                                 "HI01-1: Maximum Element Length Exceeded",
                                 "HI01-3: Minimum Element Length Not Met",
                                 "HI01-5: Value Is Not Numeric",
                                 "HI02-5: Plus Sign (+) Should Not Be Used",
                             }));
    Leaf<segHI> quiet("HI*BKXX:4019~", "00401", 0);
    EXPECT_EQ(quiet.seg.HIPAAErrors.Count(), 0);
}
