#pragma once
// Pulls one segment at a time from an X12 file. The file is read in one go;
// the ISA is walked character by character to fix the delimiters, the rest
// is cut at the terminator with a memory search.
#include <cstdint>
#include <istream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "core/context.h"
#include "core/delimiters.h"
#include "core/record_strings.h"

namespace velmora {

class SegmentReader {
public:
    explicit SegmentReader(Delimiters& delims) : delims_(delims) {}

    // Reads the whole file. False (and nothing open) when it cannot be read.
    // A buffer given to preload beforehand is taken instead of the file.
    bool prcOpenFile(const std::string& path);
    // The bytes of the file the next prcOpenFile opens, read already (so
    // that two readers of one file share one buffer).
    void preload(std::shared_ptr<const ByteBuffer> file) { preloaded_ = std::move(file); }
    // Takes the text to read from memory instead of a file.
    void openText(std::string text);
    // Reads the segments of bytes from..to of a buffer another reader read,
    // cut as that reader cut them: from is where one of its segments
    // started (segmentStart), to where one ended. The delimiters are those
    // already given; the end of the range reads as the end of the file.
    void openRange(std::shared_ptr<const ByteBuffer> data, size_t from, size_t to);
    void prcCloseFile();
    bool isOpen() const { return open_; }

    // The next segment text; empty at the end of the file or when the file
    // does not begin with an ISA.
    std::string fncGetNextSegment();
    // The same, into `into` (in the room it has).
    void nextSegmentInto(std::string& into);
    // The ID of the segment the next fncGetNextSegment gives, read without
    // taking it (empty at the end, or before the ISA has fixed the
    // delimiters). It reads only the ID's own bytes; given `code`, the first
    // element's too, into it (empty where it has none).
    std::string peekSegmentId(std::string* code = nullptr) const;
    // The ID of the segment after that one, read the same way (empty where
    // the next segment is not whole within a few hundred bytes).
    std::string peekSegmentIdAfterNext() const;
    // The IDs of up to n segments from the next one on, read the same way
    // (fewer where the file ends or a segment is not whole within a few
    // hundred bytes).
    // With `codes`, the first element of each too, in the same order.
    std::vector<std::string> peekSegmentIds(size_t n, std::vector<std::string>* codes = nullptr) const;
    // The same IDs, with the first element and the text of each (up to its
    // terminator, empty where that is not within a few hundred bytes),
    // handed one by one to `more(id, code, text)`, up to n of them or until
    // it answers false; nothing is kept.
    template <class More>
    void visitSegmentIds(size_t n, More&& more) const {
        std::string code;
        for (size_t from = pos_, k = 0; k < n && from != std::string_view::npos; ++k) {
            const std::string id = idAt(from, &code);
            const size_t next = startAfter(from);
            if (id.empty() || !more(id, code, textBetween(from, next))) return;
            from = next;
        }
    }
    // The same, kept from one segment to the next: brought to the next
    // segment, it keeps what it read ahead of it before and reads only the
    // segments after those.
    // The segments passed stay in front of `first` until more than n have
    // gathered there, so that moving on costs nothing per segment.
    struct LookAhead {
        std::vector<size_t> starts;  // where each segment starts
        std::vector<std::string> held, heldCodes;
        size_t first = 0;
        std::string keptBy;  // what names the keep it was read with
        // what was read: every segment from scannedFrom up to reachedTo;
        // resume is where the read goes on (npos: it cannot, the segment at
        // reachedTo being the last or not ending within the bytes looked at)
        size_t scannedFrom = 0, reachedTo = 0, resume = 0;
        std::span<const std::string> ids() const { return std::span<const std::string>(held).subspan(first); }
        std::span<const std::string> codes() const { return std::span<const std::string>(heldCodes).subspan(first); }
    };
    // With keep, only segments whose IDs it keeps are held and counted; the
    // others are passed over, kPassedOverAtMost of them at most in one call
    // (a file of junk costs a bounded look). keptBy names the keep: a look
    // read with another is read anew.
    void lookAhead(LookAhead& look, size_t n, const std::function<bool(std::string_view)>& keep = {},
                   std::string_view keptBy = {}) const;
    static constexpr size_t kPassedOverAtMost = 65536;

    // The same without a copy where possible: either a span of the file's
    // buffer (offset, length) or, where line breaks had to be taken out, a
    // cleaned text. Returns false at the end.
    struct Piece {
        size_t offset = 0, length = 0;
        bool cleaned = false;
        std::string text;  // when cleaned
    };
    bool nextPiece(Piece& piece);
    std::shared_ptr<const ByteBuffer> buffer() const { return data_; }
    // Where in the buffer the last segment fncGetNextSegment gave stands,
    // when text is still that segment as the file holds it; npos when not
    // (a text taken out of its line breaks, or another text).
    size_t placeOf(std::string_view text) const;

