// The remittance loops in whole interchanges: header number loops, claims,
// service lines and provider adjustments as the reader, the segment classes
// and the node walk see them together; and the service line in the claim
// status context.
#include <gtest/gtest.h>

#include "segments/common/leaf.h"
#include "segments/remittance/segSVC.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The qualified name is needed: inside this namespace a plain oneSet finds this two-parameter
// function, which hides the support one, and the call would not compile. The tests below get this
// version for the same reason.
std::string oneSet(const std::string& st01, const std::vector<std::string>& body) {
    return velmora::test::oneSet(st01, body, "HP", "004010X091A1");
}

// The body without ST and SE: three header segments, an LX loop with two claims, an LX loop with
// one claim, and two PLB. The MOA after the second SVC is out of place on purpose; several
// expectations below depend on it.
const std::vector<std::string> k835 = {
    "BPR*I*80*C*ACH*CCP*01*999999999*DA*123456*1512345678**01*999988880*DA*98765*20070320",
    "DTM*405*20070319",
    "N1*PR*ACME PAYER",
    "LX*1",
    "TS3*123456*11*20070331*2*150",
    "TS2*125000.00",
    "CLP*PCN1*1*100*80**12*PAYER1",
    "CAS*CO*45*20",
    "NM1*QC*1*DOE*JANE****MI*123",
    "NM1*82*1*SMITH*JOHN****FI*9",
    "MIA*0",
    "DTM*232*20070301",
    "SVC*HC:99213*100*80",
    "DTM*472*20070301",
    "CAS*CO*45*20",
    "LQ*HE*N130",
    "SVC*HC:99214*50*0",
    "MOA***MA01",
    "CLP*PCN2*4*50*0**12",
    "LX*2",
    "CLP*PCN3*1*10*10**12",
    "PLB*P1*20071231*WO:ABC*-5.00",
    "PLB*P1*20071231*L6*1.00",
};

TEST(RemitLoops, WholeRemittance) {
    auto p = parseText(oneSet("835", k835));
    segST& st = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
    ASSERT_EQ(st.LXLoops.Count(), 2);
    ASSERT_EQ(st.ProviderLevelAdjusts.Count(), 2);
    EXPECT_EQ(st.ProviderLevelAdjusts.Item(1).LoopID, "S_TS");
    EXPECT_TRUE(st.SegmentSE->present());
    // every segment of the set is held: the count equals SE01
    EXPECT_EQ(st.fncRecordCount(), static_cast<long>(k835.size()) + 2);

    segLX_835& lx = st.LXLoops.Item(1);
    EXPECT_EQ(lx.LoopID, "2000");
    // Item 0 of an order array is an empty placeholder. Children that repeat carry their number,
    // as in CLP1 and CLP2, while single ones such as TS3 stand bare.
    EXPECT_EQ(lx.SegmentOrderArray(), (StringArray{"", "TS3", "TS2", "CLP1", "CLP2"}));
    EXPECT_EQ(lx.TransactionStats->LoopID, "2000");
    segCLP& clp = lx.ClaimLevelDataObjects.Item(1);
    EXPECT_EQ(clp.LoopID, "2100");
    EXPECT_EQ(clp.lkeyTranSetIDCode(), "835");
    EXPECT_EQ(clp.lkeyHierarchLevelCode(), "XX");
    // the MOA after the second line stands behind the claim's service lines:
    // it stays with the line, with its finding, and the claim reads on
    EXPECT_EQ(clp.SegmentOrderArray(), (StringArray{"", "CAS1", "NM11", "NM12", "MIA", "DTM1", "SVC1", "SVC2"}));
    EXPECT_EQ(clp.ServiceInfoObjects.Item(2).orderItems().back().child->SegmentID(), "MOA");
    segSVC& svc = clp.ServiceInfoObjects.Item(1);
    EXPECT_EQ(svc.LoopID, "2110");
    // The blank in front of LQ1 is part of the order item, and the comparison fails without it.
    EXPECT_EQ(svc.SegmentOrderArray(), (StringArray{"", "DTM1", "CAS1", " LQ1"}));
    EXPECT_EQ(svc.DateTimeRefs.Item(1).LoopID, "2110");
    EXPECT_EQ(svc.SVC01_2(), "99213");
    EXPECT_EQ(svc.fncCompFieldCount(1), 2);
    EXPECT_FALSE(clp.MedicareOutpatAdjud.found());
    // The LX, TS3 and TS2, then 12 segments in the first claim with its misplaced MOA, and the
    // single CLP of the second: 3 + 12 + 1 = 16.
    EXPECT_EQ(lx.fncRecordCount(), 16);

    // no order finding but the MOA's
    const std::string d = p->dump();
    // Equal first and last positions mean one match at most, and they are also equal when nothing
    // is found. This check comes first to rule that out, so the two together prove exactly one.
    EXPECT_NE(d.find("<Error> MOA: Segment Out Of Order"), std::string::npos) << d;
    EXPECT_EQ(d.find(": Segment Out Of Order"), d.rfind(": Segment Out Of Order")) << d;

    // node types and captions
    auto nodeWith = [&](const std::string& caption) -> const clsRecordNode* {
        for (long i = 1; i <= p->nodes.Count(); ++i)
            if (p->nodes.Item(i).Description == caption) return &p->nodes.Item(i);
        return nullptr;
    };
    const clsRecordNode* lxNode = nodeWith("LX  Assigned Nbr = 1");
    ASSERT_TRUE(lxNode);
    EXPECT_EQ(lxNode->NodeType(), nodetype::RemitLine);
    const clsRecordNode* claim = nodeWith(
        "CLP  Patient Contol Nbr = PCN1  Payer Claim Nbr = PAYER1  Status = Processed as Primary  Claim Amt = "
        "$100.00  Pay Amt = $80.00");
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->NodeType(), nodetype::Claim);
    EXPECT_EQ(claim->ParentKey, lxNode->Key());
    const clsRecordNode* line = nodeWith("SVC  HC:99213  Chrgd $100.00  Payed $80.00");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->NodeType(), nodetype::Line);
    EXPECT_EQ(line->ParentKey, claim->Key());
    const clsRecordNode* plb = nodeWith("PLB  Provider ID = P1");
    ASSERT_TRUE(plb);
    // Looking the parent up by key shows that the PLB hangs directly under the set, although it
    // follows the second LX loop in the file.
    EXPECT_EQ(p->nodes.Item(plb->ParentKey).RecordType(), "ST");

    // the listing: member order, LX before the adjustments and the SE
    colRecordStrings texts;
    // Called on one claim, the listing covers its whole subtree and stops before PCN2: 12 texts,
    // with the MOA last under the second service line.
    EXPECT_TRUE(clp.fncGET_RECORD_STRINGS(texts));
    std::vector<std::string> ids;
    for (long i = 1; i <= texts.Count(); ++i) ids.push_back(texts.Item(i).RecordType);
    EXPECT_EQ(ids, (std::vector<std::string>{"CLP", "CAS", "NM1", "NM1", "MIA", "DTM", "SVC", "DTM", "CAS", "LQ",
                                             "SVC", "MOA"}));
}

