/*
 * Cuts an interchange held in one byte buffer into segments, front to back. Opening sets pos_ and
 * end_, and nextPiece moves pos_ over one segment per call. The ISA is read first, by character
 * position, and puts the delimiters into delims_; after it a segment ends at the next terminator.
 * ISACharCount says which of the two ways applies: it must be 0 before an ISA and turns -1 once
 * the segment after it is read. The peeks and lookAhead work from pos_ without moving it, and
 * readAll runs the whole course into a record list.
 */
#include "reader/segment_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "core/errors.h"
#include "core/file_fill.h"

namespace velmora {

namespace {
constexpr uint64_t kProgressStep = 1u << 20;  // report once per MiB
constexpr size_t kHeadBytes = 440;

void removeChar(std::string& s, char c) { s.erase(std::remove(s.begin(), s.end(), c), s.end()); }
}  // namespace

// Null means that the file could not be opened, measured or read; an empty file gives a buffer of
// size 0. A stream that breaks off after this returns is not seen here, which is why readAll asks
// readWhole at the end.
std::shared_ptr<const ByteBuffer> fncLoadFile(const std::string& path, size_t streamFrom) {
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary | std::ios::ate);
    if (!*in) return nullptr;
    std::streamoff len = in->tellg();
    if (len < 0) return nullptr;
    in->seekg(0, std::ios::beg);
    // a large file is worked on while the rest of it arrives
    if (len > 0 && static_cast<size_t>(len) >= streamFrom) return fncLoadStream(std::move(in), static_cast<size_t>(len));
    auto buf = std::make_shared<ByteBuffer>();
    buf->bytes.reset(new char[static_cast<size_t>(len) + 1]);
    buf->size = static_cast<size_t>(len);
    if (len > 0 && !in->read(buf->bytes.get(), len)) return nullptr;
    return buf;
}

std::shared_ptr<const ByteBuffer> fncLoadStream(std::unique_ptr<std::istream> in, size_t size) {
    auto buf = std::make_shared<ByteBuffer>();
    buf->bytes.reset(new char[size + 1]);
    buf->size = size;
    if (size > 0) buf->fill = std::make_unique<FileFill>(std::move(in), buf->bytes.get(), buf->size);
    return buf;
}

bool SegmentReader::prcOpenFile(const std::string& path) {
    // exchange empties preloaded_, so a buffer handed in serves one open. Where loading fails, the
    // reader keeps the data and position it had.
    std::shared_ptr<const ByteBuffer> buf = preloaded_ ? std::exchange(preloaded_, nullptr) : fncLoadFile(path);
    if (!buf) return false;
    data_ = std::move(buf);
    pos_ = start_ = 0;
    end_ = data_->size;
    lead_ = 0;
    open_ = true;
    nextReport_ = 0;
    return true;
}

void SegmentReader::openText(std::string text) {
    auto buf = std::make_shared<ByteBuffer>();
    buf->bytes.reset(new char[text.size() + 1]);
    buf->size = text.size();
    std::memcpy(buf->bytes.get(), text.data(), text.size());
    data_ = std::move(buf);
    pos_ = start_ = 0;
    end_ = data_->size;
    lead_ = 0;
    open_ = true;
    nextReport_ = 0;
}

// from and to count from the start of the buffer and are cut to fit it: with 1000 bytes, 1200 to
// 1500 becomes the empty range at 1000, and the first read reports the end. delims_ must already
// be set, since no ISA is looked for.
void SegmentReader::openRange(std::shared_ptr<const ByteBuffer> data, size_t from, size_t to) {
    data_ = std::move(data);
    end_ = std::min(to, data_->size);
    pos_ = start_ = std::min(from, end_);
    lead_ = 0;
    ISACharCount = -1;  // the ISA was read before
    open_ = true;
    nextReport_ = 0;
}

// A byte order mark counts at the very start alone: the mark, CR, LF and one blank before the ISA
// give 3 + 3 = 6. A text of nothing else gives its full length, which tells nextPiece that the
// lead may go on.
size_t fncLeadLength(std::string_view text) {
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    size_t n = text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    while (n < text.size() && (text[n] == ' ' || text[n] == '\t' || text[n] == '\r' || text[n] == '\n')) ++n;
    return n;
}

