// The Segment Detail tab over a large file: the main window opens it with
// Build Segment Detail on (the tree build off), then the grid is drawn,
// scrolled to the end and to the middle, a row is opened for editing and a
// megabyte pasted into it with the paste keys (the editor then left open a
// second), Find walks every segment, Copy Data Stream puts every segment on the
// clipboard, Replace All changes every N3, and Insert Segment Range puts 10
// and 500,000 segments copied from the list, then the whole file, in at
// segment 3 (each of these with the longest the window went without
// handling its events). Runs on the offscreen platform unless told
// otherwise. With --trees the open also builds the header and transaction
// trees (the whole road: parse, validation, description, trees). With a
// SECOND file, that file is then opened over the first, and File Close
// follows; each is timed with the longest the window then takes to answer
// a repaint while what it let go is released beside it. The open also says
// the longest the window went without handling its events, and the most
// memory the process has held by then. --expand-all opens with Expand All
// on; --star then presses "*" on the group node of the header tree, and
// --reopen N opens FILE again N times, saying how long each took, the
// longest the window went without handling events, and the memory held
// after each (once what was let go has gone back to the system), beside
// the memory the objects themselves then take ("in use").
// With --update, one segment is edited and Update pressed: the write, the
// open again, the longest the window went without handling events, and
// when it first handled one under the wait cursor. With --replace-all,
// Replace All runs on the Segment Detail tab after the open (before Update
// with --update, which then writes its changes). With --editor,
// the row editor opens on the file's longest segment (a file whose
// terminator is wrong reads as one segment of megabytes) and stays open ten
// seconds, its caret blinking, then a key is typed into it 20,000 characters
// in: the longest the window went without handling events over each.
// --replace TEXT is --replace-all of TEXT (by TEXT and "1 ") in place of "N3*".
// usage: velmora-bench-grid [--trees] [--expand-all] [--star] [--reopen N] [--update] [--replace-all]
//        [--replace TEXT] [--editor] FILE [SECOND]
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QDialog>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTreeView>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include "ui/off_thread.h"
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/general_settings.h"
#include "platform/settings_store.h"
#include "ui/cp1252.h"
#include "ui/frm_velmora.h"
#include "ui/segment_detail/segment_detail.h"
#include "ui/segment_detail/segment_editor.h"
#include "ui/segment_detail/segment_model.h"

using namespace velmora;
using namespace velmora::ui;
using Clock = std::chrono::steady_clock;

namespace {
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Draws the window as the screen would.
void draw(QWidget& w) {
    QApplication::processEvents();
    (void)w.grab();
}


// The memory the allocator hands out now (what the process's objects
// take), where it says; the rest of what the process holds is free memory
// not given back.
double inUseMB() {
#ifdef __GLIBC__
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1e6;
#else
    return 0;
#endif
}

// The most memory the process has held at once so far (peak resident set).
double peakResidentMB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return static_cast<double>(kb) / 1e3;
}

// The longest of some repaints, spread over about three seconds.
double slowestRepaint(QWidget& w) {
    double slowest = 0;
    for (int i = 0; i < 300; ++i) {
        const auto t = Clock::now();
        draw(w);
        slowest = std::max(slowest, since(t));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return slowest;
}
}  // namespace

// Counts how long the window goes at most without handling its events: a
// timer asks every 20 ms.
class Stretches {
public:
    Stretches() {
        QObject::connect(&ticker_, &QTimer::timeout, [this] { tick(); });
    }
    void start() {
        longest_ = 0;
        waitSeen_ = false;
        last_ = start_ = Clock::now();
        ticker_.start(20);
    }
    // When the longest stretch ended, in seconds from the start.
    double longestEnded() const { return std::chrono::duration<double>(longestEnd_ - start_).count(); }
    // When the window first handled an event with the wait cursor showing,
    // in seconds from the start; -1 when it never did.
    double waitCursorSeen() const {
        return waitSeen_ ? std::chrono::duration<double>(waitAt_ - start_).count() : -1.0;
    }
    double stop() {
        ticker_.stop();
        tick();
        return longest_;
    }

private:
    void tick() {
        const auto now = Clock::now();
        if (std::chrono::duration<double>(now - last_).count() > longest_) {
            longest_ = std::chrono::duration<double>(now - last_).count();
            longestEnd_ = now;
        }
        last_ = now;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        if (!waitSeen_ && cursor && cursor->shape() == Qt::WaitCursor) {
            waitSeen_ = true;
            waitAt_ = now;
        }
    }
    QTimer ticker_;
    double longest_ = 0;
    bool waitSeen_ = false;
    Clock::time_point start_, last_, longestEnd_, waitAt_;
};

