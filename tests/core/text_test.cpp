/*
 * Checks the text helpers that read, pad, test and format values from X12 segments. Segment and
 * element lookup works on raw text with the delimiters passed in; the number, date and time
 * helpers turn raw digits into numbers or display text. Many cases pin the edges, where a value
 * that is missing or cannot be read gives an empty text, zero or the input unchanged, depending on
 * the helper.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text.h"

using namespace velmora;

namespace {
const Delimiters d{'*', ':', '~'};
}

TEST(Text, SegmentIdAndFieldValues) {
    EXPECT_EQ(fncGetSegmentID("NM1*85*2~", d), "NM1");
    for (auto t : {"", "ISA", "*A*B~", "~"}) EXPECT_EQ(fncGetSegmentID(t, d), "") << t;
    // a segment without elements is known by its ID up to its terminator
    EXPECT_EQ(fncGetSegmentID("PAT~", d), "PAT");
    EXPECT_EQ(fncGetSegmentID("PAT\r", Delimiters{'*', ':', '\r'}), "PAT");
    EXPECT_EQ(fncGetFieldValue("PAT~", 0, 0, d), "PAT");
    // Here e is the element, with 0 for the ID, and c the component, with 0 for the whole element;
    // HC:99213:25 has three components, so asking for the fourth gives an empty text.
    struct { const char* text; long e, c; const char* want; } cases[] = {
        {"HL*3*2*22*0~", 0, 0, "HL"}, {"HL*3*2*22*0~", 1, 0, "3"}, {"HL*3*2*22*0~", 2, 0, "2"},
        {"HL*3*2*22*0~", 4, 0, "0"},  {"HL*3*2*22*0~", 5, 0, ""},  {"SV1*HC:99213:25*40~", 1, 0, "HC:99213:25"},
        {"SV1*HC:99213:25*40~", 1, 2, "99213"}, {"SV1*HC:99213:25*40~", 1, 4, ""}, {"HL*3**22*0~", 2, 0, ""},
        {"N3*MAIN ST~", 1, 0, "MAIN ST"}, {"N3*MAIN ST~", 2, 0, ""}, {"IEA", 0, 0, ""},
        // the end of the text is data: a last element without terminator is kept
        {"REF*87*004010X098", 2, 0, "004010X098"}, {"N3*MAIN ST", 1, 0, "MAIN ST"},
    };
    for (auto& c : cases) EXPECT_EQ(fncGetFieldValue(c.text, c.e, c.c, d), c.want) << c.text << " " << c.e;
    EXPECT_EQ(fncDelimiterCount("A*B*C", '*'), 2);
    // Positions count from 1 and 0 means not found: the second star of A*B*C is character 4, and
    // there is no third.
    EXPECT_EQ(fncGetDelimiterPos("A*B*C", '*', -1, 2), 4);
    EXPECT_EQ(fncGetDelimiterPos("A*B*C", '*', -1, 3), 0);
    EXPECT_EQ(fncDelimiterCount("", '*'), 0);
}

TEST(Text, PadLeftAndLoopIds) {
    EXPECT_EQ(fncPadLeft("GS", 3, ' '), " GS");
    EXPECT_EQ(fncPadLeft("TRN", 3, ' '), "TRN");
    EXPECT_EQ(fncPadLeft("10", 4, '0'), "0010");
    EXPECT_EQ(fncPadLeft("ABCDE", 3, ' '), "ABCDE");
    // Blanks around the text are removed before padding, so 7 gets two zeros; a text already
    // longer than the width is not cut.
    EXPECT_EQ(fncPadLeft(" 7 ", 3, '0'), "007");
    // The number is added to the four digits and the letter after them is kept: 2000 plus 10 gives
    // 2010, then A.
    EXPECT_EQ(fncAddSubLoopID("2000A", 10), "2010A");
    EXPECT_EQ(fncAddSubLoopID("2000A", 300), "2300A");
    EXPECT_EQ(fncAddSubLoopID("2000C", 100), "2100C");
    EXPECT_EQ(fncAddSubLoopID("1000", 0), "1000");
    EXPECT_EQ(fncAddSubLoopID("L_ISA", 10), "0010A");
    try {
        fncAddSubLoopID("200", 10);
        FAIL();
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.number(), 10000);
        EXPECT_EQ(e.source(), "fncAddSubLoopID");
        EXPECT_EQ(e.description(), "Base LoopID is invalid size.\r\nBase LoopID = '200'");
    }
}

TEST(Text, NumbersDatesAndTimes) {
    EXPECT_TRUE(fncIsNumeric(" 5551212 "));
    EXPECT_TRUE(fncIsNumeric("-1.5"));
    EXPECT_TRUE(fncIsNumeric("+.5"));
    // a phone written with hyphens, or a number with an exponent, is no X12 number
    for (auto t : {"", " ", "217-555-1212", "TEL", "1.2.3", "-1.5e3", "5E3", "1,234", "-"})
        EXPECT_FALSE(fncIsNumeric(t)) << t;
    EXPECT_TRUE(isX12Number("-12.50"));
    EXPECT_FALSE(isX12Number("1,000"));
    EXPECT_FALSE(isX12Number("1e5"));

    EXPECT_EQ(fncFormatDate(20070315), "03/15/07");
    EXPECT_EQ(fncFormatDate(0), "");
    // As a number the time has no leading zeros: three or four digits are hours and minutes, more
    // add seconds, so 83015 is 8:30:15.
    EXPECT_EQ(fncFormatTime(830), "8:30");
    EXPECT_EQ(fncFormatTime(1230), "12:30");
    EXPECT_EQ(fncFormatTime(83015), "8:30:15");
    EXPECT_EQ(fncFormatTime(123015), "12:30:15");
    EXPECT_EQ(fncFormatTime(0), "");
    EXPECT_EQ(fncFormatTime(5), "");
    // times from their digits keep midnight hours
    EXPECT_EQ(fncFormatTimeText("0030"), "0:30");
    EXPECT_EQ(fncFormatTimeText("001530"), "0:15:30");
    EXPECT_EQ(fncFormatTimeText("12A0"), "12A0");
    EXPECT_EQ(fncFormatDateText("99999999999999999999999"), "99999999999999999999999");

    EXPECT_EQ(fncFormatDateByQualifier("D8", "20070315"), "03/15/07");
    // Qualifiers are matched with case, so d8 is not taken as D8 and the text is returned raw.
    EXPECT_EQ(fncFormatDateByQualifier("d8", "20070315"), "20070315");
    EXPECT_EQ(fncFormatDateByQualifier("RD8", "20070101-20071231"), "01/01/07 - 12/31/07");
    // A range with one date uses it for both ends.
    EXPECT_EQ(fncFormatDateByQualifier("RD8", "20070101"), "01/01/07 - 01/01/07");
    EXPECT_EQ(fncFormatDateByQualifier("DT", "200703151230"), "03/15/07  12:30");
    EXPECT_EQ(fncFormatDateByQualifier("D8", "ABC"), "");
    EXPECT_NO_THROW(fncFormatDateByQualifier("D8", "99999999999999999999"));
    EXPECT_EQ(fncFormatISADate("070315"), "03/15/07");
    EXPECT_EQ(fncFormatISADate(""), "//");
}

TEST(Text, GrowingArrays) {
    StringArray a;
    EXPECT_EQ(fncStringArrayCount(a), 0);
    for (auto s : {"A", "B", "C", "B"}) prcAddStringItem(a, s);
    prcRemoveStringItem(a, "B");
    EXPECT_EQ(a, (StringArray{"A", "C"}));
    // The comparison minds case, so b removes nothing, while B before it took out both copies.
    prcRemoveStringItem(a, "b");
    EXPECT_EQ(fncStringArrayCount(a), 2);
    FlagArray f;
    for (short v : {-1, 0, -1}) prcAddIntegerItem(f, v);
    EXPECT_EQ(fncArrayCount(f), 3);
}

// Whole numbers are read exactly, fractions rounded, and text after the
// number ignored.
TEST(Text, LeadingNumber) {
    // Halves round away from zero, so 3.5 gives 4 and -2.5 gives -3; reading stops at the first
    // character that cannot continue the number, which makes 9 9 a 9.
    const struct {
        const char* text;
        long long value;
    } cases[] = {
        {"120", 120}, {"007", 7}, {"  -45", -45}, {"+7x", 7}, {"12.6", 13}, {" 3.5", 4}, {"-2.5", -3},
        {"1.", 1}, {".5", 1}, {"", 0}, {"-", 0}, {"abc", 0}, {"9 9", 9},
        {"999999999999999", 999999999999999LL},    // fifteen digits
        {"1234567890123456", 1234567890123456LL},  // sixteen, still exact
        {"99999999999999999999", 0},               // beyond the range
    };
    for (const auto& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << c.text;
}

// An ID compared with a table's C string is the same whole text, neither a
// prefix of the other, and a NUL in the text ends nothing early.
TEST(Text, SameTextAgainstATableId) {
    // The NUL case gives its length, 2, because a view built from the bare literal would end at
    // the NUL and equal N.
    struct Case { std::string_view text; const char* id; bool same; } cases[] = {
        {"NM1", "NM1", true}, {"NM", "NM1", false}, {"NM1", "NM", false}, {"", "", true},
        {"", "N", false},     {"N", "", false},     {"NM2", "NM1", false}, {std::string_view("N\0", 2), "N", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameText(c.text, c.id), c.same) << c.text << " / " << c.id;
        EXPECT_EQ(sameText(c.text, std::string_view(c.id)), c.same);  // as the library's compare has it
    }
}
