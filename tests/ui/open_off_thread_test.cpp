// The window while a file is read: the road runs on another thread, the
// window shows at once and repaints with its bar moving, takes no command,
// keeps showing the file before until the new one is read, and lets go of a
// replaced or closed file's node store off its own thread.
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "harness.h"
#include "tests_registry.h"

using namespace velmora;
using namespace velmora::test;
using ui::frmVELMORA;

namespace {

bool onWindowThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// A road that stops half-way until the window has been looked at: it says
// half the file is read, then waits (at most a few seconds, so that a window
// that never looks fails instead of hanging) before it goes on.
struct HeldRoad {
    std::atomic<bool> waiting{false};
    std::atomic<bool> goOn{false};
    std::atomic<int> ranOnWindowThread{-1};

    RoadFn around(RoadFn road) {
        return [this, road](ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
            ranOnWindowThread = onWindowThread() ? 1 : 0;
            if (ctx.reader.progress) ctx.reader.progress(1, 2);
            ctx.notify().message("read half-way", "Road");
            waiting = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!goOn && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            waiting = false;
            return road(ctx, path, nodes);
        };
    }
};

// Looks at the window once the held road waits and its bar shows the half,
// then lets the road go on. Counts as seen only when the road was still
// waiting: the window's own events ran while the road worked.
class Look : public QObject {
public:
    Look(HeldRoad& road, std::function<QProgressBar*()> bar, std::function<void()> look)
        : road_(road), bar_(std::move(bar)), look_(std::move(look)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QProgressBar* b = bar_();
            if (!road_.waiting || !b || b->value() < 400) return;
            timer_.stop();
            look_();
            seen = true;
            road_.goOn = true;
        });
        timer_.start(5);
    }
    bool seen = false;

private:
    HeldRoad& road_;
    std::function<QProgressBar*()> bar_;
    std::function<void()> look_;
    QTimer timer_;
};

QStringList labels(QTreeWidget* t) {
    QStringList l;
    for (QTreeWidgetItemIterator it(t); *it; ++it) l << (*it)->text(0);
    return l;
}

// A second file: one interchange whose header names it.
RoadResult fillOtherNodes(ParseContext& ctx, const std::string&, colRecordNodes& n) {
    ctx.delims = Delimiters{'*', ':', '~'};
    n.Add("ISA*00*OTHER~", "ISA  The other interchange", "", 1, "ISA", 0, kSeverityNone, "", "L_ISA");
    return RoadResult{.parsed = true, .described = true, .segmentsParsed = 1};
}

// Which store a road fills: the sample for the fixture, the other for any other file.
RoadResult sampleOrOther(ParseContext& ctx, const std::string& path, colRecordNodes& n) {
    if (path.ends_with("837p_small.x12")) return fillSampleNodes(ctx, path, n);
    return fillOtherNodes(ctx, path, n);
}

}  // namespace

