// The node walk that releases the parse as it goes gives the very nodes of
// the plain walk, and leaves only the interchange's own object behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "bench/generate.h"
#include "segments/envelope/segGS.h"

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
        out += n.Key().str() + "|" + n.ParentKey.str() + "|" + std::to_string(n.NodeType()) + "|" +
               std::to_string(n.Relationship()) + "|" + std::to_string(n.ErrorSeverity()) + "|" + n.RecordType() + "|" +
               n.LoopID() + "|" + n.ErrorDescription() + "|" + n.Description + "|" + n.RecordString + "|";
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

// A group that lets go of its sets once they are described ahead still
// counts them, still finds its GE count right and gives the very nodes of
// the plain walk; what it keeps of them is their place. The road notes
// where each set stands; wrong notes are searched past, not trusted.
TEST(DescribeReleasing, AGroupLetsGoOfSetsFinishedAhead) {
    const test::TempFile file("", "velmora_let_go");
    ASSERT_TRUE(bench::writeInterchange(bench::Kind::Remittance835, file.path.string(), 0.05, 1).ok);
    const std::string path = file.path.string();
    const Described plain = parseAndDescribe(path, false);

    SilentNotifier quiet;
    ParseContext ctx(quiet);
    ctx.X12Version = fncGetISAVersion(readFileHead(path));
    std::unique_ptr<segISA> isa = fncReadFile(ctx, path);
    ASSERT_TRUE(isa);
    vldVALIDATOR v;
    v.X12Version = ctx.X12Version;
    v.fncValidateFullFile(*isa, false);
    segGS& group = isa->FunctionalGroups.Item(1);
    const long sets = group.TransactionSets.Count();
    ASSERT_GT(sets, 20);
    const long before = isa->fncRecordCount();

    // two blocks, each shared by the sets that follow one another
    std::vector<std::unique_ptr<FinishedSets>> holders;
    std::shared_ptr<Segment::AheadBlock> block;
    long let = 0, had = 0;
    for (long p = 1; p <= sets; ++p) {
        if (p == 1 || p == sets / 2) {
            block = std::make_shared<Segment::AheadBlock>();
            holders.push_back(std::make_unique<FinishedSets>(block));
        }
        segST& set = group.TransactionSets.Item(p);
        had += set.fncRecordCount();
        set.describeAheadInto(block);
        // every third set with notes that point elsewhere
        const bool wrong = p % 3 == 0;
        let += group.letGoOfSet(set, wrong ? 1 : p, wrong ? 0 : static_cast<size_t>(p), *holders.back());
    }
    block.reset();
    EXPECT_EQ(group.TransactionSets.Count(), sets);
    EXPECT_THROW(group.TransactionSets.Item(2), VelmoraError);
    EXPECT_EQ(let, sets);  // each set's own segment went with it
    EXPECT_EQ(isa->fncRecordCount() + had, before);
    colRecordNodes nodes;
    isa->describeReleasing(nodes);
    EXPECT_EQ(allFields(nodes), plain.fields);
}
