// The services review request on the road of a file: the driver picks its
// validator by BHT02, the clean request shows no error row, a finding shows
// under its segment, and the public samples' requests run through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "segments/envelope/headers.h"
#include "segments/envelope/segGS.h"
#include "segments/envelope/segISA.h"
#include "segments/envelope/segST.h"
#include "support/fixtures.h"
#include "support/parse.h"
#include "support/road_rows.h"
#include "validators/278/vld278REQ.h"
#include "validators/validator_table.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The error rows of a text opened as the window opens it (parsed,
// validated, described): the segment's text, " | " and the row.
std::vector<std::string> errorRows(const std::string& text) {
    test::TempFile file(text, "velmora_services_review");
    return test::errorRows(file.path.string());
}

TEST(Vld278REQRoad, DriverPicksTheRequestByBHT02) {
    segST st;
    st.ST01 = "278";
    st.SegmentBHT->BHT02 = "13";
    const ValidatorEntry* e = fncSelectValidator(st);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->make, nullptr);
    EXPECT_NE(dynamic_cast<vld278REQ*>(e->make().get()), nullptr);
    st.SegmentBHT->BHT02 = "11";
    e = fncSelectValidator(st);
    EXPECT_TRUE(e == nullptr || e->make == nullptr || dynamic_cast<vld278REQ*>(e->make().get()) == nullptr);
}

TEST(Vld278REQRoad, CleanRequestShowsNoErrorRow) {
    EXPECT_EQ(errorRows(test::readBytes(test::fixture("services_review_278.x12"))), std::vector<std::string>{});
}

TEST(Vld278REQRoad, FindingsShowUnderTheirSegments) {
    std::string text = test::readBytes(test::fixture("services_review_278.x12"));
    text.replace(text.find("CRC*07*Y*01"), 11, "CRC*09*Y*01");
    EXPECT_EQ(errorRows(text), std::vector<std::string>{"CRC*09*Y*01 | <Error> CRC01: Invalid Value"});
    // A service level without a UM shows it missing on its HL, one finding.
    text = test::readBytes(test::fixture("services_review_278.x12"));
    text.replace(text.find("UM*HS*I*56*41:B**U***Y~\n"), 24, "");
    text.replace(text.find("SE*54*"), 6, "SE*53*");
    EXPECT_EQ(errorRows(text), (std::vector<std::string>{
                                   "HL*7*5*SS*0 | <Error> UM: Required Segment Missing: Health Care Services Review Information"}));
}

// A request whose BHT stands out of place (behind its first level) is still
// held to the request's rules: a finding elsewhere in the set is not lost.
TEST(Vld278REQRoad, ABHTOutOfPlaceStillChoosesTheRules) {
    std::string text = test::readBytes(test::fixture("services_review_278.x12"));
    text.replace(text.find("CRC*07*Y*01"), 11, "CRC*09*Y*01");
    const std::string bht = "BHT*0078*13*REQ0001234*20070315*1230~\n";
    const size_t at = text.find(bht);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, bht.size());
    text.insert(text.find("NM1*X3*"), bht);  // after the first HL
    const std::vector<std::string> rows = errorRows(text);
    auto has = [&](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(has("CRC*09*Y*01 | <Error> CRC01: Invalid Value"));
    EXPECT_TRUE(has("BHT*0078*13*REQ0001234*20070315*1230 | <Error> BHT: Segment Out Of Order"));
}

// Every request (278 with BHT02 "13") among the public samples runs through.
// The only ones there hold a BHT and no level: the 4010 guide requires the
// UMO level (2000A), so each gets that one finding.
TEST(Vld278REQRoad, PublicSamplesRunThrough) {
    const std::vector<std::string> expected = {
        "HL: Required Segment Missing: Utilization Management Organization (UMO) Hierarchical Level"};
    int requests = 0;
    const int sets = test::forEachSampleSet("278", [&](const fs::path&, segST& st) {
        if (st.SegmentBHT->BHT02 != "13") return;
        ++requests;
        bool answer = true;
        EXPECT_EQ(test::findingsOf<vld278REQ>(st, &answer), expected);
        EXPECT_FALSE(answer);
    });
    if (sets < 0) GTEST_SKIP() << "no public samples beside the project (" << test::samplesRoot() << ")";
    EXPECT_GT(requests, 0);
}

}  // namespace
}  // namespace velmora
