#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <streambuf>

#include "core/errors.h"
#include "core/file_fill.h"
#include "reader/parse_context.h"
#include "reader/segment_reader.h"
#include "segments/envelope/segISA.h"
#include "support/cut_short_stream.h"
#include "support/fixtures.h"

using namespace velmora;
using velmora::test::fixture;
using velmora::test::kIsa;

namespace {
std::vector<std::string> readAllText(const std::string& text, Delimiters& d) {
    colRecords r = fncReadTextRecords(text, d);
    std::vector<std::string> out;
    for (auto rec : r) out.push_back(std::string(rec));
    return out;
}
}  // namespace

TEST(SegmentReader, DelimitersAndSegmentsAcrossLayouts) {
    struct Case { const char* file; char term; size_t isaLen; } cases[] = {
        {"basic.x12", '~', 106}, {"crlf.x12", '~', 106}, {"isa107.x12", '~', 107},
        {"wrapped80.x12", '~', 106}, {"one_line.x12", '~', 106}, {"leading_crlf.x12", '~', 106},
    };
    for (auto& c : cases) {
        Delimiters d;
        colRecords recs = fncReadFileRecords(fixture(c.file), d);
        SCOPED_TRACE(c.file);
        EXPECT_EQ(d.element, '*');
        EXPECT_EQ(d.component, ':');
        EXPECT_EQ(d.terminator, c.term);
        ASSERT_EQ(recs.Count(), 8);
        EXPECT_EQ(recs.Data(1).size(), c.isaLen);
        EXPECT_EQ(recs.Data(2), "GS*HC*SUBMITTER*RECEIVER*20070315*1230*1*X*004010X098A1~");
        EXPECT_EQ(recs.Data(8), "IEA*1*000000905~");
    }
}

// A byte-order mark, blanks and line breaks before the ISA are passed over
// and kept in the list, so that a save writes them back.
TEST(SegmentReader, ByteOrderMarkAndBlanksBeforeTheIsa) {
    Delimiters d;
    colRecords recs = fncReadFileRecords(fixture("bom.x12"), d);
    ASSERT_EQ(recs.Count(), 8);
    EXPECT_EQ(recs.Data(1), kIsa);
    EXPECT_EQ(recs.Lead(), "\xEF\xBB\xBF");
    EXPECT_EQ(d.terminator, '~');
    for (const std::string& lead : {std::string("\xEF\xBB\xBF\r\n"), std::string("  \r\n\r\n"),
                                    std::string("\n\t "), std::string("\xEF\xBB\xBF")}) {
        Delimiters d2;
        colRecords r = fncReadTextRecords(lead + kIsa + "GS*HC~IEA*1*000000905~", d2);
        ASSERT_EQ(r.Count(), 3);
        EXPECT_EQ(r.Data(1), kIsa);
        EXPECT_EQ(r.Lead(), lead);
        // the bytes held are the bytes of the file
        std::string all = r.Lead();
        for (auto t : r) all += t;
        EXPECT_EQ(all, lead + kIsa + "GS*HC~IEA*1*000000905~");
    }
}

TEST(SegmentReader, CarriageReturnAsTerminator) {
    Delimiters d;
    colRecords recs = fncReadFileRecords(fixture("term_cr.x12"), d);
    EXPECT_EQ(d.terminator, '\r');
    ASSERT_EQ(recs.Count(), 8);
    EXPECT_EQ(recs.Data(2).back(), '\r');
    EXPECT_EQ(recs.Data(2).find('\n'), std::string::npos);
    EXPECT_EQ(recs.Data(8), "IEA*1*000000905\r");
}

TEST(SegmentReader, TheLastSegmentWithoutTerminatorIsKept) {
    for (auto f : {"no_iea_term.x12", "no_iea_term_newline.x12"}) {
        Delimiters d;
        colRecords recs = fncReadFileRecords(fixture(f), d);
        ASSERT_EQ(recs.Count(), 8) << f;
        EXPECT_EQ(recs.Data(8), "IEA*1*000000905") << f;
    }
    Delimiters d;
    auto segs = readAllText(kIsa + "GS*A~\r\n  \r\n", d);
    EXPECT_EQ(segs.size(), 2u);  // trailing blanks and line breaks are no segment
}

