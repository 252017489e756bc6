// The claim status request validator: the clean interchange gives no
// finding, and each one-segment change of it gives exactly its findings,
// in the order they are raised, on the segment that carries them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "claim_status_harness.h"
#include "validators/276_277/vld276.h"

namespace velmora {
namespace {

using test::Case;
using test::Found;

const std::string& request() {
    static const std::string text = test::readBytes(test::fixture("claim_status_276.x12"));
    return text;
}

constexpr const char* ST = "ST*276*0001";
constexpr const char* BHT = "BHT*0010*13**20070315";
constexpr const char* HL1 = "HL*1**20*1";
constexpr const char* HL4 = "HL*4*3*22*0";
constexpr const char* HL5 = "HL*5*3*22*1";
constexpr const char* HL6 = "HL*6*5*23";
constexpr const char* PAYER = "NM1*PR*2*ABC INSURANCE*****PI*12345";
constexpr const char* PER = "PER*IC*CLAIMS DESK*TE*8005551212*EX*123";
constexpr const char* RECEIVER = "NM1*41*2*XYZ BILLING SERVICE*****46*X67E";
constexpr const char* PROVIDER = "NM1*1P*2*HOME HOSPITAL*****XX*1666666661";
constexpr const char* DMG = "DMG*D8*19301210*M";
constexpr const char* SUBSCRIBER = "NM1*QC*1*SMITH*FRED****MI*123456789A";
constexpr const char* SUBSCRIBER2 = "NM1*IL*1*JONES*MARY****MI*987654321";
constexpr const char* DEP_DMG = "DMG*D8*19851122*F";
constexpr const char* DEPENDENT = "NM1*QC*1*JONES*ANN";
constexpr const char* TRN = "TRN*1*ABCXYZ1";
constexpr const char* TRN2 = "TRN*1*ABCXYZ2";
constexpr const char* REF_BLT = "REF*BLT*111";
constexpr const char* REF_EA = "REF*EA*MR12345";
constexpr const char* AMT = "AMT*T3*8513.88";
constexpr const char* PERIOD = "DTP*232*RD8*20070301-20070305";
constexpr const char* PERIOD2 = "DTP*232*RD8*20070201-20070202";
constexpr const char* SVC = "SVC*HC:99203*150*****1";
constexpr const char* REF_FJ = "REF*FJ*11";
constexpr const char* SVC_DATE = "DTP*472*RD8*20070301-20070301";

const char* const kRequired = "Required Field Missing";
const char* const kInvalid = "Invalid Value";
const char* const kNotUsed = "Field Not Used";

TEST(Vld276, CleanRequestGivesNoFinding) {
    auto r = test::runValidator<vld276>(request());
    EXPECT_TRUE(r.found.empty()) << ::testing::PrintToString(r.found);
    EXPECT_TRUE(r.answer);
}

TEST(Vld276, HeaderFindings) {
    test::expectCases<vld276>(request(), std::vector<Case>{
        {"BHT01", BHT, "BHT*0022*13**20070315", {{kInvalid, "BHT01", "0/0/1", "BHT*0022*13**20070315"}}},
        {"BHT02", BHT, "BHT*0010*08**20070315", {{kInvalid, "BHT02", "0/0/1", "BHT*0010*08**20070315"}}},
        {"BHT03", BHT, "BHT*0010*13*X1*20070315", {{kNotUsed, "BHT03", "0/2/2", "BHT*0010*13*X1*20070315"}}},
        {"BHT04", BHT, "BHT*0010*13", {{kRequired, "BHT04", "0/2/1", "BHT*0010*13"}}},
        {"BHT05", BHT, "BHT*0010*13**20070315*1230", {{kNotUsed, "BHT05", "0/2/2", "BHT*0010*13**20070315*1230"}}},
        {"BHT06", BHT, "BHT*0010*13**20070315**DG", {{kNotUsed, "BHT06", "0/2/2", "BHT*0010*13**20070315**DG"}}},
        // An absent BHT has no row of its own: its findings stand under the ST.
        {"no BHT", BHT, "",
         {{"Required Segment Missing", "BHT", "2/2/0", ST},
          {kRequired, "BHT01", "0/2/1", ST},
          {kRequired, "BHT02", "0/2/1", ST},
          {kRequired, "BHT04", "0/2/1", ST}}},
        {"SE02", "SE*29*0001", "SE*29*0002",
         {{"Control Numbers Don't Match", "SE02", "0/1/0", "ST*276*0001 + SE*29*0002"},
          {"Control Numbers Don't Match", "SE02", "0/1/0", "ST*276*0001 + SE*29*0002"}}},
        {"no SE", "SE*29*0001", "", {{"Error In TranSet", "H_TS", "1/-1/0", ST}}},
    });
}

TEST(Vld276, SegmentCountReadsItsLeadingNumberAndNeverThrows) {
    const std::string base = request();
    struct Row {
        const char* se01;
        bool finding;
    } rows[] = {{"29", false}, {"0029", false}, {"", true}, {"30", true}, {"29A", false},
                {"123456789012345678901234567890", true}, {"-29", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.se01);
        const std::string se = std::string("SE*") + row.se01 + "*0001";
        auto r = test::runValidator<vld276>(test::mutated(base, "SE*29*0001", se, false));
        std::vector<Found> expected;
        if (row.finding) expected.push_back({"Incorrect Segment Count:  Count=29", "SE01", "0/1/0", se});
        EXPECT_EQ(r.found, expected);
    }
}

TEST(Vld276, TransactionSetElements) {
    auto r = test::runValidator<vld276>(request());
    segST& st = test::firstSet(*r.parsed);
    st.ST01.clear();
    st.ST02.clear();
    vld276 v;
    std::vector<std::string> texts;
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { texts.push_back(e->ErrSource + ": " + e->ErrDescription); };
    v.TransactionSet(st);
    EXPECT_FALSE(v.fncValidate());
    EXPECT_EQ(texts, (std::vector<std::string>{"ST01: Required Field Missing", "ST02: Required Field Missing",
                                                "SE02: Control Numbers Don't Match",
                                                "SE02: Control Numbers Don't Match"}));
    st.ST01 = "277";
    st.ST02 = "0001";
    texts.clear();
    EXPECT_FALSE(v.fncValidate());
    EXPECT_EQ(texts, (std::vector<std::string>{"ST01: Invalid Value"}));
}

TEST(Vld276, SetWithoutLevels) {
    auto r = test::runValidator<vld276>(test::oneSet("276", {BHT}, "HR", "004010X093A1"));
    EXPECT_EQ(r.found, (std::vector<Found>{{"Required Segment Missing: Information Source Hierarchical Level", "HL",
                                            "1/2/0", ST}}));
    EXPECT_FALSE(r.answer);
}

}  // namespace
}  // namespace velmora
