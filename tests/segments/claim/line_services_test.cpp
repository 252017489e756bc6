// The service segments of a claim line: professional (SV1), institutional
// (SV2), test results (MEA) and purchased services (PS1).
#include "segments/claim/segMEA.h"
#include "segments/claim/segPS1.h"
#include "segments/claim/segSV1.h"
#include "segments/claim/segSV2.h"
#include "segments/claim/segSV3.h"
#include "segments/claim/segSV5.h"
#include "segments/claim/segTOO.h"
#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

namespace {
const std::string q6 = "??????";
}

// Each row holds the segment text, the expected caption and the expected findings in element
// order. An unknown unit code such as ZZ changes only the caption; a finding needs a wrong length.
TEST(LineServices, InstitutionalCaptionsAndChecks) {
    // A composite with no colon is read whole as component 1, so 80053 fails the length check of
    // SV202-1 and not that of the code. In the last row the one-letter A and B are too short as
    // components 3 and 4, while the 19 digits and UNX are too long; the caption still shows the
    // faulty values in full.
    runCases<segSV2>({
        {"SV2*0300*HC:80053*150*UN*1", "SV2  RevCode = 0300.  Amount = $150.  Units = 1 Unit(s).", {}},
        {"SV2*0300**150", "SV2  RevCode = 0300.  Amount = $150.  Units =  " + q6 + ".", {}},
        {"SV2*0300*HC:80053*150*ZZ*1", "SV2  RevCode = 0300.  Amount = $150.  Units = 1 ???ZZ???.", {}},
        {"SV2*0300*80053*150*UN*1", "SV2  RevCode = 0300.  Amount = $150.  Units = 1 Unit(s).",
         {"SV202-1: Maximum Element Length Exceeded"}},
        {"SV2*0300*HC:80053:A:B*" + std::string(19, '1') + "*UNX",
         "SV2  RevCode = 0300.  Amount = $" + std::string(19, '1') + ".  Units =  ???UNX???.",
         {"SV202-3: Minimum Element Length Not Met", "SV202-4: Minimum Element Length Not Met",
          "SV203: Maximum Element Length Exceeded", "SV204: Maximum Element Length Exceeded"}},
    });
}

TEST(LineServices, InstitutionalProcedureList) {
    // HC:80053:25 gives three components. Numbers past the last one read as empty, and an element
    // that is not a composite, here SV201, has a count of 0.
    Leaf<segSV2> three("SV2*0300*HC:80053:25*150~");
    EXPECT_EQ(three.seg.fncCompFieldCount(2), 3);
    EXPECT_EQ(three.seg.SV202_3(), "25");
    EXPECT_EQ(three.seg.SV202_4() + three.seg.SV202_7(), "");
    EXPECT_EQ(three.seg.fncCompFieldCount(1), 0);

    Leaf<segSV2> bare("SV2*0300*80053~");
    EXPECT_EQ(bare.seg.SV202_1(), "80053");
    EXPECT_EQ(bare.seg.SV202_2(), "");

    // A rebuild without edits must return the same text. The leading colon has to stay, or 80053
    // would move from component 2 to component 1.
    EXPECT_EQ(rebuilt<segSV2>("SV2*0300*:80053*150~", [](segSV2&) {}), "SV2*0300*:80053*150~");
    Leaf<segSV2> none("SV2*0300~");
    // Components are numbered from 1. Writing to 0 throws, but reading 0 just gives an empty
    // string.
    EXPECT_THROW(none.seg.prcSET_SV202_CompFieldValue(0, "X"), VelmoraError);
    EXPECT_EQ(none.seg.fncGET_SV202_CompFieldValue(0), "");
    // an SV202 of empty components still holds its place before SV203
    EXPECT_EQ(rebuilt<segSV2>("SV2*0300~",
                              [](segSV2& s) {
                                  // Setting component 2 creates an empty component 1 as well.
                                  // Neither is written, not even as a colon, yet the empty place
                                  // between the stars keeps 10 in third position.
                                  s.prcSET_SV202_CompFieldValue(2, "");
                                  s.SV203 = "10";
                              }),
              "SV2*0300**10~");
    segSV2 empty;
    EXPECT_EQ(empty.fncRecordCount(), 0);
}

TEST(LineServices, ProfessionalCaptionsAndChecks) {
    // In the second row 99213 lands in component 1, so the caption treats it as an unknown
    // qualifier and leaves the code empty. In the third, 123 is the third pointer of SV107 and YY
    // the eleventh element, and the caption is unaffected by either finding.
    runCases<segSV1>({
        {"SV1*HC:99213*40*UN*1***1", "SV1  (HCPCS) Codes = 99213  Amount = $40", {}},
        {"SV1*99213*40", "SV1  ???99213??? =   Amount = $40",
         {"SV101-1: Maximum Element Length Exceeded"}},
        {"SV1*HC:99213*40*UN*1***1:3:123*Y*N**YY",
         "SV1  (HCPCS) Codes = 99213  Amount = $40",
         {"SV107-3: Maximum Element Length Exceeded", "SV111: Maximum Element Length Exceeded"}},
    });
}

