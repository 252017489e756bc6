// The certification, pricing, institutional, dental and file information
// leaves: captions, findings, rebuilt texts and objects that read nothing.
#include "segments/claim/segCL1.h"
#include "segments/claim/segCR1.h"
#include "segments/claim/segCR3.h"
#include "segments/claim/segCR5.h"
#include "segments/claim/segCR6.h"
#include "segments/claim/segDN1.h"
#include "segments/claim/segDN2.h"
#include "segments/claim/segHCP.h"
#include "segments/claim/segK3.h"
#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

namespace {
const std::string q6 = "??????";  // the description of an empty code

// A segment text with the given values at their element positions.
std::string segmentText(const std::string& id, const std::vector<std::pair<int, std::string>>& values) {
    // Positions count from 1, so n must be at least 1. The list grows when a higher position
    // arrives and never shrinks, which lets the pairs come in any order.
    std::vector<std::string> elems;
    for (const auto& [n, v] : values) {
        if (elems.size() < static_cast<size_t>(n)) elems.resize(static_cast<size_t>(n));
        elems[static_cast<size_t>(n - 1)] = v;
    }
    // One separator goes before each element, empty ones included: {1, "4"} and {7, "Y"} with the
    // id CR6 give CR6*4******Y. No "~" is added, so a caller that parses the text directly must
    // append it.
    std::string out = id;
    for (const auto& e : elems) out += "*" + e;
    return out;
}
}  // namespace

TEST(CertLeaves, AmbulanceCertification) {
    // The distance joins CR106 with the unit from CR105. When both are empty, the blank between
    // them remains and the unit turns into question marks, which explains the double space after
    // "Distance =". The last two cases hold the limit of CR110: 81 characters are a finding, 80
    // are not.
    runCases<segCR1>({
        {"CR1*LB*140*I*A*DH*12", "CR1  Ambulance    Transport = Initial Trip  Distance = 12 Mile(s)  Reason = "
                                 "Patient was transported to nearest facility for care of symptoms, complaints, or both",
         {}},
        {"CR1*LB*140", "CR1  Ambulance    Transport = " + q6 + "  Distance =  " + q6 + "  Reason = " + q6, {}},
        {"CR1**1*Z*E*DK*3", "CR1  Ambulance    Transport = ???Z???  Distance = 3 Kilometer(s)  Reason = "
                            "Patient Transferred to Rehabilitation Facility",
         {}},
        {"CR1*L*1*IR", "CR1  Ambulance    Transport = ???IR???  Distance =  " + q6 + "  Reason = " + q6,
         {"CR101: Minimum Element Length Not Met", "CR103: Maximum Element Length Exceeded"}},
        {"CR1*LB*1*I*A*DH*1*ADDR*ADDR*ROUND*" + std::string(81, 'S'),
         "CR1  Ambulance    Transport = Initial Trip  Distance = 1 Mile(s)  Reason = "
         "Patient was transported to nearest facility for care of symptoms, complaints, or both",
         {"CR110: Maximum Element Length Exceeded"}},
        {"CR1*LB*1*I*A*DH*1*ADDR*ADDR*ROUND*" + std::string(80, 'S'),
         "CR1  Ambulance    Transport = Initial Trip  Distance = 1 Mile(s)  Reason = "
         "Patient was transported to nearest facility for care of symptoms, complaints, or both",
         {}},
    });
}

TEST(CertLeaves, DurableMedicalEquipmentCertification) {
    runCases<segCR3>({
        {"CR3*I*DA*30", "CR3  Type = Initial  Duration = 30Day(s)", {}},
        {"CR3*I*MO*30", "CR3  Type = Initial  Duration = 30???MO???", {}},
        {"CR3*R", "CR3  Type = Renewal  ", {}},
        {"CR3***6", "CR3  Duration = 6" + q6, {}},
        {"CR3**DA*6", "CR3  Duration = 6Day(s)", {}},
        {"CR3*IR*DA*" + std::string(16, '1'), "CR3  Type = ???IR???  Duration = " + std::string(16, '1') + "Day(s)",
         {"CR301: Maximum Element Length Exceeded", "CR303: Maximum Element Length Exceeded"}},
    });
}

