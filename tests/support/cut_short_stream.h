#pragma once
// A file's bytes as a stream whose reading is cut short: it gives the first
// `upTo` of them and then ends (a file truncated while it is read) or fails
// (a read error of a network share: the stream throws, which the stream
// turns into badbit).
#include <algorithm>
#include <ios>
#include <istream>
#include <streambuf>
#include <string>

namespace velmora::test {

class CutShortBuf : public std::streambuf {
public:
    // (bytes are read in place: they outlive the stream)
    CutShortBuf(const std::string& bytes, size_t upTo, bool fails) : fails_(fails) {
        char* p = const_cast<char*>(bytes.data());
        setg(p, p, p + std::min(upTo, bytes.size()));
    }

protected:
    int_type underflow() override {
        if (fails_) throw std::ios_base::failure("read error");
        return traits_type::eof();
    }

private:
    bool fails_;
};

class CutShortStream : public std::istream {
public:
    CutShortStream(const std::string& bytes, size_t upTo, bool fails) : std::istream(nullptr), buf_(bytes, upTo, fails) {
        rdbuf(&buf_);
    }

private:
    CutShortBuf buf_;
};

}  // namespace velmora::test