void SegmentReader::prcCloseFile() {
    if (open_ && progress) progress(size(), size());
    open_ = false;
    data_.reset();
    pos_ = start_ = end_ = 0;
}

void SegmentReader::step() {
    if (progress && pos_ >= nextReport_) {
        progress(pos_, size());
        // The next mark is measured from pos_, not from the last mark, so one segment of 3 MiB
        // brings one report and not three.
        nextReport_ = pos_ + kProgressStep;
    }
}

std::string SegmentReader::readIsa() {
    // The ISA is counted character by character; CR and LF inside it are not counted.
    long L = 106;
    int j = 0;
    std::string text;
    size_t n = readyTo(pos_ + kHeadBytes);
    while (pos_ < n || pos_ < (n = readyTo(pos_ + kHeadBytes))) {
        char ch = bytes()[pos_++];
        text += ch;
        if (ISACharCount >= 0 && ISACharCount < L) ++ISACharCount;
        else ISACharCount = -1;
        if (ISACharCount >= 1 && ISACharCount <= L - 1) {
            // The count is set back because the delimiters are found by position: in an ISA
            // wrapped at 80 the LF raises it to 81, and it returns to 80. At position L a line
            // break stays, as it may be the terminator itself.
            if (ch == '\n') { removeChar(text, '\n'); --ISACharCount; }
            else if (ch == '\r') { removeChar(text, '\r'); --ISACharCount; }
        }
        if (ISACharCount == 3) {
            std::string up = text;
            for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The empty text makes nextPiece report the end, so a file that does not begin with an
            // ISA yields no segment.
            if (up != "ISA") return {};
        }
        if (ISACharCount == 4) delims_.element = ch;
        if (ISACharCount != -1 && ch == delims_.element && delims_.element != 0) ++j;
        // A minus at position 91, the first character of ISA13, makes the ISA one longer: the
        // component delimiter is then taken at 106 and the terminator at 107, not at 105 and 106.
        if (ch == '-' && ISACharCount == 91 && j == 13) L = 107;
        if (ISACharCount == L - 1) delims_.component = ch;
        if (ISACharCount == L) delims_.terminator = ch;
        if (delims_.terminator != 0 && ch == delims_.terminator) return text;
    }
    // The end of the file came first.
    size_t b = 0;
    while (b < text.size() && static_cast<unsigned char>(text[b]) <= 32) ++b;
    return text.substr(b);
}

// Blanks count as layout only after a line break. With "~" as terminator, CR LF and two blanks
// before NM1 give 4, while two blanks without the break give 0. Where the terminator is itself a
// line break, a new line has already begun, so blanks count from the start.
size_t fncLayoutLength(std::string_view text, char terminator) {
    bool broken = terminator == '\n' || terminator == '\r';
    size_t n = 0;
    for (; n < text.size(); ++n) {
        const char c = text[n];
        if ((c == '\n' || c == '\r') && c != terminator) broken = true;
        else if (!broken || (c != ' ' && c != '\t')) break;
    }
    return n;
}

