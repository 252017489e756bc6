// The home health treatment plan loop: the CR7 and the HSD segments it takes
// in a claim, by context.
#include "segments/claim/segCR7.h"
#include "segments/common/leaf.h"
#include "support/fixtures.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Runs one CR7 loop from start to end. The context and the segment stay members so that a test can
// look at both afterwards, and rest ends up as the first segment the loop did not take.
struct Plan {
    ParseContext ctx;
    segCR7 cr7;
    std::string rest;
    // Reads `segments` (joined with "~") from the file: the first is handed in,
    // the others come from the reader after the test ISA.
    Plan(const std::vector<std::string>& segments, const std::string& guide = "004010X098A1",
         const std::string& level = "22", const std::string& record1 = "CLM*A1*100***11:B:1~",
         const std::string& record2 = "", int validateSyntax = 1) {
        ctx.settings.ValidateSyntax = validateSyntax;
        std::string file = kIsa;  // fixes "*", ":" and "~"
        for (const auto& s : segments) file += s + "~";
        ctx.reader.openText(file);
        // The first call takes the ISA out of the reader and settles the separators; the CR7 is
        // then the next segment to come.
        ctx.next();
        ctx.position.tranSet = "837";
        cr7.LoopID = fncAddSubLoopID("2300", 5);
        // The loop key has to be set before the loop runs, because the guide, the level and the
        // two records decide whether the HSD segments are taken.
        cr7.prcSET_LOOPKEY("837", level, guide, record1, record2, "");
        // At first rest holds the CR7 itself. The loop takes it, reads on from the context, and
        // leaves in rest the segment at which it stopped.
        rest = ctx.next();
        cr7.prcCR7_LOOP(ctx, rest);
    }
};

}  // namespace

TEST(CertTreatmentPlan, TakesTheServiceDeliveriesOfAClaim) {
    for (const char* guide : {"004010X098A1", "004010X096A1"}) {
        for (const char* level : {"22", "23"}) {
            SCOPED_TRACE(std::string(guide) + " " + level);
            // The NM1 is there to end the loop: it is no child of the CR7 and must come back
            // unread for the caller.
            Plan p({"CR7*AI*12*20", "HSD*VS*1", "HSD*VS*2", "NM1*DK*1*DOE"}, guide, level);
            EXPECT_EQ(p.rest, "NM1*DK*1*DOE~");
            EXPECT_EQ(p.cr7.LoopID, "2305");
            EXPECT_EQ(p.cr7.CR701, "AI");
            EXPECT_EQ(p.cr7.CR703, "20");
            ASSERT_EQ(p.cr7.HCServiceDeliveries.Count(), 2);
            EXPECT_EQ(p.cr7.HCServiceDeliveries.Item(2).HSD02, "2");
            EXPECT_EQ(p.cr7.HCServiceDeliveries.Item(1).LoopID, "2305");
            EXPECT_EQ(p.cr7.SegmentOrderArray(), (StringArray{"", "HSD1", "HSD2"}));
            // The count covers the CR7 and its two HSD segments, matching the three texts below,
            // where the CR7 comes first and its children follow in file order.
            EXPECT_EQ(p.cr7.fncRecordCount(), 3);
            colRecordStrings texts;
            EXPECT_TRUE(p.cr7.fncGET_RECORD_STRINGS(texts));
            ASSERT_EQ(texts.Count(), 3);
            EXPECT_EQ(texts.Item(1L).Record, "CR7*AI*12*20~");
            EXPECT_EQ(texts.Item(3L).Record, "HSD*VS*2~");
            // With an empty parent key the CR7 becomes the top node, and its HSD nodes hang
            // directly below it.
            colRecordNodes nodes;
            EXPECT_TRUE(p.cr7.fncCreateNodeInfo(nodes, ""));
            EXPECT_EQ(dumpNodes(nodes),
                      "NODE1 [5] 2305 \"CR7  Home Health Treatment Plan\" -99\n"
                      "  NODE2 [5] 2305 \"HSD  1  Visits\" -99\n"
                      "  NODE3 [5] 2305 \"HSD  2  Visits\" -99\n");
        }
    }
}

