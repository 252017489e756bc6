// Find, Replace All, upper case and the segment-ID list over every segment
// of a file, as the Segment Detail tab runs them.
// usage: velmora-bench-find FILE [TEXT]
//   TEXT defaults to a text that no segment holds, so every search walks the
//   whole list.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "reader/segment_reader.h"
#include "ui/segment_detail/segment_clip.h"
#include "ui/segment_detail/segment_search.h"

using namespace velmora;
using namespace velmora::ui;
using Clock = std::chrono::steady_clock;

namespace {
// The best of three runs, in seconds.
double best(const std::function<void()>& job) {
    double b = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto t0 = Clock::now();
        job();
        b = std::min(b, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return b;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-bench-find FILE [TEXT]\n");
        return 2;
    }
    const std::string text = argc > 2 ? argv[2] : "ZQXJ NOWHERE";
    Delimiters d;
    const auto t0 = Clock::now();
    colRecords records = fncReadFileRecords(argv[1], d);
    const double read = std::chrono::duration<double>(Clock::now() - t0).count();
    const long n = records.Count();
    std::printf("file: %s, %ld segments, read in %.3f s\n", argv[1], n, read);
    std::printf("search text: \"%s\"\n\n", text.c_str());

    long hit = 0;
    auto report = [&](const char* what, double seconds) {
        std::printf("%-44s %8.3f s\n", what, seconds);
    };
    const SegmentQuery exact(text, true, d.element);
    const SegmentQuery anyCase(text, false, d.element);
    SegmentQuery filtered(text, false, d.element);
    filtered.onlyIn("nm1");
    report("Find, Match Case on (first to last)", best([&] { hit = findNext(records, exact, 1); }));
    std::printf("  first hit: %ld\n", hit);
    report("Find, Match Case off (first to last)", best([&] { hit = findNext(records, anyCase, 1); }));
    std::printf("  first hit: %ld\n", hit);
    report("Find in segment NM1, Match Case off", best([&] { hit = findNext(records, filtered, 1); }));
    report("Find Previous, Match Case off (last to first)", best([&] { hit = findPrevious(records, anyCase, n); }));
    long ids = 0;
    report("Segment IDs for the Search dialog", best([&] { ids = static_cast<long>(distinctSegmentIds(records, d.element).size()); }));
    std::printf("  distinct IDs: %ld\n", ids);
    long changed = 0;
    // The text by itself: every segment that holds it is rebuilt, none changes.
    report("Replace All, the text by itself", best([&] { changed = replaceAll(records, anyCase, anyCase.text); }));
    report("Convert to Upper Case, nothing to change", best([&] { changed = upperCaseAll(records); }));
    size_t bytes = 0;
    report("Copy All Segments (joining the texts)", best([&] { bytes = joinSegments(records, 1, n).size(); }));
    std::printf("  %zu bytes, %ld changed\n", bytes, changed);
    return 0;
}
