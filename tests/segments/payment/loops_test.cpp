// The premium payment loops fed segment by segment: the summary line item
// (IT1), the remittance detail (RMR) and the entity (ENT), each with the
// children its context allows.
#include <gtest/gtest.h>

#include "payment_support.h"
#include "reader/codes_segment.h"
#include "segments/entity/entity_support.h"
#include "segments/payment/segENT.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Reads the segments into a new loop object set up by `setup`, in an 820.
template <class T, class Setup>
std::unique_ptr<T> feedInto(Feed& f, Setup&& setup) {
    // The set opened here is the same for every test. A test that wants another set changes only
    // the loop key, which setup stores.
    f.startSet("820");
    auto s = std::make_unique<T>();
    setup(*s);
    // Setup has to run before this, because the loop ID and key it stores decide which children
    // parse takes. Afterwards the feed stands on the first segment the loop left alone, which the
    // tests read through currentID.
    s->parse(f.ctx, f.rec);
    return s;
}

// The defaults are the one context in these tests where an IT1 takes SLN children. The last key is
// the text of the RMR that would stand above it.
std::unique_ptr<segIT1> it1In(Feed& f, const std::string& set = "820", const std::string& entity = "2L") {
    return feedInto<segIT1>(f, [&](segIT1& s) {
        s.LoopID = "2310A";
        s.prcSET_LOOPKEY(set, entity, "RMR*IK*1~");
    });
}

// Any entity other than 2J gets 2300A, including the unknown and empty codes that some cases pass
// on purpose.
std::unique_ptr<segRMR> rmrIn(Feed& f, const std::string& entity, const std::string& set = "820") {
    return feedInto<segRMR>(f, [&](segRMR& s) {
        s.LoopID = entity == "2J" ? "2300B" : "2300A";
        s.prcSET_LOOPKEY(set, entity);
    });
}

// The loop ID starts without its letter. Parsing adds A or B once the entity code in ENT02 has
// been read.
std::unique_ptr<segENT> entIn(Feed& f, const std::string& set = "820") {
    return feedInto<segENT>(f, [&](segENT& s) {
        s.LoopID = "2000";
        s.prcSET_LOOPKEY(set);
    });
}

}  // namespace

// --- summary line item -------------------------------------------------------

TEST(IT1, TakesMemberCountsOnlyInAnOrganizationSummary) {
    // The keys are compared exactly, so a lowercase 2l takes nothing. When the SLNs are refused
    // the feed must still stand on the first of them, so the caller can deal with it.
    const struct {
        const char* set;
        const char* entity;
        long taken;
        const char* rest;
    } cases[] = {
        {"820", "2L", 2, "ADX"}, {"820", "2J", 0, "SLN"}, {"834", "2L", 0, "SLN"},
        {"820", "2l", 0, "SLN"}, {"820", "", 0, "SLN"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + "/" + c.entity);
        Feed f({"IT1*7", "SLN*1**O*10*IE", "SLN*2**O*5*IE", "ADX*5*50"});
        auto it1 = it1In(f, c.set, c.entity);
        EXPECT_EQ(it1->IT101, "7");
        EXPECT_EQ(it1->lkeyLoopRecord1(), "RMR*IK*1~");
        EXPECT_EQ(it1->SublineItemDetails.Count(), c.taken);
        EXPECT_EQ(f.currentID(), c.rest);
        EXPECT_EQ(it1->fncRecordCount(), 1 + c.taken);
        if (c.taken) {
            EXPECT_EQ(orderOf(*it1), "SLN1|SLN2");
            EXPECT_EQ(it1->SublineItemDetails.Item(1).LoopID, "2315A");
            EXPECT_EQ(it1->SublineItemDetails.Item(2).SLN04, "5");
        } else {
            // A parsed loop without children holds one empty string here, not an empty array. Only
            // an object that was never parsed has an empty array, as the placeholder test shows.
            EXPECT_EQ(it1->SegmentOrderArray(), StringArray{""});
        }
    }
}

