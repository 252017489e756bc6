// The node walk that releases the parse as it goes gives the very nodes of
// the plain walk, and leaves only the interchange's own object behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "segments/envelope/segISA.h"
#include "support/fixtures.h"
#include "support/road_rows.h"
#include "validators/vldVALIDATOR.h"

using namespace velmora;
using namespace velmora::test;
namespace fs = std::filesystem;

namespace {

// Every field of every node, in position order.
std::string allFields(const colRecordNodes& nodes) {
    std::string out;
    for (long i = 1; i <= nodes.Count(); ++i) {
        const clsRecordNode& n = nodes.Item(i);
        out += n.Key.str() + "|" + n.ParentKey.str() + "|" + std::to_string(n.NodeType) + "|" +
               std::to_string(n.Relationship) + "|" + std::to_string(n.ErrorSeverity) + "|" + n.RecordType + "|" +
               n.LoopID + "|" + n.ErrorDescription + "|" + n.Description + "|" + n.RecordString + "|";
        for (long k = 0; k < n.ChildKeyCount(); ++k) out += n.GetChildKey(k) + ",";
        out += "\n";
    }
    return out;
}

struct Described {
    std::string fields;
    long segments = 0;      // segments the parse held before the walk
    long left = 0;          // segments it holds after the walk
};

Described parseAndDescribe(const std::string& path, bool releasing) {
    SilentNotifier quiet;
    ParseContext ctx(quiet);
    ctx.X12Version = fncGetISAVersion(readFileHead(path));
    Described d;
    std::unique_ptr<segISA> isa = fncReadFile(ctx, path);
    if (!isa) return d;
    vldVALIDATOR v;
    v.X12Version = ctx.X12Version;
    v.fncValidateFullFile(*isa, false);
    d.segments = isa->fncRecordCount();
    colRecordNodes nodes;
    if (releasing) isa->describeReleasing(nodes);
    else isa->fncCreateNodeInfo(nodes, "");
    d.fields = allFields(nodes);
    d.left = isa->fncRecordCount();
    return d;
}

void expectSameNodes(const std::string& path) {
    SCOPED_TRACE(path);
    const Described plain = parseAndDescribe(path, false);
    const Described released = parseAndDescribe(path, true);
    EXPECT_EQ(released.fields, plain.fields);
    EXPECT_EQ(released.segments, plain.segments);
    EXPECT_EQ(plain.left, plain.segments);  // the plain walk keeps the parse
    EXPECT_LE(released.left, 1);            // only the ISA's own text is left
}

}  // namespace

TEST(DescribeReleasing, SameNodesAsThePlainWalk) {
    for (const char* name : {"claim_837p.x12", "claim_837i.x12", "claim_837d.x12", "remit835.x12", "envelope.x12",
                             "eligibility_270.x12", "eligibility_271.x12", "834_clean.x12", "vld820_clean.x12",
                             "claim_status_276.x12", "claim_status_277.x12", "services_review_278.x12",
                             "review_response_278.x12", "unselected_sets.x12", "no_iea_term.x12"})
        expectSameNodes(fixture(name));
}

TEST(DescribeReleasing, SameNodesAsThePlainWalkForEveryPublicSample) {
    const fs::path root = samplesRoot();
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        const std::string version = fncGetISAVersion(readFileHead(entry.path().string()));
        if (version != "00401" && version != "00501") continue;
        expectSameNodes(entry.path().string());
        ++files;
    }
    EXPECT_GT(files, 10);
}
