// N1: the party identification segment and the loop it opens.
#include <gtest/gtest.h>

#include <memory>

#include "entity_support.h"
#include "segments/entity/segN1.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Drives the N1 loop over short segment lists and checks the loop letter, the children taken, the
// captions, the findings and the rebuilt text. runParty feeds the segments, lets one segN1 read
// from them, and hands back that object with the ID of the segment where reading stopped. orderOf
// flattens the order in which children were read, so a table row can state it as one string. The
// segN1 is held by unique_ptr because the assertions inspect it after the Feed that supplied it
// has been destroyed.
struct PartyRun {
    std::unique_ptr<segN1> n1;
    std::string left;
};

// LoopID and the loop key must both be set before prcN1_LOOP, since the outcome depends on them:
// in an 834, code IN turns a given 1000 into 1000B, but leaves a given 2330 unchanged. A syntax of
// 0 turns the element findings off.
PartyRun runParty(const std::vector<std::string>& segs, const std::string& set, const std::string& loopId = "1000",
                  int syntax = 1) {
    Feed f(segs, syntax);
    f.startSet(set);
    PartyRun r{std::make_unique<segN1>(), {}};
    r.n1->LoopID = loopId;
    r.n1->prcSET_LOOPKEY(set);
    r.n1->prcN1_LOOP(f.ctx, f.rec);
    // Taken after the loop has run, so it names the first segment the loop refused, and is empty
    // when the loop consumed everything.
    r.left = f.currentID();
    return r;
}

// Starts at index 1 because slot 0 is not a child. Single children appear with a leading space, as
// in " N3", and repeatable ones with their running number, as in "PER2".
std::string orderOf(const Segment& s) {
    std::string out;
    StringArray items = s.SegmentOrderArray();
    for (size_t i = 1; i < items.size(); ++i) out += (i > 1 ? "|" : "") + items[i];
    return out;
}

}  // namespace

