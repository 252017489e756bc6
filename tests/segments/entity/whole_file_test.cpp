// Whole interchanges: the name loops in the transaction set header and
// under the hierarchical levels, as the reader, the segment classes and the
// node walk see them together.
#include <gtest/gtest.h>

#include "entity_support.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {



// The dump lines of the first transaction set, from its ST to its SE, with
// the node keys counted from the ST.
std::string setLines(const Parsed& p) {
    const std::string d = p.dump();
    size_t b = d.find("\"ST  ");
    size_t e = d.find("\"SE  ", b);
    if (b == std::string::npos || e == std::string::npos) return d;
    b = d.rfind('\n', b) + 1;
    e = d.find('\n', e) + 1;
    return d.substr(b, e - b);
}

const std::vector<std::string> k837Professional = {
    "BHT*0019*00*0123*20070315*1230*CH",
    "REF*87*004010X098A1",
    "NM1*41*2*VELMORA CLINIC*****46*12345",
    "PER*IC*FRONT DESK*TE*5555551234*EX*12",
    "NM1*40*2*ACME PAYER*****46*67890",
    "HL*1**20*1",
    "PRV*BI*ZZ*203BF0100Y",
    "NM1*85*2*VELMORA CLINIC*****24*123456789",
    "N3*100 MAIN ST",
    "N4*SPRINGFIELD*IL*62701",
    "REF*1G*A12345",
    "NM1*87*2*PAY TO*****24*987654321",
    "N3*PO BOX 1",
    "N4*SPRINGFIELD*IL*62701",
    "HL*2*1*22*0",
    "NM1*IL*1*DOE*JANE****MI*123456789A",
    "N3*12 ELM ST",
    "N4*SPRINGFIELD*IL*62702",
    "DMG*D8*19600101*F",
    "NM1*PR*2*ACME PAYER*****PI*67890",
    "N3*PO BOX 9",
};

}  // namespace

