#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "core/nodes.h"
#include "segments/envelope/segISA.h"
#include "support/fixtures.h"
#include "support/road_rows.h"
#include "road/road.h"
#include "validators/vldVALIDATOR.h"

namespace velmora {
namespace {

using test::fixture;
using test::readBytes;

// Every field of every node in key order, and the error rows in the order
// their event fired: what two roads must agree on to the byte.
struct Described {
    std::string text;
    std::vector<std::string> errorEvents;
    long segments = 0;
};

std::string nodeFields(const colRecordNodes& nodes) {
    std::ostringstream out;
    for (const clsRecordNode* n : nodes) {
        out << n->Key << '|' << n->ParentKey << '|' << n->NodeType << '|' << n->Relationship << '|'
            << n->ErrorSeverity << '|' << n->RecordType << '|' << n->LoopID << '|' << n->ErrorDescription << '|'
            << n->Description << '|' << n->RecordString << '|';
        for (long i = 0; i < n->ChildKeyCount(); ++i) out << n->GetChildKey(i) << ',';
        out << '\n';
    }
    return out.str();
}

void listen(colRecordNodes& nodes, Described& d) {
    nodes.ErrorNodeAdded = [&nodes, &d](clsRecordNode& n) {
        d.errorEvents.push_back(n.Key.str() + " " + nodes.parentHeader(n.Key).str() + " " + n.Description);
    };
}

// The road as the window runs it: each set finished and released as it is read.
Described road(const std::string& path, int validate) {
    Described d;
    ParseContext ctx;
    ctx.settings.ValidateTranSet = validate;
    colRecordNodes nodes;
    listen(nodes, d);
    const RoadResult r = parseValidateDescribe(ctx, path, nodes);
    d.text = nodeFields(nodes);
    d.segments = r.segmentsParsed;
    return d;
}

// The same file parsed whole first, then validated, then described.
Described wholeFileFirst(const std::string& path, int validate) {
    Described d;
    ParseContext ctx;
    ctx.settings.ValidateTranSet = validate;
    std::unique_ptr<segISA> isa = fncReadFile(ctx, path);
    EXPECT_TRUE(isa);
    if (!isa) return d;
    if (validate == 1) {
        vldVALIDATOR validator;
        validator.fncValidateFullFile(*isa, false);
    }
    colRecordNodes nodes;
    listen(nodes, d);
    isa->fncCreateNodeInfo(nodes, NodeKey());
    d.text = nodeFields(nodes);
    d.segments = isa->fncRecordCount();
    return d;
}

// The lines of a fixture from its first line starting with `from` to its
// first line starting with `to`, both included.
std::string linesOf(const std::string& text, const std::string& from, const std::string& to) {
    const size_t a = text.find("\n" + from) + 1;
    const size_t last = text.find("\n" + to, a - 1) + 1;
    const size_t b = text.find('\n', last) + 1;
    return text.substr(a, b - a);
}

// Two groups of claim sets with findings everywhere the envelope and the
// sets can have them: a duplicate set control number, a wrong segment
// count, a segment no loop takes, a wrong group count, a group without its
// trailer and an interchange without its own.
std::string faultyInterchange() {
    const std::string file = readBytes(fixture("claim_837p.x12"));
    const std::string isa = file.substr(0, file.find('\n') + 1);
    const std::string gs = linesOf(file, "GS*", "GS*");
    const std::string set = linesOf(file, "ST*", "SE*");
    std::string miscounted = set, foreign = set;
    miscounted.replace(miscounted.find("\nSE*") + 4, 2, "99");
    foreign.insert(foreign.find("\nSV1*") + 1, "ZZZ*1~\n");
    std::string second = gs;
    second.replace(second.find("*201*"), 5, "*202*");
    return isa + gs + set + set + miscounted + "GE*9*201~\n" + second + foreign;
}

TEST(RoadSetBySet, SameNodesAsTheWholeFileParsedFirst) {
    const test::TempFile faulty(faultyInterchange(), "velmora_set_by_set");
    // sets large enough to be finished beside the parse, on another thread
    for (auto kind : {bench::Kind::Professional837, bench::Kind::Remittance835}) {
        const test::TempFile generated("", "velmora_set_by_set_generated");
        ASSERT_TRUE(bench::writeInterchange(kind, generated.path.string(), 0.6).ok);
        const Described a = road(generated.path.string(), 1), b = wholeFileFirst(generated.path.string(), 1);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.errorEvents, b.errorEvents);
        EXPECT_EQ(a.segments, b.segments);
    }
    for (const std::string& path : {faulty.path.string(), fixture("claim_837p.x12"), fixture("unselected_sets.x12"),
                                    fixture("envelope.x12")}) {
        for (int validate : {1, 0}) {
            SCOPED_TRACE(path + (validate ? " validated" : " not validated"));
            const Described a = road(path, validate), b = wholeFileFirst(path, validate);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.errorEvents, b.errorEvents);
            EXPECT_EQ(a.segments, b.segments);
        }
    }
    // the faulty file does show what it was built to show
    const Described d = road(faulty.path.string(), 1);
    auto shows = [&](const std::string& text) {
        return std::any_of(d.errorEvents.begin(), d.errorEvents.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("ST02: Duplicate TranSet Control Number"));
    EXPECT_TRUE(shows("SE01: Incorrect Segment Count"));
    EXPECT_TRUE(shows("Unable to identify this Segment ID Code as typed"));
    EXPECT_TRUE(shows("Interchange Control Trailer Not Found"));
    EXPECT_TRUE(shows("GE01"));
}

}  // namespace
}  // namespace velmora
