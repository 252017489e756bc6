// The inquiry, benefit, LS and trace loops: which children each takes in
// which context, their loop IDs, order items, listing and tree.
#include <gtest/gtest.h>

#include "segments/entity/entity_support.h"
#include "segments/entity/segNM1.h"
#include "segments/inquiry/segEB.h"
#include "segments/inquiry/segEQ.h"
#include "segments/inquiry/segLS.h"
#include "segments/inquiry/segTRN.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Loop records are kept as whole segment text with the closing tilde, so these can be compared
// directly with what lkeyLoopRecord1 returns. The NM101 code is what tells them apart: IL for the
// subscriber, 03 for the dependent.
const std::string kSubscriber = "NM1*IL*1*DOE*JOHN****MI*W1~";
const std::string kDependent = "NM1*03*1*DOE*JANE~";

// The loop ID and keys must be in place before parse, since the children receive theirs while the
// loop is being read. The name goes into the first loop record and rec2 into the second; the
// transmission type and third record stay empty. f.rec is used both ways: parse starts from it and
// leaves in it the first segment the loop did not take, or an empty text when the feed runs out.
template <class T>
void start(T& seg, Feed& f, const std::string& loopId, const std::string& set, const std::string& level,
           const std::string& name, const std::string& rec2 = "") {
    f.startSet(set);
    seg.LoopID = loopId;
    seg.prcSET_LOOPKEY(set, level, "", name, rec2, "");
    seg.parse(f.ctx, f.rec);
}

}  // namespace

TEST(InquiryLoop, SubscriberTakesEveryChild) {
    Feed f({"EQ*30", "AMT*R*100", "III*ZZ*21", "III*BF*25000", "REF*9F*1", "DTP*472*D8*20070101", "NM1*P3*1*X"});
    segEQ eq;
    start(eq, f, "2110C", "270", "22", kSubscriber);
    EXPECT_EQ(f.rec, "NM1*P3*1*X~");
    // The first item, an empty text, stands for the loop's own segment; the children follow in the
    // order they were read. III can repeat here, so its items carry a number that counts from 1,
    // while the single AMT, REF and DTP are listed by bare ID.
    EXPECT_EQ(eq.SegmentOrderArray(), (StringArray{"", "AMT", "III1", "III2", "REF", "DTP"}));
    EXPECT_EQ(eq.Amount->AMT02, "100");
    EXPECT_EQ(eq.AdditionalInfoObjects.Count(), 2);
    EXPECT_EQ(eq.AdditionalInfoObjects.Item(2).LoopID, "2110C");
    EXPECT_EQ(eq.AdditionalID->REF02, "1");
    EXPECT_EQ(eq.DateTime->LoopID, "2110C");
    // The EQ itself plus its five children; the NM1 that ended the loop is not counted.
    EXPECT_EQ(eq.fncRecordCount(), 6);
    EXPECT_EQ(listed(eq), "EQ*30~AMT*R*100~III*ZZ*21~III*BF*25000~REF*9F*1~DTP*472*D8*20070101~");
    Described d = describe(eq);
    EXPECT_TRUE(d.result);
    ASSERT_EQ(d.nodes.Count(), 6) << d.dump();
    EXPECT_EQ(d.node(1).Description, "EQ  Service Type = Health Benefit Plan Coverage");
    EXPECT_EQ(d.node(1).NodeType(), nodetype::Eligibility);
    for (long i = 2; i <= 6; ++i) EXPECT_EQ(d.node(i).ParentKey, "NODE1");
    EXPECT_EQ(d.node(2).RecordType(), "AMT");
    EXPECT_EQ(d.node(3).Description, "III  Mutually Defined = 21");
    EXPECT_EQ(d.node(6).RecordType(), "DTP");
}

