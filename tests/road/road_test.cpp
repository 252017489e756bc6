#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "core/file_fill.h"
#include "core/node_dump.h"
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
    std::vector<std::string> messages;
    long segments = 0;
    unsigned threads = 0;
};

// The messages a road gives the user, in order.
class RecordingNotifier : public Notifier {
public:
    explicit RecordingNotifier(std::vector<std::string>& said) : said_(said) {}
    void message(const std::string& text, const std::string& title) override { said_.push_back(title + ": " + text); }
    void beep() override { said_.push_back("beep"); }

private:
    std::vector<std::string>& said_;
};

void listen(colRecordNodes& nodes, Described& d) {
    nodes.ErrorNodeAdded = [&nodes, &d](clsRecordNode& n) {
        d.errorEvents.push_back(n.Key().str() + " " + nodes.parentHeader(n.Key()).str() + " " + n.Description);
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
    d.text = dumpNodeFields(nodes);
    d.segments = r.segmentsParsed;
    return d;
}

// The road on a given number of threads (0: one per core).
// The bytes of a file, handed over at once while a thread reads them in a
// few segments at a time.
std::shared_ptr<const ByteBuffer> arrivingSlowly(const std::string& path) {
    const auto size = static_cast<size_t>(std::filesystem::file_size(path));
    auto file = std::make_shared<ByteBuffer>();
    file->size = size;
    file->bytes.reset(new char[size + 1]);
    file->fill = std::make_unique<FileFill>(std::make_unique<std::ifstream>(path, std::ios::binary),
                                            file->bytes.get(), size, 61);
    return file;
}

// arriving: the file's bytes are handed over while a thread still reads them in
Described roadOn(const std::string& path, int syntax, int validate, unsigned threads, bool arriving = false) {
    Described d;
    RecordingNotifier notifier(d.messages);
    ParseContext ctx(notifier);
    if (arriving) ctx.reader.preload(arrivingSlowly(path));
    ctx.settings.ValidateSyntax = syntax;
    ctx.settings.ValidateTranSet = validate;
    colRecordNodes nodes;
    listen(nodes, d);
    RoadOptions options;
    options.threads = threads;
    const RoadResult r = runRoad(ctx, path, nodes, options);
    d.text = dumpNodeFields(nodes);
    d.segments = r.segmentsParsed;
    d.threads = r.threads;
    return d;
}

void expectSame(const Described& a, const Described& b) {
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.errorEvents, b.errorEvents);
    EXPECT_EQ(a.messages, b.messages);
    EXPECT_EQ(a.segments, b.segments);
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
    d.text = dumpNodeFields(nodes);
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
    // small groups, whose sets share blocks of nodes, each group's a part
    const test::TempFile groups(bench::hostileInterchange(bench::Hostile::SmallGroups, 300), "velmora_set_by_set");
    // sets large enough to be finished beside the parse, on another thread
    // and sets of one claim each, which share their blocks of nodes
    for (auto kind : {bench::Kind::Professional837, bench::Kind::Remittance835})
        for (int claims : {bench::kClaimsPerSet, 1}) {
            SCOPED_TRACE(std::string(bench::kindName(kind)) + " of " + std::to_string(claims) + " claims a set");
            const test::TempFile generated("", "velmora_set_by_set_generated");
            ASSERT_TRUE(bench::writeInterchange(kind, generated.path.string(), 0.6, claims).ok);
            const Described a = road(generated.path.string(), 1), b = wholeFileFirst(generated.path.string(), 1);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.errorEvents, b.errorEvents);
            EXPECT_EQ(a.segments, b.segments);
        }
    for (const std::string& path : {faulty.path.string(), groups.path.string(), fixture("claim_837p.x12"),
                                    fixture("unselected_sets.x12"), fixture("envelope.x12")}) {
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

// Many small claim sets in two groups, whose control numbers repeat within
// a group and across the groups, so that the duplicate findings hang on the
// order of the sets in the file.
std::string manySmallSets() {
    const std::string file = readBytes(fixture("claim_837p.x12"));
    const std::string isa = file.substr(0, file.find('\n') + 1);
    const std::string gs = linesOf(file, "GS*", "GS*");
    const std::string set = linesOf(file, "ST*", "SE*");
    // the set's control number stands at the end of its ST and of its SE
    auto numbered = [&](int n) {
        std::string s = set;
        const std::string number = std::to_string(1000 + n % 37);
        for (size_t line : {size_t{0}, s.rfind("\nSE*") + 1}) {
            const size_t end = s.find('~', line), start = s.rfind('*', end) + 1;
            s.replace(start, end - start, number);
        }
        return s;
    };
    std::string out = isa + gs;
    for (int i = 0; i < 120; ++i) out += numbered(i);
    out += "GE*120*201~\n";
    std::string second = gs;
    second.replace(second.find("*201*"), 5, "*202*");
    out += second;
    for (int i = 0; i < 80; ++i) out += numbered(i * 3);
    return out + "GE*80*202~\nIEA*2*000000905~\n";
}

// The same claim file with a segment after a set's SE that no loop takes:
// the parse of the whole file ends there, so the sets cannot be read apart.
std::string setEndingEarly() {
    std::string file = readBytes(fixture("claim_837p.x12"));
    const size_t se = file.find("\nSE*");
    file.insert(file.find('\n', se + 1) + 1, "ZZZ*1~\n");
    return file;
}

TEST(RoadOnThreads, SameNodesEventsAndMessagesAsOnOneThread) {
    const test::TempFile faulty(faultyInterchange(), "velmora_threads_faulty");
    const test::TempFile small(manySmallSets(), "velmora_threads_small");
    const test::TempFile early(setEndingEarly(), "velmora_threads_early");
    struct Case {
        std::string path;
        bool onThreads;  // the sets stand apart, so the many-thread road runs
    };
    const test::TempFile groups(bench::hostileInterchange(bench::Hostile::SmallGroups, 300), "velmora_threads_groups");
    std::vector<Case> cases = {{faulty.path.string(), true},
                               {small.path.string(), true},
                               {early.path.string(), false},
                               {groups.path.string(), true}};
    std::vector<std::unique_ptr<test::TempFile>> generated;
    for (auto kind : {bench::Kind::Professional837, bench::Kind::Institutional837, bench::Kind::Remittance835})
        for (int claims : {bench::kClaimsPerSet, 1}) {  // a set per claim: many sets to a run
            generated.push_back(std::make_unique<test::TempFile>("", "velmora_threads_generated"));
            ASSERT_TRUE(bench::writeInterchange(kind, generated.back()->path.string(), 0.4, claims).ok);
            cases.push_back({generated.back()->path.string(), true});
        }
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_FIXTURES))
        if (entry.is_regular_file()) cases.push_back({entry.path().string(), false});
    // a segment no loop of the set takes, after unidentified ones: the
    // envelope's loops are no loops of the set on either road
    for (const char* name : {"repro/road-one-thread-nte-after-unidentified.x12", "repro/road-one-thread-mixed-sets.x12"})
        cases.push_back({fixture(name), false});
    for (const Case& c : cases)
        for (int syntax : {1, 0})
            for (int validate : {1, 0}) {
                SCOPED_TRACE(c.path + " syntax " + std::to_string(syntax) + " validate " + std::to_string(validate));
                const Described many = roadOn(c.path, syntax, validate, 4), one = roadOn(c.path, syntax, validate, 1);
                expectSame(many, one);
                EXPECT_EQ(one.threads, 1u);
                if (c.onThreads) EXPECT_EQ(many.threads, 4u);
            }
    // the files made for it show what they were made to show
    const Described d = roadOn(small.path.string(), 1, 1, 4);
    EXPECT_EQ(std::count_if(d.errorEvents.begin(), d.errorEvents.end(),
                            [](const std::string& e) { return e.find("Duplicate TranSet Control Number") != std::string::npos; }),
              120 - 37 + 80 - 37);
    const Described e = roadOn(early.path.string(), 1, 1, 4);
    EXPECT_TRUE(std::any_of(e.errorEvents.begin(), e.errorEvents.end(),
                            [](const std::string& r) { return r.find("Unable to identify") != std::string::npos; }));
}

