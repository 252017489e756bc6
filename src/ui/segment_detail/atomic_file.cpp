#include "ui/segment_detail/atomic_file.h"

#include <QFile>

namespace velmora::ui {

namespace {
constexpr size_t kChunk = size_t(1) << 20;
}

QString localPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

AtomicFileWriter::AtomicFileWriter(const QString& path) : file_(path) {
    ok_ = file_.open(QIODevice::WriteOnly);
    if (ok_) chunk_.reserve(kChunk);
}

bool AtomicFileWriter::flushChunk() {
    if (!ok_ || chunk_.empty()) return ok_;
    const auto size = static_cast<qint64>(chunk_.size());
    ok_ = file_.write(chunk_.data(), size) == size;
    chunk_.clear();
    return ok_;
}

bool AtomicFileWriter::put(std::string_view bytes) {
    if (!ok_) return false;
    chunk_.append(bytes);
    return chunk_.size() < kChunk || flushChunk();
}

bool AtomicFileWriter::commit() {
    // The last bytes leave the file's own buffer in flush(); a failure there
    // must not let the new file take the old one's place.
    if (flushChunk() && file_.flush() && file_.commit()) return true;
    if (file_.isOpen()) file_.cancelWriting();
    ok_ = false;
    return false;
}

}  // namespace velmora::ui