// Each row changes the set, the level or the name and expects the AMT to come straight back. The
// loop ID stays 2110D throughout, even for subscriber rows, so the outcome rests on the keys
// alone.
TEST(InquiryLoop, ContextDecidesTheChildren) {
    struct Case {
        const char* set;
        const char* level;
        std::string name;
        const char* rest;  // the segment handed back
        StringArray order;
    } cases[] = {
        {"270", "23", kDependent, "AMT*R*1~", {""}},                      // a dependent has no spend-down
        {"271", "22", kSubscriber, "AMT*R*1~", {""}},                     // not an inquiry set
        {"270", "22", "NM1*03*1*X~", "AMT*R*1~", {""}},                   // not the subscriber's name
        {"270", "22", "", "AMT*R*1~", {""}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + "/" + c.level + "/" + c.name);
        // The III behind the AMT must stay unread: the loop ends at the first segment it does not
        // take and does not look past it for one that it would.
        Feed f({"EQ*30", "AMT*R*1", "III*ZZ*21"});
        segEQ eq;
        start(eq, f, "2110D", c.set, c.level, c.name);
        EXPECT_EQ(f.rec, c.rest);
        EXPECT_EQ(eq.SegmentOrderArray(), c.order);
        EXPECT_EQ(eq.Amount->fncRecordCount(), 0);
        EXPECT_EQ(eq.fncRecordCount(), 1);
    }
    // The counterpart to the refusals above: with a dependent's keys that fit, III and REF are
    // taken, and the AMT that a subscriber's inquiry accepts ends the loop.
    Feed f({"EQ*30", "III*ZZ*21", "REF*9F*1", "AMT*R*1"});
    segEQ dep;
    start(dep, f, "2110D", "270", "23", kDependent);
    EXPECT_EQ(dep.SegmentOrderArray(), (StringArray{"", "III1", "REF"}));
    EXPECT_EQ(f.rec, "AMT*R*1~");
}

TEST(InquiryLoop, ProcedureCompositeRowsAndChecks) {
    Feed f({"EQ**HC:A12:25::59*FAM", "EQ*30*HC", "EQ**HC:A12:25:1"});
    segEQ eq;
    start(eq, f, "2110C", "270", "22", kSubscriber);
    // HC:A12:25::59 splits into HC, A12, 25, an empty fourth and 59, so the count is 5: an empty
    // component between others still counts. EQ01 is empty and has no components, hence 0.
    EXPECT_EQ(eq.fncCompFieldCount(2), 5);
    EXPECT_EQ(eq.fncCompFieldCount(1), 0);
    EXPECT_EQ(eq.EQ02_4(), "");
    // Reading past the last component gives an empty text, the same as reading the empty fourth
    // one, so callers cannot tell the two apart by value. The count is what separates them.
    EXPECT_EQ(eq.EQ02_6(), "");
    EXPECT_EQ(eq.fncGET_EQ02_CompFieldValue(7), "");
    // The empty fourth component raises no length finding; compare the one-character modifier at
    // the end of this test, which does.
    EXPECT_TRUE(findingsOf(eq).empty()) << findingsOf(eq).front();
    Described d = describe(eq);
    ASSERT_EQ(d.nodes.Count(), 3);
    // Question marks fill in for the service type because EQ01 is empty, while the code and
    // coverage parts are still written from EQ02 and EQ03.
    EXPECT_EQ(d.node(1).Description,
              "EQ  Service Type = ??????.  (HCPCS) Codes = A12.  Coverage = Family");
    // Modifiers get rows of their own under the EQ, one for each that is filled in: 25 and 59 make
    // two rows, and the empty component between them makes none. That gives the three nodes
    // asserted above.
    EXPECT_EQ(d.node(2).RecordString, "_EQ*25~");
    EXPECT_EQ(d.node(2).Description, "_EQ  Modifier Code = 25");
    EXPECT_EQ(d.node(2).RecordType(), "_EQ");
    EXPECT_EQ(d.node(2).NodeType(), nodetype::Detail);
    EXPECT_EQ(d.node(2).LoopID(), "");
    EXPECT_EQ(d.node(3).Description, "_EQ  Modifier Code = 59");

    // An EQ ends the inquiry before it, so f.rec already holds the second one. Its EQ02 is HC with
    // no separator, which reads as a first component alone; the caption then names the code list
    // and leaves the code blank.
    segEQ plain;
    plain.parse(f.ctx, f.rec);
    EXPECT_EQ(plain.EQ02_1(), "HC");
    Described p = describe(plain);
    EXPECT_EQ(p.node(1).Description, "EQ  Service Type = Health Benefit Plan Coverage.  (HCPCS) Codes = ");

    segEQ shortMod;
    shortMod.LoopID = "2110C";
    shortMod.parse(f.ctx, f.rec);
    // In HC:A12:25:1 the fourth component is the single character 1, which is too short; the
    // two-character 25 beside it passes.
    EXPECT_EQ(findingsOf(shortMod), (std::vector<std::string>{"EQ02-4: Minimum Element Length Not Met"}));
}

