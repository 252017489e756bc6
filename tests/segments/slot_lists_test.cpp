// A loop lists and counts its children through the slots its class
// registered, kept once per class for the whole program: every segment of a
// file is listed once and counted once, on whichever thread it was parsed
// and whatever loops of other sets that thread parsed before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "segments/envelope/segISA.h"
#include "support/fixtures.h"

using namespace velmora;
using namespace velmora::test;

namespace {

struct Listing {
    std::vector<std::string> texts;  // sorted
    long count = 0;
};

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '~' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
    while (!s.empty() && (s.front() == '\r' || s.front() == '\n')) s.erase(0, 1);
    return s;
}

Listing listed(const std::string& path) {
    SilentNotifier quiet;
    ParseContext ctx(quiet);
    ctx.X12Version = fncGetISAVersion(readFileHead(path));
    Listing l;
    std::unique_ptr<segISA> isa = fncReadFile(ctx, path);
    if (!isa) return l;
    colRecordStrings texts;
    isa->fncGET_RECORD_STRINGS(texts);
    for (const clsRecordString& t : texts) l.texts.push_back(trimmed(t.Record));
    std::sort(l.texts.begin(), l.texts.end());
    l.count = isa->fncRecordCount();
    return l;
}

// The file's segments, sorted.
std::vector<std::string> segmentsOf(const std::string& path) {
    std::vector<std::string> out;
    const std::string bytes = readBytes(path);
    size_t from = 0;
    for (size_t at = bytes.find('~'); at != std::string::npos; from = at + 1, at = bytes.find('~', from))
        if (std::string s = trimmed(bytes.substr(from, at - from)); !s.empty()) out.push_back(s);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(SlotLists, EverySegmentListedOnceOnAnyThread) {
    const std::vector<std::string> files{
        "claim_837p.x12",        "claim_837i.x12",           "claim_837d.x12",         "remit835.x12",
        "eligibility_270.x12",   "eligibility_271.x12",      "claim_status_276.x12",   "claim_status_277.x12",
        "services_review_278.x12", "review_response_278.x12", "834_clean.x12",          "ack_997.x12",
        "home_health_837p.x12",  "service_lines_837i.x12",   "other_subscriber_837d.x12", "providers_837p.x12"};
    std::vector<Listing> first;
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        first.push_back(listed(fixture(f)));
        const std::vector<std::string> segments = segmentsOf(fixture(f));
        EXPECT_EQ(first.back().texts, segments);
        EXPECT_EQ(first.back().count, static_cast<long>(segments.size()));
    }
    // the same files on threads of their own, each starting elsewhere in the list
    constexpr size_t kThreads = 4;
    std::vector<std::vector<Listing>> seen(kThreads, std::vector<Listing>(files.size()));
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (size_t k = 0; k < files.size(); ++k) {
                const size_t i = (k + t * 5) % files.size();
                seen[t][i] = listed(fixture(files[i]));
            }
        });
    for (std::thread& th : threads) th.join();
    for (size_t t = 0; t < kThreads; ++t)
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(seen[t][i].texts, first[i].texts) << files[i] << " on thread " << t;
            EXPECT_EQ(seen[t][i].count, first[i].count) << files[i] << " on thread " << t;
        }
}
