// The road of one file, stage by stage, on a generated interchange: a plain
// byte scan, the reader's flat list, the parse with its element and order
// checks, the validation, the description into the node store, and the whole
// road as the window runs it (its sets on a thread per core), with the peak
// memory over the file size, and the whole road with its sets on one thread.
// usage: velmora-bench-road 837P|837I|835 SIZE_MB [FILE] [--claims N]
//   FILE (default /tmp/velmora-bench-KIND-SIZE[-N].x12) is written first, of
//   N claims a transaction set (200 unless given; 1: a set per claim), and
//   removed after, unless it existed already.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/nodes.h"
#include "generate.h"
#include "reader/segment_reader.h"
#include "road/road.h"
#include "segments/envelope/segISA.h"
#include "validators/vldVALIDATOR.h"

using namespace velmora;
using namespace velmora::bench;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(const std::function<void()>& job) {
    const auto t0 = Clock::now();
    job();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The process's peak resident size so far, in bytes (VmHWM).
double peakBytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) * 1024.0;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) * 1024.0;
}

// Starts the peak over from the present resident size, where the system allows it.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void row(const char* name, double mb, double s) {
    std::printf("%-22s %8.3f s %9.1f MB/s\n", name, s, s > 0 ? mb / s : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    Kind kind;
    int claimsPerSet = kClaimsPerSet;
    bool bad = false;
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i)
        if (!claimsOption(argc, argv, i, claimsPerSet, bad)) plain.emplace_back(argv[i]);
    if (bad || plain.size() < 2 || plain.size() > 3 || !kindFromName(plain[0], kind)) {
        std::fprintf(stderr, "usage: velmora-bench-road 837P|837I|835 SIZE_MB [FILE] [--claims N]\n");
        return 2;
    }
    const double sizeMB = std::atof(plain[1].c_str());
    const std::string shape = claimsPerSet == kClaimsPerSet ? "" : "-" + std::to_string(claimsPerSet);
    const std::string path =
        plain.size() > 2 ? plain[2] : "/tmp/velmora-bench-" + std::string(kindName(kind)) + "-" + plain[1] + shape + ".x12";
    const bool existed = std::ifstream(path).good();
    if (!existed && !writeInterchange(kind, path, sizeMB, claimsPerSet).ok) {
        std::perror(path.c_str());
        return 1;
    }
    const std::string head = readFileHead(path);
    const std::string version = fncGetISAVersion(head);

    // The whole road first, from a fresh process, so that its peak is its own.
    resetPeak();
    const double baseline = peakBytes();
    long segments = 0, nodeCount = 0;
    unsigned threads = 0;
    double road = 0, teardown = 0;
    {
        auto nodes = std::make_unique<colRecordNodes>();
        road = seconds([&] {
            ParseContext ctx;
            ctx.X12Version = version;
            const RoadResult r = parseValidateDescribe(ctx, path, *nodes);
            segments = r.segmentsParsed;
            threads = r.threads;
        });
        nodeCount = nodes->Count();
        teardown = seconds([&] { nodes.reset(); });
    }
    const double peak = peakBytes() - baseline;

    const double oneThread = seconds([&] {
        ParseContext ctx;
        ctx.X12Version = version;
        colRecordNodes nodes;
        runRoad(ctx, path, nodes, RoadOptions{1});
    });

    // A plain byte scan: read the file, count terminators.
    auto readAndCount = [](std::ifstream& in, std::string& buf) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        size_t n = 0;
        for (char c : buf) n += (c == '~');
        return n;
    };
    size_t bytes = 0, terms = 0;
    const double scan = seconds([&] {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string buf(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        terms = readAndCount(in, buf);
        bytes = buf.size();
    });
    const double mb = static_cast<double>(bytes) / 1e6;
    // The same scan into a buffer already written once, so that it costs no
    // page the first time: the plain scan above reads into memory the heap
    // happens to have (a 10 MB file's buffer) or into a fresh mapping (a
    // file of 50 MB or more), and this one is the same at every size.
    double warmScan = 0;
    {
        std::string buf(bytes, '\0');
        size_t warmTerms = 0;
        warmScan = seconds([&] {
            std::ifstream in(path, std::ios::binary);
            warmTerms = readAndCount(in, buf);
        });
        if (warmTerms != terms) std::fprintf(stderr, "%s: the two scans counted differently\n", path.c_str());
    }

    long records = 0;
    const double reader = seconds([&] {
        Delimiters d;
        records = fncReadFileRecords(path, d).Count();
    });

    // The stages one by one on one parse.
    ParseContext ctx;
    ctx.X12Version = version;
    std::unique_ptr<segISA> isa;
    const double parse = seconds([&] { isa = fncReadFile(ctx, path); });
    if (!isa) { std::fprintf(stderr, "%s: not read\n", path.c_str()); return 1; }
    const double validate = seconds([&] {
        vldVALIDATOR v;
        v.X12Version = version;
        v.fncValidateFullFile(*isa, false);
    });
    colRecordNodes nodes;
    const double describe = seconds([&] { isa->fncCreateNodeInfo(nodes, ""); });
    const double release = seconds([&] { isa.reset(); });

    std::printf("%s, %.1f MB, %zu terminators, %ld segments read, %ld parsed, %ld nodes\n", kindName(kind), mb, terms,
                records, segments, nodeCount);
    row("byte scan", mb, scan);
    row("byte scan, warm buffer", mb, warmScan);
    row("reader", mb, reader);
    row("parse with checks", mb, parse);
    row("validation", mb, validate);
    row("description", mb, describe);
    row("release of the parse", mb, release);
    row("whole road", mb, road);
    row("whole road, 1 thread", mb, oneThread);
    row("node store teardown", mb, teardown);
    std::printf("whole road / byte scan: %.1fx the time (sets on %u threads)\n", scan > 0 ? road / scan : 0.0, threads);
    std::printf("whole road / byte scan into a warm buffer: %.1fx the time\n", warmScan > 0 ? road / warmScan : 0.0);
    std::printf("peak memory: %.1f MB, %.2fx the file\n", peak / 1e6, bytes ? peak / static_cast<double>(bytes) : 0.0);
    if (!existed) std::remove(path.c_str());
    return 0;
}
