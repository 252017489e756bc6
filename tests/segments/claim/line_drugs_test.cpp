// LIN and CTP: the drug identification loop of a service line and the
// drug's pricing.
#include <gtest/gtest.h>

#include "segments/claim/segCTP.h"
#include "segments/claim/segLIN.h"
#include "segments/claim/segLX_837.h"
#include "segments/common/leaf.h"
#include "segments/entity/entity_support.h"

using namespace velmora;
using namespace velmora::test;

// The unit code in CTP05 is used twice in the caption, so an unknown one appears twice between
// question marks. Only its first component matters there: UN and UN:1 read the same. An 18-digit
// price is reported but still shown in full.
TEST(LineDrugs, PricingCaptionsAndChecks) {
    runCases<segCTP>({
        {"CTP***12.5*2*UN", "CTP  Price per Unit(s) = 12.5 for 2 Unit(s)", {}},
        {"CTP***12.5*2*UN:1", "CTP  Price per Unit(s) = 12.5 for 2 Unit(s)", {}},
        {"CTP***12.5*2*UNX", "CTP  Price per ???UNX??? = 12.5 for 2 ???UNX???",
         {"CTP05-1: Maximum Element Length Exceeded"}},
        {"CTP***" + std::string(18, '1') + "*2*UN",
         "CTP  Price per Unit(s) = " + std::string(18, '1') + " for 2 Unit(s)", {"CTP03: Maximum Element Length Exceeded"}},
    });
    Leaf<segCTP> c("CTP***1*2*UN~");
    // CTP05 is a composite and counts one component even without a colon; the plain CTP04 counts
    // none.
    EXPECT_EQ(c.seg.fncCompFieldCount(5), 1);
    EXPECT_EQ(c.seg.fncCompFieldCount(4), 0);
}

TEST(LineDrugs, DrugCaptionsAndChildren) {
    runCases<segLIN>({
        {"LIN**N4*12345678901", "LIN  Nat'l Drug Code in 5-4-2 Format = 12345678901", {}},
        {"LIN**N4X*" + std::string(49, '1'), "LIN  ???N4X??? = " + std::string(49, '1'),
         {"LIN02: Maximum Element Length Exceeded", "LIN03: Maximum Element Length Exceeded"}},
    });
    // A second CTP comes after the REF, and a new LIN ends the loop.
    Feed feed({"LIN**N4*1", "CTP***1*2*UN", "REF*XZ*9", "CTP***3*4*UN", "LIN**N4*2", "SE*1*1"});
    feed.startSet("837");
    segLIN lin;
    lin.LoopID = "2410";
    lin.prcLIN_LOOP(feed.ctx, feed.rec);
    EXPECT_EQ(feed.currentID(), "LIN");
    // Both CTP segments leave an order item, without a number, although there is one pricing
    // object. The later segment is the one held, so CTP03 is 3 and not 1.
    EXPECT_EQ(lin.SegmentOrderArray(), (StringArray{"", "CTP", "REF", "CTP"}));
    EXPECT_EQ(lin.DrugPricing->CTP03, "3");
    EXPECT_EQ(lin.AdditionalID->LoopID, "2410");
    Described d = describe(lin);
    EXPECT_EQ(d.node(2).RecordType(), "CTP");
    EXPECT_EQ(d.node(3).RecordType(), "REF");
    EXPECT_EQ(d.node(2).ParentKey, "NODE1");
}

TEST(LineDrugs, InstitutionalAndProfessionalLinesOpenDrugLoops) {
    for (const char* guide : {"004010X096A1", "004010X098A1", "004010X097A1"}) {
        Feed feed({"LX*1", "LIN**N4*1", "CTP***1*2*UN", "LIN**N4*2", "SE*1*1"});
        feed.startSet("837");
        segLX_837 lx;
        lx.LoopID = "2400";
        lx.prcSET_LOOPKEY("837", "22", guide, "CLM*A1*1~", "", "");
        lx.prcLX_LOOP(feed.ctx, feed.rec);
        // A dental line does not take LIN. Its loop stops there and hands the segment back, so the
        // checks on drug loops below do not apply.
        if (std::string(guide) == "004010X097A1") {
            EXPECT_EQ(feed.currentID(), "LIN");
            continue;
        }
        EXPECT_EQ(feed.currentID(), "SE") << guide;
        // The CTP sits inside the first LIN and is no item of the line, but it is one of the four
        // segments counted: LX, LIN, CTP, LIN.
        EXPECT_EQ(lx.SegmentOrderArray(), (StringArray{"", "LIN1", "LIN2"}));
        EXPECT_EQ(lx.DrugIdentifications.Item(1).LoopID, "2410");
        EXPECT_EQ(lx.fncRecordCount(), 4);
    }
}