// The count of 4 is the IT1 and its three SLNs. The RMR that ends the loop is neither counted nor
// listed. The listed text keeps the second element X, though the caption shows only IT101.
TEST(IT1, NodesTextsAndCount) {
    Feed f({"IT1*7*X", "SLN*1**O*10*IE", "SLN*2", "SLN*3", "RMR*IK*2"});
    auto it1 = it1In(f);
    EXPECT_EQ(it1->fncRecordCount(), 4);
    EXPECT_EQ(listed(*it1), "IT1*7*X~SLN*1**O*10*IE~SLN*2~SLN*3~");
    Described d = describe(*it1);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(outline(d.nodes), "0 IT1 2310A|1 SLN 2315A|1 SLN 2315A|1 SLN 2315A");
    EXPECT_EQ(d.node(1).Description, "IT1  7");
    EXPECT_EQ(d.node(1).NodeType(), nodetype::Segment);
}

// An empty IT101 is no finding, and its caption keeps the spaces after the segment name. The ADX
// is not a child of IT1, so the node list holds just the IT1.
TEST(IT1, WithoutIT101AndWithoutChildren) {
    Feed f({"IT1*", "ADX*5"});
    auto it1 = it1In(f);
    EXPECT_TRUE(findingsOf(*it1).empty());
    Described d = describe(*it1);
    EXPECT_EQ(d.node(1).Description, "IT1  ");
    EXPECT_EQ(d.nodes.Count(), 1);
    EXPECT_EQ(it1->SegmentOrderArray(), StringArray{""});
}

// An object that was never parsed counts 0 segments, not 1, so a parent can hold one for an absent
// child without changing its own count.
TEST(IT1, PlaceholderHoldsNothing) {
    segIT1 placeholder;
    EXPECT_EQ(placeholder.RecordStrings.Count(), 0);
    EXPECT_EQ(placeholder.IT101, "");
    EXPECT_EQ(placeholder.SublineItemDetails.Count(), 0);
    EXPECT_TRUE(placeholder.SegmentOrderArray().empty());
    EXPECT_EQ(placeholder.fncRecordCount(), 0);
}

TEST(IT1, RebuildsItsOnlyModelledElement) {
    Feed f({"IT1*7*3*UN"});
    auto it1 = it1In(f);
    it1->IT101 = "8";
    // The new IT101 goes into the stored record through this call, so it has to come before
    // ownText is read.
    it1->prcSetRecordStrings();
    EXPECT_EQ(it1->ownText(), "IT1*8*3*UN~");  // the elements it does not model stay in place
}

// --- remittance detail ---------------------------------------------------------

TEST(RMR, OrganizationSummaryTakesLineItemAndAdjustments) {
    // The SLN belongs to the IT1, so the RMR's own order lists only the IT1 and the two
    // adjustments. The record count does go down into the IT1: RMR, IT1, SLN and two ADX make 5.
    // The second RMR ends the loop.
    Feed f({"RMR*IK*1**100", "IT1*7", "SLN*1**O*10*IE", "ADX*5*50", "ADX*-2*52", "RMR*IK*2"});
    auto rmr = rmrIn(f, "2L");
    EXPECT_EQ(f.currentID(), "RMR");
    EXPECT_EQ(orderOf(*rmr), "IT1|ADX1|ADX2");
    const segIT1& it1 = *rmr->BaselineItemData;
    EXPECT_EQ(it1.LoopID, "2310A");
    EXPECT_EQ(it1.lkeyTranSetIDCode(), "820");
    EXPECT_EQ(it1.lkeyEntityIDCode, "2L");
    EXPECT_EQ(it1.lkeyLoopRecord1(), "RMR*IK*1**100~");
    EXPECT_EQ(it1.SublineItemDetails.Count(), 1);
    ASSERT_EQ(rmr->Adjustments.Count(), 2);
    EXPECT_EQ(rmr->Adjustments.Item(1).LoopID, "2320A");
    EXPECT_EQ(rmr->Adjustments.Item(2).ADX01, "-2");
    EXPECT_FALSE(rmr->DateTimeRef->present());
    EXPECT_EQ(rmr->fncRecordCount(), 5);
    EXPECT_EQ(outline(describe(*rmr).nodes), "0 RMR 2300A|1 IT1 2310A|2 SLN 2315A|1 ADX 2320A|1 ADX 2320A");
}

