// Saving beside the window's events: the bytes gathered on the window's
// thread reach the new file whole and in order through the writer's own
// thread, whatever the sizes handed over; a failure anywhere leaves the old
// file as it was and nothing else in its folder; Update of a list of many
// chunks writes every segment; and while a save ends the window takes no
// command. Copy Data Stream, Replace All and Insert Segment Range run the
// same way: the window answers, shows the wait cursor and the bar, and takes
// no command.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <string>
#include <vector>

#include "harness.h"
#include "segment_detail_support.h"
#include "tests_registry.h"
#include "ui/off_thread.h"
#include "ui/segment_detail/atomic_file.h"

using namespace velmora;
using namespace velmora::test;
using ui::AtomicFileWriter;
using ui::frmVELMORA;

namespace {

constexpr size_t kMB = size_t(1) << 20;  // the writer's chunk

// Bytes that tell every position apart within a long stretch: a piece put
// in the wrong place or twice does not compare equal.
std::string patterned(size_t size) {
    std::string s(size, '\0');
    uint32_t x = 2463534242u;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s[i] = static_cast<char>(x);
    }
    return s;
}

// Hands bytes over in pieces of the sizes given, round and round.
void putInPieces(AtomicFileWriter& out, const std::string& bytes, const std::vector<size_t>& pieces) {
    size_t at = 0;
    for (size_t k = 0; at < bytes.size(); ++k) {
        const size_t n = std::min(pieces[k % pieces.size()], bytes.size() - at);
        out.put(std::string_view(bytes).substr(at, n));
        at += n;
    }
}

QStringList filesIn(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

}  // namespace