TEST(SegmentReader, NotAnInterchange) {
    for (auto f : {"empty.x12", "not_x12.txt"}) {
        Delimiters d;
        colRecords recs = fncReadFileRecords(fixture(f), d);
        EXPECT_EQ(recs.Count(), 0) << f;
        EXPECT_EQ(recs.Lead(), "") << f;
    }
    // other bytes before the ISA: nothing is read
    for (const std::string& text : {"XX" + kIsa, "\xEF\xBB\xBF-" + kIsa, std::string(" \r\n  ")}) {
        Delimiters d;
        EXPECT_EQ(readAllText(text, d).size(), 0u);
    }
    // shorter than an ISA: the whole text once, then nothing
    Delimiters d;
    auto segs = readAllText("ISA*00*   ", d);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0], "ISA*00*   ");
    EXPECT_FALSE(d.known());
    // binary bytes after a head are still cut at terminators, never a crash
    std::string bin = kIsa;
    for (int i = 0; i < 5000; ++i) bin += static_cast<char>((i * 37) & 0xFF);
    Delimiters d2;
    EXPECT_GT(readAllText(bin, d2).size(), 1u);
    Delimiters d3;
    EXPECT_THROW(fncReadFileRecords(fixture("does-not-exist.x12"), d3), VelmoraError);
}

TEST(SegmentReader, ProgressIsSteppedToTheEnd) {
    std::string text = kIsa;
    for (int i = 0; i < 60000; ++i) text += "REF*EJ*" + std::to_string(i) + "~\n";
    Delimiters delims;
    SegmentReader r(delims);
    std::vector<uint64_t> seen;
    r.progress = [&](uint64_t done, uint64_t total) { seen.push_back(done); EXPECT_EQ(total, text.size()); };
    r.openText(text);
    while (!r.fncGetNextSegment().empty()) {}
    r.prcCloseFile();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_LT(seen.size(), 10u);  // in chunks, not per segment
    EXPECT_EQ(seen.back(), text.size());
}

TEST(FileHead, Versions) {
    std::string unix = kIsa + "\r\nGS*HC~";
    EXPECT_EQ(fncGetISAVersion(unix), "00401");
    auto withIsa11 = [](std::string isa, const std::string& v11, const std::string& v12) {
        isa.replace(82, 1, v11);
        isa.replace(84, 5, v12);
        return isa;
    };
    EXPECT_EQ(fncGetISAVersion(withIsa11(kIsa, "^", "00401")), "* UNKNOWN *");
    EXPECT_EQ(fncGetISAVersion(withIsa11(kIsa, "^", "00501")), "00501");
    EXPECT_EQ(fncGetISAVersion(withIsa11(kIsa, "U", "00302")), "* UNKNOWN *");
    std::string dash = kIsa;
    dash.replace(90, 9, "-00000090");
    dash.insert(99, "5");
    EXPECT_EQ(fncGetISAVersion(dash), "00401");
    std::string broken = kIsa.substr(0, 80) + "\r\n" + kIsa.substr(80);
    EXPECT_EQ(fncGetISAVersion(broken), "* ISA ERROR *");
    EXPECT_EQ(fncGetISAVersion("isa" + kIsa.substr(3)), "* ISA ERROR *");
    // the reader's lead is passed over; anything else before the ISA is no head
    for (const char* lead : {"\xEF\xBB\xBF", "\r\n", "  \r\n", "\xEF\xBB\xBF\r\n "})
        EXPECT_EQ(fncGetISAVersion(lead + kIsa), "00401") << lead;
    for (const char* lead : {"XX", "\xEF\xBB", "-\r\n", " \xEF\xBB\xBF"})
        EXPECT_EQ(fncGetISAVersion(lead + kIsa), "* ISA ERROR *") << lead;
    EXPECT_EQ(fncGetISAVersion(readFileHead(fixture("bom.x12"))), "00401");
    EXPECT_EQ(fncGetISAVersion(readFileHead(fixture("leading_crlf.x12"))), "00401");
    EXPECT_EQ(fncGetISAVersion(""), "* ISA ERROR *");
    EXPECT_EQ(fncGetISAVersion("ISA"), "* ISA ERROR *");
}

