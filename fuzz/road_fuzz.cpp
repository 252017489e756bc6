// libFuzzer entry point over the whole road of one file, as the window
// drives it: the head check, the flat segment list, and the road of parse,
// validation and description on one thread and on a pool. The two roads
// must agree on every field of every node, on the error and header rows and
// their order, on the messages and beeps, and on the segments parsed; the
// bar must only go forward. Any disagreement aborts.
//
// What the input's bytes are, they are to both roads alike; a hash of them
// picks what else varies: the checks (ValidateSyntax and ValidateTranSet,
// each off for some inputs) and which road keeps its captions packed (the
// other keeps them as written), so that packed captions are read back
// against plain ones on every input.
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

// What varies besides the bytes, picked by a hash of them.
struct Variant {
    int validateSyntax = 1, validateTranSet = 1;
    bool packOnOne = true;  // the one-thread road packs its captions, the pool's not; or the reverse
};

Variant variantOf(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    Variant v;
    // both checks on for five inputs in eight; each off alone, and both, for one in eight
    const unsigned checks = h % 8;
    v.validateSyntax = checks == 1 || checks == 3 ? 0 : 1;
    v.validateTranSet = checks == 2 || checks == 3 ? 0 : 1;
    v.packOnOne = (h >> 8) & 1;
    return v;
}

// What one road made of the input.
struct Outcome {
    std::string fields;                   // every field of every node
    std::vector<std::string> errorRows;   // in the order their event fired
    std::vector<std::string> headerRows;  // likewise
    std::vector<std::string> messages;    // what the user was told, and the beeps, in order
    std::string raised;                   // an error the road raised to its caller
    long segments = 0;
    bool parsed = false, described = false;
    unsigned threads = 0;
};

// How often the pool road kept its result and how often it fell back.
struct Tally {
    std::atomic<long> roads{0}, onPool{0}, fellBack{0}, checksOff{0};
    ~Tally() {
        if (roads)
            std::fprintf(stderr,
                         "road_fuzz: %ld inputs on the road: %ld finished on the pool, %ld fell back; "
                         "%ld with a check off\n",
                         roads.load(), onPool.load(), fellBack.load(), checksOff.load());
    }
} tally;

// where the flat list's texts are summed, so that every byte is read
volatile unsigned textSum = 0;

const Variant* current = nullptr;  // for the report of a disagreement

[[noreturn]] void disagree(const char* what) {
    if (current)
        std::fprintf(stderr, "road_fuzz: ValidateSyntax=%d ValidateTranSet=%d captions packed on the %s road\n",
                     current->validateSyntax, current->validateTranSet, current->packOnOne ? "one-thread" : "pool");
    std::fprintf(stderr, "road_fuzz: %s\n", what);
    __builtin_trap();
}

// Keeps what the road tells the user.
class Recorder : public Notifier {
public:
    explicit Recorder(std::vector<std::string>& to) : to_(to) {}
    void message(const std::string& text, const std::string& title) override { to_.push_back(title + ": " + text); }
    void beep() override { to_.push_back("(beep)"); }

private:
    std::vector<std::string>& to_;
};

Outcome road(const std::shared_ptr<const ByteBuffer>& file, const std::string& version, const Variant& variant,
             unsigned threads, bool packCaptions) {
    Outcome out;
    Recorder told(out.messages);
    ParseContext ctx(told);
    ctx.X12Version = version;
    ctx.settings.ValidateSyntax = variant.validateSyntax;
    ctx.settings.ValidateTranSet = variant.validateTranSet;
    ctx.reader.preload(file);
    uint64_t bar = 0;
    ctx.reader.progress = [&bar](uint64_t done, uint64_t total) {
        if (total != 1000 || done > total) disagree("the bar is not one bar of 1000 steps");
        if (done < bar) disagree("the bar went back");
        bar = done;
    };
    colRecordNodes nodes;
    const auto row = [&nodes](std::vector<std::string>& rows) {
        return [&nodes, &rows](clsRecordNode& n) {
            rows.push_back(n.Key().str() + " " + nodes.parentHeader(n.Key()).str() + " " + nodes.caption(n));
        };
    };
    nodes.ErrorNodeAdded = row(out.errorRows);
    nodes.HeaderNodeAdded = row(out.headerRows);
    RoadOptions options;
    options.threads = threads;
    options.packCaptions = packCaptions;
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
    const Variant variant = variantOf(data, size);
    current = &variant;
    const Outcome one = road(file, version, variant, 1, variant.packOnOne);
    const Outcome pool = road(file, version, variant, kPoolThreads, !variant.packOnOne);
    ++tally.roads;
    ++(pool.threads == kPoolThreads ? tally.onPool : tally.fellBack);
    if (!variant.validateSyntax || !variant.validateTranSet) ++tally.checksOff;
    if (one.segments != pool.segments) disagree("the roads parsed different numbers of segments");
    if (one.parsed != pool.parsed || one.described != pool.described) disagree("one road parsed or described, the other not");
    if (one.raised != pool.raised) disagree("the roads raised different errors");
    if (one.messages != pool.messages) disagree("the roads told the user different things");
    if (one.errorRows != pool.errorRows) disagree("the roads gave different error rows");
    if (one.headerRows != pool.headerRows) disagree("the roads gave different header rows");
    if (one.fields != pool.fields) disagree("the roads gave different nodes");
    current = nullptr;
    return 0;
}
