// The detail segments inside whole interchanges: under the transaction set
// headers and under hierarchical levels, with their loop IDs, order items,
// nodes, segment texts and counts.
#include <gtest/gtest.h>

#include "segments/common/leaf.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// One group holding one transaction set of the given body; SE01 counts it.
std::string oneSet(const std::string& st01, const std::vector<std::string>& body) {
    // The group stays HC with GS08 004010X098A1 whatever the set type, so an 837 here without a
    // usable header REF*87 is read as professional.
    return velmora::test::oneSet(st01, body, "HC", "004010X098A1");
}


// The segment texts of a set in the order its listing gives them.
std::vector<std::string> textsOf(segST& st) {
    // Collects into a fresh list and copies only the raw record text, which lets the tests compare
    // a whole set with a plain vector.
    colRecordStrings texts;
    EXPECT_TRUE(st.fncGET_RECORD_STRINGS(texts));
    std::vector<std::string> out;
    for (long i = 1; i <= texts.Count(); ++i) out.push_back(texts.Item(i).Record);
    return out;
}

// The dump's lines below the ST node, without their keys.
std::string setLines(const Parsed& p) {
    std::string out;
    // Tells whether the current line lies inside a set. The ST line switches it on and is itself
    // kept; the SE or GE line switches it off and is left out.
    bool in = false;
    size_t pos = 0;
    const std::string d = p.dump();
    while (pos < d.size()) {
        size_t e = d.find('\n', pos);
        std::string line = d.substr(pos, e - pos);
        pos = e + 1;
        if (line.find("[3] H_TS \"ST") != std::string::npos) in = true;
        else if (line.find("[2] L_GS \"GE") != std::string::npos || line.find("\"SE  ") != std::string::npos) in = false;
        if (!in) continue;
        size_t key = line.find("NODE");
        // Cuts from NODE through the next blank, so a line such as "    NODE5 [3] H_TS" becomes "
        // [3] H_TS". The indent before the key survives and still shows the depth, while
        // renumbered keys cannot break a comparison.
        out += line.substr(0, key) + line.substr(line.find(' ', key) + 1) + "\n";
    }
    return out;
}

}  // namespace

// Follows one well-formed claim header through the loop IDs, order items, counts, dump and
// listing. The REF*87 stands ahead of the first HL, where it can still choose the guide for the
// levels.
TEST(DetailInFiles, ClaimHeaderReferenceSelectsTheGuide) {
    auto p = parseText(oneSet("837", {"BHT*0019*00*0123*20070315*1230*CH", "REF*87*004010X098A1", "HL*1**20*1",
                                      "CUR*85*USD", "HL*2*1*22*0"}));
    segST& st = firstSet(*p);
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);  // nothing left unidentified
    EXPECT_TRUE(p->isa->SegmentIEA->present());
    EXPECT_EQ(st.TransmissionTypeCode, "004010X098A1");
    ASSERT_EQ(st.AdditionalIDs.Count(), 1);
    EXPECT_EQ(st.AdditionalIDs.Item(1).LoopID, "H_TS");
    // Slot 0 is an empty string, so the first child stands at index 1. The CUR is absent because
    // it belongs to the billing level, whose own array follows below.
    EXPECT_EQ(st.SegmentOrderArray(), (StringArray{"", "BHT", "REF1", " HL1", " SE"}));
    segHL& billing = st.HierarchicalLevels.Item(1);
    EXPECT_EQ(billing.LoopID, "2000A");
    EXPECT_EQ(billing.SegmentCUR->CUR02, "USD");
    EXPECT_EQ(billing.SegmentCUR->LoopID, "2000A");
    EXPECT_EQ(billing.SegmentOrderArray(), (StringArray{"", "CUR", " HL1"}));
    EXPECT_EQ(billing.HierarchicalLevels.Item(1).LoopID, "2000B");
    // ST, BHT, REF, two HL, CUR and SE make seven. The set's count takes in nested levels and
    // their children, and SE01 has to agree with it.
    EXPECT_EQ(st.fncRecordCount(), 7);
    EXPECT_EQ(st.SegmentSE->SE01, "7");
    EXPECT_EQ(setLines(*p),
              "    [3] H_TS \"ST  TranSet Header (837 - Health Care Claim: Professional)\" -99\n"
              "      [8] H_TS \"_ST02  Contol Nbr = 0001\" -99\n"
              "      [5] H_TS \"BHT  TranSet Purpose = Original  Chargeable  CreateDate = 03/15/07  CreateTime = 12:30\" -99\n"
              "      [5] H_TS \"REF  Functional Category = 004010X098A1\" -99\n"
              "      [4] 2000A \"HL  Hierarchical Level  -  Information Source\" -99\n"
              "        [5] 2000A \"CUR  Entity = 85  Currency Code = USD  \" -99\n"
              "        [4] 2000B \"HL  Hierarchical Level  -  Subscriber\" -99\n");
    // A level is listed with its own children before its nested levels, so CUR comes between the
    // two HL texts.
    EXPECT_EQ(textsOf(st), (std::vector<std::string>{"ST*837*0001~", "BHT*0019*00*0123*20070315*1230*CH~",
                                                      "REF*87*004010X098A1~", "HL*1**20*1~", "CUR*85*USD~",
                                                      "HL*2*1*22*0~", "SE*7*0001~"}));
}

