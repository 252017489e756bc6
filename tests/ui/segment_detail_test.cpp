// The Segment Detail tab in the main window: the segment grid, the editor
// and its keys, the legend, Insert and Delete Segment, upper case, Update
// and Save, the clipboard ranges, the line export, and find and replace.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QThread>
#include <QtTest>
#include <functional>
#include <new>
#include <random>
#include <utility>

#include "harness.h"
#include "segment_detail_support.h"
#include "tests_registry.h"
#include "ui/look.h"
#include "ui/segment_detail/segment_detail.h"
#include "ui/segment_detail/segment_dialogs.h"
#include "ui/segment_detail/segment_legend.h"
#include "ui/segment_detail/segment_model.h"

using namespace velmora;
using namespace velmora::test;
using velmora::ui::frmVELMORA;
using velmora::ui::SegmentDetailPage;
using velmora::ui::SegmentListModel;

namespace {
// The rows of the window's error list.
QStringList errorRows(frmVELMORA* w) {
    // Rows are taken in the list's own order, so two snapshots are equal only when the same
    // findings stand in the same order. anEditNeverMakesAnEmptySegment relies on this when it
    // compares the list before an edit with the list after the save.
    QStringList rows;
    for (int i = 0; i < w->errorList()->count(); ++i) rows << w->errorList()->item(i)->text();
    return rows;
}

// What the grid's top row shows: the segment's number and its text.
QString topRow(QTableView* grid) {
    // The point is in viewport coordinates, two pixels in from the corner, so it falls in
    // whichever row is on top, however far the list is scrolled. Both columns are then read from
    // that one row. With no row there the index is invalid and the answer is a single blank.
    const QModelIndex cell = grid->indexAt(QPoint(2, 2));
    return cell.siblingAtColumn(0).data().toString() + QLatin1Char(' ') + cell.siblingAtColumn(1).data().toString();
}

// The ways the window reads a whole block from the clipboard.
enum class PasteWay { InsertRange, EditorKeys, EditorMenu, DelimiterKeys, DialogKeys, FindSegmentKeys };

// The list's segments, one a line.
QString listText(const Detail& d) {
    // Each segment adds its text and a line feed, so an empty segment still leaves a line and
    // changes the result. Segments count from 1, unlike the grid's rows. Comparing two of these
    // texts shows whether an action touched the list at all.
    QString all;
    for (long i = 1; i <= d.count(); ++i) all += QString::fromStdString(d.seg(i)) + QLatin1Char('\n');
    return all;
}

// Pastes the clipboard into d's file one way: Insert Segment Range at
// segment 5, or a paste into a box (the editor open on segment 6 with the
// caret after "NM1", the element separator's box, the Insertion Point box,
// the editable "in Segment" box of the Find dialog, the keys going to the
// combo box as they do when it has the focus).
// Answers what the place pasted into showed before and after: the box's
// text, or the list.
std::pair<QString, QString> pasteBy(PasteWay way, Detail& d) {
    // Stays null for the three ways that go through a dialog: those return from inside the switch,
    // because their boxes can be read only while the dialog is up. The editor and delimiter ways
    // set it and share the code after the switch.
    QLineEdit* box = nullptr;
    switch (way) {
        case PasteWay::InsertRange: {
            const QString before = listText(d);
            // The runner answers the dialog in the user's place, so it has to be set before the
            // command that opens the dialog. The list is read before the command and again after
            // it returns, when the insertion is done.
            d.page->setDialogRunner([](QDialog& dlg) {
                type(dlg, "tbxINDEX", QStringLiteral("5"));
                click(dlg, "tbcOK");
            });
            d.page->mnuInsertSegRange_Click();
            return {before, listText(d)};
        }
        case PasteWay::DialogKeys: {
            QString before, after;
            // The box is part of the dialog, so both texts are read inside the runner. The caret
            // goes behind the preset number first: with "1" in the box and "NTE*OK~" on the
            // clipboard, the box ends as "1NTE*OK~". Cancel then keeps the pasted text from being
            // used as an insertion point.
            d.page->setDialogRunner([&](QDialog& dlg) {
                auto* index = dlg.findChild<QLineEdit*>(QStringLiteral("tbxINDEX"));
                index->setCursorPosition(int(index->text().size()));
                before = index->text();
                QTest::keyClick(index, Qt::Key_V, Qt::ControlModifier);
                after = index->text();
                click(dlg, "tbcCANCEL");
            });
            d.page->mnuInsertSegRange_Click();
            return {before, after};
        }
        case PasteWay::FindSegmentKeys: {
            QString before, after;
            d.page->setDialogRunner([&](QDialog& dlg) {
                // The combo box is enabled only while this check box is on, as
                // searchDialogBehaviour shows, so it is checked before the key is sent.
                dlg.findChild<QCheckBox*>(QStringLiteral("chkSegment"))->setChecked(true);
                auto* segments = dlg.findChild<QComboBox*>(QStringLiteral("cbxSegments"));
                segments->setEditText(QStringLiteral("N3"));
                before = segments->currentText();
                QTest::keyClick(segments, Qt::Key_V, Qt::ControlModifier);
                after = segments->currentText();
                // Leaving without Find means no search runs, so what follows is the effect of the
                // paste alone.
                dlg.reject();
            });
            d.page->mnuFIND_Click();
            return {before, after};
        }
        case PasteWay::DelimiterKeys:
            box = d.page->fieldSeparatorBox();
            break;
        case PasteWay::EditorKeys:
        case PasteWay::EditorMenu:
            d.page->grdSEGMENT_Click(6);
            box = d.page->editor();
            // With "NTE*OK~" on the clipboard the editor's text becomes
            // "NM1NTE*OK~*IL*1*doe*jane****MI*123A~". A caret inside the text shows that a paste
            // goes in at the caret, not just at one of the ends.
            box->setCursorPosition(3);
            break;
    }
    const QString before = box->text();
    if (way == PasteWay::EditorMenu) {
        // A context menu asked for by keyboard needs no mouse press first, so the caret set above
        // stays where it is. The event is sent, not posted, so it has been handled by the time the
        // menu is looked up.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, box->rect().center(), box->mapToGlobal(box->rect().center()));
        QApplication::sendEvent(box, &menuKey);
        auto* menu = box->findChild<QMenu*>();
        // Without a menu there is nothing to trigger. Answering a text that no box holds makes the
        // caller's comparison fail with a readable reason instead of following a null pointer.
        if (!menu) return {before, QStringLiteral("no context menu")};
        // Qt names the paste action of a line edit's standard menu this way, which finds it
        // whatever language its label is in. Triggering the action does not go through the paste
        // keys, so this tests a road of its own.
        menu->findChild<QAction*>(QStringLiteral("edit-paste"))->trigger();
        menu->close();
    } else {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    return {before, box->text()};
}
}  // namespace

// Segments are numbered from 1 in the page and the record list, while kSegments and the model's
// rows count from 0: segment 5 is kSegments[4] and, while the grid's window starts at the top of
// the list, row 4. Tests build their own window, file or dialog, so they can run in any order. The
// system clipboard is shared by the whole process, so a test that reads it puts its own text there
// first.
class SegmentDetailTest : public QObject {
    Q_OBJECT
private slots:
    // --- the grid -----------------------------------------------------------------
    void gridShowsEverySegmentWithItsNumber() {
        Detail d;
        QVERIFY(d.page->isVisible());
        // Twelve segments are fewer than a window holds, so here each segment is a row and row
        // numbers differ from segment numbers by exactly one.
        QCOMPARE(d.page->model()->rowCount(), 12);
        QCOMPARE(d.cell(1, SegmentListModel::NumberColumn), QStringLiteral("1"));
        QCOMPARE(d.cell(12, SegmentListModel::NumberColumn), QStringLiteral("12"));
        QCOMPARE(d.cell(1), QString::fromLatin1(kIsa));
        QCOMPARE(d.cell(8), QStringLiteral("ref*EI*nm1 lower~"));
        QAbstractItemModel* m = d.page->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("SegNbr"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("X-12 Segment Text Data Streams        -Click on Each Line to Edit Text Data Segment-"));
        QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), ui::bgrColor(0xC0C0));
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), ui::bgrColor(0xC0C000));
        QVERIFY(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        // Light green text cells while syntax is checked; none once it is off.
        QCOMPARE(m->index(3, 1).data(Qt::BackgroundRole).value<QBrush>().color(), ui::bgrColor(0xC0FFC0));
        // The menu entry switches syntax checking off while the file stays open, and the model has
        // to answer differently at once, without the file being read again. It must give no brush
        // at all, so that the grid's own background shows.
        d.act("mnuVALIDATE_SYNTAX")->trigger();
        QVERIFY(!m->index(3, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(d.page->firstVisibleSegment(), 1L);
        // The delimiter boxes show the file's delimiters.
        QCOMPARE(d.page->fieldSeparatorBox()->text(), QStringLiteral("*"));
        QCOMPARE(d.page->componentSeparatorBox()->text(), QStringLiteral(":"));
        QCOMPARE(d.page->terminatorBox()->text(), QStringLiteral("~"));
        // The menu is enabled while this tab is shown. scrollingAndLeavingTheTabCloseTheEditor
        // checks that leaving the tab disables it.
        QVERIFY(d.w->findChild<QMenu*>(QStringLiteral("mnuTools"))->isEnabled());
    }

    void aLargeListScrollsWhole() {
        // 200,000 segments: only a window of them is rows of the grid, and the
        // list's bar reaches the whole list.
        QByteArray bytes = kIsa;
        // The ISA is segment 1, so the loop starts at 2 and each further segment carries its own
        // number: the text alone then tells which segment a row shows. The longest, "LX*200000~",
        // is 10 bytes, so 16 for each segment reserves enough.
        const int n = 200000;
        bytes.reserve(n * 16);
        for (int i = 2; i <= n; ++i) bytes += "LX*" + QByteArray::number(i) + "~";
        Detail d(bytes);
        ui::SegmentGridView* grid = d.page->grid();
        QCOMPARE(d.page->model()->segmentCount(), long(n));
        QCOMPARE(d.page->model()->rowCount(), int(SegmentListModel::kWindowRows));
        // The bar's value is the number of segments above the top row, so its largest value leaves
        // one whole page below it. With a page of 20 rows the end would be 199,980, which puts
        // segment 199,981 on top and 200,000 in the bottom row.
        QCOMPARE(grid->listScrollBar()->maximum(), n - int(d.page->pageSize()));
        d.page->setFirstVisibleSegment(150000);
        QCOMPARE(d.page->firstVisibleSegment(), 150000L);
        QCOMPARE(topRow(grid), QStringLiteral("150000 LX*150000~"));
        QCOMPARE(grid->listScrollBar()->value(), 149999);
        d.page->setFirstVisibleSegment(n);  // the last page is a whole page
        // The last segment asked for as the top row cannot stand there without blank space below
        // it, so the top is held back to the start of the last page.
        QCOMPARE(d.page->firstVisibleSegment(), n - d.page->pageSize() + 1);
        d.page->grdSEGMENT_Click(n);
        QCOMPARE(d.page->editor()->text(), QStringLiteral("LX*200000~"));
        // Opening the editor on the last segment must leave the whole box inside the viewport, not
        // partly below its bottom edge.
        QVERIFY(grid->viewport()->rect().contains(d.page->editor()->geometry()));
        // The list's bar dragged back to the middle: the editor closes.
        grid->listScrollBar()->setValue(99999);
        QCOMPARE(topRow(grid), QStringLiteral("100000 LX*100000~"));
        QVERIFY(!d.page->editorOpen());
        // After jumps to the middle, the end and back, the model still gives the grid no more rows
        // than one window. That bound keeps a list of this size usable.
        QVERIFY(d.page->model()->rowCount() <= SegmentListModel::kWindowRows);
    }

    // A window of 200 rows over 3,000 segments: keys, the wheel, the list's
    // bar, a click and edits before the window all act on the whole list,
    // the window moving under the rows on screen.
    void theWindowFollowsEveryWayOfMoving() {
        QByteArray bytes = kIsa;
        const long n = 3000;
        for (long i = 2; i <= n; ++i) bytes += "LX*" + QByteArray::number(qlonglong(i)) + "~";
        Detail d(bytes);
        SegmentListModel* m = d.page->model();
        ui::SegmentGridView* grid = d.page->grid();
        // A window of 200 rows makes the moves below cross its edges many times with a few hundred
        // events. With the model's usual window the whole list of 3,000 might never leave it.
        m->setWindowRows(200);
        d.page->setFirstVisibleSegment(1);
        const long page = d.page->pageSize();
        // The page depends on the font and the window's height, so it is measured instead of
        // assumed. The range keeps a page well inside the 200 rows of the window, as the expected
        // positions below suppose.
        QVERIFY(page >= 5 && page < 40);
        // The grid's current row counts from the start of the window, which moves, so it has to be
        // turned into a segment number before it is compared with anything.
        const auto current = [&] { return m->segmentOfRow(grid->currentIndex().row()); };
        // Three sources have to agree: the cell drawn at the top, the page's own number and the
        // bar's value. It holds only where text and number match, so it cannot be used for segment
        // 1, the ISA, nor after segments have been taken out or put in further down.
        const auto topIs = [&](long segment) {
            return topRow(grid) == QStringLiteral("%1 LX*%1~").arg(segment) && d.page->firstVisibleSegment() == segment &&
                   grid->listScrollBar()->value() == segment - 1;
        };
        grid->setFocus();
        grid->setCurrentIndex(grid->cellOf(2, SegmentListModel::TextColumn));
        // The loop presses Down 998 times, from segment 2 to segment 1000. The grid scrolls only
        // when the current row would leave it, so segment 1000 ends in the bottom row: with a page
        // of 20 the top is 981.
        for (long i = 2; i < 1000; ++i) QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(current(), 1000L);
        QVERIFY(topIs(1000 - page + 1));
        QTest::keyClick(grid, Qt::Key_PageDown);
        // Page Down also leaves the current row at the bottom. How far it moves is up to the grid,
        // so the expected top is worked out from where it landed.
        QVERIFY(current() > 1000 && topIs(current() - page + 1));
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(current(), n);
        QVERIFY(topIs(n - page + 1));
        // Going up, the current row pulls the page along from the top edge instead: 500 presses
        // from segment 3000 end on 2500, and 2500 is the top row.
        for (long i = 0; i < 500; ++i) QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(current(), n - 500);
        QVERIFY(topIs(n - 500));
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(current(), 1L);
        // The top row is the ISA here, whose text has another form, so the page's number is
        // checked without the combined test above.
        QCOMPARE(d.page->firstVisibleSegment(), 1L);
        // A base of 0 means that the window starts at the first segment again; jumping home has to
        // bring the window back, not only the scroll position.
        QCOMPARE(m->base(), 0L);
        // The wheel, down a long way.
        for (int i = 0; i < 200; ++i) {
            // An angle of -120 is one notch of a wheel turned towards the user. The pixel delta is
            // left empty, so the view has to go by the angle.
            QWheelEvent wheel(QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &wheel);
            QApplication::processEvents();
        }
        // How many rows a notch scrolls is a platform setting, so the place reached is read, not
        // predicted. Past 300 it is certain that the wheel went beyond the first 200 rows and the
        // window had to move.
        const long wheeled = d.page->firstVisibleSegment();
        QVERIFY2(wheeled > 300, qPrintable(QString::number(wheeled)));
        QVERIFY(topIs(wheeled));
        QVERIFY(m->base() > 0);
        // The list's bar a page at a time to the end: the top row always the bar's.
        d.page->setFirstVisibleSegment(1);
        for (int steps = 0; grid->listScrollBar()->value() < grid->listScrollBar()->maximum(); ++steps) {
            // Each step has to bring the bar closer to its end; the bound turns a bar that stops
            // moving into a failure instead of an endless loop.
            QVERIFY(steps < 1000);
            grid->listScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QVERIFY(topIs(grid->listScrollBar()->value() + 1));
        }
        QVERIFY(topIs(n - page + 1));
        // A click on the third row edits the third segment shown.
        d.page->setFirstVisibleSegment(2000);
        // Makes sure that the click below happens in a window that no longer starts at the first
        // segment, so that row and segment numbers really differ. A click taken for a plain row
        // number would open a segment near the start of the list.
        QVERIFY(m->base() > 0 && m->rowOfSegment(2000) >= 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->cellOf(2002, SegmentListModel::TextColumn)).center());
        QCOMPARE(d.page->editedSegment(), 2002L);
        QCOMPARE(d.page->editor()->text(), QStringLiteral("LX*2002~"));
        // Escape closes the editor, so the edits that follow happen with just the grid showing.
        QTest::keyClick(d.page->editor(), Qt::Key_Escape);
        // Segments taken out or put in before the window: the same rows on
        // screen, numbered anew; after it, only the list grows.
        m->removeSegment(10);
        QCOMPARE(topRow(grid), QStringLiteral("1999 LX*2000~"));
        QCOMPARE(d.page->firstVisibleSegment(), 1999L);
        // Two segments go in before segment 5, so the same row counts 1999 + 2 = 2001.
        m->insertSegments(5, {"REF*A~", "REF*B~"});
        QCOMPARE(topRow(grid), QStringLiteral("2001 LX*2000~"));
        QCOMPARE(d.page->firstVisibleSegment(), 2001L);
        const int barEnd = grid->listScrollBar()->maximum();
        // One past the last segment is the place that appends. Nothing above the page changes, so
        // the bar's end moves by one and the top row keeps both its text and its number.
        m->insertSegments(m->segmentCount() + 1, {"LX*END~"});
        QCOMPARE(grid->listScrollBar()->maximum(), barEnd + 1);
        QCOMPARE(topRow(grid), QStringLiteral("2001 LX*2000~"));
        d.page->setFirstVisibleSegment(m->segmentCount());
        // The last page fills the viewport down to its lower edge, so a point two pixels above
        // that edge lies in the row of the appended segment.
        QCOMPARE(grid->indexAt(QPoint(2, grid->viewport()->height() - 2)).siblingAtColumn(1).data().toString(),
                 QStringLiteral("LX*END~"));
    }

    // A row clicked, then Insert Segment Range of a block of more segments
    // than a window holds (the list is made anew and the grid keeps a
    // window's rows): the rows on screen stay where they are (numbered anew
    // where the block went in above them), the current row stays on screen,
    // so that the next key moves from there, and the number column shows
    // the largest number whole.
    void aLargeBlockInsertedKeepsTheRowsOnScreen_data() {
        QTest::addColumn<long>("segments");
        QTest::addColumn<long>("top");
        QTest::addColumn<long>("clicked");
        QTest::addColumn<long>("at");
        QTest::addColumn<long>("block");
        // Segment 8 is pushed to 70,008 while the page still starts at 1, so the clicked segment
        // cannot stay in view. For this row the test asks only that some current row is on screen.
        QTest::newRow("a small file, the block above the clicked row") << 12L << 1L << 8L << 5L << 70000L;
        QTest::newRow("a small file, the block below the clicked row") << 12L << 1L << 3L << 10L << 70000L;
        // The list ends at 1,100,012 segments, seven digits where there were two, so the number
        // column has to widen for the check at the end to hold.
        QTest::newRow("a small file grown to a million segments") << 12L << 1L << 8L << 5L << 1100000L;
        // Three places for one block in the same file: between the top row and the clicked one,
        // above the page but near it, and close to the start of the list. In the last two the rows
        // on screen get new numbers; in the first the top row keeps its own.
        QTest::newRow("a large file, the block above the clicked row") << 100000L << 40000L << 40004L << 40002L << 70000L;
        QTest::newRow("a large file, the block above the rows on screen") << 100000L << 40000L << 40004L << 39000L << 70000L;
        QTest::newRow("a large file, the block before the window") << 100000L << 40000L << 40004L << 100L << 70000L;
    }
    void aLargeBlockInsertedKeepsTheRowsOnScreen() {
        QFETCH(long, segments);
        QFETCH(long, top);
        QFETCH(long, clicked);
        QFETCH(long, at);
        QFETCH(long, block);
        QByteArray bytes = kIsa;
        for (long i = 2; i <= segments; ++i) bytes += "LX*" + QByteArray::number(qlonglong(i)) + "~";
        Detail d(bytes);
        ui::SegmentGridView* grid = d.page->grid();
        QString text;
        // The longest piece, "NTE*1100000~", has 12 characters, so this reserves enough for the
        // largest block.
        text.reserve(block * 12);
        for (long i = 1; i <= block; ++i) text += QStringLiteral("NTE*%1~").arg(i);
        // A reader set on the page takes the place of the system clipboard, so millions of
        // characters do not have to pass through another process.
        d.page->setClipboardReader([&text](QClipboard::Mode) { return text; });
        d.page->setFirstVisibleSegment(top);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->cellOf(clicked, SegmentListModel::TextColumn)).center());
        QCOMPARE(d.page->editedSegment(), clicked);
        // Takes everything after the first blank, which drops the number and keeps the text. The
        // text itself may hold blanks, as the ISA does, so the section has no upper end.
        const QString topText = topRow(grid).section(QLatin1Char(' '), 1);
        d.page->setDialogRunner([at](QDialog& dlg) {
            type(dlg, "tbxINDEX", QString::number(at));
            click(dlg, "tbcOK");
        });
        d.page->mnuInsertSegRange_Click();
        QCOMPARE(d.count(), segments + block);
        // Lets the work that the window has queued run before positions are read, so that the
        // checks see the settled grid.
        QCoreApplication::processEvents();
        // Only a block put in above the top row changes its number. With the top at 40,000 and
        // 70,000 segments inserted at 39,000 the same row is now 110,000; inserted at 40,002 it is
        // still 40,000.
        const long shownTop = at < top ? top + block : top;
        QCOMPARE(d.page->firstVisibleSegment(), shownTop);
        QCOMPARE(topRow(grid), QString::number(shownTop) + QLatin1Char(' ') + topText);
        const auto onScreen = [grid](const QModelIndex& cell) {
            return cell.isValid() && grid->viewport()->rect().contains(grid->visualRect(cell).center());
        };
        QVERIFY(onScreen(grid->currentIndex()));
        const long current = d.page->model()->segmentOfRow(grid->currentIndex().row());
        // A clicked row above the block keeps its number. One below a block that went in above the
        // page moves by the block's size, 40,004 to 110,004. With the block between top and
        // clicked row neither test applies, since the clicked row is then far off screen.
        if (clicked < at) QCOMPARE(current, clicked);
        if (at < top) QCOMPARE(current, clicked + block);
        // A block put in within the page has to be seen: its first segment stands on screen, where
        // the user asked for it.
        if (at >= top) QVERIFY(onScreen(grid->cellOf(at, SegmentListModel::TextColumn)));
        // If the grid still took a far-off row for the current one, this key would scroll there.
        // An unchanged top row shows that the grid and the page agree about where the user is.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(d.page->firstVisibleSegment(), shownTop);
        QVERIFY(onScreen(grid->currentIndex()));
        // Every number whole: the largest as wide as the column leaves its text.
        const QFont bold = d.page->model()->index(0, SegmentListModel::NumberColumn).data(Qt::FontRole).value<QFont>();
        // Qt's styles keep item text this far from the cell's sides, once on the left and once on
        // the right. The width is measured in the bold font that the number cells use, which is
        // wider than the grid's own.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        QVERIFY(QFontMetrics(bold).horizontalAdvance(QString::number(d.count())) + margins <=
                grid->columnWidth(SegmentListModel::NumberColumn));
    }

    void emptyListShowsOnlyTheHeader() {
        // Bytes that hold no ISA give no segments, so the click below names a segment that does
        // not exist. It has to be ignored without opening the editor.
        Detail d("NOT AN X12 FILE");
        QCOMPARE(d.page->model()->rowCount(), 0);
        d.page->grdSEGMENT_Click(1);
        QVERIFY(!d.page->editorOpen());
    }

    void rightButtonOpensSegmentTools() {
        Detail d;
        QMenu* tools = d.w->findChild<QMenu*>(QStringLiteral("mnuTools"));
        // The grid's request signal is sent directly, which leaves out how a platform turns a
        // mouse button into a menu request. What is tested is that the page answers it with the
        // window's own Segment Tools menu.
        emit d.page->grid()->customContextMenuRequested(QPoint(20, 20));
        QVERIFY(tools->isVisible());
        tools->hide();
    }

    // --- the editor ------------------------------------------------------------------
    void clickOpensTheEditorWithItsLegend() {
        Detail d;
        // Insert and Delete Segment act on the segment in the editor, so they are disabled until
        // one is open.
        QVERIFY(!d.act("mnuINSERT_SEGMENT")->isEnabled());
        QTableView* grid = d.page->grid();
        const QRect row5 = grid->visualRect(d.page->model()->index(4, 0));
        // The click lands on the number, not on the text. It opens the editor all the same, and
        // the geometry checks below show that the editor covers the text cell of that row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row5.center());
        QCOMPARE(d.page->editedSegment(), 5L);
        QLineEdit* ed = d.page->editor();
        QVERIFY(ed->isVisible());
        QCOMPARE(ed->text(), QStringLiteral("NM1*41*2*VELMORA CLINIC*****46*12345~"));
        QCOMPARE(ed->cursorPosition(), 0);
        QVERIFY(ed->hasFocus());
        // The box shows the caret's place counted from 1 and the length of the text, terminator
        // included: caret 0 in 37 characters gives 1/37.
        QCOMPARE(d.page->positionBox()->text(), QStringLiteral("1/37"));
        QVERIFY(d.page->positionBox()->isVisible());
        // QRect::right() is the last pixel inside the editor, so one more is the first pixel
        // beside it: the two boxes touch without a gap or an overlap.
        QCOMPARE(d.page->positionBox()->geometry().left(), ed->geometry().right() + 1);
        const QRect textCell = grid->visualRect(d.page->model()->index(4, 1));
        QCOMPARE(ed->geometry().top(), textCell.top());
        QCOMPARE(ed->geometry().left(), textCell.left());
        const QStringList legend = d.page->messages();
        QCOMPARE(legend.size(), 13);
        // The title depends on the element after the ID as well as on NM1 itself: 41 reads as
        // Submitter here, and in deleteSegmentTakesItsLegendAway the NM1 with IL reads as
        // Subscriber/Insured.
        QCOMPARE(legend.first(), QStringLiteral("Segment: NM1 (Submitter)"));
        QVERIFY(d.act("mnuINSERT_SEGMENT")->isEnabled() && d.act("mnuDELETE_SEGMENT")->isEnabled());
        // A row of an unknown ID empties the list.
        d.page->grdSEGMENT_Click(8);
        QVERIFY(d.page->messages().isEmpty());
        // Moving the caret shows in the position box.
        ed->setCursorPosition(4);
        QCOMPARE(d.page->positionBox()->text(), QStringLiteral("5/17"));
    }

    void typingWritesThroughAtOnce() {
        Detail d;
        d.page->grdSEGMENT_Click(9);
        QLineEdit* ed = d.page->editor();
        ed->setCursorPosition(3);
        // The digit goes in after "N3*", so 100 becomes 2100. The record list and the grid both
        // have it without Enter or leaving the row, and the caret at 4 in now 16 characters shows
        // as 5/16.
        QTest::keyClicks(ed, QStringLiteral("2"));
        QCOMPARE(d.seg(9), std::string("N3*2100 MAIN ST~"));
        QCOMPARE(d.cell(9), QStringLiteral("N3*2100 MAIN ST~"));
        QCOMPARE(d.page->positionBox()->text(), QStringLiteral("5/16"));
        // Characters outside ASCII go in as Windows-1252 bytes.
        ed->setText(QStringLiteral("N3*CAF\u00C9~"));
        QCOMPARE(d.seg(9), std::string("N3*CAF\xC9~"));
        // Also on the last segment of a short list: the file ended in its
        // terminator, so the last segment keeps it like the others.
        d.page->grdSEGMENT_Click(12);
        d.page->editor()->end(false);
        QTest::keyClick(d.page->editor(), Qt::Key_Backspace);
        QCOMPARE(d.page->editor()->text(), QStringLiteral("IEA*1*000000101"));
        QCOMPARE(d.seg(12), std::string("IEA*1*000000101~"));
    }

    void segmentsOfAnyLengthAndLineFeedTerminators() {
        // A segment longer than a line edit takes by default.
        const QByteArray longText = "NTE*ADD*" + QByteArray(40000, 'A') + "~";
        Detail d(kIsa + longText + kSegments[11]);
        d.page->grdSEGMENT_Click(2);
        ui::SegmentEditor* editor = d.page->editor();
        // These answer for the whole segment, while the inherited text() may hold only the stretch
        // on show, so long segments are checked through them.
        QCOMPARE(editor->length(), longText.size());
        QCOMPARE(editor->bytes(), longText.toStdString());
        // The editor shows a stretch of the segment, which follows the caret to its end.
        for (int i = 0; i < 100 && editor->caret() < editor->length(); ++i) {
            editor->end(false);
            QCoreApplication::processEvents();
        }
        QCOMPARE(editor->caret(), longText.size());
        // One step back puts the caret between the last A and the terminator, so the B goes inside
        // the segment: one byte more, ending in "AB~".
        editor->cursorBackward(false);
        QTest::keyClicks(editor, QStringLiteral("B"));
        QCOMPARE(d.seg(2).size(), size_t(longText.size() + 1));
        QCOMPARE(d.seg(2).substr(d.seg(2).size() - 3), std::string("AB~"));
        // The terminator is a line feed: it stays part of the text.
        QByteArray lf = kIsa;
        // The last character of the ISA names the file's terminator, so changing it is enough to
        // make line feeds end the segments that follow.
        lf.back() = '\n';
        Detail e(lf + "GS*HC*1\nIEA*1*1\n");
        QCOMPARE(e.seg(2), std::string("GS*HC*1\n"));
        e.page->grdSEGMENT_Click(2);
        // The editor opens with the caret at the start, so the key goes in front of "GS". The line
        // feed at the end must not be lost when a one-line box shows the text.
        QTest::keyClicks(e.page->editor(), QStringLiteral("X"));
        QCOMPARE(e.seg(2), std::string("XGS*HC*1\n"));
        QTest::keyClick(e.page->editor(), Qt::Key_Escape);
        QVERIFY(!e.page->editorOpen());
        e.page->tbcUPDATE_Click();
        // The line feeds are written back because they are terminators here. The line breaks in
        // updateWritesTheBytesAndOpensTheFileAgain stand after a terminator and are dropped.
        QCOMPARE(fileBytes(e.path), lf + "XGS*HC*1\nIEA*1*1\n");
    }

    void editorKeysMoveBetweenRows() {
        QByteArray bytes = kIsa;
        for (int i = 2; i <= 300; ++i) bytes += "LX*" + QByteArray::number(i) + "~";
        Detail d(bytes);
        const long page = d.page->pageSize();
        QVERIFY(page > 3 && page < 300);
        d.page->grdSEGMENT_Click(2);
        QLineEdit* ed = d.page->editor();
        QTest::keyClick(ed, Qt::Key_Down);
        QCOMPARE(d.page->editedSegment(), 3L);
        QTest::keyClick(d.page->editor(), Qt::Key_Up);
        QTest::keyClick(d.page->editor(), Qt::Key_Up);
        QCOMPARE(d.page->editedSegment(), 1L);
        QTest::keyClick(d.page->editor(), Qt::Key_Up);  // on the first row nothing happens
        QCOMPARE(d.page->editedSegment(), 1L);
        // From segment 1 the next page starts at 1 + page and the editor goes to its bottom row.
        // With 20 rows that shows 21 to 40 with segment 40 in the editor. Page Up goes to the top
        // row of its page instead, so the pair ends at segment 1.
        QTest::keyClick(d.page->editor(), Qt::Key_PageDown);
        QCOMPARE(d.page->firstVisibleSegment(), 1 + page);
        QCOMPARE(d.page->editedSegment(), 2 * page);  // the last row of the new page
        QTest::keyClick(d.page->editor(), Qt::Key_PageUp);
        QCOMPARE(d.page->firstVisibleSegment(), 1L);
        QCOMPARE(d.page->editedSegment(), 1L);
        // End and Home go to the ends of the list here, not to the ends of the text in the box.
        QTest::keyClick(d.page->editor(), Qt::Key_End);
        QCOMPARE(d.page->editedSegment(), 300L);
        QCOMPARE(d.page->firstVisibleSegment(), 300 - page + 1);
        QTest::keyClick(d.page->editor(), Qt::Key_Down);  // no segment below: the editor stays
        QCOMPARE(d.page->editedSegment(), 300L);
        QTest::keyClick(d.page->editor(), Qt::Key_Home);
        QCOMPARE(d.page->editedSegment(), 1L);
        QCOMPARE(d.page->firstVisibleSegment(), 1L);
        QCOMPARE(d.page->editor()->text(), QString::fromLatin1(kIsa));
        // Down past the bottom row brings the next row into view.
        d.page->grdSEGMENT_Click(page);
        QTest::keyClick(d.page->editor(), Qt::Key_Down);
        QCOMPARE(d.page->editedSegment(), page + 1);
        QVERIFY(d.page->grid()->viewport()->rect().contains(d.page->editor()->geometry()));
    }

    // Moves and edits in a random order (a fixed seed), with a window of 150
    // rows: after each, the grid's top row, the list's bar and the window
    // agree with the list. Now and then a block of more segments than the
    // window holds goes in: the window grows no larger than it was or a
    // window's rows.
    void theWindowHoldsThroughMovesAndEditsInAnyOrder() {
        QByteArray bytes = kIsa;
        for (long i = 2; i <= 2000; ++i) bytes += "LX*" + QByteArray::number(qlonglong(i)) + "~";
        Detail d(bytes);
        SegmentListModel* m = d.page->model();
        ui::SegmentGridView* grid = d.page->grid();
        m->setWindowRows(150);
        const long page = d.page->pageSize();
        // The same seed gives the same steps on each run with a given standard library, so a
        // failure can be repeated, and the state text below names the step at which it happened.
        std::mt19937 random(20261216);
        const auto pick = [&](long from, long to) { return std::uniform_int_distribution<long>(from, to)(random); };
        // Numbers the inserted texts, so that no two are alike and a row shown in the wrong place
        // cannot pass for the right one.
        long made = 0;
        for (int step = 0; step < 600; ++step) {
            // Read anew at each step, since steps 3 and 4 change it, and the places picked below
            // have to lie inside the list as it is now.
            const long count = m->segmentCount();
            const int what = static_cast<int>(pick(0, 7));
            switch (what) {
                case 0: d.page->setFirstVisibleSegment(pick(1, count)); break;
                case 1: grid->listScrollBar()->setValue(static_cast<int>(pick(0, grid->listScrollBar()->maximum()))); break;
                case 2: {
                    grid->setFocus();
                    const long from = d.page->firstVisibleSegment();
                    // The keys start from the top row whatever the step before left as current, so
                    // the place they end at can be worked out.
                    grid->setCurrentIndex(grid->cellOf(from, SegmentListModel::TextColumn));
                    static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp};
                    const Qt::Key key = keys[pick(0, 3)];
                    const long presses = pick(1, 60);
                    for (long i = presses; i > 0; --i) QTest::keyClick(grid, key);
                    const long now = m->segmentOfRow(grid->currentIndex().row());
                    // Single steps stop at the ends of the list: from segment 1990 of 2000, 60
                    // presses of Down end at 2000. For the page keys only the general checks after
                    // the step apply.
                    if (key == Qt::Key_Down) QCOMPARE(now, std::min(count, from + presses));
                    if (key == Qt::Key_Up) QCOMPARE(now, std::max(1L, from - presses));
                    break;
                }
                case 3:
                case 4: {
                    // Above the top row, the rows on screen stay.
                    const long at = pick(2, what == 3 ? count + 1 : count);
                    const bool before = at < d.page->firstVisibleSegment();
                    // Copied before the edit, because the record list is about to change. The top
                    // row's number may move with the edit, so its text is what shows that the same
                    // row is still on top.
                    const std::string shown(m->records()->Data(d.page->firstVisibleSegment()));
                    if (what == 3) {
                        std::vector<std::string> texts;
                        // About one insertion in ten is larger than the window of 150 rows, the
                        // others are one to three segments. Both the rebuilding of the window and
                        // the small shifts therefore come up many times in 600 steps.
                        const long block = pick(0, 9) == 0 ? pick(151, 400) : pick(1, 3);
                        for (long i = block; i > 0; --i) texts.push_back("NEW*" + std::to_string(++made) + "~");
                        const long rows = m->rowCount();
                        m->insertSegments(at, std::move(texts));
                        // A window may already hold more than 150 rows from smaller insertions, so
                        // the bound is the larger of what it had and 150. A block that went into
                        // the window whole would exceed it.
                        if (block > 150) QVERIFY(m->rowCount() <= std::max(rows, 150L));
                    } else {
                        m->removeSegment(at);
                    }
                    if (before) QCOMPARE(std::string(m->records()->Data(d.page->firstVisibleSegment())), shown);
                    break;
                }
                case 5: {
                    const int delta = pick(0, 1) ? 120 : -120;
                    // Up to 30 notches are sent with no event processing in between, so several
                    // moves pile up before the window gets a chance to settle.
                    for (long i = pick(1, 30); i > 0; --i) {
                        QWheelEvent wheel(QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                        QApplication::sendEvent(grid->viewport(), &wheel);
                    }
                    break;
                }
                case 6: {
                    const long segment = pick(1, count);
                    d.page->grdSEGMENT_Click(segment);
                    QCOMPARE(d.page->editor()->text(), QString::fromLatin1(m->records()->Data(segment)));
                    QVERIFY(grid->viewport()->rect().contains(d.page->editor()->geometry()));
                    // Escape closes the editor, while Down leaves it open on another row, so that
                    // some of the next steps start with an open editor.
                    QTest::keyClick(d.page->editor(), pick(0, 1) ? Qt::Key_Down : Qt::Key_Escape);
                    break;
                }
                default: QTest::keyClick(grid, pick(0, 1) ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier); break;
            }
            QApplication::processEvents();
            const long top = d.page->firstVisibleSegment();
            // The last row on screen is a page below the top, or the last segment if the list ends
            // sooner.
            const long last = std::min(m->segmentCount(), top + page - 1);
            // Holds all that is needed to place a failure: the step, its kind, the top row, and
            // the window as its start and length within the list.
            const QString state = QStringLiteral("step %1 (%2): top %3, window %4+%5 of %6")
                                      .arg(step).arg(what).arg(top).arg(m->base()).arg(m->rowCount()).arg(m->segmentCount());
            QVERIFY2(topRow(grid) == QStringLiteral("%1 ").arg(top) + QString::fromLatin1(m->records()->Data(top)),
                     qPrintable(state));
            // The bar has to match the list after each step, not only after scrolling: an
            // insertion or a removal changes its end as well. A list shorter than a page has its
            // end at 0.
            QVERIFY2(grid->listScrollBar()->value() == top - 1 &&
                         grid->listScrollBar()->maximum() == std::max(0L, m->segmentCount() - page),
                     qPrintable(state));
            // The first and the last row on screen both have to lie in the window. Otherwise the
            // grid would have nothing to draw for a part of the page.
            QVERIFY2(m->rowOfSegment(top) >= 0 && m->rowOfSegment(last) >= 0, qPrintable(state));
        }
    }

    void scrollingAndLeavingTheTabCloseTheEditor() {
        QByteArray bytes = kIsa;
        for (int i = 2; i <= 100; ++i) bytes += "LX*" + QByteArray::number(i) + "~";
        Detail d(bytes);
        d.page->grdSEGMENT_Click(3);
        // The editor lies over a row; once the rows move beneath it, it would cover another
        // segment than the one it edits, so it closes.
        d.page->grid()->listScrollBar()->setValue(10);
        QVERIFY(!d.page->editorOpen());
        QVERIFY(!d.page->editor()->isVisible() && !d.page->positionBox()->isVisible());
        QVERIFY(!d.act("mnuINSERT_SEGMENT")->isEnabled());
        d.page->grdSEGMENT_Click(12);
        d.w->showDetailTab(frmVELMORA::TreeviewDetail);
        QVERIFY(!d.page->editorOpen());
        QVERIFY(!d.w->findChild<QMenu*>(QStringLiteral("mnuTools"))->isEnabled());
        // Coming back to the tab must not bring back an editor that was closed on leaving.
        d.w->showDetailTab(frmVELMORA::SegmentDetail);
        QVERIFY(!d.page->editor()->isVisible());
    }

    void insertButtonsPutTheDelimiterAtTheCaret() {
        Detail d;
        d.page->grdSEGMENT_Click(9);  // N3*100 MAIN ST~
        QLineEdit* ed = d.page->editor();
        ed->setCursorPosition(6);
        // Button 0 puts in the element separator, 1 the terminator and 2 the component separator.
        // The caret at 6 stands after "100", and it moves behind the character put in.
        d.page->insertButton(0)->click();
        QCOMPARE(d.seg(9), std::string("N3*100* MAIN ST~"));
        QCOMPARE(ed->cursorPosition(), 7);
        // A selection is replaced, as when typing: the three characters at 8 to 10 go and one
        // terminator comes. The terminator is accepted inside the text; it ends a segment there
        // once the file is saved.
        ed->setSelection(8, 3);  // "MAI"
        d.page->insertButton(1)->click();
        QCOMPARE(d.seg(9), std::string("N3*100* ~N ST~"));
        ed->setCursorPosition(0);
        d.page->insertButton(2)->click();
        QCOMPARE(d.seg(9), std::string(":N3*100* ~N ST~"));
        // A changed delimiter box is what goes in.
        d.page->fieldSeparatorBox()->setText(QStringLiteral("|"));
        ed->setCursorPosition(1);
        d.page->insertButton(0)->click();
        QCOMPARE(d.seg(9), std::string(":|N3*100* ~N ST~"));
        d.page->closeEditor();
        d.page->insertButton(0)->click();  // without the editor nothing happens
        QCOMPARE(d.seg(9), std::string(":|N3*100* ~N ST~"));
    }

    void upperCaseShowsInTheOpenEditor() {
        Detail d;
        d.page->grdSEGMENT_Click(6);
        // The conversion replaces the text in the editor while it is open. The caret has to come
        // back to 5, where setting a new text would put it at the end.
        d.page->editor()->setCursorPosition(5);
        QPushButton* ucase = d.page->findChild<QPushButton*>(QStringLiteral("tbcUCASE"));
        QCOMPARE(ucase->text(), QStringLiteral("Convert to Upper Case"));
        QCOMPARE(ucase->toolTip(), QStringLiteral("Convert all Lower Case Text in File to Upper Case"));
        ucase->click();
        QCOMPARE(d.seg(6), std::string("NM1*IL*1*DOE*JANE****MI*123A~"));
        // The whole text is converted, segment ID included, so the "ref" that the legend does not
        // know becomes a REF.
        QCOMPARE(d.seg(8), std::string("REF*EI*NM1 LOWER~"));
        QCOMPARE(d.cell(8), QStringLiteral("REF*EI*NM1 LOWER~"));
        QCOMPARE(d.page->editor()->text(), QStringLiteral("NM1*IL*1*DOE*JANE****MI*123A~"));
        QCOMPARE(d.page->editor()->cursorPosition(), 5);
        QVERIFY(d.page->editorOpen());
        QVERIFY(d.h.notes.messages.empty());
    }

    void insertAndDeleteSegment() {
        Detail d;
        d.page->mnuINSERT_SEGMENT_Click();  // without the editor nothing happens
        QCOMPARE(d.count(), 12L);
        d.page->grdSEGMENT_Click(7);
        // The empty segment takes number 7 and the old one moves to 8. The editor closes, because
        // the segment it showed no longer has that number.
        d.act("mnuINSERT_SEGMENT")->trigger();
        QCOMPARE(d.count(), 13L);
        QCOMPARE(d.seg(7), std::string());
        QCOMPARE(d.seg(8), std::string("REF*87*004010X098A1~"));
        QCOMPARE(d.page->model()->rowCount(), 13);
        QCOMPARE(d.cell(7), QString());
        QCOMPARE(d.cell(13, 0), QStringLiteral("13"));
        QVERIFY(!d.page->editorOpen());
        // The Insert key in the editor does the same, on the first segment too.
        d.page->grdSEGMENT_Click(1);
        QTest::keyClick(d.page->editor(), Qt::Key_Insert);
        QCOMPARE(d.count(), 14L);
        QCOMPARE(d.seg(1), std::string());
        QCOMPARE(d.seg(2), kIsa.toStdString());
        // Delete moves every later segment up.
        d.page->grdSEGMENT_Click(1);
        d.act("mnuDELETE_SEGMENT")->trigger();
        d.page->grdSEGMENT_Click(7);
        d.page->mnuDELETE_SEGMENT_Click();
        QCOMPARE(d.count(), 12L);
        QCOMPARE(d.seg(7), std::string("REF*87*004010X098A1~"));
        d.page->grdSEGMENT_Click(12);
        d.page->mnuDELETE_SEGMENT_Click();  // the last one
        QCOMPARE(d.count(), 11L);
        QCOMPARE(d.seg(11), std::string("GE*1*101~"));
        QCOMPARE(d.page->model()->rowCount(), 11);
    }

    // The legend of a deleted segment goes with it; what other commands
    // said in the message list meanwhile stays.
    void deleteSegmentTakesItsLegendAway() {
        Detail d;
        d.page->grdSEGMENT_Click(5);
        QCOMPARE(d.page->messages().value(0), QStringLiteral("Segment: NM1 (Submitter)"));
        QCOMPARE(d.page->messages().size(), 13);
        // Copying puts its own line into the message list while the legend still stands there.
        // Deleting then has to take out the 13 lines of the legend and leave this one.
        d.page->tbcCPYDTA_Click();
        d.page->mnuDELETE_SEGMENT_Click();
        QCOMPARE(d.page->messages(), QStringList{QStringLiteral("Data Stream copied to clipboard.")});
        // Alone in the list, it goes and leaves the list empty.
        d.page->grdSEGMENT_Click(5);
        QCOMPARE(d.page->messages().value(0), QStringLiteral("Segment: NM1 (Subscriber/Insured)"));
        d.page->mnuDELETE_SEGMENT_Click();
        QVERIFY(d.page->messages().isEmpty());
        // Insert Segment keeps it: the segment it tells of is still there.
        d.page->grdSEGMENT_Click(5);
        const QStringList legend = d.page->messages();
        QVERIFY(!legend.isEmpty());
        d.page->mnuINSERT_SEGMENT_Click();
        QCOMPARE(d.page->messages(), legend);
    }

    // --- Update and Save ---------------------------------------------------------------
    void updateWritesTheBytesAndOpensTheFileAgain() {
        // One segment a line as read; written back without the line breaks.
        Detail d(joined(kSegments, "\r\n") + "\r\n");
        d.page->grdSEGMENT_Click(9);
        d.page->editor()->setText(QStringLiteral("N3*12 \u00C9LM ST~"));
        d.page->closeEditor();
        d.page->grdSEGMENT_Click(8);
        d.page->mnuDELETE_SEGMENT_Click();
        // Counted from here, so that only the beep of the save itself is checked below.
        const int beepsBefore = d.h.notes.beeps;
        QSignalSpy reopened(d.w, &frmVELMORA::fileDisplayed);
        d.page->findChild<QPushButton*>(QStringLiteral("tbcUPDATE"))->click();
        QByteArrayList want = kSegments;
        // The changed text goes in before the entry at 7 is removed; the other way round, index 8
        // would already mean the SE segment.
        want[8] = "N3*12 \xC9LM ST~";
        want.removeAt(7);
        QCOMPARE(fileBytes(d.path), joined(want));
        QCOMPARE(reopened.count(), 1);
        QCOMPARE(d.count(), 11L);
        QCOMPARE(d.seg(8), std::string("N3*12 \xC9LM ST~"));
        QCOMPARE(d.page->messages().value(0), QStringLiteral("File Updated: ") + QDir::toNativeSeparators(d.path));
        QCOMPARE(d.h.notes.beeps, beepsBefore + 1);
        // Nothing but the file itself is left in its folder.
        QCOMPARE(QDir(d.h.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 (QStringList{"claims.837", "settings.ini"}));
    }

    void anEditNeverJoinsTwoSegments() {
        Detail d;
        // BackSpace at the end to change the last character: the terminator
        // leaves the editor, not the list, and the file keeps every segment.
        d.page->grdSEGMENT_Click(6);
        QLineEdit* ed = d.page->editor();
        ed->end(false);
        QTest::keyClick(ed, Qt::Key_Backspace);
        QCOMPARE(ed->text(), QStringLiteral("NM1*IL*1*doe*jane****MI*123A"));
        QCOMPARE(d.seg(6), std::string("NM1*IL*1*doe*jane****MI*123A~"));
        // The first BackSpace took only the terminator, so this one reaches the A of 123A, and the
        // B typed next gives 123B. The list has the terminator at each moment, so no state in
        // between could join this segment to the next.
        QTest::keyClick(ed, Qt::Key_Backspace);
        QTest::keyClicks(ed, QStringLiteral("B"));
        QCOMPARE(d.seg(6), std::string("NM1*IL*1*doe*jane****MI*123B~"));
        QCOMPARE(d.cell(6), QStringLiteral("NM1*IL*1*doe*jane****MI*123B~"));
        // Typed back at the end, the terminator is not doubled.
        QTest::keyClicks(ed, QStringLiteral("~"));
        QCOMPARE(d.seg(6), std::string("NM1*IL*1*doe*jane****MI*123B~"));
        // A terminator typed inside the text ends a segment there.
        d.page->grdSEGMENT_Click(9);
        // The list keeps this as one entry with a terminator in the middle. It becomes two
        // segments when the file is saved and read again.
        d.page->editor()->setText(QStringLiteral("N3*100 MAIN ST~N4*TOWN*ST*12345"));
        QCOMPARE(d.seg(9), std::string("N3*100 MAIN ST~N4*TOWN*ST*12345~"));
        // An empty segment put in and typed into without a terminator.
        d.page->grdSEGMENT_Click(10);
        d.page->mnuINSERT_SEGMENT_Click();
        d.page->grdSEGMENT_Click(10);
        QTest::keyClicks(d.page->editor(), QStringLiteral("NTE*ADD*X"));
        QCOMPARE(d.seg(10), std::string("NTE*ADD*X~"));
        // Cleared, a segment stays empty rather than becoming a bare terminator.
        d.page->grdSEGMENT_Click(8);
        d.page->editor()->clear();
        QCOMPARE(d.seg(8), std::string());
        d.page->closeEditor();
        d.page->tbcUPDATE_Click();
        QByteArrayList want = kSegments;
        want[5] = "NM1*IL*1*doe*jane****MI*123B~";
        want[7] = "";
        // Three segments stand in this one element: the N3, the N4 typed behind it, and the NTE
        // inserted as segment 10, which comes straight after them in the file.
        want[8] = "N3*100 MAIN ST~N4*TOWN*ST*12345~NTE*ADD*X~";
        QCOMPARE(fileBytes(d.path), joined(want));
        // The 12 segments gain the N4 and the NTE and lose the one that was cleared, which makes
        // 13. The REF before the cleared one stays 7, the N3 becomes 8, and the N4 and the NTE
        // follow as 9 and 10.
        QCOMPARE(d.count(), 13L);
        QCOMPARE(d.seg(6), std::string("NM1*IL*1*doe*jane****MI*123B~"));
        QCOMPARE(d.seg(7), kSegments[6].toStdString());
        QCOMPARE(d.seg(9), std::string("N4*TOWN*ST*12345~"));
        QCOMPARE(d.seg(10), std::string("NTE*ADD*X~"));
    }

    void aSaveKeepsEveryBoundaryAReplaceTookAway() {
        // Replace All of a text ending in the terminator takes it out of the
        // list; the file written still has one segment where each stood, and
        // still ends in its terminator as it did when read.
        Detail d;
        // Only the GE and the IEA end in "101~". The ISA and GS hold 101 too, but with a separator
        // after it, so they are left alone and the expected file differs in two places.
        d.page->setDialogRunner(searchFor(QStringLiteral("101~"), QStringLiteral("102"), true, {}, true));
        d.act("mnuFIND")->trigger();
        QCOMPARE(d.seg(11), std::string("GE*1*102"));
        QCOMPARE(d.seg(12), std::string("IEA*1*000000102"));
        d.page->tbcUPDATE_Click();
        QByteArrayList want = kSegments;
        want[10] = "GE*1*102~";
        want[11] = "IEA*1*000000102~";
        QCOMPARE(fileBytes(d.path), joined(want));
        QCOMPARE(d.count(), 12L);
    }

    // Terminators typed next to each other, or next to the segment's own,
    // count once on every road an edit takes, and blanks or a tab after a
    // terminator, or alone between two, are no segment; a terminator typed
    // inside still ends a segment there. The saved file holds exactly the
    // segments written, and reads with the findings the file had before.
    void anEditNeverMakesAnEmptySegment() {
        const QByteArray original = fileBytes(fixture("837p_small.x12"));
        QByteArrayList asRead = original.split('\n');
        // Splitting at line feeds leaves an empty piece behind the last one. It is no segment and
        // would upset the count of 27.
        asRead.removeAll(QByteArray());
        QCOMPARE(asRead.size(), 27);
        const QByteArray dmg = "DMG*D8*19600101*F~", n3 = "N3*12 ELM ST~", n4 = "N4*SPRINGFIELD*IL*62702~";
        QVERIFY(asRead.contains(dmg) && asRead.contains(n3) && asRead.contains(n4));
        // Gives the number of a segment in the file as it was read. It stays right for the N3
        // after the N4 has been deleted, because the N3 stands before the N4.
        auto at = [&](const QByteArray& segment) { return long(asRead.indexOf(segment) + 1); };
        // The subscriber's N4 taken out, then typed back into the N3 after a
        // doubled terminator: one segment becomes the two that stood there.
        auto intoN3 = [&](Detail& d, const QString& between, const std::function<void(QLineEdit*)>& type) {
            d.page->grdSEGMENT_Click(at(n4));
            d.page->mnuDELETE_SEGMENT_Click();
            d.page->grdSEGMENT_Click(at(n3));
            QLineEdit* ed = d.page->editor();
            ed->end(false);
            ed->cursorBackward(false);  // before the N3's own terminator
            type(ed);
            // The editor shows exactly what was typed, both terminators included. Only the list
            // leaves out the empty piece, so the text does not change under the user's hands.
            QCOMPARE(ed->text(),
                     QStringLiteral("N3*12 ELM ST~") + between + QStringLiteral("N4*SPRINGFIELD*IL*62702~"));
        };
        // Typed or pasted before the N3's own terminator: a terminator, what
        // stands between, and the N4 without its terminator.
        auto typedIntoN3 = [&](const QString& between) {
            // The edit runs later, from the table of cases, so it keeps a copy of the text between
            // the terminators.
            return [=](Detail& d) {
                intoN3(d, between,
                       [&](QLineEdit* ed) { QTest::keyClicks(ed, "~" + between + "N4*SPRINGFIELD*IL*62702"); });
            };
        };
        auto pastedIntoN3 = [&](const QString& between) {
            return [=](Detail& d) {
                intoN3(d, between, [&](QLineEdit* ed) {
                    QGuiApplication::clipboard()->setText("~" + between + "N4*SPRINGFIELD*IL*62702");
                    ed->paste();
                });
            };
        };
        auto afterOwn = [&](Detail& d, const QString& typed, const std::function<void(QLineEdit*)>& type) {
            d.page->grdSEGMENT_Click(at(dmg));
            d.page->editor()->end(false);
            type(d.page->editor());
            // Here too the editor keeps the extra characters on show, although the list must not
            // take them as a segment.
            QCOMPARE(d.page->editor()->text(), QString::fromLatin1(dmg) + typed);
        };
        auto typedAfterOwn = [&](const QString& typed) {
            return [=](Detail& d) { afterOwn(d, typed, [&](QLineEdit* ed) { QTest::keyClicks(ed, typed); }); };
        };
        // The N4 taken out and put back from the clipboard at its place,
        // with pieces of blanks and of nothing around it.
        auto insertedRange = [&](const QString& clipboard) {
            return [=](Detail& d) {
                d.page->grdSEGMENT_Click(at(n4));
                d.page->mnuDELETE_SEGMENT_Click();
                QGuiApplication::clipboard()->setText(clipboard);
                d.page->setDialogRunner([&](QDialog& dlg) {
                    type(dlg, "tbxINDEX", QString::number(at(n4)));
                    click(dlg, "tbcOK");
                });
                d.page->mnuInsertSegRange_Click();
                // The message counts segments, not pieces. The clipboard in this case holds four
                // pieces ending in a terminator, three of which are blanks, and only the N4
                // counts.
                QCOMPARE(d.page->messages().value(1), QStringLiteral("1 Segment inserted."));
            };
        };
        auto replacedAll = [](const QString& replacement) {
            return [=](Detail& d) {
                d.page->setDialogRunner(searchFor(QStringLiteral("19600101*F"), replacement, true, {}, true));
                d.act("mnuFIND")->trigger();
            };
        };
        const QByteArray male = "DMG*D8*19600101*M~";
        struct Case {
            // When before and after are both empty, the edit has to leave the file exactly as it
            // was read. Otherwise the one segment named by before has to be saved as after.
            const char* name;
            std::function<void(Detail&)> edit;
            QByteArray before, after;  // the one segment that changes, as read and as saved
        } cases[] = {
            {"Replace All, the replacement ending in the terminator", replacedAll(QStringLiteral("19600101*M~")), dmg,
             male},
            {"Replace All, the replacement ending in the terminator and a blank",
             replacedAll(QStringLiteral("19600101*M~ ")), dmg, male},
            {"Replace All, a blank between two terminators", replacedAll(QStringLiteral("19600101*M~ ~")), dmg, male},
            {"Replace, the replacement ending in the terminator",
             [](Detail& d) {
                 d.page->setDialogRunner(searchFor(QStringLiteral("19600101*F"), QStringLiteral("19600101*M~"), true));
                 d.act("mnuFIND")->trigger();
             },
             dmg, male},
            {"a terminator typed after the segment's own", typedAfterOwn(QStringLiteral("~")), {}, {}},
            {"Insert Terminator after the segment's own",
             [&](Detail& d) {
                 afterOwn(d, QStringLiteral("~"), [&](QLineEdit*) { d.page->insertButton(1)->click(); });
             },
             {}, {}},
            {"a blank typed after the segment's own", typedAfterOwn(QStringLiteral(" ")), {}, {}},
            {"blanks typed after the segment's own", typedAfterOwn(QStringLiteral("   ")), {}, {}},
            {"a tab pasted after the segment's own",
             [&](Detail& d) {
                 afterOwn(d, QStringLiteral("\t"), [](QLineEdit* ed) {
                     QGuiApplication::clipboard()->setText(QStringLiteral("\t"));
                     ed->paste();
                 });
             },
             {}, {}},
            {"a blank and a terminator typed after the segment's own", typedAfterOwn(QStringLiteral(" ~")), {}, {}},
            {"a blank, a terminator and a blank typed after the segment's own", typedAfterOwn(QStringLiteral(" ~ ")),
             {}, {}},
            {"two typed inside", typedIntoN3(QStringLiteral("~")), {}, {}},
            {"two pasted inside", pastedIntoN3(QStringLiteral("~")), {}, {}},
            {"a blank typed between two inside", typedIntoN3(QStringLiteral(" ~")), {}, {}},
            {"blanks and a tab pasted between two inside", pastedIntoN3(QStringLiteral(" \t ~")), {}, {}},
            {"Insert Segment Range, pieces of blanks around the segment",
             insertedRange(QStringLiteral(" ~N4*SPRINGFIELD*IL*62702~ ~\t~")), {}, {}},
        };
        for (const Case& c : cases) {
            // The file is opened with the tree on, so that it is parsed and validated and its
            // findings can be compared across the save.
            Detail d(original, true, true);
            const QStringList findings = errorRows(d.w);
            // With no findings to begin with, equal lists at the end would prove little.
            QVERIFY2(!findings.isEmpty(), c.name);
            c.edit(d);
            // What the list holds already writes no segment of nothing or of blanks.
            for (long i = 1; i <= d.count(); ++i) {
                // Splitting "A~" gives "A" and an empty piece, which is right. "A~ ~" gives "A", a
                // blank and an empty piece, and the blank is the segment that must not be there.
                // Behind the last terminator there may be nothing or real text, but not blanks
                // alone.
                const QByteArrayList pieces = QByteArray::fromStdString(d.seg(i)).split('~');
                for (qsizetype p = 0; p < pieces.size(); ++p) {
                    const bool last = p == pieces.size() - 1;  // after the last terminator
                    QVERIFY2(last ? pieces[p].isEmpty() || !pieces[p].trimmed().isEmpty()
                                  : !pieces[p].trimmed().isEmpty(),
                             qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name)).arg(i)));
                }
            }
            d.page->closeEditor();
            d.page->tbcUPDATE_Click();
            QVERIFY2(d.page->messages().value(0).startsWith(QStringLiteral("File Updated: ")), c.name);
            QByteArrayList want = asRead;
            if (!c.before.isEmpty()) want[asRead.indexOf(c.before)] = c.after;
            QCOMPARE(fileBytes(d.path), joined(want));
            QByteArrayList reread;
            for (long i = 1; i <= d.count(); ++i) reread << QByteArray::fromStdString(d.seg(i));
            // The bytes of the file are already right at this point. This also checks that reading
            // them back cuts the segments at the same places.
            QCOMPARE(reread, want);
            const QStringList now = errorRows(d.w);
            for (const QString& row : now) {
                // A piece with no ID would be reported in these words. Looking for them, and for
                // SE01, the count of segments in the set, before the full comparison makes a
                // failure name its cause.
                QVERIFY2(!row.contains(QStringLiteral("Unable to identify this Segment ID Code as typed")),
                         qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), row)));
                QVERIFY2(!row.contains(QStringLiteral("SE01")), qPrintable(row));
            }
            QCOMPARE(now, findings);
        }
    }

    // BackSpace at the end of the last segment changes its last character:
    // a file that ended in its terminator still does, one without still has none.
    void theLastSegmentKeepsTheFilesFinalTerminator_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray all = joined(kSegments);
        QTest::newRow("ended in its terminator") << all << all;
        QTest::newRow("ended in its terminator and a line break") << all + "\r\n" << all;
        // With no terminator at the end, BackSpace takes the last digit, a real character. The
        // saved file is therefore two bytes shorter than the one with a terminator, and none is
        // added.
        QTest::newRow("ended without one") << all.chopped(1) << all.chopped(2);
    }
    void theLastSegmentKeepsTheFilesFinalTerminator() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        Detail d(file);
        QCOMPARE(d.count(), 12L);
        d.page->grdSEGMENT_Click(12);
        d.page->editor()->end(false);
        // For the first two files this takes the terminator out of the editor alone, and the list
        // keeps it. For the third the list changes, which gives the shorter file expected.
        QTest::keyClick(d.page->editor(), Qt::Key_Backspace);
        QVERIFY(!d.page->editor()->text().endsWith(QLatin1Char('~')));
        d.page->closeEditor();
        d.page->tbcUPDATE_Click();
        QVERIFY(!d.page->hasUnsavedChanges());
        QCOMPARE(fileBytes(d.path), saved);
        QCOMPARE(d.count(), 12L);
    }

    void updateKeepsWhatStandsBeforeTheIsa() {
        // a byte-order mark and a blank line before the ISA are written back as read
        const QByteArray lead = "\xEF\xBB\xBF\r\n";
        Detail d(lead + joined(kSegments));
        // The bytes before the ISA are not part of segment 1, so they are neither shown nor
        // edited; the save has to put them back from elsewhere.
        QCOMPARE(d.seg(1).substr(0, 3), std::string("ISA"));
        d.page->tbcUPDATE_Click();
        QCOMPARE(fileBytes(d.path), lead + joined(kSegments));
    }

    void updateKeepsThePageShown() {
        QByteArray bytes = kIsa;
        for (int i = 2; i <= 400; ++i) bytes += "LX*" + QByteArray::number(i) + "~";
        Detail d(bytes);
        d.page->setFirstVisibleSegment(120);
        // Update opens the file again, which would show it from the first segment if the page were
        // not remembered. The top row stays at 120.
        d.page->tbcUPDATE_Click();
        QCOMPARE(fileBytes(d.path), bytes);
        QCOMPARE(d.page->firstVisibleSegment(), 120L);
        // A file that became shorter shows its last page.
        d.page->setFirstVisibleSegment(390);
        // Deleting the last segment a hundred times leaves 300. The number is read each time
        // because the list gets shorter.
        for (int i = 0; i < 100; ++i) {
            d.page->grdSEGMENT_Click(d.count());
            d.page->mnuDELETE_SEGMENT_Click();
        }
        // Segment 300 is now the last, so the page shown is the last whole one: with 20 rows it
        // starts at 281.
        d.page->setFirstVisibleSegment(300);
        const long shown = d.page->firstVisibleSegment();
        d.act("mnuSAVE")->trigger();
        QCOMPARE(d.count(), 300L);
        QCOMPARE(d.page->firstVisibleSegment(), shown);
        QCOMPARE(d.page->firstVisibleSegment(), 300 - d.page->pageSize() + 1);
    }

    void aFailedSaveLeavesTheOldFileWhole() {
        Detail d;
        const QByteArray before = fileBytes(d.path);
        d.page->grdSEGMENT_Click(9);
        // The new text makes the file longer than the old one, so a file that was overwritten and
        // cut off could not equal the old bytes by chance.
        d.page->editor()->setText(QStringLiteral("N3*A MUCH LONGER ADDRESS LINE THAN BEFORE, SO THE FILE GROWS~"));
        d.page->closeEditor();
        QSignalSpy reopened(d.w, &frmVELMORA::fileDisplayed);
        {
            // The ISA alone has 106 bytes, so the write breaks off within the first segment. The
            // limit holds for the whole process, which is why it ends with this block, before
            // anything else is written.
            FileSizeLimit limit(64);  // the write stops after 64 bytes
            d.act("mnuSAVE")->trigger();
            d.page->tbcUPDATE_Click();
        }
        QCOMPARE(fileBytes(d.path), before);
        QCOMPARE(reopened.count(), 0);
        // One line for each of the two attempts, the menu's and the button's. No reopening was
        // counted either, since opening the old file again would throw away the edit that could
        // not be saved.
        QCOMPARE(d.page->messages().mid(d.page->messages().size() - 2),
                 (QStringList{"Could not save file", "Could not save file"}));
        QCOMPARE(d.seg(9), std::string("N3*A MUCH LONGER ADDRESS LINE THAN BEFORE, SO THE FILE GROWS~"));
        QCOMPARE(QDir(d.h.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 (QStringList{"claims.837", "settings.ini"}));
        // A vanished folder.
        Detail gone;
        QVERIFY(QDir(gone.h.dir.path()).removeRecursively());
        gone.page->tbcUPDATE_Click();
        QCOMPARE(gone.page->messages().last(), QStringLiteral("Could not save file"));
    }

    void saveWithoutAFileOrTexts() {
        Harness h;
        frmVELMORA& w = h.start();
        auto* page = qobject_cast<SegmentDetailPage*>(w.segmentDetailPage());
        QVERIFY(page);
        // Save can be chosen with no file open. It has to say that nothing was saved, while the
        // three commands after it stay silent.
        QVERIFY(w.action(QStringLiteral("mnuSAVE"))->isEnabled());
        w.action(QStringLiteral("mnuSAVE"))->trigger();
        QCOMPARE(page->messages(), QStringList{"Could not save file"});
        page->tbcUCASE_Click();
        page->mnuCopyAllSegs_Click();
        page->mnuFIND_Click();
        QVERIFY(h.notes.messages.empty());
        // Only empty texts: nothing is written and there is no beep.
        Detail d;
        // The texts are emptied in the record list itself, which leaves twelve segments that
        // together have no bytes.
        for (long i = 1; i <= 12; ++i) d.w->records().setData(i, std::string());
        const int beeps = d.h.notes.beeps;
        d.page->tbcUPDATE_Click();
        QCOMPARE(fileBytes(d.path), joined(kSegments));
        QCOMPARE(d.h.notes.beeps, beeps);
    }

    // --- clipboard ---------------------------------------------------------------------
    void copyAllAndCopyRange() {
        Detail d;
        QClipboard* clip = QGuiApplication::clipboard();
        d.page->findChild<QPushButton*>(QStringLiteral("tbcCPYDTA"))->click();
        QCOMPARE(clip->text().toLatin1(), joined(kSegments));
        QCOMPARE(d.page->messages().value(0), QStringLiteral("Data Stream copied to clipboard."));

        QStringList shown;
        d.page->setDialogRunner([&](QDialog& dlg) {
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Copy Segment Range to Clipboard"));
            shown << dlg.findChild<QLineEdit*>(QStringLiteral("tbxFROM"))->text()
                  << dlg.findChild<QLineEdit*>(QStringLiteral("tbxTO"))->text();
            // Both ends belong to the range, so 3 to 4 copies the ST and the BHT. The dialog came
            // up with 1 and 12, the whole list.
            type(dlg, "tbxFROM", QStringLiteral("3"));
            type(dlg, "tbxTO", QStringLiteral("4"));
            click(dlg, "tbcCopy");
        });
        d.act("mnuCopySegRange")->trigger();
        QCOMPARE(shown, (QStringList{"1", "12"}));
        QCOMPARE(clip->text().toLatin1(), kSegments[2] + kSegments[3]);
        QCOMPARE(d.page->messages().value(0),
                 QStringLiteral("Data Stream copied to clipboard.  <Segment Range: 3..4>"));
        // A range past the end stops at the last segment.
        d.page->setDialogRunner([](QDialog& dlg) {
            type(dlg, "tbxFROM", QStringLiteral("11"));
            type(dlg, "tbxTO", QStringLiteral("99"));
            click(dlg, "tbcCopy");
        });
        d.page->mnuCopySegRange_Click();
        // The message names the range that was really copied, 11..12, not the 99 that was typed.
        QCOMPARE(clip->text().toLatin1(), kSegments[10] + kSegments[11]);
        QCOMPARE(d.page->messages().value(0),
                 QStringLiteral("Data Stream copied to clipboard.  <Segment Range: 11..12>"));
    }

    void invalidRangesAreRefused_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        // The largest number allowed is 2,147,483,647, so the row named "too large" tries the
        // first one beyond it. Zero is read as a number and is refused by the check of the range,
        // hence its other message.
        QTest::newRow("letters in From") << "abc" << "3" << "From Value: Must be a value from 1 to 2,147,483,647";
        QTest::newRow("letters in To") << "1" << "x" << "To Value: Must be a value from 1 to 2,147,483,647";
        QTest::newRow("too large") << "1" << "2147483648" << "To Value: Must be a value from 1 to 2,147,483,647";
        QTest::newRow("reversed") << "5" << "3" << "Invalid Range";
        QTest::newRow("zero") << "0" << "3" << "Invalid Range";
    }
    void invalidRangesAreRefused() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        Detail d;
        // Gives the clipboard a known text, so that a refused copy that wrote to it would show.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        bool stayedOpen = false;
        d.page->setDialogRunner([&](QDialog& dlg) {
            // isVisible() can tell a dialog that stayed open from one that closed only if the
            // dialog was shown before the button was pressed. Cancel then ends it, since the
            // refused input keeps it up.
            dlg.show();
            type(dlg, "tbxFROM", from);
            type(dlg, "tbxTO", to);
            click(dlg, "tbcCopy");
            stayedOpen = dlg.isVisible();
            click(dlg, "tbcCANCEL");
        });
        d.page->mnuCopySegRange_Click();
        QVERIFY(stayedOpen);
        QCOMPARE(d.lastMessage(), message);
        QCOMPARE(d.lastTitle(), QStringLiteral("Invalid Range"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
        QVERIFY(d.page->messages().isEmpty());
    }

    void insertRangeFromTheClipboard() {
        Detail d;
        // The line breaks between the pieces are not part of the segments. Two pieces end in a
        // terminator, so two segments go in before the GS and the list grows from 12 to 14.
        QGuiApplication::clipboard()->setText(QStringLiteral("LX*1~\r\nSV1*HC:99213*125~\r\n"));
        QString title;
        d.page->setDialogRunner([&](QDialog& dlg) {
            title = dlg.windowTitle();
            QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("tbxINDEX"))->text(), QStringLiteral("1"));
            type(dlg, "tbxINDEX", QStringLiteral("2"));
            click(dlg, "tbcOK");
        });
        d.act("mnuInsertSegRange")->trigger();
        QCOMPARE(title, QStringLiteral("Insertion Point"));
        QCOMPARE(d.count(), 14L);
        QCOMPARE(d.seg(2), std::string("LX*1~"));
        QCOMPARE(d.seg(3), std::string("SV1*HC:99213*125~"));
        QCOMPARE(d.seg(4), kSegments[1].toStdString());
        QCOMPARE(d.page->model()->rowCount(), 14);
        QCOMPARE(d.page->messages().value(0), QStringLiteral("Data Stream inserted at Segment #: 2"));
        QCOMPARE(d.page->messages().value(1), QStringLiteral("2 Segments inserted."));
        // At the last segment: before it; one further: nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("A~B"));
        d.page->setDialogRunner([](QDialog& dlg) {
            type(dlg, "tbxINDEX", QStringLiteral("14"));
            click(dlg, "tbcOK");
        });
        d.page->mnuInsertSegRange_Click();
        QCOMPARE(d.count(), 15L);
        QCOMPARE(d.seg(14), std::string("A~"));
        QCOMPARE(d.seg(15), std::string("IEA*1*000000101~"));
        d.page->setDialogRunner([](QDialog& dlg) {
            // The list ends at 15, so 16 would append. This command only inserts before an
            // existing segment, and it says so instead of doing nothing silently.
            type(dlg, "tbxINDEX", QStringLiteral("16"));
            click(dlg, "tbcOK");
        });
        d.page->mnuInsertSegRange_Click();
        QCOMPARE(d.count(), 15L);
        QCOMPARE(d.page->messages().value(0),
                 QStringLiteral("Nothing inserted: Segment #: 16 is past the last segment (15)."));
    }

    // Insert Segment Range inserts a piece for each terminator, and says how
    // many went in and what it left out after the last terminator.
    void insertRangeSaysWhatWentIn_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QByteArrayList>("inserted");
        QTest::addColumn<QStringList>("said");  // the message list's first lines, newest first
        const QString at = QStringLiteral("Data Stream inserted at Segment #: 5");
        const QString leftOut = QStringLiteral("  Left out, as no segment terminator follows it: ");
        QTest::newRow("two segments") << QStringLiteral("NTE*ADD*ONE~NTE*ADD*TWO~")
                                      << QByteArrayList{"NTE*ADD*ONE~", "NTE*ADD*TWO~"}
                                      << QStringList{at, QStringLiteral("2 Segments inserted.")};
        QTest::newRow("the second without its terminator")
            << QStringLiteral("NTE*ADD*ONE~NTE*ADD*TWO") << QByteArrayList{"NTE*ADD*ONE~"}
            << QStringList{at, QStringLiteral("1 Segment inserted.") + leftOut + QStringLiteral("NTE*ADD*TWO")};
        QTest::newRow("one segment without its terminator")
            << QStringLiteral("NTE*ADD*ONE") << QByteArrayList{}
            << QStringList{QStringLiteral("Nothing inserted.") + leftOut + QStringLiteral("NTE*ADD*ONE")};
        QTest::newRow("a line break after the last terminator")
            << QStringLiteral("NTE*ADD*ONE~\r\n") << QByteArrayList{"NTE*ADD*ONE~"}
            << QStringList{at, QStringLiteral("1 Segment inserted.")};
        QTest::newRow("pieces of blanks") << QStringLiteral(" ~NTE*ADD*ONE~ ~") << QByteArrayList{"NTE*ADD*ONE~"}
                                          << QStringList{at, QStringLiteral("1 Segment inserted.")};
        QTest::newRow("nothing but blanks and terminators") << QStringLiteral(" ~ \t~") << QByteArrayList{}
                                                            << QStringList{QStringLiteral("Nothing inserted: the clipboard holds no segment.")};
        // The text left out is quoted up to 60 characters, then dots: "NTE*ADD*" takes 8 of them,
        // so 52 of the 100 X are seen.
        QTest::newRow("a long text left out")
            << QStringLiteral("NTE*ADD*ONE~NTE*ADD*") + QString(100, QLatin1Char('X')) << QByteArrayList{"NTE*ADD*ONE~"}
            << QStringList{at, QStringLiteral("1 Segment inserted.") + leftOut + QStringLiteral("NTE*ADD*") +
                                   QString(52, QLatin1Char('X')) + QStringLiteral("...")};
    }
    void insertRangeSaysWhatWentIn() {
        QFETCH(QString, clipboard);
        QFETCH(QByteArrayList, inserted);
        QFETCH(QStringList, said);
        Detail d;
        QGuiApplication::clipboard()->setText(clipboard);
        d.page->setDialogRunner([](QDialog& dlg) {
            type(dlg, "tbxINDEX", QStringLiteral("5"));
            click(dlg, "tbcOK");
        });
        const int beeps = d.h.notes.beeps;
        d.page->mnuInsertSegRange_Click();
        QByteArrayList want = kSegments;
        // Segment 5 is index 4 of the list, and each further piece goes one place behind the one
        // before, so the order on the clipboard is kept.
        for (qsizetype i = 0; i < inserted.size(); ++i) want.insert(4 + i, inserted[i]);
        QByteArrayList now;
        for (long i = 1; i <= d.count(); ++i) now << QByteArray::fromStdString(d.seg(i));
        QCOMPARE(now, want);
        QCOMPARE(d.page->messages().mid(0, said.size()), said);
        // The lines are equal and there are no others, so nothing is said beyond what the row
        // lists.
        QCOMPARE(d.page->messages().size(), said.size());
        // The beep and the unsaved mark both depend on whether a segment went in. A paste that
        // inserts nothing must not make the file look changed.
        QCOMPARE(d.h.notes.beeps, beeps + (inserted.isEmpty() ? 0 : 1));
        QCOMPARE(d.page->hasUnsavedChanges(), !inserted.isEmpty());
    }

    void insertionPointBelowOneIsRefused() {
        Detail d;
        QGuiApplication::clipboard()->setText(QStringLiteral("A~"));
        bool stayedOpen = false;
        d.page->setDialogRunner([&](QDialog& dlg) {
            dlg.show();
            type(dlg, "tbxINDEX", QStringLiteral("0"));
            click(dlg, "tbcOK");
            stayedOpen = dlg.isVisible();
            click(dlg, "tbcCANCEL");
        });
        d.page->mnuInsertSegRange_Click();
        // The dialog refuses the number itself and stays open for another try, so the list is not
        // touched before the user gives a valid place.
        QVERIFY(stayedOpen);
        QCOMPARE(d.lastMessage(), QStringLiteral("Invalid Insertion Point Value"));
        QCOMPARE(d.lastTitle(), QStringLiteral("Invalid Index"));
        QCOMPARE(d.count(), 12L);
    }

    // Reading the clipboard fails (another program's text larger than the
    // memory left), brings nothing from a clipboard that says it holds text
    // (the read ran past Qt's wait), or its owner answers nothing at all:
    // each way that reads a whole block asks the owner once what it offers
    // and once at most for the text (each question to a silent owner is one
    // of Qt's waits), says so, changes nothing and leaves the window
    // working; the same way then pastes a text that reads, as usual.
    void aClipboardThatCannotBeReadChangesNothing_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("owner");  // 0: the read throws; 1: names text, never sends it; 2: answers nothing
        const char* const hows[] = {", a read that throws", ", a read that brings nothing", ", an owner that answers nothing"};
        for (const int owner : {0, 1, 2}) {
            auto row = [&](const char* name, PasteWay way) {
                QTest::newRow(qPrintable(QLatin1String(name) + QLatin1String(hows[owner]))) << int(way) << owner;
            };
            // (an owner that answers nothing costs a wait: two ways only)
            if (owner != 2) row("Insert Segment Range", PasteWay::InsertRange);
            row("the paste keys in the editor", PasteWay::EditorKeys);
            if (owner != 2) row("Paste in the editor's menu", PasteWay::EditorMenu);
            if (owner != 2) row("the paste keys in a delimiter box", PasteWay::DelimiterKeys);
            row("the paste keys in the Insertion Point box", PasteWay::DialogKeys);
            if (owner != 2) row("the paste keys in the Find dialog's in Segment box", PasteWay::FindSegmentKeys);
        }
    }
    void aClipboardThatCannotBeReadChangesNothing() {
        QFETCH(int, way);
        QFETCH(int, owner);
        const auto how = PasteWay(way);
        Detail d;
        // What another program's clipboard is asked: what it offers, and its text.
        struct Asked {
            int offers = 0;
            int texts = 0;
        } asked;
        int reads = 0;
        // Text the clipboard says it holds and does not give; or, silent,
        // nothing said at all, after a wait.
        class Unanswered : public QMimeData {
        public:
            // The counters are held by reference, so they can still be read when the clipboard has
            // deleted this object, and the const methods that Qt calls can add to them.
            Unanswered(Asked& asked, bool silent) : asked_(asked), silent_(silent) {}
            QStringList formats() const override {
                ++asked_.offers;
                if (!silent_) return {QStringLiteral("text/plain")};
                // Sleeping a little longer than the limit makes the page see an owner that did not
                // answer in time, not one that quickly said it had nothing.
                QThread::msleep(ui::kUnansweredAfter.count() + 100);
                return {};
            }
            // Goes through formats(), so asking for one type counts as a question to the owner
            // too. A page that asked both ways would be caught by the count.
            bool hasFormat(const QString& type) const override { return formats().contains(type); }

        protected:
            QVariant retrieveData(const QString& type, QMetaType) const override {
                // Only the owner that promises text counts requests for it. The invalid value
                // returned is what Qt hands on when the data never arrived.
                if (!silent_ && type == QStringLiteral("text/plain")) ++asked_.texts;
                return {};
            }

        private:
            Asked& asked_;
            bool silent_;
        };
        if (owner != 0) {
            // The clipboard takes ownership of the object. The page keeps its own reader here, so
            // the whole road through the system clipboard is tested.
            QGuiApplication::clipboard()->setMimeData(new Unanswered(asked, owner == 2));  // the system's reader reads it
        } else {
            d.page->setClipboardReader([&reads](QClipboard::Mode) -> QString {
                ++reads;
                throw std::bad_alloc();
            });
        }
        const QString list = listText(d);
        const auto [before, after] = pasteBy(how, d);
        // Clearing the clipboard lets go of the object, which refers to counters local to this
        // test. It also keeps the paste further down from asking it again.
        QGuiApplication::clipboard()->clear();
        // A read that throws is not tried a second time. In the other cases the replaced reader is
        // not in use: the owner is asked for its offer once, and for the text only if it named
        // some.
        QCOMPARE(reads, owner == 0 ? 1 : 0);
        QCOMPARE(asked.offers, owner == 0 ? 0 : 1);
        QCOMPARE(asked.texts, owner == 1 ? 1 : 0);
        QCOMPARE(after, before);
        QCOMPARE(listText(d), list);
        QVERIFY(!d.page->hasUnsavedChanges());
        QCOMPARE(d.page->messages().value(0), QStringLiteral("Could not insert the Data Stream from the clipboard."));
        QVERIFY(d.w->isVisible());

        // The same window now gets a reader that works. A failure before must not have left the
        // page refusing clipboards or holding half a paste, so each way starts from the same text
        // as the first time.
        d.page->setClipboardReader([](QClipboard::Mode) { return QStringLiteral("NTE*OK~"); });
        const auto [again, pasted] = pasteBy(how, d);
        QCOMPARE(again, before);
        QVERIFY2(pasted.contains(QStringLiteral("NTE*OK~")), qPrintable(pasted));
        // Text in a delimiter box or in a dialog is no change to the file. Only the ways that
        // reach a segment mark it as unsaved.
        QCOMPARE(d.page->hasUnsavedChanges(), how == PasteWay::InsertRange || how == PasteWay::EditorKeys ||
                                                   how == PasteWay::EditorMenu);
    }

    // A block pasted into the editor goes in whole in place of the
    // selection, up to what a box holds, as one step to undo.
    void aLargeBlockPastedIntoTheEditorGoesInWhole() {
        Detail d;
        d.page->grdSEGMENT_Click(6);
        QLineEdit* editor = d.page->editor();
        const std::string segment = d.seg(6);
        // "NTE*" and the terminator are 5 characters, so the block has exactly as many as a box
        // takes: the largest paste that goes in whole and without a message.
        const QString block = QStringLiteral("NTE*") + QString(ui::ClipboardPaste::kBoxChars - 5, QLatin1Char('X')) +
                              QStringLiteral("~");
        d.page->setClipboardReader([&block](QClipboard::Mode) { return block; });
        // Selects the IL after "NM1*". The two characters go and the block stands in their place,
        // so the text grows by the block's size less 2.
        editor->setSelection(4, 2);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(d.seg(6), "NM1*" + block.toStdString() + "*1*doe*jane****MI*123A~");
        QCOMPARE(editor->text().size(), qsizetype(segment.size()) - 2 + ui::ClipboardPaste::kBoxChars);
        QCOMPARE(editor->cursorPosition(), 4 + int(block.size()));
        QVERIFY(!d.page->messages().value(0).startsWith(QStringLiteral("Pasted")));
        QCOMPARE(d.count(), 12L);
        QVERIFY(d.page->hasUnsavedChanges());
        // One undo has to bring back the selection's text and take out the block together, and the
        // record list has to follow the editor back.
        editor->undo();
        QCOMPARE(d.seg(6), segment);
    }

    // A block far past what a box holds: the box takes what it holds, in
    // place, and the message list says what was left out and where a block
    // of segments goes; the window answers at once.
    void aBlockPastWhatABoxHoldsIsCutWithAMessage_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("the paste keys in the editor") << int(PasteWay::EditorKeys);
        QTest::newRow("Paste in the editor's menu") << int(PasteWay::EditorMenu);
        QTest::newRow("the paste keys in a delimiter box") << int(PasteWay::DelimiterKeys);
        QTest::newRow("the paste keys in the Insertion Point box") << int(PasteWay::DialogKeys);
        QTest::newRow("the paste keys in the Find dialog's in Segment box") << int(PasteWay::FindSegmentKeys);
    }
    void aBlockPastWhatABoxHoldsIsCutWithAMessage() {
        QFETCH(int, way);
        const auto how = PasteWay(way);
        const qsizetype pasted = ui::ClipboardPaste::kBoxChars;
        Detail d;
        // A megabyte whose every stretch tells its place.
        QString block = QStringLiteral("NTE*");
        for (int i = 0; block.size() < (1 << 20); ++i) block += QString::number(i) + QLatin1Char('*');
        d.page->setClipboardReader([&block](QClipboard::Mode) { return block; });
        // The time covers the paste and a drawing of the window after it, since a box with too
        // much text is slow to lay out as well as to fill.
        QElapsedTimer took;
        took.start();
        const auto [before, after] = pasteBy(how, d);
        (void)d.w->grab();
        // (a bound far from the minutes a whole megabyte in the box took, and
        // far above the moment it takes, so a busy machine does not fail it)
        QVERIFY2(took.elapsed() < 8000, qPrintable(QStringLiteral("%1 ms").arg(took.elapsed())));

        QCOMPARE(after.size(), before.size() + pasted);
        // Finds the piece that went in, wherever the caret was. Taking it out again has to give
        // the text from before, so nothing else in the box was lost or moved.
        const qsizetype at = after.indexOf(block.left(pasted));
        QVERIFY(at >= 0);
        QCOMPARE(after.left(at) + after.mid(at + pasted), before);
        // The part left out is quoted from the first character that did not go in, 60 characters
        // of it, so the user can see where the cut lies.
        QCOMPARE(d.page->messages().value(0),
                 QStringLiteral("Pasted %1 of %2 characters: the box takes at most %1 from a paste.  Left out: %3...  "
                                "Insert Segment Range puts many segments in.")
                     .arg(pasted)
                     .arg(block.size())
                     .arg(block.mid(pasted, 60)));
        const bool editor = how == PasteWay::EditorKeys || how == PasteWay::EditorMenu;
        QCOMPARE(d.page->hasUnsavedChanges(), editor);
        // The list has to hold the shortened text that the editor shows. If it held the whole
        // block, the save would write what the user never saw.
        if (editor) QCOMPARE(d.seg(6), after.toStdString());
        QCOMPARE(d.count(), 12L);
    }

    // A text dropped on the editor from another program reads and goes in
    // as a paste does: up to what the box holds, the rest said in the
    // message list; a read that fails changes nothing and says so.
    void aTextDroppedOnTheEditorGoesInAsAPaste() {
        // Mime data whose text cannot be read (larger than the memory left).
        class Unreadable : public QMimeData {
        public:
            QStringList formats() const override { return {QStringLiteral("text/plain")}; }
            bool hasFormat(const QString& type) const override { return type == QStringLiteral("text/plain"); }

        protected:
            // Throws at the point where Qt converts the data, as an allocation that fails there
            // would, although the type was offered.
            QVariant retrieveData(const QString&, QMetaType) const override { throw std::bad_alloc(); }
        };
        QString block = QStringLiteral("NTE*");
        for (int i = 0; block.size() < (1 << 20); ++i) block += QString::number(i) + QLatin1Char('*');
        const auto most = ui::ClipboardPaste::kBoxChars;
        for (const bool readable : {true, false}) {
            Detail d;
            d.page->grdSEGMENT_Click(6);
            QLineEdit* editor = d.page->editor();
            const QString before = editor->text();
            Unreadable unreadable;
            QMimeData text;
            text.setText(block);
            QMimeData* data = readable ? &text : static_cast<QMimeData*>(&unreadable);
            // The drag comes in over the editor's start, and drops there.
            const QPoint at(2, editor->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &enter);
            // The drag is accepted for the unreadable text too, since it offers a type the editor
            // takes. The failure is reported at the drop.
            QVERIFY(enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &drop);
            if (!readable) {
                QCOMPARE(editor->text(), before);
                QVERIFY(!d.page->hasUnsavedChanges());
                QCOMPARE(d.page->messages().value(0), QStringLiteral("Could not insert the Data Stream from the clipboard."));
                continue;
            }
            QCOMPARE(editor->text(), block.left(most) + before);
            QCOMPARE(d.seg(6), editor->text().toStdString());
            QVERIFY(drop.isAccepted());
            QVERIFY(d.page->messages().value(0).startsWith(
                QStringLiteral("Pasted %1 of %2 characters: the box takes at most %1 from a paste.").arg(most).arg(block.size())));
        }
    }

    // A row of a megabyte paints in a moment: its cell (and tooltip) shows
    // the text's start and an ellipsis, whatever its length. The editor
    // opened on a long row holds the whole segment.
    void aLongRowShowsItsStartAndPaintsAtOnce() {
        Detail d;
        constexpr auto shownChars = qsizetype(SegmentListModel::kShownChars);
        const std::string mega = "NTE*" + std::string(size_t(1) << 20, 'Y') + "~";
        // Set through the model, so that the grid is told and the long row is on show when it is
        // drawn below.
        QVERIFY(d.page->model()->setSegmentText(6, mega));
        // The ellipsis is one character, so a shortened cell has kShownChars + 1 of them. Segment
        // 5, checked below, is short and has to appear without one.
        const QString shown = QString::fromStdString(mega.substr(0, size_t(shownChars))) + QChar(0x2026);
        QCOMPARE(d.cell(6), shown);
        QCOMPARE(d.page->model()->index(5, SegmentListModel::TextColumn).data(Qt::ToolTipRole).toString(), shown);
        QCOMPARE(d.cell(5), QString::fromLatin1(kSegments[4]));
        QElapsedTimer took;
        took.start();
        // grab() draws the viewport there and then, so the time measured is that of painting and
        // not of queued work.
        for (int i = 0; i < 3; ++i) (void)d.page->grid()->viewport()->grab();
        // (three paints of the whole megabyte took seconds each)
        QVERIFY2(took.elapsed() < 4000, qPrintable(QStringLiteral("%1 ms").arg(took.elapsed())));

        // With "NTE*" and the terminator this is 105 characters more than a cell shows. If the
        // editor were filled from the cell, those would be lost at the first key.
        const std::string longer = "NTE*" + std::string(size_t(shownChars) + 100, 'Z') + "~";
        QVERIFY(d.page->model()->setSegmentText(7, longer));
        QCOMPARE(d.cell(7).size(), shownChars + 1);
        d.page->grdSEGMENT_Click(7);
        QCOMPARE(d.page->editor()->text().toStdString(), longer);
        QCOMPARE(d.seg(7), longer);
    }

    // --- export ------------------------------------------------------------------------
    void exportWritesOneLinePerSegment() {
        Detail d;
        // One text without an element separator and one whose ID is blank. Neither has an ID that
        // could begin a line, and the export leaves both out.
        d.w->records().setData(4, "NOSEPARATOR");
        d.w->records().setData(5, " *1~");
        const QString out = d.h.dir.filePath(QStringLiteral("lines.txt"));
        d.saveDialog.answer = out;
        d.act("mnuEXPORT_TEXT_FILE")->trigger();
        QCOMPARE(d.saveDialog.lastProposed, d.path + QStringLiteral(".txt"));
        QByteArrayList want = kSegments;
        // The higher index goes first, so that removing it does not shift the other.
        want.removeAt(4);
        want.removeAt(3);
        // Each line ends in a carriage return and a line feed after the segment's own terminator,
        // the last line included.
        QCOMPARE(fileBytes(out), joined(want, "\r\n") + "\r\n");
        QVERIFY(d.page->messages().isEmpty());
        // Cancel writes nothing.
        d.saveDialog.answer.clear();
        QFile::remove(out);
        d.page->mnuEXPORT_TEXT_FILE_Click();
        QVERIFY(!QFile::exists(out));
        // A failed write leaves an existing file whole and says so.
        d.write(joined(kSegments));
        // Exporting onto an existing file lets the test see whether a write that breaks off after
        // 32 bytes harms what stood there.
        d.saveDialog.answer = d.path;
        {
            FileSizeLimit limit(32);
            d.page->mnuEXPORT_TEXT_FILE_Click();
        }
        QCOMPARE(fileBytes(d.path), joined(kSegments));
        QCOMPARE(d.page->messages().last(), QStringLiteral("Could not save file"));
    }

    // --- find and replace --------------------------------------------------------------
    void findForwardsAndBackwards() {
        Detail d;
        d.page->setDialogRunner(searchFor(QStringLiteral("nm1")));
        d.act("mnuFIND")->trigger();
        // Without Match Case the text is kept in upper case, and the messages below quote it that
        // way. The hits are segments 5, 6 and 8, the last through the lower-case "nm1" in its
        // text.
        QCOMPARE(d.page->searchState().searchText, std::string("NM1"));
        QCOMPARE(d.page->searchState().lastHit, 5L);
        QCOMPARE(d.page->model()->highlight(), 5L);
        QCOMPARE(d.page->model()->index(4, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
                 ui::bgrColor(0xFFFF80));
        QVERIFY(d.act("mnuFindNext")->isVisible() && d.act("mnuFindPrevious")->isVisible());
        d.act("mnuFindNext")->trigger();
        QCOMPARE(d.page->searchState().lastHit, 6L);
        d.page->mnuFindNext_Click();  // the lower-case nm1 in a REF
        QCOMPARE(d.page->searchState().lastHit, 8L);
        QCOMPARE(d.page->model()->highlight(), 8L);
        d.page->mnuFindNext_Click();
        // With no further hit the place stays at 8, so Find Previous goes on from there to 6 and
        // then 5. The third press finds nothing and stays at 5 in the same way.
        QCOMPARE(d.page->searchState().lastHit, 8L);
        QCOMPARE(d.lastMessage(), QStringLiteral("No more next instances of  \"NM1\"  found."));
        QCOMPARE(d.lastTitle(), QStringLiteral("Search Results"));
        d.act("mnuFindPrevious")->trigger();
        QCOMPARE(d.page->searchState().lastHit, 6L);
        d.page->mnuFindPrevious_Click();
        d.page->mnuFindPrevious_Click();
        QCOMPARE(d.page->searchState().lastHit, 5L);
        QCOMPARE(d.lastMessage(), QStringLiteral("No more previous instances of  \"NM1\"  found."));
        // Nothing was changed by searching.
        QCOMPARE(d.seg(8), std::string("ref*EI*nm1 lower~"));
    }

    void theMessageListDescribesTheHit() {
        Detail d;
        auto legendOf = [&](long segment) {
            QStringList lines;
            // The lines are views without a closing null, so the length has to be passed along
            // with the pointer.
            for (std::string_view l : ui::segmentLegend(d.seg(segment), d.w->delimiters()))
                lines << QString::fromLatin1(l.data(), qsizetype(l.size()));
            return lines;
        };
        // Fills the message list with the legend of another segment first, so that a search that
        // left the list alone would be noticed.
        d.page->grdSEGMENT_Click(9);  // the N3 edited before
        QCOMPARE(d.page->messages(), legendOf(9));
        d.page->setDialogRunner(searchFor(QStringLiteral("nm1")));
        const struct {
            const char* command;
            long hit;
        } steps[] = {{"mnuFIND", 5}, {"mnuFindNext", 6}, {"mnuFindPrevious", 5}};
        for (const auto& step : steps) {
            d.act(step.command)->trigger();
            QCOMPARE(d.page->searchState().lastHit, step.hit);
            QVERIFY(!legendOf(step.hit).isEmpty());
            QCOMPARE(d.page->messages(), legendOf(step.hit));
        }
        // If these two legends were equal, moving from one hit to the other would prove nothing.
        QVERIFY(legendOf(5) != legendOf(6));
    }

    void findWithMatchCaseAndTheSegmentFilter() {
        Detail d;
        // With Match Case on, the NM1 of segments 5 and 6 do not count, and the first hit is the
        // lower-case one in segment 8.
        d.page->setDialogRunner(searchFor(QStringLiteral("nm1"), {}, true));
        d.page->mnuFIND_Click();
        QCOMPARE(d.page->searchState().lastHit, 8L);
        // The filter takes the segment ID in any case.
        d.page->setDialogRunner(searchFor(QStringLiteral("87"), {}, false, QStringLiteral("ReF")));
        d.page->mnuFIND_Click();
        QCOMPARE(d.page->searchState().lastHit, 7L);
        d.page->setDialogRunner(searchFor(QStringLiteral("ei"), {}, false, QStringLiteral("ref")));
        d.page->mnuFIND_Click();
        QCOMPARE(d.page->searchState().lastHit, 8L);  // ref*EI*...; the REF before it has no EI
        // The filter stays in force for Find Next and Find Previous. Segment 7 is a REF but holds
        // no EI, so there is no hit on either side of 8.
        d.page->mnuFindNext_Click();
        QCOMPARE(d.page->searchState().lastHit, 8L);
        d.page->mnuFindPrevious_Click();
        QCOMPARE(d.lastMessage(), QStringLiteral("No more previous instances of  \"EI\"  found."));
        // Not found: back to the top.
        d.page->setFirstVisibleSegment(5);
        d.page->setDialogRunner(searchFor(QStringLiteral("ZZZZ")));
        d.page->mnuFIND_Click();
        QCOMPARE(d.lastMessage(), QStringLiteral("Search for  \"ZZZZ\"  not found"));
        QCOMPARE(d.lastTitle(), QStringLiteral("Search Results"));
        // A failed search starts over: the last hit is the first segment, no row is marked, since
        // a highlight of 0 names no segment, and Find Next and Find Previous disappear.
        QCOMPARE(d.page->searchState().lastHit, 1L);
        QVERIFY(!d.act("mnuFindNext")->isVisible() && !d.act("mnuFindPrevious")->isVisible());
        QCOMPARE(d.page->model()->highlight(), 0L);
    }

    void theDialogIsPresetFromTheLastSearch() {
        Detail d;
        d.page->setDialogRunner(searchFor(QStringLiteral("main"), {}, false, QStringLiteral("N3")));
        d.page->mnuFIND_Click();
        QCOMPARE(d.page->searchState().lastHit, 9L);
        QStringList preset;
        QStringList ids;
        d.page->setDialogRunner([&](QDialog& dlg) {
            // The Find command opens this type of dialog, so the cast gives access to the values
            // it was preset with.
            auto* f = static_cast<ui::frmSEARCH*>(&dlg);
            preset << f->SearchText() << QString::number(f->MatchCase()) << (f->FindInSegment() ? "in" : "all")
                   << f->Segment();
            auto* combo = dlg.findChild<QComboBox*>(QStringLiteral("cbxSegments"));
            for (int i = 0; i < combo->count(); ++i) ids << combo->itemText(i);
            dlg.reject();  // closed without Find
        });
        d.page->mnuFIND_Click();
        QCOMPARE(preset, (QStringList{"MAIN", "0", "in", "N3"}));
        // The IDs stand in the order in which the file first has them, and each once, so the
        // second NM1 adds nothing. Case counts: "ref" is listed beside "REF", though the filter
        // treats them alike.
        QCOMPARE(ids, (QStringList{"ISA", "GS", "ST", "BHT", "NM1", "REF", "ref", "N3", "SE", "GE", "IEA"}));
        // Closing the dialog without Find drops the segment filter, while the text searched for is
        // kept for the next time.
        QVERIFY(!d.page->searchState().inSegment);
        QCOMPARE(d.page->searchState().searchText, std::string("MAIN"));
    }

    void searchDialogBehaviour() {
        ui::frmSEARCH f;
        auto* find = f.findChild<QPushButton*>(QStringLiteral("tbcSearch"));
        auto* all = f.findChild<QCheckBox*>(QStringLiteral("chkALL"));
        auto* inSegment = f.findChild<QCheckBox*>(QStringLiteral("chkSegment"));
        auto* combo = f.findChild<QComboBox*>(QStringLiteral("cbxSegments"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Search"));
        QCOMPARE(find->text(), QStringLiteral("Find"));
        QVERIFY(!all->isEnabled() && !combo->isEnabled());
        inSegment->click();
        QVERIFY(combo->isEnabled());
        // Blanks alone are no replacement, so Replace All stays disabled and the button does not
        // turn into Find/Replace.
        f.setReplaceText(QStringLiteral("  "));
        QVERIFY(!all->isEnabled());
        f.setReplaceText(QStringLiteral("X"));
        QCOMPARE(find->text(), QStringLiteral("Find/Replace"));
        QVERIFY(all->isEnabled());
        // Replace All goes through the whole file, so it switches the segment filter off and locks
        // it. Match Case still has a meaning and stays enabled.
        all->click();
        QVERIFY(!inSegment->isChecked() && !inSegment->isEnabled());
        QVERIFY(f.findChild<QCheckBox*>(QStringLiteral("chkMatchCase"))->isEnabled());
        // Taking the replacement away undoes this: Replace All is unchecked and disabled, and the
        // segment filter can be used again.
        f.setReplaceText(QString());
        QVERIFY(!all->isChecked() && !all->isEnabled() && inSegment->isEnabled());
        f.fncAddSegment(QStringLiteral("NM1"));
        // Adding an ID that is already there changes nothing, so a caller can pass the ID of each
        // segment in turn.
        f.fncAddSegment(QStringLiteral("NM1"));
        QCOMPARE(combo->count(), 1);
        f.setSegment(QString());
        QVERIFY(!inSegment->isChecked());
        f.setSegment(QStringLiteral("REF"));
        QVERIFY(inSegment->isChecked());
        QCOMPARE(f.Segment(), QStringLiteral("REF"));
        // F3 is Find, F12 closes without it.
        bool found = f.Show([](QDialog& d) { QTest::keyClick(&d, Qt::Key_F3); });
        QVERIFY(found);
        found = f.Show([](QDialog& d) { QTest::keyClick(&d, Qt::Key_F12); });
        QVERIFY(!found);
    }

    void replaceOneHitAtATime() {
        Detail d;
        d.page->setDialogRunner(searchFor(QStringLiteral("nm1"), QStringLiteral("XM1"), true));
        d.page->mnuFIND_Click();
        QCOMPARE(d.seg(8), std::string("ref*EI*XM1 lower~"));
        // The list names the replacement first and then the segment with its number and its text
        // from before the change, so the user can see what was there.
        QCOMPARE(d.page->messages(), (QStringList{"Replace  \"nm1\"  with  \"XM1\"", "8 ref*EI*nm1 lower~"}));
        QVERIFY(d.act("mnuFindNext")->isVisible());
        // Replacing only goes forwards, so Find Previous is not offered. Find Next carries on with
        // the replacement, and its last message reminds the user to save.
        QVERIFY(!d.act("mnuFindPrevious")->isVisible());
        d.page->mnuFindNext_Click();
        QCOMPARE(d.lastMessage(),
                 QStringLiteral("No more next instances of  \"nm1\"  found.  Use the Update Button to Save Changes."));
        QCOMPARE(d.lastTitle(), QStringLiteral("Search/Replace Results"));
        // Without Match Case every hit is replaced whatever its case.
        d.page->setDialogRunner(searchFor(QStringLiteral("Main"), QStringLiteral("Elm")));
        d.page->mnuFIND_Click();
        // The search ignores case, but the replacement goes in as it was typed: MAIN becomes Elm,
        // not ELM.
        QCOMPARE(d.seg(9), std::string("N3*100 Elm ST~"));
        QCOMPARE(d.page->messages(), (QStringList{"Replace  \"MAIN\"  with  \"Elm\"", "9 N3*100 MAIN ST~"}));
        // After the first replacement segment 8 is the one text that holds XM1. The NM1 segments
        // must neither be changed nor listed, though they already hold the new text.
        d.page->setDialogRunner(searchFor(QStringLiteral("xm1"), QStringLiteral("NM1")));
        d.page->mnuFIND_Click();
        QCOMPARE(d.seg(5), std::string("NM1*41*2*VELMORA CLINIC*****46*12345~"));  // NM1 stays NM1: not listed
        d.page->mnuFindNext_Click();
        d.page->mnuFindNext_Click();
        QCOMPARE(d.seg(8), std::string("ref*EI*NM1 lower~"));
        QCOMPARE(d.page->messages(), (QStringList{"Replace  \"XM1\"  with  \"NM1\"", "8 ref*EI*XM1 lower~"}));
    }

    void aHitUnderTheOpenEditorClosesIt() {
        Detail d;
        // The editor shows the very segment that is about to be replaced. Left open, it would show
        // the old text, and the next key would write that back over the replacement.
        d.page->grdSEGMENT_Click(1);  // the top row
        d.page->setDialogRunner(searchFor(QStringLiteral("ISA"), QStringLiteral("ISX"), true));
        d.page->mnuFIND_Click();
        QVERIFY(!d.page->editorOpen());
        d.page->grdSEGMENT_Click(1);
        QCOMPARE(d.page->editor()->text().left(3), QStringLiteral("ISX"));
        d.page->setDialogRunner(searchFor(QStringLiteral("ISX"), QStringLiteral("ISA"), true));
        d.page->mnuFIND_Click();
        d.page->grdSEGMENT_Click(1);
        // The ISX has just been replaced, so there is no hit left and no text changes. The editor
        // can stay, because what it shows is still what the list holds.
        d.page->mnuFindNext_Click();  // no further hit: the editor stays, the text is the list's
        QCOMPARE(d.page->editor()->text(), QString::fromLatin1(kIsa));
    }

    void replaceAllTakesEverySegmentHoldingTheText() {
        Detail d;
        d.w->records().setData(3, "XX*1~");
        d.w->records().setData(4, "AB*XX~");
        // Holds the text twice and in two forms, at the start of the segment and at its end, so
        // one entry tests the case rule, the first position and several places in one segment.
        d.w->records().setData(10, "xx*xX~");
        // Match Case off: every case, also where the text begins the segment.
        d.page->setDialogRunner(searchFor(QStringLiteral("xx"), QStringLiteral("YY"), false, {}, true));
        d.page->setFirstVisibleSegment(6);
        d.act("mnuFIND")->trigger();
        QCOMPARE(d.seg(3), std::string("YY*1~"));
        QCOMPARE(d.seg(4), std::string("AB*YY~"));
        QCOMPARE(d.seg(10), std::string("YY*YY~"));
        QCOMPARE(d.cell(10), QStringLiteral("YY*YY~"));
        QCOMPARE(d.page->messages(),
                 (QStringList{"Replace  \"XX\"  with  \"YY\"", "3 XX*1~", "4 AB*XX~", "10 xx*xX~"}));
        // The number counts segments, not places: the text stood in four places, two of them in
        // segment 10, and the message says 3.
        QCOMPARE(d.lastMessage(),
                 QStringLiteral("Replaced   3  \"XX\"  with  \"YY\"  Use the Update Button to Save Changes."));
        QCOMPARE(d.lastTitle(), QStringLiteral("Search/Replace Results"));
        QCOMPARE(d.page->firstVisibleSegment(), 1L);
        QCOMPARE(d.page->searchState().lastHit, 1L);
        // After Replace All there is nothing to continue, so both texts are cleared, Find Next is
        // hidden and the next dialog opens empty.
        QVERIFY(d.page->searchState().searchText.empty() && d.page->searchState().replaceText.empty());
        QVERIFY(!d.act("mnuFindNext")->isVisible());
        // If the dialog never came up, this text would stay and fail the comparison; an empty
        // start value would let that pass unnoticed.
        QString nextOpensWith = QStringLiteral("not shown");
        d.page->setDialogRunner([&](QDialog& dlg) {
            nextOpensWith = static_cast<ui::frmSEARCH&>(dlg).SearchText() + static_cast<ui::frmSEARCH&>(dlg).ReplaceText();
            dlg.reject();
        });
        d.page->mnuFIND_Click();
        QCOMPARE(nextOpensWith, QString());
        // Match Case on: only the exact text.
        d.w->records().setData(10, "yy*YY~");
        d.page->setDialogRunner(searchFor(QStringLiteral("YY"), QStringLiteral("ZZ"), true, {}, true));
        d.page->mnuFIND_Click();
        QCOMPARE(d.seg(3), std::string("ZZ*1~"));
        QCOMPARE(d.seg(10), std::string("yy*ZZ~"));
        QCOMPARE(d.lastMessage(),
                 QStringLiteral("Replaced   3  \"YY\"  with  \"ZZ\"  Use the Update Button to Save Changes."));
        // Replaced texts are saved by Update.
        d.page->tbcUPDATE_Click();
        QVERIFY(fileBytes(d.path).contains("AB*ZZ~"));
    }

    void menuShortcutsReachTheCommands() {
        Detail d;
        d.w->activateWindow();
        QApplication::setActiveWindow(d.w);
        // Shortcuts reach their actions only in the active window, so the keys wait until the
        // window system has made it active.
        QVERIFY(QTest::qWaitForWindowActive(d.w));
        d.page->setDialogRunner(searchFor(QStringLiteral("NM1")));
        // The keys go to the grid, which has to pass them on to the window's menu. Ctrl+F opens
        // the search, F3 goes on to the next hit and F2 back to the one before.
        QTest::keyClick(d.page->grid(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(d.page->searchState().lastHit, 5L);
        QTest::keyClick(d.page->grid(), Qt::Key_F3);
        QCOMPARE(d.page->searchState().lastHit, 6L);
        QTest::keyClick(d.page->grid(), Qt::Key_F2);
        QCOMPARE(d.page->searchState().lastHit, 5L);
    }

    void findBeforeAnyFileDoesNothing() {
        Harness h;
        frmVELMORA& w = h.start();
        auto* page = qobject_cast<SegmentDetailPage*>(w.segmentDetailPage());
        bool shown = false;
        // Records whether the dialog comes up at all. With no file there is nothing to search, so
        // the command has to return before it opens one, and the other two have no search to
        // continue.
        page->setDialogRunner([&](QDialog&) { shown = true; });
        page->mnuFIND_Click();
        page->mnuFindNext_Click();
        page->mnuFindPrevious_Click();
        QVERIFY(!shown);
        QVERIFY(h.notes.messages.empty());
        QVERIFY(!w.action(QStringLiteral("mnuFindNext"))->isVisible());
    }

    void openingAFileEmptiesTheMessagesAndTheEditor() {
        Detail d;
        d.page->grdSEGMENT_Click(5);
        QVERIFY(!d.page->messages().isEmpty());
        // The same path is enough: opening a file clears the legend and the editor even when its
        // segments are the ones already shown.
        d.w->openPath(d.path);
        QVERIFY(d.page->messages().isEmpty());
        QVERIFY(!d.page->editorOpen());
        // Closing leaves a list without rows, and copying from it says nothing, where copying a
        // file would put a line into the message list.
        d.act("mnuCLOSE")->trigger();
        QCOMPARE(d.page->model()->rowCount(), 0);
        d.page->mnuCopyAllSegs_Click();
        QVERIFY(d.page->messages().isEmpty());
    }
};

VELMORA_REGISTER_TEST(SegmentDetailTest)

#include "segment_detail_test.moc"
