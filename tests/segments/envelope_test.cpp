/*
 * Parses short X12 interchanges and checks the ISA, GS and ST envelopes around them, then checks
 * single segments on their own. The Interchange tests take the constant groups below, alter a
 * copy, and pass the list through interchange(), which adds the ISA and, unless told false, the
 * closing IEA. parseText then yields the segment tree under isa, the flat node list behind dump(),
 * and the messages the notifier recorded. Most of the later Envelope tests skip that path and feed
 * one record to one segment through a ParseContext whose delimiters they set by hand. Exact counts
 * and node keys depend on the constant groups, so a segment added there shifts many expected
 * values.
 */
#include <gtest/gtest.h>

#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {
// Six segments, and SE01 is 4 because the count runs from ST to SE inclusive: ST, BHT, HL, SE.
// Tests address entries by position (front is the GS, second the ST, back the GE), so the order
// matters.
const std::vector<std::string> kGroup1 = {"GS*HS*SENDER*RECEIVER*20070315*1230*1*X*004010X092A1",
                                           "ST*270*0001", "BHT*0022*13*10001234*20070315*1319", "HL*1**20*0",
                                           "SE*4*0001", "GE*1*1"};
// Five segments: there is no HL, hence SE01 is 3. Its control numbers (GS06 2, ST02 0002) differ
// from those of the first group, so a test can tell which group a value came from.
const std::vector<std::string> kGroup2 = {"GS*HS*SENDER*RECEIVER*20070315*1230*2*X*004010X092A1",
                                           "ST*270*0002", "BHT*0022*13*10001235*20070315*1319", "SE*3*0002",
                                           "GE*1*2"};
// Takes the first list by value, so the shared constants stay as they are while the copy grows.
std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

TEST(Interchange, TwoGroupsParseDescribeAndCount) {
    auto p = parseText(interchange(cat(kGroup1, kGroup2)));
    EXPECT_TRUE(p->described);
    EXPECT_TRUE(p->notifier.messages.empty());
    // Slot 0 is an empty placeholder, so entries count from 1. IDs are padded on the left to three
    // characters, and children that may repeat carry their running number: " GS2" but "IEA".
    EXPECT_EQ(p->isa->SegmentOrderArray(), (StringArray{"", " GS1", " GS2", "IEA"}));
    EXPECT_EQ(p->isa->FunctionalGroups.Count(), 2);
    // 13 is the ISA, six segments of the first group, five of the second, and the IEA.
    EXPECT_EQ(p->isa->fncRecordCount(), 13);
    EXPECT_EQ(p->isa->LoopID, "L_ISA");
    // Keys run on through the whole interchange and the indent shows the parent. Trailers stand
    // beside their opener, not beneath it: SE (NODE15) is at the depth of ST (NODE11), and IEA
    // (NODE27) at that of ISA. Lines starting with "_" are details of the segment above them and
    // add to the keys but not to the record count. The IEA says one group where two are present,
    // and the notifier still stays empty.
    EXPECT_EQ(p->dump(),
              "NODE1 [1] L_ISA \"Interchange Header\" -99\n"
              "  NODE2 [8] L_ISA \"_ISA05/06  Sender Mutually Defined = SUBMITTER      \" -99\n"
              "  NODE3 [8] L_ISA \"_ISA07/08  Receiver Mutually Defined = RECEIVER       \" -99\n"
              "  NODE4 [8] L_ISA \"_ISA09/10  Date/Time = 03/15/07  12:30\" -99\n"
              "  NODE5 [8] L_ISA \"_ISA13  Control Nbr = 000000905\" -99\n"
              "  NODE6 [2] L_GS \"GS  Eligibility, Coverage, or Benefit Inquiry (270)\" -99\n"
              "    NODE7 [8] L_GS \"_GS02  Sender Code = SENDER\" -99\n"
              "    NODE8 [8] L_GS \"_GS03  Receiver Code = RECEIVER\" -99\n"
              "    NODE9 [8] L_GS \"_GS04/05  Date/Time = 03/15/07  12:30\" -99\n"
              "    NODE10 [8] L_GS \"_GS06  Control Nbr = 1\" -99\n"
              "    NODE11 [3] H_TS \"ST  TranSet Header (270 - Health Care Eligibility Benefit Inquiry)\" -99\n"
              "      NODE12 [8] H_TS \"_ST02  Contol Nbr = 0001\" -99\n"
              "      NODE13 [5] H_TS \"BHT  TranSet Purpose = Request  CreateDate = 03/15/07  CreateTime = 13:19\" -99\n"
              "      NODE14 [4] 2000A \"HL  Hierarchical Level  -  Information Source\" -99\n"
              "    NODE15 [3] H_TS \"SE  Transaction Set Trailer  SegmentCnt = 4  CtlNbr = 0001\" -99\n"
              "  NODE16 [2] L_GS \"GE  Group Trailer  TranSetCnt = 1  CtlNbr = 1\" -99\n"
              "  NODE17 [2] L_GS \"GS  Eligibility, Coverage, or Benefit Inquiry (270)\" -99\n"
              "    NODE18 [8] L_GS \"_GS02  Sender Code = SENDER\" -99\n"
              "    NODE19 [8] L_GS \"_GS03  Receiver Code = RECEIVER\" -99\n"
              "    NODE20 [8] L_GS \"_GS04/05  Date/Time = 03/15/07  12:30\" -99\n"
              "    NODE21 [8] L_GS \"_GS06  Control Nbr = 2\" -99\n"
              "    NODE22 [3] H_TS \"ST  TranSet Header (270 - Health Care Eligibility Benefit Inquiry)\" -99\n"
              "      NODE23 [8] H_TS \"_ST02  Contol Nbr = 0002\" -99\n"
              "      NODE24 [5] H_TS \"BHT  TranSet Purpose = Request  CreateDate = 03/15/07  CreateTime = 13:19\" -99\n"
              "    NODE25 [3] H_TS \"SE  Transaction Set Trailer  SegmentCnt = 3  CtlNbr = 0002\" -99\n"
              "  NODE26 [2] L_GS \"GE  Group Trailer  TranSetCnt = 1  CtlNbr = 2\" -99\n"
              "NODE27 [1] L_ISA \"IEA  Interchange Trailer  GroupCnt = 1  CtlNbr = 000000905\" -99\n");
    // The record strings hold one text per segment with its terminator, in file order here: item 1
    // is the ISA, so item 2 is the first GS.
    colRecordStrings texts;
    EXPECT_TRUE(p->isa->fncGET_RECORD_STRINGS(texts));
    ASSERT_EQ(texts.Count(), 13);
    EXPECT_EQ(texts.Item(2L).Record, kGroup1[0] + "~");
    EXPECT_EQ(texts.Item(13L).Record, "IEA*1*000000905~");
}

