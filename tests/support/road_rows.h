#pragma once
// Whole files on the road of the program (parse, validate, describe): the
// error rows they show, and a temporary file for a changed text.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "segments/envelope/segISA.h"
#include "support/parse.h"
#include "road/road.h"

namespace velmora::test {

// The error rows of a file: the segment text (without its terminator) and
// the row's description, in the order of the node store.
inline std::vector<std::string> errorRows(const std::string& path) {
    SilentNotifier quiet;
    ParseContext ctx(quiet);
    ctx.settings.ValidateSyntax = 1;
    ctx.settings.ValidateTranSet = 1;
    colRecordNodes nodes;
    parseValidateDescribe(ctx, path, nodes);
    std::vector<std::string> rows;
    for (long i = 1; i <= nodes.Count(); ++i) {
        const clsRecordNode& n = nodes.Item(i);
        if (n.NodeType() != nodetype::Error) continue;
        std::string segment = nodes.Item(n.ParentKey).RecordString;
        while (!segment.empty() && (segment.back() == '~' || segment.back() == '\n')) segment.pop_back();
        rows.push_back(segment + " | " + n.Description);
    }
    return rows;
}

// Writes text to a temporary file for the road, which reads files.
struct TempFile {
    std::filesystem::path path;
    // Named by process and by a count within it: ctest runs tests side by
    // side, and one test may hold several files at once.
    explicit TempFile(const std::string& text, const std::string& stem = "velmora_road") {
        static int made = 0;
        path = std::filesystem::temp_directory_path() /
               (stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++made) + ".x12");
        std::ofstream(path, std::ios::binary) << text;
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
};

// Reads text as a file on the road with every check on, on a number of
// threads (1: on the parse's own), and answers what read makes of the node
// store and the road's result.
template <class Read>
auto readOnRoad(const std::string& text, unsigned threads, const std::string& stem, Read&& read) {
    const TempFile file(text, stem);
    SilentNotifier quiet;
    ParseContext ctx(quiet);
    ctx.settings.ValidateSyntax = 1;
    ctx.settings.ValidateTranSet = 1;
    colRecordNodes nodes;
    RoadOptions options;
    options.threads = threads;
    const RoadResult r = runRoad(ctx, file.path.string(), nodes, options);
    return read(static_cast<const colRecordNodes&>(nodes), r);
}

// The folder of the public sample interchanges beside the project.
inline std::filesystem::path samplesRoot() {
    return std::filesystem::path(VELMORA_FIXTURES) / ".." / ".." / ".." / "shared" / "samples";
}

// Runs validator V over a set already parsed; each finding as "source: text",
// in the order raised.
template <class V>
std::vector<std::string> findingsOf(segST& st, bool* answer = nullptr) {
    V v;
    std::vector<std::string> texts;
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { texts.push_back(e->ErrSource + ": " + e->ErrDescription); };
    v.TransactionSet(st);
    const bool ok = v.fncValidate();
    if (answer) *answer = ok;
    return texts;
}

// Every transaction set with the ST01 given in the public samples, each file
// parsed without the set validators, handed to visit with its file's path
// (under a trace naming the file). Answers the number of sets visited, or -1
// when the samples are not beside the project.
template <class Visit>
int forEachSampleSet(std::string_view st01, Visit visit) {
    const std::filesystem::path root = samplesRoot();
    if (!std::filesystem::is_directory(root)) return -1;
    int sets = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().string());
        auto parsed = parseText(readBytes(entry.path().string()), 1, 0);
        if (!parsed->isa) continue;
        for (auto& group : parsed->isa->FunctionalGroups)
            for (auto& st : group.TransactionSets)
                if (st.ST01 == st01) {
                    ++sets;
                    visit(entry.path(), st);
                }
    }
    return sets;
}

// A public sample and the error rows it must show.
struct SampleRows {
    const char* path;  // below samplesRoot()
    std::vector<std::string> rows;
};
// Each sample present shows exactly its rows (samples absent are passed over).
inline void expectSampleRows(const std::vector<SampleRows>& samples) {
    for (const SampleRows& s : samples) {
        SCOPED_TRACE(s.path);
        const std::filesystem::path path = samplesRoot() / s.path;
        if (!std::filesystem::exists(path)) continue;
        EXPECT_EQ(errorRows(path.string()), s.rows);
    }
}

// The segments of an interchange written with "~" as terminator, one text
// each, without the line breaks between them.
inline std::vector<std::string> splitSegments(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c == '~') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

// The segments written back, one a line.
inline std::string joinSegments(const std::vector<std::string>& segs) {
    std::string s;
    for (const auto& g : segs) s += g + "~\n";
    return s;
}

}  // namespace velmora::test
