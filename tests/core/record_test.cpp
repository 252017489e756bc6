/*
 * Checks two ways of splitting one X12 segment into elements and components. clsHIPAARecord keeps
 * lists keyed by code, such as NM101 for an element and CLM05-2 for a component, and leaves empty
 * ones out; RecordView holds views into the text and counts the empties as well. The record gets
 * its delimiters when built, the view with each split, which replaces what it held before. The
 * tests fix the numbering, the end of a segment without terminator and what a lookup that finds
 * nothing gives.
 */
#include <gtest/gtest.h>

#include "core/record.h"

using namespace velmora;

namespace {
// The order is element separator, component separator, segment terminator, and nothing but that
// order tells the three characters apart.
Delimiters std3() { return Delimiters{'*', ':', '~'}; }
}

TEST(Record, ElementsAreStoredByCodeAndEmptiesKeepTheirNumber) {
    clsHIPAARecord r(std3());
    ASSERT_TRUE(r.fncParseRecord("NM1*IL*1*LAST*FIRST****MI*XYZ12345~"));
    EXPECT_EQ(r.RecordType, "NM1");
    // Nine elements are written but 5, 6 and 7 are empty, so six are stored while MI keeps number
    // 8.
    EXPECT_EQ(r.Fields.Count(), 6);
    EXPECT_EQ(r.value("NM101"), "IL");
    EXPECT_EQ(r.value("NM104"), "FIRST");
    EXPECT_EQ(r.Fields.Item("NM105"), nullptr);
    EXPECT_EQ(r.value("NM108"), "MI");
    EXPECT_EQ(r.value("NM109"), "XYZ12345");
    EXPECT_EQ(r.Fields.Item("nm109")->Value, "XYZ12345");  // keys ignore case
}

TEST(Record, CompositeElementsAndTheirComponents) {
    clsHIPAARecord r(std3());
    r.fncParseRecord("CLM*A1*100***11:B:1*Y*A*Y*Y*P~");
    EXPECT_EQ(r.value("CLM10"), "P");
    EXPECT_EQ(r.value("CLM05"), "11:B:1");
    EXPECT_EQ(r.value("CLM05-1"), "11");
    EXPECT_EQ(r.value("CLM05-3"), "1");
    const clsCompField* c = r.CompFields.Item("CLM05-2");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->MainFieldCode, "CLM");
    EXPECT_EQ(c->MainFieldNbr, 5);
    EXPECT_EQ(c->ComponentNbr, 2);
    EXPECT_TRUE(r.fncIsCompField(5));
    EXPECT_FALSE(r.fncIsCompField(4));
    EXPECT_FALSE(r.fncIsCompField(0));

    clsHIPAARecord gap(std3());
    gap.fncParseRecord("SV1*HC::25*100~");
    EXPECT_EQ(gap.value("SV101-3"), "25");
    EXPECT_EQ(gap.CompFields.Item("SV101-2"), nullptr);

    clsHIPAARecord only(std3());
    only.fncParseRecord("SV1*:*100~");
    // The flag tells that a component separator was met; fncIsCompField needs a stored component,
    // and a lone colon yields two empty ones.
    EXPECT_TRUE(only.CompoundFieldsExist);
    EXPECT_EQ(only.CompFields.Count(), 0);
    EXPECT_FALSE(only.fncIsCompField(1));
}

TEST(Record, TheEndOfTheTextIsData) {
    // No terminator: the last element runs to the end of the text.
    clsHIPAARecord r(std3());
    r.fncParseRecord("IEA*1*905");
    EXPECT_EQ(r.value("IEA01"), "1");
    EXPECT_EQ(r.value("IEA02"), "905");

    for (const char* text : {"REF*EJ*~", "REF*EJ~"}) {
        clsHIPAARecord ref(std3());
        ref.fncParseRecord(text);
        EXPECT_EQ(ref.RecordType, "REF");
        EXPECT_EQ(ref.Fields.Count(), 1) << text;
    }
    // a segment without elements keeps its ID and has none
    for (const char* text : {"PAT~", "PAT"}) {
        clsHIPAARecord pat(std3());
        EXPECT_TRUE(pat.fncParseRecord(text));
        // The ID ends at a separator or terminator; PAT alone has neither, so the type stays empty
        // though the parse still returns true.
        EXPECT_EQ(pat.RecordType, std::string(text) == "PAT~" ? "PAT" : "") << text;
        EXPECT_EQ(pat.Fields.Count(), 0) << text;
    }
    clsHIPAARecord fresh(std3());
    EXPECT_FALSE(fresh.fncIsCompField(1));
    EXPECT_EQ(fresh.Fields.Count(), 0);
    EXPECT_EQ(fresh.CompFields.Count(), 0);
}