// Gives the next segment in one of two forms: as offset and length in the buffer, or as a text of
// its own with cleaned set. The second is for the ISA, an unterminated last segment and segments
// broken over lines. A terminator stays on its segment. False means that no more comes, be it the
// end or a reading cut short; readWhole tells the two apart.
bool SegmentReader::nextPiece(Piece& piece) {
    if (!open_) throw VelmoraError(err::ObjectNotSet, "fncGetNextSegment", "No file is open for reading");
    step();
    start_ = pos_;
    piece.cleaned = false;
    piece.text.clear();
    const char T = delims_.terminator;
    if (ISACharCount >= 0 && !(ISACharCount >= 106 && T != 0)) {
        if (ISACharCount == 0 && pos_ == 0) {
            // what stands before the ISA is passed over, and kept for a save
            // (a reading cut short among them ends them: nothing more comes)
            size_t there = readyTo(kHeadBytes);
            while ((lead_ = fncLeadLength(std::string_view(bytes(), there))) == there && there < end_) {
                const size_t more = readyTo(there + kHeadBytes);
                if (more <= there) break;
                there = more;
            }
            pos_ = lead_;
        }
        piece.text = readIsa();
        piece.cleaned = true;
        // The ISA has just fixed the terminator: a CR or LF terminator stays.
        const char term = delims_.terminator;
        if (term != '\n') removeChar(piece.text, '\n');
        if (term != '\r') removeChar(piece.text, '\r');
        return !piece.text.empty();
    }
    // After the ISA the count still stands at 106 or 107. Until it is reset here startAfter and
    // idAt give nothing, so the peeks answer only once the segment after the ISA has been read.
    ISACharCount = -1;
    // the bytes there, as far as the next terminator: a file still arriving
    // is waited for only where the bytes there hold none
    size_t n = readyTo(pos_ + 1);
    if (pos_ >= n) return false;
    const void* hit = nullptr;
    // The search goes on at the old n, so no byte is searched twice: with 500 bytes there and 900
    // after the wait, from becomes 500 and n 900.
    for (size_t from = pos_; T != 0;) {
        hit = std::memchr(bytes() + from, T, n - from);
        if (hit || n >= end_) break;
        const size_t more = readyTo(n + 1);
        if (more <= n) break;  // the reading was cut short
        from = std::exchange(n, more);
    }
    const char* base = bytes() + pos_;
    size_t left = n - pos_;
    if (!hit) {
        // The last segment of the file has no terminator: it is kept all the same,
        // without the line breaks and blanks around it.
        pos_ = n;
        std::string rest(base, left);
        if (T != '\n') removeChar(rest, '\n');
        if (T != '\r') removeChar(rest, '\r');
        size_t b = 0;
        while (b < rest.size() && static_cast<unsigned char>(rest[b]) <= 32) ++b;
        size_t e = rest.size();
        while (e > b && static_cast<unsigned char>(rest[e - 1]) <= 32) --e;
        // A line break after the last terminator of the file ends up here as an empty rest: that
        // is the end, not one more segment.
        if (e == b) return false;
        piece.text = rest.substr(b, e - b);
        piece.cleaned = true;
        return true;
    }
    size_t len = static_cast<size_t>(static_cast<const char*>(hit) - base) + 1;
    pos_ += len;
    // The line break after the previous terminator, and the indent after it,
    // are not part of this segment.
    const size_t skip = fncLayoutLength(std::string_view(base, len), T);
    const char* seg = base + skip;
    size_t segLen = len - skip;
    bool inner = false;
    if (T != '\n' && std::memchr(seg, '\n', segLen)) inner = true;
    if (T != '\r' && std::memchr(seg, '\r', segLen)) inner = true;
    if (inner) {
        piece.text.assign(seg, segLen);
        if (T != '\n') removeChar(piece.text, '\n');
        if (T != '\r') removeChar(piece.text, '\r');
        piece.cleaned = true;
    } else {
        piece.offset = static_cast<size_t>(seg - bytes());
        piece.length = segLen;
    }
    return true;
}

std::string SegmentReader::fncGetNextSegment() {
    std::string text;
    nextSegmentInto(text);
    return text;
}

// An empty text means the end. last_ goes to npos first and gets a position only for a segment
// taken over unchanged, so that placeOf cannot answer with the place of an earlier one.
void SegmentReader::nextSegmentInto(std::string& into) {
    Piece p;
    last_ = std::string_view::npos;
    if (!nextPiece(p)) {
        into.clear();
        return;
    }
    if (p.cleaned) {
        into = std::move(p.text);
        return;
    }
    last_ = p.offset;
    into.assign(bytes() + p.offset, p.length);
}

std::string SegmentReader::peekSegmentId(std::string* code) const { return idAt(pos_, code); }

// Gives the start of the segment after the one at from, its layout still before it, or npos where
// the bytes at hand hold no terminator. Behind the last terminator it can give end_, where idAt
// finds no ID.
size_t SegmentReader::startAfter(size_t from) const {
    const char T = delims_.terminator;
    if (!open_ || ISACharCount >= 0 || T == 0 || from >= end_) return std::string_view::npos;
    const size_t ready = readyTo(from + kHeadBytes);
    const void* at = std::memchr(bytes() + from, T, ready - from);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - bytes()) + 1 : std::string_view::npos;
}

std::string_view SegmentReader::textBetween(size_t from, size_t next) const {
    if (next == std::string_view::npos || next <= from) return {};
    std::string_view text(bytes() + from, next - from);
    text.remove_prefix(std::min(fncLayoutLength(text, delims_.terminator), text.size()));
    return text;
}