TEST(CertLeaves, OxygenTherapyCertification) {
    // Parts without a value are left out of the caption. The findings part takes CR513 alone: with
    // 2, 3 and 4 in CR513 to CR515 it shows 2. The last case passes with 15 digits in CR502 and 80
    // characters in CR505, while the one before it fails with 16 digits in CR506 and 81 characters
    // in CR505.
    runCases<segCR5>({
        {segmentText("CR5", {{1, "I"}, {2, "6"}, {3, "A"}, {6, "2"}, {10, "56"}, {11, "88"}, {12, "R"}, {13, "1"}, {14, "2"}}),
         "CR5  Oxygen Therapy Cert.  Type = Initial  # of Months = 6  Arterial Blood Gas = 56  Oxygen Saturation = 88  "
         "Test Condition = At rest on room air  Findings = 1  ",
         {}},
        {"CR5***A*****2", "CR5  Oxygen Therapy Cert.  ", {}},
        {"CR5*S***********E", "CR5  Oxygen Therapy Cert.  Type = Revised  Test Condition = Exercising  ", {}},
        {"CR5*5***********Q*2*3*4", "CR5  Oxygen Therapy Cert.  Type = ???5???  Test Condition = ???Q???  Findings = 2  ",
         {}},
        {"CR5*IS**AB*CD*" + std::string(81, 'R') + "*" + std::string(16, '1'),
         "CR5  Oxygen Therapy Cert.  Type = ???IS???  ",
         {"CR501: Maximum Element Length Exceeded", "CR503: Maximum Element Length Exceeded",
          "CR504: Maximum Element Length Exceeded", "CR505: Maximum Element Length Exceeded",
          "CR506: Maximum Element Length Exceeded"}},
        {"CR5*I*" + std::string(15, '1') + "***" + std::string(80, 'R'),
         "CR5  Oxygen Therapy Cert.  Type = Initial  # of Months = " + std::string(15, '1') + "  ", {}},
    });
}

TEST(CertLeaves, HomeHealthCertification) {
    // Description and length check work independently: CY in CR617 is described as County/Parish
    // and still reported as too long. One date can also give two findings, as 2007013 is both too
    // short and no date, while 20070230 has the right length and fails only as a date.
    runCases<segCR6>({
        {"CR6**20070101", "CR6  Home Health Info  ", {}},
        {"CR6*4*20070101*RD8*20070101-20070331", "CR6  Home Health Info  Prognosis = 4  ", {}},
        {segmentText("CR6", {{1, "4"}, {7, "Y"}, {8, "I"}, {17, "CY"}}),
         "CR6  Home Health Info  Prognosis = 4  Medicare = Y  Type = Initial  Loc. Type = County/Parish  ",
         {"CR617: Maximum Element Length Exceeded"}},
        {segmentText("CR6", {{7, "N"}, {8, "Z"}, {17, "Q"}}),
         "CR6  Home Health Info  Medicare = N  Type = ???Z???  Loc. Type = ???Q???  ", {}},
        {"CR6*4*2007013*D", "CR6  Home Health Info  Prognosis = 4  ",
         {"CR602: Minimum Element Length Not Met", "CR602: Invalid Date", "CR603: Minimum Element Length Not Met"}},
        {segmentText("CR6", {{10, "HC"}, {11, std::string(16, '9')}, {16, std::string(36, 'P')}, {21, "20070230"}}),
         "CR6  Home Health Info  ",
         {"CR611: Maximum Element Length Exceeded", "CR616: Maximum Element Length Exceeded", "CR621: Invalid Date"}},
    });
}