TEST(NamesInFiles, ProfessionalClaimHeaderAndLevels) {
    auto p = parseText(oneSet("837", k837Professional, "HC", "004010X098A1"), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0) << p->dump();
    segST& st = firstSet(*p);
    EXPECT_EQ(st.TransmissionTypeCode, "004010X098A1");
    EXPECT_EQ(st.SegmentOrderArray(), (StringArray{"", "BHT", "REF1", "NM11", "NM12", " HL1", " SE"}));
    EXPECT_EQ(st.fncRecordCount(), 23);
    EXPECT_EQ(st.SegmentSE->SE01, "23");
    const segHL& billing = st.HierarchicalLevels.Item(1);
    EXPECT_EQ(billing.SegmentPRV->PRV03, "203BF0100Y");
    EXPECT_EQ(billing.IndividualOrgEntities.Count(), 2);
    EXPECT_EQ(billing.IndividualOrgEntities.Item(2).lkeyHierarchLevelCode(), "20");
    EXPECT_EQ(billing.IndividualOrgEntities.Item(2).lkeyTransmissionTypeCode(), "004010X098A1");
    EXPECT_EQ(setLines(*p),
              "    NODE11 [3] H_TS \"ST  TranSet Header (837 - Health Care Claim: Professional)\" -99\n"
              "      NODE12 [8] H_TS \"_ST02  Contol Nbr = 0001\" -99\n"
              "      NODE13 [5] H_TS \"BHT  TranSet Purpose = Original  Chargeable  CreateDate = 03/15/07  CreateTime = 12:30\" -99\n"
              "      NODE14 [5] H_TS \"REF  Functional Category = 004010X098A1\" -99\n"
              "      NODE15 [7] 1000A \"NM1  Submitter = VELMORA CLINIC.  Electronic Transmitter ID Nbr = 12345\" -99\n"
              "        NODE16 [5] 1000A \"PER  Information Contact  FRONT DESK\" -99\n"
              "          NODE17 [8]  \"_PER  Phone = 5555551234\" -99\n"
              "          NODE18 [8]  \"_PER  Phone Ext. = 12\" -99\n"
              "      NODE19 [7] 1000B \"NM1  Receiver = ACME PAYER.  Electronic Transmitter ID Nbr = 67890\" -99\n"
              "      NODE20 [4] 2000A \"HL  Hierarchical Level  -  Information Source\" -99\n"
              "        NODE21 [5] 2000A \"PRV  Billing.  Mutually Defined = 203BF0100Y\" -99\n"
              "        NODE22 [7] 2010AA \"NM1  Billing Provider = VELMORA CLINIC.  Employer's ID Nbr = 123456789\" -99\n"
              "          NODE23 [5] 2010AA \"N3  Address = 100 MAIN ST\" -99\n"
              "          NODE24 [5] 2010AA \"N4  City/ST/Zip = SPRINGFIELD, IL  62701\" -99\n"
              "          NODE25 [5] 2010AA \"REF  Provider UPIN Nbr = A12345\" -99\n"
              "        NODE26 [7] 2010AB \"NM1  Pay-to Provider = PAY TO.  Employer's ID Nbr = 987654321\" -99\n"
              "          NODE27 [5] 2010AB \"N3  Address = PO BOX 1\" -99\n"
              "          NODE28 [5] 2010AB \"N4  City/ST/Zip = SPRINGFIELD, IL  62701\" -99\n"
              "        NODE29 [4] 2000B \"HL  Hierarchical Level  -  Subscriber\" -99\n"
              "          NODE30 [7] 2010BA \"NM1  Insured or Subscriber = DOE, JANE .  Member ID Nbr = 123456789A\" -99\n"
              "            NODE31 [5] 2010BA \"N3  Address = 12 ELM ST\" -99\n"
              "            NODE32 [5] 2010BA \"N4  City/ST/Zip = SPRINGFIELD, IL  62702\" -99\n"
              "            NODE33 [5] 2010BA \"DMG  BirthDate = 01/01/60  Gender = Female\" -99\n"
              "          NODE34 [7] 2010BB \"NM1  Payer = ACME PAYER.  Payor ID = 67890\" -99\n"
              "            NODE35 [5] 2010BB \"N3  Address = PO BOX 9\" -99\n"
              "    NODE36 [3] H_TS \"SE  Transaction Set Trailer  SegmentCnt = 23  CtlNbr = 0001\" -99\n");
    // the texts of the set, in the fixed order of each loop: every segment once
    colRecordStrings texts;
    EXPECT_TRUE(st.fncGET_RECORD_STRINGS(texts));
    EXPECT_EQ(texts.Count(), 23);
    EXPECT_EQ(texts.Item(5L).Record, "PER*IC*FRONT DESK*TE*5555551234*EX*12~");
    // validating the set as well stops nothing
    auto v = parseText(oneSet("837", k837Professional, "HC", "004010X098A1"), 1, 1);
    EXPECT_TRUE(v->isa->SegmentIEA->present());
}

TEST(NamesInFiles, HeaderNamePlaceInTheHeader) {
    // A header REF after the header NM1 is out of place: the set's header has
    // read past it, so it stays where it stands, in the name's loop, with
    // its one finding.
    auto p = parseText(oneSet("837", {"BHT*0019*00*0123*20070315*1230*CH", "NM1*41*2*SUB", "PER*IC*A",
                                      "REF*87*004010X098A1", "NM1*40*2*RCV", "HL*1**20*0"},
                              "HC", "004010X098A1"),
                       1, 0);
    segST& st = firstSet(*p);
    EXPECT_EQ(st.AdditionalIDs.Count(), 0);
    const Segment& ref = *st.IndividualOrgEntities.Item(1).orderItems().back().child;
    EXPECT_EQ(ref.SegmentID(), "REF");
    EXPECT_EQ(findingsOf(ref), (std::vector<std::string>{"REF: Segment Out Of Order"}));
    // the first name was read before REF*87: by the guide of GS08
    EXPECT_EQ(st.IndividualOrgEntities.Item(1).LoopID, "1000A");
    EXPECT_EQ(st.IndividualOrgEntities.Item(1).lkeyTransmissionTypeCode(), "004010X098A1");
    EXPECT_EQ(st.IndividualOrgEntities.Item(2).lkeyTransmissionTypeCode(), "004010X098A1");
    EXPECT_TRUE(findingsOf(st.IndividualOrgEntities.Item(1)).empty());

    // A name after the SE of its set is no longer the set's: the group keeps
    // it with its one finding.
    auto q = parseText(oneSet("837", {"BHT*0019*00*0123*20070315*1230*CH", "REF*87*004010X098A1", "SE*3*0001",
                                      "NM1*4100*2*LATE"},
                              "HC", "004010X098A1"),
                       1, 0);
    segST& late = firstSet(*q);
    EXPECT_EQ(late.IndividualOrgEntities.Count(), 0);
    const Segment& stray = *q->isa->FunctionalGroups.Item(1).orderItems()[2].child;
    EXPECT_EQ(stray.SegmentID(), "NM1");
    EXPECT_EQ(stray.HIPAAErrors.Count(), 1);
    // without syntax validation the stray segment keeps its one finding, as
    // any segment no loop takes does, and nothing else
    auto quiet = parseText(oneSet("837", {"BHT*0019*00*0123*20070315*1230*CH", "REF*87*004010X098A1", "SE*3*0001",
                                          "NM1*4100*2*LATE"},
                                  "HC", "004010X098A1"),
                           0, 0);
    EXPECT_EQ(quiet->isa->FunctionalGroups.Item(1).orderItems()[2].child->HIPAAErrors.Count(), 1);
}

