// The leaf segments of the remittance advice: captions, detail rows,
// findings, the by-index members and rebuilt texts.
#include <gtest/gtest.h>

#include "reader/codes_segment.h"
#include "segments/common/leaf.h"
#include "segments/remittance/segCAS.h"
#include "segments/remittance/segLQ_835.h"
#include "segments/remittance/segMIA.h"
#include "segments/remittance/segMOA.h"
#include "segments/remittance/segPLB.h"
#include "segments/remittance/segTS2.h"
#include "segments/remittance/segTS3.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// "description | record text | record type | severity" of the rows under the own node.
std::vector<std::string> rowsUnderOwn(const colRecordNodes& nodes) {
    // The loop starts at item 3 because item 2 is the segment's own node, the one whose caption
    // the tests read. Comparing ParentKey with "NODE2" leaves out rows that hang deeper. The loop
    // ID closes the text, so a row without one ends in " | ".
    std::vector<std::string> out;
    for (long i = 3; i <= nodes.Count(); ++i) {
        const clsRecordNode& n = nodes.Item(i);
        if (n.ParentKey != "NODE2") continue;
        out.push_back(n.Description + " | " + n.RecordString + " | " + n.RecordType() + " | " +
                      std::to_string(n.ErrorSeverity()) + " | " + n.LoopID());
    }
    return out;
}

// Each case gives a segment text, its caption and the findings in the order they are raised. One
// element can raise two: the six characters of "200703" are both too short and no date. Sixteen
// digits are too many for TS304, while eighteen digits and a decimal point pass in TS305.
TEST(RemitLeaves, CaptionsAndFindings) {
    runCases<segTS3>({
        {"TS3*123456*11*20070331*5*1000.00", "TS3  ", {}},
        {"TS3*123456*111*200703", "TS3  ",
         {"TS302: Maximum Element Length Exceeded", "TS303: Minimum Element Length Not Met", "TS303: Invalid Date"}},
        {"TS3*" + std::string(61, 'P') + "***1234567890123456*1234567890123456", "TS3  ",
         {"TS301: Maximum Element Length Exceeded", "TS304: Maximum Element Length Exceeded"}},
        {"TS3*P****12345678901234567.8", "TS3  ", {}},
    });
    // Position decides the check: MA01 passes as MIA05, but AB12 in MIA04 is reported as not
    // numeric. Sixteen digits are too long for MIA01 and pass in MIA02.
    runCases<segMIA>({
        {"MIA*0", "MIA  Medicare Inpatient Adjudication", {}},
        {"MIA*1234567890123456*1234567890123456***MA01", "MIA  Medicare Inpatient Adjudication",
         {"MIA01: Maximum Element Length Exceeded"}},
        {"MIA*1***AB12", "MIA  Medicare Inpatient Adjudication", {"MIA04: Value Is Not Numeric"}},
    });
    // A qualifier without a description is shown between question marks, so an empty one leaves
    // six of them. It is no finding, and neither is a code of 90 characters.
    runCases<segLQ_835>({
        {"LQ*HE*N130", "LQ  ???HE??? = N130", {}},
        {"LQ*BK*M15", "LQ  Principal Diagnosis = M15", {}},
        {"LQ**" + std::string(90, 'X'), "LQ  ?????? = " + std::string(90, 'X'), {}},
    });
    // A lone ":" in PLB03 makes the identifier present with an empty first part, which is reported
    // as too short.
    runCases<segPLB>({
        {"PLB*P1*20070331*WO:ABC123*-150.00", "PLB  Provider ID = P1", {}},
        {"PLB**2007033*W*+150", "PLB  Provider ID = ",
         {"PLB02: Minimum Element Length Not Met", "PLB02: Invalid Date", "PLB03-1: Minimum Element Length Not Met",
          "PLB04: Plus Sign (+) Should Not Be Used"}},
        {"PLB*P1*20070331*:*10", "PLB  Provider ID = P1", {"PLB03-1: Minimum Element Length Not Met"}},
    });
}