// The rows of the tree that show (all above them open), and the first of
// them whose text starts with text.
int shownRows(const QTreeView* tree, const QString& text, QModelIndex* first) {
    const QAbstractItemModel* model = tree->model();
    int n = 0;
    std::vector<QModelIndex> stack{QModelIndex()};
    while (!stack.empty()) {
        const QModelIndex row = stack.back();
        stack.pop_back();
        if (row.isValid()) {
            ++n;
            if (first && !first->isValid() && row.data().toString().startsWith(text)) *first = row;
            if (!tree->isExpanded(row)) continue;
        }
        for (int r = model->rowCount(row) - 1; r >= 0; --r) stack.push_back(model->index(r, 0, row));
    }
    return n;
}

// The memory held once what the window let go is gone and the memory it
// held given back (at most a minute on).
double settledResidentMB(frmVELMORA& window) {
    for (int i = 0; i < 600 && !window.releasesDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QApplication::processEvents();
    }
    return residentMB();
}

// "*" on the group node of the header tree; then the group is closed, the
// items below it staying open, and "*" pressed on it again.
void star(frmVELMORA& window) {
    Stretches still;
    QTreeView* tree = window.headerTree();
    QModelIndex group;
    shownRows(tree, QStringLiteral("GS "), &group);
    if (!group.isValid()) return;
    tree->setFocus();
    tree->setCurrentIndex(group);
    for (const char* what : {"\"*\" on the group node and paint", "\"*\" on the group node closed and paint"}) {
        const int before = shownRows(tree, QString(), nullptr);
        auto t = Clock::now();
        still.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        QApplication::sendEvent(tree, &press);
        draw(window);
        const double took = since(t);
        const double longest = still.stop();
        const int after = shownRows(tree, QString(), nullptr);
        std::printf("%-46s %8.4f s  (%d header rows shown, then %d)\n", what, took, before, after);
        std::printf("%-46s %8.4f s\n", "  longest without handling events", longest);
        tree->collapse(group);
        draw(window);
    }
}

// FILE opened again `again` times.
void reopen(frmVELMORA& window, const QString& file, int again) {
    Stretches still;
    for (int i = 1; i <= again; ++i) {
        auto t = Clock::now();
        still.start();
        window.openPath(file);
        draw(window);
        const double took = since(t);
        const double longest = still.stop();
        const double held = settledResidentMB(window);
        std::printf("open again (%d) and paint %32.4f s  (longest without events %.3f s ending at %.3f s, memory "
                    "held %.0f MB, in use %.0f MB)\n",
                    i, took, longest, still.longestEnded(), held, inUseMB());
    }
}

// When a widget was last shown.
class ShownAt : public QObject {
public:
    explicit ShownAt(QWidget* w) { w->installEventFilter(this); }
    Clock::time_point at{};

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) at = Clock::now();
        return false;
    }
};