TEST(PartyLoop, LettersAndChildrenBySetAndCode) {
    // Each row gives the set, the loop ID before reading, the input, then the expected loop ID,
    // child order and first segment left over. The same segment can be a child for one code and
    // end the loop for another: in an 820, PER stays unread after PE but is taken twice after PR.
    struct Case {
        const char* set;
        const char* loopGiven;
        std::vector<std::string> segs;
        const char* loopId;
        const char* order;
        const char* left;
    } cases[] = {
        {"820", "1000", {"N1*PE*PAYEE", "N4*C*ST*12345", "N3*S", "N2*MORE", "ENT*1"}, "1000A", " N4| N3| N2", "ENT"},
        {"820", "1000", {"N1*PE*PAYEE", "PER*IC*A"}, "1000A", "", "PER"},
        {"820", "1000", {"N1*PR*PAYER", "N2*MORE", "PER*IC*A", "PER*IC*B", "ENT*1"}, "1000B", " N2|PER1|PER2", "ENT"},
        {"834", "1000", {"N1*P5*SPONSOR*FI*123456789", "N3*S"}, "1000A", "", "N3"},
        {"834", "1000", {"N1*IN*INSURER*FI*123456789", "N1*TV*TPA"}, "1000B", "", "N1"},
        {"834", "1000", {"N1*BO*BROKER", "INS*Y*18"}, "1000C", "", "INS"},
        {"835", "1000", {"N1*PR*PAYER", "N3*S", "N4*C*ST*12345", "REF*2U*1", "PER*CX*A", "N1*PE*PAYEE"}, "1000A",
         " N3| N4|REF1|PER1", "N1"},
        {"835", "1000", {"N1*PE*PAYEE*XX*1234567890", "N2*MORE"}, "1000B", "", "N2"},
        {"835", "1000", {"N1*PE*PAYEE", "REF*TJ*1", "PER*IC*A"}, "1000B", "REF1", "PER"},
        // the related entity of an 834 coordination of benefits: loop 2330,
        // without the header parties' letters
        {"834", "2330", {"N1*IN*OTHER", "N3*S", "N4*C*ST*12345", "PER*IC*A", "DTP*344*D8*20070101"}, "2330",
         " N3| N4|PER1", "DTP"},
        {"834", "2330", {"N1*36*EMPLOYER", "N3*S"}, "2330", " N3", ""},
        {"834", "2330", {"N1*TV*TPA", "N3*S"}, "2330", "", "N3"},
        {"834", "1000", {"N1*GW*GROUP", "N3*S"}, "1000", "", "N3"},
        // codes compare exactly
        {"820", "1000", {"N1*pe*PAYEE", "N3*S"}, "1000", "", "N3"},
        {"997", "1000", {"N1*PE*PAYEE", "N3*S"}, "1000", "", "N3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + c.segs[0]);
        PartyRun r = runParty(c.segs, c.set, c.loopGiven);
        EXPECT_EQ(r.n1->LoopID, c.loopId);
        EXPECT_EQ(orderOf(*r.n1), c.order);
        EXPECT_EQ(r.left, c.left);
        // Children must carry the loop ID with its letter, such as 1000A, and not the 1000 the N1
        // started with. An order item may have no child, hence the test before the dereference.
        for (auto& item : r.n1->orderItems())
            if (item.child) EXPECT_EQ(item.child->LoopID, c.loopId);
    }
}

// Name and ID number are each shown only when present: a bare N1*PE has no " = ", and a qualifier
// without its number (XX alone) adds nothing. A code without a description is shown between
// question marks.
TEST(PartyLoop, Captions) {
    struct Case { const char* text; const char* caption; } cases[] = {
        {"N1*PR*ACME PAYER*FI*123456789", "N1  Payer = ACME PAYER   Federal Taxpayer's ID Nbr = 123456789"},
        {"N1*PE", "N1  Payee"},
        {"N1*PE**XX*1234567890", "N1  Payee   HCFA National Provider ID = 1234567890"},
        {"N1*PE*NAME*XX", "N1  Payee = NAME"},
        {"N1*BO*BROKER", "N1  ???BO??? = BROKER"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        PartyRun r = runParty({c.text}, "834");
        Described d = describe(*r.n1);
        ASSERT_EQ(d.nodes.Count(), 1);
        EXPECT_EQ(d.node(1).Description, c.caption);
        EXPECT_EQ(d.node(1).NodeType(), nodetype::Segment);
        EXPECT_EQ(d.node(1).RecordType(), "N1");
        EXPECT_EQ(d.node(1).RecordString, std::string(c.text) + "~");
    }
}

TEST(PartyLoop, FindingsNodesListingAndCount) {
    PartyRun r = runParty({"N1*PRXX*PAYER*F*1", "PER*CX*A", "N3*S1", "REF*2U*1", "N3*S2"}, "835");
    // "PRXX" is no code of the 835: no letter, nothing taken
    EXPECT_EQ(r.n1->LoopID, "1000");
    // The one-character N103 draws no finding; only the four-character N101 and the one-character
    // N104 do.
    EXPECT_EQ(findingsOf(*r.n1), (std::vector<std::string>{"N101: Maximum Element Length Exceeded",
                                                           "N104: Minimum Element Length Not Met"}));
    // The temporary PartyRun lives until the end of the full expression, so the reference into its
    // segment stays valid while findingsOf reads it.
    EXPECT_TRUE(findingsOf(*runParty({"N1*PRXX*PAYER*F*1"}, "835", "1000", 0).n1).empty());

    PartyRun p = runParty({"N1*PR*PAYER", "PER*CX*A", "N3*S1", "REF*2U*1", "N3*S2", "LX*1"}, "835");
    EXPECT_EQ(orderOf(*p.n1), "PER1| N3|REF1| N3");
    // the tree shows the children in file order, both N3 each with its own
    // text and its own finding (an N3 after a PER or a REF is out of order)
    Described d = describe(*p.n1);
    std::vector<std::string> kinds;
    // The text is added for N3 alone, to tell the two apart. Finding nodes have an empty record
    // type, which is why "" follows each N3 in the expected list.
    for (auto& n : d.nodes) kinds.push_back(n->RecordType() + (n->RecordType() == "N3" ? " " + n->RecordString : ""));
    EXPECT_EQ(kinds, (std::vector<std::string>{"N1", "PER", "N3 N3*S1~", "", "REF", "N3 N3*S2~", ""}));
    EXPECT_EQ(d.node(4).Description, "<Error> N3: Segment Out Of Order");
    // the listing is in a fixed order: N1, N2, N3, N4, the references, the contacts
    EXPECT_EQ(listed(*p.n1), "N1*PR*PAYER~N3*S1~N3*S2~REF*2U*1~PER*CX*A~");
    // The N1 plus its four children, with both N3 counted; the LX that ended the loop is not.
    EXPECT_EQ(p.n1->fncRecordCount(), 5);
}

// Trailing empty elements are dropped, but an empty one before a filled one keeps its separator:
// with N103 empty and N104 "1" the text ends in PAYER**1. A segment with nothing set produces no
// record at all.
TEST(PartyLoop, Rebuild) {
    segN1 n1;
    n1.N101 = "PR";
    n1.N102 = "PAYER";
    n1.prcSetRecordStrings();
    EXPECT_EQ(n1.ownText(), "N1*PR*PAYER~");
    n1.N104 = "1";
    n1.prcSetRecordStrings();
    EXPECT_EQ(n1.ownText(), "N1*PR*PAYER**1~");
    segN1 none;
    none.prcSetRecordStrings();
    EXPECT_EQ(none.RecordStrings.Count(), 0);
    // N105 and N106 are kept where they were read
    PartyRun r = runParty({"N1*PE*PAYEE*XX*1*01*ZZ"}, "835");
    r.n1->N102 = "NEW";
    r.n1->prcSetRecordStrings();
    EXPECT_EQ(r.n1->ownText(), "N1*PE*NEW*XX*1*01*ZZ~");
}
