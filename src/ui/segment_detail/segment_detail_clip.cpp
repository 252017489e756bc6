// Segment texts to and from the clipboard, and the line export.
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ui/cp1252.h"
#include "ui/frm_velmora.h"
#include "ui/off_thread.h"
#include "ui/qt_services.h"
#include "ui/print/wait_cursor.h"
#include "ui/segment_detail/atomic_file.h"
#include "ui/segment_detail/segment_clip.h"
#include "ui/segment_detail/segment_detail.h"
#include "ui/segment_detail/segment_model.h"

namespace velmora::ui {

namespace {
// The texts of segments from..to (within the list), in order, with nothing
// between them, as Qt text; done follows the segments joined, 0 to 1000.
QString joinedText(const colRecords& records, long from, long to, std::atomic<int>& done) {
    size_t size = 0;
    for (long i = from; i <= to; ++i) size += records.Data(i).size();
    QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
    QChar* out = text.data();
    const long total = to - from + 1;
    for (long i = from; i <= to; ++i) {
        const std::string_view t = records.Data(i);
        fromCp1252Into(t, out);
        out += t.size();
        if ((i - from) % 65536 == 0) done.store(static_cast<int>(1000.0 * static_cast<double>(i - from) / total));
    }
    return text;
}
}  // namespace

// The texts are joined beside the window's events (a large file's take a
// good part of a second), the window taking no command meanwhile; the
// clipboard takes them on the window's thread.
bool SegmentDetailPage::fncCOPY_RANGE_TO_CLIPBOARD(long from, long to) {
    const colRecords& records = window_.records();
    to = std::min(to, records.Count());
    if (to < from || from < 1) return false;
    QString text;
    std::atomic<int> done{0};
    const std::exception_ptr failed =
        runCommandBesideEvents([&] { text = joinedText(records, from, to, done); }, window_.progressBar(), &done);
    if (failed) {
        messages_->insertFirst("Could not copy the Data Stream to the clipboard.");
        return false;
    }
    if (text.isEmpty()) return false;
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(text);
    return true;
}

void SegmentDetailPage::mnuCopyAllSegs_Click() {
    if (!listLoaded_) return;
    if (!fncCOPY_RANGE_TO_CLIPBOARD(1, window_.records().Count())) return;
    notifier_.beep();
    messages_->insertFirst("Data Stream copied to clipboard.");
}

void SegmentDetailPage::mnuCopySegRange_Click() {
    if (!listLoaded_) return;
    const long count = window_.records().Count();
    frmCOPY_SEG_RANGE dialog(notifier_, this);
    if (!dialog.CopyRange(1, count, run_)) return;
    // A range past the last segment stops there.
    const long from = dialog.FromValue();
    const long to = std::min(dialog.ToValue(), count);
    if (!fncCOPY_RANGE_TO_CLIPBOARD(from, to)) return;
    notifier_.beep();
    messages_->insertFirst("Data Stream copied to clipboard.  <Segment Range: " + std::to_string(from) + ".." +
                           std::to_string(to) + ">");
}

namespace {
// A text from the clipboard as a message shows it: on one line, cut short.
std::string shown(std::string text) {
    constexpr size_t kMost = 60;
    if (text.size() > kMost) text = text.substr(0, kMost) + "...";
    return text;
}
}  // namespace

// pos is the segment number wanted for the first piece, plus one. Says in
// the message list what went in and what was left out. The clipboard's text
// is cut beside the window's events (a large one's take seconds), the window
// taking no command meanwhile, so that nothing changes the list the work
// reads. Up to kStraightIn pieces then go into the list on the window's
// thread; more would hold it (the list places each text of its own), so the
// list is made anew beside the events too, and takes its place at once.
bool SegmentDetailPage::fncINSERT_FROM_CLIPBOARD(long pos) {
    constexpr size_t kStraightIn = 65536;
    const colRecords& records = window_.records();
    const long count = records.Count();
    if (pos < 1) return false;
    if (pos > count + 1) {
        messages_->insertFirst("Nothing inserted: Segment #: " + std::to_string(pos - 1) + " is past the last segment (" +
                               std::to_string(count) + ").");
        return false;
    }
    const long at = pos - 1 < 1 ? 1 : pos - 1;
    const char terminator = window_.delimiters().terminator;
    // Read here, on the window's thread, where the clipboard lives; another
    // program's large text may be more than the memory left holds.
    const std::optional<QString> read = clipboard_->text();
    if (!read) {
        couldNotPaste();
        return false;
    }
    const QString& clipboard = *read;
    std::string leftOut;
    size_t n = 0;
    std::vector<std::string> pieces;
    std::optional<colRecords> made;
    std::atomic<int> done{0};  // 0 to 500 the cut, on to 1000 the list made anew
    const std::exception_ptr failed = runCommandBesideEvents(
        [&] {
            TextRun cut;
            {
                const std::string text = toCp1252(clipboard);
                cut.bytes.reserve(text.size());
                cut.ends.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), terminator)));
                leftOut = cutPastedText(text, terminator, [&](std::string_view piece) {
                    cut.push_back(piece);
                    if (cut.size() % 65536 == 0) done.store(static_cast<int>(500.0 * cut.bytes.size() / text.size()));
                });
            }
            n = cut.size();
            if (n <= kStraightIn) {
                pieces.reserve(n);
                for (size_t i = 0; i < n; ++i) pieces.emplace_back(cut[i]);
            } else {
                made = withInserted(records, at, cut, kStraightIn, [&done](long placed, long total) {
                    done.store(500 + static_cast<int>(500.0 * static_cast<double>(placed) / static_cast<double>(total)));
                });
            }
        },
        window_.progressBar(), &done);
    if (failed) {
        couldNotPaste();
        return false;
    }
    const std::string leftOutNote =
        leftOut.empty() ? std::string() : "  Left out, as no segment terminator follows it: " + shown(leftOut);
    if (n == 0) {
        messages_->insertFirst(leftOut.empty() ? std::string("Nothing inserted: the clipboard holds no segment.")
                                               : "Nothing inserted." + leftOutNote);
        return false;
    }
    closeEditor();
    if (made) {
        window_.replaceRecords(std::move(*made));
        model_->segmentsInserted(at, static_cast<long>(n));
    } else {
        model_->insertSegments(at, std::move(pieces));
    }
    messages_->insertFirst(std::to_string(n) + (n == 1 ? " Segment" : " Segments") + " inserted." + leftOutNote);
    return true;
}