// prcSetRecordStrings builds the segment text again from the fields. Empty places between filled
// ones keep their separators, and empty ones at the end are dropped, for components as for
// elements.
TEST(InquiryLoop, RebuildWritesTheComposite) {
    Feed f({"EQ*30**FAM", "EQ**HC:A12::25"});
    segEQ a, b;
    // No keys are set, so neither inquiry takes children. Parsing a leaves the second EQ in f.rec,
    // which is why b must be parsed after it.
    a.parse(f.ctx, f.rec);
    b.parse(f.ctx, f.rec);
    a.prcSetRecordStrings();
    b.prcSetRecordStrings();
    EXPECT_EQ(a.ownText(), "EQ*30**FAM~");
    EXPECT_EQ(b.ownText(), "EQ**HC:A12::25~");
    // The fifth component is still empty, so setting the sixth makes the rebuild write two
    // separators after 25 to keep GT in its place.
    b.EQ02_6("GT");
    b.prcSetRecordStrings();
    EXPECT_EQ(b.ownText(), "EQ**HC:A12::25::GT~");
}

TEST(BenefitLoop, DependentChildrenAndLoopIDs) {
    Feed f({"EB*1", "III*ZZ*21", "III*BF*1", "MSG*TEXT", "LS*2120", "EB*C"});
    segEB eb;
    start(eb, f, "2110D", "271", "23", kDependent);
    // The EB*C passes back through two loops: the LS loop does not take it, nor does the benefit
    // that holds the LS, so it reaches the caller.
    EXPECT_EQ(f.rec, "EB*C~");
    // IDs of two letters are padded with a leading space to three characters, so the LS item is a
    // space followed by LS1. Code that looks items up by ID has to allow for the pad.
    EXPECT_EQ(eb.SegmentOrderArray(), (StringArray{"", "III1", "III2", "MSG1", " LS1"}));
    // The III segments open a loop of their own, 2115, and keep the D of the parent's 2110D. The
    // MSG and the LS stay in the benefit's loop and take its ID unchanged.
    EXPECT_EQ(eb.AdditionalInfoObjects.Item(1).LoopID, "2115D");
    EXPECT_EQ(eb.AdditionalInfoObjects.Item(2).LoopID, "2115D");
    EXPECT_EQ(eb.Messages.Item(1).LoopID, "2110D");
    const segLS& ls = eb.LSLoops.Item(1);
    EXPECT_EQ(ls.LoopID, "2110D");
    // The benefit passes its own name record on as the first loop record and adds its own text as
    // the second. The LS loop needs both to decide whether it may take names.
    EXPECT_EQ(ls.lkeyLoopRecord1(), kDependent);
    EXPECT_EQ(ls.lkeyLoopRecord2(), "EB*1~");
    EXPECT_EQ(ls.lkeyTransmissionTypeCode(), "");
    EXPECT_EQ(eb.fncRecordCount(), 5);
}

TEST(BenefitLoop, NextBenefitAndOtherSetsTakeNothing) {
    struct Case {
        const char* set;
        const char* level;
        std::string name;
    } cases[] = {
        {"271", "22", kSubscriber},  // the next EB
        {"276", "22", kSubscriber},
        {"271", "22", kDependent},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Only the first row has keys under which a benefit takes children, so there the next EB
        // is what must end it. The other rows offer an HSD, which has to be refused because of the
        // set or because the name does not fit the level. The trailing REF must stay unread in
        // each case.
        const bool sameLoop = std::string(c.set) == "271" && c.name == kSubscriber;
        Feed f({"EB*1", sameLoop ? "EB*C" : "HSD*VS*1", "REF*18*1"});
        segEB eb;
        start(eb, f, "2110C", c.set, c.level, c.name);
        EXPECT_EQ(eb.SegmentOrderArray(), (StringArray{""}));
        Described d = describe(eb);
        EXPECT_EQ(d.nodes.Count(), 1);
    }
}

