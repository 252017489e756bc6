#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/generate.h"
#include "core/errors.h"
#include "core/file_fill.h"
#include "core/node_dump.h"
#include "core/nodes.h"
#include "reader/segment_reader.h"
#include "road/road.h"
#include "support/cut_short_stream.h"
#include "support/fixtures.h"
#include "support/road_rows.h"

namespace velmora {
namespace {

using test::CutShortStream;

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

// The window's open of a file as a whole: the flat list read from the one
// copy of its bytes on a thread of its own, beside the road on `threads`
// threads. `file`: those bytes; none for a file that cannot be opened, which
// both then try to read from a path where there is no file.
struct Opened {
    Read road;
    bool listRead = false;  // the list came, or else what it raised:
    long listError = 0;
    std::string listSays;
};

Opened openBeside(const std::shared_ptr<const ByteBuffer>& file, unsigned threads) {
    const std::string path = "/nonexistent/velmora-cut-short.x12";
    Opened o;
    std::thread list([&] {
        Delimiters d;
        try {
            if (file) fncReadFileRecords(file, d);
            else fncReadFileRecords(path, d);
            o.listRead = true;
        } catch (const VelmoraError& e) {
            o.listError = e.number();
            o.listSays = e.description();
        }
    });
    ParseContext ctx;
    ctx.settings.ValidateTranSet = 1;
    if (file) ctx.reader.preload(file);
    colRecordNodes nodes;
    RoadOptions options;
    options.threads = threads;
    const RoadResult r = runRoad(ctx, path, nodes, options);
    list.join();
    o.road = {r.parsed, r.segmentsParsed, dumpNodeFields(nodes)};
    return o;
}

// What the list says of bytes it cannot read, as the window hands them.
std::string listSaysOfUnreadableBytes() {
    try {
        Delimiters d;
        fncReadFileRecords(std::shared_ptr<const ByteBuffer>(), d);
    } catch (const VelmoraError& e) {
        return e.description();
    }
    return {};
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
    // (the flat list, read beside the road, alike)
    const std::string listSaysUnreadable = listSaysOfUnreadableBytes();
    for (const Cut& cut : cuts)
        for (unsigned threads : {1u, 2u, 8u}) {
            SCOPED_TRACE("up to " + std::to_string(cut.upTo) + (cut.fails ? " failing" : " ending") + ", threads " +
                         std::to_string(threads));
            const Opened o = openBeside(
                fncLoadStream(std::make_unique<CutShortStream>(bytes, cut.upTo, cut.fails), bytes.size()), threads);
            EXPECT_FALSE(o.road.parsed);
            EXPECT_EQ(o.road.segments, 0);
            EXPECT_EQ(o.road.fields, dumpNodeFields(colRecordNodes{}));
            EXPECT_FALSE(o.listRead);
            EXPECT_EQ(o.listError, 53);
            EXPECT_EQ(o.listSays, listSaysUnreadable);
        }

    const Read one = roadOver(bytes, bytes.size(), false, 1);
    ASSERT_TRUE(one.parsed);
    EXPECT_GT(one.segments, 1000);
    Delimiters d;
    EXPECT_EQ(fncReadFileRecords(fncLoadStream(std::make_unique<CutShortStream>(bytes, bytes.size(), false), bytes.size()), d)
                  .Count(),
              one.segments);
    for (unsigned threads : {2u, 8u}) {
        const Read pool = roadOver(bytes, bytes.size(), false, threads);
        EXPECT_EQ(pool.segments, one.segments);
        EXPECT_EQ(pool.fields, one.fields);
    }
}

// A large file whose reading brings nothing past the blanks that may stand
// before its ISA (emptied after it was sized, or its first read failing)
// ends at once as a file that cannot be opened: the road gives no
// interchange and the flat list says what it says of such a file, on every
// thread count, with the list read beside the road as the window reads it.
TEST(RoadCutShort, AReadingThatBringsNothingButBlanksReadsAsAnUnreadableFile) {
    const size_t sized = size_t{9} << 20;  // the file's size when it was sized
    ASSERT_GE(sized, kStreamFrom);
    // the blanks the reader passes over before the ISA, `n` of them
    auto blanks = [](size_t n, bool byteOrderMark) {
        std::string text = byteOrderMark ? "\xEF\xBB\xBF" : "";
        for (size_t i = 0; text.size() < n; ++i) text += " \t\r\n"[i % 4];
        return text;
    };
    struct Case {
        const char* name;
        std::string comes;  // what the reading brings before it ends or fails
        bool fails;
    } cases[] = {
        {"no byte", "", false},
        {"a failing first read", "", true},
        {"100 line breaks", std::string(100, '\n'), false},
        {"5,000 blanks after a byte-order mark", blanks(5000, true), false},
        {"5,000 blanks, then a failing read", blanks(5000, false), true},
        // more than the first piece the file is read in: the blanks come in
        // several pieces before the reading ends
        {"blanks past the first piece", blanks(FileFill::kFirstPiece * 3 + 7, false), false},
    };

    const std::string listSaysUnreadable = listSaysOfUnreadableBytes();
    ASSERT_FALSE(listSaysUnreadable.empty());

    for (unsigned threads : {1u, 2u, 8u}) {
        const Opened unreadable = openBeside(nullptr, threads);
        ASSERT_FALSE(unreadable.road.parsed);
        ASSERT_FALSE(unreadable.listRead);
        ASSERT_EQ(unreadable.listError, 53);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            const auto file =
                fncLoadStream(std::make_unique<CutShortStream>(c.comes, c.comes.size(), c.fails), sized);
            const Opened o = openBeside(file, threads);
            EXPECT_FALSE(file->whole());
            EXPECT_FALSE(o.road.parsed);
            EXPECT_EQ(o.road.segments, 0);
            EXPECT_EQ(o.road.fields, unreadable.road.fields);
            EXPECT_FALSE(o.listRead);
            EXPECT_EQ(o.listError, unreadable.listError);
            EXPECT_EQ(o.listSays, listSaysUnreadable);
        }
    }
}

}  // namespace
}  // namespace velmora
