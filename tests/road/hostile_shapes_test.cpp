// Files that grow in one part only, as a broken or hostile writer sends
// them: the part that grows costs no node of its own, and its findings and
// segment count stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "core/node_dump.h"
#include "road/road.h"
#include "support/road_rows.h"

namespace velmora {
namespace {

// What the road makes of a file, on a number of threads.
struct Made {
    long nodes = 0;
    long segments = 0;
    std::vector<std::string> errors;  // the error rows: parent's record type and caption
    std::string dump;
};

Made made(bench::Hostile shape, long count, unsigned threads) {
    return test::readOnRoad(bench::hostileInterchange(shape, count), threads, "velmora_hostile",
                            [](const colRecordNodes& nodes, const RoadResult& r) {
                                Made m;
                                m.nodes = nodes.Count();
                                m.segments = r.segmentsParsed;
                                for (long i = 1; i <= nodes.Count(); ++i) {
                                    const clsRecordNode& n = nodes.Item(i);
                                    if (n.NodeType() == nodetype::Error)
                                        m.errors.push_back(nodes.Item(n.ParentKey).RecordType().str() + " " +
                                                           nodes.caption(n));
                                }
                                m.dump = dumpNodes(nodes);
                                return m;
                            });
}

bool holds(const std::vector<std::string>& rows, const std::string& text) {
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(text) != std::string::npos; });
}

TEST(HostileShapes, ComponentsPastTheDefinedOnesMakeNoNodes) {
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        const Made few = made(bench::Hostile::LongComposite, 10, threads);
        const Made many = made(bench::Hostile::LongComposite, 1000, threads);
        EXPECT_EQ(many.nodes, few.nodes);
        EXPECT_EQ(many.segments, few.segments);
        // the checks of the modifiers the composite defines stay
        EXPECT_EQ(many.errors, few.errors);
        EXPECT_TRUE(holds(many.errors, "SV101-3: Minimum Element Length Not Met")) << many.dump;
        EXPECT_FALSE(holds(many.errors, "SV101-7")) << many.dump;
        // rows for the modifiers and the description, none past them
        size_t rows = 0;
        for (size_t at = 0; (at = many.dump.find("\"_SV1  Modifier Code = A\"", at)) != std::string::npos; ++at) ++rows;
        EXPECT_EQ(rows, 5u);
    }
}

TEST(HostileShapes, ScatteredEmptySegmentsOfALoopAreOneNode) {
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        const Made few = made(bench::Hostile::ScatteredEmpty, 10, threads);
        const Made many = made(bench::Hostile::ScatteredEmpty, 1000, threads);
        // a node for each note, none for each empty segment after one
        EXPECT_EQ(many.nodes - few.nodes, 990);
        // every segment still counted
        EXPECT_EQ(many.segments - few.segments, 2 * 990);
        // one finding for them all, where the first stands
        EXPECT_EQ(std::count_if(many.errors.begin(), many.errors.end(),
                                [](const std::string& e) { return e.find("Unable to identify") != std::string::npos; }),
                  1);
        EXPECT_NE(many.dump.find("\"  Unidentified Segment, 999 more further on\""), std::string::npos) << many.dump;
        EXPECT_NE(few.dump.find("\"  Unidentified Segment, 9 more further on\""), std::string::npos) << few.dump;
    }
}

}  // namespace
}  // namespace velmora
