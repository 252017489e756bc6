// LX: the service line loop of an 837 claim: which children each guide
// takes, their order items and loop IDs, the line's node walk in file
// order, its record strings and count, and lines in whole files.
#include <gtest/gtest.h>

#include "segments/claim/segLX_837.h"
#include "segments/common/leaf.h"
#include "segments/entity/entity_support.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {

const char* const kIns = "004010X096A1";
const char* const kDen = "004010X097A1";
const char* const kPro = "004010X098A1";
// The claim text handed down to a line; it must begin as a CLM segment, or the line takes no
// children.
const std::string kClm = "CLM*A1*100***11:B:1~";

// A service line reading the segments given (the LX first), as a claim opens it.
struct Line {
    Feed feed;
    segLX_837 lx;
    Line(const std::vector<std::string>& segs, const std::string& guide = kPro, const std::string& level = "22",
         const std::string& clmText = kClm, int validateSyntax = 1)
        : feed(segs, validateSyntax) {
        // The order matters: the set is started and the loop ID and keys are set before the loop
        // reads, since the loop consults them while it takes children. Afterwards the feed stands
        // on the first segment the line refused.
        feed.startSet("837");
        lx.LoopID = "2400";
        lx.prcSET_LOOPKEY("837", level, guide, clmText, "", "");
        lx.prcLX_LOOP(feed.ctx, feed.rec);
    }
    // Joins the order items with bars, starting at index 1 because the first item is always the
    // empty one. Blanks used as padding are kept, so a K3 shows as " K31".
    std::string order() const {
        std::string joined;
        StringArray o = lx.SegmentOrderArray();
        for (size_t i = 1; i < o.size(); ++i) joined += (i > 1 ? "|" : "") + o[i];
        return joined;
    }
};

}  // namespace

TEST(ServiceLine, GuidesTakeTheirOwnChildren) {
    struct Case {
        const char* guide;
        std::vector<std::string> after;  // the segments after the LX
        const char* order;               // the order items joined by "|"
        const char* stop;                // the segment handed back
    };
    // A number after the ID marks a child kept in a collection, so CR21 is the first CR2, while
    // CR3 and CR5 have single holders. A refused segment ends the line even when acceptable ones
    // might follow. The last rows show how the guide is matched: 004010X098 works without its A1
    // suffix, a lower-case x does not, and an empty guide takes nothing.
    const Case cases[] = {
        {kPro, {"DTP*472*D8*20070101", "SV1*HC:99213*40", "DTP*472*D8*20070102"}, "DTP1|SV1|DTP2", "SE"},
        {kPro, {"SV1*HC:1*1", "PWK*OZ*BM", "CR1*LB*1", "CR2*1", "CR3*I*MO*1", "CR5*I*1", "CRC*07*Y*01", "MEA*TR*R1*1",
                "CN1*02", "REF*6R*1", "AMT*T*1", "K3*X", "NTE*ADD*X", "PS1*P*1", "HSD*VS*1", "HCP*00*1"},
         "SV1|PWK1|CR1|CR21|CR3|CR5|CRC1|MEA1|CN1|REF1|AMT1| K31|NTE1|PS1|HSD|HCP", "SE"},
        {kPro, {"SV1*HC:1*1", "SV2*0300*HC:1*1"}, "SV1", "SV2"},
        {kPro, {"QTY*PT*1"}, "", "QTY"},
        {kIns, {"SV2*0300*HC:1*1", "PWK*OZ*BM", "DTP*472*D8*20070101", "AMT*GT*1", "HCP*00*1"},
         "SV2|PWK1|DTP1|AMT1|HCP", "SE"},
        {kIns, {"SV1*HC:1*1"}, "", "SV1"},
        {kIns, {"SV2*0300", "REF*6R*1"}, "SV2", "REF"},
        {kDen, {"DTP*472*D8*20070101", "QTY*HM*1", "REF*6R*1", "AMT*T*1", "NTE*ADD*X"}, "DTP1|QTY1|REF1|AMT1|NTE1",
         "SE"},
        {kDen, {"SV1*HC:1*1"}, "", "SV1"},
        {kPro, {"LX*2", "DTP*472*D8*20070101"}, "", "LX"},
        {"004010X098", {"DTP*472*D8*20070101"}, "DTP1", "SE"},
        {"004010x098", {"DTP*472*D8*20070101"}, "", "DTP"},
        {"", {"DTP*472*D8*20070101"}, "", "DTP"},
    };
    for (const auto& k : cases) {
        std::vector<std::string> segs = {"LX*1"};
        segs.insert(segs.end(), k.after.begin(), k.after.end());
        segs.push_back("SE*9*0001");
        Line l(segs, k.guide);
        // Reads the first following segment, so a case must list at least one.
        SCOPED_TRACE(std::string(k.guide) + " " + k.after.front());
        EXPECT_EQ(l.order(), k.order);
        EXPECT_EQ(l.feed.currentID(), k.stop);
        EXPECT_EQ(l.lx.SegmentOrderArray().front(), "");
    }
}