// A file worked on while its bytes still arrive gives what the same file
// read whole gives, on the pool and on one thread, where the sets stand
// apart and where they do not (the road on one thread then reads the bytes
// the pool's road had).
TEST(RoadOnThreads, AFileStillArrivingReadsAsOneReadWhole) {
    const test::TempFile small(manySmallSets(), "velmora_arriving_small");
    const test::TempFile early(setEndingEarly(), "velmora_arriving_early");
    const test::TempFile generated("", "velmora_arriving_generated");
    ASSERT_TRUE(bench::writeInterchange(bench::Kind::Remittance835, generated.path.string(), 0.4, 1).ok);
    std::vector<std::string> paths = {small.path.string(), early.path.string(), generated.path.string()};
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_FIXTURES))
        if (entry.is_regular_file()) paths.push_back(entry.path().string());
    for (const std::string& path : paths)
        for (unsigned threads : {4u, 1u}) {
            SCOPED_TRACE(path + " threads " + std::to_string(threads));
            expectSame(roadOn(path, 1, 1, threads, true), roadOn(path, 1, 1, threads));
        }
}

// Captions packed in the store read as the captions made, and take no
// room of their own in the nodes: only error rows keep theirs.
TEST(RoadCaptions, PackedCaptionsReadAsTheCaptionsMade) {
    const test::TempFile faulty(faultyInterchange(), "velmora_captions_faulty");
    const test::TempFile generated("", "velmora_captions_generated");
    ASSERT_TRUE(bench::writeInterchange(bench::Kind::Institutional837, generated.path.string(), 0.5).ok);
    for (const std::string& path : {faulty.path.string(), generated.path.string(), fixture("claim_837p.x12")})
        for (unsigned threads : {4u, 1u}) {
            SCOPED_TRACE(path + " on " + std::to_string(threads));
            std::string fields[2];
            for (bool pack : {true, false}) {
                ParseContext ctx;
                ctx.settings.ValidateTranSet = 1;
                colRecordNodes nodes;
                RoadOptions options;
                options.threads = threads;
                options.packCaptions = pack;
                runRoad(ctx, path, nodes, options);
                fields[pack] = dumpNodeFields(nodes);
                long packed = 0;
                for (const clsRecordNode* n : nodes) {
                    if (!pack || !colRecordNodes::packedCaption(n->NodeType())) continue;
                    EXPECT_TRUE(n->Description.empty()) << n->Key();
                    packed += !nodes.caption(*n).empty();
                }
                if (pack) EXPECT_GT(packed, 10);
            }
            EXPECT_EQ(fields[true], fields[false]);
        }
}