TEST(RMR, IndividualTakesOneDateAndAdjustments) {
    Feed f({"RMR*IK*1**100", "DTM*582****RD8*20070101-20070131", "ADX*5*50", "ENT*2"});
    auto rmr = rmrIn(f, "2J");
    EXPECT_EQ(f.currentID(), "ENT");
    EXPECT_EQ(orderOf(*rmr), "DTM|ADX1");
    EXPECT_EQ(rmr->DateTimeRef->LoopID, "2300B");
    EXPECT_EQ(rmr->DateTimeRef->DTM01, "582");
    EXPECT_EQ(rmr->Adjustments.Item(1).LoopID, "2320B");
    // The absent IT1 can still be dereferenced. It reports itself as not present and has an empty
    // child list, so callers need no null check before reading it.
    EXPECT_FALSE(rmr->BaselineItemData->present());
    EXPECT_EQ(rmr->BaselineItemData->SublineItemDetails.Count(), 0);
    EXPECT_EQ(rmr->fncRecordCount(), 3);
    EXPECT_EQ(outline(describe(*rmr).nodes), "0 RMR 2300B|1 DTM 2300B|1 ADX 2320B");
}

// In an 820, 2L allows IT1 and ADX, and 2J allows DTM and ADX. Another entity code or another set
// allows none of them.
TEST(RMR, ChildrenByContext) {
    const struct {
        const char* set;
        const char* entity;
        const char* next;     // the segment after the RMR
        bool taken;
    } cases[] = {
        {"820", "2L", "DTM*582", false}, {"820", "2J", "IT1*1", false}, {"820", "2L", "IT1*1", true},
        {"820", "2J", "DTM*582", true},  {"820", "2L", "ADX*1", true},  {"820", "2J", "ADX*1", true},
        {"835", "2L", "IT1*1", false},   {"820", "2X", "ADX*1", false}, {"820", "", "DTM*582", false},
        {"820", "2L", "NM1*IL", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + "/" + c.entity + " " + c.next);
        Feed f({"RMR*IK*1**100", c.next, "SE*1*1"});
        auto rmr = rmrIn(f, c.entity, c.set);
        // The closing SE gives the feed somewhere to stand after a child is taken. If the child is
        // refused, the feed must still be on that child, whose ID is cut from the case text.
        EXPECT_EQ(f.currentID(), c.taken ? "SE" : fncGetSegmentID(c.next, Delimiters{'*', ':', '~'}));
        EXPECT_EQ(rmr->fncRecordCount(), c.taken ? 2 : 1);
    }
}

// The ADX comes before the IT1 in the input. Nodes keep that order, but the listed text puts the
// IT1 first, so the text of a loop need not match the order in which it was read.
TEST(RMR, NodeWalkFollowsTheFileAndTextsTheFixedOrder) {
    Feed f({"RMR*IK*1**100", "ADX*5*50", "IT1*7", "SE*1*1"});
    auto rmr = rmrIn(f, "2L");
    EXPECT_EQ(orderOf(*rmr), "ADX1|IT1");
    EXPECT_EQ(outline(describe(*rmr).nodes), "0 RMR 2300A|1 ADX 2320A|1 IT1 2310A");
    EXPECT_EQ(listed(*rmr), "RMR*IK*1**100~IT1*7~ADX*5*50~");
}

TEST(RMR, RepeatedLineItemKeepsEveryOccurrence) {
    // each IT1 is kept, shown once and counted; the single accessor gives the latest
    Feed f({"RMR*IK*1**100", "IT1*1", "SLN*1", "IT1*2", "SE*1*1"});
    auto rmr = rmrIn(f, "2L");
    EXPECT_EQ(orderOf(*rmr), "IT1|IT1");
    EXPECT_EQ(rmr->BaselineItemData->IT101, "2");
    EXPECT_EQ(rmr->BaselineItemData.occurrences(), 2);
    Described d = describe(*rmr);
    EXPECT_EQ(outline(d.nodes), "0 RMR 2300A|1 IT1 2310A|2 SLN 2315A|1 IT1 2310A");
    // The first IT1's SLN takes node 3, so the second IT1 is node 4.
    EXPECT_EQ(d.node(2).Description, "IT1  1");
    EXPECT_EQ(d.node(4).Description, "IT1  2");
    EXPECT_EQ(rmr->fncRecordCount(), 4);
    EXPECT_EQ(listed(*rmr), "RMR*IK*1**100~IT1*1~SLN*1~IT1*2~");
}