TEST(ServiceLine, NoChildrenOutsideClaimContext) {
    const std::vector<std::string> segs = {"LX*1", "DTP*472*D8*20070101", "SE*3*0001"};
    // Each row breaks one condition: a level code with a trailing blank, a level that is neither
    // 22 nor 23, and a parent text that is not a CLM. The DTP is then handed back and only the LX
    // counts.
    for (auto [level, clm] : {std::pair<std::string, std::string>{"22 ", kClm}, {"20", kClm}, {"23", "REF*X*1~"}}) {
        Line l(segs, kPro, level, clm);
        EXPECT_EQ(l.feed.currentID(), "DTP") << level;
        EXPECT_EQ(l.lx.fncRecordCount(), 1);
        EXPECT_EQ(l.lx.SegmentOrderArray(), StringArray{""});
    }
    // The patient level 23 together with a claim text is accepted, so it was the REF text that
    // made the third row fail.
    Line patient(segs, kPro, "23");
    EXPECT_EQ(patient.lx.DateTimes.Count(), 1);
}

// The number in an item is the position in its own collection, not in the line. With the empty
// item, one K3 and ten REF there are 12 items, and index 11 holds the tenth REF.
TEST(ServiceLine, OrderItemsCountTheirCollections) {
    std::vector<std::string> segs = {"LX*1", "K3*A"};
    for (int i = 0; i < 10; ++i) segs.push_back("REF*6R*" + std::to_string(i));
    segs.push_back("SE*1*1");
    Line l(segs);
    const StringArray o = l.lx.SegmentOrderArray();
    ASSERT_EQ(o.size(), 12u);
    EXPECT_EQ(o[1], " K31");
    EXPECT_EQ(o[11], "REF10");
    EXPECT_EQ(l.lx.AdditionalIDs.Count(), 10);
}

// The order list records both SV1 segments, but the line has one holder for them, and the later
// segment replaces the earlier: SV102 is 20, not 10.
TEST(ServiceLine, SecondServiceSegmentIsTheOneHeld) {
    Line l({"LX*1", "SV1*HC:1*10", "SV1*HC:2*20", "SE*1*1"});
    EXPECT_EQ(l.order(), "SV1|SV1");
    EXPECT_EQ(l.lx.ProfessionalService->SV102, "20");
    // The holders for other service segments exist even when nothing was read into them; they
    // count zero segments and are not present.
    EXPECT_EQ(l.lx.InstitutionalService->fncRecordCount(), 0);
    EXPECT_FALSE(l.lx.SegmentPS1->present());
}

TEST(ServiceLine, NamesGetTheLineKeysAndSubLoopID) {
    Line l({"LX*7", "SV1*HC:1*10", "NM1*82*1*DOC*A****XX*1234567890", "SE*1*1"});
    ASSERT_EQ(l.lx.IndividualOrgEntities.Count(), 1);
    const segNM1& nm1 = l.lx.IndividualOrgEntities.Item(1);
    EXPECT_EQ(nm1.LoopID, "2420A");  // the rendering provider's own letter
    // A name under a line receives the claim's text as its first loop record and the LX text,
    // terminator included, as its second. The third stays empty. The level code and the guide are
    // passed on unchanged.
    EXPECT_EQ(nm1.lkeyLoopRecord1(), kClm);
    EXPECT_EQ(nm1.lkeyLoopRecord2(), "LX*7~");
    EXPECT_EQ(nm1.lkeyLoopRecord3(), "");
    EXPECT_EQ(nm1.lkeyHierarchLevelCode(), "22");
    EXPECT_EQ(nm1.lkeyTransmissionTypeCode(), kPro);
    EXPECT_EQ(l.lx.ProfessionalService->LoopID, "2400");
}