    // The bytes before the ISA that the read passed over (see fncLeadLength).
    std::string_view lead() const { return data_ ? std::string_view(bytes(), lead_) : std::string_view(); }

    long ISACharCount = 0;
    ProgressFn progress;
    uint64_t bytesRead() const { return pos_; }
    // Where the segment read last started (before the line breaks ahead of it).
    uint64_t segmentStart() const { return start_; }
    uint64_t size() const { return data_ ? data_->size : 0; }
    // Whether the file open (or last open) came whole: false where its
    // reading was cut short, and the reader saw it end early.
    bool readWhole() const { return !data_ || data_->whole(); }

private:
    // Where the bytes there end, once at least up to `want` are (within the
    // reading's end): a file may still be arriving.
    size_t readyTo(size_t want) const { return std::min(end_, data_->ready(std::min(want, end_))); }
    std::string readIsa();
    // The ID (and first element) of the segment that starts at `from`.
    std::string idAt(size_t from, std::string* code) const;
    // Where the segment after the one that starts at `from` starts; npos
    // where that one does not end within a few hundred bytes.
    size_t startAfter(size_t from) const;
    // The text of the segment from `from` to `next` (its start after it),
    // without the line breaks ahead of it; empty where next is npos.
    std::string_view textBetween(size_t from, size_t next) const;
    void step();
    const char* bytes() const { return data_->bytes.get(); }

    Delimiters& delims_;
    std::shared_ptr<const ByteBuffer> data_;
    std::shared_ptr<const ByteBuffer> preloaded_;
    size_t pos_ = 0;
    size_t start_ = 0;
    size_t end_ = 0;  // where reading stops: the file's end, or a range's
    size_t lead_ = 0;
    size_t last_ = std::string_view::npos;  // the last segment given, as a span of the buffer
    bool open_ = false;
    uint64_t nextReport_ = 0;
};

// --- the file head check and its companions --------------------------------
// The bytes that may stand before the ISA and are passed over by the reader
// and the head check alike: a UTF-8 byte-order mark, then blanks, CR and LF.
size_t fncLeadLength(std::string_view text);
// The layout before a segment that follows a terminator: line breaks, and
// the blanks and tabs that indent the segment after a line break (or after a
// terminator that is a line break itself). A blank elsewhere is data.
size_t fncLayoutLength(std::string_view text, char terminator);
// "00401", "00501", "* UNKNOWN *" or "* ISA ERROR *".
std::string fncGetISAVersion(std::string_view text);
// Position of the first terminator when the head is wrapped into lines of
// equal length, 0 otherwise.
int fncGetWrapLength(std::string_view text, std::string_view terminator);
// The head as the version check reads it: the first bytes of the file
// (more than an ISA's worth), unwrapped when the head is wrapped into lines.
std::string fncFileHead(std::string_view bytes);
// The same read from a file.
std::string readFileHead(const std::string& path, bool* exists = nullptr);
// The bytes of a whole file; nullptr when it cannot be opened. A file of
// streamFrom bytes or more goes on arriving in the buffer after the call
// returns (ByteBuffer::ready), read by a thread of its own; a reading cut
// short shows in ByteBuffer::whole().
inline constexpr size_t kStreamFrom = size_t(8) << 20;
std::shared_ptr<const ByteBuffer> fncLoadFile(const std::string& path, size_t streamFrom = kStreamFrom);
// The first `size` bytes of a stream, arriving in the buffer as they are
// read by a thread of its own; a stream that ends or fails before shows in
// ByteBuffer::whole().
std::shared_ptr<const ByteBuffer> fncLoadStream(std::unique_ptr<std::istream> in, size_t size);
// Every segment text of a file, in order. Raises when the file cannot be
// read, or its reading was cut short (alike). From bytes read already, the
// list shares them.
colRecords fncReadFileRecords(const std::string& path, Delimiters& delims, ProgressFn progress = {});
colRecords fncReadFileRecords(std::shared_ptr<const ByteBuffer> file, Delimiters& delims, ProgressFn progress = {});
colRecords fncReadTextRecords(std::string text, Delimiters& delims);
// "512.00 bytes", "1.54 Kb", "2.50 Mb".
std::string fncFormatFileSize(double size);
// Trading-partner lookups: nothing is registered.
bool fncInterchangeIDExists(const std::string& qualifier, const std::string& id);
long fncTradingPartnerAppIDExists(const std::string& qualifier, const std::string& id, const std::string& appId);
bool fncAppIDExists(const std::string& appId);

}  // namespace velmora
