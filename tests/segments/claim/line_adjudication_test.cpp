// SVD: the line adjudication loop under a service line: caption, checks,
// its adjustments and date, and how the line hands it its loop ID.
#include <gtest/gtest.h>

#include "segments/claim/segLX_837.h"
#include "segments/claim/segSVD.h"
#include "segments/common/leaf.h"
#include "segments/entity/entity_support.h"

using namespace velmora;
using namespace velmora::test;

// SVD03 is a composite, and its first two components become the qualifier and the procedure code.
// An empty part drops out of the caption together with its label, so a bare SVD* leaves just the
// prefix. Findings on components name their position, as in SVD03-1, and trailing empty elements
// draw none.
TEST(LineAdjudication, CaptionsAndChecks) {
    runCases<segSVD>({
        {"SVD*PAYER1*40*HC:99213**1", "SVD  Payer ID = PAYER1  Service Line Amt Pd. = 40  Procedure Qualifier = HC  "
                                      "Procedure Code = 99213  Units = 1  ",
         {}},
        {"SVD*PAYER1*40**0300", "SVD  Payer ID = PAYER1  Service Line Amt Pd. = 40  Revenue Code = 0300  ", {}},
        {"SVD*", "SVD  ", {}},
        {"SVD*P*40*HCX:99213:A*****", "SVD  Payer ID = P  Service Line Amt Pd. = 40  Procedure Qualifier = HCX  "
                                      "Procedure Code = 99213  ",
         {"SVD01: Minimum Element Length Not Met", "SVD03-1: Maximum Element Length Exceeded",
          "SVD03-3: Minimum Element Length Not Met"}},
        {"SVD*PAYER1*40*HC:1**1*1234567", "SVD  Payer ID = PAYER1  Service Line Amt Pd. = 40  Procedure Qualifier = HC  "
                                           "Procedure Code = 1  Units = 1  ",
         {"SVD06: Maximum Element Length Exceeded"}},
    });
    // Without a colon the whole value is the first component, so 99213 lands where the qualifier
    // would be. A composite element then counts one component, a plain one such as SVD02 counts
    // none.
    Leaf<segSVD> bare("SVD*P1*1*99213~");
    EXPECT_EQ(bare.seg.SVD03_1(), "99213");
    EXPECT_EQ(bare.seg.fncCompFieldCount(3), 1);
    EXPECT_EQ(bare.seg.fncCompFieldCount(2), 0);
    // Nothing is changed before writing back, so the empty first component must survive as the
    // leading colon, and the empty SVD04 as a bare separator.
    EXPECT_EQ(rebuilt<segSVD>("SVD*P1*1*:99213**2~", [](segSVD&) {}), "SVD*P1*1*:99213**2~");
}

TEST(LineAdjudication, TakesAdjustmentsAndItsDate) {
    // The second SVD ends the loop of the first. It must be left as the current segment, so that
    // whoever called the loop can open the next one with it.
    Feed feed({"SVD*P1*40*HC:99213**1", "CAS*CO*45*10", "DTP*573*D8*20070301", "CAS*PR*1*5", "SVD*P2*1", "SE*1*1"});
    feed.startSet("837");
    segSVD svd;
    // The loop ID is set before reading because the adjustments and the date take theirs from it.
    svd.LoopID = "2430";
    svd.prcSVD_LOOP(feed.ctx, feed.rec);
    EXPECT_EQ(feed.currentID(), "SVD");
    // Adjustments are numbered by their collection; the date has one holder and no number. The
    // items keep file order, with the date between the two adjustments.
    EXPECT_EQ(svd.SegmentOrderArray(), (StringArray{"", "CAS1", "DTP", "CAS2"}));
    ASSERT_EQ(svd.LineAdjustments.Count(), 2);
    EXPECT_EQ(svd.LineAdjustments.Item(2).LoopID, "2430");
    EXPECT_EQ(svd.DateTime->LoopID, "2430");
    // The SVD itself, two CAS and one DTP; the SVD that ended the loop is not counted.
    EXPECT_EQ(svd.fncRecordCount(), 4);

    Described d = describe(svd);
    EXPECT_TRUE(d.result);
    ASSERT_GE(d.nodes.Count(), 4);
    EXPECT_EQ(d.node(2).RecordType(), "CAS");
    EXPECT_EQ(d.node(2).ParentKey, "NODE1");

    colRecordStrings texts;
    EXPECT_TRUE(svd.fncGET_RECORD_STRINGS(texts));
    ASSERT_EQ(texts.Count(), 4);
    // the adjustments first, then the date
    EXPECT_EQ(texts.Item(3L).RecordType, "CAS");
    // In the file the DTP came between the adjustments, so the record strings follow a fixed order
    // and not the order items.
    EXPECT_EQ(texts.Item(4L).RecordType, "DTP");

    segSVD empty;
    // The date holder exists before any DTP has been read and counts as zero segments.
    EXPECT_EQ(empty.DateTime->fncRecordCount(), 0);
}

TEST(LineAdjudication, EveryGuideOpensItUnderTheLine) {
    for (const char* guide : {"004010X096A1", "004010X097A1", "004010X098A1"}) {
        Feed feed({"LX*1", "SVD*P1*40*HC:1**1", "CAS*CO*45*10", "SVD*P2*0", "LX*2", "SE*1*1"});
        feed.startSet("837");
        segLX_837 lx;
        lx.LoopID = "2400";
        // The keys must be set before the loop runs: the level code, the guide and the claim's
        // text decide which children the line accepts.
        lx.prcSET_LOOPKEY("837", "22", guide, "CLM*A1*1~", "", "");
        lx.prcLX_LOOP(feed.ctx, feed.rec);
        EXPECT_EQ(feed.currentID(), "LX") << guide;
        ASSERT_EQ(lx.SrvLineAdjudications.Count(), 2) << guide;
        EXPECT_EQ(lx.SrvLineAdjudications.Item(1).LoopID, "2430");
        // The CAS belongs to the first SVD, so it is no item of the line, yet it counts in the
        // four segments below.
        EXPECT_EQ(lx.SegmentOrderArray(), (StringArray{"", "SVD1", "SVD2"}));
        EXPECT_EQ(lx.fncRecordCount(), 4);
    }
}
