// CLM: the claim segment, its composites and caption, and the claim loop's
// children by guide.
#include <gtest/gtest.h>

#include "segments/claim/segCLM.h"
#include "../common/leaf.h"
#include "../entity/entity_support.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Guide identifiers for the loop key. The claim loop picks its list of allowed children by them,
// so the same segment may be taken under one and end the claim under another.
const char* const kIns = "004010X096A1";
const char* const kDen = "004010X097A1";
const char* const kPro = "004010X098A1";

// A claim of the given guide and level reading the segments given (the CLM first).
struct Claim {
    Feed feed;
    segCLM clm;
    // The set argument goes only into the loop key; the feed itself is always started as an 837. A
    // test can therefore give the claim a key for another set while the segments are read in the
    // same way.
    Claim(const std::vector<std::string>& segs, const std::string& guide = kPro, const std::string& level = "22",
          const std::string& set = "837", int validateSyntax = 1)
        : feed(segs, validateSyntax) {
        feed.startSet("837");
        // LoopID and the key must be in place before prcCLM_LOOP, which uses the key to decide
        // which children to take. It reads on until a segment it does not take and leaves that one
        // current in the feed.
        clm.LoopID = "2300";
        clm.prcSET_LOOPKEY(set, level, guide);
        clm.prcCLM_LOOP(feed.ctx, feed.rec);
    }
    // Item 0 is an empty string; the children follow from item 1 in the order they were read.
    StringArray order() const { return clm.SegmentOrderArray(); }
};

}  // namespace

TEST(ClaimSegment, ReadsElementsAndComposites) {
    // The two empty elements after 500 put the composite in place 5. Counts of 0 have two causes
    // here: CLM11 is absent, and CLM07 is not a composite.
    Leaf<segCLM> c("CLM*A1*500***11:B:1*Y*A*Y*Y*C~");
    EXPECT_EQ(c.seg.CLM02, "500");
    EXPECT_EQ(c.seg.CLM05_1() + "|" + c.seg.CLM05_2() + "|" + c.seg.CLM05_3(), "11|B|1");
    EXPECT_EQ(c.seg.CLM06 + c.seg.CLM07 + c.seg.CLM08 + c.seg.CLM09 + c.seg.CLM10, "YAYYC");
    EXPECT_EQ(c.seg.fncCompFieldCount(5), 3);
    EXPECT_EQ(c.seg.fncCompFieldCount(11), 0);
    EXPECT_EQ(c.seg.fncCompFieldCount(7), 0);
    EXPECT_EQ(c.findings(), std::vector<std::string>{});

    // A single value without colons is a composite of one component.
    Leaf<segCLM> plain("CLM*A1*500***11**********AA~");
    EXPECT_EQ(plain.seg.CLM05_1(), "11");
    EXPECT_EQ(plain.seg.fncCompFieldCount(5), 1);

    // The empty second component keeps its place, and the fourth, which has no named accessor
    // here, is still stored and read by number. Component 0 and numbers past the end read as
    // empty.
    Leaf<segCLM> gap("CLM*A1*500***11::1:9*Y*****AA~");
    EXPECT_EQ(gap.seg.CLM05_2(), "");
    EXPECT_EQ(gap.seg.fncCompFieldCount(5), 4);
    EXPECT_EQ(gap.seg.fncGET_CLM05_CompFieldValue(4), "9");
    EXPECT_EQ(gap.seg.CLM11_1(), "AA");
    EXPECT_EQ(gap.seg.fncCompFieldCount(11), 1);
    EXPECT_EQ(gap.seg.fncGET_CLM11_CompFieldValue(0), "");
    EXPECT_EQ(gap.seg.fncGET_CLM05_CompFieldValue(5), "");
}

TEST(ClaimSegment, ChecksInElementOrder) {
    const std::string longId(39, 'A');
    // Findings come by element and, within a composite, by component. The faults sit in places 1,
    // 2, 5, 6, 11, 12 and 19; B in CLM05-2 and AA in CLM11-1 are valid lengths and give nothing.
    Leaf<segCLM> c("CLM*" + longId + "*1X***111:B:12*YY*****AA:B*1*******ABC~");
    EXPECT_EQ(c.findings(), (std::vector<std::string>{
                                "CLM01: Maximum Element Length Exceeded",
                                "CLM02: Value Is Not Numeric",
                                "CLM05-1: Maximum Element Length Exceeded",
                                "CLM05-3: Maximum Element Length Exceeded",
                                "CLM06: Maximum Element Length Exceeded",
                                "CLM11-2: Minimum Element Length Not Met",
                                "CLM12: Minimum Element Length Not Met",
                                "CLM19: Maximum Element Length Exceeded",
                            }));
    // The final 0 turns the checks off, so the same overlong id leaves the error list empty.
    Leaf<segCLM> quiet("CLM*" + longId + "~", "00401", 0);
    EXPECT_EQ(quiet.seg.HIPAAErrors.Count(), 0);
}