// Files whose sets do not all stand apart, found by the fuzzer and by users:
// the pool road must let go of every set it handed out before anything of
// the parse goes, then give what the road on one thread gives.
TEST(RoadOnThreads, FilesThatFallBackReadAsOnOneThread) {
    const std::filesystem::path repro = std::filesystem::path(VELMORA_FIXTURES) / "repro";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(repro)) {
        const std::string path = entry.path().string();
        ++files;
        for (int validate : {1, 0}) {
            SCOPED_TRACE(path + " validate " + std::to_string(validate));
            const Described one = roadOn(path, 1, validate, 1);
            for (unsigned threads : {2u, 8u}) expectSame(roadOn(path, 1, validate, threads), one);
        }
    }
    EXPECT_GE(files, 6u);
}

// The start of a loop out of place shows the findings of the loop that
// carries its body on, also where that loop joins a level described (and
// let go of) before the start is reached: a level naming an earlier parent.
TEST(RoadOnThreads, CarriedStartKeepsItsFindingsWhereverItsCarrierStands) {
    const std::string path = (std::filesystem::path(VELMORA_FIXTURES) / "repro" / "road-carried-start-in-later-level.x12").string();
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        const Described d = roadOn(path, 1, 1, threads);
        const size_t start = d.text.find("|NM1*7\n|");
        ASSERT_NE(start, std::string::npos);
        const std::string after = d.text.substr(start);
        EXPECT_NE(after.find("|_Error NM1*Segment Out Of Order\n|"), std::string::npos);
        EXPECT_NE(after.find("|_Error NM101*Invalid Value\n|"), std::string::npos);
    }
}