TEST(FileHead, WrappedHeadIsUnwrapped) {
    bool exists = false;
    std::string head = readFileHead(fixture("wrapped80.x12"), &exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(fncGetISAVersion(head), "00401");
    EXPECT_EQ(fncGetWrapLength(readFileHead(fixture("crlf.x12")), "\r\n"), 0);
    EXPECT_EQ(fncGetWrapLength("no breaks here", "\r\n"), 0);
    // a head of 110 characters wrapped at 40 columns
    std::string flat = kIsa + "GS*HC*A*B*20070315*1230*1*X*004010X098A1~";
    std::string wrapped;
    for (size_t i = 0; i < flat.size(); i += 40) wrapped += flat.substr(i, 40) + "\r\n";
    EXPECT_EQ(fncGetWrapLength(wrapped.substr(0, 110), "\r\n"), 41);
    readFileHead(fixture("missing.x12"), &exists);
    EXPECT_FALSE(exists);
}

TEST(FileHead, FileSizeText) {
    struct { double size; const char* want; } cases[] = {
        {512, "512.00 bytes"}, {1536, "1.54 Kb"}, {2500000, "2.50 Mb"}, {999, "999.00 bytes"},
        {1000, "1.00 Kb"}, {-5, "0.00 bytes"}, {3.2e9, "3.20 Gb"},
    };
    for (auto& c : cases) EXPECT_EQ(fncFormatFileSize(c.size), c.want);
    EXPECT_FALSE(fncInterchangeIDExists("ZZ", "X"));
    EXPECT_EQ(fncTradingPartnerAppIDExists("ZZ", "X", "Y"), 0);
}

// One copy of a file's bytes serves the segment list and the parse alike:
// a list read from bytes loaded once is the list read from the file and
// shows its segments in those bytes; a reader given the bytes beforehand
// opens them in place of the file, once.
TEST(SegmentReader, BytesReadOnceServeEveryReader) {
    struct Case { const char* file; bool inPlace; } cases[] = {
        {"crlf.x12", true}, {"bom.x12", true}, {"term_cr.x12", true}, {"wrapped80.x12", false}};  // (lines cut: a copy)
    for (const auto& [f, inPlace] : cases) {
        SCOPED_TRACE(f);
        Delimiters fromPath, fromBytes;
        const colRecords expected = fncReadFileRecords(fixture(f), fromPath);
        std::shared_ptr<const ByteBuffer> file = fncLoadFile(fixture(f));
        ASSERT_TRUE(file);
        const colRecords shared = fncReadFileRecords(file, fromBytes);
        ASSERT_EQ(shared.Count(), expected.Count());
        for (long i = 1; i <= expected.Count(); ++i) EXPECT_EQ(shared.Data(i), expected.Data(i));
        EXPECT_EQ(fromBytes.terminator, fromPath.terminator);
        const std::string_view whole = file->view(), second = shared.Data(2);
        EXPECT_EQ(second.data() >= whole.data() && second.data() + second.size() <= whole.data() + whole.size(),
                  inPlace);
    }
    EXPECT_EQ(fncLoadFile(fixture("no_such_file.x12")), nullptr);
    Delimiters d;
    EXPECT_THROW(fncReadFileRecords(std::shared_ptr<const ByteBuffer>(), d), VelmoraError);

    Delimiters rd;
    SegmentReader r(rd);
    r.preload(fncLoadFile(fixture("basic.x12")));
    ASSERT_TRUE(r.prcOpenFile(fixture("no_such_file.x12")));
    EXPECT_EQ(r.fncGetNextSegment().substr(0, 4), "ISA*");
    r.prcCloseFile();
    EXPECT_FALSE(r.prcOpenFile(fixture("no_such_file.x12")));  // taken once
}

// A file whose reading is cut short while it arrives (another program cut
// it, or the disk failed) shows the bytes that came, reads as ending there,
// and is not read: the parse answers no interchange rather than a short one.
TEST(SegmentReader, AFileCutShortWhileArrivingIsNotRead) {
    const std::string text = test::readBytes(fixture("basic.x12"));
    const size_t came = text.size() / 2;
    auto file = std::make_shared<ByteBuffer>();
    file->size = text.size();
    file->bytes.reset(new char[file->size + 1]);
    file->fill = std::make_unique<FileFill>(std::make_unique<std::istringstream>(text.substr(0, came)),
                                            file->bytes.get(), file->size);
    EXPECT_EQ(file->ready(file->size), came);
    EXPECT_FALSE(file->whole());
    EXPECT_EQ(file->view(), std::string_view(text).substr(0, came));

    SilentNotifier quiet;
    ParseContext ctx(quiet);
    ctx.reader.preload(file);
    EXPECT_EQ(fncReadFile(ctx, fixture("basic.x12")), nullptr);
    // read whole, the same bytes are an interchange
    ParseContext whole(quiet);
    whole.reader.preload(fncLoadFile(fixture("basic.x12"), 0));
    EXPECT_NE(fncReadFile(whole, fixture("basic.x12")), nullptr);
}

// Blanks before the ISA that arrive a few bytes at a time are waited for
// and passed over as when the file is read at once; where the reading ends
// among them (the file emptied, or a read failing, after it was sized) the
// list raises as for bytes it cannot read, and the parse gives no
// interchange, at once.
TEST(SegmentReader, BlanksBeforeTheIsaWhileTheFileArrives) {
    const std::string rest = kIsa + "GS*HC~IEA*1*000000905~";
    std::string unreadable;
    try {
        Delimiters d;
        fncReadFileRecords(std::shared_ptr<const ByteBuffer>(), d);
    } catch (const VelmoraError& e) {
        unreadable = e.description();
    }
    ASSERT_FALSE(unreadable.empty());
    struct Case {
        size_t blanks;
        bool cut;  // the reading ends (or fails) after the blanks
        bool fails;
    } cases[] = {
        {0, false, false}, {439, false, false}, {440, false, false}, {441, false, false}, {5000, false, false},
        {0, true, false},  {439, true, false},  {440, true, true},   {5000, true, false},  {5000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blanks) + " blanks" + (c.cut ? (c.fails ? ", then a failing read" : ", then the end") : ""));
        std::string lead;
        for (size_t i = 0; i < c.blanks; ++i) lead += " \r\n\t"[i % 4];
        const std::string text = lead + rest;
        // the blanks (and with them the rest, when it comes) 97 bytes at a time
        auto arriving = [&] {
            auto in = std::make_unique<test::CutShortStream>(text, c.cut ? lead.size() : text.size(), c.fails);
            auto file = std::make_shared<ByteBuffer>();
            file->size = text.size();
            file->bytes.reset(new char[file->size + 1]);
            file->fill = std::make_unique<FileFill>(std::move(in), file->bytes.get(), file->size, 97);
            return std::shared_ptr<const ByteBuffer>(std::move(file));
        };
        Delimiters d;
        if (c.cut) {
            try {
                fncReadFileRecords(arriving(), d);
                ADD_FAILURE() << "a list of a file cut short";
            } catch (const VelmoraError& e) {
                EXPECT_EQ(e.number(), 53);
                EXPECT_EQ(e.description(), unreadable);
            }
        } else {
            const colRecords r = fncReadFileRecords(arriving(), d);
            ASSERT_EQ(r.Count(), 3);
            EXPECT_EQ(r.Data(1), kIsa);
            EXPECT_EQ(r.Lead(), lead);
        }
        SilentNotifier quiet;
        ParseContext ctx(quiet);
        ctx.reader.preload(arriving());
        EXPECT_EQ(fncReadFile(ctx, "arriving.x12") != nullptr, !c.cut);
    }
}

