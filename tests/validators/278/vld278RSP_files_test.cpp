// Whole files on the road of the program (parse, validate, describe): the
// project's clean services review response shows no error row, a fault shows
// under its segment, and the public samples holding responses run through
// with the findings listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../276_277/claim_status_harness.h"
#include "support/fixtures.h"
#include "validators/road.h"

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
        if (n->NodeType == nodetype::Error) rows.push_back(n->Description);
    return rows;
}

TEST(Vld278RSPFiles, CleanResponseShowsNoErrorRow) {
    EXPECT_EQ(errorRows(response()), std::vector<std::string>{});
}

TEST(Vld278RSPFiles, FindingShowsInTheErrorRows) {
    const std::string faulty = harness::mutated(response(), "HCR*A1*AUTH0001", "HCR*A1");
    EXPECT_EQ(errorRows(faulty), std::vector<std::string>{"<Error> HCR02: Required Field Missing"});
}

TEST(Vld278RSPFiles, PublicSamplesRunThrough) {
    const fs::path root = fs::path(VELMORA_FIXTURES) / ".." / ".." / ".." / "shared" / "samples";
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    // Both files hold two responses of a header only: each lacks its UMO
    // level, which the guide requires. The first file's own ISA is faulty.
    const std::string noLevel =
        "<Error> HL: Required Segment Missing: Utilization Management Organization (UMO) Hierarchical Level";
    struct Sample {
        const char* path;
        std::vector<std::string> rows;
    };
    const std::vector<Sample> samples = {
        {"pyx12/mult_isa.txt",
         {"<Error> ISA*00*          *00*          *ZZ*ZZ000          *ZZ*ZZ001          *030828*1128*U*00401*"
          "000010121*0*T*:~: Unable to identify this Segment ID Code as typed",
          noLevel, noLevel}},
        {"pyx12/mult_trn.txt", {noLevel, noLevel}},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.path);
        const fs::path path = root / s.path;
        if (!fs::exists(path)) continue;
        EXPECT_EQ(errorRows(test::readBytes(path.string())), s.rows);
    }
}

}  // namespace
}  // namespace velmora