TEST(ClaimSegment, Caption) {
    struct Case {
        const char* text;
        const char* caption;
    };
    // The facility name depends on both the code and its qualifier: 11 with B is an office, 11
    // with A an inpatient hospital. The qualifier is case-sensitive, so a lowercase a does not
    // select the hospital name. The question marks are escaped because two of them before a
    // closing parenthesis form a trigraph for a square bracket.
    const Case cases[] = {
        {"CLM*A1*100***11:B:1", "Claim: A1   Total Charge Amt = $100   Facility Type = Office   (ORIGINAL)"},
        {"CLM*A1*100***11:A:7",
         "Claim: A1   Total Charge Amt = $100   Facility Type = Hospital-Inpatient(Including Medicare Part A)   "
         "(REPLACEMENT)"},
        {"CLM*A1*100***11:a:1", "Claim: A1   Total Charge Amt = $100   Facility Type = Office   (ORIGINAL)"},
        {"CLM*A1*100***11", "Claim: A1   Total Charge Amt = $100   Facility Type = Office   (\?\?\?\?\?\?)"},
        {"CLM*A1*100***98:B:1", "Claim: A1   Total Charge Amt = $100   Facility Type = ???98???   (ORIGINAL)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Leaf<segCLM> l(std::string(c.text) + "~");
        EXPECT_EQ(l.caption(), c.caption);
        // Item 1 is the parent node, so the claim's own node is item 2.
        EXPECT_EQ(l.nodes.Item(2L).NodeType(), nodetype::Claim);
    }
    Leaf<segCLM> q("CLM*A1*100***11:B:1~");
    // The setter writes component 2 of CLM05, and the caption must follow the stored value and not
    // the text first read, which had B.
    q.seg.FacilityCodeQual("A");
    EXPECT_EQ(q.seg.CLM05_2(), "A");
    EXPECT_NE(q.caption().find("Hospital"), std::string::npos);
}

TEST(ClaimSegment, ComponentStoreAndRebuild) {
    Leaf<segCLM> c("CLM*A1*100~");
    // CLM05 was absent, so writing component 3 creates empty components 1 and 2 before it.
    c.seg.prcSET_CLM05_CompFieldValue(3, "1");
    EXPECT_EQ(c.seg.fncCompFieldCount(5), 3);
    EXPECT_EQ(c.seg.CLM05_1(), "");
    EXPECT_THROW(c.seg.prcSET_CLM05_CompFieldValue(0, "X"), VelmoraError);

    struct Case {
        const char* name;
        std::string got, want;
    };
    // Leaves CLM03 and CLM04 unset, so the rebuilt text must show them as empty places before
    // CLM05.
    auto full = [](segCLM& s) {
        s.CLM05_1("11"); s.CLM05_2("B"); s.CLM05_3("1");
        s.CLM06 = "Y"; s.CLM07 = "A"; s.CLM08 = "Y"; s.CLM09 = "Y"; s.CLM10 = "P";
    };
    // Gaps are filled with stars up to the last element that has a value: CLM20 needs fifteen
    // after CLM05. An empty first component keeps its colon, as in :X, but a composite of nothing
    // but empty components is written without colons. Once the only filled element is cleared, no
    // record is left at all.
    const Case cases[] = {
        {"elements 1 to 10", rebuilt<segCLM>("CLM*A1*100~", full), "CLM*A1*100***11:B:1*Y*A*Y*Y*P~"},
        {"CLM20 at twenty",
         rebuilt<segCLM>("CLM*A1*100~",
                         [](segCLM& s) { s.CLM05_1("11"); s.CLM05_2("B"); s.CLM05_3("1"); s.CLM20 = "1"; }),
         "CLM*A1*100***11:B:1***************1~"},
        {"empty first component", rebuilt<segCLM>("CLM*A1~", [](segCLM& s) { s.CLM05_2("X"); }), "CLM*A1****:X~"},
        {"empty CLM11 before CLM12",
         rebuilt<segCLM>("CLM*A1~", [](segCLM& s) { s.prcSET_CLM11_CompFieldValue(3, ""); s.CLM12 = "02"; }),
         "CLM*A1***********02~"},
        {"all empty", rebuilt<segCLM>("CLM*A1~", [](segCLM& s) { s.CLM01.clear(); }), "<none>"},
    };
    for (const auto& k : cases) EXPECT_EQ(k.got, k.want) << k.name;
}

TEST(ClaimLoop, ProfessionalChildrenInFileOrder) {
    // PRV directly after the first NM1 belongs to that entity, not to the claim. HL is not a
    // child, so it ends the loop and stays current for the caller.
    Claim c({"CLM*A1*100***11:B:1", "DTP*431*D8*20070101", "DTP*454*D8*20070102", "CN1*02*550", "HI*BK:4019",
             "NM1*82*1*DOC****XX*1", "PRV*PE*ZZ*1", "NM1*77*2*LAB****XX*2", "HL*3*2*23*0"});
    EXPECT_EQ(c.feed.currentID(), "HL");
    EXPECT_EQ(c.clm.DateTimes.Count(), 2);
    EXPECT_EQ(c.clm.SegmentCN1->CN101, "02");
    EXPECT_EQ(c.clm.HI_Records.Count(), 1);
    ASSERT_EQ(c.clm.IndividualOrgEntities.Count(), 2);
    EXPECT_EQ(c.clm.IndividualOrgEntities.Item(1).LoopID, "2310B");
    // Each name loop carries the text of the claim it belongs to as the first record of its key.
    EXPECT_EQ(c.clm.IndividualOrgEntities.Item(1).lkeyLoopRecord1(), "CLM*A1*100***11:B:1~");
    EXPECT_EQ(c.clm.IndividualOrgEntities.Item(1).SegmentPRV->present(), true);
    EXPECT_EQ(c.clm.HI_Records.Item(1).LoopID, "2300");
    // DTP and NM1 entries carry a running number for their kind, CN1 is entered without one, and
    // HI has a leading space. PRV is missing because the NM1 holds it.
    EXPECT_EQ(c.order(), (StringArray{"", "DTP1", "DTP2", "CN1", " HI1", "NM11", "NM12"}));
    EXPECT_EQ(findingsOf(c.clm), std::vector<std::string>{});

    // the listing goes by member, the count covers every segment
    EXPECT_EQ(listed(c.clm),
              "CLM*A1*100***11:B:1~CN1*02*550~HI*BK:4019~DTP*431*D8*20070101~DTP*454*D8*20070102~"
              "NM1*82*1*DOC****XX*1~PRV*PE*ZZ*1~NM1*77*2*LAB****XX*2~");
    // CLM, two DTP, CN1, HI, two NM1 and the PRV inside the first of them.
    EXPECT_EQ(c.clm.fncRecordCount(), 8);

    Described d = describe(c.clm);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(d.node(1).NodeType(), nodetype::Claim);
    // Nodes follow the order of the file, unlike the listing: the dates come before CN1.
    EXPECT_EQ(d.node(2).RecordType(), "DTP");
    EXPECT_EQ(d.node(4).RecordType(), "CN1");
    EXPECT_EQ(d.node(5).RecordType(), "HI");
    // The code rows of HI and the PRV are left out because they belong under their own segment's
    // node and not directly under the claim.
    for (long i = 2; i <= d.nodes.Count(); ++i)
        if (d.node(i).RecordType() != "_HI" && d.node(i).RecordType() != "PRV") EXPECT_EQ(d.node(i).ParentKey, "NODE1");
}

// Which segments each guide takes; a segment of another guide's list, or one
// whose class is not built, ends the claim.
TEST(ClaimLoop, GuidesTakeTheirOwnLists) {
    struct Case {
        const char* guide;
        std::vector<std::string> after;  // the segments after the CLM
        const char* order;               // the order items joined by "|"
        const char* stop;                // the segment handed back
    };
    // Where the first segment is refused, the loop stops there and the later ones are not tried:
    // QTY under the professional guide leaves the order empty although DTP would be allowed. The
    // last two rows have guides that match none of the three lists, so even a date is refused.
    const Case cases[] = {
        {kPro, {"QTY*PT*1", "DTP*431*D8*1"}, "", "QTY"},
        {kIns, {"QTY*CA*2", "DTP*434*RD8*1-2", "HI*BK:1"}, "QTY1|DTP1| HI1", "SE"},
        {kIns, {"CN1*02", "CR1*LB*140"}, "CN1", "CR1"},
        {kDen, {"DTP*472*D8*1", "HI*BK:1"}, "DTP1", "HI"},
        {kDen, {"CN1*02"}, "", "CN1"},
        {kDen, {"PWK*OZ*BM", "AMT*F5*1", "REF*G1*1", "NTE*ADD*X"}, "PWK1|AMT1|REF1|NTE1", "SE"},
        {kPro, {"AMT*F5*1", "LX*1"}, "AMT1| LX1", "SE"},
        {kPro, {"DTP*431*D8*1", "CL1*1"}, "DTP1", "CL1"},
        {"004010X09", {"DTP*431*D8*1"}, "", "DTP"},
        {"005010X222", {"DTP*431*D8*1"}, "", "DTP"},
    };
    for (const auto& k : cases) {
        std::vector<std::string> segs = {"CLM*A1*100***11:B:1"};
        segs.insert(segs.end(), k.after.begin(), k.after.end());
        // Gives a loop that takes every child a segment to stop at, so SE as the stop means
        // nothing was refused.
        segs.push_back("SE*9*0001");
        Claim c(segs, k.guide);
        SCOPED_TRACE(std::string(k.guide) + " " + k.after.front());
        std::string joined;
        StringArray o = c.order();
        // Skips the empty item 0 and puts the bar before each entry but the first.
        for (size_t i = 1; i < o.size(); ++i) joined += (i > 1 ? "|" : "") + o[i];
        EXPECT_EQ(joined, k.order);
        EXPECT_EQ(c.feed.currentID(), k.stop);
    }
}

TEST(ClaimLoop, NoChildrenOutsideClaimLevelsOrSets) {
    // Each row spoils one part of the key: the level, the set, or the level left empty. The claim
    // then reads only its own segment, so DTP stays current and the count is 1.
    for (auto [set, level] : {std::pair{"837", "20"}, {"835", "22"}, {"837", ""}}) {
        Claim c({"CLM*A1*100", "DTP*431*D8*20070101", "SE*3*0001"}, kPro, level, set);
        EXPECT_EQ(c.feed.currentID(), "DTP") << set << " " << level;
        EXPECT_EQ(c.clm.fncRecordCount(), 1);
    }
    // Level 23 takes children just as 22 does.
    Claim patient({"CLM*A1*100", "DTP*431*D8*20070101", "SE*3*0001"}, kPro, "23");
    EXPECT_EQ(patient.clm.DateTimes.Count(), 1);
}

// A repeated single child is kept each time; the accessor gives the latest.
TEST(ClaimLoop, RepeatedContractKeepsBoth) {
    Claim c({"CLM*A1*100", "CN1*01", "CN1*02", "SE*4*0001"}, kIns);
    // Both entries have the same name with no number to tell them apart, so the two contracts
    // differ only by position.
    EXPECT_EQ(c.order(), (StringArray{"", "CN1", "CN1"}));
    EXPECT_EQ(c.clm.SegmentCN1->CN101, "02");
    EXPECT_EQ(c.clm.fncRecordCount(), 3);
    EXPECT_EQ(listed(c.clm), "CLM*A1*100~CN1*01~CN1*02~");
    Described d = describe(c.clm);
    // The claim's node and one for each CN1, each showing its own type, although the accessor now
    // reaches only the second.
    EXPECT_EQ(d.nodes.Count(), 3);
    EXPECT_EQ(d.node(2).Description, "CN1  Type= 01  Amount= ");
    EXPECT_EQ(d.node(3).Description, "CN1  Type= 02  Amount= ");
}

TEST(ClaimLoop, ErrorRowsComeBeforeChildren) {
    Claim c({"CLM*A1*1X****YY", "DTP*431*D8*20070101", "SE*3*0001"});
    Described d = describe(c.clm);
    // The claim's own node is marked as having errors, and the findings follow as separate rows,
    // which moves the date from node 2 to node 4.
    EXPECT_EQ(d.node(1).ErrorSeverity(), kSeverityHasErrors);
    EXPECT_EQ(d.node(1).ErrorDescription(), "Errors Detected");
    EXPECT_EQ(d.node(2).Description, "<Error> CLM02: Value Is Not Numeric");
    EXPECT_EQ(d.node(3).Description, "<Error> CLM06: Maximum Element Length Exceeded");
    EXPECT_EQ(d.node(4).RecordType(), "DTP");
}