// A group whose GE is missing ends at the next GS, which opens the next
// group (it does not read the rest of the file inside the first); an IEA
// ahead of its group's GE is out of order where it stands, and the GE after
// it still closes the group.
TEST(Interchange, GroupWithoutItsTrailerAndTrailersSwapped) {
    // Dropping the last entry removes the GE, so the second GS comes straight after an SE. The
    // total is 5 + 5 + 2 = 12.
    std::vector<std::string> noGe = kGroup1;
    noGe.pop_back();
    auto p = parseText(interchange(cat(noGe, kGroup2)));
    EXPECT_EQ(p->isa->SegmentOrderArray(), (StringArray{"", " GS1", " GS2", "IEA"}));
    ASSERT_EQ(p->isa->FunctionalGroups.Count(), 2);
    EXPECT_EQ(p->isa->FunctionalGroups.Item(1).GS06, "1");
    EXPECT_EQ(p->isa->FunctionalGroups.Item(1).TransactionSets.Count(), 1);
    EXPECT_EQ(p->isa->FunctionalGroups.Item(2).GS06, "2");
    EXPECT_EQ(p->isa->FunctionalGroups.Item(2).TransactionSets.Count(), 1);
    EXPECT_EQ(p->isa->fncRecordCount(), 12);

    // Inserting before the last entry gives SE, IEA, GE. The body now brings its own IEA, so
    // interchange() is told not to add another, which would raise a repeat finding as well. Eight
    // segments: the ISA, the six of the group, and the IEA.
    std::vector<std::string> swapped = kGroup1;
    swapped.insert(swapped.end() - 1, "IEA*1*000000905");
    p = parseText(interchange(swapped, false));
    ASSERT_EQ(p->isa->FunctionalGroups.Count(), 1);
    EXPECT_TRUE(p->isa->FunctionalGroups.Item(1).SegmentGE.found());
    ASSERT_TRUE(p->isa->SegmentIEA.found());
    EXPECT_EQ(p->isa->SegmentIEA.found()->HIPAAErrors.Count(), 1);
    EXPECT_EQ(p->isa->SegmentIEA.found()->HIPAAErrors.Item(1).ErrDescription, "Segment Out Of Order");
    EXPECT_EQ(p->isa->fncRecordCount(), 8);
}

