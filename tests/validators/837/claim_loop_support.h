#pragma once
// The loop procedures of the claim validators, called straight: every loop
// of one kind (an other subscriber, a line adjudication) of a transaction
// set, in file order, goes through its procedure with the rules of a guide,
// as the claim and line walks hand them on.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "segments/claim/segSBR_LOOP.h"
#include "segments/claim/segSVD.h"
#include "segments/envelope/segGS.h"
#include "support/road_rows.h"
#include "validators/837/claim_support.h"
#include "validators/837/vld837Claim.h"

namespace velmora::test {

// The clean interchanges of a guide with other subscriber loops and line
// adjudications (professional, institutional, dental).
inline const std::string& loopsFile(Guide837Kind kind) {
    static const std::string texts[] = {readBytes(fixture("other_subscriber_837p.x12")),
                                        readBytes(fixture("other_subscriber_837i.x12")),
                                        readBytes(fixture("other_subscriber_837d.x12"))};
    return texts[static_cast<size_t>(kind)];
}
inline const std::string& proLoopsFile() { return loopsFile(Guide837Kind::Professional); }
inline const std::string& insLoopsFile() { return loopsFile(Guide837Kind::Institutional); }
inline const std::string& denLoopsFile() { return loopsFile(Guide837Kind::Dental); }

// A claim validator whose loop procedures the tests may call.
class LoopProbe : public vld837Claim {
public:
    explicit LoopProbe(const Guide837& g) : vld837Claim(g) {}
    bool check(segSBR_LOOP& loop) { return fncValidateOtherSubscriber(loop); }
    bool check(segSVD& loop) { return fncValidateSrvLineAdjudication(loop); }
};

// Calls the procedure of every loop of the kinds Loops of set with the rules
// of guide g, recording the events; answers whether all answered true, and
// counts the calls.
template <class... Loops>
bool checkLoops(segST& set, const Guide837& g, std::vector<Finding>& events, long& calls) {
    LoopProbe v(g);
    v.TransactionSet(set);
    recordEvents(v, set, events);
    std::vector<Segment*> segments;
    collectSegments(set, segments);
    Answers answers;
    for (Segment* s : segments) {
        auto visit = [&](auto* loop) {
            if (!loop) return;
            answers += v.check(*loop);
            ++calls;
        };
        (visit(dynamic_cast<Loops*>(s)), ...);
    }
    return answers.ok();
}

// The loops of the first transaction set of text, with the rules of kind.
template <class Loop>
Run runLoops(const std::string& text, Guide837Kind kind, long* calls = nullptr) {
    Run r = parseUnvalidated<Run>(text);
    long n = 0;
    r.answer = checkLoops<Loop>(r.set(), guide837(kind), r.events, n);
    if (calls) *calls = n;
    return r;
}

// Each change of a clean text gives exactly its findings from the loops of
// kind Loop, in order; SE01 follows the segments added or removed.
template <class Loop>
void runLoopCases(const std::string& clean, Guide837Kind kind, const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Run r = runLoops<Loop>(recounted(mutated(clean, k.from, k.to)), kind);
        EXPECT_EQ(trimmedTo(r.events, k.expected), k.expected);
        EXPECT_EQ(r.answer, k.expected.empty());
    }
}

// The clean text: its loops (at least one) give no finding and answer true.
template <class Loop>
void expectLoopsClean(const std::string& clean, Guide837Kind kind) {
    long calls = 0;
    Run r = runLoops<Loop>(clean, kind, &calls);
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(r.answer);
    for (const Finding& f : r.events) ADD_FAILURE() << f.text << " " << f.source << " on " << f.on;
}

// Every set of the file at path (parsed without the set validators) whose
// transmission type names a claim guide, handed to visit with its guide.
template <class Visit>
void forEachClaimSet(const std::string& path, Visit visit) {
    Run r = parseUnvalidated<Run>(readBytes(path));
    for (segGS& gs : r.isa->FunctionalGroups)
        for (segST& st : gs.TransactionSets)
            if (const Guide837* g = fncGuide837For(st.TransmissionTypeCode)) visit(st, *g);
}

// A finding as a row of a sample, "segment text | source: text"; the
// characters of trimmed are cut from the end of the segment's text.
inline std::string findingRow(const Finding& f, std::string_view trimmed = {}) {
    std::string on = f.on;
    while (!on.empty() && trimmed.find(on.back()) != std::string_view::npos) on.pop_back();
    return on + " | " + f.source + ": " + f.text;
}

// Every 837 set of the file at path through the procedures of Loops with its
// own guide's rules: one row per finding, "segment text | source: text".
template <class... Loops>
std::vector<std::string> loopRows(const std::string& path) {
    std::vector<std::string> rows;
    forEachClaimSet(path, [&](segST& st, const Guide837& g) {
        std::vector<Finding> events;
        long calls = 0;
        checkLoops<Loops...>(st, g, events, calls);
        for (const Finding& f : events) rows.push_back(findingRow(f));
    });
    return rows;
}

// The public samples whose claims carry loops below them.
inline constexpr const char* kLoopSamples[] = {
    "pyx12/simple_837p.txt", "pyx12/simple_837i.txt", "pyx12/loop_counting.txt",
    "pyx12/loop_counting2.txt", "pyx12/ordinal.txt", "pyx12/trailer_errors.txt",
    "pyx12/ele.txt", "pyx12/blank1.txt", "pyx12/gs_id.txt",
};
// Every sample of kLoopSamples, in that order, with the rows found gives
// it, and no row when found does not name it.
inline std::vector<SampleRows> loopSamples(const std::vector<SampleRows>& found) {
    std::vector<SampleRows> samples;
    for (const char* path : kLoopSamples) {
        samples.push_back({path, {}});
        for (const SampleRows& f : found)
            if (std::string_view(f.path) == path) samples.back().rows = f.rows;
    }
    return samples;
}

// Each public sample present gets exactly its rows from the procedures of
// Loops; without the samples' folder the test is skipped.
template <class... Loops>
void expectSampleLoopRows(const std::vector<SampleRows>& samples) {
    const std::filesystem::path root = samplesRoot();
    if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    for (const SampleRows& s : samples) {
        SCOPED_TRACE(s.path);
        const std::filesystem::path path = root / s.path;
        if (std::filesystem::exists(path)) EXPECT_EQ(loopRows<Loops...>(path.string()), s.rows);
    }
}

}  // namespace velmora::test
