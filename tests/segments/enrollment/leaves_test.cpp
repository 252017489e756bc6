// The leaf segments of the enrollment loops: captions, findings, rebuilt texts.
#include <gtest/gtest.h>

#include "reader/codes_segment.h"
#include "reader/codes_viewer.h"
#include "segments/common/leaf.h"
#include "segments/enrollment/segACT.h"
#include "segments/enrollment/segHLH.h"
#include "segments/enrollment/segICM.h"
#include "segments/enrollment/segIDC.h"
#include "segments/enrollment/segLUI.h"
#include "segments/enrollment/segPLA.h"

namespace velmora::test {
namespace {

TEST(EnrollmentLeaves, IdentificationCard) {
    const std::string h = fncIDCardTypeCodeDesc("H");
    // A known code must have a real description here, or the first row would merely compare one
    // placeholder with another.
    ASSERT_NE(h.substr(0, 3), "???");
    // The action shows only in the rows that have IDC04. IDC*0*H shows no plan coverage either,
    // while an empty IDC01 in the second row leaves the label with nothing after it. The two
    // findings of the last row do not keep the caption from being built.
    runCases<segIDC>({
        {"IDC*0*H", "IDC  CardType = " + h, {}},
        {"IDC**D**1", "IDC  CardType = " + fncIDCardTypeCodeDesc("D") + "  Action = " + fncActionCodeDesc("1") +
                          "  PlanCoverage = ", {}},
        {"IDC*GOLD PLAN*P**RX", "IDC  CardType = " + fncIDCardTypeCodeDesc("P") + "  Action = " +
                                    fncActionCodeDesc("RX") + "  PlanCoverage = GOLD PLAN", {}},
        {"IDC*0*X", "IDC  CardType = ???X???", {}},
        {"IDC*0", "IDC  CardType = ??????", {}},
        {"IDC*0*HH*A1", "IDC  CardType = ???HH???",
         {"IDC02: Maximum Element Length Exceeded", "IDC03: Value Is Not Numeric"}},
    });
}

TEST(EnrollmentLeaves, PlaceOrLocation) {
    const std::string reason = fncMaintenanceReasonCodeDesc("14");
    // A date written as 20070315 is shown as 03/15/07, and the time in PLA04 is left out. A
    // missing date leaves its label empty, whereas a missing reason gives six question marks. An
    // overlong date raises two findings, one for the length and one for the date.
    runCases<segPLA>({
        {"PLA*2*1P*20070315*1200*14", "PLA  PCP Change Date = 03/15/07  Change Reason = " + reason, {}},
        {"PLA*2*1P*20070315*1200*Q9", "PLA  PCP Change Date = 03/15/07  Change Reason = ???Q9???", {}},
        {"PLA*2*1P", "PLA  PCP Change Date =   Change Reason = ??????", {}},
        // only the leading number is a date; one that can not be a date shows as written
        {"PLA*2*1P*20070315X", "PLA  PCP Change Date = 03/15/07  Change Reason = ??????",
         {"PLA03: Maximum Element Length Exceeded", "PLA03: Invalid Date"}},
        {"PLA*2*1P*99999999999", "PLA  PCP Change Date = 99999999999  Change Reason = ??????",
         {"PLA03: Maximum Element Length Exceeded", "PLA03: Invalid Date"}},
    });
}

TEST(EnrollmentLeaves, AccountIdentification) {
    const std::string longer(36, 'A');
    // The second account number is ACT06, so five separators follow the first one's place. ACT02
    // to ACT05 do not show, and the second label appears only when ACT06 has a value.
    runCases<segACT>({
        {"ACT*1234", "ACT  Account1# = 1234", {}},
        {"ACT******5678", "ACT  Account1# =   Account2# = 5678", {}},
        {"ACT*1234*X*Y*Z*W*5678", "ACT  Account1# = 1234  Account2# = 5678", {}},
        {"ACT*" + longer, "ACT  Account1# = " + longer, {"ACT01: Maximum Element Length Exceeded"}},
    });
}

TEST(EnrollmentLeaves, Income) {
    ASSERT_EQ(fncFrequencyCodeDesc("1"), "Weekly");
    // A numeric wage is shown with two decimals and no thousands separators, and a negative one in
    // parentheses: -25 becomes ($25.00). The hours sentence, with its closing full stop, appears
    // only when ICM03 has a value.
    runCases<segICM>({
        {"ICM*1*1500*40", "ICM  Wage: $1500.00 paid Weekly.  Work Hours = 40 per week.", {}},
        {"ICM*1*1500", "ICM  Wage: $1500.00 paid Weekly", {}},
        {"ICM*1*1234567.5*37.5", "ICM  Wage: $1234567.50 paid Weekly.  Work Hours = 37.5 per week.", {}},
        {"ICM*1*-25", "ICM  Wage: ($25.00) paid Weekly", {}},
        {"ICM*Z*10", "ICM  Wage: $10.00 paid ???Z???", {}},
        {"ICM*", "ICM  Wage:  paid ??????", {}},
        // a wage that is no number shows as written
        {"ICM*1*ABC", "ICM  Wage: ABC paid Weekly", {"ICM02: Value Is Not Numeric"}},
        {"ICM*1*1**LOCATION*GRADE6", "ICM  Wage: $1.00 paid Weekly", {"ICM05: Maximum Element Length Exceeded"}},
    });
}

TEST(EnrollmentLeaves, Language) {
    // The table below spells these two descriptions out in full, so they are pinned first; a
    // changed code list then fails here and not in every row.
    ASSERT_EQ(fncIDCodeQualifierDesc("LE"), "ISO 639 Language Codes");
    ASSERT_EQ(fncLanguageUseDesc("8"), "Native Language");
    // The language code shows only behind its qualifier's description: LUI**en leaves the caption
    // bare. Description and use each appear only when their own element has a value.
    runCases<segLUI>({
        {"LUI*LE*en**8", "LUI  ISO 639 Language Codes = en  Use = Native Language", {}},
        {"LUI***Spanish", "LUI    Description = Spanish", {}},
        {"LUI**en", "LUI  ", {}},
        {"LUI*LE", "LUI  ISO 639 Language Codes = ", {}},
        {"LUI*LE*en**X", "LUI  ISO 639 Language Codes = en  Use = ???X???", {}},
        {"LUI*LE*e", "LUI  ISO 639 Language Codes = e", {"LUI02: Minimum Element Length Not Met"}},
    });
}

TEST(EnrollmentLeaves, HealthInformation) {
    // The caption is the same whatever the elements hold; a bad value is visible only through its
    // finding.
    runCases<segHLH>({
        {"HLH*X*70*180", "HLH  ", {}},
        {"HLH*", "HLH  ", {}},
        {"HLH*X*123456789", "HLH  ", {"HLH02: Maximum Element Length Exceeded"}},
    });
}

TEST(EnrollmentLeaves, RebuiltTexts) {
    EXPECT_EQ(rebuilt<segIDC>("IDC*PLAN*H**1~", [](segIDC&) {}), "IDC*PLAN*H**1~");
    EXPECT_EQ(rebuilt<segIDC>("IDC*PLAN*H~", [](segIDC& s) { s.IDC04 = "2"; }), "IDC*PLAN*H**2~");
    // ACT02 to ACT05 are filled in as empty elements, which puts the 6 behind five separators.
    EXPECT_EQ(rebuilt<segACT>("ACT*1~", [](segACT& s) { s.ACT06 = "6"; }), "ACT*1*****6~");
    // ACT01 was the only element with a value, so clearing it removes the whole segment instead of
    // leaving a bare ID.
    EXPECT_EQ(rebuilt<segACT>("ACT*1~", [](segACT& s) { s.ACT01.clear(); }), "<none>");
    // the time PLA04 that the class does not model keeps its place
    EXPECT_EQ(rebuilt<segPLA>("PLA*2*1P*20070315*1200*14~", [](segPLA& s) { s.PLA05 = "AI"; }),
              "PLA*2*1P*20070315*1200*AI~");
    EXPECT_EQ(rebuilt<segICM>("ICM*1*1500~", [](segICM& s) { s.ICM05 = "G1"; }), "ICM*1*1500***G1~");
    EXPECT_EQ(rebuilt<segLUI>("LUI*LE*en~", [](segLUI& s) { s.LUI04 = "7"; }), "LUI*LE*en**7~");
    EXPECT_EQ(rebuilt<segHLH>("HLH*X~", [](segHLH& s) { s.HLH01.clear(); }), "<none>");
}

TEST(EnrollmentLeaves, AnotherSegmentIsLeftAlone) {
    // The loop's class must not consume a segment with a different ID: the text is handed back
    // whole, and the object stays absent and counts 0.
    Leaf<segIDC> leaf("REF*1L*1~");
    EXPECT_EQ(leaf.rest, "REF*1L*1~");
    EXPECT_FALSE(leaf.seg.present());
    EXPECT_EQ(leaf.seg.fncRecordCount(), 0);
    EXPECT_FALSE(leaf.seg.fncCreateNodeInfo(leaf.nodes, ""));
    EXPECT_EQ(leaf.nodes.Count(), 0);
}

}  // namespace
}  // namespace velmora::test