TEST(CertLeaves, InstitutionalClaimCodes) {
    // A part appears when its element has a value, and CL104 has no part at all. With nothing to
    // show, the caption is the bare CL1, without the two blanks that otherwise follow it.
    runCases<segCL1>({
        {"CL1*1*7*01*N", "CL1  Type = 1.  Source = 7.  Patient Status = 01.", {}},
        {"CL1****Y", "CL1", {}},
        {"CL1***30", "CL1  Patient Status = 30.", {}},
        {"CL1*12**301", "CL1  Type = 12.  Patient Status = 301.",
         {"CL101: Maximum Element Length Exceeded", "CL103: Maximum Element Length Exceeded"}},
    });
}

TEST(CertLeaves, Pricing) {
    // The caption is the same whatever the segment holds, so these cases differ in their findings.
    // The third fills HCP01 to HCP15 and fails on 1A alone, which shows that the decimal 1.5 in
    // HCP05 is accepted.
    runCases<segHCP>({
        {"HCP*10*100", "HCP  ", {}},
        {"HCP*1*100*************1", "HCP  ", {"HCP01: Minimum Element Length Not Met"}},
        {"HCP*10*1A*5*ORG*1.5*DRG*90*0250*HC*99213*UN*2*T1*1*1", "HCP  ", {"HCP02: Value Is Not Numeric"}},
        {segmentText("HCP", {{1, "10"}, {2, std::string(19, '1')}, {7, std::string(19, '2')}, {15, "123"}}), "HCP  ",
         {"HCP02: Maximum Element Length Exceeded", "HCP07: Maximum Element Length Exceeded",
          "HCP15: Maximum Element Length Exceeded"}},
    });
}

TEST(CertLeaves, FileInformation) {
    // Checks apply to K301, where 80 characters pass and 81 do not. The further elements of the
    // second case are read without a finding.
    runCases<segK3>({
        {"K3*STATE DATA", "K3  ", {}},
        {"K3*DATA*AB*UN:1", "K3  ", {}},
        {"K3*" + std::string(81, 'K'), "K3  ", {"K301: Maximum Element Length Exceeded"}},
        {"K3*" + std::string(80, 'K'), "K3  ", {}},
    });
}

TEST(CertLeaves, OrthodonticInformation) {
    // The decimal point does not count towards the length: fourteen digits with .5 are 16
    // characters but 15 digits and pass, while 16 digits fail. A decimal is accepted in DN101, in
    // contrast to CR201 of the chiropractic segment.
    runCases<segDN1>({
        {"DN1*12*6", "DN1  Orthodontic Treatment: Total Months = 12 Remaining Months = 6", {}},
        {"DN1**6", "DN1  Orthodontic Treatment: Remaining Months = 6", {}},
        {"DN1***Y", "DN1  Orthodontic Treatment:", {}},
        {"DN1*12.5", "DN1  Orthodontic Treatment: Total Months = 12.5", {}},
        {"DN1*1 2", "DN1  Orthodontic Treatment: Total Months = 1 2", {"DN101: Value Is Not Numeric: Spaces Found"}},
        {"DN1*+12", "DN1  Orthodontic Treatment: Total Months = +12", {"DN101: Plus Sign (+) Should Not Be Used"}},
        {"DN1*" + std::string(16, '1'), "DN1  Orthodontic Treatment: Total Months = " + std::string(16, '1'),
         {"DN101: Maximum Element Length Exceeded"}},
        {"DN1*" + std::string(14, '1') + ".5", "DN1  Orthodontic Treatment: Total Months = " + std::string(14, '1') + ".5",
         {}},
        {"DN1***YN", "DN1  Orthodontic Treatment:", {"DN103: Maximum Element Length Exceeded"}},
        {"DN1*** ", "DN1  Orthodontic Treatment:", {"DN103: Leading Spaces Not Allowed"}},
    });
}