std::string SegmentReader::peekSegmentIdAfterNext() const {
    const size_t after = startAfter(pos_);
    return after == std::string_view::npos ? std::string() : idAt(after, nullptr);
}

std::vector<std::string> SegmentReader::peekSegmentIds(size_t n, std::vector<std::string>* codes) const {
    std::vector<std::string> out;
    if (codes) codes->clear();
    std::string code;
    for (size_t from = pos_; out.size() < n && from != std::string_view::npos; from = startAfter(from)) {
        std::string id = idAt(from, codes ? &code : nullptr);
        if (id.empty()) break;
        out.push_back(std::move(id));
        if (codes) codes->push_back(code);
    }
    return out;
}

// Fills look with up to n segments that keep accepts, from the next segment on, reusing what
// earlier calls found. starts, held and heldCodes run in parallel, and the entries from first on
// are still ahead. Functions cannot be compared, so keptBy stands for keep: a different keep needs
// a different keptBy, or the old answers would be reused.
void SegmentReader::lookAhead(LookAhead& look, size_t n, const std::function<bool(std::string_view)>& keep,
                              std::string_view keptBy) const {
    const size_t at = static_cast<size_t>(pos_);
    // what it read ahead stays where that read began at or before the next
    // segment and reached it, with the same keep
    if (look.keptBy != keptBy || at < look.scannedFrom || at > look.reachedTo) {
        look = LookAhead{};
        look.keptBy = keptBy;
        look.scannedFrom = look.reachedTo = look.resume = at;
    }
    const auto next = std::lower_bound(look.starts.begin() + static_cast<std::ptrdiff_t>(look.first), look.starts.end(), at);
    look.first = static_cast<size_t>(next - look.starts.begin());
    // Entries already read are dropped in batches, so the vectors are not shifted for each
    // segment: with n = 10, at least eleven go together. scannedFrom moves up because what lay
    // before is no longer known.
    if (look.first > n) {
        const auto drop = static_cast<std::ptrdiff_t>(look.first);
        look.starts.erase(look.starts.begin(), look.starts.begin() + drop);
        look.held.erase(look.held.begin(), look.held.begin() + drop);
        look.heldCodes.erase(look.heldCodes.begin(), look.heldCodes.begin() + drop);
        look.first = 0;
        look.scannedFrom = at;
    }
    // An earlier call may have asked for more. With n = 3, first = 2 and eight entries, the front
    // five stay, and the scan resumes behind the fifth.
    if (look.starts.size() - look.first > n) {
        look.starts.resize(look.first + n);
        look.held.resize(look.first + n);
        look.heldCodes.resize(look.first + n);
        look.resume = startAfter(look.starts.back());
        look.reachedTo = look.resume == std::string_view::npos ? look.starts.back() : look.resume;
    }
    std::string code;
    size_t passed = 0;
    // kPassedOverAtMost bounds the segments refused in one call. The one that breaks the bound
    // does not move resume, so the next call can begin with it.
    for (size_t from = look.resume; look.starts.size() - look.first < n && from != std::string_view::npos;) {
        std::string id = idAt(from, &code);
        if (id.empty()) break;
        const size_t after = startAfter(from);
        if (!keep || keep(id)) {
            look.starts.push_back(from);
            look.held.push_back(std::move(id));
            look.heldCodes.push_back(code);
        } else if (++passed > kPassedOverAtMost) {
            break;
        }
        // npos is greater than every real position and would keep the look valid wherever the
        // reader went, so the start of the last segment is used instead.
        look.reachedTo = after == std::string_view::npos ? from : after;
        look.resume = from = after;
    }
}

