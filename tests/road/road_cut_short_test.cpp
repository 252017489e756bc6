#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ios>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "core/node_dump.h"
#include "core/nodes.h"
#include "reader/segment_reader.h"
#include "road/road.h"
#include "support/fixtures.h"
#include "support/road_rows.h"

namespace velmora {
namespace {

// The bytes of a file as a stream that gives the first `upTo` of them and
// then ends (a file truncated while it is read) or fails (a read error of a
// network share: the stream throws, which the stream turns into badbit).
class CutShortBuf : public std::streambuf {
public:
    CutShortBuf(const std::string& bytes, size_t upTo, bool fails) : fails_(fails) {
        char* p = const_cast<char*>(bytes.data());
        setg(p, p, p + std::min(upTo, bytes.size()));
    }

protected:
    int_type underflow() override {
        if (fails_) throw std::ios_base::failure("read error");
        return traits_type::eof();
    }

private:
    bool fails_;
};

class CutShortStream : public std::istream {
public:
    CutShortStream(const std::string& bytes, size_t upTo, bool fails) : std::istream(nullptr), buf_(bytes, upTo, fails) {
        rdbuf(&buf_);
    }

private:
    CutShortBuf buf_;
};

struct Read {
    bool parsed = false;
    long segments = 0;
    std::string fields;
};

Read roadOver(const std::string& bytes, size_t upTo, bool fails, unsigned threads) {
    ParseContext ctx;
    ctx.settings.ValidateTranSet = 1;
    ctx.reader.preload(fncLoadStream(std::make_unique<CutShortStream>(bytes, upTo, fails), bytes.size()));
    colRecordNodes nodes;
    RoadOptions options;
    options.threads = threads;
    const RoadResult r = runRoad(ctx, "/nonexistent/velmora-cut-short.x12", nodes, options);
    return {r.parsed, r.segmentsParsed, dumpNodeFields(nodes)};
}

// A large file whose reading ends or fails part way, while sets of it are
// on the pool's threads: the road lets go of them before the interchange
// goes, and the file reads as one that cannot be read, alike on every
// thread count. Read whole, the same bytes read as the file.
TEST(RoadCutShort, AReadingThatEndsEarlyReadsAsAnUnreadableFileOnEveryRoad) {
    const test::TempFile generated("", "velmora_cut_short");
    // many small sets, so that many are on the pool when the reading ends
    ASSERT_TRUE(bench::writeInterchange(bench::Kind::Professional837, generated.path.string(), 8.5, 2).ok);
    const std::string bytes = test::readBytes(generated.path.string());
    ASSERT_GE(bytes.size(), kStreamFrom);

    struct Cut {
        size_t upTo;
        bool fails;
    } cuts[] = {
        {100, false},                   // inside the ISA
        {200 << 10, true},              // after the first pieces read
        {bytes.size() / 2, false},      // half way
        {bytes.size() - 20, true},      // inside the IEA
    };
    for (const Cut& cut : cuts)
        for (unsigned threads : {1u, 2u, 8u}) {
            SCOPED_TRACE("up to " + std::to_string(cut.upTo) + (cut.fails ? " failing" : " ending") + ", threads " +
                         std::to_string(threads));
            const Read r = roadOver(bytes, cut.upTo, cut.fails, threads);
            EXPECT_FALSE(r.parsed);
            EXPECT_EQ(r.segments, 0);
            EXPECT_EQ(r.fields, dumpNodeFields(colRecordNodes{}));
        }

    const Read one = roadOver(bytes, bytes.size(), false, 1);
    ASSERT_TRUE(one.parsed);
    EXPECT_GT(one.segments, 1000);
    for (unsigned threads : {2u, 8u}) {
        const Read pool = roadOver(bytes, bytes.size(), false, threads);
        EXPECT_EQ(pool.segments, one.segments);
        EXPECT_EQ(pool.fields, one.fields);
    }
}

}  // namespace
}  // namespace velmora
