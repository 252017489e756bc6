// The 997 loops: AK1 with its responses and trailer, AK2 with its notes and
// trailer, AK3 with its element notes.
#include <gtest/gtest.h>

#include "ack_support.h"
#include "segments/ack/segAK1.h"

using namespace velmora;
using namespace velmora::test;

TEST(AckLoops, ChildrenOrderCountAndWhatIsHandedBack) {
    // In order, a repeated child is its ID followed by its place among its kind, so AK21 is the
    // first AK2 and AK22 the second. A trailer has no number, so two of them read AK9|AK9. The
    // children stand in the order they were read, even when the AK9 comes before the responses.
    struct Case {
        std::vector<std::string> segs;
        const char* order;
        long responses;
        long count;  // every segment of the loop, trailers included
        const char* left;
    } cases[] = {
        {{"AK1*FA*1", "SE*2*0001"}, "", 0, 1, "SE"},
        {{"AK1*HC*1", "AK2*837*0001", "AK5*A", "AK2*837*0002", "AK5*R*5", "AK9*P*2*2*1", "SE*7*0001"},
         "AK21|AK22|AK9", 2, 6, "SE"},
        {{"AK1*HC*1", "AK9*A*1*1*1", "AK2*837*0001", "AK5*A", "SE*5*0001"}, "AK9|AK21", 1, 4, "SE"},
        {{"AK1*HC*1", "AK2*837*0001", "AK5*A", "AK9*A*1*1*1", "AK9*R*1*1*0", "SE*6*0001"}, "AK21|AK9|AK9", 1, 5,
         "SE"},
        // the file ends inside the loop
        {{"AK1*HC*1", "AK2*837*0001"}, "AK21", 1, 2, ""},
        // a second group response ends this one
        {{"AK1*HC*1", "AK2*837*0001", "AK5*A", "AK9*A*1*1*1", "AK1*HC*2"}, "AK21|AK9", 1, 4, "AK1"},
        // an element note straight after a response belongs to no loop
        {{"AK1*HC*1", "AK2*837*0001", "AK4*1*2*3"}, "AK21", 1, 2, "AK4"},
    };
    for (const auto& c : cases) {
        // The second segment names the case, so every case needs at least two.
        SCOPED_TRACE(c.segs[1]);
        auto r = readAck<segAK1>(c.segs, "H_TS");
        EXPECT_EQ(orderOf(*r.seg), c.order);
        EXPECT_EQ(r.seg->AckTranSetResponses.Count(), c.responses);
        // Children are counted with all they hold. In the second case that is AK1, two pairs of
        // AK2 and AK5, and AK9, which makes 6; the SE is left out. A repeated AK9 counts each
        // time.
        EXPECT_EQ(r.seg->fncRecordCount(), c.count);
        // The ID is empty when the input ran out inside the loop; otherwise it names the first
        // segment the loop did not take.
        EXPECT_EQ(r.left, c.left);
        // neither a trailer straight after its header nor one before the responses is out of order
        EXPECT_EQ(findingsOf(*r.seg), std::vector<std::string>{});
        // The trailer can be read even where no AK9 was in the input; it then stands empty and has
        // no findings.
        EXPECT_EQ(findingsOf(*r.seg->ResponseTrailer), std::vector<std::string>{});
    }
}

TEST(AckLoops, ResponseLoopTakesNotesAndTrailer) {
    auto r = readAck<segAK2>({"AK2*837*0001", "AK3*NM1*8**8", "AK4*2*66*7", "AK3*CLM*23*2300*8", "AK4*1*1028*1",
                              "AK4*5:2*1331*7", "AK5*R*5", "AK2*837*0002"},
                             "AK2");
    const segAK2& ak2 = *r.seg;
    // The next AK2 is not nested in this one. It is handed back so that the parent loop can start
    // a new response with it.
    EXPECT_EQ(r.left, "AK2");
    EXPECT_EQ(orderOf(ak2), "AK31|AK32|AK5");
    ASSERT_EQ(ak2.AckSegmentNotes.Count(), 2);
    // The numbering of the AK4 notes starts again under each AK3: the second segment note has AK41
    // and AK42, although another AK4 came before them.
    EXPECT_EQ(orderOf(ak2.AckSegmentNotes.Item(2)), "AK41|AK42");
    EXPECT_EQ(ak2.AckSegmentNotes.Item(2).LoopID, "AK2/AK3");
    EXPECT_EQ(ak2.AckSegmentNotes.Item(2).AckElementNotes.Item(2).LoopID, "AK2/AK3");
    // The trailer keeps the loop ID of the response, while both kinds of notes carry AK2/AK3.
    EXPECT_EQ(ak2.TranSetResponseTrailer->LoopID, "AK2");
    EXPECT_EQ(ak2.TranSetResponseTrailer->AK502(), "5");
    // the AK2, 2 notes, 3 element notes and the trailer
    EXPECT_EQ(r.seg->fncRecordCount(), 7);
    // The listing goes depth first, each AK3 followed by its own AK4 notes, and so gives back the
    // order of the input.
    EXPECT_EQ(listed(*r.seg), "AK2*837*0001~AK3*NM1*8**8~AK4*2*66*7~AK3*CLM*23*2300*8~AK4*1*1028*1~AK4*5:2*1331*7~"
                              "AK5*R*5~");

    // a segment note takes its element notes and hands back the trailer
    auto n = readAck<segAK3>({"AK3*N3*12", "AK4*1**1", "AK4*2**1", "AK4*3**1", "AK5*R*5"}, "AK2/AK3");
    EXPECT_EQ(orderOf(*n.seg), "AK41|AK42|AK43");
    EXPECT_EQ(n.seg->fncRecordCount(), 4);
    EXPECT_EQ(n.left, "AK5");
    auto lone = readAck<segAK3>({"AK3*N3*12", "AK3*N4*13"}, "AK2/AK3");
    // A second AK3 is a sibling, so the first ends with itself as its only segment.
    EXPECT_EQ(lone.seg->fncRecordCount(), 1);
    EXPECT_EQ(lone.left, "AK3");
}