// What stands in a group ahead of its first ST is kept by the group with its
// finding, as what stands between two sets, and the parse reads on; an ST
// written twice over, and a second GE or IEA, is a repeat.
TEST(Interchange, SegmentsAheadOfTheFirstSetAndRepeatedEnvelopeSegments) {
    // The ZZZ lands between GS and ST, so the finding belongs to the group and the interchange's
    // own list stays empty. The stray segment still counts: 8 + 1 = 9.
    std::vector<std::string> body = kGroup1;
    body.insert(body.begin() + 1, "ZZZ*1");
    auto p = parseText(interchange(body));
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
    segGS& gs = p->isa->FunctionalGroups.Item(1);
    EXPECT_EQ(gs.TransactionSets.Count(), 1);
    EXPECT_TRUE(gs.SegmentGE.found());
    EXPECT_TRUE(p->isa->SegmentIEA.found());
    EXPECT_NE(p->dump().find("L_GS \"<Error> ZZZ*1~: Unable to identify this Segment ID Code as typed\""), std::string::npos);
    EXPECT_EQ(p->isa->fncRecordCount(), 9);

    // The copy lands right behind its original, giving GS, GS, ST or GS, ST, ST. A GS directly
    // after a GS is a repeat within one group, unlike a GS that follows a complete set, which
    // opens a new group. The BHT behind the copy must still reach the set.
    for (size_t at : {0, 1}) {
        body = kGroup1;
        body.insert(body.begin() + at + 1, body[at]);
        p = parseText(interchange(body));
        ASSERT_EQ(p->isa->FunctionalGroups.Count(), 1);
        ASSERT_EQ(p->isa->FunctionalGroups.Item(1).TransactionSets.Count(), 1);
        EXPECT_TRUE(firstSet(*p).SegmentBHT->present());
        const std::string id = at == 0 ? "GS" : "ST";
        EXPECT_NE(p->dump().find("<Error> " + id + ": Segment Repeat Count Exceeded"), std::string::npos) << id;
        EXPECT_EQ(p->dump().find("Required Field Missing"), std::string::npos) << id;
    }

    for (const char* again : {"GE*1*1", "IEA*1*000000905"}) {
        SCOPED_TRACE(again);
        // (the IEA the interchange ends with follows: the given one is the first)
        p = parseText(interchange(cat(kGroup1, {again})));
        const std::string id = std::string(again).substr(0, std::string(again).find('*'));
        EXPECT_NE(p->dump().find("<Error> " + id + ": Segment Repeat Count Exceeded"), std::string::npos);
    }
}

TEST(Interchange, ControlNumberMismatchesGoThroughTheNotifier) {
    // Control numbers are compared as text, so 0001 does not match 1 and 905 does not match
    // 000000905, although the numbers are equal. The group's message comes before the
    // interchange's, as its trailer is read first.
    std::vector<std::string> body = kGroup1;
    body.back() = "GE*1*0001";
    auto p = parseText(interchange(body, false) + "IEA*1*905~");
    ASSERT_EQ(p->notifier.messages.size(), 2u);
    EXPECT_EQ(p->notifier.messages[0].first, "GS_LOOP Error");
    EXPECT_EQ(p->notifier.messages[0].second, "Group Control Numbers do not match. GS06=1  GE02=0001");
    EXPECT_EQ(p->notifier.messages[1].first, "ISA_Loop Error");
    EXPECT_EQ(p->notifier.messages[1].second, "Interchange Control Numbers do not match. ISA13=000000905  IEA02=905");

    // an IEA without terminator at the very end still has its IEA02
    auto q = parseText(interchange(kGroup1, false) + "IEA*1*000000905");
    EXPECT_TRUE(q->notifier.messages.empty());
    EXPECT_TRUE(q->isa->SegmentIEA->present());
}