// The guide is settled by the time the first level is read. Two later REF*87 segments name other
// guides, and neither may change the levels that follow or the set's own code.
TEST(DetailInFiles, LevelsBeforeTheGuideReferenceGoByTheGroupsGuide) {
    // the first level comes before REF*87: it is read by the guide of GS08
    auto p = parseText(oneSet("837", {"BHT*0019*00*0123*20070315*1230*CH", "HL*1**20*0", "REF*87*004010X096A1",
                                      "HL*2**20*0", "CUR*85*CAD", "REF*87*004010X097A1", "HL*3**20*0"}));
    segST& st = firstSet(*p);
    ASSERT_EQ(st.HierarchicalLevels.Count(), 3);
    EXPECT_EQ(st.HierarchicalLevels.Item(1).lkeyTransmissionTypeCode(), "004010X098A1");
    EXPECT_EQ(st.HierarchicalLevels.Item(1).LoopID, "2000A");
    // a REF*87 behind the levels is out of place: it stays in the level it
    // stands in, with its finding, and names no guide
    EXPECT_EQ(st.HierarchicalLevels.Item(2).lkeyTransmissionTypeCode(), "004010X098A1");
    EXPECT_EQ(st.HierarchicalLevels.Item(2).LoopID, "2000A");
    EXPECT_EQ(st.HierarchicalLevels.Item(2).SegmentCUR->CUR02, "CAD");
    EXPECT_EQ(st.HierarchicalLevels.Item(3).lkeyTransmissionTypeCode(), "004010X098A1");
    EXPECT_EQ(st.TransmissionTypeCode, "004010X098A1");
    // The stray REFs do not join the header's references, so code that walks AdditionalIDs does
    // not meet them.
    EXPECT_EQ(st.AdditionalIDs.Count(), 0);
    EXPECT_EQ(st.SegmentOrderArray(), (StringArray{"", "BHT", " HL1", " HL2", " HL3", " SE"}));
    for (long i = 1; i <= 2; ++i) {
        // In levels 1 and 2 the REF is the last segment before the next HL, hence back(). In level
        // 2 it follows the CUR. Level 3 has no REF, so the loop ends at 2.
        const Segment& ref = *st.HierarchicalLevels.Item(i).orderItems().back().child;
        EXPECT_EQ(ref.SegmentID(), "REF");
        ASSERT_EQ(ref.HIPAAErrors.Count(), 1);
        EXPECT_EQ(ref.HIPAAErrors.Item(1).ErrDescription, "Segment Out Of Order");
    }
    // ST, BHT, three HL, two REF, CUR and SE make nine: a segment with an order finding still
    // counts, otherwise the total would not match the segments in the file.
    EXPECT_EQ(st.fncRecordCount(), 9);
    EXPECT_TRUE(p->isa->SegmentIEA->present());

    // a header REF of another qualifier is kept but names no guide: GS08 does
    auto q = parseText(oneSet("837", {"BHT*0019*00*0123*20070315*1230*CH", "REF*EA*004010X096A1", "HL*1**20*0"}));
    // The REF*EA carries 004010X096A1, a valid claim guide, so this fails if the value is used
    // without looking at the qualifier.
    EXPECT_EQ(firstSet(*q).TransmissionTypeCode, "004010X098A1");
    EXPECT_EQ(firstSet(*q).HierarchicalLevels.Item(1).LoopID, "2000A");
}

