#include "ui/segment_detail/atomic_file.h"

#include <QFile>
#include <exception>
#include <utility>

#include "ui/off_thread.h"

namespace velmora::ui {

namespace {
constexpr size_t kChunk = size_t(1) << 20;
}

QString localPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

AtomicFileWriter::AtomicFileWriter(const QString& path) : file_(path), ok_(false) {
    ok_ = file_.open(QIODevice::WriteOnly);
    if (!ok()) return;
    chunk_.reserve(kChunk);
    writer_ = std::thread([this] { writeChunks(); });
}

AtomicFileWriter::~AtomicFileWriter() {
    endWriting();
    if (file_.isOpen()) file_.cancelWriting();
}

void AtomicFileWriter::endWriting() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    ready_.notify_one();
    writer_.join();
}

bool AtomicFileWriter::put(std::string_view bytes) {
    if (!ok()) return false;
    chunk_.append(bytes);
    if (chunk_.size() >= kChunk) handOver();
    return ok();
}

void AtomicFileWriter::handOver() {
    std::string next;
    {
        std::lock_guard lock(mutex_);
        full_.push_back(std::move(chunk_));
        if (!spare_.empty()) {
            next = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    ready_.notify_one();
    chunk_ = std::move(next);
    chunk_.clear();
    chunk_.reserve(kChunk);
}

// The writing thread: the chunks in the order handed over, until the
// writer ends and none is left. After a failure the rest are passed over.
void AtomicFileWriter::writeChunks() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ready_.wait(lock, [this] { return ending_ || !full_.empty(); });
        if (full_.empty()) return;
        std::string chunk = std::move(full_.front());
        full_.pop_front();
        lock.unlock();
        if (ok()) {
            const auto size = static_cast<qint64>(chunk.size());
            if (file_.write(chunk.data(), size) != size) ok_ = false;
        }
        chunk.clear();
        lock.lock();
        spare_.push_back(std::move(chunk));
    }
}

bool AtomicFileWriter::commit() {
    if (ok() && !chunk_.empty()) handOver();
    bool committed = false;
    // The last chunks, the file's own buffer (a failure there must not let
    // the new file take the old one's place), the new file to disk and in
    // the old one's place: beside the window's events, with the wait cursor
    // once that takes longer than a moment.
    const std::exception_ptr failed = runCommandBesideEvents([this, &committed] {
        endWriting();
        committed = ok() && file_.flush() && file_.commit();
    });
    if (failed || !committed) {
        if (file_.isOpen()) file_.cancelWriting();
        ok_ = false;
        return false;
    }
    return true;
}

}  // namespace velmora::ui