TEST(Interchange, TA1MissingIeaUnknownSegmentsAndSecondInterchange) {
    // The TA1 stands between the ISA and the first GS. The ISA and its four detail lines take
    // NODE1 to NODE5, which makes the TA1 NODE6. It is counted as a record (9) but left out of the
    // listed texts (8).
    auto ta1 = parseText(interchange(cat({"TA1*000000905*070315*1230*A*000"}, kGroup1)));
    EXPECT_EQ(ta1->isa->SegmentOrderArray()[1], "TA1");
    EXPECT_EQ(ta1->isa->fncRecordCount(), 9);
    const clsRecordNode& n = ta1->nodes.Item("NODE6");
    EXPECT_EQ(n.NodeType(), 21);
    EXPECT_EQ(n.ParentKey, "NODE1");
    EXPECT_EQ(n.Description, "TA1  000000905:070315:1230  Received and Have No Errors.  No error");
    colRecordStrings texts;
    ta1->isa->fncGET_RECORD_STRINGS(texts);
    EXPECT_EQ(texts.Count(), 8);  // the TA1 is not listed with the interchange

    auto noIea = parseText(interchange(kGroup1, false));
    EXPECT_TRUE(noIea->notifier.messages.empty());
    EXPECT_EQ(noIea->dump().find("IEA"), std::string::npos);

    // Here the ZZZ follows the GE, outside any group, and that ends the parse, whereas one inside
    // a group is kept and reading goes on. The finding's source is the whole segment text with its
    // terminator.
    auto unknown = parseText(interchange(cat(kGroup1, {"ZZZ*1"})));
    ASSERT_EQ(unknown->isa->HIPAAErrors.Count(), 1);
    const clsHIPAAError& e = unknown->isa->HIPAAErrors.Item(1);
    EXPECT_EQ(e.ErrSource, "ZZZ*1~");
    EXPECT_EQ(e.ErrDescription, "Unable to identify this Segment ID Code as typed");
    EXPECT_EQ(e.ErrLevel, -1);
    EXPECT_EQ(e.ErrType, -1);
    EXPECT_EQ(e.ErrSeverity, 0);
    EXPECT_FALSE(unknown->isa->SegmentIEA->present());  // the parse ended at the unknown segment

    // After the IEA a second ISA is treated like an unknown segment, so the second group is never
    // read into the tree.
    auto second = parseText(interchange(kGroup1) + interchange(kGroup2));
    ASSERT_EQ(second->isa->HIPAAErrors.Count(), 1);
    EXPECT_EQ(second->isa->HIPAAErrors.Item(1).ErrSource, kIsa);
    EXPECT_EQ(second->isa->FunctionalGroups.Count(), 1);
    EXPECT_NE(second->dump().find("\"<Error> " + kIsa + ": Unable to identify this Segment ID Code as typed\" 0"),
              std::string::npos);
    // an ST outside any group
    auto stray = parseText(interchange({"ST*270*0001"}));
    EXPECT_EQ(stray->isa->HIPAAErrors.Item(1).ErrSource, "ST*270*0001~");
}

TEST(Interchange, RepeatedSingleChildIsKeptShownAndCounted) {
    std::vector<std::string> body = kGroup1;
    // Both GEs stay in the order list, the count and the texts, while the arrow operator reaches
    // the latest one. Each GE02 is compared with GS06 = 1: the first matches, the second (2) gives
    // the single message.
    body.push_back("GE*1*2");
    auto p = parseText(interchange(body));
    segGS& gs = p->isa->FunctionalGroups.Item(1);
    EXPECT_EQ(gs.SegmentGE.occurrences(), 2);
    EXPECT_EQ(gs.SegmentGE->GE02, "2");  // the latest
    EXPECT_EQ(gs.SegmentOrderArray(), (StringArray{"", " ST1", " GE", " GE"}));
    EXPECT_EQ(p->isa->fncRecordCount(), 9);
    std::string d = p->dump();
    EXPECT_NE(d.find("CtlNbr = 1\" -99"), std::string::npos);
    EXPECT_NE(d.find("TranSetCnt = 1  CtlNbr = 2\""), std::string::npos);
    ASSERT_EQ(p->notifier.messages.size(), 1u);  // only the second GE differs from GS06
    colRecordStrings texts;
    p->isa->fncGET_RECORD_STRINGS(texts);
    EXPECT_EQ(texts.Count(), 9);
}