TEST(AckLoops, Captions) {
    // An unknown code leaves its name empty but keeps the spaces around it, which is why AK1*ZZ*7
    // has six spaces after the ID. For an AK3, the type and position labels stay even when empty,
    // while the loop and the error are left out when their elements are.
    struct Case {
        std::string text;
        std::string caption;
    } cases[] = {
        {"AK1*FA*12", "AK1  Functional Acknowledgment (997)    GroupControlNbr = 12"},
        {"AK1*HC*3444", "AK1  Health Care Claim (837)    GroupControlNbr = 3444"},
        {"AK1*ZZ*7", "AK1      GroupControlNbr = 7"},
        {"AK2*837*0001", "AK2  Health Care Claim    TranSet ControlNbr = 0001"},
        {"AK2*997*0001", "AK2  Functional Acknowledgment    TranSet ControlNbr = 0001"},
        {"AK2*999*0001", "AK2      TranSet ControlNbr = 0001"},
        // a set number that is no number, or does not fit, names no set
        {"AK2*83A*0001", "AK2      TranSet ControlNbr = 0001"},
        {"AK2*99999999*0001", "AK2      TranSet ControlNbr = 0001"},
        {"AK2**0001", "AK2      TranSet ControlNbr = 0001"},
        {"AK3*CLM*23*2300*8", "Segment Type=CLM  Position=23  LoopId=2300  SegmentError=Segment Has Data Element Errors"},
        {"AK3*NM1*8", "Segment Type=NM1  Position=8"},
        {"AK3*NM1*8**9", "Segment Type=NM1  Position=8  SegmentError=???9???"},
        {"AK3***2010", "Segment Type=  Position=  LoopId=2010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<Segment> seg;
        const std::string id = c.text.substr(0, 3);
        // The syntax check is off because only the caption matters here, also for values that are
        // not valid, such as 83A. The move takes the object out of the temporary result, so it
        // outlives the statement.
        if (id == "AK1") seg = std::move(readAck<segAK1>({c.text}, "H_TS", 0).seg);
        if (id == "AK2") seg = std::move(readAck<segAK2>({c.text}, "AK2", 0).seg);
        if (id == "AK3") seg = std::move(readAck<segAK3>({c.text}, "AK2/AK3", 0).seg);
        // A case with any other ID would leave the pointer null; stopping here keeps describe from
        // using it.
        ASSERT_TRUE(seg);
        Described d = describe(*seg);
        ASSERT_GE(d.nodes.Count(), 1);
        EXPECT_EQ(d.node(1).Description, c.caption);
        EXPECT_EQ(d.node(1).RecordType(), id);
    }
}

TEST(AckLoops, FindingsAreKeptButNotShown) {
    struct Case {
        // The findings are listed for each level on its own: a bad AK302 belongs to the AK3 alone
        // and must not appear on the AK2 or AK1 above it.
        std::vector<std::string> segs;
        std::vector<std::string> ak1, ak2, ak3;
    } cases[] = {
        {{"AK1*HC*1234567890"}, {"AK102: Maximum Element Length Exceeded"}, {}, {}},
        {{"AK1*H*1", "AK2*837*123"},
         {"AK101: Minimum Element Length Not Met"},
         {"AK202: Minimum Element Length Not Met"},
         {}},
        {{"AK1*HC*1", "AK2*837*0001", "AK3*NM1*12A"}, {}, {}, {"AK302: Value Is Not Numeric"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segs.back());
        // Each input is read twice, with the syntax check on and off. The second run expects no
        // findings at any level, so the switch has to reach the nested segments too.
        for (int syntax : {1, 0}) {
            auto r = readAck<segAK1>(c.segs, "H_TS", syntax);
            const segAK1& ak1 = *r.seg;
            auto none = std::vector<std::string>{};
            EXPECT_EQ(findingsOf(ak1), syntax ? c.ak1 : none);
            // The first case has no AK2 and the second has no AK3, so each level is looked at only
            // when it was read.
            if (ak1.AckTranSetResponses.Count() > 0) {
                const segAK2& ak2 = ak1.AckTranSetResponses.Item(1);
                EXPECT_EQ(findingsOf(ak2), syntax ? c.ak2 : none);
                if (ak2.AckSegmentNotes.Count() > 0)
                    EXPECT_EQ(findingsOf(ak2.AckSegmentNotes.Item(1)), syntax ? c.ak3 : none);
            }
            Described d = describe(*r.seg);
            // The rows of the children are among these nodes, so this also covers findings that
            // belong to an AK2 or AK3.
            for (long i = 1; i <= d.nodes.Count(); ++i) {
                EXPECT_EQ(d.node(i).ErrorSeverity(), kSeverityNone);
                EXPECT_NE(d.node(i).NodeType(), nodetype::Error);
            }
        }
    }
}

// Responses and notes go below their header; trailers stand beside it.
TEST(AckLoops, NodeTree) {
    // The AK9 comes before the responses on purpose. Node numbers follow the input, so the trailer
    // and its counts take NODE3 to NODE6 and the first AK2 gets NODE7. The dump follows the tree
    // instead, and shows the responses under the AK1 before the trailer beside it.
    auto r = readAck<segAK1>({"AK1*HC*3444", "AK9*P*2*2*1", "AK2*837*0001", "AK5*A", "AK2*837*0002", "AK3*CLM*23**8",
                              "AK4*2*1028*7*X", "AK5*R*5", "SE*9*0001"},
                             "H_TS");
    colRecordNodes nodes;
    // The loop needs a node to hang from; this one becomes NODE1, the key passed to
    // fncCreateNodeInfo below.
    nodes.Add("ST*997*0001~", "ST", "", nodetype::TransactionSet, "ST", 4, kSeverityNone, "", "H_TS");
    EXPECT_TRUE(r.seg->fncCreateNodeInfo(nodes, "NODE1"));
    EXPECT_EQ(dumpNodes(nodes),
              "NODE1 [3] H_TS \"ST\" -99\n"
              "  NODE2 [9] H_TS \"AK1  Health Care Claim (837)    GroupControlNbr = 3444\" -99\n"
              "    NODE7 [10] AK2 \"AK2  Health Care Claim    TranSet ControlNbr = 0001\" -99\n"
              "    NODE8 [10] AK2 \"AK5  Accepted\" -99\n"
              "    NODE9 [10] AK2 \"AK2  Health Care Claim    TranSet ControlNbr = 0002\" -99\n"
              "      NODE10 [11] AK2/AK3 \"Segment Type=CLM  Position=23  SegmentError=Segment Has Data Element "
              "Errors\" -99\n"
              "        NODE11 [12] AK2/AK3 \"Element Position=2  Invalid code value.\" -99\n"
              "    NODE12 [10] AK2 \"AK5  Rejected\" -99\n"
              "      NODE13 [8] AK2 \"_AK5  One or More Segments in Error\" -99\n"
              "  NODE3 [9] H_TS \"AK9  Partially Accepted, At Least One Transaction Set Was Rejected\" -99\n"
              "    NODE4 [8] H_TS \"TranSets Included = 2\" -99\n"
              "    NODE5 [8] H_TS \"TranSets Recieved = 2\" -99\n"
              "    NODE6 [8] H_TS \"TranSets Accepted = 1\" -99\n");
    // two trailers: each occurrence is shown once, the latest is the trailer
    auto twice = readAck<segAK1>({"AK1*HC*1", "AK9*A*1*1*1", "AK9*R*1*1*0"}, "H_TS");
    // Reading the trailer gives the last AK9, while the rows and the listing below still have
    // both.
    EXPECT_EQ(twice.seg->ResponseTrailer->AK901, "R");
    Described d = describe(*twice.seg);
    EXPECT_EQ(d.node(2).Description, "AK9  Accepted");
    // Row 1 is the AK1, row 2 the first AK9 and rows 3 to 5 its counts, which puts the second AK9
    // in row 6.
    EXPECT_EQ(d.node(6).Description, "AK9  Rejected");
    EXPECT_EQ(listed(*twice.seg), "AK1*HC*1~AK9*A*1*1*1~AK9*R*1*1*0~");
}

TEST(AckLoops, RebuildKeepsPositions) {
    segAK1 ak1;
    ak1.AK101 = "HC";
    ak1.prcSetRecordStrings();
    EXPECT_EQ(ak1.ownText(), "AK1*HC~");
    segAK1 none;
    none.prcSetRecordStrings();
    EXPECT_EQ(none.RecordStrings.Count(), 0);
    auto r = readAck<segAK2>({"AK2*837*0001"}, "AK2");
    // Clearing the first element must not move the control number forward, so its empty place
    // stays: AK2**0001.
    r.seg->AK201 = "";
    r.seg->prcSetRecordStrings();
    EXPECT_EQ(r.seg->ownText(), "AK2**0001~");
    auto n = readAck<segAK3>({"AK3*NM1*8**8"}, "AK2/AK3");
    // The loop ID goes into the place that was empty between the position and the error code, and
    // the 8 behind it stays AK304.
    n.seg->AK303 = "2010";
    n.seg->prcSetRecordStrings();
    EXPECT_EQ(n.seg->ownText(), "AK3*NM1*8*2010*8~");
}
