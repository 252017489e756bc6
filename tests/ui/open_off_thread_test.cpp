// The window while a file is read: the road runs on another thread, the
// window shows at once and repaints with its bar moving, takes no command,
// keeps showing the file before until the new one is read, and lets go of a
// replaced or closed file's node store off its own thread.
#include <QApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTabBar>
#include <QTextDocument>
#include <QtMath>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <chrono>
#include <memory>
#include <thread>

#include "harness.h"
#include "header_rows.h"
#include "ui/header_tree_model.h"
#include "ui/status_line.h"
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

// The file the file panel marks; empty when none.
QString markedFile(const frmVELMORA& w) {
    const QModelIndex current = w.fileList()->currentIndex();
    return current.isValid() ? current.data().toString() : QString();
}

// Where a widget stands in the window.
QRect placeIn(const frmVELMORA& w, const QWidget* widget) {
    return QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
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
            emptyTrees = topCount(w.headerTree()) == 0 && w.statusBox()->text().isEmpty();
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
        QVERIFY(topCount(w.headerTree()) > 0);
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
        const QStringList first = allLabels(w.headerTree());
        const QString firstStatus = w.statusBox()->text();
        QVERIFY(firstStatus.contains(QStringLiteral("837p_small.x12")));
        QFile::copy(fixture("837p_small.x12"), h.dir.filePath(QStringLiteral("other.x12")));

        road.goOn = false;
        w.headerTree()->setCurrentIndex(topRow(w.headerTree(), 0));
        QStringList during;
        QString statusDuring;
        bool stillFirstItem = false, closeRefused = false;
        int roadsDuring = 0;
        Look look(road, [&w] { return w.progressBar(); }, [&] {
            // The views and the status line still show the first file.
            during = allLabels(w.headerTree());
            statusDuring = w.statusBox()->text();
            // Commands are not taken: keys, File Close, another open, closing the window.
            QTest::keyClick(w.headerTree(), Qt::Key_Down);
            stillFirstItem = w.headerTree()->currentIndex() == topRow(w.headerTree(), 0);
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
        QCOMPARE(allLabels(w.headerTree()), QStringList{QStringLiteral("ISA  The other interchange")});
        QCOMPARE(QString::fromStdString(w.fileName()), QStringLiteral("other.x12"));
        QVERIFY(w.statusBox()->text().contains(QStringLiteral("other.x12   Version: 00401")));
        QVERIFY(w.isVisible());
    }

    // An open ends in one clear state, whichever tab is on top: the bar
    // shows beside the status line while the file is read and moves on,
    // never back, until every view shows the new file; then it goes. Until
    // then the views and the file panel show the file before; the panel
    // marks the new file as the views take it.
    void theBarShowsOnEitherTabUntilTheNewViewsShow() {
        for (const int tab : {int(frmVELMORA::TreeviewDetail), int(frmVELMORA::SegmentDetail)}) {
            HeldRoad road;
            Harness h;
            h.writeSetting("BuildTreeView", QStringLiteral("True"));
            h.writeSetting("BuildGrid", QStringLiteral("True"));
            frmVELMORA& w = h.start(QString(), road.around(&sampleOrOther));
            const QString first = h.dir.filePath(QStringLiteral("first_837p_small.x12"));
            const QString second = h.dir.filePath(QStringLiteral("other.x12"));
            QVERIFY(QFile::copy(fixture("837p_small.x12"), first) && QFile::copy(fixture("837p_small.x12"), second));
            road.goOn = true;
            h.dialog.answer = first;
            w.action(QStringLiteral("mnuOPEN"))->trigger();
            QTRY_COMPARE(markedFile(w), QStringLiteral("first_837p_small.x12"));
            w.showDetailTab(tab);
            QVERIFY(!w.progressBar()->isVisible());
            const QStringList firstTree = allLabels(w.headerTree());

            // The user picks the other file in the panel; it is marked as picked.
            auto* files = qobject_cast<QFileSystemModel*>(w.fileList()->model());
            QTRY_VERIFY(files->index(second).isValid());
            w.fileList()->setCurrentIndex(files->index(second));
            QCOMPARE(markedFile(w), QStringLiteral("other.x12"));

            road.goOn = false;
            bool barShown = false, besideStatus = false, onTop = false;
            QString markedDuring;
            QStringList treeDuring;
            Look look(road, [&w] { return w.progressBar(); }, [&] {
                barShown = w.progressBar()->isVisible();
                const QRect bar = placeIn(w, w.progressBar()), status = placeIn(w, w.statusBox());
                besideStatus = bar.top() < status.bottom() && status.top() < bar.bottom() &&
                               bar.left() >= status.right();
                onTop = w.detailTabs()->currentIndex() == tab;
                markedDuring = markedFile(w);
                treeDuring = allLabels(w.headerTree());
            });
            std::vector<int> values;
            QTimer follow;
            QObject::connect(&follow, &QTimer::timeout, [&] {
                if (w.progressBar()->isVisible()) values.push_back(w.progressBar()->value());
            });
            follow.start(1);
            bool barAtSwitch = false, barAfter = true;
            QString markedAtSwitch, markedAfter;
            const auto atSwitch = QObject::connect(w.headerModel(), &QAbstractItemModel::modelReset, [&] {
                barAtSwitch = w.progressBar()->isVisible();
                values.push_back(w.progressBar()->value());
                markedAtSwitch = markedFile(w);
            });
            const auto shown = QObject::connect(&w, &frmVELMORA::fileDisplayed, [&] {
                barAfter = w.progressBar()->isVisible();
                markedAfter = markedFile(w);
            });
            w.filBOX_DblClick();
            follow.stop();
            QObject::disconnect(atSwitch);
            QObject::disconnect(shown);

            QVERIFY(look.seen);
            QVERIFY(barShown);
            QVERIFY(besideStatus);
            QVERIFY(onTop);
            // While read, the panel marks the file the views show.
            QCOMPARE(markedDuring, QStringLiteral("first_837p_small.x12"));
            QCOMPARE(treeDuring, firstTree);
            // The views change with the bar still up, and the mark with them.
            QVERIFY(barAtSwitch);
            QCOMPARE(markedAtSwitch, QStringLiteral("first_837p_small.x12"));
            QVERIFY(!barAfter);
            QCOMPARE(markedAfter, QStringLiteral("other.x12"));
            QVERIFY(std::is_sorted(values.begin(), values.end()));
            QVERIFY(values.back() > 900);
            // The end: the new file everywhere, no bar, no wait cursor.
            QCOMPARE(allLabels(w.headerTree()), QStringList{QStringLiteral("ISA  The other interchange")});
            QCOMPARE(markedFile(w), QStringLiteral("other.x12"));
            QVERIFY(!w.progressBar()->isVisible());
            QVERIFY(QApplication::overrideCursor() == nullptr);
            QCOMPARE(w.detailTabs()->currentIndex(), tab);
        }
    }

    // The status line is as tall as its text needs in the room the bar
    // leaves it, whether the bar shows or not: where the text takes one line
    // over the whole row but two beside the bar, the line takes two from the
    // start. Nothing below it moves while a file is read, nor when the bar
    // goes, and none of its text is cut meanwhile.
    void theStatusLineKeepsItsHeightAndItsWholeTextWhileTheBarShows() {
        HeldRoad road;
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        h.writeSetting("ShowFileSelection", QStringLiteral("False"));
        frmVELMORA& w = h.start(QString(), road.around(&sampleOrOther));
        const QString first = h.dir.filePath(QStringLiteral("a_claim_file_named_at_some_length_837p_small.x12"));
        // (a name as long as the first's: the line says as much of either)
        const QString second = h.dir.filePath(QStringLiteral("a_claim_file_named_at_some_length_837p_other.x12"));
        QVERIFY(QFile::copy(fixture("837p_small.x12"), first) && QFile::copy(fixture("837p_small.x12"), second));
        road.goOn = true;
        w.openPath(first);
        ui::StatusLine* status = w.statusBox();
        // The lines the text takes in a width, laid out as the line lays it out.
        auto heightAt = [status](int width) {
            std::unique_ptr<QTextDocument> d(status->document()->clone());
            d->setDefaultFont(status->font());
            d->setTextWidth(width - 2 * status->frameWidth());
            return qCeil(d->size().height());
        };
        const int oneLine = heightAt(100000);
        // The narrowest row that takes the text on one line.
        int lo = 1, hi = 100000;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (heightAt(mid) == oneLine) hi = mid;
            else lo = mid + 1;
        }
        const int beside = w.progressBar()->minimumWidth();
        // The window made as wide as gives the line a little more than that:
        // one line over the whole row, two beside the bar.
        const int width = lo + beside / 3;
        for (int i = 0; i < 4 && status->width() != width; ++i) {
            w.resize(w.width() + width - status->width(), w.height());
            QApplication::processEvents();
        }
        QCOMPARE(status->width(), width);
        QVERIFY(heightAt(width - beside) > oneLine);
        QVERIFY(status->height() > oneLine);
        const QRect statusBefore = placeIn(w, status), treesBefore = placeIn(w, w.headerTabs());

        road.goOn = false;
        bool barShown = false;
        QRect statusDuring, treesDuring;
        int textDuring = 0, roomDuring = 0;
        Look look(road, [&w] { return w.progressBar(); }, [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            barShown = w.progressBar()->isVisible();
            statusDuring = placeIn(w, status);
            treesDuring = placeIn(w, w.headerTabs());
            textDuring = qCeil(status->document()->size().height());
            roomDuring = status->viewport()->height();
        });
        w.openPath(second);
        QVERIFY(look.seen);
        QVERIFY(barShown);
        QCOMPARE(statusDuring.height(), statusBefore.height());
        QCOMPARE(statusDuring.top(), statusBefore.top());
        QVERIFY(statusDuring.width() < statusBefore.width());
        QCOMPARE(treesDuring, treesBefore);
        // The whole text shows beside the bar.
        QVERIFY2(textDuring <= roomDuring, qPrintable(QStringLiteral("%1 > %2").arg(textDuring).arg(roomDuring)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(!w.progressBar()->isVisible());
        QCOMPARE(placeIn(w, status).height(), statusBefore.height());
        QCOMPARE(placeIn(w, w.headerTabs()), treesBefore);
    }

    // An open that fails takes the bar away and leaves the mark on the file on screen.
    void aFailedOpenLeavesNoBar() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), [](ParseContext& ctx, const std::string& path, colRecordNodes& n) {
            if (path.ends_with("other.x12")) throw std::runtime_error("cannot read");
            return fillSampleNodes(ctx, path, n);
        });
        const QString first = h.dir.filePath(QStringLiteral("first.x12"));
        const QString second = h.dir.filePath(QStringLiteral("other.x12"));
        QVERIFY(QFile::copy(fixture("837p_small.x12"), first) && QFile::copy(fixture("837p_small.x12"), second));
        h.dialog.answer = first;
        w.action(QStringLiteral("mnuOPEN"))->trigger();
        QTRY_COMPARE(markedFile(w), QStringLiteral("first.x12"));
        const QStringList firstTree = allLabels(w.headerTree());
        h.dialog.answer = second;
        w.action(QStringLiteral("mnuOPEN"))->trigger();
        QVERIFY(!w.progressBar()->isVisible());
        QCOMPARE(allLabels(w.headerTree()), firstTree);
        QCOMPARE(QString::fromStdString(w.fileName()), QStringLiteral("first.x12"));
        QCOMPARE(markedFile(w), QStringLiteral("first.x12"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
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