// Compares header children across 835, 820 and 834 sets, including one segment out of order and
// one the set does not take.
TEST(DetailInFiles, RemittanceAndPaymentHeaders) {
    // an 835 header: CUR, REF and DTM; DTM before REF puts the REF out of order
    auto p = parseText(oneSet("835", {"BPR*I*100*C*ACH", "CUR*PR*USD", "DTM*405*20070315", "REF*2U*PAYER1",
                                      "REF*TJ*1"}));
    segST& st = firstSet(*p);
    // The order array keeps the sequence of the file, with DTM1 ahead of REF1, although the text
    // listing further down puts the REFs first.
    EXPECT_EQ(st.SegmentOrderArray(), (StringArray{"", "BPR", "CUR", "DTM1", "REF1", "REF2", " SE"}));
    EXPECT_EQ(st.SegmentCUR->LoopID, "H_TS");
    EXPECT_EQ(st.DateTimeRefs.Item(1).DTM02, "20070315");
    EXPECT_EQ(st.SegmentSE->LoopID, "S_TS");
    ASSERT_EQ(st.AdditionalIDs.Item(1).HIPAAErrors.Count(), 1);
    EXPECT_EQ(st.AdditionalIDs.Item(1).HIPAAErrors.Item(1).ErrDescription, "Segment Out Of Order");
    EXPECT_EQ(st.AdditionalIDs.Item(1).HIPAAErrors.Item(1).ErrSource, "REF");
    // The second REF follows another REF, so it is in order and the late start of the REFs is
    // reported once.
    EXPECT_EQ(st.AdditionalIDs.Item(2).HIPAAErrors.Count(), 0);
    EXPECT_EQ(st.fncRecordCount(), 7);
    // nodes in file order, the listing in the fixed order of the set
    const std::string lines = setLines(*p);
    EXPECT_LT(lines.find("DTM  Production = 03/15/07"), lines.find("REF  Payer Identification Nbr = PAYER1"))
        << lines;
    // The finding is a child row of the REF node, indented two columns deeper and directly below
    // it.
    EXPECT_NE(lines.find("      [5] H_TS \"REF  Payer Identification Nbr = PAYER1\" -2\n"
                         "        [18] H_TS \"<Error> REF: Segment Out Of Order\" 4\n"),
              std::string::npos)
        << lines;
    // The listing moves both REFs ahead of the DTM and keeps their order among themselves. It
    // therefore differs from the file as read.
    EXPECT_EQ(textsOf(st), (std::vector<std::string>{"ST*835*0001~", "BPR*I*100*C*ACH~", "CUR*PR*USD~",
                                                      "REF*2U*PAYER1~", "REF*TJ*1~", "DTM*405*20070315~",
                                                      "SE*7*0001~"}));

    // an 820 header in the guide's order gives no finding; an 834 takes REF and DTP
    auto q = parseText(oneSet("820", {"BPR*C*150*C*ACH", "CUR*PR*USD", "REF*TN*1", "DTM*097*20070315"}));
    segST& pay = firstSet(*q);
    // The same kinds of children as in the 835, but with REF before DTM, which is the order that
    // brings no finding.
    EXPECT_EQ(pay.SegmentOrderArray(), (StringArray{"", "BPR", "CUR", "REF1", "DTM1", " SE"}));
    EXPECT_EQ(pay.fncRecordCount(), 6);
    EXPECT_EQ(q->dump().find("<Error>"), std::string::npos) << q->dump();

    auto e = parseText(oneSet("834", {"BGN*00*1*20070315*1200", "REF*38*GROUP1", "DTP*007*D8*20070401",
                                      "DTP*303*D8*20070501"}));
    segST& enroll = firstSet(*e);
    // The two DTP segments are held as separate occurrences, numbered from 1, so Item(2) is the
    // one with qualifier 303.
    EXPECT_EQ(enroll.SegmentOrderArray(), (StringArray{"", "BGN", "REF1", "DTP1", "DTP2", " SE"}));
    EXPECT_EQ(enroll.DateTimes.Item(2).DTP01, "303");
    EXPECT_EQ(enroll.fncRecordCount(), 6);
    EXPECT_NE(e->dump().find("[5] H_TS \"DTP  Effective Date = 04/01/07\" -99"), std::string::npos) << e->dump();

    // a header that the set does not take (CUR in an 834) is reported where
    // it stands and the set reads on to its SE
    auto r = parseText(oneSet("834", {"BGN*00*1*20070315*1200", "CUR*PR*USD"}));
    // The interchange's own list stays empty because the finding sits at the CUR inside the set;
    // the dump check below looks for it there.
    EXPECT_EQ(r->isa->HIPAAErrors.Count(), 0);
    EXPECT_EQ(firstSet(*r).SegmentOrderArray(), (StringArray{"", "BGN", "CUR1", " SE"}));
    // ST, BGN, CUR and SE: the segment that the 834 does not take is still counted.
    EXPECT_EQ(firstSet(*r).fncRecordCount(), 4);
    EXPECT_NE(r->dump().find("<Error> CUR*PR*USD~: Unable to identify this Segment ID Code as typed"),
              std::string::npos) << r->dump();
}

