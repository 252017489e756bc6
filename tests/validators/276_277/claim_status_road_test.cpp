// The claim status sets on the road of a file: the driver picks their
// validators, the clean sets show no error row, and every public sample
// interchange of these sets runs through.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "claim_status_harness.h"
#include "validators/276_277/vld276.h"
#include "validators/276_277/vld277.h"
#include "validators/validator_table.h"

namespace velmora {
namespace {

namespace claim = test::claim;

namespace fs = std::filesystem;

TEST(ClaimStatusRoad, DriverPicksTheValidators) {
    for (const char* set : {"276", "277"}) {
        segST st;
        st.ST01 = set;
        const ValidatorEntry* e = fncSelectValidator(st);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->make, nullptr);
        auto v = e->make();
        EXPECT_EQ(dynamic_cast<vld276*>(v.get()) != nullptr, std::string(set) == "276");
        EXPECT_EQ(dynamic_cast<vld277*>(v.get()) != nullptr, std::string(set) == "277");
    }
}

TEST(ClaimStatusRoad, CleanSetsShowNoErrorRow) {
    for (const char* name : {"claim_status_276.x12", "claim_status_277.x12"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(claim::roadErrorRows(test::readBytes(test::fixture(name))).empty());
    }
}

TEST(ClaimStatusRoad, FindingsBecomeErrorRows) {
    const std::string text = claim::mutated(test::readBytes(test::fixture("claim_status_276.x12")), "TRN*1*ABCXYZ1",
                                           "TRN*2*ABCXYZ1");
    EXPECT_EQ(claim::roadErrorRows(text), std::vector<std::string>{"<Error> TRN01: Invalid Value"});
}

// Every 276 or 277 among the public samples runs through its validator.
TEST(ClaimStatusRoad, PublicSamplesRunThrough) {
    int sets = 0;
    for (const char* set : {"276", "277"}) {
        const int found = test::forEachSampleSet(set, [&](const fs::path& path, segST& st) {
            std::vector<std::string> findings;
            EXPECT_NO_THROW(findings = st.ST01 == "276" ? claim::findingsOf<vld276>(st) : claim::findingsOf<vld277>(st));
            for (const auto& f : findings) std::cout << path.filename() << ": " << f << "\n";
        });
        if (found < 0) GTEST_SKIP() << "no public samples beside the project (" << test::samplesRoot() << ")";
        sets += found;
    }
    std::cout << sets << " claim status sets among the samples\n";
}

}  // namespace
}  // namespace velmora