bool SegmentDetailPage::saysInList(const QWidget* box) const {
    const QWidget* top = box ? box->window() : nullptr;
    return !top || top == window() || top->property(kPageDialog).toBool();
}

void SegmentDetailPage::couldNotPaste(QWidget* box) {
    const std::string message = "Could not insert the Data Stream from the clipboard.";
    if (saysInList(box)) messages_->insertFirst(message);
    else notifier_.message(message, toCp1252(programTitle()));
}

// As Insert Segment Range says what it left out: how much went in, the
// start of what did not (on one line), and, in the message list, where a
// block of segments goes.
void SegmentDetailPage::pasteLeftOut(QWidget* box, qsizetype pasted, qsizetype total, qsizetype most,
                                     QStringView leftOut) {
    std::string start = toCp1252(leftOut.left(61).toString());
    for (char& c : start)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    const std::string note = "Pasted " + std::to_string(pasted) + " of " + std::to_string(total) +
                             " characters: the box takes at most " + std::to_string(most) +
                             " from a paste.  Left out: " + shown(std::move(start));
    if (saysInList(box)) messages_->insertFirst(note + "  Insert Segment Range puts many segments in.");
    else notifier_.message(note, toCp1252(programTitle()));
}

void SegmentDetailPage::mnuInsertSegRange_Click() {
    if (!listLoaded_) return;
    frmENTER_INDEX dialog(notifier_, this);
    if (!dialog.Insert(1, run_)) return;
    const long n = dialog.InsertionPoint();
    if (!fncINSERT_FROM_CLIPBOARD(n + 1)) return;
    notifier_.beep();
    messages_->insertFirst("Data Stream inserted at Segment #: " + std::to_string(n));
}

// One line per segment whose ID is not blank, each the segment text and CR LF.
void SegmentDetailPage::mnuEXPORT_TEXT_FILE_Click() {
    if (!listLoaded_ || window_.fileName().empty()) return;
    const QString folder = localPath(window_.filePath());
    const QString proposed = QDir(folder).filePath(localPath(window_.fileName()) + QStringLiteral(".txt"));
    const QString chosen = saveDialog_->getSaveFileName(this, proposed);
    if (chosen.isEmpty()) return;

    const colRecords& records = window_.records();
    const Delimiters& d = window_.delimiters();
    // The lines are handed to the writer beside the window's events, as
    // Update hands its segments over.
    const WaitCursor wait;
    AtomicFileWriter out(chosen);
    const long count = records.Count();
    const std::exception_ptr failed = runCommandBesideEvents([&] {
        for (long i = 1; i <= count && out.ok(); ++i) {
            const std::string_view t = records.Data(i);
            if (!exportsAsLine(t, d)) continue;
            out.put(t);
            out.put("\r\n");
        }
    });
    if (failed || !out.commit()) couldNotSave();
}

}  // namespace velmora::ui