namespace {
// A stream of a text whose bytes from `gate` on come only once released (or
// after a few seconds, noted as a time out): a disk that is slow past there.
class GatedText : public std::streambuf {
public:
    GatedText(std::string text, size_t gate) : text_(std::move(text)), gate_(gate) {
        char* b = text_.data();
        setg(b, b, b + gate_);
    }
    void release() {
        const std::lock_guard<std::mutex> held(lock_);
        released_ = true;
        open_.notify_all();
    }
    bool timedOut() const { return timedOut_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (egptr() == text_.data() + text_.size()) return traits_type::eof();
        std::unique_lock<std::mutex> held(lock_);
        if (!open_.wait_for(held, std::chrono::seconds(3), [&] { return released_; })) timedOut_ = true;
        setg(text_.data(), text_.data() + gate_, text_.data() + text_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    size_t gate_;
    std::mutex lock_;
    std::condition_variable open_;
    bool released_ = false;
    bool timedOut_ = false;
};
}  // namespace

// A large file is worked on from its first bytes: the segments in the first
// piece read are handed out while the rest has not come yet, not once a
// whole MiB ahead of them is there.
TEST(SegmentReader, SegmentsComeBeforeTheRestOfALargeFile) {
    std::string text = std::string(kIsa) + "GS*HC*A*B*20070315*1230*1*X*004010X098A1~ST*837*0001~";
    while (text.size() < (size_t{3} << 20)) text += "NTE*ADD*" + std::string(40, 'x') + "~";
    text += "SE*3*0001~GE*1*1~IEA*1*000000905~";
    auto gated = std::make_unique<GatedText>(text, FileFill::kFirstPiece);
    GatedText& gate = *gated;
    auto in = std::make_unique<std::istream>(gated.get());
    auto file = std::make_shared<ByteBuffer>();
    file->size = text.size();
    file->bytes.reset(new char[file->size + 1]);
    file->fill = std::make_unique<FileFill>(std::move(in), file->bytes.get(), file->size);

    Delimiters d;
    SegmentReader r(d);
    r.preload(file);
    ASSERT_TRUE(r.prcOpenFile("arriving.x12"));
    EXPECT_EQ(r.fncGetNextSegment().substr(0, 4), "ISA*");
    EXPECT_EQ(r.fncGetNextSegment().substr(0, 3), "GS*");
    EXPECT_EQ(r.fncGetNextSegment(), "ST*837*0001~");
    EXPECT_EQ(r.fncGetNextSegment().substr(0, 8), "NTE*ADD*");
    EXPECT_FALSE(gate.timedOut()) << "the reader waited for bytes past the first piece";
    gate.release();
    long segments = 4;
    while (!r.fncGetNextSegment().empty()) ++segments;
    EXPECT_GT(segments, 60000);
    r.prcCloseFile();
    file.reset();  // the reading ends before the stream goes
}

// A segment longer than a span of the list holds (8 MB) is read whole, as a
// text of its own; the segments around it stay spans of the file.
TEST(SegmentReader, SegmentOfManyMegabytesIsReadWhole) {
    const std::string big = "NTE*ADD*" + std::string((size_t{8} << 20) + 10, 'x') + "~";
    const std::string text = std::string(kIsa) + "GS*HC*A*B*20070315*1230*1*X*004010X098A1~" + big + "GE*1*1~";
    Delimiters d;
    const colRecords recs = fncReadTextRecords(text, d);
    ASSERT_EQ(recs.Count(), 4);
    EXPECT_EQ(recs.Data(3), big);
    EXPECT_EQ(recs.Data(4), "GE*1*1~");
    EXPECT_EQ(recs.Data(2).substr(0, 3), "GS*");
}