TEST(CertTreatmentPlan, TakesNothingOutsideAClaim) {
    struct Case {
        const char* why;
        std::string guide, level, record1, record2;
    };
    // Each case departs from a context that would be accepted: another guide, another level, a
    // second record that starts with SBR, a first record that is no CLM, or no guide at all.
    const std::vector<Case> cases = {
        {"dental guide", "004010X097A1", "22", "CLM*A1*100~", ""},
        {"billing level", "004010X098A1", "20", "CLM*A1*100~", ""},
        {"other payer loop", "004010X098A1", "22", "CLM*A1*100~", "SBR*S*18~"},
        {"not under a claim", "004010X098A1", "22", "LX*1~", ""},
        {"no guide", "", "22", "CLM*A1*100~", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Plan p({"CR7*AI*12*20", "HSD*VS*1", "HSD*VS*2"}, c.guide, c.level, c.record1, c.record2);
        EXPECT_TRUE(p.cr7.present());
        // The CR7 is read in any of these contexts, but the first HSD is handed back at once and
        // the second stays in the reader.
        EXPECT_EQ(p.rest, "HSD*VS*1~");
        EXPECT_EQ(p.cr7.HCServiceDeliveries.Count(), 0);
        EXPECT_EQ(p.cr7.SegmentOrderArray(), (StringArray{""}));
    }
}

TEST(CertTreatmentPlan, FindingsComeBeforeTheChildren) {
    // CR701 is one character long and CR702 has ten digits, which gives one finding for each end
    // of the length check. The CLM ends the loop after the single HSD.
    Plan p({"CR7*A*1234567890*20", "HSD*VS*1", "CLM*B2"});
    EXPECT_EQ(findingsOf(p.cr7.HIPAAErrors), (std::vector<std::string>{"CR701: Minimum Element Length Not Met",
                                                                      "CR702: Maximum Element Length Exceeded"}));
    EXPECT_EQ(p.rest, "CLM*B2~");
    colRecordNodes nodes;
    p.cr7.fncCreateNodeInfo(nodes, "");
    // The findings change the severity of the CR7's own node to -2, but the HSD below it keeps its
    // -99: a child segment does not take over the state of its parent.
    EXPECT_EQ(dumpNodes(nodes),
              "NODE1 [5] 2305 \"CR7  Home Health Treatment Plan\" -2\n"
              "  NODE2 [18] 2305 \"<Error> CR701: Minimum Element Length Not Met\" 4\n"
              "  NODE3 [18] 2305 \"<Error> CR702: Maximum Element Length Exceeded\" 4\n"
              "  NODE4 [5] 2305 \"HSD  1  Visits\" -99\n");
    // without the checks nothing is found, the children are taken all the same
    Plan q({"CR7*A*1234567890*20", "HSD*VS*1", "CLM*B2"}, "004010X098A1", "22", "CLM*A1~", "", 0);
    EXPECT_EQ(q.cr7.HIPAAErrors.Count(), 0);
    EXPECT_EQ(q.cr7.HCServiceDeliveries.Count(), 1);
}

TEST(CertTreatmentPlan, NoChildrenAndRebuild) {
    // With no HSD after the CR7 the loop stops at the very next segment, and the order list holds
    // just its empty first entry.
    Plan p({"CR7*AI*12*20", "CLM*B2"});
    EXPECT_EQ(p.rest, "CLM*B2~");
    EXPECT_EQ(p.cr7.SegmentOrderArray(), (StringArray{""}));
    EXPECT_EQ(p.cr7.fncRecordCount(), 1);
    // Changing a field does not touch the stored text until prcSetRecordStrings builds it again.
    // The cleared CR702 then leaves an empty place, so that 20 remains CR703.
    p.cr7.CR702.clear();
    p.cr7.prcSetRecordStrings();
    EXPECT_EQ(p.cr7.ownText(), "CR7*AI**20~");
    p.cr7.CR703.clear();
    p.cr7.prcSetRecordStrings();
    EXPECT_EQ(p.cr7.ownText(), "CR7*AI**~");  // elements read keep their places
}
