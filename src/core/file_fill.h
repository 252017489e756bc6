#pragma once
// The reading of a file into a buffer on a thread of its own.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <istream>
#include <memory>
#include <mutex>
#include <thread>

namespace velmora {

// The bytes of a file still arriving in a buffer: a thread of its own reads
// them in, a piece at a time, while the reader works on what is there.
class FileFill {
public:
    // Reads `in` from its start into to[0, size), `piece` bytes at a time
    // (the first pieces fewer).
    static constexpr size_t kPiece = size_t(1) << 20;
    static constexpr size_t kFirstPiece = size_t(64) << 10;
    FileFill(std::unique_ptr<std::istream> in, char* to, size_t size, size_t piece = kPiece);
    ~FileFill();  // stops the reading and waits for it
    FileFill(const FileFill&) = delete;
    FileFill& operator=(const FileFill&) = delete;
    // The bytes there from the start, once at least n are (or the reading
    // has ended, all read or cut short).
    size_t waitFor(size_t n) const;
    // Whether the reading ended before the end of the file.
    bool failed() const;

private:
    void run();
    std::unique_ptr<std::istream> in_;
    char* to_;
    size_t size_, piece_;
    std::atomic<size_t> filled_{0};
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    mutable std::condition_variable arrived_;
    bool ended_ = false, failed_ = false;
    std::thread reading_;
};

}  // namespace velmora