TEST(NamesInFiles, EligibilityInquiryLevels) {
    const std::vector<std::string> body = {
        "BHT*0022*13*1*20070315*1319",
        "HL*1**20*1",
        "NM1*PR*2*ACME PAYER*****PI*12345",
        "HL*2*1*21*1",
        "NM1*1P*2*VELMORA CLINIC*****SV*123",
        "REF*EO*1",
        "N3*100 MAIN ST",
        "N4*SPRINGFIELD*IL*62701",
        "PER*IC*DESK*TE*5555551234",
        "PRV*PE*ZZ*203BF0100Y",
        "HL*3*2*22*0",
        "NM1*IL*1*DOE*JOHN****MI*W1234567",
        "DTP*307*D8*20070101",
        "DMG*D8*19800101*M",
        "REF*SY*123456789",
        "N3*12 ELM ST",
    };
    auto p = parseText(oneSet("270", body, "HS", "004010X092A1"), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = firstSet(*p);
    EXPECT_EQ(st.fncRecordCount(), 18);
    const segHL& source = st.HierarchicalLevels.Item(1);
    const segHL& receiver = source.HierarchicalLevels.Item(1);
    const segHL& subscriber = receiver.HierarchicalLevels.Item(1);
    EXPECT_EQ(source.IndividualOrgEntities.Item(1).LoopID, "2100A");
    const segNM1& rcv = receiver.IndividualOrgEntities.Item(1);
    EXPECT_EQ(rcv.LoopID, "2100B");
    EXPECT_EQ(rcv.SegmentOrderArray(), (StringArray{"", "REF1", " N3", " N4", "PER1", "PRV"}));
    const segNM1& sub = subscriber.IndividualOrgEntities.Item(1);
    EXPECT_EQ(sub.LoopID, "2100C");
    EXPECT_EQ(sub.lkeyHierarchLevelCode(), "22");
    EXPECT_EQ(sub.SegmentOrderArray(), (StringArray{"", "DTP1", "DMG", "REF1", " N3"}));
    // out of the guide's order: the DMG after the DTP, the REF and the N3 after the DMG
    EXPECT_EQ(findingsOf(sub.DemographicInfo.get()), (std::vector<std::string>{"DMG: Segment Out Of Order"}));
    EXPECT_EQ(findingsOf(sub.AdditionalIDs.Item(1)), (std::vector<std::string>{"REF: Segment Out Of Order"}));
    EXPECT_TRUE(findingsOf(sub.SegmentN3.get()).empty());  // N3 after REF is in order
    // the level lists its name loop in guide order
    colRecordStrings texts;
    EXPECT_TRUE(st.fncGET_RECORD_STRINGS(texts));
    std::string all;
    for (auto& t : texts) all += t.Record;
    EXPECT_NE(all.find("HL*3*2*22*0~NM1*IL*1*DOE*JOHN****MI*W1234567~REF*SY*123456789~N3*12 ELM ST~"
                       "DMG*D8*19800101*M~DTP*307*D8*20070101~SE*18*0001~"),
              std::string::npos)
        << all;
    const std::string d = p->dump();
    EXPECT_NE(d.find("[7] 2100C \"NM1  Insured or Subscriber = DOE, JOHN .  Member ID Nbr = W1234567\""),
              std::string::npos)
        << d;
}

TEST(NamesInFiles, RemittancePartiesInTheHeader) {
    const std::vector<std::string> body = {
        "BPR*I*100*C*ACH*CCP*01*999999999*DA*123456*1512345678**01*999988880*DA*98765*20070315",
        "REF*EV*12345",
        "N1*PR*ACME PAYER",
        "N3*PO BOX 9",
        "N4*SPRINGFIELD*IL*62701",
        "REF*2U*99",
        "PER*CX*CLAIMS*TE*5555550000",
        "N1*PE*VELMORA CLINIC*XX*1234567890",
        "N3*100 MAIN ST",
        "N4*SPRINGFIELD*IL*62701",
        "REF*TJ*123456789",
    };
    auto p = parseText(oneSet("835", body, "HP", "004010X091A1"), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = firstSet(*p);
    EXPECT_EQ(st.fncRecordCount(), 13);
    EXPECT_EQ(st.SegmentOrderArray(), (StringArray{"", "BPR", "REF1", " N11", " N12", " SE"}));
    ASSERT_EQ(st.Names.Count(), 2);
    const segN1& payer = st.Names.Item(1);
    EXPECT_EQ(payer.LoopID, "1000A");
    EXPECT_EQ(payer.SegmentOrderArray(), (StringArray{"", " N3", " N4", "REF1", "PER1"}));
    EXPECT_EQ(payer.Contacts.Item(1).PER04(), "5555550000");
    const segN1& payee = st.Names.Item(2);
    EXPECT_EQ(payee.LoopID, "1000B");
    EXPECT_EQ(payee.AdditionalIDs.Item(1).REF02, "123456789");
    EXPECT_TRUE(findingsOf(payee).empty());
    const std::string lines = setLines(*p);
    EXPECT_NE(lines.find("      NODE15 [5] 1000A \"N1  Payer = ACME PAYER\" -99\n"
                         "        NODE16 [5] 1000A \"N3  Address = PO BOX 9\" -99\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("[5] 1000B \"N1  Payee = VELMORA CLINIC   HCFA National Provider ID = 1234567890\" -99"),
              std::string::npos)
        << lines;
    // the SE of the 835 stands in the summary
    EXPECT_EQ(st.SegmentSE->LoopID, "S_TS");
}

TEST(NamesInFiles, EnrollmentAndPremiumPaymentParties) {
    auto e = parseText(oneSet("834", {"BGN*00*1*20070315*1200", "N1*P5*SPONSOR*FI*123456789", "N1*IN*INSURER*FI*987654321"},
                              "BE", "004010X095A1"),
                       1, 0);
    segST& enrollment = firstSet(*e);
    ASSERT_TRUE(e->isa->SegmentIEA->present()) << e->dump();
    ASSERT_EQ(enrollment.Names.Count(), 2);
    EXPECT_EQ(enrollment.Names.Item(1).LoopID, "1000A");
    EXPECT_EQ(enrollment.Names.Item(2).LoopID, "1000B");
    EXPECT_EQ(enrollment.fncRecordCount(), 5);

    auto m = parseText(oneSet("820", {"BPR*C*150*C*ACH", "N1*PE*PAYEE", "N4*C*ST*12345", "N3*S", "N1*PR*PAYER",
                                      "PER*IC*A"},
                              "RA", "004010X061A1"),
                       1, 0);
    ASSERT_TRUE(m->isa->SegmentIEA->present()) << m->dump();
    segST& payment = firstSet(*m);
    EXPECT_EQ(payment.Names.Item(1).SegmentOrderArray(), (StringArray{"", " N4", " N3"}));
    EXPECT_EQ(payment.Names.Item(2).Contacts.Count(), 1);
    EXPECT_EQ(payment.fncRecordCount(), 8);
}

TEST(NamesInFiles, LevelsHandTheirNamesLoopIDsAndKeys) {
    // Names take the level's loop ID plus 100 (eligibility, claim status) or
    // plus 10 (services review, claims) and the level's code as their key;
    // PRV and DMG take the level's own loop ID.
    struct Case {
        const char* set;
        const char* guide;  // GS08, and the 837's REF*87
        std::vector<std::string> level;
        const char* levelLoop;
        const char* order;      // the level's order items
        const char* childLoops; // each child's loop ID, in file order
    } cases[] = {
        {"276", "004010X093A1", {"HL*1**22*0", "DMG*D8*19800101*F", "NM1*IL*1*DOE"}, "2000D", "DMG|NM11",
         "2000D 2100D"},
        {"277", "004010X093A1", {"HL*1**20*0", "NM1*PR*2*PAYER", "PER*IC*A"}, "2000A", "NM11", "2100A"},
        {"271", "004010X092A1", {"HL*1**23*0", "NM1*03*1*DOE"}, "2000D", "NM11", "2100D"},
        {"278", "004010X094A1", {"HL*1**22*0", "NM1*IL*1*DOE", "NM1*IL*1*ROE"}, "2000C", "NM11|NM12",
         "2010CA 2010CA"},
        {"837", "004010X096A1", {"HL*1**20*0", "PRV*BI*ZZ*1", "NM1*85*2*CLINIC"}, "2000A", "PRV|NM11", "2000A 2010AA"},
        {"837", "004010X097A1", {"HL*1**22*0", "NM1*IL*1*DOE", "NM1*PR*2*PAYER"}, "2000B", "NM11|NM12",
         "2010BA 2010BB"},
        {"837", "004010X098A1", {"HL*1**23*0", "NM1*QC*1*DOE"}, "2000C", "NM11", "2010CA"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + c.level[0]);
        std::vector<std::string> body;
        if (std::string(c.set) == "837") body = {"BHT*0019*00*1*20070315*1230*CH", std::string("REF*87*") + c.guide};
        else body = {std::string("BHT*0022*") + (std::string(c.set) == "278" ? "11" : "13") + "*1*20070315*1319"};
        for (auto& s : c.level) body.push_back(s);
        auto p = parseText(oneSet(c.set, body, "HS", c.guide), 1, 0);
        ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
        segST& st = firstSet(*p);
        EXPECT_EQ(st.SegmentSE->SE01, std::to_string(st.fncRecordCount()));
        const segHL& hl = st.HierarchicalLevels.Item(1);
        EXPECT_EQ(hl.LoopID, c.levelLoop);
        std::string order, loops;
        const StringArray items = hl.SegmentOrderArray();
        for (size_t i = 1; i < items.size(); ++i) order += (i > 1 ? "|" : "") + items[i];
        for (auto& item : hl.orderItems())
            if (item.child) loops += (loops.empty() ? "" : " ") + item.child->LoopID;
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(loops, c.childLoops);
        for (auto& nm1 : hl.IndividualOrgEntities) {
            EXPECT_EQ(nm1.lkeyTranSetIDCode(), c.set);
            EXPECT_EQ(nm1.lkeyHierarchLevelCode(), hl.HL03);
            EXPECT_EQ(nm1.lkeyTransmissionTypeCode(), st.TransmissionTypeCode);
        }
    }
}

TEST(NamesInFiles, LevelsListTheirTextsInAFixedOrder) {
    // A level lists its own HL, its provider, currency and demographic data,
    // then (outside the claim status sets) its other children, its names and
    // its nested levels, whatever the file order.
    auto listing = [](const std::string& set, const std::string& bht02, const std::string& guide,
                      const std::vector<std::string>& level) {
        std::vector<std::string> body = {"BHT*0010*" + bht02 + "*1*20070315*1319"};
        for (auto& s : level) body.push_back(s);
        auto p = parseText(oneSet(set, body, "HR", guide), 0, 0);
        colRecordStrings texts;
        EXPECT_TRUE(firstSet(*p).HierarchicalLevels.Item(1).fncGET_RECORD_STRINGS(texts));
        std::string all;
        for (auto& t : texts) all += t.Record;
        return all;
    };
    // a 276 subscriber name takes nothing: the DMG after it is the level's
    EXPECT_EQ(listing("276", "13", "004010X093A1", {"HL*1**22*0", "NM1*IL*1*DOE", "DMG*D8*19800101*F"}),
              "HL*1**22*0~DMG*D8*19800101*F~NM1*IL*1*DOE~");
    // the level's DTP stands before its name: a DTP behind the subscriber's
    // name is out of place and stays with the name
    EXPECT_EQ(listing("278", "13", "004010X094A1", {"HL*1**22*0", "DTP*472*D8*20070101", "NM1*IL*1*DOE",
                                                    "DMG*D8*19800101*F"}),
              "HL*1**22*0~DTP*472*D8*20070101~NM1*IL*1*DOE~DMG*D8*19800101*F~");
    EXPECT_EQ(listing("278", "13", "004010X094A1", {"HL*1**22*0", "NM1*IL*1*DOE", "DMG*D8*19800101*F",
                                                    "DTP*472*D8*20070101"}),
              "HL*1**22*0~NM1*IL*1*DOE~DMG*D8*19800101*F~DTP*472*D8*20070101~");
}