TEST(BenefitLoop, LSLoopHandsBackWhatFollowsItsTrailer) {
    Feed f({"EB*1", "LS*2120", "NM1*P3*1*SMITH", "LE*2120", "REF*18*1", "HL*4*3*23*0"});
    segEB eb;
    start(eb, f, "2110C", "271", "22", kSubscriber);
    EXPECT_EQ(f.rec, "HL*4*3*23*0~");
    // The LE closes the LS loop without closing the benefit: the REF goes back from the LS to the
    // EB, which takes it as its own child, and only the HL reaches the caller.
    EXPECT_EQ(eb.SegmentOrderArray(), (StringArray{"", " LS1", "REF1"}));
    const segLS& ls = eb.LSLoops.Item(1);
    EXPECT_EQ(ls.SegmentOrderArray(), (StringArray{"", "NM11", " LE"}));
    // The listing follows the loop's fixed order, not the order of reading, so the REF that came
    // after the LS loop is written before it. SegmentOrderArray above keeps the order read.
    EXPECT_EQ(listed(eb), "EB*1~REF*18*1~LS*2120~NM1*P3*1*SMITH~LE*2120~");
    Described d = describe(eb);
    // EB, LS under EB, NM1 under LS, LE beside the LS, REF under EB (after
    // the LS loop it stands out of the guide's order)
    ASSERT_EQ(d.nodes.Count(), 6) << d.dump();
    EXPECT_EQ(d.node(2).RecordType(), "LS");
    EXPECT_EQ(d.node(2).ParentKey, "NODE1");
    EXPECT_EQ(d.node(3).RecordType(), "NM1");
    EXPECT_EQ(d.node(3).ParentKey, "NODE2");
    EXPECT_EQ(d.node(4).RecordType(), "LE");
    EXPECT_EQ(d.node(4).ParentKey, "NODE1");
    EXPECT_EQ(d.node(5).RecordType(), "REF");
    EXPECT_EQ(d.node(5).ParentKey, "NODE1");
    EXPECT_EQ(findingsOf(eb.AdditionalIDs.Item(1)), (std::vector<std::string>{"REF: Segment Out Of Order"}));
}

