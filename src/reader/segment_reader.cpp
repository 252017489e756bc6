#include "reader/segment_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/errors.h"

namespace velmora {

namespace {
constexpr uint64_t kProgressStep = 1u << 20;  // report once per MiB

void removeChar(std::string& s, char c) { s.erase(std::remove(s.begin(), s.end(), c), s.end()); }
}  // namespace

bool SegmentReader::prcOpenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff len = in.tellg();
    if (len < 0) return false;
    in.seekg(0, std::ios::beg);
    std::string buf(static_cast<size_t>(len), '\0');
    if (len > 0 && !in.read(buf.data(), len)) return false;
    openText(std::move(buf));
    return true;
}

void SegmentReader::openText(std::string text) {
    data_ = std::move(text);
    pos_ = 0;
    open_ = true;
    nextReport_ = 0;
}

void SegmentReader::prcCloseFile() {
    if (open_ && progress) progress(data_.size(), data_.size());
    open_ = false;
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
}

void SegmentReader::step() {
    if (progress && pos_ >= nextReport_) {
        progress(pos_, data_.size());
        nextReport_ = pos_ + kProgressStep;
    }
}

std::string SegmentReader::readIsa() {
    // The ISA is counted character by character; CR and LF inside it are not counted.
    long L = 106;
    int j = 0;
    std::string text;
    while (pos_ < data_.size()) {
        char ch = data_[pos_++];
        text += ch;
        if (ISACharCount >= 0 && ISACharCount < L) ++ISACharCount;
        else ISACharCount = -1;
        if (ISACharCount >= 1 && ISACharCount <= L - 1) {
            if (ch == '\n') { removeChar(text, '\n'); --ISACharCount; }
            else if (ch == '\r') { removeChar(text, '\r'); --ISACharCount; }
        }
        if (ISACharCount == 3) {
            std::string up = text;
            for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (up != "ISA") return {};
        }
        if (ISACharCount == 4) delims_.element = ch;
        if (ISACharCount != -1 && ch == delims_.element && delims_.element != 0) ++j;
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

std::string SegmentReader::fncGetNextSegment() {
    if (!open_) throw VelmoraError(err::ObjectNotSet, "fncGetNextSegment", "No file is open for reading");
    step();
    std::string result;
    const char T = delims_.terminator;
    if (ISACharCount >= 0 && !(ISACharCount >= 106 && T != 0)) {
        result = readIsa();
    } else {
        ISACharCount = -1;
        if (pos_ >= data_.size()) return {};
        const char* base = data_.data() + pos_;
        size_t left = data_.size() - pos_;
        const void* hit = T != 0 ? std::memchr(base, T, left) : nullptr;
        if (hit) {
            size_t n = static_cast<size_t>(static_cast<const char*>(hit) - base) + 1;
            result.assign(base, n);
            pos_ += n;
        } else {
            // The last segment of the file has no terminator: it is kept all the same,
            // without the line breaks and blanks in front of it.
            result.assign(base, left);
            pos_ = data_.size();
            if (T != '\n') removeChar(result, '\n');
            if (T != '\r') removeChar(result, '\r');
            size_t b = 0;
            while (b < result.size() && static_cast<unsigned char>(result[b]) <= 32) ++b;
            size_t e = result.size();
            while (e > b && static_cast<unsigned char>(result[e - 1]) <= 32) --e;
            return result.substr(b, e - b);
        }
    }
    if (T != '\n' && result.find('\n') != std::string::npos) removeChar(result, '\n');
    if (T != '\r' && result.find('\r') != std::string::npos) removeChar(result, '\r');
    return result;
}

// ---------------------------------------------------------------------------

std::string fncGetISAVersion(std::string_view text) {
    size_t p = text.find("ISA");
    if (p == std::string_view::npos) return "* ISA ERROR *";
    std::string_view w = text.substr(p, 107);
    if (w.size() < 4) return "* ISA ERROR *";
    const char S = w[3];
    const bool dash = w.size() >= 91 && w[90] == '-';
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
    if (isa12 == "00501" || (isa12 == "00401" && isa11 == "U")) return isa12;
    return "* UNKNOWN *";
}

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

std::string readFileHead(const std::string& path, bool* exists) {
    std::ifstream in(path, std::ios::binary);
    if (exists) *exists = static_cast<bool>(in);
    if (!in) return {};
    std::string head(110, '\0');
    in.read(head.data(), 110);
    head.resize(static_cast<size_t>(in.gcount()));
    if (fncGetWrapLength(head, "\r\n") > 0) {
        std::string out;
        for (size_t i = 0; i < head.size(); ++i) {
            if (head[i] == '\r' && i + 1 < head.size() && head[i + 1] == '\n') { ++i; continue; }
            out += head[i];
        }
        head = out;
    }
    return head;
}

namespace {
colRecords readAll(SegmentReader& r) {
    colRecords list;
    r.ISACharCount = 0;
    list.reserve(r.size() / 48 + 16);
    while (true) {
        std::string s = r.fncGetNextSegment();
        if (s.empty()) break;
        list.Add(std::move(s));
    }
    r.prcCloseFile();
    return list;
}
}  // namespace

colRecords fncReadFileRecords(const std::string& path, Delimiters& delims, ProgressFn progress) {
    SegmentReader r(delims);
    r.progress = std::move(progress);
    if (!r.prcOpenFile(path)) throw VelmoraError(53, "fncReadFileRecords", "File not found: " + path);
    return readAll(r);
}

colRecords fncReadTextRecords(std::string text, Delimiters& delims) {
    SegmentReader r(delims);
    r.openText(std::move(text));
    return readAll(r);
}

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