// One segment edited in the Segment Detail tab, as typed (a character
// before its terminator), then Update: the list written over the file and
// the file opened again. The write ends where the open again begins, when
// the bar shows.
void update(frmVELMORA& window, SegmentDetailPage& page) {
    window.showDetailTab(frmVELMORA::SegmentDetail);
    draw(window);
    const long segment = page.model()->segmentCount() / 2 + 3;
    page.grdSEGMENT_Click(segment);
    QLineEdit* editor = page.editor();
    const QString text = editor->text();
    const QChar terminator = QLatin1Char(window.delimiters().terminator);
    editor->setCursorPosition(static_cast<int>(text.endsWith(terminator) ? text.size() - 1 : text.size()));
    editor->insert(QStringLiteral("1"));
    draw(window);
    const bool edited = page.hasUnsavedChanges();

    ShownAt bar(window.progressBar());
    Clock::time_point switchStart{}, switchEnd{};
    const auto started = QObject::connect(&window, &frmVELMORA::openStarting, [&] { switchStart = Clock::now(); });
    const auto shown = QObject::connect(&window, &frmVELMORA::fileDisplayed, [&] { switchEnd = Clock::now(); });
    Stretches still;
    const auto t = Clock::now();
    still.start();
    page.tbcUPDATE_Click();
    draw(window);
    const double took = since(t);
    const double longest = still.stop();
    QObject::disconnect(started);
    QObject::disconnect(shown);
    const bool written = edited && !page.hasUnsavedChanges() && bar.at > t;
    const auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    std::printf("%-46s %8.4f s%s\n", "Update (an edited segment) and paint", took,
                written ? "" : "  (NOT WRITTEN)");
    std::printf("%-46s %8.4f s\n", "  the write, until the open again begins", written ? seconds(t, bar.at) : 0.0);
    std::printf("%-46s %8.4f s\n", "  the open again", written ? seconds(bar.at, switchEnd) : 0.0);
    std::printf("%-46s %8.4f s\n", "  of which the switch to the new views", seconds(switchStart, switchEnd));
    std::printf("%-46s %8.4f s  (ending %.3f s after Update began)\n", "  longest without handling events", longest,
                still.longestEnded());
    std::printf("%-46s %8.4f s\n", "  first event handled under the wait cursor", still.waitCursorSeen());
}

// The changes are not kept: dropped when asked, at the next open or the close.
void dropChangesAtClose(SegmentDetailPage& page) {
    page.setDialogRunner([](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d)) box->button(QMessageBox::Discard)->click();
    });
}

// The row editor on the list's longest segment: open and left open ten
// seconds (the caret's blink repaints it twice a second), then a key typed
// 20,000 characters in, the window left a second after it.
void editorOnLongest(frmVELMORA& window, SegmentDetailPage& page) {
    window.showDetailTab(frmVELMORA::SegmentDetail);
    draw(window);
    const colRecords& records = window.records();
    long longest = 1;
    for (long i = 1; i <= records.Count(); ++i)
        if (records.Data(i).size() > records.Data(longest).size()) longest = i;
    const size_t bytes = records.Data(longest).size();
    // Open for `seconds`, the window handling its events; the caret blinks.
    const auto keepOpen = [&page](double seconds) {
        const auto t = Clock::now();
        auto blink = t;
        while (since(t) < seconds) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (std::chrono::duration<double>(Clock::now() - blink).count() >= 0.5) {
                page.editor()->update();  // as the caret's blink asks
                blink = Clock::now();
            }
        }
    };
    Stretches still;
    auto t = Clock::now();
    still.start();
    page.grdSEGMENT_Click(longest);
    draw(window);
    const double opened = since(t);
    keepOpen(10.0);
    const double longestOpen = still.stop();
    std::printf("%-46s %8.4f s  (segment %ld, %zu bytes)\n", "open the editor on the longest segment and paint",
                opened, longest, bytes);
    std::printf("%-46s %8.4f s  (ending %.3f s after the open began)\n", "  longest without events, ten seconds open",
                longestOpen, still.longestEnded());
    // The caret 20,000 characters in (where the segment is that long), as
    // keys and clicks take it there: the stretch shown follows it.
    SegmentEditor* editor = page.editor();
    const qsizetype in = std::min<qsizetype>(20'000, editor->length());
    for (int i = 0; i < 1000 && editor->caret() != in; ++i) {
        editor->setCursorPosition(static_cast<int>(std::clamp<qsizetype>(in - editor->stretchStart(), 0, editor->text().size())));
        QApplication::processEvents();
    }
    keepOpen(1.0);
    t = Clock::now();
    still.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("Z"));
    QApplication::sendEvent(page.editor(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("Z"));
    QApplication::sendEvent(page.editor(), &release);
    draw(window);
    const double typed = since(t);
    keepOpen(1.0);
    const double longestTyped = still.stop();
    const bool written = records.Data(longest).size() == bytes + 1;
    dropChangesAtClose(page);
    std::printf("%-46s %8.4f s%s  (at %lld)\n", "a key typed into it and paint", typed, written ? "" : "  (NOT WRITTEN)",
                static_cast<long long>(in));
    std::printf("%-46s %8.4f s\n", "  longest without events, a second after it", longestTyped);
}