TEST(RemitLoops, OrderFindingsWithinTheLoops) {
    // a TS3 after the TS2 of its loop; a REF after the AMT of its claim
    auto p = parseText(oneSet("835", {"LX*1", "TS2*1", "TS3*P", "CLP*A*1*1*1", "AMT*AU*1", "REF*EA*X"}));
    segST& st = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
    segLX_835& lx = st.LXLoops.Item(1);
    // The finding is held by the segment that came too late. That segment is still stored in its
    // usual member, which is why it can be reached here.
    EXPECT_EQ(findingsOf(lx.TransactionStats->HIPAAErrors), (std::vector<std::string>{"TS3: Segment Out Of Order"}));
    EXPECT_EQ(findingsOf(lx.ClaimLevelDataObjects.Item(1).AdditionalIDs.Item(1).HIPAAErrors),
              (std::vector<std::string>{"REF: Segment Out Of Order"}));
}

TEST(RemitLoops, RemarkCodesTakeNoPlaceInTheOrder) {
    // an LQ is not checked, so the CAS after it is compared with the SVC and
    // the DTM after an LQ is not reported
    auto p = parseText(oneSet("835", {"LX*1", "CLP*A*1*1*1", "SVC*HC:1*1*1", "LQ*HE*N1", "CAS*CO*45*1",
                                      "SVC*HC:2*1*1", "LQ*HE*N2", "DTM*472*20070101"}));
    // An LQ belongs behind both the CAS and the DTM, so if it took a place in the order, both
    // would be reported. Searching the whole dump covers the two service lines at once.
    EXPECT_EQ(p->dump().find("Out Of Order"), std::string::npos) << p->dump();
}

TEST(RemitLoops, RepeatedSingleChildrenAreAllKept) {
    auto p = parseText(oneSet("835", {"LX*1", "TS3*P1", "TS3*P2", "CLP*A*1*1*1", "MIA*1", "MIA*2"}));
    segST& st = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
    segLX_835& lx = st.LXLoops.Item(1);
    segCLP& clp = lx.ClaimLevelDataObjects.Item(1);
    // The member shows the last occurrence, P2, while the record counts include the earlier ones:
    // LX, two TS3, CLP and two MIA make 6, and ST and SE bring the set to 8.
    EXPECT_EQ(lx.TransactionStats->TS301, "P2");
    EXPECT_EQ(clp.MedicareInpatAdjud->MIA01, "2");
    EXPECT_EQ(clp.MedicareInpatAdjud.occurrences(), 2);
    EXPECT_EQ(lx.fncRecordCount(), 6);
    EXPECT_EQ(st.fncRecordCount(), 8);  // the SE count of the file
    // each occurrence is described once
    auto nodesOf = [&](const std::string& text) {
        // The comparison adds 1 for each node with exactly this text, terminator included. A
        // result of 1 shows that the first occurrence is neither lost nor described twice.
        int n = 0;
        for (long i = 1; i <= p->nodes.Count(); ++i) n += p->nodes.Item(i).RecordString == text;
        return n;
    };
    EXPECT_EQ(nodesOf("TS3*P1~"), 1);
    EXPECT_EQ(nodesOf("TS3*P2~"), 1);
    EXPECT_EQ(nodesOf("MIA*1~"), 1);
    EXPECT_EQ(nodesOf("MIA*2~"), 1);
}