// Five levels nest by the parent number in HL02, and the code in HL03 decides the loop: 22 gives
// 2000C, 19 gives 2000E and SS gives 2000F. The detail segments must land in the level they
// follow.
TEST(DetailInFiles, ServicesReviewLevels) {
    auto p = parseText(oneSet("278", {"BHT*0078*13*1*20070315*1319", "HL*1**20*1", "HL*2*1*21*1", "HL*3*2*22*1",
                                      "DTP*472*D8*20070301", "PWK*OZ*BM***AC*DOC1", "HL*4*3*19*1", "MSG*PROVIDER NOTE",
                                      "HL*5*4*SS*0", "REF*BB*AUTH1", "DTP*472*RD8*20070301-20070331",
                                      "HSD*VS*12", "PWK*OZ*EL", "PWK*77*FX", "MSG*SERVICE NOTE"}));
    segST& st = firstSet(*p);
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
    // Each Item(1) goes one level down, through HL 1 and HL 2 to HL 3, whose HL02 names 2 as its
    // parent.
    segHL& subscriber = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    EXPECT_EQ(subscriber.LoopID, "2000C");
    EXPECT_EQ(subscriber.SegmentOrderArray(), (StringArray{"", "DTP1", "PWK1", " HL1"}));
    EXPECT_EQ(subscriber.DateTimes.Item(1).LoopID, "2000C");
    EXPECT_EQ(subscriber.Paperworks.Item(1).PWK06, "DOC1");
    segHL& provider = subscriber.HierarchicalLevels.Item(1);
    EXPECT_EQ(provider.LoopID, "2000E");
    EXPECT_EQ(provider.Message->MSG01, "PROVIDER NOTE");
    EXPECT_EQ(provider.Message->LoopID, "2000E");
    segHL& service = provider.HierarchicalLevels.Item(1);
    EXPECT_EQ(service.LoopID, "2000F");
    // REF, HSD and MSG are single children here and carry no number, while DTP and PWK can repeat
    // and are numbered from 1 by kind.
    EXPECT_EQ(service.SegmentOrderArray(), (StringArray{"", "REF", "DTP1", "HSD", "PWK1", "PWK2", "MSG"}));
    EXPECT_EQ(service.AdditionalID->REF02, "AUTH1");
    EXPECT_EQ(service.HCServiceDelivery->HSD02, "12");
    EXPECT_EQ(service.Paperworks.Count(), 2);
    // The body has fifteen segments; ST and SE bring the count to 17.
    EXPECT_EQ(st.fncRecordCount(), 17);
    EXPECT_EQ(st.SegmentSE->SE01, "17");
    const std::string lines = setLines(*p);
    EXPECT_NE(lines.find("              [4] 2000F \"HL  Hierarchical Level  -  Services\" -99\n"
                         "                [5] 2000F \"REF  Authorization Nbr = AUTH1\" -99\n"
                         "                [5] 2000F \"DTP  Service Date Range = 03/01/07 - 03/31/07\" -99\n"
                         "                [5] 2000F \"HSD  12  Visits\" -99\n"
                         "                [5] 2000F \"PWK  Support Data for Claim - Electronically Only\" -99\n"
                         "                [5] 2000F \"PWK  Support Data for Verification - By Fax\" -99\n"
                         "                [5] 2000F \"MSG  SERVICE NOTE\" -99\n"),
              std::string::npos)
        << lines;
    // REF, DTP, HSD, PWK, MSG is an accepted order for this level, so no order finding may appear
    // either.
    EXPECT_EQ(lines.find("<Error>"), std::string::npos) << lines;
}

