// Whole files on the road of the program (parse, validate, describe): the
// project's clean services review response shows no error row, a fault shows
// under its segment, and the public samples holding responses run through
// with the findings listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "../276_277/claim_status_harness.h"
#include "segments/envelope/headers.h"
#include "segments/envelope/segST.h"
#include "support/fixtures.h"
#include "support/parse.h"
#include "validators/278/vld278RSP.h"
#include "road/road.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
namespace harness = test::claim;

const std::string& response() {
    static const std::string text = test::readBytes(test::fixture("review_response_278.x12"));
    return text;
}

// The error rows of the text opened as the window opens a file, from a file
// of this process's own (test processes run side by side).
std::vector<std::string> errorRows(const std::string& text) {
    const fs::path path = fs::temp_directory_path() / ("velmora_278_" + std::to_string(::getpid()) + ".x12");
    std::ofstream(path, std::ios::binary) << text;
    ParseContext ctx;
    colRecordNodes nodes;
    parseValidateDescribe(ctx, path.string(), nodes);
    fs::remove(path);
    std::vector<std::string> rows;
    for (const auto& n : nodes)
        if (n->NodeType() == nodetype::Error) rows.push_back(n->Description);
    return rows;
}

TEST(Vld278RSPFiles, CleanResponseShowsNoErrorRow) {
    EXPECT_EQ(errorRows(response()), std::vector<std::string>{});
}

TEST(Vld278RSPFiles, FindingShowsInTheErrorRows) {
    const std::string faulty = harness::mutated(response(), "HCR*A1*AUTH0001", "HCR*A1");
    EXPECT_EQ(errorRows(faulty), std::vector<std::string>{"<Error> HCR02: Required Field Missing"});
}

// The findings of the services review responses of a file, each as
// "ST02 source: text".
std::vector<std::string> responseFindings(const std::string& text) {
    auto parsed = test::parseText(text, 1, 0);
    std::vector<std::string> found;
    auto& groups = parsed->isa->FunctionalGroups;
    for (long g = 1; g <= groups.Count(); ++g) {
        auto& sets = groups.Item(g).TransactionSets;
        for (long t = 1; t <= sets.Count(); ++t) {
            segST& st = sets.Item(t);
            if (st.ST01 != "278" || st.SegmentBHT->BHT02 != "11") continue;
            vld278RSP v;
            v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) {
                found.push_back(st.ST02 + " " + e->ErrSource + ": " + e->ErrDescription);
            };
            v.TransactionSet(st);
            v.fncValidate();
        }
    }
    return found;
}

TEST(Vld278RSPFiles, PublicSamplesRunThrough) {
    const fs::path root = fs::path(VELMORA_FIXTURES) / ".." / ".." / ".." / "shared" / "samples";
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    // Both files hold two responses of a header only: each lacks its UMO
    // level, which the guide requires.
    const std::string noLevel =
        " HL: Required Segment Missing: Utilization Management Organization (UMO) Hierarchical Level";
    const std::vector<std::string> expected = {"11280001" + noLevel, "11280003" + noLevel};
    for (const char* name : {"pyx12/mult_isa.txt", "pyx12/mult_trn.txt"}) {
        SCOPED_TRACE(name);
        const fs::path path = root / name;
        if (!fs::exists(path)) continue;
        EXPECT_EQ(responseFindings(test::readBytes(path.string())), expected);
    }
}

}  // namespace
}  // namespace velmora