// A command that may take long, timed to the paint after it, with the
// longest the window went without handling its events meanwhile.
void timeCommand(QWidget& window, const char* what, const std::function<void()>& command,
                 const std::function<std::string()>& result) {
    Stretches still;
    const auto started = Clock::now();
    still.start();
    command();
    draw(window);
    const double took = since(started);
    const double longest = still.stop();
    std::printf("%-46s %8.4f s  (%s)\n", what, took, result().c_str());
    std::printf("%-46s %8.4f s  (ending %.3f s after it began)\n", "  longest without handling events", longest,
                still.longestEnded());
}

// Replace All of `text` ("N3*" unless told) by itself and "1 " on the
// Segment Detail tab.
void replaceAll(frmVELMORA& window, SegmentDetailPage& page, const QString& text = QStringLiteral("N3*")) {
    window.showDetailTab(frmVELMORA::SegmentDetail);
    draw(window);
    page.setDialogRunner([text](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(text);
        d.findChild<QLineEdit*>(QStringLiteral("tbxREPLACE"))->setText(text + QStringLiteral("1 "));
        d.findChild<QCheckBox*>(QStringLiteral("chkALL"))->click();
        d.findChild<QPushButton*>(QStringLiteral("tbcSearch"))->click();
    });
    timeCommand(window, "Replace All and paint", [&page] { page.mnuFIND_Click(); },
                [&page] { return std::to_string(page.messages().size() - 1) + " segments changed"; });
    dropChangesAtClose(page);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool trees = false, expandAll = false, starGroup = false, updateFile = false, replaceOnly = false, editor = false;
    int again = -1;
    QString replaced = QStringLiteral("N3*");
    for (; argc > 1 && std::string_view(argv[1]).substr(0, 2) == "--"; --argc, ++argv) {
        const std::string_view option = argv[1];
        if (option == "--trees") trees = true;
        else if (option == "--expand-all") expandAll = true;
        else if (option == "--star") starGroup = true;
        else if (option == "--update") updateFile = true;
        else if (option == "--replace-all") replaceOnly = true;
        else if (option == "--editor") editor = true;
        else if (option == "--reopen" && argc > 2) {
            again = std::atoi(argv[2]);
            --argc;
            ++argv;
        } else if (option == "--replace" && argc > 2) {
            replaceOnly = true;
            replaced = QString::fromLocal8Bit(argv[2]);
            --argc;
            ++argv;
        } else {
            argc = 0;
            break;
        }
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-bench-grid [--trees] [--expand-all] [--star] [--reopen N] [--update] "
                     "[--replace-all] [--replace TEXT] [--editor] FILE [SECOND]\n");
        return 2;
    }
    MemorySettingsStore store;
    store.write(kSettingsSection, "BuildTreeView", trees ? "True" : "False");
    store.write(kSettingsSection, "ExpandAll", expandAll ? "True" : "False");
    store.write(kSettingsSection, "BuildGrid", "True");
    SilentNotifier silent;
    WindowServices svc;
    svc.settings = &store;
    svc.notifier = &silent;
    frmVELMORA window(svc, QString());
    window.Form_Load();
    window.resize(1200, 800);
    window.show();
    auto* page = qobject_cast<SegmentDetailPage*>(window.segmentDetailPage());
    // Update writes over the file it opened: a copy of FILE then.
    QString file = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir copies;
    if (updateFile) {
        const QString copy = copies.filePath(QFileInfo(file).fileName());
        if (!copies.isValid() || !QFile::copy(file, copy)) {
            std::fprintf(stderr, "cannot copy %s into a temporary folder\n", argv[1]);
            return 1;
        }
        file = copy;
    }

    // How long the window goes at most without handling its events during the open.
    Stretches still;
    still.start();
    // The switch to the new views: from the first view shown anew to the last.
    Clock::time_point switchStart{}, switchEnd{};
    QObject::connect(&window, &frmVELMORA::openStarting, [&] { switchStart = Clock::now(); });
    QObject::connect(&window, &frmVELMORA::fileDisplayed, [&] { switchEnd = Clock::now(); });
    auto t = Clock::now();
    window.openPath(file);
    const double open = since(t);
    // The trees are laid out when they are first drawn: that counts too.
    t = Clock::now();
    draw(window);
    const double openPaint = since(t);
    const double longestStill = still.stop();
    std::printf("%-46s %8.4f s\n", trees ? "open (the whole road and both trees)" : "open (reading the file into the list)",
                open);
    std::printf("%-46s %8.4f s\n", "  of which the switch to the new views",
                std::chrono::duration<double>(switchEnd - switchStart).count());
    std::printf("%-46s %8.4f s\n", "first paint after the open", openPaint);
    std::printf("%-46s %8.4f s  (ending %.3f s after the open began)\n", "  longest without handling events",
                longestStill, still.longestEnded());
    if (starGroup || again >= 0 || updateFile || replaceOnly || editor) {
        const double held = settledResidentMB(window);
        std::printf("%-46s %8.0f MB  (in use %.0f MB)\n", "memory held after the open", held, inUseMB());
        if (replaceOnly) replaceAll(window, *page, replaced);
        if (editor) editorOnLongest(window, *page);
        if (starGroup) star(window);
        if (again > 0) reopen(window, file, again);
        if (updateFile) {
            update(window, *page);
            page->setDialogRunner([](QDialog& d) { d.reject(); });  // an Update that failed: no question at the end
        }
        window.close();
        return 0;
    }
    window.showDetailTab(frmVELMORA::SegmentDetail);
    draw(window);
    // The grid takes the list again as after an open: a model reset and the
    // rows laid out anew.
    t = Clock::now();
    page->model()->reload();
    page->grid()->doItemsLayout();
    const double listShown = since(t);
    t = Clock::now();
    draw(window);
    const double firstPaint = since(t);
    const long n = page->model()->segmentCount();
    std::printf("file: %s, %ld segments in the grid\n", argv[1], n);
    std::printf("%-46s %8.0f MB  (the file: %.0f MB)\n", "  peak memory so far", peakResidentMB(),
                static_cast<double>(QFileInfo(QString::fromLocal8Bit(argv[1])).size()) / 1e6);
    std::printf("%-46s %8.4f s\n", "grid takes the list (model reset, row layout)", listShown);
    std::printf("%-46s %8.4f s\n", "first paint of the tab", firstPaint);

    t = Clock::now();
    page->setFirstVisibleSegment(n);
    draw(window);
    std::printf("%-46s %8.4f s  (top row %ld)\n", "scroll to the last page and paint", since(t),
                page->firstVisibleSegment());
    t = Clock::now();
    page->setFirstVisibleSegment(n / 2);
    draw(window);
    std::printf("%-46s %8.4f s\n", "scroll to the middle and paint", since(t));
    t = Clock::now();
    for (int i = 0; i < 100; ++i) page->grid()->listScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    draw(window);
    std::printf("%-46s %8.4f s\n", "100 page steps and paint", since(t));
    t = Clock::now();
    page->grdSEGMENT_Click(n / 2 + 3);
    draw(window);
    std::printf("%-46s %8.4f s\n", "open the editor on a row and paint", since(t));

    auto longCommand = [&window](const char* what, const std::function<void()>& command,
                                 const std::function<std::string()>& result) {
        timeCommand(window, what, command, result);
    };

    // A megabyte pasted into the row editor with the paste keys, as a block
    // pasted there by mistake: what the editor took, to the paint after it.
    {
        QString block = QStringLiteral("NTE*");
        for (int i = 0; block.size() < (1 << 20); ++i) block += QString::number(i) + QLatin1Char('*');
        QGuiApplication::clipboard()->setText(block);
        longCommand(
            "Paste of 1 MB into the row editor and paint",
            [page] {
                QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
                QApplication::sendEvent(page->editor(), &paste);
                QKeyEvent up(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
                QApplication::sendEvent(page->editor(), &up);
            },
            [page] { return std::to_string(page->editor()->text().size()) + " characters in the editor"; });
        // The editor blinks its caret over the row for a second (a repaint of the row each time).
        longCommand(
            "  the editor open a second after it", [] {
                const auto t = Clock::now();
                while (since(t) < 1.0) QApplication::processEvents(QEventLoop::AllEvents, 20);
            },
            [] { return std::string("idle"); });
        QGuiApplication::clipboard()->clear();
    }

    // Find/Replace for a text no segment holds: the dialog with every
    // segment ID, then a walk over the whole list.
    page->setDialogRunner([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("ZQXJ NOWHERE"));
        d.findChild<QPushButton*>(QStringLiteral("tbcSearch"))->click();
    });
    longCommand("Find/Replace over every segment (no hit)", [page] { page->mnuFIND_Click(); },
                [page] { return "search state at segment " + std::to_string(page->searchState().lastHit); });
    page->setDialogRunner([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("SE*"));
        d.findChild<QPushButton*>(QStringLiteral("tbcSearch"))->click();
    });
    page->mnuFIND_Click();
    t = Clock::now();
    int hits = 0;
    for (; hits < 100 && page->searchState().lastHit < n; ++hits) {
        const long before = page->searchState().lastHit;
        page->mnuFindNext_Click();
        if (page->searchState().lastHit == before) break;
    }
    draw(window);
    std::printf("%-46s %8.4f s  (%d hits, last at %ld)\n", "Find Next, 100 times, and paint", since(t), hits,
                page->searchState().lastHit);

    // Copy Data Stream (every segment to the clipboard), then Replace All
    // of a text every N3 holds.
    longCommand("Copy Data Stream and paint", [page] { page->tbcCPYDTA_Click(); },
                [] { return std::to_string(QGuiApplication::clipboard()->text().size()) + " characters"; });
    QGuiApplication::clipboard()->clear();
    replaceAll(window, *page);

    // Insert Segment Range at segment 3 of a clipboard of the list's first
    // 10 segments, then of its first 500,000 (each copied with Copy Segment
    // Range), then of the whole file as read.
    const auto insertAtThree = [&](const char* what) {
        page->setDialogRunner([](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("tbxINDEX"))->setText(QStringLiteral("3"));
            d.findChild<QPushButton*>(QStringLiteral("tbcOK"))->click();
        });
        const long before = page->model()->segmentCount();
        longCommand(what, [page] { page->mnuInsertSegRange_Click(); }, [page, before] {
            return std::to_string(page->model()->segmentCount() - before) + " segments inserted";
        });
    };
    for (const auto& [what, last] : {std::pair{"Insert Segment Range, 10 segments, paint", "10"},
                                     std::pair{"Insert Segment Range, 500,000 segments, paint", "500000"}}) {
        page->setDialogRunner([to = QString::fromLatin1(last)](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("tbxFROM"))->setText(QStringLiteral("1"));
            d.findChild<QLineEdit*>(QStringLiteral("tbxTO"))->setText(to);
            d.findChild<QPushButton*>(QStringLiteral("tbcCopy"))->click();
        });
        page->mnuCopySegRange_Click();
        insertAtThree(what);
    }
    {
        QFile whole(QString::fromLocal8Bit(argv[1]));
        const QByteArray bytes = whole.open(QIODevice::ReadOnly) ? whole.readAll() : QByteArray();
        QGuiApplication::clipboard()->setText(fromCp1252(std::string_view(bytes.constData(), size_t(bytes.size()))));
    }
    insertAtThree("Insert Segment Range, the whole file, paint");
    QGuiApplication::clipboard()->clear();
    dropChangesAtClose(*page);

    if (argc > 2) {
        window.showDetailTab(frmVELMORA::TreeviewDetail);
        t = Clock::now();
        window.openPath(QString::fromLocal8Bit(argv[2]));
        std::printf("%-46s %8.4f s\n", "open the second file over the first", since(t));
        std::printf("%-46s %8.4f s\n", "  slowest repaint after it", slowestRepaint(window));
        t = Clock::now();
        window.mnuCLOSE_Click();
        std::printf("%-46s %8.4f s\n", "File Close", since(t));
        std::printf("%-46s %8.4f s\n", "  slowest repaint after it", slowestRepaint(window));
        std::printf("%-46s %8.0f MB\n", "  memory held three seconds later", residentMB());
    }
    window.close();
    return 0;
}
