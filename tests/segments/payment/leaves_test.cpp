// The premium payment leaves: adjustments (ADX) and member counts (SLN).
#include <gtest/gtest.h>

#include "reader/codes_segment.h"
#include "segments/common/leaf.h"
#include "segments/payment/amounts.h"
#include "segments/payment/segADX.h"
#include "segments/payment/segSLN.h"

using namespace velmora;
using namespace velmora::test;

// Rounding is to the cent, half away from zero, so -0.005 becomes -$0.01 while 0.004 becomes
// $0.00. Text that is not a plain number, such as 12A, (5) or a lone minus, comes back unchanged.
// The last row has more digits than a 64-bit integer or a double holds exactly, and its round-up
// must carry through every nine.
TEST(PaymentAmounts, SignedCurrency) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"12.5", "$12.50"},       {"-25", "-$25.00"},    {"1234567.891", "$1,234,567.89"},
        {"0.004", "$0.00"},       {"-0.005", "-$0.01"},  {".5", "$0.50"},
        {"100", "$100.00"},       {"12A", "12A"},        {"(5)", "(5)"},
        {"", ""},                 {"-", "-"},            {"99999999999999999999.995", "$100,000,000,000,000,000,000.00"},
    };
    for (auto& c : cases) EXPECT_EQ(formatSignedCurrency(c.in), c.out) << c.in;
}

