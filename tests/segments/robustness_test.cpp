/*
 * Feeds the reader files and damaged text and expects it to end normally. One test runs the dump
 * program on each fixture and looks at its exit status alone. The other edits a small interchange
 * at random, parses the result with syntax checks off and on, and compares the listed texts with
 * the record count.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

TEST(Robustness, DumpToolSurvivesEveryFixture) {
    int seen = 0;
    for (auto& entry : std::filesystem::directory_iterator(VELMORA_FIXTURES)) {
        if (!entry.is_regular_file()) continue;
        std::string cmd = std::string(VELMORA_DUMP) + " '" + entry.path().string() + "' > /dev/null 2>&1";
        int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << entry.path();
        EXPECT_EQ(WEXITSTATUS(rc), 0) << entry.path();
        ++seen;
    }
    // Keeps the test from passing on an almost empty folder.
    EXPECT_GT(seen, 10);
}

TEST(Robustness, RandomMutationsNeverCrashOrHang) {
    const std::string base = interchange({"GS*HS*SENDER*RECEIVER*20070315*1230*1*X*004010X092A1", "ST*270*0001",
                                          "BHT*0022*13*10001234*20070315*1319", "HL*1**20*1", "HL*2*1*21*1",
                                          "HL*3*2*22*0", "SE*6*0001", "GE*1*1", "TA1*000000905*070315*1230*A*000"});
    const std::string alphabet = "*:~\r\nHLSTGEIA0123456789 -";
    // A fixed seed repeats the same random numbers in every run.
    std::mt19937 rng(20261212);
    auto start = std::chrono::steady_clock::now();
    int runs = 0;
    for (; runs < 3000; ++runs) {
        std::string s = base;
        int edits = 1 + static_cast<int>(rng() % 4);
        // The empty test keeps the modulo below from dividing by zero.
        for (int e = 0; e < edits && !s.empty(); ++e) {
            size_t at = rng() % s.size();
            switch (rng() % 4) {
                case 0: s.erase(at, 1 + rng() % 8); break;
                case 1: s.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                case 2: s[at] = static_cast<char>(rng() % 256); break;
                case 3: s.insert(at, s.substr(rng() % s.size(), rng() % 40)); break;
            }
        }
        for (int syntax : {0, 1}) {
            std::unique_ptr<Parsed> p;
            ASSERT_NO_THROW(p = parseText(s, syntax)) << s;
            colRecordStrings texts;
            p->isa->fncGET_RECORD_STRINGS(texts);
            EXPECT_LE(texts.Count(), p->isa->fncRecordCount());
        }
        // Slow machines may stop early, but more than 500 runs must be done.
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) break;
    }
    EXPECT_GT(runs, 500);
}
