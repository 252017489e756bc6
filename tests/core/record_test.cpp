#include <gtest/gtest.h>

#include "core/record.h"

using namespace velmora;

namespace {
Delimiters std3() { return Delimiters{'*', ':', '~'}; }
}

TEST(Record, ElementsAreStoredByCodeAndEmptiesKeepTheirNumber) {
    clsHIPAARecord r(std3());
    ASSERT_TRUE(r.fncParseRecord("NM1*IL*1*LAST*FIRST****MI*XYZ12345~"));
    EXPECT_EQ(r.RecordType, "NM1");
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
        EXPECT_EQ(pat.RecordType, std::string(text) == "PAT~" ? "PAT" : "") << text;
        EXPECT_EQ(pat.Fields.Count(), 0) << text;
    }
    clsHIPAARecord fresh(std3());
    EXPECT_FALSE(fresh.fncIsCompField(1));
    EXPECT_EQ(fresh.Fields.Count(), 0);
    EXPECT_EQ(fresh.CompFields.Count(), 0);
}

TEST(Record, NoSixteenBitLimits) {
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
    EXPECT_EQ(m.value("K3300-2"), "300");
    EXPECT_TRUE(m.fncIsCompField(300));
}