// CAS02 to CAS19 form six groups of reason, amount and quantity. Here 45 and 100.50 fill the first
// group and 12 is CAS07, the second quantity, so the count is 2. A group with a reason gives a
// reason row and then an amount row; the second group has no reason and gives one row.
TEST(RemitLeaves, AdjustmentRows) {
    Leaf<segCAS> cas("CAS*CO*45*100.50****12~");
    cas.describe();
    EXPECT_EQ(cas.nodes.Item(2L).Description, "CAS  Contractual Obligations");
    EXPECT_EQ(cas.nodes.Item(2L).NodeType(), nodetype::Adjustment);
    EXPECT_EQ(cas.seg.fncAdjustmentCount(), 2);
    EXPECT_EQ(rowsUnderOwn(cas.nodes),
              (std::vector<std::string>{"   Reason = " + fncClaimAdjReasonCodeDesc("45") + " | _CAS*45~ | _CAS | -99 | ",
                                        "_CAS  Amt = $100.50 | _CAS*100.50~ | _CAS | -99 | ",
                                        "_CAS  Qty = 12 | _CAS*12~ | _CAS | -99 | "}));

    // only the sixth quantity: six amount rows, five of them bare
    Leaf<segCAS> last("CAS*PR******************3~");
    last.describe();
    EXPECT_EQ(last.seg.fncAdjustmentCount(), 6);
    auto rows = rowsUnderOwn(last.nodes);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "_CAS | _CAS~ | _CAS | -99 | ");
    EXPECT_EQ(rows[5], "_CAS  Qty = 3 | _CAS*3~ | _CAS | -99 | ");

    // The group code is matched by case, so "co" has no description. With no group filled there
    // are no rows, just the two leading nodes.
    Leaf<segCAS> only("CAS*co~");
    EXPECT_EQ(only.caption(), "CAS  ???co???");
    EXPECT_EQ(only.seg.fncAdjustmentCount(), 0);
    EXPECT_EQ(only.nodes.Count(), 2);
}

TEST(RemitLeaves, AdjustmentChecksAndIndexes) {
    // Index n reads the reason at CAS(3n-1), the amount at CAS(3n) and the quantity at CAS(3n+1).
    // Reason 3 is therefore CAS08 and amount 2 is CAS06. Indexes 0 and 7 lie outside the six
    // groups: reading gives an empty string and writing changes nothing.
    Leaf<segCAS> cas("CAS*OA*1*1234567890123456789*1.5****A1234567~");
    EXPECT_EQ(cas.findings(), (std::vector<std::string>{"CAS03: Maximum Element Length Exceeded",
                                                        "CAS08: Maximum Element Length Exceeded"}));
    EXPECT_EQ(cas.seg.fncGET_AdjReasonByIdx(3), "A1234567");
    EXPECT_EQ(cas.seg.fncGET_AdjReasonByIdx(0), "");
    EXPECT_EQ(cas.seg.fncGET_AdjAmountByIdx(7), "");
    cas.seg.prcSET_AdjQuantityByIdx(7, "9");
    cas.seg.prcSET_AdjAmountByIdx(2, "6.00");
    EXPECT_EQ(cas.seg.CAS06, "6.00");
    EXPECT_EQ(cas.seg.fncGET_AdjQuantityByIdx(1), "1.5");
}

TEST(RemitLeaves, AdjustmentTotalsAreExact) {
    // every amount up to the count, an empty adjustment in between included
    Leaf<segCAS> cas("CAS*CO*45*0.10*****3*0.20*1*4*-0.05~");
    ASSERT_TRUE(cas.seg.fncAdjustmentTotal());
    EXPECT_EQ(*cas.seg.fncAdjustmentTotal(), 2500);  // 0.25 in ten-thousandths
    // One unreadable amount leaves the whole total without a value, so a caller must test it
    // before dereferencing.
    Leaf<segCAS> bad("CAS*CO*45*1X~");
    EXPECT_FALSE(bad.seg.fncAdjustmentTotal());

    // PLB: identifiers 1, 3 and 6 present, the others empty; the count is
    // the last position, so every one after a gap is walked too
    Leaf<segPLB> plb("PLB*P1*20070331*WO*100.10***L6:X*-0.10*****FB*0.0001~");
    EXPECT_EQ(plb.seg.fncAdjReasonCount(), 6);
    EXPECT_EQ(plb.seg.presentAdjustments(), (std::vector<int>{1, 3, 6}));
    ASSERT_TRUE(plb.seg.fncAdjustmentTotal());
    // 1001000 - 1000 + 1: the last amount is the smallest step the scale can hold.
    EXPECT_EQ(*plb.seg.fncAdjustmentTotal(), 1000001);
}

