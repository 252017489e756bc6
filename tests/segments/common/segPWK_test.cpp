/*
 * Reads PWK segments and checks their captions, their findings and the position of each element
 * when the text is rebuilt, both from a parsed segment and from one filled in by hand.
 */
#include "segments/common/segPWK.h"

#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

TEST(SegPWK, CaptionsAndFindings) {
    // The document part of the caption appears only when PWK06 has a value. PWK07 never shows in
    // these captions, yet its length is checked: 81 characters raise a finding.
    runCases<segPWK>({
        {"PWK*OZ*BM***AC*DOC123", "PWK  Support Data for Claim - By Mail.  DocID = DOC123", {}},
        {"PWK*OZ*BM", "PWK  Support Data for Claim - By Mail", {}},
        {"PWK*OZ*QQ", "PWK  Support Data for Claim - ???QQ???", {}},
        {"PWK**EL", "PWK  ?????? - Electronically Only", {}},
        {"PWK*OZ*AA***AC*D*ATTACHED", "PWK  Support Data for Claim - Available on Request at Provider Site.  DocID = D",
         {"PWK06: Minimum Element Length Not Met"}},
        {"PWK*O*ELX***ACX*DOC", "PWK  ???O??? - ???ELX???.  DocID = DOC",
         {"PWK01: Minimum Element Length Not Met", "PWK02: Maximum Element Length Exceeded",
          "PWK05: Maximum Element Length Exceeded"}},
        {"PWK*OZ*BM***AC*DOC*" + std::string(81, 'd'), "PWK  Support Data for Claim - By Mail.  DocID = DOC",
         {"PWK07: Maximum Element Length Exceeded"}},
    });
}

TEST(SegPWK, RebuildKeepsPositions) {
    Leaf<segPWK> p("PWK*OZ*BM*2*PR*AC*DOC1*DESC*X*Y~");
    EXPECT_EQ(p.seg.PWK01, "OZ");
    EXPECT_EQ(p.seg.PWK02, "BM");
    EXPECT_EQ(p.seg.PWK05, "AC");
    EXPECT_EQ(p.seg.PWK06, "DOC1");
    EXPECT_EQ(p.seg.PWK07, "DESC");
    // PWK03, PWK04, PWK08 and PWK09 are not modelled and stay where they were
    EXPECT_EQ(rebuilt<segPWK>("PWK*OZ*BM*2*PR*AC*DOC1*DESC*X*Y~", [](segPWK& s) { s.PWK06 = "DOC2"; }),
              "PWK*OZ*BM*2*PR*AC*DOC2*DESC*X*Y~");
    EXPECT_EQ(rebuilt<segPWK>("PWK*OZ*BM~", [](segPWK& s) { s.PWK02 = "EL"; }), "PWK*OZ*EL~");
    // The source ends at PWK02, so PWK03 to PWK05 are written as empty elements and DOC lands at
    // position 6 after four separators.
    EXPECT_EQ(rebuilt<segPWK>("PWK*OZ*BM~", [](segPWK& s) { s.PWK06 = "DOC"; }), "PWK*OZ*BM****DOC~");
    // Without a parsed text behind it, the segment is written from its fields alone, and the gaps
    // at PWK02 to PWK04 are still kept.
    segPWK built;
    built.PWK01 = "OZ";
    built.PWK05 = "AC";
    built.prcSetRecordStrings();
    EXPECT_EQ(built.ownText(), "PWK*OZ****AC~");
}