// One-fault changes of the envelope, made of every fixture of a set: each GS,
// ST, SE, GE and IEA swapped with the segment after it, written twice over,
// and left out. Both roads read each alike; the parse reads on to the end of
// the file, but where the interchange's rules end it (an ST ahead of its GS,
// which a GS left out leaves too) or the IEA is the one left out; and where
// it reads on, no finding of the file as written is lost (but the set's
// own, where its ST is left out).
TEST(RoadOnThreads, EnvelopeFaultsReadAlikeAndReadOn) {
    enum Change { Swapped, Repeated, LeftOut };
    auto findings = [](const Described& d) {
        std::multiset<std::string> out;
        // (each row is "key parent text")
        for (const std::string& row : d.errorEvents) out.insert(row.substr(row.find(' ', row.find(' ') + 1) + 1));
        return out;
    };
    size_t variants = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_FIXTURES)) {
        if (!entry.is_regular_file()) continue;
        const std::string text = readBytes(entry.path().string());
        if (text.rfind("ISA*", 0) != 0 || text.size() < 106 || text[105] != '~' || text.find("GE*") == std::string::npos)
            continue;
        const std::vector<std::string> segs = test::splitSegments(text);
        const test::TempFile asWritten(test::joinSegments(segs), "velmora_envelope");
        const std::multiset<std::string> before = findings(roadOn(asWritten.path.string(), 1, 1, 1));
        const std::string ends = "<Error> L_ISA: Interchange Control Trailer Not Found";
        if (before.count(ends)) continue;  // (a file cut short, its IEA unread)
        for (size_t i = 1; i < segs.size(); ++i) {
            const std::string id = segs[i].substr(0, segs[i].find('*'));
            if (id != "GS" && id != "ST" && id != "SE" && id != "GE" && id != "IEA") continue;
            for (Change change : {Swapped, Repeated, LeftOut}) {
                std::vector<std::string> changed = segs;
                if (change == Swapped) {
                    if (i + 1 >= segs.size()) continue;
                    std::swap(changed[i], changed[i + 1]);
                } else if (change == Repeated) {
                    changed.insert(changed.begin() + static_cast<long>(i), segs[i]);
                } else {
                    changed.erase(changed.begin() + static_cast<long>(i));
                }
                SCOPED_TRACE(entry.path().filename().string() + " " + segs[i] + " change " + std::to_string(change));
                ++variants;
                const test::TempFile file(test::joinSegments(changed), "velmora_envelope");
                const Described one = roadOn(file.path.string(), 1, 1, 1);
                expectSame(roadOn(file.path.string(), 1, 1, 2), one);
                const std::multiset<std::string> after = findings(one);
                const bool ended = after.count(ends) != 0;
                const bool mayEnd = (id == "GS" && change != Repeated) || (id == "IEA" && change == LeftOut);
                if (ended) EXPECT_TRUE(mayEnd) << "the parse ended";
                if (ended || (id == "ST" && change == LeftOut)) continue;
                for (const std::string& f : before)
                    EXPECT_GE(after.count(f), before.count(f)) << "lost: " << f;
            }
        }
    }
    EXPECT_GT(variants, 300u);
}

// The bar only goes forward, also where the pool road gives up and the
// road on one thread reads the file again.
TEST(RoadProgress, TheBarNeverGoesBack) {
    const test::TempFile early(setEndingEarly(), "velmora_progress_early");
    for (const std::string& path : {(std::filesystem::path(VELMORA_FIXTURES) / "repro" / "progress-back.x12").string(),
                                    early.path.string(), fixture("claim_837p.x12")})
        for (unsigned threads : {1u, 4u}) {
            SCOPED_TRACE(path + " on " + std::to_string(threads));
            std::vector<uint64_t> bar;
            ParseContext ctx;
            ctx.settings.ValidateTranSet = 1;
            ctx.reader.progress = [&bar](uint64_t done, uint64_t total) {
                ASSERT_EQ(total, 1000u);
                bar.push_back(done);
            };
            colRecordNodes nodes;
            RoadOptions options;
            options.threads = threads;
            runRoad(ctx, path, nodes, options);
            ASSERT_FALSE(bar.empty());
            EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << testing::PrintToString(bar);
            EXPECT_EQ(bar.back(), 1000u);
        }
}