TEST(RemitLeaves, ProviderAdjustmentIdentifiers) {
    // fncCompFieldCount takes the element number (3, 5, 7, 9), the ByIdx members the adjustment
    // number (1, 2, 3, 4). PLB07 is ":REF" and counts two parts although the first is empty,
    // because the count is the last filled position.
    Leaf<segPLB> plb("PLB*P1*20070331*WO:ABC123*-150.00**1*:REF*2*WO:REF:X*3~");
    EXPECT_EQ(plb.seg.fncCompFieldCount(3), 2);
    EXPECT_EQ(plb.seg.fncGET_AdjReasonByIdx(1, 2), "ABC123");
    EXPECT_EQ(plb.seg.fncCompFieldCount(5), 0);
    EXPECT_EQ(plb.seg.fncGET_AdjAmountByIdx(2), "1");
    EXPECT_EQ(plb.seg.fncCompFieldCount(7), 2);
    EXPECT_EQ(plb.seg.fncGET_PLB07_CompFieldValue(1), "");
    EXPECT_EQ(plb.seg.fncCompFieldCount(9), 2);  // a third part is not kept
    EXPECT_EQ(plb.seg.fncAdjReasonCount(), 4);   // the last identifier, after the empty second
    // the checks reach the identifier after the empty one
    EXPECT_TRUE(plb.findings().empty());
    EXPECT_EQ(plb.seg.fncGET_AdjReasonByIdx(0, 1), "");
    EXPECT_EQ(plb.seg.fncGET_AdjReasonByIdx(1, 3), "");
    EXPECT_EQ(plb.seg.fncCompFieldCount(4), 0);
    // Filling the second part alone makes PLB05 count two parts. The adjustment count stays 4, as
    // PLB09 was already the last identifier; a third part is ignored.
    plb.seg.prcSET_PLB05_CompFieldValue(2, "X");
    EXPECT_EQ(plb.seg.fncCompFieldCount(5), 2);
    EXPECT_EQ(plb.seg.fncAdjReasonCount(), 4);
    plb.seg.prcSET_PLB05_CompFieldValue(3, "Y");
    EXPECT_EQ(plb.seg.fncCompFieldCount(5), 2);

    Leaf<segPLB> gap("PLB*P1*20070331*WO*1***L6:X*-1~");
    EXPECT_TRUE(gap.findings().empty());
    // The one-letter code in PLB07 shows that the check goes on past the empty PLB05; a walk that
    // stopped at the gap would report nothing.
    Leaf<segPLB> gapBad("PLB*P1*20070331*WO*1***L*-1~");
    EXPECT_EQ(gapBad.findings(), (std::vector<std::string>{"PLB07-1: Minimum Element Length Not Met"}));
}