TEST(CertLeaves, ToothStatus) {
    // The two elements treat blanks differently: a leading blank is accepted in DN201 but is a
    // finding in DN202. The caption repeats the values with their blanks. Q passes without a
    // finding, so the status is not held against a list of codes here.
    runCases<segDN2>({
        {"DN2*8*M", "DN2  ToothNbr: 8  -  M", {}},
        {"DN2*8", "DN2  ToothNbr: 8  -  ", {}},
        {"DN2*8 *M", "DN2  ToothNbr: 8   -  M",
         {"DN201: Trailing Spaces Found That Are Not Used To Meet A Minimum Length Requirement"}},
        {"DN2* 8*M", "DN2  ToothNbr:  8  -  M", {}},
        {"DN2*" + std::string(31, '1') + "*M", "DN2  ToothNbr: " + std::string(31, '1') + "  -  M",
         {"DN201: Maximum Element Length Exceeded"}},
        {"DN2*8* M", "DN2  ToothNbr: 8  -   M", {"DN202: Leading Spaces Not Allowed"}},
        {"DN2*8*MIE", "DN2  ToothNbr: 8  -  MIE", {"DN202: Maximum Element Length Exceeded"}},
        {"DN2*8*Q", "DN2  ToothNbr: 8  -  Q", {}},
    });
}

TEST(CertLeaves, RebuildKeepsEveryElementAtItsPlace) {
    // The change puts a value past the end of what was read, and the places between are filled
    // with empty elements: from CR102 to CR109 that takes seven separators.
    EXPECT_EQ(rebuilt<segCR1>("CR1*LB*140~", [](segCR1& s) { s.CR109 = "RETURN HOME"; }), "CR1*LB*140*******RETURN HOME~");
    EXPECT_EQ(rebuilt<segCR3>("CR3*I~", [](segCR3& s) { s.CR303 = "3"; }), "CR3*I**3~");
    // elements read but not modelled stay where they were
    EXPECT_EQ(rebuilt<segCR3>("CR3*I*DA*3*X*Y~", [](segCR3& s) { s.CR301 = "R"; }), "CR3*R*DA*3*X*Y~");
    EXPECT_EQ(rebuilt<segK3>("K3*DATA*AB*UN:1~", [](segK3& s) { s.K301 = "NEW"; }), "K3*NEW*AB*UN:1~");
    EXPECT_EQ(rebuilt<segCR5>("CR5*I~", [](segCR5& s) { s.CR518 = "A"; }), "CR5*I*****************A~");
    // Both fields are set before the single rebuild, so the text shows HCP03 and HCP10 together,
    // with six empty elements between them.
    EXPECT_EQ(rebuilt<segHCP>("HCP*10~", [](segHCP& s) { s.HCP03 = "5"; s.HCP10 = "99213"; }),
              "HCP*10**5*******99213~");
    EXPECT_EQ(rebuilt<segCL1>("CL1*1~", [](segCL1& s) { s.CL104 = "Y"; }), "CL1*1***Y~");
    EXPECT_EQ(rebuilt<segCR6>("CR6*4~", [](segCR6& s) { s.CR621 = "20070101"; }),
              "CR6*4" + std::string(20, '*') + "20070101~");
    EXPECT_EQ(rebuilt<segDN1>("DN1*12~", [](segDN1& s) { s.DN103 = "Y"; }), "DN1*12**Y~");
    // Clearing the last element leaves its separator, because the segment was read with two
    // elements and keeps that length.
    EXPECT_EQ(rebuilt<segDN2>("DN2*8*M~", [](segDN2& s) { s.DN202.clear(); }), "DN2*8*~");
    // a segment left without any value is no segment
    EXPECT_EQ(rebuilt<segK3>("K3*DATA~", [](segK3& s) { s.K301.clear(); }), "<none>");
}