class OpenOffThreadTest : public QObject {
    Q_OBJECT

private slots:
    void fromTheCommandLineTheWindowShowsWhileTheRoadRuns() {
        HeldRoad road;
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        bool visible = false, barShown = false, waitCursor = false, emptyTrees = false;
        Look look(road, [&h] { return h.window ? h.window->progressBar() : nullptr; }, [&] {
            frmVELMORA& w = *h.window;
            visible = w.isVisible();
            barShown = w.progressBar()->isVisible();
            const QCursor* c = QApplication::overrideCursor();
            waitCursor = c && c->shape() == Qt::WaitCursor;
            emptyTrees = w.headerTree()->topLevelItemCount() == 0 && w.statusBox()->text().isEmpty();
        });
        frmVELMORA& w = h.start(fixture("837p_small.x12"), road.around(&fillSampleNodes));
        QVERIFY(look.seen);
        QCOMPARE(road.ranOnWindowThread.load(), 0);
        QVERIFY(visible);
        QVERIFY(barShown);
        QVERIFY(waitCursor);
        QVERIFY(emptyTrees);
        // The road's message box was shown by the window's thread.
        QCOMPARE(h.notes.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(h.notes.messages[0].title), QStringLiteral("Road"));
        QVERIFY(h.notes.messages[0].onWindowThread);
        // Once read, the file is shown whole.
        QVERIFY(w.statusBox()->text().contains(QStringLiteral("837p_small.x12   Version: 00401")));
        QVERIFY(w.headerTree()->topLevelItemCount() > 0);
        QVERIFY(!w.progressBar()->isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void aSecondFileShowsWholeOrNotAtAll() {
        HeldRoad road;
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), road.around(&sampleOrOther));
        road.goOn = true;  // the first file goes straight through
        w.openPath(fixture("837p_small.x12"));
        const QStringList first = labels(w.headerTree());
        const QString firstStatus = w.statusBox()->text();
        QVERIFY(firstStatus.contains(QStringLiteral("837p_small.x12")));
        QFile::copy(fixture("837p_small.x12"), h.dir.filePath(QStringLiteral("other.x12")));

        road.goOn = false;
        w.headerTree()->setCurrentItem(w.headerTree()->topLevelItem(0));
        QStringList during;
        QString statusDuring;
        bool stillFirstItem = false, closeRefused = false;
        int roadsDuring = 0;
        Look look(road, [&w] { return w.progressBar(); }, [&] {
            // The views and the status line still show the first file.
            during = labels(w.headerTree());
            statusDuring = w.statusBox()->text();
            // Commands are not taken: keys, File Close, another open, closing the window.
            QTest::keyClick(w.headerTree(), Qt::Key_Down);
            stillFirstItem = w.headerTree()->currentItem() == w.headerTree()->topLevelItem(0);
            w.action(QStringLiteral("mnuCLOSE"))->trigger();
            w.openPath(fixture("837p_small.x12"));
            roadsDuring = h.roadCalls;
            closeRefused = !w.close();
        });
        w.openPath(h.dir.filePath(QStringLiteral("other.x12")));
        QVERIFY(look.seen);
        QCOMPARE(during, first);
        QCOMPARE(statusDuring, firstStatus);
        QVERIFY(stillFirstItem);
        QVERIFY(closeRefused);
        QCOMPARE(roadsDuring, 2);
        QCOMPARE(h.roadCalls, 2);
        // Then the second file, name and trees together.
        QCOMPARE(labels(w.headerTree()), QStringList{QStringLiteral("ISA  The other interchange")});
        QCOMPARE(QString::fromStdString(w.fileName()), QStringLiteral("other.x12"));
        QVERIFY(w.statusBox()->text().contains(QStringLiteral("other.x12   Version: 00401")));
        QVERIFY(w.isVisible());
    }

    void aReplacedOrClosedFileLetsGoOfItsStoreOffTheWindowThread() {
        // 0: held, 1: let go on the window's thread, 2: let go elsewhere
        std::atomic<int> firstGone{0}, secondGone{0};
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        h.writeSetting("BuildGrid", QStringLiteral("True"));
        std::atomic<int>* next = &firstGone;
        frmVELMORA& w = h.start(QString(), [&next](ParseContext& ctx, const std::string& p, colRecordNodes& n) {
            // Something the store owns that says when and where it goes.
            std::shared_ptr<int> token(new int(0), [gone = next](int* v) {
                *gone = onWindowThread() ? 1 : 2;
                delete v;
            });
            n.NodesAdded = [token](long) {};
            return fillSampleNodes(ctx, p, n);
        });
        w.openPath(fixture("837p_small.x12"));
        const colRecordNodes* firstStore = w.nodes();
        QVERIFY(firstStore != nullptr);
        QVERIFY(w.records().Count() > 0);
        QCOMPARE(firstGone.load(), 0);

        next = &secondGone;
        w.openPath(fixture("837p_small.x12"));
        QVERIFY(w.nodes() != nullptr);
        QTRY_COMPARE(firstGone.load(), 2);
        QCOMPARE(secondGone.load(), 0);

        w.action(QStringLiteral("mnuCLOSE"))->trigger();
        QVERIFY(w.nodes() == nullptr);
        QCOMPARE(w.records().Count(), 0L);
        QTRY_COMPARE(secondGone.load(), 2);
    }
};

VELMORA_REGISTER_TEST(OpenOffThreadTest)

#include "open_off_thread_test.moc"
