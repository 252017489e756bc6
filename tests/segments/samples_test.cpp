// The public sample interchanges beside the project, as a conformance corpus:
// every file opens without a crash or a hang, and every 4010 interchange with
// an IEA is read through to its IEA.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "road/road.h"
#include "support/fixtures.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// ../shared/samples beside the project, or the folder VELMORA_SAMPLES names.
fs::path samplesRoot() {
    if (const char* env = std::getenv("VELMORA_SAMPLES"); env && *env) return env;
    return fs::path(VELMORA_FIXTURES) / ".." / ".." / ".." / "shared" / "samples";
}

std::vector<std::string> sampleFiles(const fs::path& root) {
    std::vector<std::string> out;
    for (auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().filename() != "README.md") out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Parses, validates and describes a file as the window does.
void openSample(const std::string& path, const std::string& version, colRecordNodes& nodes) {
    SilentNotifier quiet;
    ParseContext ctx(quiet);
    ctx.X12Version = version;
    parseValidateDescribe(ctx, path, nodes);
}

}  // namespace

TEST(Samples, EveryPublicSampleOpens) {
    const fs::path root = samplesRoot();
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    int files = 0;
    for (const std::string& path : sampleFiles(root)) {
        SCOPED_TRACE(path);
        const auto start = std::chrono::steady_clock::now();
        bool exists = false;
        std::string version = fncGetISAVersion(readFileHead(path, &exists));
        ASSERT_TRUE(exists);
        colRecordNodes nodes;
        EXPECT_NO_THROW(openSample(path, version, nodes));
        Delimiters d;
        EXPECT_NO_THROW(fncReadFileRecords(path, d));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        ++files;
    }
    EXPECT_GT(files, 10);
}

// A misplaced or foreign segment costs only its own finding: every 4010
// interchange that has an IEA is read to it.
TEST(Samples, Every4010InterchangeReachesItsIEA) {
    const fs::path root = samplesRoot();
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    int files = 0;
    for (const std::string& path : sampleFiles(root)) {
        SCOPED_TRACE(path);
        const std::string version = fncGetISAVersion(readFileHead(path));
        if (version != "00401") continue;
        Delimiters d;
        const colRecords recs = fncReadFileRecords(path, d);
        bool hasIea = false;
        for (auto text : recs) hasIea = hasIea || fncGetSegmentID(text, d) == "IEA";
        if (!hasIea) continue;
        colRecordNodes nodes;
        openSample(path, version, nodes);
        bool reached = false;
        for (long i = 1; i <= nodes.Count() && !reached; ++i) reached = nodes.Item(i).RecordType() == "IEA";
        EXPECT_TRUE(reached);
        ++files;
    }
    EXPECT_GT(files, 10);
}
