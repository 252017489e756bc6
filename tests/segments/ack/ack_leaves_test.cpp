// The 997 notes and trailers without children: AK4, AK5 and AK9.
#include <gtest/gtest.h>

#include "ack_support.h"
#include "segments/ack/segAK4.h"
#include "segments/ack/segAK5.h"
#include "segments/ack/segAK9.h"

using namespace velmora;
using namespace velmora::test;

TEST(AckElementNote, ElementsAndCaption) {
    // p1 and p2 are the two components of AK401: 3:2 gives "3" and "2", a plain 3 leaves the
    // second empty, and :2 leaves the first empty. A colon in AK404 is plain text and stays in it,
    // as A:B shows.
    struct Case {
        const char* text;
        const char* p1;
        const char* p2;
        const char* ak402;
        const char* ak403;
        const char* ak404;
        const char* caption;
    } cases[] = {
        {"AK4*3*66*7", "3", "", "66", "7", "", "Element Position=3  Invalid code value."},
        {"AK4*3:2*66*1", "3", "2", "66", "1", "",
         "Element Position=3  Composite Position=2  Mandatory data element missing"},
        // the positions are AK401's own components, whatever the other elements hold
        {"AK4*:2*66*1", "", "2", "66", "1", "", "Element Position=  Composite Position=2  Mandatory data element missing"},
        {"AK4*3*66*7*A:B", "3", "", "66", "7", "A:B", "Element Position=3  Invalid code value."},
        {"AK4*3:2*66*7*A:B", "3", "2", "66", "7", "A:B", "Element Position=3  Composite Position=2  Invalid code value."},
        {"AK4*3*66*12", "3", "", "66", "12", "", "Element Position=3  ???12???"},
        {"AK4*3*66", "3", "", "66", "", "", "Element Position=3  ??????"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The AK5 behind the note shows that parse stops at the very next segment and hands it
        // back unread.
        auto r = readAck<segAK4>({c.text, "AK5*A"}, "AK2/AK3");
        const segAK4& ak4 = *r.seg;
        EXPECT_EQ(r.left, "AK5");
        EXPECT_EQ(ak4.AK401_1, c.p1);
        EXPECT_EQ(ak4.AK401_2, c.p2);
        EXPECT_EQ(ak4.AK402, c.ak402);
        EXPECT_EQ(ak4.AK403, c.ak403);
        EXPECT_EQ(ak4.AK404, c.ak404);
        EXPECT_EQ(findingsOf(ak4), std::vector<std::string>{});
        Described d = describe(*r.seg);
        EXPECT_TRUE(d.result);
        ASSERT_EQ(d.nodes.Count(), 1);
        EXPECT_EQ(d.node(1).Description, c.caption);
        EXPECT_EQ(d.node(1).NodeType(), nodetype::AckElement);
        EXPECT_EQ(d.node(1).RecordType(), "AK4");
        // The node carries the segment text as read, terminator included, and not the caption.
        EXPECT_EQ(d.node(1).RecordString, std::string(c.text) + "~");
        EXPECT_EQ(d.node(1).LoopID(), "AK2/AK3");
        EXPECT_EQ(d.node(1).Relationship(), 4);
        EXPECT_EQ(r.seg->fncRecordCount(), 1);
    }
}

// The findings are kept but never shown: no severity, no error row.
TEST(AckNotesAndTrailers, FindingsAreKeptButNotShown) {
    // One element is wrong in each case but the last, which has no finding: AK903 with four digits
    // passes, while AK902 with seven digits is too long.
    struct Case {
        std::string text;
        std::string loopId;
        std::vector<std::string> findings;
    } cases[] = {
        {"AK4*3*12345*7", "AK2/AK3", {"AK402: Maximum Element Length Exceeded"}},
        {"AK4*1:123*66*7*X", "AK2/AK3", {"AK401-2: Maximum Element Length Exceeded"}},
        {"AK4*A*66*7", "AK2/AK3", {"AK401-1: Value Is Not Numeric"}},
        {"AK5*AB", "AK2", {"AK501: Maximum Element Length Exceeded"}},
        {"AK5*R*1*ABCD", "AK2", {"AK503: Maximum Element Length Exceeded"}},
        {"AK9*A*1234567*1*1", "H_TS", {"AK902: Maximum Element Length Exceeded"}},
        {"AK9*A*1*1*1*1*ABCD", "H_TS", {"AK906: Maximum Element Length Exceeded"}},
        {"AK9*A*1*1234*1", "H_TS", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<Segment> seg;
        // The lambda takes the base class, so one body serves all three segment types.
        auto check = [&](Segment& s) {
            EXPECT_EQ(findingsOf(s), c.findings);
            // The finding itself stays in HIPAAErrors at level 0, and the node built from the same
            // segment carries no severity and no description.
            if (!c.findings.empty()) EXPECT_EQ(s.HIPAAErrors.Item(1L).ErrLevel, 0);
            Described d = describe(s);
            EXPECT_EQ(d.node(1).ErrorSeverity(), kSeverityNone);
            EXPECT_EQ(d.node(1).ErrorDescription(), "");
            // All rows are looked at and not just the first, because a trailer adds rows below its
            // own and an error row could stand among them.
            for (long i = 1; i <= d.nodes.Count(); ++i) EXPECT_NE(d.node(i).NodeType(), nodetype::Error);
        };
        const std::string id = c.text.substr(0, 3);
        // readAck needs its type at compile time, so the ID picks one of three calls. The
        // temporary it returns lives until the end of the statement, which keeps the reference
        // valid throughout check.
        if (id == "AK4") check(*readAck<segAK4>({c.text}, c.loopId).seg);
        if (id == "AK5") check(*readAck<segAK5>({c.text}, c.loopId).seg);
        if (id == "AK9") check(*readAck<segAK9>({c.text}, c.loopId).seg);
        // without the syntax switch nothing is checked
        if (id == "AK4") EXPECT_EQ(readAck<segAK4>({c.text}, c.loopId, 0).seg->HIPAAErrors.Count(), 0);
        // The last argument, 0, turns the syntax check off; the same text that gave a finding
        // above must now give none.
        if (id == "AK5") EXPECT_EQ(readAck<segAK5>({c.text}, c.loopId, 0).seg->HIPAAErrors.Count(), 0);
        if (id == "AK9") EXPECT_EQ(readAck<segAK9>({c.text}, c.loopId, 0).seg->HIPAAErrors.Count(), 0);
    }
}

TEST(AckElementNote, RebuildKeepsPositions) {
    segAK4 fresh;
    // AK402 is left empty between two filled elements, so its separator has to stay: AK4*3**7. The
    // empty AK404 at the end gets no separator.
    fresh.AK401_1 = "3";
    fresh.AK403 = "7";
    fresh.prcSetRecordStrings();
    EXPECT_EQ(fresh.ownText(), "AK4*3**7~");

    auto r = readAck<segAK4>({"AK4*3:2*66*7*A:B"}, "AK2/AK3");
    // Changing one element must leave the others alone, including the split AK401, which is joined
    // again as 3:2, and the colon in AK404.
    r.seg->AK403 = "1";
    r.seg->prcSetRecordStrings();
    EXPECT_EQ(r.seg->ownText(), "AK4*3:2*66*1*A:B~");

    segAK4 none;
    none.prcSetRecordStrings();
    // With no element filled, the rebuild makes no record at all, not a bare segment ID.
    EXPECT_EQ(none.RecordStrings.Count(), 0);
}

TEST(AckNotesAndTrailers, ForeignSegmentIsLeftAlone) {
    // An AK4 does follow here, but the reader must not skip the AK3 to reach it. What it cannot
    // take stays the current segment, and the object stays empty.
    auto ak4 = readAck<segAK4>({"AK3*NM1*8", "AK4*1"}, "AK2/AK3");
    EXPECT_EQ(ak4.left, "AK3");
    EXPECT_FALSE(ak4.seg->present());
    // With nothing read, building the nodes reports false and adds no row.
    EXPECT_FALSE(describe(*ak4.seg).result);
    EXPECT_EQ(describe(*ak4.seg).nodes.Count(), 0);
    auto ak5 = readAck<segAK5>({"AK2*837*0001"}, "AK2");
    EXPECT_EQ(ak5.left, "AK2");
    EXPECT_FALSE(ak5.seg->present());
    auto ak9 = readAck<segAK9>({"SE*1*0001"}, "H_TS");
    EXPECT_EQ(ak9.left, "SE");
    EXPECT_FALSE(ak9.seg->present());
}

TEST(AckSetTrailer, SyntaxErrorSlotsAndRows) {
    struct Case {
        // count is the position of the last code, not the number of codes filled: AK5*R**5 has its
        // only code in the second slot, so count is 2 and the empty first slot gets a row of its
        // own with six question marks.
        const char* text;
        long count;
        std::vector<std::string> codes;  // AK502..AK506
        std::string dump;
    } cases[] = {
        {"AK5*A", 0, {"", "", "", "", ""}, "NODE1 [10] AK2 \"AK5  Accepted\" -99\n"},
        {"AK5*R*5", 1, {"5", "", "", "", ""},
         "NODE1 [10] AK2 \"AK5  Rejected\" -99\n"
         "  NODE2 [8] AK2 \"_AK5  One or More Segments in Error\" -99\n"},
        {"AK5*R**5", 2, {"", "5", "", "", ""},
         "NODE1 [10] AK2 \"AK5  Rejected\" -99\n"
         "  NODE2 [8] AK2 \"_AK5  ??????\" -99\n"
         "  NODE3 [8] AK2 \"_AK5  One or More Segments in Error\" -99\n"},
        {"AK5*Z*****5", 5, {"", "", "", "", "5"},
         "NODE1 [10] AK2 \"AK5  ???Z???\" -99\n"
         "  NODE2 [8] AK2 \"_AK5  ??????\" -99\n"
         "  NODE3 [8] AK2 \"_AK5  ??????\" -99\n"
         "  NODE4 [8] AK2 \"_AK5  ??????\" -99\n"
         "  NODE5 [8] AK2 \"_AK5  ??????\" -99\n"
         "  NODE6 [8] AK2 \"_AK5  One or More Segments in Error\" -99\n"},
        {"AK5*", 0, {"", "", "", "", ""}, "NODE1 [10] AK2 \"AK5  ??????\" -99\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = readAck<segAK5>({c.text}, "AK2");
        segAK5& ak5 = *r.seg;
        EXPECT_EQ(ak5.fncSyntaxErrCount(), c.count);
        const std::vector<std::string> got = {ak5.AK502(), ak5.AK503(), ak5.AK504(), ak5.AK505(), ak5.AK506()};
        EXPECT_EQ(got, c.codes);
        // Slot i is element AK50(i+1): slot 1 is AK502 and slot 5 is AK506. The vector starts at
        // 0, hence i - 1.
        for (long i = 1; i <= 5; ++i) EXPECT_EQ(ak5.fncGET_SyntaxErrByIdx(i), c.codes[static_cast<size_t>(i - 1)]);
        Described d = describe(ak5);
        EXPECT_EQ(d.dump(), c.dump);
        // The rows for syntax errors are made for display only; the trailer still counts as one
        // segment however many codes it has.
        EXPECT_EQ(ak5.fncRecordCount(), 1);
    }
    // the record text of a row: label, separator, code, terminator
    auto r = readAck<segAK5>({"AK5*R**5"}, "AK2");
    Described d = describe(*r.seg);
    // Row 1 is the trailer itself, so slot 1 is row 2 and slot 2 is row 3. The empty slot still
    // gets its separator and terminator.
    EXPECT_EQ(d.node(2).RecordString, "_AK5*~");
    EXPECT_EQ(d.node(3).RecordString, "_AK5*5~");
    EXPECT_EQ(d.node(3).RecordType(), "_AK5");
}

TEST(AckSetTrailer, SlotsByIndex) {
    segAK5 t;
    EXPECT_EQ(t.fncSyntaxErrCount(), 0);
    // Slots run from 1 to 5. Reading outside that range gives an empty text and does not throw.
    for (long i : {0L, 6L, 255L}) EXPECT_EQ(t.fncGET_SyntaxErrByIdx(i), "");
    // A write outside the range is dropped, and the count stays at 0.
    t.prcSET_SyntaxErrByIdx(6, "1");
    EXPECT_EQ(t.fncSyntaxErrCount(), 0);
    // Writing slot 4 first raises the count to 4 at once; slots 1 to 3 then exist but are empty.
    t.prcSET_SyntaxErrByIdx(4, "1");
    EXPECT_EQ(t.fncSyntaxErrCount(), 4);
    EXPECT_EQ(t.AK505(), "1");
    EXPECT_EQ(t.AK502(), "");
    segAK5 e;
    // Storing an empty text raises the count as well, so through this setter the count follows the
    // highest slot written, whether or not it holds a code.
    e.prcSET_SyntaxErrByIdx(2, "");
    EXPECT_EQ(e.fncSyntaxErrCount(), 2);
    EXPECT_EQ(e.fncGET_SyntaxErrByIdx(4), "");
    // the empty trailer lists nothing and reports success
    segAK5 empty;
    // ok starts as false, so the check below passes only if the call really reported success.
    bool ok = false;
    EXPECT_EQ(listed(empty, &ok), "");
    EXPECT_TRUE(ok);
}

TEST(AckSetTrailer, RebuildKeepsPositions) {
    auto r = readAck<segAK5>({"AK5*E**3"}, "AK2");
    // The trailer was read with codes up to AK503. Setting AK505 leaves a gap at AK504, and the
    // rebuild must keep that place empty: E, nothing, 3, nothing, 1.
    r.seg->AK505("1");
    r.seg->prcSetRecordStrings();
    EXPECT_EQ(r.seg->ownText(), "AK5*E**3**1~");
    segAK5 fresh;
    fresh.AK501 = "A";
    fresh.prcSetRecordStrings();
    EXPECT_EQ(fresh.ownText(), "AK5*A~");
}

TEST(AckGroupTrailer, CountRowsAndSyntaxErrorRows) {
    // Each dump has the trailer's row, three rows for the counts AK902 to AK904, and then one row
    // for each slot up to the last code. An absent count keeps its row with nothing after the
    // equals sign, as AK9*A shows. In AK9*Z*1*1*1***5 the code stands in the third slot, so two
    // rows with question marks come before it.
    struct Case {
        const char* text;
        long count;
        std::vector<std::string> codes;  // AK905..AK909
        std::string dump;
    } cases[] = {
        {"AK9*A*1*1*1", 0, {"", "", "", "", ""},
         "NODE1 [9] H_TS \"AK9  Accepted\" -99\n"
         "  NODE2 [8] H_TS \"TranSets Included = 1\" -99\n"
         "  NODE3 [8] H_TS \"TranSets Recieved = 1\" -99\n"
         "  NODE4 [8] H_TS \"TranSets Accepted = 1\" -99\n"},
        {"AK9*A", 0, {"", "", "", "", ""},
         "NODE1 [9] H_TS \"AK9  Accepted\" -99\n"
         "  NODE2 [8] H_TS \"TranSets Included = \" -99\n"
         "  NODE3 [8] H_TS \"TranSets Recieved = \" -99\n"
         "  NODE4 [8] H_TS \"TranSets Accepted = \" -99\n"},
        {"AK9*P*3*3*2*5", 1, {"5", "", "", "", ""},
         "NODE1 [9] H_TS \"AK9  Partially Accepted, At Least One Transaction Set Was Rejected\" -99\n"
         "  NODE2 [8] H_TS \"TranSets Included = 3\" -99\n"
         "  NODE3 [8] H_TS \"TranSets Recieved = 3\" -99\n"
         "  NODE4 [8] H_TS \"TranSets Accepted = 2\" -99\n"
         "  NODE5 [8] H_TS \"_AK9  Number of Included Transaction Sets Does Not Match Actual Count\" -99\n"},
        {"AK9*Z*1*1*1***5", 3, {"", "", "5", "", ""},
         "NODE1 [9] H_TS \"AK9  ???Z???\" -99\n"
         "  NODE2 [8] H_TS \"TranSets Included = 1\" -99\n"
         "  NODE3 [8] H_TS \"TranSets Recieved = 1\" -99\n"
         "  NODE4 [8] H_TS \"TranSets Accepted = 1\" -99\n"
         "  NODE5 [8] H_TS \"_AK9  ??????\" -99\n"
         "  NODE6 [8] H_TS \"_AK9  ??????\" -99\n"
         "  NODE7 [8] H_TS \"_AK9  Number of Included Transaction Sets Does Not Match Actual Count\" -99\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The SE behind the trailer must be handed back, since it belongs to the transaction set
        // and not to the group response.
        auto r = readAck<segAK9>({c.text, "SE*1*0001"}, "H_TS");
        segAK9& ak9 = *r.seg;
        EXPECT_EQ(r.left, "SE");
        EXPECT_EQ(ak9.fncSyntaxErrCount(), c.count);
        const std::vector<std::string> got = {ak9.AK905(), ak9.AK906(), ak9.AK907(), ak9.AK908(), ak9.AK909()};
        EXPECT_EQ(got, c.codes);
        EXPECT_EQ(describe(ak9).dump(), c.dump);
        EXPECT_TRUE(ak9.HIPAAErrors.Count() == 0);
    }
    auto r = readAck<segAK9>({"AK9*R*2*2*0*1*2*3*4*5"}, "H_TS");
    EXPECT_EQ(r.seg->fncSyntaxErrCount(), 5);
    Described d = describe(*r.seg);
    // Nine rows: the trailer, three counts and five syntax errors.
    ASSERT_EQ(d.nodes.Count(), 9);
    // A count row has no code to carry, so its record text holds the caption behind the label.
    EXPECT_EQ(d.node(2).RecordString, "_AK9*TranSets Included = 2~");
    EXPECT_EQ(d.node(2).RecordType(), "_AK9");
    // The first four rows are the trailer and its counts, so code i stands in row 4 + i.
    for (long i = 1; i <= 5; ++i) EXPECT_EQ(d.node(4 + i).RecordString, "_AK9*" + std::to_string(i) + "~");
}

TEST(AckGroupTrailer, SlotsByIndexAndRebuild) {
    segAK9 t;
    for (long i : {0L, 6L}) EXPECT_EQ(t.fncGET_SyntaxErrByIdx(i), "");
    // Slot 3 is AK907, as the slots start at AK905. The counts AK902 to AK904 lie outside the
    // slots and are not touched by the index.
    t.prcSET_SyntaxErrByIdx(3, "4");
    EXPECT_EQ(t.fncSyntaxErrCount(), 3);
    EXPECT_EQ(t.AK907(), "4");
    EXPECT_EQ(t.AK905(), "");
    t.AK901 = "E";
    t.prcSetRecordStrings();
    EXPECT_EQ(t.ownText(), "AK9*E******4~");  // AK907 at its own position

    auto r = readAck<segAK9>({"AK9*A*1*1*1"}, "H_TS");
    // The trailer was read without any code, so the rebuilt text has to grow by one element behind
    // AK904.
    r.seg->AK905("2");
    r.seg->prcSetRecordStrings();
    EXPECT_EQ(r.seg->ownText(), "AK9*A*1*1*1*2~");
}
