// libFuzzer entry point over the whole road of one file, as the window
// drives it: the head check, the flat segment list, and the road of parse,
// validation and description on one thread and on a pool, with captions
// packed and read back for every node. The two roads must agree on every
// field of every node, on the error rows and their order, and on the
// segments parsed; the bar must only go forward. Any disagreement aborts.
//
// Build (clang): cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
//   -DVELMORA_FUZZ=ON -DVELMORA_BUILD_UI=OFF -DVELMORA_BUILD_TESTS=OFF && ninja -C build-fuzz velmora-road-fuzz
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/errors.h"
#include "core/node_dump.h"
#include "core/nodes.h"
#include "core/record_strings.h"
#include "reader/parse_context.h"
#include "reader/segment_reader.h"
#include "road/road.h"

namespace {

using namespace velmora;

// Larger inputs teach little more and slow every run down.
constexpr size_t kMaxInput = 64 * 1024;
constexpr unsigned kPoolThreads = 3;
// No such file: the road reads the preloaded bytes, never a file.
const std::string kPath = "/nonexistent/velmora-fuzz-input.x12";

// What one road made of the input.
struct Outcome {
    std::string fields;                   // every field of every node
    std::vector<std::string> errorRows;   // in the order their event fired
    std::string raised;                   // an error the road raised to its caller
    long segments = 0;
    bool parsed = false, described = false;
    unsigned threads = 0;
};

// How often the pool road kept its result and how often it fell back.
struct Tally {
    std::atomic<long> roads{0}, onPool{0}, fellBack{0};
    ~Tally() {
        if (roads)
            std::fprintf(stderr, "road_fuzz: %ld inputs on the road: %ld finished on the pool, %ld fell back\n",
                         roads.load(), onPool.load(), fellBack.load());
    }
} tally;

// where the flat list's texts are summed, so that every byte is read
volatile unsigned textSum = 0;

[[noreturn]] void disagree(const char* what) {
    std::fprintf(stderr, "road_fuzz: %s\n", what);
    __builtin_trap();
}

Outcome road(const std::shared_ptr<const ByteBuffer>& file, const std::string& version, unsigned threads) {
    Outcome out;
    SilentNotifier quiet;
    ParseContext ctx(quiet);
    ctx.X12Version = version;
    ctx.settings.ValidateSyntax = 1;
    ctx.settings.ValidateTranSet = 1;
    ctx.reader.preload(file);
    uint64_t bar = 0;
    ctx.reader.progress = [&bar](uint64_t done, uint64_t total) {
        if (total != 1000 || done > total) disagree("the bar is not one bar of 1000 steps");
        if (done < bar) disagree("the bar went back");
        bar = done;
    };
    colRecordNodes nodes;
    nodes.ErrorNodeAdded = [&nodes, &out](clsRecordNode& n) {
        out.errorRows.push_back(n.Key().str() + " " + nodes.parentHeader(n.Key()).str() + " " + n.Description);
    };
    RoadOptions options;
    options.threads = threads;
    options.packCaptions = true;
    try {
        const RoadResult r = runRoad(ctx, kPath, nodes, options);
        out.segments = r.segmentsParsed;
        out.parsed = r.parsed;
        out.described = r.described;
        out.threads = r.threads;
    } catch (const VelmoraError& e) {
        out.raised = std::to_string(e.number()) + " " + e.source() + ": " + e.description();
    }
    out.fields = dumpNodeFields(nodes);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    // exactly the input's bytes, so that a read past its end is seen
    auto file = std::make_shared<ByteBuffer>();
    file->bytes.reset(new char[size]);
    if (size) std::memcpy(file->bytes.get(), data, size);
    file->size = size;

    // the head check, as the window makes it before anything else
    const std::string head = fncFileHead(file->view());
    const std::string version = fncGetISAVersion(head);

    // the flat segment list, read for every file; every byte of every text is read
    {
        Delimiters delims;
        const colRecords list = fncReadFileRecords(file, delims);
        unsigned sum = 0;
        for (std::string_view text : list)
            for (char c : text) sum += static_cast<unsigned char>(c);
        textSum = sum;
    }

    // the road runs on the versions the program parses
    if (version != "00401" && version != "00501") return 0;
    const Outcome one = road(file, version, 1);
    const Outcome pool = road(file, version, kPoolThreads);
    ++tally.roads;
    ++(pool.threads == kPoolThreads ? tally.onPool : tally.fellBack);
    if (one.segments != pool.segments) disagree("the roads parsed different numbers of segments");
    if (one.parsed != pool.parsed || one.described != pool.described) disagree("one road parsed or described, the other not");
    if (one.raised != pool.raised) disagree("the roads raised different errors");
    if (one.errorRows != pool.errorRows) disagree("the roads gave different error rows");
    if (one.fields != pool.fields) disagree("the roads gave different nodes");
    return 0;
}