// Three views of one level are compared: the order array and the dump follow the file, while the
// record listing groups the children by kind.
TEST(DetailInFiles, LevelChildrenShowInFileOrderAndListInFixedOrder) {
    // PWK, DTP, PWK, PWK: described in file order; the DTP after a PWK is out of order
    auto p = parseText(oneSet("278", {"BHT*0078*13*1*20070315*1319", "HL*1**SS*0", "MSG*LAST", "PWK*OZ*BM",
                                      "DTP*472*D8*20070301", "PWK*OZ*EL", "PWK*OZ*FX", "REF*BB*1"}));
    segHL& level = firstSet(*p).HierarchicalLevels.Item(1);
    EXPECT_EQ(level.SegmentOrderArray(), (StringArray{"", "MSG", "PWK1", "DTP1", "PWK2", "PWK3", "REF"}));
    ASSERT_EQ(level.DateTimes.Item(1).HIPAAErrors.Count(), 1);
    EXPECT_EQ(level.DateTimes.Item(1).HIPAAErrors.Item(1).ErrDescription, "Segment Out Of Order");
    const std::string lines = setLines(*p);
    // Each position is looked up by a caption part that occurs once: BM shows as By Mail, EL as
    // Electronically Only and FX as By Fax.
    const size_t msg = lines.find("MSG  LAST"), pwk1 = lines.find("By Mail"), dtp = lines.find("DTP  Service"),
                 pwk2 = lines.find("Electronically Only"), pwk3 = lines.find("By Fax"), ref = lines.find("REF  ");
    EXPECT_LT(msg, pwk1);
    EXPECT_LT(pwk1, dtp);
    EXPECT_LT(dtp, pwk2);
    EXPECT_LT(pwk2, pwk3);
    EXPECT_LT(pwk3, ref);
    // A missing REF would give npos, the largest size_t, and still pass the comparison above, so
    // its presence is checked separately.
    EXPECT_NE(ref, std::string::npos) << lines;
    colRecordStrings texts;
    EXPECT_TRUE(level.fncGET_RECORD_STRINGS(texts));
    std::vector<std::string> ids;
    for (long i = 1; i <= texts.Count(); ++i) ids.push_back(texts.Item(i).RecordType);
    // The level's HL leads, and MSG moves from first child to last. The DTP that stood between two
    // PWK segments now comes before all three.
    EXPECT_EQ(ids, (std::vector<std::string>{"HL", "REF", "DTP", "PWK", "PWK", "PWK", "MSG"}));
    // The count covers the level alone: its HL and six children, without ST, BHT and SE.
    EXPECT_EQ(level.fncRecordCount(), 7);
}

// REF and HSD are single children of a services level, yet a second one must not make the first
// vanish from the nodes, the order items or the counts.
TEST(DetailInFiles, RepeatedSingleChildOfALevel) {
    auto p = parseText(oneSet("278", {"BHT*0078*11*1*20070315*1319", "HL*1**SS*0", "REF*BB*FIRST", "REF*NT*SECOND",
                                      "HSD*VS*1", "HSD*VS*2"}));
    segHL& level = firstSet(*p).HierarchicalLevels.Item(1);
    EXPECT_EQ(level.AdditionalID.occurrences(), 2);
    EXPECT_EQ(level.AdditionalID->REF02, "SECOND");  // the latest
    EXPECT_EQ(level.HCServiceDelivery->HSD02, "2");
    EXPECT_EQ(level.SegmentOrderArray(), (StringArray{"", "REF", "REF", "HSD", "HSD"}));
    // The HL, two REF and two HSD segments make five; ST, BHT and SE raise the set's count to
    // eight.
    EXPECT_EQ(level.fncRecordCount(), 5);
    EXPECT_EQ(firstSet(*p).fncRecordCount(), 8);
    const std::string lines = setLines(*p);
    EXPECT_LT(lines.find("= FIRST"), lines.find("= SECOND"));
    EXPECT_LT(lines.find("HSD  1  Visits"), lines.find("HSD  2  Visits"));
    // the second REF after the first is no order problem; both are listed,
    // and each second occurrence, where the guide allows one, has its repeat finding
    EXPECT_EQ(lines.find("Out Of Order"), std::string::npos) << lines;
    // Index 0 is the empty slot, so 1 and 2 are the REFs and 3 and 4 the HSDs.
    const Segment& secondRef = *level.orderItems()[2].child;
    const Segment& secondHsd = *level.orderItems()[4].child;
    EXPECT_EQ(findingsOf(secondRef.HIPAAErrors), (std::vector<std::string>{"REF: Segment Repeat Count Exceeded"}));
    EXPECT_EQ(findingsOf(secondHsd.HIPAAErrors), (std::vector<std::string>{"HSD: Segment Repeat Count Exceeded"}));
    // The repeat finding belongs to the second occurrence; the first one stays without a finding.
    EXPECT_EQ(level.orderItems()[1].child->HIPAAErrors.Count(), 0);
}

