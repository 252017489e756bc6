// Files written one segment per line with each line indented read as their
// plain originals: the indent after a line break is layout, a blank inside a
// segment is data.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reader/segment_reader.h"
#include "support/road_rows.h"

namespace velmora::test {
namespace {

// The text with every segment after the ISA on a line of its own, indented
// by blanks and a tab; line breaks already after a terminator stay.
std::string indented(const std::string& text) {
    Delimiters d;
    fncReadTextRecords(text, d);
    const char T = d.terminator;
    if (T == 0) return text;
    const bool lineTerminator = T == '\n' || T == '\r';
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != T) continue;
        while (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != T)
            out += text[++i];
        if (!lineTerminator && (out.back() != '\n' && out.back() != '\r')) out += "\r\n";
        out += "  \t  ";
    }
    return out;
}

// The error rows and the number of segment nodes of a file on the road.
struct Seen {
    std::vector<std::string> errors;
    long segments = 0;
};

Seen seen(const std::string& path) {
    SilentNotifier quiet;
    ParseContext ctx(quiet);
    colRecordNodes nodes;
    parseValidateDescribe(ctx, path, nodes);
    Seen s;
    s.errors = errorRows(path);
    for (long i = 1; i <= nodes.Count(); ++i)
        if (nodes.Item(i).NodeType() != nodetype::Error && nodes.Item(i).NodeType() != nodetype::Detail) ++s.segments;
    return s;
}

TEST(IndentedFiles, ReadAsTheirPlainOriginals) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(VELMORA_FIXTURES))
        if (e.is_regular_file()) files.push_back(e.path());
    if (std::filesystem::is_directory(samplesRoot())) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(samplesRoot()))
            if (e.is_regular_file() && e.path().filename() != "README.md") files.push_back(e.path());
    } else {
        std::cout << "[ SKIPPED ] the public samples are not beside the project\n";
    }
    int compared = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const std::string text = readBytes(path.string());
        const std::string copy = indented(text);
        if (copy == text) continue;  // not an interchange, or nothing after its ISA
        TempFile indentedFile(copy, "velmora_indented");
        const Seen plain = seen(path.string()), layout = seen(indentedFile.path.string());
        EXPECT_EQ(layout.errors, plain.errors);
        EXPECT_EQ(layout.segments, plain.segments);
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

TEST(IndentedFiles, IndentIsLayoutOnlyAfterALineBreak) {
    Delimiters d;
    // an indented segment after a line break; blanks after a terminator on
    // the same line, and inside a segment, are data
    colRecords r = fncReadTextRecords(kIsa + "\r\n   \tGS*HC*A~  ST*837*1~\n\t\n  SE*1 *1~", d);
    ASSERT_EQ(r.Count(), 4);
    EXPECT_EQ(r.Data(2), "GS*HC*A~");
    EXPECT_EQ(r.Data(3), "  ST*837*1~");
    EXPECT_EQ(r.Data(4), "SE*1 *1~");
}

}  // namespace
}  // namespace velmora::test
