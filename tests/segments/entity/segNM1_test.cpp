// NM1: the name segment itself, its node, its listing in guide order, its
// count and its rebuild.
#include <gtest/gtest.h>

#include <memory>

#include "entity_support.h"
#include "segments/entity/segNM1.h"

using namespace velmora;
using namespace velmora::test;

namespace {

struct Keys {
    std::string set, level, guide, r1, r2, r3;
};

// Runs a name loop over the segments given (the NM1 first).
std::unique_ptr<segNM1> runName(const std::vector<std::string>& segs, const std::string& loopId, const Keys& k,
                                std::string* left = nullptr, int syntax = 1) {
    Feed f(segs, syntax);
    if (!k.set.empty()) f.startSet(k.set);
    auto nm1 = std::make_unique<segNM1>();
    nm1->LoopID = loopId;
    nm1->Segment::prcSET_LOOPKEY(k.set, k.level, k.guide, k.r1, k.r2, k.r3);
    nm1->prcNM1_LOOP(f.ctx, f.rec);
    if (left) *left = f.rec;
    return nm1;
}

const Keys k270Subscriber{"270", "22"};

}  // namespace

TEST(NameSegment, ElementsAndWhatIsNotRead) {
    std::string left;
    auto nm1 = runName({"NM1*IL*1*DOE*JOHN*Q*DR*JR*MI*W1234567*01*ZZ*X", "HL*9"}, "2100C", {"997"}, &left);
    EXPECT_EQ(nm1->NM101, "IL");
    EXPECT_EQ(nm1->NM107, "JR");
    EXPECT_EQ(nm1->NM110, "01");
    EXPECT_EQ(nm1->NM111, "");  // never filled
    EXPECT_EQ(nm1->NM112, "");
    EXPECT_EQ(nm1->ownText(), "NM1*IL*1*DOE*JOHN*Q*DR*JR*MI*W1234567*01*ZZ*X~");
    EXPECT_EQ(left, "HL*9~");
    EXPECT_EQ(nm1->SegmentOrderArray(), (StringArray{""}));
    EXPECT_EQ(std::string(nm1->SegmentID()), "NM1");
}

