// LQ and FRM: the form identification loop of a professional service line
// and its questions.
#include <gtest/gtest.h>

#include "segments/claim/segFRM.h"
#include "segments/claim/segLQ_837.h"
#include "segments/claim/segLX_837.h"
#include "segments/common/leaf.h"
#include "segments/entity/entity_support.h"

using namespace velmora;
using namespace velmora::test;

TEST(LineForms, QuestionCaptionsAndChecks) {
    runCases<segFRM>({
        {"FRM*1*Y", "FRM  Question: 1   Response = <Yes>", {}},
        {"FRM*2**TEXT*20070301*50", "FRM  Question: 2   Response = <TEXT><03/01/07><50%>", {}},
        {"FRM*3", "FRM  Question: 3   Response = ", {}},
        // a date past 32 bits shows as written, not as a made-up date
        {"FRM*5***99999999999", "FRM  Question: 5   Response = <99999999999>", {"FRM04: Maximum Element Length Exceeded", "FRM04: Invalid Date"}},
        {"FRM*6***2147483648", "FRM  Question: 6   Response = <2147483648>", {"FRM04: Maximum Element Length Exceeded", "FRM04: Invalid Date"}},
        {"FRM*4*YN", "FRM  Question: 4   Response = <???YN???" + std::string(">"),
         {"FRM02: Maximum Element Length Exceeded"}},
    });
}

// UT has a caption of its own, AS gets the general one, and an empty or unknown code appears
// between question marks.
TEST(LineForms, FormCaptionsAndQuestions) {
    runCases<segLQ_837>({
        {"LQ*UT*01.02", "LQ  HCFA DMERC CMN Forms = 01.02", {}},
        {"LQ*AS*A1", "LQ  Form Type Code = A1", {}},
        {"LQ**A1", "LQ  ?????? = A1", {}},
        {"LQ*ABCD*A1", "LQ  ???ABCD??? = A1", {"LQ01: Maximum Element Length Exceeded"}},
    });
    // The two FRM segments belong to the first form, and the next LQ ends its loop.
    Feed feed({"LQ*UT*01.02", "FRM*1*Y", "FRM*2*N", "LQ*UT*02", "SE*1*1"});
    feed.startSet("837");
    segLQ_837 lq;
    lq.LoopID = "2440";
    lq.prcLQ_LOOP(feed.ctx, feed.rec);
    EXPECT_EQ(feed.currentID(), "LQ");
    EXPECT_EQ(lq.SegmentOrderArray(), (StringArray{"", "FRM1", "FRM2"}));
    EXPECT_EQ(lq.SuppDocumentations.Item(2).LoopID, "2440");
    EXPECT_EQ(lq.fncRecordCount(), 3);
    Described d = describe(lq);
    // Exactly three nodes: the form and its two questions, both directly under NODE1.
    ASSERT_EQ(d.nodes.Count(), 3);
    EXPECT_EQ(d.node(3).Description, "FRM  Question: 2   Response = <No>");
    EXPECT_EQ(d.node(3).ParentKey, "NODE1");
}

TEST(LineForms, ProfessionalLinesOpenFormLoops) {
    for (const char* guide : {"004010X098A1", "004010X096A1"}) {
        Feed feed({"LX*1", "SV1*HC:E0601*10", "LQ*UT*01.02", "FRM*1*Y", "LQ*UT*02", "SE*1*1"});
        feed.startSet("837");
        segLX_837 lx;
        lx.LoopID = "2400";
        lx.prcSET_LOOPKEY("837", "22", guide, "CLM*A1*1~", "", "");
        lx.prcLX_LOOP(feed.ctx, feed.rec);
        if (std::string(guide) == "004010X098A1") {
            EXPECT_EQ(feed.currentID(), "SE");
            // LQ is padded to three characters and then numbered. The FRM is not listed, as it
            // belongs to the first form, but it is among the five segments counted.
            EXPECT_EQ(lx.SegmentOrderArray(), (StringArray{"", "SV1", " LQ1", " LQ2"}));
            EXPECT_EQ(lx.FormIDCodes.Item(1).LoopID, "2440");
            EXPECT_EQ(lx.fncRecordCount(), 5);
        } else {
            // An institutional line already stops at the SV1, so the LQ behind it is not reached.
            EXPECT_EQ(feed.currentID(), "SV1");
        }
    }
}
