/*
 * A background thread reads the stream into the caller's buffer and publishes how many bytes from
 * the start are in place, while readers block in waitFor until enough have come or the reading
 * ends. The count is atomic; lock_ guards ended_ and failed_. The buffer must outlive this object,
 * whose destructor joins the thread.
 */
#include "core/file_fill.h"

#include "core/byte_buffer.h"

#include <algorithm>

namespace velmora {

FileFill::FileFill(std::unique_ptr<std::istream> in, char* to, size_t size, size_t piece)
    : in_(std::move(in)), to_(to), size_(size), piece_(std::max<size_t>(piece, 1)),
      reading_([this] { run(); }) {}

FileFill::~FileFill() {
    stop_ = true;
    if (reading_.joinable()) reading_.join();
}

void FileFill::run() {
    size_t at = 0;
    bool cut = false;
    // the first pieces are small, so that the work on the file starts at
    // once; they double up to the piece asked for
    size_t step = std::min(piece_, kFirstPiece);
    while (at < size_ && !stop_) {
        const size_t n = std::min(step, size_ - at);
        // With the default piece the reads run 64 KiB, 128 KiB, 256 KiB and so on, then stay at 1
        // MiB.
        step = std::min(step * 2, piece_);
        in_->read(to_ + at, static_cast<std::streamsize>(n));
        const auto got = static_cast<size_t>(std::max<std::streamsize>(in_->gcount(), 0));
        at += got;
        {
            // Without the lock, a waiter could test the old count, miss this notify and sleep on.
            const std::lock_guard<std::mutex> held(lock_);
            filled_.store(at, std::memory_order_release);
        }
        arrived_.notify_all();
        if (got < n) {
            cut = true;
            break;
        }
    }
    {
        const std::lock_guard<std::mutex> held(lock_);
        ended_ = true;
        failed_ = cut || at < size_;
    }
    arrived_.notify_all();
    in_.reset();
}

size_t FileFill::waitFor(size_t n) const {
    const size_t there = filled_.load(std::memory_order_acquire);
    // The result may exceed n, or fall short of it once the reading has ended.
    if (there >= n) return there;
    std::unique_lock<std::mutex> held(lock_);
    arrived_.wait(held, [&] { return ended_ || filled_.load(std::memory_order_acquire) >= n; });
    return filled_.load(std::memory_order_acquire);
}

bool FileFill::failed() const {
    const std::lock_guard<std::mutex> held(lock_);
    return failed_;
}

ByteBuffer::ByteBuffer() = default;
ByteBuffer::~ByteBuffer() = default;

size_t ByteBuffer::waitFor(size_t n) const { return fill->waitFor(n); }

bool ByteBuffer::whole() const { return !fill || !fill->failed(); }

}  // namespace velmora