class SaveOffThreadTest : public QObject {
    Q_OBJECT

private slots:
    void theBytesReachTheFileWholeAndInOrder() {
        struct Case {
            const char* name;
            size_t size;
            std::vector<size_t> pieces;
        };
        const Case cases[] = {
            {"nothing", 0, {1}},
            {"one byte", 1, {1}},
            {"one chunk in one piece", kMB, {kMB}},
            {"one chunk and a byte", kMB + 1, {kMB - 1, 2}},
            {"segment-sized pieces over several chunks", 3 * kMB + kMB / 2, {23, 7, 91, 1, 40}},
            {"pieces larger than a chunk", 5 * kMB + 3, {3 * kMB, kMB - 1, 2 * kMB + 5}},
        };
        for (const Case& c : cases) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("out.x12"));
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the old file") == 12);
            old.close();
            const std::string bytes = patterned(c.size);
            {
                AtomicFileWriter out(path);
                QVERIFY2(out.ok(), c.name);
                putInPieces(out, bytes, c.pieces);
                QVERIFY2(out.ok(), c.name);
                QVERIFY2(out.commit(), c.name);
            }
            QVERIFY2(fileBytes(path) == QByteArray::fromStdString(bytes), c.name);
            QCOMPARE(filesIn(dir), QStringList{QStringLiteral("out.x12")});
        }
    }

    void aFailedWriteLeavesTheOldFileWhole() {
        struct Case {
            const char* name;
            rlim_t limit;  // the write stops there
        };
        const Case cases[] = {
            {"in the first chunk", 100},
            {"in the second chunk", kMB + kMB / 2},
            {"in the last bytes, left for the commit", 3 * kMB + 10},
        };
        const std::string bytes = patterned(3 * kMB + 100);
        for (const Case& c : cases) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("out.x12"));
            const QByteArray before = QByteArray::fromStdString(patterned(5000));
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
            old.close();
            bool committed = true;
            {
                FileSizeLimit limit(c.limit);
                AtomicFileWriter out(path);
                putInPieces(out, bytes, {37, 5, 200});
                committed = out.commit();
                QVERIFY2(!out.ok(), c.name);
            }
            QVERIFY2(!committed, c.name);
            QVERIFY2(fileBytes(path) == before, c.name);
            QCOMPARE(filesIn(dir), QStringList{QStringLiteral("out.x12")});
        }
        // A writer let go without its commit leaves the old file too.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.x12"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        {
            AtomicFileWriter out(path);
            putInPieces(out, bytes, {kMB / 3});
        }
        QCOMPARE(fileBytes(path), QByteArray("old"));
        QCOMPARE(filesIn(dir), QStringList{QStringLiteral("out.x12")});
    }

    // Update of a list of several chunks: every segment in its order, the
    // edited one as typed; a write that fails half-way leaves the old file
    // and the changes unsaved.
    void updateOfAListOfManyChunks() {
        QByteArrayList segments = kSegments.mid(0, 4);
        for (int i = 0; i < 120000; ++i) segments << "NTE*ADD*LINE " + QByteArray::number(i) + "~";
        segments << kSegments.mid(9);
        const QByteArray read = joined(segments);
        QVERIFY(read.size() > qsizetype(2 * kMB));
        for (const bool fails : {false, true}) {
            Detail d(read, false);
            QCOMPARE(d.count(), long(segments.size()));
            const long edited = 60000;
            d.page->grdSEGMENT_Click(edited);
            d.page->editor()->setText(QStringLiteral("NTE*ADD*EDITED~"));
            d.page->closeEditor();
            QSignalSpy reopened(d.w, &frmVELMORA::fileDisplayed);
            if (fails) {
                FileSizeLimit limit(kMB + 77);
                d.page->tbcUPDATE_Click();
            } else {
                d.page->tbcUPDATE_Click();
            }
            QByteArrayList want = segments;
            want[edited - 1] = "NTE*ADD*EDITED~";
            QCOMPARE(fileBytes(d.path) == joined(want), !fails);
            QCOMPARE(fileBytes(d.path) == read, fails);
            QCOMPARE(reopened.count(), fails ? 0 : 1);
            QCOMPARE(d.page->hasUnsavedChanges(), fails);
            QCOMPARE(d.seg(edited), std::string("NTE*ADD*EDITED~"));
            if (fails) QCOMPARE(d.page->messages().last(), QStringLiteral("Could not save file"));
            QCOMPARE(filesIn(d.h.dir), (QStringList{QStringLiteral("claims.837"), QStringLiteral("settings.ini")}));
        }
    }

    // Update hands the segments to the writer beside the window's events,
    // under the wait cursor from the press on: every event the window
    // handles before the file is opened again (its bar shows) finds the wait
    // cursor shown and the commands held (a slice of work never passes by
    // first), and the file holds every segment.
    void updateShowsTheWaitCursorAtOnceAndAnswers() {
        QByteArrayList segments = kSegments.mid(0, 4);
        for (int i = 0; i < 400000; ++i) segments << "NTE*ADD*LINE " + QByteArray::number(i) + "~";
        segments << kSegments.mid(9);
        Detail d(joined(segments), false);
        const long edited = 7;
        d.page->grdSEGMENT_Click(edited);
        d.page->editor()->setText(QStringLiteral("NTE*ADD*EDITED~"));
        d.page->closeEditor();
        const int sliceBefore = ui::Slices::sliceMs();
        ui::Slices::setSliceMs(100000);  // no wait cursor of a slice's own: only the one shown at once
        bool opening = false;
        int ticks = 0, waiting = 0, held = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            opening = opening || d.w->progressBar()->isVisible();
            if (opening) return;
            ++ticks;
            held += ui::HoldCommands::held();
            waiting += QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        watch.start(0);
        d.page->tbcUPDATE_Click();
        watch.stop();
        ui::Slices::setSliceMs(sliceBefore);

        QVERIFY(opening);
        QVERIFY(ticks > 0);
        QCOMPARE(waiting, ticks);
        QCOMPARE(held, ticks);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QByteArrayList want = segments;
        want[edited - 1] = "NTE*ADD*EDITED~";
        QVERIFY(fileBytes(d.path) == joined(want));
        QVERIFY(!d.page->hasUnsavedChanges());
    }

    // While a save ends, the window answers its events but takes no
    // command: keys, the menu's items, File Close, closing the window.
    void theWindowTakesNoCommandWhileASaveEnds() {
        Detail d;
        d.h.dialog.answer = fixture("837p_small.x12");
        d.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.w));
        {
            ui::HoldCommands hold;
            QTest::keyClick(d.page->grid(), Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(d.h.dialog.calls, 0);
            d.act("mnuCLOSE")->trigger();
            QCOMPARE(QString::fromStdString(d.w->fileName()), QStringLiteral("claims.837"));
            QVERIFY(!d.w->close());
            QVERIFY(d.w->isVisible());
        }
        QTest::keyClick(d.page->grid(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(d.h.dialog.calls, 1);
        QVERIFY(d.w->close());
    }

    // Copy Data Stream, Replace All, a Find that finds nothing and Insert
    // Segment Range of many segments, over a list of many segments: while
    // they run, the window answers its events but holds every command (a key
    // that would open a file opens nothing), and shows the wait cursor, and
    // the bar where the work tells how far it is; at the end all are gone and
    // the result is whole. Replace All's changes go into the list a part at
    // a time, the window answering between the parts.
    void longCommandsHoldTheWindowAndShowTheyWork_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("Copy Data Stream") << 0;
        QTest::newRow("Replace All") << 1;
        QTest::newRow("Find, nothing found") << 2;
        QTest::newRow("Insert Segment Range") << 3;
    }
    void longCommandsHoldTheWindowAndShowTheyWork() {
        QFETCH(int, command);
        QByteArrayList segments = kSegments.mid(0, 4);
        for (int i = 0; i < 400000; ++i) segments << "NTE*ADD*LINE " + QByteArray::number(i) + "~";
        segments << kSegments.mid(9);
        Detail d(joined(segments), false);
        d.h.dialog.answer = fixture("837p_small.x12");
        d.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.w));
        const int sliceBefore = ui::Slices::sliceMs();
        ui::Slices::setSliceMs(1);
        d.page->setDialogRunner(command == 1 ? searchFor(QStringLiteral("LINE"), QStringLiteral("ROW"), false, {}, true)
                                : command == 3 ? ui::DialogRunner([](QDialog& dlg) {
                                      type(dlg, "tbxINDEX", QStringLiteral("3"));
                                      click(dlg, "tbcOK");
                                  })
                                               : searchFor(QStringLiteral("NOWHERE")));
        QByteArrayList pasted;
        for (int i = 0; i < 100000; ++i) pasted << "NTE*ADD*PASTED " + QByteArray::number(i) + "~\r\n";
        QGuiApplication::clipboard()->setText(command == 3 ? QString::fromLatin1(joined(pasted) + "NTE*ADD*TAIL")
                                                           : QStringLiteral("untouched"));

        int ticks = 0, held = 0, bar = 0, waiting = 0, partway = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ++ticks;
            partway += d.seg(5) == "NTE*ADD*ROW 0~" && d.seg(400004) != "NTE*ADD*ROW 399999~";
            held += ui::HoldCommands::held();
            bar += d.w->progressBar()->isVisible();
            waiting += QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QTest::keyClick(d.page->grid(), Qt::Key_O, Qt::ControlModifier);
        });
        watch.start(0);
        if (command == 0) d.page->tbcCPYDTA_Click();
        else d.act(command == 3 ? "mnuInsertSegRange" : "mnuFIND")->trigger();
        watch.stop();
        ui::Slices::setSliceMs(sliceBefore);

        QVERIFY2(ticks > 0 && held == ticks, qPrintable(QStringLiteral("%1 of %2").arg(held).arg(ticks)));
        QCOMPARE(bar > 0, command != 2);
        QVERIFY(waiting > 0);
        QCOMPARE(partway > 0, command == 1);
        QCOMPARE(d.h.dialog.calls, 0);
        QVERIFY(!ui::HoldCommands::held());
        QVERIFY(!d.w->progressBar()->isVisible());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        if (command == 0) {
            QCOMPARE(QGuiApplication::clipboard()->text().toLatin1(), joined(segments));
            QCOMPARE(d.page->messages().value(0), QStringLiteral("Data Stream copied to clipboard."));
        } else if (command == 2) {
            QCOMPARE(d.lastMessage(), QStringLiteral("Search for  \"NOWHERE\"  not found"));
            QVERIFY(!d.page->hasUnsavedChanges());
        } else if (command == 3) {
            // Segments 3 on are the pasted ones, then the list's own from its third.
            QByteArrayList want = segments.mid(0, 2);
            for (const QByteArray& p : pasted) want << p.chopped(2);
            want << segments.mid(2);
            QCOMPARE(d.count(), long(want.size()));
            for (long i = 1; i <= d.count(); ++i)
                if (d.seg(i) != want[i - 1].toStdString()) QFAIL(qPrintable(QStringLiteral("segment %1").arg(i)));
            QCOMPARE(d.page->messages().mid(0, 2),
                     (QStringList{QStringLiteral("Data Stream inserted at Segment #: 3"),
                                  QStringLiteral("100000 Segments inserted.  Left out, as no segment terminator "
                                                 "follows it: NTE*ADD*TAIL")}));
            QVERIFY(d.page->hasUnsavedChanges());
            // The grid shows them, and holds no more rows than a window.
            QCOMPARE(d.cell(3), QStringLiteral("NTE*ADD*PASTED 0~"));
            QCOMPARE(d.page->model()->rowCount(), int(ui::SegmentListModel::kWindowRows));
            // Update writes them all.
            d.page->tbcUPDATE_Click();
            QVERIFY(fileBytes(d.path) == joined(want));
            QVERIFY(!d.page->hasUnsavedChanges());
        } else {
            QCOMPARE(d.lastMessage(), QStringLiteral("Replaced   400000  \"LINE\"  with  \"ROW\"  Use the Update "
                                                     "Button to Save Changes."));
            QCOMPARE(d.seg(5), std::string("NTE*ADD*ROW 0~"));
            QCOMPARE(d.seg(400004), std::string("NTE*ADD*ROW 399999~"));
            QCOMPARE(d.page->messages().size(), 400001);
            QCOMPARE(d.page->messages().value(400000), QStringLiteral("400004 NTE*ADD*LINE 399999~"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
        }
        // Afterwards the window takes commands again (the changes Replace
        // All made are discarded when asked).
        d.page->setDialogRunner([](QDialog& dlg) {
            if (auto* box = qobject_cast<QMessageBox*>(&dlg)) box->button(QMessageBox::Discard)->click();
        });
        QTest::keyClick(d.page->grid(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(d.h.dialog.calls, 1);
    }
};

VELMORA_REGISTER_TEST(SaveOffThreadTest)

#include "save_off_thread_test.moc"