TEST(LineServices, ProfessionalModifierRowsAndPointers) {
    // The three colons in a row leave components 3 and 4 empty, so 25 is component 5 and the count
    // is 5. In the same way 1::3 counts as three pointers with an empty second one.
    Leaf<segSV1> sv("SV1*HC:99213:::25*40*UN*1***1::3~");
    EXPECT_EQ(sv.seg.fncCompFieldCount(1), 5);
    EXPECT_EQ(sv.seg.fncCompFieldCount(7), 3);
    EXPECT_EQ(sv.seg.SV107_2(), "");
    EXPECT_EQ(sv.seg.fncCompFieldCount(2), 0);
    sv.describe();
    // own node, then one row per component from the third on, gaps included
    ASSERT_EQ(sv.nodes.Count(), 5);
    const std::string captions[] = {"_SV1  Modifier Code = ", "_SV1  Modifier Code = ", "_SV1  Modifier Code = 25"};
    // Item 1 is the parent and item 2 the segment's own node, so the rows for components 3 to 5
    // are items 3 to 5 and hang under NODE2.
    for (long i = 0; i < 3; ++i) {
        const clsRecordNode& row = sv.nodes.Item(3 + i);
        EXPECT_EQ(row.Description, captions[i]);
        EXPECT_EQ(row.NodeType(), nodetype::Detail);
        EXPECT_EQ(row.RecordType(), "_SV1");
        EXPECT_EQ(row.ParentKey, "NODE2");
    }
    EXPECT_EQ(sv.nodes.Item(5L).RecordString, "_SV1*25~");

    // With only a qualifier and a code there is no third component, so no modifier row follows the
    // segment's node.
    Leaf<segSV1> two("SV1*HC:99213*40~");
    two.describe();
    EXPECT_EQ(two.nodes.Count(), 2);
    // SV107 was absent, so writing component 6 stretches it to six entries, of which the first
    // five read as empty.
    two.seg.prcSET_SV107_CompFieldValue(6, "9");
    EXPECT_EQ(two.seg.fncCompFieldCount(7), 6);
    EXPECT_EQ(two.seg.fncGET_SV107_CompFieldValue(5), "");
}

TEST(LineServices, PointersPastTheFourthAreChecked) {
    // The one-digit entries pass; 123 is too long and is reported under its own position, 6.
    Leaf<segSV1> sv("SV1*HC:99213*40*UN*1***1:2:3:4:5:123~");
    EXPECT_EQ(sv.findings(), std::vector<std::string>{"SV107-6: Maximum Element Length Exceeded"});
}

TEST(LineServices, TestResultsAndPurchasedService) {
    // Unknown codes of allowed length, like XX, are marked in the caption without a finding. T is
    // too short and R1234 too long, so those two give both the marks and a finding.
    runCases<segMEA>({
        {"MEA*TR*R1*12.5", "MEA  ID = Test Result  Qualifier = Hemoglobin  Test Result = 12.5", {}},
        {"MEA*XX*R1", "MEA  ID = ???XX???  Qualifier = Hemoglobin  Test Result = ", {}},
        {"MEA*T*R1234*1", "MEA  ID = ???T???  Qualifier = ???R1234???  Test Result = 1",
         {"MEA01: Minimum Element Length Not Met", "MEA02: Maximum Element Length Exceeded"}},
    });
    runCases<segPS1>({
        {"PS1*P123*50.25", "PS1  Provider ID = P123  Amount = 50.25", {}},
        {"PS1**50", "PS1  Provider ID =   Amount = 50", {}},
        {"PS1*" + std::string(31, 'P') + "*5", "PS1  Provider ID = " + std::string(31, 'P') + "  Amount = 5",
         {"PS101: Maximum Element Length Exceeded"}},
    });
    // A segment that has read nothing holds no record strings and adds nothing to the record
    // count.
    segPS1 empty;
    EXPECT_EQ(empty.RecordStrings.Count(), 0);
    EXPECT_EQ(empty.fncRecordCount(), 0);
}

