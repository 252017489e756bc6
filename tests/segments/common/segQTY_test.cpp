/*
 * Checks the QTY segment, whose third element is a composite held as a list of components while
 * the first two stay plain text. The table covers captions and findings, which name a component as
 * QTY03-n. The other tests read and write single components and then rebuild the segment, so that
 * the list, its count and the written text are held to the same positions.
 */
#include "segments/common/segQTY.h"

#include "core/errors.h"
#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

TEST(SegQTY, CaptionsAndFindings) {
    // The caption leaves out an empty element together with its label, and it never shows QTY03.
    // In the last row the X stands at position 15, the last one checked; in the row before it,
    // ZZZZ and X stand at 16 and 17 and raise nothing.
    runCases<segQTY>({
        {"QTY*PT*2", "QTY  Qualifier = PT  Quantity = 2  ", {}},
        {"QTY*PT", "QTY  Qualifier = PT  ", {}},
        {"QTY**2", "QTY  Quantity = 2  ", {}},
        {"QTY*", "QTY  ", {}},
        {"QTY*PT*2*DA", "QTY  Qualifier = PT  Quantity = 2  ", {}},
        {"QTY*P*2.5.1", "QTY  Qualifier = P  Quantity = 2.5.1  ",
         {"QTY01: Minimum Element Length Not Met", "QTY02: Value Is Not Numeric"}},
        // the composite's positions are checked by their own rules and names
        {"QTY*PT*2*D", "QTY  Qualifier = PT  Quantity = 2  ", {"QTY03-1: Minimum Element Length Not Met"}},
        {"QTY*PT*2*DA::X", "QTY  Qualifier = PT  Quantity = 2  ", {"QTY03-3: Value Is Not Numeric"}},
        {"QTY*PT*2*DA:+1:12345678901", "QTY  Qualifier = PT  Quantity = 2  ",
         {"QTY03-2: Plus Sign (+) Should Not Be Used", "QTY03-3: Maximum Element Length Exceeded"}},
        {"QTY*PT*2*DA:1:1:DAY", "QTY  Qualifier = PT  Quantity = 2  ", {"QTY03-4: Maximum Element Length Exceeded"}},
        // a composite made only of separators is one component, separators included
        {"QTY*PT*2*:::", "QTY  Qualifier = PT  Quantity = 2  ", {"QTY03-1: Maximum Element Length Exceeded"}},
        // positions past 15 are kept but not checked
        {"QTY*PT*2*DA:1:1:DA:1:1:DA:1:1:DA:1:1:DA:1:1:ZZZZ:X", "QTY  Qualifier = PT  Quantity = 2  ", {}},
        {"QTY*PT*2*DA:1:1:DA:1:1:DA:1:1:DA:1:1:DA:1:X", "QTY  Qualifier = PT  Quantity = 2  ",
         {"QTY03-15: Value Is Not Numeric"}},
    });
}