TEST(Record, NoSixteenBitLimits) {
    // 40000 is above 32767, the largest signed 16-bit value, so both the length of element 1 and
    // the place of element 2 pass that limit.
    std::string big = "MSG*" + std::string(40000, 'A') + "*B~";
    clsHIPAARecord r(std3());
    r.fncParseRecord(big);
    EXPECT_EQ(r.value("MSG01").size(), 40000u);
    EXPECT_EQ(r.value("MSG02"), "B");
    std::string many = "K3";
    for (int i = 1; i <= 300; ++i) many += "*X:" + std::to_string(i);
    many += "~";
    clsHIPAARecord m(std3());
    m.fncParseRecord(many);
    // The element number has at least two digits and grows when needed: K3 plus 300 gives K3300,
    // whose second component is the 300 in X:300.
    EXPECT_EQ(m.value("K3300-2"), "300");
    EXPECT_TRUE(m.fncIsCompField(300));
}

// The split in place: views into the text, the same lists whatever segment
// came before in the same object.
TEST(RecordView, ElementsComponentsAndCodes) {
    RecordView v;
    v.split("CLM*A1*100***11:B:1*Y~", std3());
    EXPECT_EQ(v.id(), "CLM");
    // The two empty elements count here, unlike in Fields, so the text has six.
    EXPECT_EQ(v.elementCount(), 6);
    EXPECT_EQ(v.element(1), "A1");
    EXPECT_EQ(v.element(3), "");
    EXPECT_EQ(v.element(5), "11:B:1");
    EXPECT_EQ(v.element(0), "");
    EXPECT_EQ(v.element(7), "");
    EXPECT_EQ(std::vector<int>(v.composites().begin(), v.composites().end()), std::vector<int>{5});
    std::vector<RecordView::Component> comps;
    for (const RecordView::Component& c : v.components(5)) comps.push_back(c);
    ASSERT_EQ(comps.size(), 3u);
    EXPECT_EQ(comps[1].element, 5);
    EXPECT_EQ(comps[1].number, 2);
    EXPECT_EQ(comps[1].value, "B");
    EXPECT_TRUE(v.components(6).begin() == v.components(6).end());
    EXPECT_TRUE(v.isComposite(5));
    EXPECT_FALSE(v.isComposite(6));
    EXPECT_EQ(v.byCode("clm05"), "11:B:1");
    EXPECT_EQ(v.byCode("CLM", 6), "Y");
    EXPECT_EQ(v.byCode("NM1", 6), "");

    // a shorter segment after it leaves nothing of the first behind
    v.split("PAT~", std3());
    EXPECT_EQ(v.id(), "PAT");
    EXPECT_EQ(v.elementCount(), 0);
    EXPECT_TRUE(v.composites().empty());
    EXPECT_FALSE(v.isComposite(5));
    EXPECT_FALSE(v.componentSeparatorSeen());

    // only separators: seen, yet no component holds text
    v.split("SV1*::*X~", std3());
    EXPECT_TRUE(v.componentSeparatorSeen());
    EXPECT_FALSE(v.isComposite(1));
    EXPECT_TRUE(v.components(1).begin() == v.components(1).end());
    EXPECT_EQ(v.element(2), "X");

    // empty components are counted, not walked; separators at the end hold none
    v.split("SV1*:A:::B::*X~", std3());
    // The component texts are empty, A, empty, empty, B and two empties, so A is number 2 and B
    // number 5.
    std::vector<std::pair<int, std::string_view>> walked;
    for (const RecordView::Component& c : v.components(1)) walked.emplace_back(c.number, c.value);
    EXPECT_EQ(walked, (std::vector<std::pair<int, std::string_view>>{{2, "A"}, {5, "B"}}));
}

TEST(RecordView, TheNumberACodeNames) {
    RecordView v;
    // The ID itself ends in a digit, so the number has to be read after the segment's own ID: K311
    // is element 11 of K3.
    v.split("K3*A*B*C*D*E*F*G*H*I*J*K~", std3());
    const struct {
        const char* code;
        int number;
    } cases[] = {
        {"K301", 1}, {"k309", 9}, {"K310", 10}, {"K311", 11}, {"K3100", 100},
        {"K31", 0},     // one digit is no code
        {"K3010", 0},   // nor a number with a further leading zero
        {"K30", 0},     // nor a short one
        {"K3A1", 0},    // nor letters
        {"NM101", 0},   // nor another segment's
        {"K301-1", 0},  // a component is not an element
        {"", 0},
    };
    // The number comes from the code without regard to the element count: K3100 names 100 although
    // the segment has eleven elements, and byCode then gives an empty text.
    for (const auto& c : cases) EXPECT_EQ(v.numberOf(c.code), c.number) << c.code;
    EXPECT_EQ(v.byCode("K311"), "K");
    EXPECT_EQ(v.byCode("K3100"), "");
}