TEST(RemitLeaves, RemarkCodes) {
    // Remark codes stand in MOA03 to MOA07, so index n is MOA(n+2). MA18 in MOA05 is index 3, and
    // the long code in MOA06 raises the count to 4 although the first two are empty.
    Leaf<segMOA> moa("MOA***MA01*MA02~");
    EXPECT_EQ(moa.seg.fncRemarkCodeCount(), 2);
    moa.describe();
    EXPECT_EQ(rowsUnderOwn(moa.nodes), (std::vector<std::string>{"_MOA  RemarkCode = MA01 | _MOA*MA01~ | _MOA | -99 | ",
                                                                  "_MOA  RemarkCode = MA02 | _MOA*MA02~ | _MOA | -99 | "}));
    Leaf<segMOA> third("MOA*****MA18*" + std::string(31, 'R') + "~");
    EXPECT_EQ(third.seg.fncRemarkCodeCount(), 4);
    EXPECT_EQ(third.seg.fncGET_RemarkCodeByIdx(3), "MA18");
    EXPECT_EQ(third.seg.fncGET_RemarkCodeByIdx(1), "");
    EXPECT_EQ(third.findings(), (std::vector<std::string>{"MOA06: Maximum Element Length Exceeded"}));
    segMOA m;
    m.fncSET_RemarkCodeByIdx(5, "X");
    EXPECT_EQ(m.fncRemarkCodeCount(), 5);
    EXPECT_EQ(m.MOA07(), "X");
    // There is no sixth place, so the write is ignored. Adding fails as well, because the count is
    // already 5 through MOA07 even though the four places before it are empty.
    m.fncSET_RemarkCodeByIdx(6, "Y");
    m.prcADD_RemarkCode("Z");
    EXPECT_EQ(m.fncRemarkCodeCount(), 5);
    EXPECT_EQ(m.MOA08, "");
}

TEST(RemitLeaves, SupplementalSummaryRow) {
    Leaf<segTS2> ts2("TS2*125000.00****1.5x~");
    ts2.describe();
    auto rows = rowsUnderOwn(ts2.nodes);
    ASSERT_EQ(rows.size(), 2u);
    // Unlike the _CAS and _MOA rows, this one carries the full segment text and its real type. The
    // bad TS205 gives it severity -2, where the rows without findings above have -99.
    EXPECT_EQ(rows[0], "_TS2  Total DRG Amt = 125000.00 | TS2*125000.00****1.5x~ | TS2 | -2 | 2000F");
    EXPECT_EQ(ts2.nodes.Item(3L).ErrorDescription(), "Errors Detected");
    EXPECT_EQ(rows[1].substr(0, 30), "<Error> TS205: Value Is Not Nu");
    // The summary row depends on TS201; a filled TS202 alone gives none.
    Leaf<segTS2> none("TS2**1~");
    none.describe();
    EXPECT_EQ(none.nodes.Count(), 2);
}

TEST(RemitLeaves, Rebuilds) {
    // A rebuild pads the gap up to the last filled element with empty ones: amount 2 is CAS06, so
    // five separators follow CO.
    EXPECT_EQ(rebuilt<segCAS>("CAS*CO~", [](segCAS& c) { c.prcSET_AdjAmountByIdx(2, "6.00"); }), "CAS*CO*****6.00~");
    EXPECT_EQ(rebuilt<segPLB>("PLB*P1*20070331*WO:ABC123*-150.00~", [](segPLB&) {}),
              "PLB*P1*20070331*WO:ABC123*-150.00~");
    // The third part of an identifier is lost in a rebuild, but an element behind LQ02 is kept in
    // the next LQ case.
    EXPECT_EQ(rebuilt<segPLB>("PLB*A*D*WO:REF:X*10**5~", [](segPLB&) {}), "PLB*A*D*WO:REF*10**5~");
    EXPECT_EQ(rebuilt<segMOA>("MOA*1~", [](segMOA& m) { m.MOA05("MA18"); }), "MOA*1****MA18~");
    EXPECT_EQ(rebuilt<segLQ_835>("LQ*HE*N130*X~", [](segLQ_835& l) { l.LQ01 = ""; }), "LQ**N130*X~");
    EXPECT_EQ(rebuilt<segTS3>("TS3*P~", [](segTS3& t) { t.TS324 = "9"; }),
              "TS3*P***********************9~");
}

TEST(RemitLeaves, OtherSegmentsAreLeftAlone) {
    // The segment ID is compared by case, so "cas" is as foreign as CLP. The text must come back
    // in rest for another reader, with nothing counted.
    for (const char* text : {"cas*CO*1~", "CLP*1~"}) {
        Leaf<segCAS> cas(text);
        EXPECT_EQ(cas.rest, text);
        EXPECT_EQ(cas.seg.fncRecordCount(), 0);
    }
    // X is not numeric, but with 0 as the last argument the element checks do not run.
    Leaf<segMIA> off("MIA*X~", "00401", 0);
    EXPECT_TRUE(off.findings().empty());
}

}  // namespace