TEST(ServiceLine, ChecksItsNumberAndIsNeverOutOfOrder) {
    Line big({"LX*1234567", "SE*1*1"});
    EXPECT_EQ(findingsOf(big.lx.HIPAAErrors), std::vector<std::string>{"LX01: Maximum Element Length Exceeded"});
    // The same overlong number with syntax validation off gives no finding.
    Line off({"LX*1234567", "SE*1*1"}, kPro, "22", kClm, 0);
    EXPECT_EQ(off.lx.HIPAAErrors.Count(), 0);
    // a line after an unrelated segment is still in order
    Line after({"LX*1", "SV1*HC:1*1", "SE*1*1"});
    EXPECT_EQ(after.lx.HIPAAErrors.Count(), 0);
    EXPECT_EQ(after.lx.ProfessionalService->HIPAAErrors.Count(), 0);
}

// The node walk follows the file, while the record strings group children by kind, so the same
// line is listed in two different orders.
TEST(ServiceLine, DescribesChildrenInFileOrderAndListsInFixedOrder) {
    Line l({"LX*3", "DTP*472*D8*20070101", "SV1*HC:99213*40", "DTP*472*D8*20070102", "SE*1*1"});
    Described d = describe(l.lx);
    EXPECT_TRUE(d.result);
    // the SV1 after a DTP is out of order by its own position check
    ASSERT_EQ(d.nodes.Count(), 5);
    EXPECT_EQ(d.node(1).Description, "LX  Service Line #3");
    EXPECT_EQ(d.node(1).NodeType(), nodetype::Line);
    EXPECT_EQ(d.node(1).RecordType(), "LX");
    EXPECT_EQ(d.node(1).LoopID(), "2400");
    EXPECT_EQ(d.node(2).RecordType(), "DTP");
    EXPECT_EQ(d.node(3).RecordType(), "SV1");
    // The finding is a node of its own directly after the SV1 and hangs under it, not under the
    // line. It pushes the second DTP to node 5.
    EXPECT_EQ(d.node(4).Description, "<Error> SV1: Segment Out Of Order");
    EXPECT_EQ(d.node(4).ParentKey, "NODE3");
    EXPECT_EQ(d.node(5).RecordType(), "DTP");
    for (long i : {2, 3, 5}) EXPECT_EQ(d.node(i).ParentKey, "NODE1");

    colRecordStrings texts;
    EXPECT_TRUE(l.lx.fncGET_RECORD_STRINGS(texts));
    ASSERT_EQ(texts.Count(), 4);
    EXPECT_EQ(texts.Item(1L).Record, "LX*3~");
    // The SV1 comes before both DTP segments here, although one DTP preceded it in the file.
    EXPECT_EQ(texts.Item(2L).RecordType, "SV1");
    EXPECT_EQ(texts.Item(3L).Record, "DTP*472*D8*20070101~");
    // Segments only: the LX, the SV1 and two DTP. The error node is not counted.
    EXPECT_EQ(l.lx.fncRecordCount(), 4);
}

TEST(ServiceLine, EmptyNumberAndRebuild) {
    Line l({"LX*", "SE*1*1"});
    Described d = describe(l.lx);
    ASSERT_EQ(d.nodes.Count(), 1);
    EXPECT_EQ(d.node(1).Description, "LX  Service Line #");
    Line twelve({"LX*12", "SE*1*1"});
    twelve.lx.prcSetRecordStrings();
    EXPECT_EQ(twelve.lx.ownText(), "LX*12~");
    // Changing a field does not by itself rewrite the text; prcSetRecordStrings builds it anew
    // from the fields. With LX01 empty there is no value left and the list of strings ends up
    // empty, not holding a bare LX.
    twelve.lx.LX01.clear();
    twelve.lx.prcSetRecordStrings();
    EXPECT_EQ(twelve.lx.RecordStrings.Count(), 0);
}