TEST(DetailInFiles, EligibilityLevelsTakeNoDetailSegments) {
    // a DTP directly under a 270 level is not the level's: it is reported on
    // the level and passed over
    auto p = parseText(oneSet("270", {"BHT*0022*13*1*20070315*1319", "HL*1**20*1", "HL*2*1*21*1", "HL*3*2*22*0",
                                      "DTP*291*D8*20070101"}));
    segST& st = firstSet(*p);
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
    EXPECT_TRUE(st.SegmentSE->present());
    const segHL& subscriber = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    EXPECT_EQ(subscriber.LoopID, "2000C");
    EXPECT_EQ(subscriber.DateTimes.Count(), 0);
    // The empty slot 0 and the DTP make two. The size is asserted because the next line reads
    // index 1.
    ASSERT_EQ(subscriber.orderItems().size(), 2u);
    const Segment& foreign = *subscriber.orderItems()[1].child;
    EXPECT_EQ(foreign.SegmentID(), "DTP");
    // The segment takes the loop ID of the level where it was met, even though the level does not
    // hold it in DateTimes.
    EXPECT_EQ(foreign.LoopID, "2000C");
    ASSERT_EQ(foreign.HIPAAErrors.Count(), 1);
    // the set places DTP in the names: out of order here, not unidentified
    EXPECT_EQ(foreign.HIPAAErrors.Item(1).ErrSource, "DTP");
    EXPECT_EQ(foreign.HIPAAErrors.Item(1).ErrDescription, "Segment Out Of Order");

    // the same DTP in a 278 subscriber level is taken
    auto q = parseText(oneSet("278", {"BHT*0078*13*1*20070315*1319", "HL*1**22*0", "DTP*291*D8*20070101"}));
    EXPECT_EQ(q->isa->HIPAAErrors.Count(), 0);
    // The qualifier and date are those of the 270 case, so the set type alone decides whether the
    // level takes the DTP.
    EXPECT_EQ(firstSet(*q).HierarchicalLevels.Item(1).DateTimes.Item(1).DTP01, "291");
}

// The same faulty level is read twice, with the last argument of parseText at 0 and then at 1. The
// first run must report nothing, the second each fault listed.
TEST(DetailInFiles, WithoutSyntaxChecksNothingIsFound) {
    auto p = parseText(oneSet("278", {"BHT*0078*13*1*20070315*1319", "HL*1**SS*0", "PWK*O*BMX", "DTP*47*D8*1",
                                      "REF*ABCD*" + std::string(40, 'R')}),
                       0);
    EXPECT_EQ(p->dump().find("<Error>"), std::string::npos) << p->dump();
    auto q = parseText(oneSet("278", {"BHT*0078*13*1*20070315*1319", "HL*1**SS*0", "PWK*O*BMX", "DTP*47*D8*1",
                                      "REF*ABCD*" + std::string(40, 'R')}),
                       1);
    const std::string d = q->dump();
    // O and 47 are too short; BMX, ABCD and forty R's are too long. The DTP after a PWK and the
    // REF after both give the order findings, so switching the checks off silences those too.
    for (const char* f : {"<Error> PWK01: Minimum Element Length Not Met", "<Error> PWK02: Maximum Element Length Exceeded",
                          "<Error> DTP01: Minimum Element Length Not Met", "<Error> DTP: Segment Out Of Order",
                          "<Error> REF01: Maximum Element Length Exceeded", "<Error> REF02: Maximum Element Length Exceeded",
                          "<Error> REF: Segment Out Of Order"})
        EXPECT_NE(d.find(f), std::string::npos) << f << "\n" << d;
}
