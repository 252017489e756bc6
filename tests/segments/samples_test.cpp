// The public sample interchanges beside the project, as a conformance corpus:
// every file opens without a crash or a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "validators/road.h"
#include "support/fixtures.h"

using namespace velmora;
namespace fs = std::filesystem;

TEST(Samples, EveryPublicSampleOpens) {
    const fs::path root = fs::path(VELMORA_FIXTURES) / ".." / ".." / ".." / "shared" / "samples";
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        const auto start = std::chrono::steady_clock::now();
        bool exists = false;
        std::string version = fncGetISAVersion(readFileHead(path, &exists));
        ASSERT_TRUE(exists);
        SilentNotifier quiet;
        ParseContext ctx(quiet);
        ctx.X12Version = version;
        colRecordNodes nodes;
        EXPECT_NO_THROW(parseValidateDescribe(ctx, path, nodes));
        Delimiters d;
        EXPECT_NO_THROW(fncReadFileRecords(path, d));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        ++files;
    }
    EXPECT_GT(files, 10);
}
