// The leaf segments of claims: contract (CN1), other insurance (OI), the
// subscriber level's SBR and the patient information (PAT).
#include <gtest/gtest.h>

#include "segments/claim/segCN1.h"
#include "segments/claim/segOI.h"
#include "segments/claim/segPAT.h"
#include "segments/claim/segSBR.h"
#include "../common/leaf.h"

using namespace velmora;
using namespace velmora::test;

// Each row gives the segment text, the caption expected and the findings expected. The caption
// shows CN101 and CN102 only and keeps its labels when a value is empty. A finding leaves the
// caption as it is: a one-character CN101 is reported and still shown.
TEST(ClaimLeaves, ContractCaptionsAndChecks) {
    runCases<segCN1>({
        {"CN1*02*550", "CN1  Type= 02  Amount= 550", {}},
        {"CN1*05", "CN1  Type= 05  Amount= ", {}},
        {"CN1*01***K123", "CN1  Type= 01  Amount= ", {}},
        {"CN1*1*550", "CN1  Type= 1  Amount= 550", {"CN101: Minimum Element Length Not Met"}},
        {"CN1*02*12.5*1234567", "CN1  Type= 02  Amount= 12.5", {"CN103: Maximum Element Length Exceeded"}},
    });
    // Two empty elements lie between 01 and K123, so the value must land in CN104 and not slide
    // into CN102.
    Leaf<segCN1> k("CN1*01***K123~");
    EXPECT_EQ(k.seg.CN102, "");
    EXPECT_EQ(k.seg.CN104, "K123");
}

// Only OI03 feeds the caption. A code that is not known is shown between two groups of three
// question marks, so an empty OI03 leaves six in a row, even when OI06 holds a Y. An overlong OI04
// is reported without changing the caption.
TEST(ClaimLeaves, OtherInsuranceCaptionsAndChecks) {
    runCases<segOI>({
        {"OI***Y", "OI  Benefits Assigned? Yes", {}},
        {"OI***N", "OI  Benefits Assigned? No", {}},
        {"OI***W", "OI  Benefits Assigned? Not Applicable", {}},
        {"OI***U", "OI  Benefits Assigned? Unknown", {}},
        {"OI***X", "OI  Benefits Assigned? ???X???", {}},
        {"OI******Y", "OI  Benefits Assigned? ??????", {}},
        {"OI***Y*AB", "OI  Benefits Assigned? Yes", {"OI04: Maximum Element Length Exceeded"}},
    });
}

// The group number part appears only when SBR03 has a value. PS is looked up as a whole, so it is
// an unknown code as well as too long, and is not read as P.
TEST(ClaimLeaves, SubscriberCaptionsAndChecks) {
    runCases<segSBR>({
        {"SBR*P*18*GRP01******MC", "SBR  Primary payer.  Group or Policy Nbr = GRP01", {}},
        {"SBR*S", "SBR  Secondary payer.", {}},
        {"SBR*T", "SBR  Tertiary payer.", {}},
        {"SBR*U", "SBR  Unknown payer.", {}},
        {"SBR*Q", "SBR  ???Q??? payer.", {}},
        {"SBR*PS", "SBR  ???PS??? payer.", {"SBR01: Maximum Element Length Exceeded"}},
    });
    Leaf<segSBR> s("SBR*P*18*GRP01******MC~");
    EXPECT_EQ(s.seg.SBR02, "18");
    // The joined text is empty only if all three elements are, which shows that MC was not put in
    // an earlier position.
    EXPECT_EQ(s.seg.SBR04 + s.seg.SBR05 + s.seg.SBR06, "");
    EXPECT_EQ(s.seg.SBR09, "MC");
}

// An empty PAT01 leaves the caption blank after the equals sign, without the question marks an
// empty OI03 gets. The code 1 is not taken for 01: it is shown as unknown and reported as too
// short.
TEST(ClaimLeaves, PatientCaptionsAndChecks) {
    runCases<segPAT>({
        {"PAT*19", "PAT   Patient Relationship = Child", {}},
        {"PAT*****D8*20070101*01*140*Y", "PAT   Patient Relationship = ", {}},
        {"PAT*1", "PAT   Patient Relationship = ???1???", {"PAT01: Minimum Element Length Not Met"}},
        {"PAT*19*******12345678901", "PAT   Patient Relationship = Child", {"PAT08: Maximum Element Length Exceeded"}},
    });
    Leaf<segPAT> p("PAT*01*X*Y*F~");
    EXPECT_EQ(p.seg.PAT01, "01");
    EXPECT_EQ(p.seg.PAT04, "F");  // PAT02 and PAT03 stay in the text only
}

// A segment ID in another case is not the class's own; without syntax
// validation nothing is checked.
TEST(ClaimLeaves, OnlyTheirOwnIDAndChecksOnlyWhenAsked) {
    // rest is what the segment leaves unread. A refused segment stays there whole and the object
    // does not count as present.
    Leaf<segPAT> lower("pat*19~");
    EXPECT_EQ(lower.rest, "pat*19~");
    EXPECT_FALSE(lower.seg.present());
    // The last argument turns syntax validation off. CN101 is the same one-character value that
    // draws a finding in the contract cases; here it is still read and consumed, but not reported.
    Leaf<segCN1> quiet("CN1*1~", "00401", 0);
    EXPECT_EQ(quiet.rest, "");
    EXPECT_EQ(quiet.seg.CN101, "1");
    EXPECT_EQ(quiet.seg.HIPAAErrors.Count(), 0);
}

// Rebuilding keeps every element at its own position.
TEST(ClaimLeaves, RebuildKeepsPositions) {
    struct Case {
        const char* name;
        std::string got, want;
    };
    const Case cases[] = {
        {"CN1 gap", rebuilt<segCN1>("CN1*05~", [](segCN1& s) { s.CN104 = "K123"; s.CN101 = "02"; }),
         "CN1*02***K123~"},
        {"SBR09 stays ninth", rebuilt<segSBR>("SBR*S~", [](segSBR& s) { s.SBR01 = "P"; s.SBR02 = "18"; s.SBR09 = "MC"; }),
         "SBR*P*18*******MC~"},
        {"SBR06 alone", rebuilt<segSBR>("SBR*S~", [](segSBR& s) { s.SBR01.clear(); s.SBR06 = "C"; }), "SBR******C~"},
        {"PAT04 stays fourth", rebuilt<segPAT>("PAT*19~", [](segPAT& s) { s.PAT01.clear(); s.PAT04 = "F"; }),
         "PAT****F~"},
        {"PAT09", rebuilt<segPAT>("PAT*19~", [](segPAT& s) { s.PAT09 = "Y"; }), "PAT*19********Y~"},
        {"OI emptied", rebuilt<segOI>("OI***Y~", [](segOI& s) { s.OI03.clear(); }), "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}
