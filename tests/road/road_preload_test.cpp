#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/node_dump.h"
#include "core/nodes.h"
#include "road/road.h"
#include "support/fixtures.h"

namespace velmora {
namespace {

// The bytes of a file read already, as the window hands them to the road.
std::shared_ptr<const ByteBuffer> bytesOf(const std::string& text) {
    auto buffer = std::make_shared<ByteBuffer>();
    buffer->bytes.reset(new char[text.size() + 1]);
    std::memcpy(buffer->bytes.get(), text.data(), text.size());
    buffer->size = text.size();
    return buffer;
}

struct Read {
    std::string fields;
    long segments = 0;
    unsigned threads = 0;
};

Read roadOver(const std::shared_ptr<const ByteBuffer>& bytes, unsigned threads) {
    ParseContext ctx;
    ctx.settings.ValidateTranSet = 1;
    ctx.reader.preload(bytes);
    colRecordNodes nodes;
    RoadOptions options;
    options.threads = threads;
    // no file there: the road reads only the bytes it was given
    const RoadResult r = runRoad(ctx, "/nonexistent/velmora-preloaded.x12", nodes, options);
    return {dumpNodeFields(nodes), r.segmentsParsed, r.threads};
}

// The road reads the bytes handed to it, also where the pool gives up
// after the parse has gone to the end of the file and the road on one
// thread reads the file again.
TEST(RoadPreloaded, ReadsTheBytesGivenOnEveryRoad) {
    const std::string gs = "GS*HC*SUBMITTER*RECEIVER*20070315*1230*17*X*004010X098A1~\n";
    const std::string set = "ST*837*0001~\nBHT*0019*00*0123*20070315*1230*CH~\nSE*3*0001~\n";
    struct Case {
        const char* name;
        std::string text;
        bool onPool;  // the pool road keeps what it read
    } cases[] = {
        {"sets that stand apart", test::kIsa + "\n" + gs + set + set + "GE*2*17~\nIEA*1*000000905~\n", true},
        // a stray segment after the SE: the set does not stand apart
        {"a segment after a set's SE", test::kIsa + "\n" + gs + set + "DSB*0001~\n" + set + "GE*2*17~\nIEA*1*000000905~\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = bytesOf(c.text);
        const Read one = roadOver(bytes, 1), pool = roadOver(bytes, 4);
        EXPECT_GE(one.segments, 5);  // the envelope and the first set at least
        EXPECT_EQ(pool.segments, one.segments);
        EXPECT_EQ(pool.fields, one.fields);
        EXPECT_EQ(pool.threads, c.onPool ? 4u : 1u);
    }
}

}  // namespace
}  // namespace velmora
