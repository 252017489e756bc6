// The Segment Detail tab over a large file: the main window opens it with
// Build Segment Detail on (the tree build off), then the grid is drawn,
// scrolled to the end and to the middle, a row is opened for editing, and
// Find walks every segment. Runs on the offscreen platform unless told
// otherwise. With --trees the open also builds the header and transaction
// trees (the whole road: parse, validation, description, trees). With a
// SECOND file, that file is then opened over the first, and File Close
// follows; each is timed with the longest the window then takes to answer
// a repaint while what it let go is released beside it. The open also says
// the longest the window went without handling its events, and the most
// memory the process has held by then.
// usage: velmora-bench-grid [--trees] FILE [SECOND]
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>
#include <unistd.h>

#include "platform/general_settings.h"
#include "platform/settings_store.h"
#include "ui/frm_velmora.h"
#include "ui/segment_detail/segment_detail.h"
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

// The memory the process holds now (resident set), where the system says.
double residentMB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool trees = argc > 1 && std::string_view(argv[1]) == "--trees";
    if (trees) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-bench-grid [--trees] FILE [SECOND]\n");
        return 2;
    }
    MemorySettingsStore store;
    store.write(kSettingsSection, "BuildTreeView", trees ? "True" : "False");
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

    // How long the window goes at most without handling its events during
    // the open: a timer asks every 20 ms.
    double longestStill = 0;
    auto lastTick = Clock::now();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStill = std::max(longestStill, since(lastTick));
        lastTick = Clock::now();
    });
    ticker.start(20);
    auto t = Clock::now();
    window.openPath(QString::fromLocal8Bit(argv[1]));
    const double open = since(t);
    ticker.stop();
    longestStill = std::max(longestStill, since(lastTick));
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
    std::printf("%-46s %8.4f s\n", trees ? "open (the whole road and both trees)" : "open (reading the file into the list)",
                open);
    std::printf("%-46s %8.4f s\n", "  longest without handling events", longestStill);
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
    for (int i = 0; i < 100; ++i) page->grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    draw(window);
    std::printf("%-46s %8.4f s\n", "100 page steps and paint", since(t));
    t = Clock::now();
    page->grdSEGMENT_Click(n / 2 + 3);
    draw(window);
    std::printf("%-46s %8.4f s\n", "open the editor on a row and paint", since(t));

    // Find/Replace for a text no segment holds: the dialog with every
    // segment ID, then a walk over the whole list.
    page->setDialogRunner([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("ZQXJ NOWHERE"));
        d.findChild<QPushButton*>(QStringLiteral("tbcSearch"))->click();
    });
    t = Clock::now();
    page->mnuFIND_Click();
    std::printf("%-46s %8.4f s\n", "Find/Replace over every segment (no hit)", since(t));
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