TEST(CertLeaves, AnObjectThatReadNothing) {
    segCR1 cr1;
    colRecordStrings data;
    // The call answers true even though it adds nothing, so the result alone does not tell that
    // there was a record. The node call below answers false in the same state.
    EXPECT_TRUE(cr1.fncGET_RECORD_STRINGS(data));
    EXPECT_EQ(data.Count(), 0);
    EXPECT_EQ(cr1.fncRecordCount(), 0);
    colRecordNodes nodes;
    EXPECT_FALSE(cr1.fncCreateNodeInfo(nodes, ""));
    EXPECT_EQ(nodes.Count(), 0);
    segCR5 cr5;
    // A rebuild does not bring an empty object to life: with no value in any element there is
    // still no record to count.
    cr5.prcSetRecordStrings();
    EXPECT_EQ(cr5.fncRecordCount(), 0);
    // another segment is handed back untouched
    Leaf<segDN1> other("DN2*8*M~");
    EXPECT_EQ(other.rest, "DN2*8*M~");
    EXPECT_FALSE(other.seg.present());
}

TEST(CertLeaves, WithoutSyntaxChecksNothingIsFound) {
    // The 0 switches the syntax checks off. The ambulance cases above get two findings from the
    // same text; here the fields are filled and the segment is consumed without them.
    Leaf<segCR1> leaf("CR1*L*1*IR~", "00401", 0);
    EXPECT_EQ(leaf.seg.CR103, "IR");
    EXPECT_TRUE(leaf.findings().empty());
    EXPECT_EQ(leaf.rest, "");
    // The returned text is not needed; the call is made for the nodes it builds, of which item 2
    // is the segment's own.
    leaf.describe();
    EXPECT_EQ(leaf.nodes.Item(2L).ErrorSeverity(), kSeverityNone);
}

TEST(CertLeaves, DentalOrderInTheClaim) {
    // a DN1 after a DN2 of the same claim loop is out of order; DN2 after DN2 is not
    ParseContext ctx;
    ctx.delims = Delimiters{'*', ':', '~'};
    // The reader has no text of its own, so nothing follows a segment and each one must be handed
    // in through rec.
    ctx.reader.openText("");
    ctx.position.tranSet = "837";
    segDN2 a, b;
    segDN1 c;
    // The three are separate objects, so the order can be judged only through the context they
    // share. The transaction set and the loop must be in place before the first parse, since they
    // tell where the segments stand.
    for (Segment* s : std::initializer_list<Segment*>{&a, &b, &c}) s->LoopID = "2300";
    std::string rec = "DN2*1*M~";
    a.parse(ctx, rec);
    rec = "DN2*2*M~";
    b.parse(ctx, rec);
    rec = "DN1*12~";
    c.parse(ctx, rec);
    EXPECT_TRUE(findingsOf(a.HIPAAErrors).empty());
    EXPECT_TRUE(findingsOf(b.HIPAAErrors).empty());
    EXPECT_EQ(findingsOf(c.HIPAAErrors), (std::vector<std::string>{"DN1: Segment Out Of Order"}));
}

TEST(CertLeaves, ElementsPastTheModelledOnes) {
    // a CR6 with a twenty-second element: not checked, and kept where it was on a rebuild
    Leaf<segCR6> leaf(segmentText("CR6", {{1, "4"}, {22, "TOO LONG FOR ANY CHECK"}}) + "~");
    EXPECT_TRUE(leaf.findings().empty());
    EXPECT_EQ(leaf.seg.CR601, "4");
    // Changing a modelled element forces the text to be built anew, which is where the
    // twenty-second element could get lost or move.
    leaf.seg.CR601 = "5";
    leaf.seg.prcSetRecordStrings();
    EXPECT_EQ(leaf.seg.ownText(), segmentText("CR6", {{1, "5"}, {22, "TOO LONG FOR ANY CHECK"}}) + "~");
    // the text handed on is the one read, unmodelled elements included
    Leaf<segK3> k3("K3*DATA*AB*UN:1~");
    colRecordStrings data;
    EXPECT_TRUE(k3.seg.fncGET_RECORD_STRINGS(data));
    // The assertion stops the test before the items are read if the segment handed on no text.
    ASSERT_EQ(data.Count(), 1);
    EXPECT_EQ(data.Item(1L).Record, "K3*DATA*AB*UN:1~");
    EXPECT_EQ(data.Item(1L).RecordType, "K3");
}