// ADX01 gives the amount and ADX02 the label before it. Without ADX02 the label and its colon
// vanish, and without ADX01 the label stays with nothing after it. An unknown code is shown
// between question marks, and a value with findings still reaches the caption.
TEST(ADX, CaptionsFindingsAndNode) {
    const struct {
        const char* text;
        const char* caption;
        std::vector<std::string> findings;
    } cases[] = {
        {"ADX*12.5*50", "ADX  Adjustment   Late Charge: $12.50", {}},
        {"ADX**52", "ADX  Adjustment   Credit for Previous Overpayment: ", {}},
        {"ADX*100", "ADX  Adjustment   $100.00", {}},
        {"ADX*-25*50", "ADX  Adjustment   Late Charge: -$25.00", {}},
        {"ADX*5*Q9", "ADX  Adjustment   ???Q9???: $5.00", {}},
        {"ADX*ABC*5", "ADX  Adjustment   ???5???: ABC",
         {"ADX01: Value Is Not Numeric", "ADX02: Minimum Element Length Not Met"}},
        {"ADX*1234567890123456789*50", "ADX  Adjustment   Late Charge: $1,234,567,890,123,456,789.00",
         {"ADX01: Maximum Element Length Exceeded"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The case texts leave out the terminator, so it is added here. An empty rest then shows
        // that the whole segment was consumed.
        Leaf<segADX> leaf(std::string(c.text) + "~");
        EXPECT_EQ(leaf.rest, "");
        EXPECT_EQ(leaf.caption(), c.caption);
        EXPECT_EQ(leaf.findings(), c.findings);
        // The segment's own node is the second in the list, and each finding adds one more after
        // it. ADX*ABC*5 has two findings and so ends with four nodes.
        const clsRecordNode& own = leaf.nodes.Item(2L);
        EXPECT_EQ(own.NodeType(), nodetype::Adjustment);
        EXPECT_EQ(own.RecordType(), "ADX");
        EXPECT_EQ(own.LoopID(), "2000F");
        EXPECT_EQ(leaf.nodes.Count(), 2 + static_cast<long>(c.findings.size()));
        EXPECT_EQ(leaf.seg.fncRecordCount(), 1);
    }
}

TEST(ADX, BothEmptyAndNotOwnSegment) {
    // an ADX whose elements are all empty is still read and described
    Leaf<segADX> bare("ADX*~");
    EXPECT_EQ(bare.caption(), "ADX  Adjustment   ");
    // another segment is left to the caller
    Leaf<segADX> other("SLN*1~");
    EXPECT_EQ(other.rest, "SLN*1~");
    EXPECT_EQ(other.seg.fncRecordCount(), 0);
    // With no ADX read, the call answers false and must leave the caller's node list as it was,
    // without even a partial node.
    EXPECT_FALSE(other.seg.fncCreateNodeInfo(other.nodes, ""));
    EXPECT_EQ(other.nodes.Count(), 0);
}

TEST(ADX, RebuildKeepsPositions) {
    EXPECT_EQ(rebuilt<segADX>("ADX*10*50*X~", [](segADX& a) { a.ADX01 = "20"; }), "ADX*20*50*X~");
    EXPECT_EQ(rebuilt<segADX>("ADX*10*50~", [](segADX& a) { a.ADX01.clear(); }), "ADX**50~");
    EXPECT_EQ(rebuilt<segADX>("ADX*10~", [](segADX& a) { a.ADX01.clear(); }), "<none>");
}

TEST(SLN, Captions) {
    // Expected captions call the same description lookups as the code, so these rows check the
    // layout around a description and not its wording, except for code O. Empty elements give no
    // finding, as the bare SLN* shows. Bad ones are reported but still printed as read.
    runCases<segSLN>({
        {"SLN*1**O*25*IE", "SLN  1  <Information Only>  Head Count = 25 (" + fncUnitMeasurementCodeDesc("IE") + ")", {}},
        {"SLN*1**O*3", "SLN  1  <Information Only>  Head Count = 3 (" + fncUnitMeasurementCodeDesc("") + ")", {}},
        {"SLN*", "SLN    <" + fncSLNRelationshipCodeDesc("") + ">  Head Count =  (" + fncUnitMeasurementCodeDesc("") + ")",
         {}},
        {"SLN*1**OO*X*IEX",
         "SLN  1  <" + fncSLNRelationshipCodeDesc("OO") + ">  Head Count = X (" + fncUnitMeasurementCodeDesc("IEX") + ")",
         {"SLN03: Maximum Element Length Exceeded", "SLN04: Value Is Not Numeric",
          "SLN05-1: Maximum Element Length Exceeded"}},
        // only part 1 of SLN05 is checked
        {"SLN*1**O*2*:ABCDEF", "SLN  1  <Information Only>  Head Count = 2 (" + fncUnitMeasurementCodeDesc("") + ")",
         {}},
    });
}

// An empty part counts when a filled one follows it, so :X has two parts. Empty parts at the end
// are dropped, so IE::X: has three. An absent SLN05 has none.
TEST(SLN, PartsOfSLN05) {
    const struct {
        const char* text;
        long count;
        std::vector<std::string> parts;  // parts 1..count
    } cases[] = {
        {"SLN*1**O*2*IE~", 1, {"IE"}},
        {"SLN*1**O*2*IE:2:3~", 3, {"IE", "2", "3"}},
        {"SLN*1**O*2*:X~", 2, {"", "X"}},
        {"SLN*1**O*2~", 0, {}},
        {"SLN*1**O*2*::~", 1, {"::"}},  // no component stored: the whole element is part 1
        {"SLN*1**O*2*IE::X:*Z~", 3, {"IE", "", "X"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        Leaf<segSLN> leaf(c.text);
        EXPECT_EQ(leaf.seg.fncCompFieldCount(5), c.count);
        // Parts are numbered from 1 and the expected vector from 0, hence n - 1. Part 0 and the
        // part just past the end read as empty text instead of raising.
        for (long n = 1; n <= c.count; ++n) EXPECT_EQ(leaf.seg.fncGET_SLN05_CompFieldValue(n), c.parts[n - 1]);
        EXPECT_EQ(leaf.seg.fncGET_SLN05_CompFieldValue(0), "");
        EXPECT_EQ(leaf.seg.fncGET_SLN05_CompFieldValue(c.count + 1), "");
        EXPECT_EQ(leaf.seg.fncCompFieldCount(5), c.count);  // reading never grows the list
        for (long other : {1L, 4L, 6L}) EXPECT_EQ(leaf.seg.fncCompFieldCount(other), 0);
    }
}

// Storing part 20 in a list of one grows it to 20. Part 1 keeps IE and the parts between read as
// empty.
TEST(SLN, StoringParts) {
    Leaf<segSLN> leaf("SLN*1**O*2*IE~");
    leaf.seg.prcSET_SLN05_CompFieldValue(20, "V");
    EXPECT_EQ(leaf.seg.fncCompFieldCount(5), 20);
    EXPECT_EQ(leaf.seg.SLN05_1(), "IE");
    EXPECT_EQ(leaf.seg.SLN05_2(), "");
    EXPECT_EQ(leaf.seg.SLN05_15(), "");
    EXPECT_EQ(leaf.seg.fncGET_SLN05_CompFieldValue(20), "V");
    // part 0 raises and leaves the list alone
    EXPECT_THROW(leaf.seg.prcSET_SLN05_CompFieldValue(0, "Z"), VelmoraError);
    EXPECT_EQ(leaf.seg.fncCompFieldCount(5), 20);
    // storing an earlier part never shortens the list
    leaf.seg.SLN05_3("C");
    EXPECT_EQ(leaf.seg.SLN05_3(), "C");
    EXPECT_EQ(leaf.seg.fncCompFieldCount(5), 20);
    // no one-byte limit on part numbers
    leaf.seg.prcSET_SLN05_CompFieldValue(300, "W");
    EXPECT_EQ(leaf.seg.fncCompFieldCount(5), 300);
}

TEST(SLN, Rebuild) {
    // SLN02 to SLN04 are written as empty places so that SLN05 keeps its position. The empty part
    // 2 is kept because part 3 follows it, while the empty part 4 at the end adds no separator.
    EXPECT_EQ(rebuilt<segSLN>("SLN*1~",
                              [](segSLN& s) {
                                  s.SLN05_1("IE");
                                  s.SLN05_3("X");
                                  s.SLN05_4("");
                              }),
              "SLN*1****IE::X~");
    EXPECT_EQ(rebuilt<segSLN>("SLN*1**O*2*IE~", [](segSLN& s) { s.SLN01 = "7"; }), "SLN*7**O*2*IE~");
    EXPECT_EQ(rebuilt<segSLN>("SLN*1*Q*O~", [](segSLN& s) { s.SLN04 = "5"; }), "SLN*1*Q*O*5~");
    EXPECT_EQ(rebuilt<segSLN>("SLN*1~", [](segSLN& s) { s.SLN05_2("X"); }), "SLN*1****:X~");
    EXPECT_EQ(rebuilt<segSLN>("SLN*1~", [](segSLN& s) { s.SLN01.clear(); }), "<none>");
}

TEST(PaymentAmounts, TenThousandthsForExactSums) {
    const struct {
        const char* in;
        std::optional<int64_t> out;
    } cases[] = {
        {"12.5", 125000},
        {"-25", -250000},
        {"+.0001", 1},
        {"0.00005", 1},
        {"0.00004", 0},
        {"-1.23456", -12346},
        {"922337203685477.5807", INT64_MAX},
        {"922337203685477.5808", std::nullopt},
        {"922337203685477.58065", INT64_MAX},
        {"922337203685477.58075", std::nullopt},
        {"-922337203685477.5807", -INT64_MAX},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {"1E5", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(amountTenThousandths(c.in), c.out) << c.in;
    // a tenth summed ten times is exactly one
    int64_t sum = 0;
    // Each 0.1 is exactly 1000, so ten of them make 10000. The same sum in doubles would fall just
    // short of 1.
    for (int i = 0; i < 10; ++i) sum += *amountTenThousandths("0.1");
    EXPECT_EQ(sum, *amountTenThousandths("1"));
}