// A file full of segment IDs of its own leaves the program's table of
// record types and loop IDs as it found it: a sound file read afterwards
// reads exactly as when it is read alone.
TEST(RoadSharedTexts, JunkIDsOfOneFileChangeNothingOfTheNext) {
    const std::string sound = fixture("remit835.x12");
    const Described alone = roadOn(sound, 1, 1, 4);
    const std::string file = readBytes(fixture("claim_837p.x12"));
    const std::string isa = file.substr(0, file.find('\n') + 1);
    const std::string gs = linesOf(file, "GS*", "GS*");
    // a set per junk ID, so that no two stand in one run
    std::string junk = isa + gs;
    const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int i = 0; i < 70000; ++i) {
        std::string id = "Z";
        for (int n = i, k = 0; k < 4; ++k, n /= 36) id += digits[n % 36];
        junk += "ST*837*" + std::to_string(i) + "~\n" + id + "*1~\nSE*3*" + std::to_string(i) + "~\n";
    }
    junk += "GE*70000*201~\nIEA*1*000000905~\n";
    const test::TempFile junkFile(junk, "velmora_shared_junk");
    const Described j = roadOn(junkFile.path.string(), 1, 0, 4);
    // the envelope of the junk file keeps its loop IDs
    EXPECT_NE(j.text.find("|L_ISA|"), std::string::npos);
    EXPECT_NE(j.text.find("|L_GS|"), std::string::npos);
    expectSame(roadOn(sound, 1, 1, 4), alone);
}

// A file of more (loop ID, record type) pairs than a store holds: every
// three-character ID once in each of three loops of a claim, apart from the
// next by an NTE. Files read after it, and before, read exactly alike, on
// one thread and on the pool, and the file keeps its envelope's labels.
TEST(RoadSharedTexts, PairsOfOneFileChangeNothingOfTheNext) {
    const std::vector<std::string> sound = {fixture("remit835.x12"), fixture("eligibility_271.x12")};
    std::vector<Described> alone;
    for (const std::string& path : sound) alone.push_back(roadOn(path, 1, 1, 1));

    const char* alnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string spread;
    for (int a = 0; a < 26; ++a)
        for (int b = 0; b < 36; ++b)
            for (int c = 0; c < 36; ++c) {
                const std::string id{alnum[a], alnum[b], alnum[c]};
                if (id == "ISA" || id == "IEA" || id == "TA1") continue;
                spread += id + "*1~\nNTE*ADD*X~\n";
            }
    const std::string body = "BHT*0019*00*0123*20070315*1230*CH~\nREF*87*004010X098A1~\n"
                             "NM1*41*2*BILLING*****46*TGJ23~\nPER*IC*JERRY*TE*3055552222~\n"
                             "NM1*40*2*PLAN*****46*66783JJT~\nHL*1**20*1~\nNM1*85*2*CLINIC*****24*587654321~\n" +
                             spread +
                             "N3*1 MAIN ST~\nN4*MIAMI*FL*33111~\nHL*2*1*22*0~\nSBR*P*18*12312-A******HM~\n"
                             "NM1*IL*1*SMITH*TED****MI*000221111A~\nNM1*PR*2*PLAN*****PI*66783JJT~\n"
                             "CLM*A1*40***11::1*Y*A*Y*Y~\n" +
                             spread + "LX*1~\n" + spread + "SV1*HC:99213*40*UN*1***1~\nDTP*472*D8*20070310~\n";
    const test::TempFile fill(test::kIsa + "\nGS*HC*S*R*20070315*1230*905*X*004010X098A1~\nST*837*0001~\n" + body +
                                  "SE*9*0001~\nGE*1*905~\nIEA*1*000000905~\n",
                              "velmora_pairs_fill");
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        const Described f = roadOn(fill.path.string(), 1, 1, threads);
        EXPECT_NE(f.text.find("|L_ISA|"), std::string::npos);
        EXPECT_NE(f.text.find("|L_GS|"), std::string::npos);
        for (size_t i = 0; i < sound.size(); ++i) {
            SCOPED_TRACE(sound[i]);
            expectSame(roadOn(sound[i], 1, 1, threads), alone[i]);
        }
    }
}

}  // namespace
}  // namespace velmora