// RMR03 picks the label for the amount in RMR04, with Payment Amt when it is empty. RMR05 appears
// as the billed amount, ahead of the payment, only when it has a value. Negative amounts stand in
// parentheses here, unlike the minus sign in ADX captions, and -7.125 rounds to ($7.13). An empty
// qualifier leaves six question marks with nothing between them.
TEST(RMR, Captions) {
    const std::string unknownQualifier = "RMR  ???ZZZ??? = 1  Payment Amt = $5.00";
    const struct {
        const char* text;
        std::string caption;
    } cases[] = {
        {"RMR*IK*12345**1500", "RMR  Invoice Nbr = 12345  Payment Amt = $1,500.00"},
        {"RMR*IK*12345*PP*1500*2000",
         "RMR  Invoice Nbr = 12345  Billed Amt = $2,000.00  Partial Payment = $1,500.00"},
        {"RMR*CT**PA*0.5", "RMR  Contract Nbr =   Payment in Advance = $0.50"},
        {"RMR*ZZZ*1**5", unknownQualifier},
        {"RMR**1*XY*5", "RMR  ?????? = 1  ???XY??? = $5.00"},
        {"RMR*IK*1", "RMR  Invoice Nbr = 1  Payment Amt = "},
        {"RMR*IK*1**-7.125", "RMR  Invoice Nbr = 1  Payment Amt = ($7.13)"},
        {"RMR*IK*1**ABC*1E5", "RMR  Invoice Nbr = 1  Billed Amt = 1E5  Payment Amt = ABC"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        Feed f({c.text});
        auto rmr = rmrIn(f, "2L");
        Described d = describe(*rmr);
        EXPECT_EQ(d.node(1).Description, c.caption);
        EXPECT_EQ(d.node(1).NodeType(), nodetype::Segment);
    }
}

// Each of the first four elements breaks one rule, and findings come in element order. The 31
// characters of RMR02 are over its limit, while 1.5 in RMR05 passes as a number.
TEST(RMR, ElementChecks) {
    Feed f({"RMR*I*1234567890123456789012345678901*P*A*1.5"});
    auto rmr = rmrIn(f, "2L");
    EXPECT_EQ(findingsOf(*rmr),
              (std::vector<std::string>{"RMR01: Minimum Element Length Not Met", "RMR02: Maximum Element Length Exceeded",
                                        "RMR03: Minimum Element Length Not Met", "RMR04: Value Is Not Numeric"}));
    // each finding becomes an error row under the RMR's node
    EXPECT_EQ(outline(describe(*rmr).nodes), "0 RMR 2300A|1 !|1 !|1 !|1 !");
}

// --- entity -----------------------------------------------------------------

TEST(ENT, OrganizationSummary) {
    // The code 2L in an 820 turns loop 2000 into 2000A. It is also handed to each RMR as its key,
    // which is how an RMR knows which children it may take.
    Feed f({"ENT*1*2L*FI*123456789", "RMR*IK*1**100", "RMR*IK*2**200", "NM1*IL*1*DOE", "SE*1*1"});
    auto ent = entIn(f);
    EXPECT_EQ(ent->LoopID, "2000A");
    EXPECT_EQ(f.currentID(), "NM1");  // a name is not taken by an organization
    ASSERT_EQ(ent->RemittanceAdvices.Count(), 2);
    EXPECT_EQ(ent->RemittanceAdvices.Item(1).LoopID, "2300A");
    EXPECT_EQ(ent->RemittanceAdvices.Item(2).lkeyEntityIDCode, "2L");
    EXPECT_EQ(orderOf(*ent), "RMR1|RMR2");
    Described d = describe(*ent);
    EXPECT_EQ(d.node(1).Description, "ENT  Entity Header (1 - Corporation)");
    EXPECT_EQ(d.node(1).NodeType(), nodetype::Entity);
    EXPECT_EQ(d.node(1).LoopID(), "2000A");
    EXPECT_EQ(outline(d.nodes), "0 ENT 2000A|1 RMR 2300A|1 RMR 2300A");
}

TEST(ENT, IndividualTakesNamesAndRemittancesInAnyOrder) {
    Feed f({"ENT*1*2J*EI*123", "NM1*EY*1*DOE*JANE", "RMR*IK*1**100", "NM1*QE*1*ROE", "ENT*2*2J", "RMR*IK*2"});
    auto ent = entIn(f);
    EXPECT_EQ(ent->LoopID, "2000B");
    EXPECT_EQ(f.currentID(), "ENT");  // the next entity goes back
    // Each entry is a segment name followed by its occurrence number, so NM11 is the first NM1 and
    // NM12 the second. The numbering runs separately for each kind of child, while the entries
    // keep the order of the file.
    EXPECT_EQ(orderOf(*ent), "NM11|RMR1|NM12");
    ASSERT_EQ(ent->IndividualOrgEntities.Count(), 2);
    const segNM1& name = ent->IndividualOrgEntities.Item(1);
    EXPECT_EQ(name.LoopID, "2100B");
    EXPECT_EQ(name.lkeyTranSetIDCode(), "820");
    // The name gets the entity code through its hierarchical level key.
    EXPECT_EQ(name.lkeyHierarchLevelCode(), "2J");
    EXPECT_EQ(ent->RemittanceAdvices.Item(1).LoopID, "2300B");
    EXPECT_EQ(outline(describe(*ent).nodes), "0 ENT 2000B|1 NM1 2100B|1 RMR 2300B|1 NM1 2100B");
    // all names before all remittance details
    EXPECT_EQ(listed(*ent), "ENT*1*2J*EI*123~NM1*EY*1*DOE*JANE~NM1*QE*1*ROE~RMR*IK*1**100~");
    EXPECT_EQ(ent->fncRecordCount(), 4);
}

TEST(ENT, OtherCodesTakeNothing) {
    // Codes are matched exactly, so 2j is not an individual. With an unknown code the loop ID
    // keeps no letter, the RMR stays in the feed and only the ENT is counted.
    for (const char* code : {"2j", "2X", ""}) {
        SCOPED_TRACE(code);
        Feed f({std::string("ENT*1*") + code, "RMR*IK*1", "SE*1*1"});
        auto ent = entIn(f);
        EXPECT_EQ(ent->LoopID, "2000");
        EXPECT_EQ(f.currentID(), "RMR");
        EXPECT_EQ(ent->fncRecordCount(), 1);
        EXPECT_EQ(ent->SegmentOrderArray(), StringArray{""});
        EXPECT_EQ(describe(*ent).node(1).Description,
                  "ENT  Entity Header (1 - " + fncEntityIDCodeDesc(code) + ")");
    }
    // outside an 820 not even the letter
    Feed f({"ENT*1*2L", "RMR*IK*1"});
    // The feed is still opened as an 820. It is the 834 in the loop key that stops the entity from
    // taking its letter and the RMR.
    auto ent = entIn(f, "834");
    EXPECT_EQ(ent->LoopID, "2000");
    EXPECT_EQ(f.currentID(), "RMR");
}

// An empty ENT01 leaves its place before the dash blank instead of dropping the dash. The count is
// the ENT, one name and one RMR.
TEST(ENT, CaptionWithoutNumberAndCountOfAnIndividual) {
    Feed f({"ENT**2J", "NM1*EY*1*DOE", "RMR*IK*1**100", "SE*1*1"});
    auto ent = entIn(f);
    EXPECT_EQ(describe(*ent).node(1).Description, "ENT  Entity Header ( - Individual)");
    EXPECT_EQ(ent->fncRecordCount(), 3);
}

TEST(ENT, ElementChecksAndRebuild) {
    Feed f({"ENT*1234567*2LL*FI*1", "SE*1*1"});
    auto ent = entIn(f);
    EXPECT_EQ(findingsOf(*ent), (std::vector<std::string>{"ENT01: Maximum Element Length Exceeded",
                                                          "ENT04: Minimum Element Length Not Met"}));
    // Only ENT01 is changed, so the other elements must come back as they were read, including the
    // ENT04 that was reported as too short.
    ent->ENT01 = "2";
    ent->prcSetRecordStrings();
    EXPECT_EQ(ent->ownText(), "ENT*2*2LL*FI*1~");
}
