#pragma once
// The bytes of one file as the reader and the flat list share them.

#include <cstddef>
#include <memory>
#include <string_view>

namespace velmora {

class FileFill;

// A block of bytes read from a file, shared by the reader and the flat list.
// A large file's bytes may still be arriving (fill): ready(n) waits for the
// first n of them, view() for all.
struct ByteBuffer {
    ByteBuffer();
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    std::unique_ptr<FileFill> fill;  // (after bytes: it stops writing into them before they go)
    // The bytes there from the start, once at least n are; fewer only where
    // the reading was cut short.
    size_t ready(size_t n) const { return fill ? waitFor(n < size ? n : size) : size; }
    // Whether every byte of the file came.
    bool whole() const;
    // All of it, once there (only what came, where the reading was cut short).
    std::string_view view() const { return {bytes.get(), ready(size)}; }
    // All of it at once, without waiting: only the bytes a reader has had
    // from ready() may be read through it.
    std::string_view arriving() const { return {bytes.get(), size}; }

private:
    size_t waitFor(size_t n) const;
};

}  // namespace velmora
