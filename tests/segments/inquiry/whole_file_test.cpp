// Whole interchanges through the reader: the eligibility, claim status,
// services review and remittance sets reach their inquiry, benefit, trace
// and review segments, and every segment is counted and listed.
#include <gtest/gtest.h>

#include "segments/entity/entity_support.h"
#include "segments/inquiry/segEB.h"
#include "segments/inquiry/segEQ.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {



// Every segment of the set is listed once, in some order, and counted.
void expectWhole(segST& st, size_t bodySize) {
    // SE01 is the trailer's own segment count, held as text, so the number counted in the tree is
    // turned into text for the comparison. A segment dropped or counted twice while reading shows
    // up here.
    EXPECT_EQ(st.SegmentSE->SE01, std::to_string(st.fncRecordCount()));
    colRecordStrings texts;
    EXPECT_TRUE(st.fncGET_RECORD_STRINGS(texts));
    // The body leaves out the ST and SE, which the listing includes: thirteen body segments must
    // give fifteen texts.
    EXPECT_EQ(static_cast<size_t>(texts.Count()), bodySize + 2);
}

}  // namespace

TEST(InquiryInFiles, EligibilityInquiryAndResponse) {
    const std::vector<std::string> inquiry = {
        "BHT*0022*13*1*20070315*1319",
        "HL*1**20*1",
        "NM1*PR*2*ACME PAYER*****PI*12345",
        "HL*2*1*21*1",
        "NM1*1P*2*VELMORA CLINIC*****SV*123",
        "HL*3*2*22*0",
        "TRN*1*93175-012547*9877281234",
        "NM1*IL*1*DOE*JOHN****MI*W1234567",
        "DMG*D8*19800101*M",
        "EQ*30**FAM",
        "AMT*R*100",
        "EQ**HC:A12:25",
        "III*ZZ*21",
    };
    auto p = parseText(oneSet("270", inquiry, "HS", "004010X092A1"), 1, 0);
    // The closing IEA is reached only if the reader got through the whole interchange, so nothing
    // below is worth checking without it.
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = firstSet(*p);
    expectWhole(st, inquiry.size());
    // Levels nest by the parent number in HL02: HL 2 names 1 and HL 3 names 2, so the subscriber
    // is three levels down.
    const segHL& sub = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    // The TRN comes before the NM1, so it belongs to the level and has loop ID 2000C; the
    // inquiries come after the name and belong to it.
    ASSERT_EQ(sub.Traces.Count(), 1);
    EXPECT_EQ(sub.Traces.Item(1).LoopID, "2000C");
    EXPECT_EQ(sub.Traces.Item(1).lkeyHierarchLevelCode(), "22");
    const segNM1& name = sub.IndividualOrgEntities.Item(1);
    ASSERT_EQ(name.ElgBnfInquiries.Count(), 2);
    const segEQ& first = name.ElgBnfInquiries.Item(1);
    EXPECT_EQ(first.LoopID, "2110C");
    // The loop record is the NM1 that the inquiry stands under, not the DMG read just before it.
    EXPECT_EQ(first.lkeyLoopRecord1(), "NM1*IL*1*DOE*JOHN****MI*W1234567~");
    EXPECT_EQ(first.Amount->AMT02, "100");
    // The second EQ ends the first, so the AMT stays with inquiry one and the III goes to inquiry
    // two.
    EXPECT_EQ(name.ElgBnfInquiries.Item(2).AdditionalInfoObjects.Count(), 1);
    EXPECT_TRUE(findingsOf(first).empty());
    const std::string d = p->dump();
    EXPECT_NE(d.find("[22] 2110C \"EQ  Service Type = Health Benefit Plan Coverage.  Coverage = Family\""),
              std::string::npos)
        << d;
    EXPECT_NE(d.find("[8]  \"_EQ  Modifier Code = 25\""), std::string::npos) << d;  // detail rows carry no loop ID

    const std::vector<std::string> response = {
        "BHT*0022*11*1*20070315*1319",
        "HL*1**20*1",
        "AAA*Y**42*R",
        "NM1*PR*2*ACME PAYER*****PI*12345",
        "AAA*N**41*C",
        "HL*2*1*21*1",
        "NM1*1P*2*VELMORA CLINIC*****SV*123",
        "HL*3*2*22*0",
        "NM1*IL*1*DOE*JOHN****MI*W1234567",
        "EB*1**30",
        "MSG*FREE TEXT",
        "LS*2120",
        "NM1*P3*1*SMITH*ANN",
        "N3*1 MAIN ST",
        "LE*2120",
        "EB*C*IND*30***23*500",
        "DTP*292*D8*20070101",
    };
    auto r = parseText(oneSet("271", response, "HB", "004010X092A1"), 1, 0);
    ASSERT_TRUE(r->isa->SegmentIEA->present()) << r->dump();
    segST& rst = firstSet(*r);
    expectWhole(rst, response.size());
    const segHL& source = rst.HierarchicalLevels.Item(1);
    ASSERT_EQ(source.RequestValidations.Count(), 1);
    // The same segment ID gets its loop from where it stands: the AAA right after the HL is in
    // 2000A, the one after the NM1 in 2100A.
    EXPECT_EQ(source.RequestValidations.Item(1).LoopID, "2000A");
    EXPECT_EQ(source.IndividualOrgEntities.Item(1).RequestValidations.Item(1).LoopID, "2100A");
    const segNM1& rname = source.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).IndividualOrgEntities.Item(1);
    // The EB*C follows the LE, so it has to pass back out of the LS loop and the first benefit to
    // become the name's second benefit.
    ASSERT_EQ(rname.ElgBnfInfoObjects.Count(), 2);
    const segEB& eb = rname.ElgBnfInfoObjects.Item(1);
    EXPECT_EQ(eb.SegmentOrderArray(), (StringArray{"", "MSG1", " LS1"}));
    EXPECT_EQ(eb.LSLoops.Item(1).IndividualOrgEntities.Item(1).LoopID, "2120C");
    // The N3 inside the LS loop belongs to the P3 name there and not to the subscriber's, although
    // both are NM1 segments.
    EXPECT_EQ(eb.LSLoops.Item(1).IndividualOrgEntities.Item(1).SegmentN3->N301, "1 MAIN ST");
    EXPECT_EQ(rname.ElgBnfInfoObjects.Item(2).DateTimes.Count(), 1);
    const std::string rd = r->dump();
    EXPECT_NE(rd.find("[23] 2110C \"LE  Loop Trailer Nbr = 2120\""), std::string::npos) << rd;
}

