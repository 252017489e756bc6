// Reads every segment of a file into the flat list and compares the time
// with a plain byte scan of the same file.
// usage: velmora-bench-reader FILE
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "reader/segment_reader.h"

using namespace velmora;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    if (argc < 2) { std::fprintf(stderr, "usage: velmora-bench-reader FILE\n"); return 2; }
    std::string path = argv[1];
    double best_scan = 1e9, best_read = 1e9;
    size_t bytes = 0, terms = 0;
    long segs = 0;
    for (int run = 0; run < 3; ++run) {
        auto t0 = Clock::now();
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string buf(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        // the plain byte scan: read the file, count terminators
        terms = 0;
        for (char c : buf) terms += (c == '~');
        bytes = buf.size();
        best_scan = std::min(best_scan, std::chrono::duration<double>(Clock::now() - t0).count());

        auto t1 = Clock::now();
        Delimiters d;
        colRecords recs = fncReadFileRecords(path, d);
        segs = recs.Count();
        best_read = std::min(best_read, std::chrono::duration<double>(Clock::now() - t1).count());
    }
    double mb = bytes / 1e6;
    std::printf("file: %.1f MB, %zu terminators, %ld segments\n", mb, terms, segs);
    std::printf("byte scan: %.3f s (%.0f MB/s)\n", best_scan, mb / best_scan);
    std::printf("reader:    %.3f s (%.0f MB/s), %.2fx the byte scan\n", best_read, mb / best_read, best_read / best_scan);
    return 0;
}
