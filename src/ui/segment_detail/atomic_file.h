#pragma once
// Writing a whole file at once: the bytes go to a new file in the same
// folder, which takes the old file's place only when every byte is written.
// A failure leaves the old file as it was.
#include <QSaveFile>
#include <QString>
#include <string>
#include <string_view>

namespace velmora::ui {

// A path kept as bytes, as Qt names it.
QString localPath(const std::string& path);

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Appends bytes; false once anything has failed.
    bool put(std::string_view bytes);
    bool ok() const { return ok_; }
    // Puts the new file in the old one's place; false (and the old file
    // whole) when anything failed.
    bool commit();

private:
    bool flushChunk();

    QSaveFile file_;
    std::string chunk_;
    bool ok_;
};

}  // namespace velmora::ui