TEST(Interchange, NotAnInterchange) {
    // IDs are case sensitive, so "isa" is not taken. Reading such text still returns an object,
    // which then refuses to build nodes; a file that cannot be found returns null instead.
    RecordingNotifier n;
    ParseContext ctx(n);
    auto isa = fncReadText(ctx, "isa*00*lower case~GS*X~");
    colRecordNodes nodes;
    EXPECT_FALSE(isa->fncCreateNodeInfo(nodes, ""));
    EXPECT_EQ(nodes.Count(), 0);
    ParseContext ctx2;
    EXPECT_EQ(fncReadFile(ctx2, fixture("missing.x12")), nullptr);
}

TEST(Envelope, ElementChecksFindingsAndErrorRows) {
    // element checks only with ValidateSyntax 1
    std::vector<std::string> body = {"GS*HS*SENDER*RECEIVER*20070315*1230*A1*X*004010X092A1", "ST*270*001",
                                     "BHT*00*13*1*20070315*1319", "SE*3*001", "GE*1*A1"};
    // GS06 and GE02 are both A1, so they agree and only the numeric check objects. The 001 in ST02
    // and SE02 is one character short of the minimum of four.
    auto p = parseText(interchange(body));
    segGS& gs = p->isa->FunctionalGroups.Item(1);
    ASSERT_GE(gs.HIPAAErrors.Count(), 1);
    EXPECT_EQ(gs.HIPAAErrors.Item(1).ErrSource, "GS06");
    EXPECT_EQ(gs.HIPAAErrors.Item(1).ErrDescription, "Value Is Not Numeric");
    segST& st = gs.TransactionSets.Item(1);
    ASSERT_EQ(st.HIPAAErrors.Count(), 1);  // ST02 of three characters
    EXPECT_EQ(st.HIPAAErrors.Item(1).ErrDescription, "Minimum Element Length Not Met");
    EXPECT_EQ(st.SegmentBHT->HIPAAErrors.Item(1).ErrSource, "BHT01");
    EXPECT_EQ(st.SegmentSE->HIPAAErrors.Item(1).ErrSource, "SE02");
    // the ST node carries the texts of its findings; others say "Errors Detected"
    const clsRecordNode& stNode = p->nodes.Item("NODE12");
    // In a clean interchange the ST is NODE11; the error row of the GS ahead of it moves it to
    // NODE12.
    EXPECT_EQ(stNode.Description, "ST  TranSet Header (270 - Health Care Eligibility Benefit Inquiry)");
    EXPECT_EQ(stNode.ErrorSeverity(), -2);
    EXPECT_EQ(stNode.ErrorDescription(), "Minimum Element Length Not Met");
    EXPECT_EQ(p->nodes.Item("NODE6").ErrorDescription(), "Errors Detected");
    // an error row: record text and caption, under its segment's node
    const clsRecordNode& row = p->nodes.Item(stNode.GetChildKey(1));
    // Child keys count from 0, unlike the collections: child 0 is the _ST02 line and child 1 the
    // error row.
    EXPECT_EQ(row.NodeType(), 18);
    EXPECT_EQ(row.ErrorSeverity(), 4);
    EXPECT_EQ(row.RecordString, "_Error ST02*Minimum Element Length Not Met~");
    EXPECT_EQ(row.Description, "<Error> ST02: Minimum Element Length Not Met");
    EXPECT_EQ(p->nodes.fncGET_ParentHeaderKey(row.Key()), "NODE12");
    // a component separator in a finding's text becomes "." in the row's record text only
    st.HIPAAErrors.Item(1).ErrDescription = "a:b";
    // Nodes are built afresh from the ST alone, so item 1 is the ST, item 2 its _ST02 line and
    // item 3 the error row.
    colRecordNodes again;
    st.fncCreateNodeInfo(again, "");
    EXPECT_EQ(again.Item(3L).RecordString, "_Error ST02*a.b~");
    EXPECT_EQ(again.Item(3L).Description, "<Error> ST02: a:b");

    auto off = parseText(interchange(body), 0);
    EXPECT_EQ(off->isa->FunctionalGroups.Item(1).HIPAAErrors.Count(), 0);
    EXPECT_EQ(off->isa->FunctionalGroups.Item(1).TransactionSets.Item(1).HIPAAErrors.Count(), 0);
}

