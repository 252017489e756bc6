#pragma once
// Writing a whole file at once: the bytes go to a new file in the same
// folder, which takes the old file's place only when every byte is written.
// A failure leaves the old file as it was.
#include <QSaveFile>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velmora::ui {

// A path kept as bytes, as Qt names it.
QString localPath(const std::string& path);

// The bytes handed over are gathered in chunks on the caller's thread; a
// thread of the writer's own writes each chunk as it fills, and commit()
// waits for the rest of the write and the new file's place while the window
// goes on handling its events (it takes no command meanwhile). Made and
// committed on the window's thread; the bytes may be handed over from one
// other thread while the window waits for it.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    // Without a commit the new file goes and the old one stays as it was.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Appends bytes; false once anything has failed.
    bool put(std::string_view bytes);
    bool ok() const { return ok_.load(std::memory_order_relaxed); }
    // Puts the new file in the old one's place; false (and the old file
    // whole) when anything failed.
    bool commit();

private:
    // The chunk gathered goes to the writing thread.
    void handOver();
    void writeChunks();
    void endWriting();

    QSaveFile file_;
    std::string chunk_;
    std::atomic<bool> ok_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> full_;    // chunks waiting to be written, in order
    std::vector<std::string> spare_;  // chunks written, to gather into again
    bool ending_ = false;
    std::thread writer_;
};

}  // namespace velmora::ui