TEST(ServiceLine, LinesOfAClaimInAFile) {
    const std::vector<std::string> body = {
        "BHT*0019*00*0123*20070315*1230*CH",
        "REF*87*004010X098A1",
        "NM1*41*2*CLINIC*****46*12345",
        "NM1*40*2*PAYER*****46*67890",
        "HL*1**20*1",
        "NM1*85*2*CLINIC*****24*123456789",
        "HL*2*1*22*0",
        "SBR*P*18*GRP01******CI",
        "NM1*IL*1*DOE*JANE****MI*11",
        "CLM*A1*100***11:B:1*Y*A*Y*Y*C",
        "HI*BK:4019",
        "LX*1",
        "SV1*HC:99213:25*60*UN*1***1",
        "DTP*472*D8*20070101",
        "LX*2",
        "SV1*HC:80053*40*UN*1***1",
        "DTP*472*D8*20070101",
    };
    std::vector<std::string> segs = {"GS*HC*SENDER*RECEIVER*20070315*1230*1*X*004010X098A1", "ST*837*0001"};
    segs.insert(segs.end(), body.begin(), body.end());
    // The body has 17 segments, and ST and SE make 19. GS and GE lie outside the set and are left
    // out of the count.
    segs.push_back("SE*" + std::to_string(body.size() + 2) + "*0001");
    segs.push_back("GE*1*1");
    auto p = parseText(interchange(segs), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
    EXPECT_EQ(st.fncRecordCount(), static_cast<long>(body.size()) + 2);
    const segHL& subscriber = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    ASSERT_EQ(subscriber.Claims.Count(), 1);
    const segCLM& clm = subscriber.Claims.Item(1);
    ASSERT_EQ(clm.ServiceLineNbrs.Count(), 2);
    // The claim lists its HI and its two lines, both IDs padded to three characters. The SV1 and
    // DTP segments appear in the lines' own order lists.
    EXPECT_EQ(clm.SegmentOrderArray(), (StringArray{"", " HI1", " LX1", " LX2"}));
    const segLX_837& second = clm.ServiceLineNbrs.Item(2);
    EXPECT_EQ(second.LoopID, "2400");
    // The second component of HC:80053, which also shows that the second line did not keep the
    // first line's service.
    EXPECT_EQ(second.ProfessionalService->SV101_2(), "80053");
    const std::string d = p->dump();
    // Each SV1 stands ahead of its DTP here, so the out-of-order finding of the test above must
    // not appear.
    EXPECT_EQ(d.find("<Error>"), std::string::npos) << d;
    EXPECT_NE(d.find("[14] 2400 \"LX  Service Line #1\""), std::string::npos) << d;
    // The modifier is the third component of HC:99213:25 and gets a detail row of its own.
    EXPECT_NE(d.find("\"_SV1  Modifier Code = 25\""), std::string::npos) << d;
    colRecordStrings texts;
    EXPECT_TRUE(st.fncGET_RECORD_STRINGS(texts));
    EXPECT_EQ(texts.Count(), static_cast<long>(body.size()) + 2);
}

TEST(ServiceLine, EquipmentServiceOnProfessionalLines) {
    Line l({"LX*1", "SV1*HC:E0601*10", "SV5*HC:E0601*DA*30", "SE*1*1"});
    // The SV5 joins the SV1 on a professional line and does not replace it, each having its own
    // holder.
    EXPECT_EQ(l.order(), "SV1|SV5");
    EXPECT_EQ(l.lx.DMEService->SV503, "30");
    Line ins({"LX*1", "SV5*HC:E0601*DA*30", "SE*1*1"}, kIns);
    // On an institutional line the SV5 is refused and left as the current segment.
    EXPECT_EQ(ins.feed.currentID(), "SV5");
}

TEST(ServiceLine, DentalServiceOnDentalLines) {
    Line l({"LX*1", "SV3*AD:D2150*100", "DTP*472*D8*20070101", "SE*1*1"}, kDen);
    EXPECT_EQ(l.order(), "SV3|DTP1");
    EXPECT_EQ(l.lx.DentalService->SV302, "100");
    // The LX, the SV3 and the DTP.
    EXPECT_EQ(l.lx.fncRecordCount(), 3);
    Line pro({"LX*1", "SV3*AD:D2150*100", "SE*1*1"});
    // A professional line hands the dental service segment back.
    EXPECT_EQ(pro.feed.currentID(), "SV3");
}

TEST(ServiceLine, TeethOnDentalLines) {
    Line l({"LX*1", "SV3*AD:D2150*100", "TOO*JP*14*M", "TOO*JP*15", "SE*1*1"}, kDen);
    // Teeth are kept in a collection, so unlike a repeated SV1 the second TOO does not replace the
    // first, and each is numbered.
    EXPECT_EQ(l.order(), "SV3|TOO1|TOO2");
    ASSERT_EQ(l.lx.ToothIdentifications.Count(), 2);
    EXPECT_EQ(l.lx.ToothIdentifications.Item(2).TOO02, "15");
    colRecordStrings texts;
    EXPECT_TRUE(l.lx.fncGET_RECORD_STRINGS(texts));
    // The LX, the SV3 and both TOO segments each give one text.
    EXPECT_EQ(texts.Count(), 4);
}