TEST(NameSegment, ElementFindings) {
    using V = std::vector<std::string>;
    const std::string maxLen = ": Maximum Element Length Exceeded", minLen = ": Minimum Element Length Not Met";
    struct Case { std::string text; V findings; } cases[] = {
        {"NM1*ILXX*1*DOE", {"NM101" + maxLen}},
        {"NM1*IL*12*" + std::string(36, 'D') + "*" + std::string(26, 'J') + "*" + std::string(26, 'M') + "*" +
             std::string(11, 'P') + "*" + std::string(11, 'S') + "*MIX*1*1",
         {"NM102" + maxLen, "NM103" + maxLen, "NM104" + maxLen, "NM105" + maxLen, "NM106" + maxLen,
          "NM107" + maxLen, "NM108" + maxLen, "NM109" + minLen, "NM110" + minLen}},
        {"NM1*IL*1**********" + std::string(90, 'Z'), {}},  // NM111 and later are not checked
        {"NM1*IL", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(findingsOf(*runName({c.text}, "2100C", {"997"})), c.findings);
        auto quiet = runName({c.text}, "2100C", {"997"}, nullptr, 0);
        EXPECT_TRUE(findingsOf(*quiet).empty());
        EXPECT_EQ(quiet->SegmentOrderArray(), (StringArray{""}));  // reset all the same
    }
}

TEST(NameSegment, Captions) {
    struct Case { const char* text; const char* caption; } cases[] = {
        {"NM1*IL*1*DOE*JOHN****MI*W1234567", "NM1  Insured or Subscriber = DOE, JOHN .  Member ID Nbr = W1234567"},
        {"NM1*IL*1*DOE*JOHN*Q", "NM1  Insured or Subscriber = DOE, JOHN Q"},
        {"NM1*IL*1*DOE**Q", "NM1  Insured or Subscriber = DOE"},
        {"NM1*PR*2*ACME*****PI", "NM1  Payer = ACME.  Payor ID = "},
        {"NM1*PR*2*ACME******67890", "NM1  Payer = ACME"},
        {"NM1*41*2*VELMORA CLINIC*****46*12345", "NM1  Submitter = VELMORA CLINIC.  Electronic Transmitter ID Nbr = 12345"},
        {"NM1*ZZZ*2*X", "NM1  ???ZZZ??? = X"},
        {"NM1**2*X*****QQ*12", "NM1  ?????? = X.  ???QQ??? = 12"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto nm1 = runName({c.text}, "2100C", {"997"});
        Described d = describe(*nm1);
        ASSERT_EQ(d.nodes.Count(), 1);
        EXPECT_EQ(d.node(1).Description, c.caption);
        EXPECT_EQ(d.node(1).NodeType(), nodetype::Name);
        EXPECT_EQ(d.node(1).RecordType(), "NM1");
        EXPECT_EQ(d.node(1).RecordString, std::string(c.text) + "~");
        EXPECT_EQ(d.node(1).ErrorSeverity(), kSeverityNone);
        EXPECT_EQ(d.node(1).ErrorDescription(), "");
        EXPECT_TRUE(d.result);
    }
}

TEST(NameSegment, NodeErrorsComeBeforeTheChildren) {
    auto nm1 = runName({"NM1*ILXX*1*DOE", "REF*SY*1"}, "2100C", k270Subscriber);
    // the branch does not know "ILXX": the name takes what a name of its place takes
    EXPECT_EQ(nm1->AdditionalIDs.Count(), 1);
    auto named = runName({"NM1*IL*1*DOE*****MI*12", "REF*SY*123456789", "N3*1 MAIN"}, "2100C", k270Subscriber);
    named->HIPAAErrors.Add(makeFinding(level::Element, etype::CodeList, severity::Medium, "NM108", "A:B"));
    Described d = describe(*named);
    ASSERT_EQ(d.nodes.Count(), 4);
    EXPECT_EQ(d.node(1).ErrorSeverity(), kSeverityHasErrors);
    EXPECT_EQ(d.node(1).ErrorDescription(), "Errors Detected");
    EXPECT_EQ(d.node(2).NodeType(), nodetype::Error);
    EXPECT_EQ(d.node(2).RecordString, "_Error NM108*A.B~");
    EXPECT_EQ(d.node(2).Description, "<Error> NM108: A:B");
    EXPECT_EQ(d.node(2).LoopID(), "2100C");
    EXPECT_EQ(d.node(3).RecordType(), "REF");
    EXPECT_EQ(d.node(3).ParentKey, "NODE1");
    EXPECT_EQ(d.node(4).RecordType(), "N3");
    EXPECT_EQ(d.node(4).LoopID(), "2100C");
}

TEST(NameSegment, RepeatedSingleChildIsKeptEachTime) {
    // Two N3 in one name loop: both are kept, shown, counted and listed; the
    // accessor gives the second.
    auto nm1 = runName({"NM1*IL*1*DOE", "N3*FIRST", "REF*SY*1", "N3*SECOND", "HL*4"}, "2100C", k270Subscriber);
    EXPECT_EQ(nm1->SegmentOrderArray(), (StringArray{"", " N3", "REF1", " N3"}));
    EXPECT_EQ(nm1->SegmentN3.occurrences(), 2);
    EXPECT_EQ(nm1->SegmentN3->N301, "SECOND");
    EXPECT_EQ(nm1->fncRecordCount(), 4);
    // the REF after the N3 stands out of the guide's order
    EXPECT_EQ(findingsOf(nm1->AdditionalIDs.Item(1)), (std::vector<std::string>{"REF: Segment Out Of Order"}));
    Described d = describe(*nm1);
    ASSERT_EQ(d.nodes.Count(), 5);
    EXPECT_EQ(d.node(2).Description, "N3  Address = FIRST");
    EXPECT_EQ(d.node(3).RecordType(), "REF");
    EXPECT_EQ(d.node(4).NodeType(), nodetype::Error);
    EXPECT_EQ(d.node(5).Description, "N3  Address = SECOND");
    EXPECT_EQ(listed(*nm1), "NM1*IL*1*DOE~REF*SY*1~N3*FIRST~N3*SECOND~");
}

TEST(NameSegment, ListedInGuideOrder) {
    // a 270 subscriber loop lists NM1, REF, N3, N4, PRV, DMG, DTP whatever the file order
    auto nm1 = runName({"NM1*IL*1*DOE", "DTP*307*D8*20070101", "DMG*D8*19800101*F", "N4*CITY*ST*12345", "PRV*PE*ZZ*1",
                        "N3*STREET", "REF*SY*1", "REF*EJ*2", "HL*4"},
                       "2100C", k270Subscriber);
    bool ok = false;
    EXPECT_EQ(listed(*nm1, &ok), "NM1*IL*1*DOE~REF*SY*1~REF*EJ*2~N3*STREET~N4*CITY*ST*12345~PRV*PE*ZZ*1~"
                                 "DMG*D8*19800101*F~DTP*307*D8*20070101~");
    EXPECT_TRUE(ok);
    EXPECT_EQ(nm1->fncRecordCount(), 8);
    // the NM1's own text is shared with the list, not copied
    colRecordStrings data;
    nm1->fncGET_RECORD_STRINGS(data);
    EXPECT_EQ(data.pointerAt(1).get(), nm1->RecordStrings.pointerAt(1).get());
    // the 837 guide places the payer's references after its address
    auto payer = runName({"NM1*PR*2*ACME", "REF*2U*1", "N4*C*ST*12345", "N3*S"}, "2010B",
                         {"837", "22", "004010X098A1"});
    EXPECT_EQ(payer->LoopID, "2010BB");
    EXPECT_EQ(listed(*payer), "NM1*PR*2*ACME~N3*S~N4*C*ST*12345~REF*2U*1~");
}

TEST(NameSegment, TextsTheTablesDoNotPlaceAreStillListed) {
    // A loop the position tables do not know: nothing is lost; the NM1
    // comes first and its children follow in the fixed order.
    auto nm1 = runName({"NM1*IL*1*DOE", "DMG*D8*19800101", "N3*S"}, "9999", k270Subscriber);
    EXPECT_EQ(nm1->fncRecordCount(), 3);
    bool ok = false;
    EXPECT_EQ(listed(*nm1, &ok), "NM1*IL*1*DOE~N3*S~DMG*D8*19800101~");
    EXPECT_TRUE(ok);
    // an NM1 that read nothing lists nothing
    segNM1 empty;
    EXPECT_EQ(listed(empty, &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(empty.fncRecordCount(), 0);
    EXPECT_FALSE(describe(empty).result);
}

TEST(NameSegment, Rebuild) {
    segNM1 nm1;
    nm1.NM101 = "IL";
    nm1.NM102 = "1";
    nm1.NM103 = "DOE";
    nm1.NM108 = "MI";
    nm1.NM109 = "W1234567";
    nm1.prcSetRecordStrings();
    EXPECT_EQ(nm1.ownText(), "NM1*IL*1*DOE*****MI*W1234567~");
    nm1.NM108.clear();
    nm1.NM109.clear();
    nm1.prcSetRecordStrings();
    EXPECT_EQ(nm1.ownText(), "NM1*IL*1*DOE~");
    segNM1 none;
    none.prcSetRecordStrings();
    EXPECT_EQ(none.RecordStrings.Count(), 0);
    // a parsed NM1 keeps the elements it read beyond NM110
    auto parsed = runName({"NM1*IL*1*DOE*******01*ZZ*X"}, "2100C", {"997"});
    parsed->NM103 = "ROE";
    parsed->prcSetRecordStrings();
    EXPECT_EQ(parsed->ownText(), "NM1*IL*1*ROE*******01*ZZ*X~");
}

TEST(NameSegment, ChildLoopByTransactionSetAndGuide) {
    // Only the first ten characters of an 837 guide count; an empty guide is
    // professional; other guides and other sets take no children.
    struct Case { const char* set; const char* guide; const char* loopId; bool takesPer; } cases[] = {
        {"837", "004010X098A1", "1000A", true}, {"837", "", "1000A", true},
        {"837", "004010X096A1", "1000A", true}, {"837", "004010X097A1", "1000A", true},
        {"837", "004010X099", "1000", false},   {"837", "004010X09", "1000", false},
        {"820", "", "1000", false},             {"997", "", "1000", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + c.guide);
        std::string left;
        auto nm1 = runName({"NM1*41*2*SENDER", "PER*IC*DESK", "HL*1"}, "1000", {c.set, "", c.guide}, &left);
        EXPECT_EQ(nm1->LoopID, c.loopId);
        EXPECT_EQ(nm1->Contacts.Count(), c.takesPer ? 1 : 0);
        EXPECT_EQ(left, c.takesPer ? "HL*1~" : "PER*IC*DESK~");
        if (c.takesPer) EXPECT_EQ(nm1->Contacts.Item(1).LoopID, "1000A");
    }
}