TEST(RemitLoops, WithoutSyntaxValidation) {
    // With 0 as the second argument neither element nor order checks run: the seven-digit LX01,
    // the TS3 after the TS2 and the X among the claim amounts would otherwise be candidates. The
    // loops are still built as usual.
    auto p = parseText(oneSet("835", {"LX*1234567", "TS2*1", "TS3*P", "CLP*A*1*X*1"}), 0);
    segST& st = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
    segLX_835& lx = st.LXLoops.Item(1);
    EXPECT_EQ(lx.HIPAAErrors.Count(), 0);
    EXPECT_EQ(lx.TransactionStats->HIPAAErrors.Count(), 0);
    EXPECT_EQ(lx.ClaimLevelDataObjects.Item(1).HIPAAErrors.Count(), 0);
}

TEST(RemitLoops, ServiceLineChildrenByContext) {
    struct Case {
        const char* set;
        const char* level;
        const char* enclosing;
        const char* next;   // the segment after the SVC
        bool taken;
    };
    // What a service line takes depends on the set, the level and the enclosing segment together.
    // Under a CLP at level XX the 835 takes an LQ but no DTP, and at level 22 not even a DTM. The
    // 276 and 277 need a TRN around the line: the same REF is refused under an NM1. An STC is
    // refused in the 276.
    const Case cases[] = {
        {"835", "XX", "CLP*A", "LQ*HE*N1", true},
        {"835", "XX", "CLP*A", "DTP*472*D8*20070101", false},
        {"835", "22", "CLP*A", "DTM*472*20070101", false},
        {"276", "22", "TRN*1*X", "REF*FJ*1", true},
        {"276", "23", "TRN*1*X", "DTP*472*D8*20070101", true},
        {"276", "22", "TRN*1*X", "STC*A1:20", false},
        {"277", "22", "TRN*2*X", "REF*FJ*1", true},
        {"277", "22", "NM1*QC", "REF*FJ*1", false},
        {"835", "XX", "CLP*A", "CLP*B", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + c.level + " " + c.next);
        ParseContext ctx;
        ctx.reader.openText(kIsa + c.next + "~SE*1*1~");
        // Reading the ISA also leaves the reader just before c.next, which the loop then fetches
        // by itself.
        ctx.next();  // the ISA fixes the delimiters
        segSVC svc;
        svc.LoopID = "2210";
        svc.prcSET_LOOPKEY(c.set, c.level, "", c.enclosing);
        std::string rec = "SVC*HC:A1:25::B2*10~";
        // rec goes in as the SVC text and comes back as the first segment the loop did not take.
        // If the child is taken that is the SE and two records are counted; otherwise it is the
        // child itself, left for the caller.
        svc.prcSVC_LOOP(ctx, rec);
        EXPECT_EQ(svc.fncRecordCount(), c.taken ? 2 : 1);
        EXPECT_EQ(rec, c.taken ? "SE*1*1~" : std::string(c.next) + "~");
        // The empty fourth part counts, since B2 stands behind it.
        EXPECT_EQ(svc.fncCompFieldCount(1), 5);
    }
}

TEST(RemitLoops, ServiceLineCompositesAndRebuild) {
    Leaf<segSVC> svc("SVC*HC:99213:ABC::::DESC:8TH*100~");
    EXPECT_EQ(svc.findings(), (std::vector<std::string>{"SVC01-3: Maximum Element Length Exceeded"}));
    // DESC is part 7 and 8TH part 8, with parts 4 to 6 empty. Element 2 gives 0 although it holds
    // 100, because it is no composite; element 6 gives 0 because it is empty here.
    EXPECT_EQ(svc.seg.fncCompFieldCount(1), 8);
    EXPECT_EQ(svc.seg.SVC01_7(), "DESC");
    EXPECT_EQ(svc.seg.fncGET_SVC01_CompFieldValue(8), "8TH");
    EXPECT_EQ(svc.seg.fncCompFieldCount(6), 0);
    EXPECT_EQ(svc.seg.fncCompFieldCount(2), 0);
    EXPECT_EQ(svc.caption(), "SVC  HC:99213  Chrgd $100.00  Payed $0.00");
    svc.seg.SVC03 = "80";
    // Writes the changed member back into the segment text before ownText is read. The empty parts
    // inside SVC01 must survive this.
    svc.seg.prcSetRecordStrings();
    EXPECT_EQ(svc.seg.ownText(), "SVC*HC:99213:ABC::::DESC:8TH*100*80~");
    Leaf<segSVC> plain("SVC*HC*1*1**1*AD~");
    EXPECT_EQ(plain.seg.SVC01_1(), "HC");
    EXPECT_EQ(plain.seg.fncCompFieldCount(1), 1);
    EXPECT_EQ(plain.seg.fncCompFieldCount(6), 1);
}

}  // namespace