// Gives the ID of the segment at from and, where code is given, its first element. Too long a run
// is cut one character past its limit, at 4 for an ID and 31 for a code, so it does not pass for a
// whole one: "HELLO" gives "HELL". Until ISACharCount is -1, and at the end, both are empty.
std::string SegmentReader::idAt(size_t from, std::string* code) const {
    const char T = delims_.terminator;
    if (code) code->clear();
    if (!open_ || ISACharCount >= 0 || T == 0 || from >= end_) return {};
    const std::string_view rest(bytes() + from, readyTo(from + kHeadBytes) - from);
    const size_t first = fncLayoutLength(rest, T);
    if (!code) {
        // most often the ID stands whole, up to its element delimiter
        size_t end = first;
        while (end < rest.size() && end - first < 4 && rest[end] != T && rest[end] != delims_.element &&
               rest[end] != '\n' && rest[end] != '\r')
            ++end;
        if (end < rest.size() && (rest[end] == T || rest[end] == delims_.element))
            return std::string(rest.substr(first, end - first));
    }
    std::string id;
    std::string* into = &id;
    for (size_t i = first; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == T) break;
        if (c == delims_.element) {
            if (!code || into == code) break;
            into = code;
            continue;
        }
        // a line break inside a segment is not part of its text
        if ((c == '\n' || c == '\r') && c != T) continue;
        *into += c;
        // no ID is longer (what follows is not one), and no code either
        if (into->size() > (into == &id ? 3u : 30u)) break;
    }
    return id;
}

// npos in last_ fails the size test, and subtracting keeps the length test from overflowing. The
// bytes are compared too, because the text asked about need not be the segment read last.
size_t SegmentReader::placeOf(std::string_view text) const {
    if (!data_ || last_ > size() || size() - last_ < text.size()) return std::string_view::npos;
    return std::string_view(bytes() + last_, text.size()) == text ? last_ : std::string_view::npos;
}

// ---------------------------------------------------------------------------

std::string fncGetISAVersion(std::string_view text) {
    // the ISA stands first, after what the reader passes over too
    const size_t p = fncLeadLength(text);
    if (text.substr(p, 3) != "ISA") return "* ISA ERROR *";
    std::string_view w = text.substr(p, 107);
    if (w.size() < 4) return "* ISA ERROR *";
    const char S = w[3];
    const bool dash = w.size() >= 91 && w[90] == '-';
    // Columns count from 1 and follow from the fixed widths: the first delimiter stands at 4, two
    // characters of ISA01 put the next at 7, and ten of ISA02 the one after at 18. The last three,
    // tested below, move one to the right when ISA13 begins with a minus.
    static constexpr int fixedCols[] = {4, 7, 18, 21, 32, 35, 51, 54, 70, 77, 82, 84, 90};
    auto mustBeSep = [&](size_t col) {
        for (int c : fixedCols) if (static_cast<size_t>(c) == col) return true;
        if (!dash && (col == 100 || col == 102 || col == 104)) return true;
        if (dash && (col == 101 || col == 103 || col == 105)) return true;
        return false;
    };
    std::vector<std::string> elems;
    std::string cur;
    int n = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        size_t col = i + 1;
        char c = w[i];
        if (c != S) cur += c;
        else { elems.push_back(cur); cur.clear(); ++n; }
        if (mustBeSep(col) && c != S) return "* ISA ERROR *";
    }
    if (n != 16 || elems.size() < 16) return "* ISA ERROR *";
    const std::string& isa11 = elems[11];
    const std::string& isa12 = elems[12];
    // 00501 is accepted whatever ISA11 holds, 00401 only with "U" there: 00401 with "^" gives the
    // unknown text.
    if (isa12 == "00501" || (isa12 == "00401" && isa11 == "U")) return isa12;
    return "* UNKNOWN *";
}

// Gives the line length plus one, or 0 for a text not wrapped evenly. With CR LF after 80
// characters, p is 80 and piece 82; the second line must have its CR LF at offset 162, and the
// result is 81. An incomplete line at the end is not looked at.
int fncGetWrapLength(std::string_view text, std::string_view terminator) {
    if (terminator.empty()) return 0;
    size_t p = text.find(terminator);
    if (p == std::string_view::npos || p == 0) return 0;
    // A line shorter than an ISA, followed by at least one whole line of the same length.
    if (p >= 106) return 0;
    size_t piece = p + terminator.size();
    int whole = 0;
    for (size_t at = piece; at + piece <= text.size(); at += piece) {
        if (text.substr(at + p, terminator.size()) != terminator) return 0;
        if (text.substr(at, p).find(terminator) != std::string_view::npos) return 0;
        ++whole;
    }
    return whole >= 1 ? static_cast<int>(p + 1) : 0;
}