TEST(InquiryInFiles, ClaimStatusResponseTracking) {
    const std::vector<std::string> body = {
        "BHT*0010*08*1*20070315*1319",
        "HL*1**20*1",
        "NM1*PR*2*ACME PAYER*****PI*12345",
        "HL*2*1*21*1",
        "NM1*41*2*VELMORA CLINIC*****46*123",
        "HL*3*2*19*1",
        "NM1*1P*2*VELMORA CLINIC*****SV*123",
        "HL*4*3*22*0",
        "NM1*QC*1*DOE*JOHN****MI*W1234567",
        "TRN*2*12345",
        "STC*A1:20*20070315**100*80",
        "REF*1K*0012345",
        "DTP*232*RD8*20070101-20070131",
    };
    auto p = parseText(oneSet("277", body, "HN", "004010X093A1"), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = firstSet(*p);
    expectWhole(st, body.size());
    const segHL& sub =
        st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    ASSERT_EQ(sub.Traces.Count(), 1);
    const segTRN& trn = sub.Traces.Item(1);
    // The trace's loop letter follows its level: under this HL with code 22 it is 2200D.
    EXPECT_EQ(trn.LoopID, "2200D");
    EXPECT_EQ(trn.SegmentOrderArray(), (StringArray{"", "STC", "REF1", "DTP1"}));
    // STC01 is a composite, A1:20, and its second component is read on its own.
    EXPECT_EQ(trn.StatusInfo->STC01_2(), "20");
    const std::string d = p->dump();
    // The caption takes its two amounts from STC04 and STC05, the 100 and 80 behind the empty
    // STC03.
    EXPECT_NE(d.find("[5] 2200D \"STC  Charge Amount = 100  Payment Amount = 80\""), std::string::npos) << d;
}

TEST(InquiryInFiles, ServicesReviewLevel) {
    const std::vector<std::string> body = {
        "BHT*0007*11*1*20070315*1319",
        "HL*1**20*1",
        "NM1*X3*2*REVIEWER*****46*1",
        "HL*2*1*21*1",
        "NM1*1P*2*VELMORA CLINIC*****24*123",
        "HL*3*2*22*1",
        "NM1*IL*1*DOE*JOHN****MI*W1",
        "HL*4*3*SS*0",
        "TRN*2*111*1234567890",
        "UM*HS*I*1",
        "HCR*A1*CERT1",
        "UM*HS*R*1",
        "AAA*N**15*C",
        "REF*BB*1",
    };
    auto p = parseText(oneSet("278", body, "HI", "004010X094A1"), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = firstSet(*p);
    expectWhole(st, body.size());
    const segHL& svc =
        st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    EXPECT_EQ(svc.LoopID, "2000F");
    EXPECT_EQ(svc.Traces.Item(1).LoopID, "2000F");
    // The code is the 11 in the second element of the BHT, passed down through four levels to the
    // trace.
    EXPECT_EQ(svc.Traces.Item(1).lkeyTransmissionTypeCode(), "11");
    // a repeated UM is kept and shown; the accessor gives the latest
    EXPECT_EQ(svc.ServicesReviewInfo.occurrences(), 2);
    // The HCR between the two UM segments does not start a new group: both UMs stay in this one
    // level, and so do the AAA and REF after them.
    EXPECT_EQ(svc.ServicesReviewInfo->UM02, "R");
    EXPECT_EQ(svc.ServicesReviewOutcome->HCR02, "CERT1");
    EXPECT_EQ(svc.RequestValidations.Item(1).LoopID, "2000F");
    EXPECT_EQ(svc.AdditionalID->REF02, "1");
    const std::string d = p->dump();
    // Renewal comes from the R of the second UM; the first, with I, is counted in the occurrences
    // above.
    EXPECT_NE(d.find("[24] 2000F \"UM  Health Services Review - Renewal   Medical Care\""), std::string::npos) << d;
    EXPECT_NE(d.find("[5] 2000F \"HCR  Certified in total  CertNbr: CERT1\""), std::string::npos) << d;
}

TEST(InquiryInFiles, RemittanceTrace) {
    const std::vector<std::string> body = {
        "BPR*I*100*C*ACH*CCP*01*999999999*DA*123456*1512345678**01*999988880*DA*98765*20070315",
        "TRN*1*12345*1512345678",
        "REF*EV*12345",
        "N1*PR*ACME PAYER",
    };
    auto p = parseText(oneSet("835", body, "HP", "004010X091A1"), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = firstSet(*p);
    expectWhole(st, body.size());
    // With no HL in this set, the trace hangs directly on the ST. BPR, TRN and SE are single and
    // carry no number, while N1 and SE are padded to three characters.
    EXPECT_EQ(st.SegmentOrderArray(), (StringArray{"", "BPR", "TRN", "REF1", " N11", " SE"}));
    EXPECT_EQ(st.Trace->LoopID, "H_TS");
    // The set itself supplies the keys here, so the trace knows its set code even without a level
    // above it.
    EXPECT_EQ(st.Trace->lkeyTranSetIDCode(), "835");
    EXPECT_EQ(st.Trace->TRN02, "12345");
    EXPECT_TRUE(findingsOf(st.Trace.get()).empty());
    colRecordStrings texts;
    st.fncGET_RECORD_STRINGS(texts);
    EXPECT_EQ(texts.Item(3L).RecordType, "TRN");  // after the ST and the BPR
}