TEST(BenefitLoop, CaptionAndModifierRows) {
    // An amount in EB10 with no qualifier in EB09 shows question marks for the missing name, but a
    // qualifier with no amount adds nothing to the caption. EB07 is shown as money and EB08 as a
    // percentage exactly as written, so 0.8 reads 0.8% and not 80%.
    struct Case {
        std::string text, caption;
    } cases[] = {
        {"EB*C*IND*30*HM**23*500",
         "EB  Deductible.  Coverage: Individual.  Service: Health Benefit Plan Coverage.  Insurance: HMO.  "
         "Calendar Year.  $500"},
        {"EB*1*********5", "EB  Active Coverage.  ?????? = 5"},
        {"EB*1********VS", "EB  Active Coverage"},
        {"EB*1******10.50*0.8", "EB  Active Coverage.  $10.50.  0.8%"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        Feed f({c.text});
        segEB eb;
        eb.parse(f.ctx, f.rec);
        Described d = describe(eb);
        EXPECT_EQ(d.node(1).Description, c.caption);
        EXPECT_EQ(d.node(1).NodeType(), nodetype::Eligibility);
    }
    Feed f({"EB*1************HC:A12:25::59", "EB*1************A1"});
    segEB eb;
    eb.LoopID = "2110C";
    eb.parse(f.ctx, f.rec);
    // The composite is EB13, behind twelve separators. It splits as EQ02 does: five components
    // with the fourth empty, so only 25 and 59 become modifier rows.
    EXPECT_EQ(eb.fncCompFieldCount(13), 5);
    EXPECT_EQ(eb.fncCompFieldCount(12), 0);
    EXPECT_EQ(eb.fncGET_EB13_CompFieldValue(9), "");
    Described d = describe(eb);
    ASSERT_EQ(d.nodes.Count(), 3);
    EXPECT_EQ(d.node(2).Description, "_EB  Modifier Code = 25");
    EXPECT_EQ(d.node(3).RecordString, "_EB*59~");
    eb.prcSetRecordStrings();
    EXPECT_EQ(eb.ownText(), "EB*1************HC:A12:25::59~");
    segEB whole;
    whole.LoopID = "2110C";
    whole.parse(f.ctx, f.rec);
    // A value without component separators is read whole into the first component, and the absent
    // ones raise no finding.
    EXPECT_EQ(whole.EB13_1(), "A1");
    EXPECT_TRUE(findingsOf(whole).empty());
}

TEST(LSLoop, NamesAndTrailer) {
    Feed f({"LS*2120", "NM1*P3*1*SMITH", "N3*1 MAIN", "N4*X*IL*1", "PER*IC*A", "NM1*PR*2*PAYER", "LE*2120", "EB*C"});
    segLS ls;
    start(ls, f, "2110C", "271", "22", kSubscriber, "EB*1~");
    EXPECT_EQ(f.rec, "EB*C~");
    // Only the LS loop's direct children are listed. The N3, N4 and PER belong to the first name,
    // which ends at the second NM1; the count of 7 further down takes them in again.
    EXPECT_EQ(ls.SegmentOrderArray(), (StringArray{"", "NM11", "NM12", " LE"}));
    ASSERT_EQ(ls.IndividualOrgEntities.Count(), 2);
    const segNM1& first = ls.IndividualOrgEntities.Item(1);
    // Names open loop 2120 with the parent's letter, while the LE keeps the LS loop's own 2110C.
    // The third loop record is the LS text, added behind the name and benefit records that the LS
    // was given.
    EXPECT_EQ(first.LoopID, "2120C");
    EXPECT_EQ(first.lkeyLoopRecord3(), "LS*2120~");
    EXPECT_EQ(first.SegmentOrderArray(), (StringArray{"", " N3", " N4", "PER1"}));
    EXPECT_EQ(ls.SegmentLE->LoopID, "2110C");
    EXPECT_EQ(ls.fncRecordCount(), 7);
}

TEST(LSLoop, OrderAfterTheTrailerAndOutsideNames) {
    Feed f({"LS*2120", "LE*2120", "NM1*QC*1*X", "N3*1 MAIN"});
    segLS ls;
    start(ls, f, "2110D", "271", "23", kDependent, "EB*1~");
    EXPECT_EQ(f.rec, "");  // a QC name takes what a name of its place takes
    // A trailer does not stop the loop from taking a name that follows it. The items show LE
    // first, as read, while the listing below puts the trailer last.
    EXPECT_EQ(ls.SegmentOrderArray(), (StringArray{"", " LE", "NM11"}));
    EXPECT_EQ(ls.IndividualOrgEntities.Item(1).LoopID, "2120D");
    EXPECT_EQ(listed(ls), "LS*2120~NM1*QC*1*X~N3*1 MAIN~LE*2120~");

    Feed g({"LS*2120", "NM1*P3*1*X"});
    segLS outside;
    start(outside, g, "2110C", "270", "22", kSubscriber, "EB*1~");
    EXPECT_EQ(g.rec, "NM1*P3*1*X~");
    // Set, level and name all fit here, but the second loop record is empty. Without an EB there,
    // the LS loop takes no names.
    Feed h({"LS*2120", "NM1*P3*1*X"});
    segLS noBenefit;
    start(noBenefit, h, "2110C", "271", "22", kSubscriber, "");
    EXPECT_EQ(h.rec, "NM1*P3*1*X~");

    Feed k({"LS*2120ABC"});
    segLS alone;
    start(alone, k, "2110C", "271", "22", kSubscriber, "EB*1~");
    // The seven characters of 2120ABC are kept and shown in full; the excess length only adds a
    // finding. Its error row is a node in the tree but not a segment, so the record count stays 1.
    EXPECT_EQ(findingsOf(alone), (std::vector<std::string>{"LS01: Maximum Element Length Exceeded"}));
    EXPECT_EQ(alone.fncRecordCount(), 1);
    Described d = describe(alone);
    EXPECT_EQ(d.nodes.Count(), 2);  // the LS and its error row
    EXPECT_EQ(d.node(1).Description, "LS   Loop Nbr = 2120ABC");
    EXPECT_EQ(d.node(1).NodeType(), nodetype::LoopMarker);
}

TEST(LSLoop, SecondTrailerIsKeptAndShown) {
    Feed f({"LS*2120", "LE*2120", "LE*2121"});
    segLS ls;
    start(ls, f, "2110C", "271", "22", kSubscriber, "EB*1~");
    // The accessor returns the last LE read, yet the earlier one is still counted and listed, so
    // no segment drops out of the totals.
    EXPECT_EQ(ls.SegmentLE->LE01, "2121");  // the latest, for the validator
    EXPECT_EQ(ls.fncRecordCount(), 3);
    EXPECT_EQ(listed(ls), "LS*2120~LE*2120~LE*2121~");
}

TEST(TraceLoop, ClaimStatusRequestTakesItsChildren) {
    Feed f({"TRN*1*12345*1234567890", "REF*1K*A", "REF*BLT*111", "AMT*T3*100", "DTP*232*RD8*20070101-20070131",
            "SVC*HC:99213*100"});
    segTRN trn;
    // No name is passed: a trace picks its children by set and level alone, unlike the inquiry and
    // benefit loops.
    start(trn, f, "2200D", "276", "22", "");
    EXPECT_EQ(f.rec, "");
    EXPECT_EQ(trn.SegmentOrderArray(), (StringArray{"", "REF1", "REF2", "AMT", "DTP1", "SVC1"}));
    ASSERT_EQ(trn.ServiceInfoObjects.Count(), 1);
    // A service line opens loop 2210 with the trace's letter and gets the TRN text as its first
    // loop record; the AMT stays in 2200D.
    EXPECT_EQ(trn.ServiceInfoObjects.Item(1).LoopID, "2210D");
    EXPECT_EQ(trn.ServiceInfoObjects.Item(1).lkeyLoopRecord1(), "TRN*1*12345*1234567890~");
    EXPECT_EQ(trn.Amount->LoopID, "2200D");
    EXPECT_EQ(trn.AdditionalIDs.Count(), 2);
    // The AMT is listed ahead of both REFs although it was read after them, because the listing
    // uses the loop's fixed order.
    EXPECT_EQ(listed(trn),
              "TRN*1*12345*1234567890~AMT*T3*100~REF*1K*A~REF*BLT*111~DTP*232*RD8*20070101-20070131~SVC*HC:99213*100~");
    EXPECT_EQ(trn.fncRecordCount(), 6);
    Described d = describe(trn);
    EXPECT_EQ(d.node(1).Description, "TRN  Current Transaction Trace Nbrs  12345");
    EXPECT_EQ(d.nodes.Count(), 6);
}

TEST(TraceLoop, ClaimStatusResponseAndOtherSets) {
    Feed f({"TRN*2*12345", "STC*A1:20*20070315", "REF*1K*A", "AMT*YU*1"});
    segTRN trn;
    start(trn, f, "2200E", "277", "23", "");
    // The response set takes a status and references but no AMT, which the request set accepts in
    // the test above.
    EXPECT_EQ(f.rec, "AMT*YU*1~");
    EXPECT_EQ(trn.SegmentOrderArray(), (StringArray{"", "STC", "REF1"}));
    EXPECT_EQ(trn.StatusInfo->LoopID, "2200E");
    EXPECT_EQ(listed(trn), "TRN*2*12345~STC*A1:20*20070315~REF*1K*A~");

    for (const char* set : {"270", "271", "278", "820", "835", "276"}) {
        SCOPED_TRACE(set);
        Feed g({"TRN*1*1*1234567890", "REF*1K*A"});
        segTRN t;
        // The 276 is in this list only at level 20: the same set takes children at level 22, so
        // the level matters as much as the set.
        start(t, g, "2000C", set, std::string(set) == "276" ? "20" : "22", "");
        EXPECT_EQ(g.rec, "REF*1K*A~");
        EXPECT_EQ(t.SegmentOrderArray(), (StringArray{""}));
        EXPECT_EQ(describe(t).nodes.Count(), 1);
    }
}

TEST(TraceLoop, TraceNumberLengthFollowsTheVersion) {
    const std::string trace = "TRN*1*" + std::string(40, '7') + "*1234567890";
    for (const char* version : {"00401", "00501"}) {
        SCOPED_TRACE(version);
        Feed f({trace});
        // The version must be set before parsing. The 40-digit trace number is over the limit for
        // 00401 and within it for 00501, so the same text gives one finding or none.
        f.ctx.X12Version = version;
        segTRN t;
        start(t, f, "2000C", "270", "22", "");
        const bool old = std::string(version) == "00401";
        EXPECT_EQ(findingsOf(t), old ? std::vector<std::string>{"TRN02: Maximum Element Length Exceeded"}
                                     : std::vector<std::string>{});
    }
}

// Every ID a context row lists is taken in that context: one segment of
// each, right after the loop's own, is consumed. The service lines of the
// tracking loop are listed but end it while they are not read here.
TEST(LoopContexts, EveryListedIDIsTaken) {
    // Splits a list on single spaces: NM1 LE gives NM1 from positions 0 to 2, then LE from 4 up to
    // the end of the text. Two spaces in a row would yield an empty ID, so the lists must not hold
    // any.
    auto ids = [](std::string_view list) {
        std::vector<std::string> out;
        size_t p = 0;
        while (p < list.size()) {
            size_t e = list.find(' ', p);
            if (e == std::string_view::npos) e = list.size();
            out.emplace_back(list.substr(p, e - p));
            p = e + 1;
        }
        return out;
    };
    // Builds a first loop record with the row's own NM101 code, so that the name fits the context
    // being tried.
    auto nameOf = [](const NameContext& c) { return "NM1*" + std::string(c.nm101) + "*1*X~"; };
    for (const auto& c : segEQ::contexts())
        for (const auto& id : ids(c.accepts)) {
            SCOPED_TRACE(std::string(c.set) + "/" + c.level + " EQ " + id);
            Feed f({"EQ*30", id + "*1"});
            segEQ eq;
            start(eq, f, "2110C", c.set, c.level, nameOf(c));
            EXPECT_EQ(f.rec, "");
            EXPECT_EQ(eq.fncRecordCount(), 2);
        }
    for (const auto& c : segEB::contexts())
        for (const auto& id : ids(c.accepts)) {
            SCOPED_TRACE(std::string(c.set) + "/" + c.level + " EB " + id);
            Feed f({"EB*1", id + "*1"});
            segEB eb;
            start(eb, f, "2110C", c.set, c.level, nameOf(c));
            EXPECT_EQ(f.rec, "");
            EXPECT_EQ(eb.fncRecordCount(), 2);
        }
    for (const auto& c : segLS::contexts())
        for (const auto& id : ids(c.accepts)) {
            SCOPED_TRACE(std::string(c.set) + "/" + c.level + " LS " + id);
            Feed f({"LS*2120", id + "*1"});
            segLS ls;
            // The LS rows need a benefit as second loop record as well; without it the loop
            // refuses names, as the LS test above shows.
            start(ls, f, "2110C", c.set, c.level, nameOf(c), "EB*1~");
            EXPECT_EQ(f.rec, "");
            EXPECT_EQ(ls.fncRecordCount(), 2);
        }
    // Trace rows hold a list of levels instead of one level and a name, so each ID is tried at
    // each level listed.
    for (const auto& c : segTRN::contexts())
        for (const auto& level : ids(c.levels))
            for (const auto& id : ids(c.accepts)) {
                SCOPED_TRACE(std::string(c.set) + "/" + level + " TRN " + id);
                Feed f({"TRN*1*1", id + "*1"});
                segTRN trn;
                start(trn, f, "2200D", c.set, level, "");
                EXPECT_EQ(f.rec, "");
                EXPECT_EQ(trn.fncRecordCount(), 2);
            }
}