TEST(SegQTY, ComponentsOfQTY03) {
    Leaf<segQTY> plain("QTY*PT*2*DA~");
    EXPECT_EQ(plain.seg.fncCompFieldCount(3), 1);
    EXPECT_EQ(plain.seg.QTY03_1(), "DA");
    EXPECT_EQ(plain.seg.fncGET_QTY03_CompFieldValue(1), "DA");

    // The empty middle component counts, so 5 is the third component and not the second.
    Leaf<segQTY> gap("QTY*PT*2*DA::5~");
    EXPECT_EQ(gap.seg.fncCompFieldCount(3), 3);
    EXPECT_EQ(gap.seg.QTY03_1(), "DA");
    EXPECT_EQ(gap.seg.QTY03_2(), "");
    EXPECT_EQ(gap.seg.QTY03_3(), "5");

    // With nothing but separators there is no component to split off: the count is 1 and the first
    // component is the text "::" itself.
    Leaf<segQTY> seps("QTY*PT*2*::~");
    EXPECT_EQ(seps.seg.fncCompFieldCount(3), 1);
    EXPECT_EQ(seps.seg.QTY03_1(), "::");

    // Components past the fifteenth have a value only through the numbered getter here. Positions
    // outside 1 to 17 read as empty and do not raise, unlike a write to position 0.
    Leaf<segQTY> seventeen("QTY*PT*2*A:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17~");
    EXPECT_EQ(seventeen.seg.fncCompFieldCount(3), 17);
    EXPECT_EQ(seventeen.seg.QTY03_15(), "15");
    EXPECT_EQ(seventeen.seg.fncGET_QTY03_CompFieldValue(17), "17");
    EXPECT_EQ(seventeen.seg.fncGET_QTY03_CompFieldValue(18), "");
    EXPECT_EQ(seventeen.seg.fncGET_QTY03_CompFieldValue(0), "");

    // reading past the list never grows it; writing does, with empty positions between
    Leaf<segQTY> three("QTY*PT*2*DA:1:2~");
    EXPECT_EQ(three.seg.QTY03_5(), "");
    EXPECT_EQ(three.seg.fncCompFieldCount(3), 3);
    // The list held three components, so writing the fifth also brings an empty fourth into the
    // count.
    three.seg.QTY03_5("9");
    EXPECT_EQ(three.seg.fncCompFieldCount(3), 5);
    EXPECT_EQ(three.seg.QTY03_4(), "");
    EXPECT_EQ(three.seg.QTY03_5(), "9");

    // position 0 is not a component: it raises and changes nothing
    try {
        three.seg.prcSET_QTY03_CompFieldValue(0, "X");
        ADD_FAILURE() << "position 0 was stored";
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.number(), err::OutOfRange);
    }
    EXPECT_EQ(three.seg.fncCompFieldCount(3), 5);

    // other elements are never composite lists; they keep their whole text
    Leaf<segQTY> other("QTY*P:T*2:5*DA~");
    EXPECT_EQ(other.seg.fncCompFieldCount(1), 0);
    EXPECT_EQ(other.seg.fncCompFieldCount(2), 0);
    EXPECT_EQ(other.seg.QTY01, "P:T");
    EXPECT_EQ(other.seg.QTY02, "2:5");

    // a long run of empty components is counted, not stored
    const std::string run = "DA" + std::string(200000, ':') + "X";
    Leaf<segQTY> wide("QTY*PT*2*" + run + "~");
    // 200000 separators stand between DA and X, which makes 200001 components. X is far past
    // position 15, so it raises no finding.
    EXPECT_EQ(wide.seg.fncCompFieldCount(3), 200001);
    EXPECT_EQ(wide.seg.fncGET_QTY03_CompFieldValue(200001), "X");
    EXPECT_TRUE(wide.findings().empty());
    EXPECT_EQ(rebuilt<segQTY>("QTY*PT*2*" + run + "~", [](segQTY& q) { q.QTY01 = "FL"; }), "QTY*FL*2*" + run + "~");

    Leaf<segQTY> none("QTY*PT*2~");
    EXPECT_EQ(none.seg.fncCompFieldCount(3), 0);
    EXPECT_EQ(none.seg.QTY03_1(), "");
}

TEST(SegQTY, Rebuild) {
    // an empty middle component stays between its separators
    EXPECT_EQ(rebuilt<segQTY>("QTY*PT*2*DA::5~", [](segQTY& q) { q.QTY02 = "3"; }), "QTY*PT*3*DA::5~");
    // Even with no change made, the rebuild has to return all 17 components, including the two
    // past the checked positions.
    EXPECT_EQ(rebuilt<segQTY>("QTY*PT*2*A:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17~", [](segQTY&) {}),
              "QTY*PT*2*A:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17~");
    // trailing empty components are not written
    EXPECT_EQ(rebuilt<segQTY>("QTY*PT*2*DA:1~", [](segQTY& q) { q.QTY03_2(""); }), "QTY*PT*2*DA~");
    // Only the fourth component is set, so three separators come before it to hold the empty
    // positions.
    EXPECT_EQ(rebuilt<segQTY>("QTY*PT*2~", [](segQTY& q) { q.QTY03_4("X"); }), "QTY*PT*2*:::X~");
    // elements after QTY03 are not modelled and stay
    EXPECT_EQ(rebuilt<segQTY>("QTY*PT*2*DA*R~", [](segQTY& q) { q.QTY03_1("MO"); }), "QTY*PT*2*MO*R~");

    segQTY built;
    // The first two elements are empty and the composite starts with an empty component: three
    // element separators, then ":1".
    built.QTY03_2("1");
    built.prcSetRecordStrings();
    EXPECT_EQ(built.ownText(), "QTY***:1~");
    segQTY onlyQualifier;
    onlyQualifier.QTY01 = "PT";
    onlyQualifier.prcSetRecordStrings();
    EXPECT_EQ(onlyQualifier.ownText(), "QTY*PT~");
    segQTY empty;
    // Storing an empty component gives the segment no content, so nothing is written or counted.
    empty.QTY03_3("");
    empty.prcSetRecordStrings();
    EXPECT_EQ(empty.fncRecordCount(), 0);
}