std::string fncFileHead(std::string_view bytes) {
    // More than an ISA's worth, so that a head wrapped at 80 columns still
    // shows whole lines after the first one.
    std::string head(bytes.substr(0, kHeadBytes));
    // the wrap is measured from the ISA on
    const size_t lead = fncLeadLength(head);
    if (fncGetWrapLength(std::string_view(head).substr(lead), "\r\n") > 0) {
        std::string out = head.substr(0, lead);
        for (size_t i = lead; i < head.size(); ++i) {
            // A pair is dropped whole; a CR or LF on its own stays.
            if (head[i] == '\r' && i + 1 < head.size() && head[i + 1] == '\n') { ++i; continue; }
            out += head[i];
        }
        head = out;
    }
    return head;
}

// exists tells a file that cannot be opened from an empty one, since both give an empty text.
std::string readFileHead(const std::string& path, bool* exists) {
    std::ifstream in(path, std::ios::binary);
    if (exists) *exists = static_cast<bool>(in);
    if (!in) return {};
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(kHeadBytes));
    head.resize(static_cast<size_t>(in.gcount()));
    return fncFileHead(head);
}

namespace {
// What the list says of a file it cannot read (path: the file's, when the
// list was asked for a file by its path).
[[noreturn]] void notRead(const std::string* path) {
    throw VelmoraError(53, "fncReadFileRecords", path ? "File not found: " + *path : std::string("File not found"));
}

colRecords readAll(SegmentReader& r, const Delimiters& delims, const std::string* path) {
    colRecords list;
    r.ISACharCount = 0;
    // The list needs the buffer itself, because the spans added below are offsets into it and the
    // reader lets go of it on closing.
    list.adoptBuffer(r.buffer());
    SegmentReader::Piece p;
    for (bool first = true; r.nextPiece(p); first = false) {
        // once the ISA has named the terminator, room for a segment per terminator
        if (first && r.buffer() && delims.terminator != 0)
            list.reserve(static_cast<size_t>(std::count(r.buffer()->view().begin(), r.buffer()->view().end(),
                                                        delims.terminator)) + 1);
        if (p.cleaned) list.Add(std::move(p.text));
        else list.addSpan(p.offset, p.length);
    }
    // a file that is no interchange keeps nothing
    if (list.Count() > 0) list.setLead(std::string(r.lead()));
    // a file whose reading was cut short is not read, as one that cannot be
    // opened (whatever of it came)
    const bool whole = r.readWhole();
    r.prcCloseFile();
    if (!whole) notRead(path);
    return list;
}
}  // namespace

colRecords fncReadFileRecords(const std::string& path, Delimiters& delims, ProgressFn progress) {
    SegmentReader r(delims);
    r.progress = std::move(progress);
    if (!r.prcOpenFile(path)) notRead(&path);
    return readAll(r, delims, &path);
}

colRecords fncReadFileRecords(std::shared_ptr<const ByteBuffer> file, Delimiters& delims, ProgressFn progress) {
    if (!file) notRead(nullptr);
    SegmentReader r(delims);
    r.progress = std::move(progress);
    r.preload(std::move(file));
    r.prcOpenFile({});
    return readAll(r, delims, nullptr);
}

colRecords fncReadTextRecords(std::string text, Delimiters& delims) {
    SegmentReader r(delims);
    r.openText(std::move(text));
    return readAll(r, delims, nullptr);
}

// Units go by thousands, so 1048576 gives "1.05 Mb". The unit is chosen before rounding: 999999
// gives "1000.00 Kb". A negative size shows as "0.00 bytes".
std::string fncFormatFileSize(double size) {
    double v;
    const char* unit;
    if (size < 0) { v = 0; unit = " bytes"; }
    else if (size < 1e3) { v = size; unit = " bytes"; }
    else if (size < 1e6) { v = size / 1e3; unit = " Kb"; }
    else if (size < 1e9) { v = size / 1e6; unit = " Mb"; }
    else if (size < 1e12) { v = size / 1e9; unit = " Gb"; }
    else { v = size / 1e12; unit = " Tb"; }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return std::string(buf) + unit;
}

bool fncInterchangeIDExists(const std::string&, const std::string&) { return false; }
long fncTradingPartnerAppIDExists(const std::string&, const std::string&, const std::string&) { return 0; }
bool fncAppIDExists(const std::string&) { return false; }

}  // namespace velmora