TEST(LineServices, EquipmentCaptionsChecksAndNoLoopID) {
    // A price, length or billing cycle appears in the caption only when its element holds a value.
    // DA*30 gives a length in days, while DA with an empty quantity gives none.
    const struct {
        std::string text, caption;
        std::vector<std::string> findings;
    } cases[] = {
        {"SV5*HC:E0601*UN", "SV5 DME Service  ", {}},
        {"SV5*HC:E0601*DA*30*50**4", "SV5 DME Service  Length Needed (Days) = 30  Rental Price = 50  Billing Cycle = 4",
         {}},
        {"SV5*HC:E0601*DA***900", "SV5 DME Service  Purchase Price = 900  ", {}},
        {"SV5*HCX:E0601:AB:C*DAY", "SV5 DME Service  ",
         {"SV501-1: Maximum Element Length Exceeded", "SV502: Maximum Element Length Exceeded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Leaf<segSV5> sv(c.text + "~");
        EXPECT_EQ(sv.caption(), c.caption);
        EXPECT_EQ(sv.findings(), c.findings);
        // Starts at 2 to pass over the parent; the segment's own node and its error rows must both
        // have an empty LoopID.
        for (long i = 2; i <= sv.nodes.Count(); ++i) EXPECT_EQ(sv.nodes.Item(i).LoopID(), "");
        // Parent and own node make two, and each finding adds one error row.
        EXPECT_EQ(sv.nodes.Count(), 2 + static_cast<long>(c.findings.size()));
    }
    Leaf<segSV5> mods("SV5*HC:E0601:RR:NU*DA~");
    EXPECT_EQ(mods.seg.SV501_3() + mods.seg.SV501_4(), "RRNU");
    EXPECT_EQ(mods.seg.fncCompFieldCount(1), 4);
}

TEST(LineServices, DentalCaptionsChecksAndLists) {
    // The caption uses the charge alone and leaves nothing after the $ when it is absent. In
    // 1::ABCD the empty second entry gives no finding but still counts, so ABCD is reported as
    // SV304-3.
    runCases<segSV3>({
        {"SV3*AD:D2150*100*11*1:2*I*1", "SV3  Charge Amount = $100", {}},
        {"SV3*AD:D2150", "SV3  Charge Amount = $", {}},
        {"SV3*ADA:D2150:X*100*111*1::ABCD", "SV3  Charge Amount = $100",
         {"SV301-1: Maximum Element Length Exceeded", "SV301-3: Minimum Element Length Not Met",
          "SV303: Maximum Element Length Exceeded", "SV304-3: Maximum Element Length Exceeded"}},
    });
    Leaf<segSV3> gap("SV3*AD:D2150*100**1::3~");
    EXPECT_EQ(gap.seg.fncCompFieldCount(4), 3);
    EXPECT_EQ(gap.seg.SV304_2(), "");
    EXPECT_EQ(gap.seg.fncCompFieldCount(1), 2);
    EXPECT_EQ(gap.seg.fncCompFieldCount(2), 0);
    EXPECT_EQ(rebuilt<segSV3>("SV3*AD:D2150~",
                              [](segSV3& s) {
                                  s.prcSET_SV304_CompFieldValue(2, "");
                                  s.SV305 = "I";
                              }),
              "SV3*AD:D2150****I~");
}

TEST(LineServices, ToothCaptionSurfacesAndChecks) {
    Leaf<segTOO> t("TOO*JP*14*M::O~");
    EXPECT_EQ(t.seg.fncCompFieldCount(3), 3);
    t.describe();
    // own node, then one surface row per entry, the empty one included
    ASSERT_EQ(t.nodes.Count(), 5);
    EXPECT_EQ(t.nodes.Item(2L).Description, "TOO  Tooth Nbr = 14");
    EXPECT_EQ(t.nodes.Item(3L).Description, "_TOO  Tooth Surface = Mesial");
    EXPECT_EQ(t.nodes.Item(3L).RecordString, "_TOO*M~");
    // The empty surface keeps its row, with nothing between the star and the terminator.
    EXPECT_EQ(t.nodes.Item(4L).RecordString, "_TOO*~");
    EXPECT_EQ(t.nodes.Item(5L).RecordType(), "_TOO");
    EXPECT_EQ(t.nodes.Item(5L).NodeType(), nodetype::Detail);
    EXPECT_EQ(t.findings(), std::vector<std::string>{});

    Leaf<segTOO> bad("TOO*JPXX**MOD:Z~");
    EXPECT_EQ(bad.findings(), (std::vector<std::string>{"TOO01: Maximum Element Length Exceeded",
                                                        "TOO03-1: Maximum Element Length Exceeded"}));
    bad.describe();
    // Parent, own node, two surface rows for MOD and Z, then two error rows, which is why the
    // first error is item 5.
    ASSERT_EQ(bad.nodes.Count(), 6);
    EXPECT_EQ(bad.nodes.Item(2L).Description, "TOO  ");
    EXPECT_EQ(bad.nodes.Item(3L).Description, "_TOO  Tooth Surface = ???MOD???");
    EXPECT_EQ(bad.nodes.Item(5L).NodeType(), nodetype::Error);

    // Without TOO03 there are no surface rows, only the parent and the segment's node.
    Leaf<segTOO> none("TOO*JP*14~");
    EXPECT_EQ(none.seg.fncCompFieldCount(3), 0);
    EXPECT_EQ(none.caption(), "TOO  Tooth Nbr = 14");
    EXPECT_EQ(none.nodes.Count(), 2);
}