TEST(Envelope, CaptionsOfTheLeafSegments) {
    // No ISA is read here to supply the delimiters, so they are set by hand. The reader is opened
    // on empty text so that nothing follows the one record, and the record is a local copy because
    // parse takes it as a changeable string.
    ParseContext ctx;
    ctx.delims = Delimiters{'*', ':', '~'};
    auto leaf = [&](auto& seg, const std::string& text) {
        std::string rec = text;
        ctx.reader.openText("");
        seg.parse(ctx, rec);
        colRecordNodes nodes;
        seg.fncCreateNodeInfo(nodes, "");
        return nodes.Item(1L).Description.str();
    };
    segBHT bht;
    EXPECT_EQ(leaf(bht, "BHT*0019*18*0123*20050315*1023*CH~"),
              "BHT  TranSet Purpose = Reissue  Chargeable  CreateDate = 03/15/05  CreateTime = 10:23");
    segBHT bht2;
    // A code without a known text is shown between question marks, and an absent date or time
    // drops its caption part. An empty code, as in the TA1 below, leaves just the six question
    // marks.
    EXPECT_EQ(leaf(bht2, "BHT*0019*99~"), "BHT  TranSet Purpose = ???99???");
    segBGN bgn;
    EXPECT_EQ(leaf(bgn, "BGN*15*1*20070315~"), "BGN  Purpose = Re-Submission");
    segBPR bpr;
    EXPECT_EQ(leaf(bpr, "BPR*I*0*C*NON~"), "BPR  Use = Remittance Information Only  Total Payment = $0.00");
    segBPR bpr2;
    // Amounts get thousands separators and two decimals, with the half cent rounded up: 1234.505
    // becomes $1,234.51. Negative amounts go in parentheses, and text that is no number comes back
    // as it was.
    EXPECT_EQ(leaf(bpr2, "BPR*C*1234.505*C~"), "BPR  Use = Payment Accompanies Remit Advice  Total Payment = $1,234.51");
    segTA1 ta1;
    EXPECT_EQ(leaf(ta1, "TA1*000000905*070315*1230*X~"), "TA1  000000905:070315:1230  ???X???  ??????");
    segSE se;
    EXPECT_EQ(leaf(se, "SE*25~"), "SE  Transaction Set Trailer  SegmentCnt = 25  CtlNbr = ");
    EXPECT_EQ(formatCurrency("-5"), "($5.00)");
    EXPECT_EQ(formatCurrency("abc"), "abc");
    // a segment of another ID is not taken
    segGE ge;
    std::string gs = "GS*HC~";
    ctx.reader.openText("");
    // The record must come back unchanged, because a segment that consumed a foreign ID would lose
    // it for the one it belongs to.
    ge.prcGE_LOOP(ctx, gs);
    EXPECT_EQ(gs, "GS*HC~");
    EXPECT_EQ(ge.fncRecordCount(), 0);
}

TEST(Envelope, RebuildKeepsEveryElementAtItsPosition) {
    ParseContext ctx;
    ctx.delims = Delimiters{'*', ':', '~'};
    ctx.reader.openText("");
    segBGN bgn;
    std::string rec = "BGN*00*12345*20070315*1200****2~";
    bgn.prcBGN_LOOP(ctx, rec);
    // Changing a property leaves the stored text alone until prcSetRecordStrings rebuilds it.
    // Elements 5 to 7 are empty, and their separators must survive or the 2 would slip out of
    // position 8.
    bgn.BGN02 = "999";
    bgn.prcSetRecordStrings();
    EXPECT_EQ(bgn.ownText(), "BGN*00*999*20070315*1200****2~");

    segBGN seven;  // element 7 is not modelled but stays
    rec = "BGN*00*1*20070315*1200***X*2~";
    seven.prcBGN_LOOP(ctx, rec);
    seven.prcSetRecordStrings();
    EXPECT_EQ(seven.ownText(), "BGN*00*1*20070315*1200***X*2~");

    segSE se;  // built from properties only
    se.SE01 = "5";
    // Without a parsed record the text ends at the last filled element, so no separator is written
    // for the empty SE02. With no property set there is no record at all.
    se.prcSetRecordStrings();
    EXPECT_EQ(se.ownText(), "SE*5~");
    segSE empty;
    empty.prcSetRecordStrings();
    EXPECT_EQ(empty.RecordStrings.Count(), 0);
    segBHT bht;  // trailing empty elements that were read stay, at their positions
    rec = "BHT*0019*00**20070315**~";
    bht.prcBHT_LOOP(ctx, rec);
    bht.prcSetRecordStrings();
    EXPECT_EQ(bht.ownText(), "BHT*0019*00**20070315**~");
}
