// The window after longer use: where an open leaves the segment grid, what
// a replaced file gives back, the one state the views show while a large
// file's trees are made, the keyboard in the header tree, the file panel's
// mark, and captions and messages that show whole.
#include <algorithm>
#include <climits>
#include <QApplication>
#include <QClipboard>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <atomic>
#include <cstdio>
#include <memory>
#include "ui/off_thread.h"
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "harness.h"
#include "header_rows.h"
#include "segment_detail_support.h"
#include "tests_registry.h"
#include "ui/look.h"
#include "ui/segment_detail/message_list.h"
#include "ui/segment_detail/segment_model.h"

using namespace velmora;
using namespace velmora::test;
using velmora::ui::frmVELMORA;

namespace {
constexpr int kNone = kSeverityNone;

// An interchange of n segments in all: the envelope around REF segments.
QByteArray interchangeOf(int n) {
    QByteArrayList l = {kSegments[0], kSegments[1], kSegments[2]};
    for (int i = 0; i < n - 6; ++i) l << "REF*87*" + QByteArray::number(i) + "~";
    l << "SE*" + QByteArray::number(n - 4) + "*0001~" << kSegments[10] << kSegments[11];
    return joined(l);
}

QString writeFile(Harness& h, const char* name, const QByteArray& bytes) {
    const QString path = h.dir.filePath(QLatin1String(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A road that gives each node store a file of its own to hold, and keeps
// word of it: a store's file goes when the store does.
struct HeldFiles {
    std::vector<std::weak_ptr<const ByteBuffer>> files;
    RoadFn road() {
        return [this](ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
            auto file = std::make_shared<ByteBuffer>();
            file->size = 1 << 20;
            file->bytes = std::make_unique<char[]>(file->size);
            nodes.holdFile(file);
            files.push_back(file);
            return fillSampleNodes(ctx, path, nodes);
        };
    }
};

// One group of sets; the set `big` has `levels` billing levels below it,
// each with a claim below it. Captions begin with `name`.
struct ManyLevels {
    std::string name = "BIG";
    int sets = 3;
    int big = 2;
    int levels = 20000;
    int each = 1;  // levels of every other set
    std::atomic<bool> roadDone{false};

    RoadResult operator()(ParseContext& ctx, const std::string&, colRecordNodes& n) {
        ctx.delims = Delimiters{'*', ':', '~'};
        auto& isa = n.Add("ISA*~", "ISA  " + name, "", 1, "ISA", 0, kNone, "", "L_ISA");
        auto& gs = n.Add("GS*~", "GS  Group", isa.Key(), 2, "GS", 4, kNone, "", "L_GS");
        for (int set = 1; set <= sets; ++set) {
            auto& st = n.Add("ST*837*" + std::to_string(set) + "~", "ST  Set " + std::to_string(set), gs.Key(), 3, "ST",
                             4, kNone, "", "H_TS");
            for (int l = 0; l < (set == big ? levels : each); ++l) {
                auto& hl = n.Add("HL*" + std::to_string(l) + "**20*1~", "HL  Level " + std::to_string(l), st.Key(), 4,
                                 "HL", 4, kNone, "", "2000A");
                n.Add("CLM*" + std::to_string(l) + "~", "CLM  Claim " + std::to_string(l), hl.Key(), 13, "CLM", 4,
                      kNone, "", "2300");
            }
            n.Add("SE*~", "SE  Trailer", gs.Key(), 3, "SE", 4, kNone, "", "S_TS");
        }
        n.Add("GE*~", "GE  Trailer", isa.Key(), 2, "GE", 4, kNone, "", "L_GS");
        n.Add("IEA*~", "IEA  Trailer", "", 1, "IEA", 0, kNone, "", "L_ISA");
        RoadResult r;
        r.parsed = true;
        r.segmentsParsed = 7;
        roadDone = true;
        return r;
    }
};

// A window with the header tree on that opens the interchange big describes.
frmVELMORA& openWithTrees(Harness& h, ManyLevels& big) {
    h.writeSetting("BuildTreeView", QStringLiteral("True"));
    frmVELMORA& w = h.start(QString(), [&big](ParseContext& ctx, const std::string& path, colRecordNodes& n) {
        return big(ctx, path, n);
    });
    w.openPath(fixture("837p_small.x12"));
    return w;
}

int itemCount(const QTreeView* t) { return int(allRows(t).size()); }

// Whether the tree's column is wide enough for the row's icon and text.
bool shownWhole(QTreeView* t, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(t->viewport());
    option.font = t->font();
    if (index.data(Qt::FontRole).isValid()) option.font = index.data(Qt::FontRole).value<QFont>().resolve(t->font());
    option.decorationSize = t->iconSize().isValid() ? t->iconSize() : QSize(16, 16);
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    const int needed = t->itemDelegateForIndex(index)->sizeHint(option, index).width();
    const QRect cell = t->visualRect(index);
    return cell.width() >= needed;
}

// Answers "Save changes to FILE?" with Cancel.
ui::DialogRunner cancelTheQuestion(int& asked) {
    return [&asked](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        QVERIFY(box);
        ++asked;
        box->button(QMessageBox::Cancel)->click();
    };
}

// Whether a button is as wide as its style needs for its caption.
bool captionFits(const QPushButton* b) {
    return b->width() >= b->minimumSizeHint().width() &&
           b->width() > b->fontMetrics().horizontalAdvance(b->text());
}


#ifdef __GLIBC__
// What the program's objects hold from the allocator: the blocks in use in
// its arenas and those it mapped apart. (The arena figure alone swings by
// some hundreds of KB from one open to the next: whether a block that large
// is carved from an arena's free room or mapped apart depends on what that
// arena has free at the time.)
double objectsMB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1e6;
}
#endif

// Waits until what the window let go is gone and its memory given back.
void settle(frmVELMORA& w) {
    QTRY_VERIFY_WITH_TIMEOUT(w.releasesDone(), 60000);
    QCoreApplication::processEvents();
}

// The window handles its events at every chance it has while this lives.
struct ShortSlices {
    int before = ui::Slices::sliceMs();
    ShortSlices() { ui::Slices::setSliceMs(0); }
    ~ShortSlices() { ui::Slices::setSliceMs(before); }
    ShortSlices(const ShortSlices&) = delete;
    ShortSlices& operator=(const ShortSlices&) = delete;
};

// Whether every caption of a tab bar on screen shows whole, across the top
// or down the side.
bool tabCaptionsWhole(const QTabBar* bar) {
    const bool down = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast;
    for (int i = 0; i < bar->count(); ++i) {
        const QRect got = bar->tabRect(i);
        const int along = down ? got.height() : got.width();
        if (!bar->isVisible() || along <= bar->fontMetrics().horizontalAdvance(bar->tabText(i)) ||
            !bar->rect().contains(got)) {
            qWarning("tab %s: %d along, bar %dx%d", qPrintable(bar->tabText(i)), along, bar->width(), bar->height());
            return false;
        }
    }
    return true;
}

QString markedFile(const frmVELMORA& w) {
    const QModelIndex current = w.fileList()->currentIndex();
    return current.isValid() ? current.data().toString() : QString();
}
}  // namespace

class WindowInUseTest : public QObject {
    Q_OBJECT

private slots:
    // After End in a long file, the next file opens at its first segment:
    // the grid does not keep the old file's scroll position.
    void anOpenStartsTheGridAtSegmentOne() {
        Detail d(interchangeOf(900));
        d.w->resize(1100, 760);
        QCoreApplication::processEvents();
        d.page->grdSEGMENT_Click(1);
        QTest::keyClick(d.page->editor(), Qt::Key_End);
        QVERIFY(d.page->firstVisibleSegment() > 800);
        QCOMPARE(d.page->editedSegment(), 900L);
        // After End the top row shows whole.
        const int top = static_cast<int>(d.page->firstVisibleSegment() - 1);
        QCOMPARE(d.page->grid()->rowViewportPosition(top), 0);
        QCOMPARE(d.page->grid()->rowAt(d.page->grid()->viewport()->height() - 1), 899);

        const QString shorter = writeFile(d.h, "shorter.837", interchangeOf(67));
        d.w->openPath(shorter);
        QCOMPARE(d.page->model()->segmentCount(), 67L);
        QCOMPARE(d.page->firstVisibleSegment(), 1L);
        QCOMPARE(d.page->grid()->rowAt(0), 0);
        // A click on the third row edits segment 3.
        const QRect third = d.page->grid()->visualRect(d.page->model()->index(2, 1));
        QTest::mouseClick(d.page->grid()->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(d.page->editedSegment(), 3L);

        // Opening the same file again after scrolling starts at the top too.
        d.page->closeEditor();
        d.page->setFirstVisibleSegment(40);
        QVERIFY(d.page->firstVisibleSegment() > 1);
        d.w->openPath(shorter);
        QCOMPARE(d.page->firstVisibleSegment(), 1L);
    }

    // A replaced file's node store is let go (its destructor runs and the
    // file it held goes with it), as File Close lets go of the last one.
    void aReplacedFileIsLetGo() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        h.writeSetting("BuildGrid", QStringLiteral("True"));
        HeldFiles held;
        frmVELMORA& w = h.start(QString(), held.road());
        w.openPath(fixture("837p_small.x12"));
        w.openPath(fixture("837p_small.x12"));
        QCOMPARE(held.files.size(), size_t(2));
        QTRY_VERIFY(held.files[0].expired());
        QVERIFY(!held.files[1].expired());
        w.openPath(fixture("837p_small.x12"));
        QTRY_VERIFY(held.files[1].expired());
        QVERIFY(!held.files[2].expired());
        // The views show the file now open, read from its own store.
        QCOMPARE(topCount(w.headerTree()), 2);
        QCOMPARE(frmVELMORA::itemTag(topRow(w.headerTree(), 0)).substr(0, 4), std::string("ISA*"));
        w.action("mnuCLOSE")->trigger();
        QTRY_VERIFY(held.files[2].expired());
    }

    // Opening a large file again and again (Expand All on, so that its
    // header rows are laid out too) leaves the process holding what it held
    // after the first open, within a tenth of what the file took: nothing of
    // a file before survives it, and the memory it held goes back to the
    // system rather than staying pinned between the objects of the file that
    // replaced it.
    void reopeningGivesTheMemoryBack() {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("needs the system's own allocator");
#else
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        h.writeSetting("BuildGrid", QStringLiteral("True"));
        h.writeSetting("ExpandAll", QStringLiteral("True"));
        ManyLevels big;
        big.levels = 80000;  // the file takes room enough to tell
        int opens = 0;
        frmVELMORA& w = h.start(QString(), [&](ParseContext& ctx, const std::string& path, colRecordNodes& n) {
            if (opens++ == 0) return fillSampleNodes(ctx, path, n);
            return big(ctx, path, n);
        });
        const QString path = writeFile(h, "big.837", joined(kSegments));
        w.openPath(fixture("837p_small.x12"));
        settle(w);
        const double before = ui::residentMB();
        const double inUseBefore = objectsMB();
        w.openPath(path);
        settle(w);
        const double first = ui::residentMB();
        const double inUseFirst = objectsMB();
        QCOMPARE(itemCount(w.headerTree()), 4 + 3 * 2 + 2 * (2 + 80000));
        for (int again = 0; again < 4; ++again) {
            w.openPath(path);
            settle(w);
        }
        const double last = ui::residentMB();
        const double inUseLast = objectsMB();
        const QString figures =
            QStringLiteral("%1 MB before, %2 MB after the first open, %3 MB after four more; objects %4, %5, %6 MB")
                .arg(before)
                .arg(first)
                .arg(last)
                .arg(inUseBefore)
                .arg(inUseFirst)
                .arg(inUseLast);
        QVERIFY2(first - before > 20, qPrintable(figures));  // the file takes room enough to tell
        QVERIFY2(last - first <= (first - before) / 10, qPrintable(figures));
        // The objects themselves: none of a file before is left. A reopen
        // may keep a little by design: each of the sixteen pools of node
        // blocks keeps one empty slab of 64 KB for the next file, and each
        // file is read on a new thread, drawn from the next pool; four
        // reopens so keep about 0.3 MB more, the same on every run. The file
        // takes about 35 MB of objects, a twentieth of it 1.7 MB.
        QVERIFY2(inUseLast - inUseFirst <= (inUseFirst - inUseBefore) / 20, qPrintable(figures));
#endif
    }

    // While the trees of a large file are made, the bar moves on and every
    // view (the status line included) shows the file before; then all
    // change at once.
    void theViewsShowOneFileWhileTheTreesAreMade() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        h.writeSetting("ExpandAll", QStringLiteral("True"));
        ManyLevels big;
        big.levels = 60000;
        int opens = 0;
        frmVELMORA& w = h.start(QString(), [&](ParseContext& ctx, const std::string& path, colRecordNodes& n) {
            if (opens++ == 0) return fillSampleNodes(ctx, path, n);
            return big(ctx, path, n);
        });
        w.openPath(fixture("837p_small.x12"));
        const QString before = w.statusBox()->text();
        const QStringList beforeTop = topLabels(w.headerTree());
        QVERIFY(before.contains(QLatin1String("837p_small.x12")));
        const QString bigPath = writeFile(h, "big.837", joined(kSegments));

        struct Seen {
            int bar;
            QString status;
            QStringList top;
        };
        std::vector<Seen> seen;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (big.roadDone && w.progressBar()->isVisible())
                seen.push_back({w.progressBar()->value(), w.statusBox()->text(), topLabels(w.headerTree())});
        });
        // the bar as it is set while the old file shows, from the read on:
        // what a timer samples depends on the machine's load, the values
        // set do not
        int lowestOld = INT_MAX, highestOld = 0;
        QObject::connect(w.progressBar(), &QProgressBar::valueChanged, [&](int v) {
            if (w.statusBox()->text() == before && topLabels(w.headerTree()) == beforeTop) {
                lowestOld = std::min(lowestOld, v);
                highestOld = std::max(highestOld, v);
            }
        });
        look.start(1);
        w.openPath(bigPath);
        look.stop();

        // The window answered while the trees were made, the bar moving on;
        // it showed the file before, name and tree alike, until the new one
        // took the place of both at once (with Expand All its tree then opens).
        const QStringList newTop = {QStringLiteral("ISA  BIG"), QStringLiteral("IEA  Trailer")};
        const QString after = w.statusBox()->text();
        QVERIFY(after.contains(QLatin1String("big.837")) && after.contains(QLatin1String("Parsed Records: 7")));
        size_t old = 0;
        int highest = 0;
        for (const Seen& s : seen) {
            const bool wasOld = s.status == before && s.top == beforeTop;
            QVERIFY2(wasOld || (s.status == after && s.top == newTop),
                     qPrintable(s.status + QStringLiteral(" | ") + s.top.join(QStringLiteral(", "))));
            if (wasOld) {
                QCOMPARE(old, size_t(&s - seen.data()));  // no old state after a new one
                ++old;
            }
            QVERIFY(s.bar >= highest);
            highest = s.bar;
        }
        QVERIFY2(old >= 2, qPrintable(QString::number(old)));
        QVERIFY2(highestOld > 900, qPrintable(QString::number(highestOld)));
        QVERIFY(highestOld > lowestOld);
        // Then every view shows the new file.
        QVERIFY(w.statusBox()->text().contains(QLatin1String("big.837")));
        QCOMPARE(topLabels(w.headerTree()), QStringList({QStringLiteral("ISA  BIG"), QStringLiteral("IEA  Trailer")}));
        // ISA, IEA, GS, GE, three sets of ST and SE, a level and a claim in two of them, 60,000 in the other.
        QCOMPARE(itemCount(w.headerTree()), 4 + 3 * 2 + 2 * (2 + 60000));
        QVERIFY(w.headerTree()->isExpanded(rowLabelled(w.headerTree(), QStringLiteral("CLM  Claim 59999")).parent()));
        QVERIFY(!w.progressBar()->isVisible());
    }

    // Opening a large file over another with Expand All on hands the views
    // over with the window handling its events: the old header tree shows
    // whole, open as it was, until the new one takes its place and opens
    // (a block of rows at a time, the bar up), and a long segment list
    // becomes a window of rows at once. Each view
    // shows one file throughout, and all of it at the end. Slices are made
    // short here, so that each step shows however fast the machine is.
    void aReopenHandsTheViewsOverInSlices() {
        const ShortSlices shortSlices;
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        h.writeSetting("BuildGrid", QStringLiteral("True"));
        h.writeSetting("ExpandAll", QStringLiteral("True"));
        ManyLevels big;
        big.levels = 10000;
        frmVELMORA& w = h.start(QString(), [&](ParseContext& ctx, const std::string& path, colRecordNodes& n) {
            return big(ctx, path, n);
        });
        constexpr long kSegmentsInFile = 600000;  // more than a window of the grid's rows
        const QByteArray bytes = interchangeOf(kSegmentsInFile);
        w.openPath(writeFile(h, "long.837", bytes));
        QTreeView* tree = w.headerTree();
        const int rowsOfEach = 4 + 3 * 2 + 2 * (2 + big.levels);
        // The tree as the window shows it: every row, and whether the set's last row is open.
        const auto whole = [&] {
            const QModelIndex set = rowLabelled(tree, QStringLiteral("ST  Set 2"));
            return itemCount(tree) == rowsOfEach && set.isValid() && childCount(set) == big.levels &&
                   tree->isExpanded(topRow(tree, 0)) && tree->isExpanded(child(set, big.levels - 1));
        };
        QVERIFY(whole());
        const QString before = w.statusBox()->text();
        auto* page = qobject_cast<ui::SegmentDetailPage*>(w.segmentDetailPage());

        // What the window shows each time it handles its events once the file is read.
        int oldShown = 0, newShown = 0, partly = 0, partOfTheRows = 0;
        big.roadDone = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!big.roadDone) return;
            const bool old = w.statusBox()->text() == before;
            if (whole()) ++(old ? oldShown : newShown);
            else if (old || !w.progressBar()->isVisible()) ++partly;  // opening only with the bar up
            const long rows = page->model()->segmentCount();
            if (rows > 0 && rows < kSegmentsInFile) ++partOfTheRows;
        });
        look.start(0);
        w.openPath(writeFile(h, "another.837", bytes));
        look.stop();

        const QString figures =
            QStringLiteral("%1 %2 %3 %4").arg(oldShown).arg(newShown).arg(partly).arg(partOfTheRows);
        QVERIFY2(oldShown >= 1 && newShown >= 1 && partly == 0 && partOfTheRows == 0, qPrintable(figures));
        // All of the new file shows, open throughout.
        QVERIFY(w.statusBox()->text() != before);
        QVERIFY(whole());
        QCOMPARE(page->model()->segmentCount(), kSegmentsInFile);
        QCOMPARE(page->model()->rowCount(), int(ui::SegmentListModel::kWindowRows));
        QCOMPARE(page->firstVisibleSegment(), 1L);
        QVERIFY(!w.progressBar()->isVisible());
    }

    // "*" on a group closed with its rows below still open opens it and
    // every row below, the last one laid out where it shows.
    void starOnAClosedGroupOpensEveryRowBelow() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        h.writeSetting("ExpandAll", QStringLiteral("True"));
        ManyLevels big;
        big.levels = 10000;
        frmVELMORA& w = h.start(QString(), [&](ParseContext& ctx, const std::string& path, colRecordNodes& n) {
            return big(ctx, path, n);
        });
        w.openPath(fixture("837p_small.x12"));
        QTreeView* tree = w.headerTree();
        const QModelIndex group = rowLabelled(tree, QStringLiteral("GS  Group"));
        const QModelIndex set = rowLabelled(tree, QStringLiteral("ST  Set 2"));
        const QModelIndex last = child(set, big.levels - 1);
        tree->collapse(group);
        QVERIFY(tree->isExpanded(set) && tree->isExpanded(last));
        QVERIFY(!tree->visualRect(last).isValid());

        tree->setFocus();
        tree->setCurrentIndex(group);
        QTest::keyClick(tree, Qt::Key_Asterisk);
        for (const QModelIndex& row : {group, set, last}) QVERIFY(tree->isExpanded(row));
        tree->scrollTo(child(last, 0));
        QVERIFY(tree->visualRect(child(last, 0)).isValid());
    }

    // "*" on the group of a large file opens every row below it at once:
    // nothing is made for rows that do not show, and the window takes
    // commands again at once.
    void starOnALargeGroupOpensEveryRowBelow() {
        Harness h;
        ManyLevels big;
        big.levels = 60000;
        frmVELMORA& w = openWithTrees(h, big);
        QTreeView* tree = w.headerTree();
        const QModelIndex group = rowLabelled(tree, QStringLiteral("GS  Group"));
        QVERIFY(group.isValid());
        const QModelIndex set2 = rowLabelled(tree, QStringLiteral("ST  Set 2"));
        QVERIFY(!tree->isExpanded(set2));

        tree->setFocus();
        tree->setCurrentIndex(group);
        QTest::keyClick(tree, Qt::Key_Asterisk);
        QVERIFY(!QApplication::overrideCursor());
        // Everything below the group is open.
        QCOMPARE(childCount(set2), 60000);
        for (const QModelIndex& row : {group, set2, child(set2, 0), child(set2, 59999)}) QVERIFY(tree->isExpanded(row));
        QCOMPARE(label(child(rowLabelled(tree, QStringLiteral("ST  Set 3")), 0)), QStringLiteral("HL  Level 0"));
        // The window takes commands again.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentIndex(), rowLabelled(tree, QStringLiteral("ST  Set 1")));
        QVERIFY(isBold(tree->currentIndex()));
    }

    // "*" on a group of more rows than the view lays out at once from the
    // start: the first part so, the rest a block at a time, or all at once
    // where the blocks stand side by side in great numbers (a set of very
    // many small loops). Every row below the group opens either way, and
    // the last rows show where they stand.
    void starOpensEveryRowOfAVeryLargeGroup_data() {
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("each");    // levels of every set but the second
        QTest::addColumn<int>("levels");  // levels of the second
        QTest::newRow("many sets of many levels") << 300 << 400 << 400;
        QTest::newRow("a set of very many levels") << 3 << 1 << 150000;
    }
    void starOpensEveryRowOfAVeryLargeGroup() {
        QFETCH(int, sets);
        QFETCH(int, each);
        QFETCH(int, levels);
        Harness h;
        ManyLevels big;
        big.sets = sets;
        big.each = each;
        big.levels = levels;
        QTreeView* tree = openWithTrees(h, big).headerTree();
        const QModelIndex group = rowLabelled(tree, QStringLiteral("GS  Group"));
        QVERIFY(group.isValid());
        tree->setFocus();
        tree->setCurrentIndex(group);
        QTest::keyClick(tree, Qt::Key_Asterisk);

        int open = 0;
        for (const QModelIndex& row : rowsBelow(tree->model(), group)) {
            if (childCount(row) == 0) continue;
            QVERIFY2(tree->isExpanded(row), qPrintable(label(row)));
            ++open;
        }
        QCOMPARE(open, sets + (sets - 1) * each + levels);  // the sets and their levels
        const QModelIndex lastSet = rowLabelled(tree, QStringLiteral("ST  Set ") + QString::number(sets));
        const QModelIndex lastClaim = child(child(lastSet, each - 1), 0);
        QCOMPARE(label(lastClaim), QStringLiteral("CLM  Claim ") + QString::number(each - 1));
        tree->scrollTo(lastClaim);
        QVERIFY(tree->visualRect(lastClaim).isValid());
        const QModelIndex bigClaim = child(child(rowLabelled(tree, QStringLiteral("ST  Set 2")), levels - 1), 0);
        tree->scrollTo(bigClaim);
        QVERIFY(tree->visualRect(bigClaim).isValid());
        QCOMPARE(label(tree->indexBelow(bigClaim)), QStringLiteral("SE  Trailer"));
    }

    // Up and Down in the header tree select a node as a click does: it
    // turns bold and the transaction tree shows what lies below it.
    void upAndDownSelectAsAClickDoes() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), &fillSampleNodes);
        w.openPath(fixture("837p_small.x12"));
        QTreeView* tree = w.headerTree();
        const QModelIndex isa = topRow(tree, 0);
        const QModelIndex gs = child(isa, 0);
        const QModelIndex st = child(gs, 0);
        tree->setFocus();
        tree->setCurrentIndex(isa);
        QCOMPARE(w.transactionTree()->topLevelItemCount(), 0);

        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentIndex(), gs);
        QVERIFY(isBold(gs));
        QCOMPARE(w.transactionTree()->topLevelItemCount(), 1);
        QCOMPARE(frmVELMORA::itemKey(w.transactionTree()->topLevelItem(0)), frmVELMORA::itemKey(gs));

        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentIndex(), st);
        QVERIFY(isBold(st));
        QVERIFY(!isBold(gs));
        QCOMPARE(frmVELMORA::itemKey(w.transactionTree()->topLevelItem(0)), frmVELMORA::itemKey(st));
        QVERIFY(w.transactionTree()->topLevelItem(0)->childCount() > 0);

        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->currentIndex(), gs);
        QVERIFY(isBold(gs) && !isBold(st));
        QCOMPARE(frmVELMORA::itemKey(w.transactionTree()->topLevelItem(0)), frmVELMORA::itemKey(gs));
    }

    // The file panel marks the file on screen: after File Open, and after
    // Cancel in the save question when another file was chosen in it.
    void theFilePanelMarksTheFileOnScreen() {
        Detail d;
        const QString other = writeFile(d.h, "other.837", joined(kSegments));
        QTRY_COMPARE(markedFile(*d.w), QStringLiteral("claims.837"));

        d.h.dialog.answer = other;
        d.act("mnuOPEN")->trigger();
        QCOMPARE(d.w->fileName(), std::string("other.837"));
        QTRY_COMPARE(markedFile(*d.w), QStringLiteral("other.837"));

        // A change, then the other file chosen in the panel and Cancel.
        d.page->grdSEGMENT_Click(9);
        d.page->editor()->setText(QStringLiteral("N3*1 NEW ST~"));
        d.page->closeEditor();
        int asked = 0;
        d.page->setDialogRunner(cancelTheQuestion(asked));
        auto* files = qobject_cast<QFileSystemModel*>(d.w->fileList()->model());
        d.w->fileList()->setCurrentIndex(files->index(d.path));
        d.w->filBOX_Click();
        QCOMPARE(markedFile(*d.w), QStringLiteral("claims.837"));
        d.w->selectButton()->click();
        QCOMPARE(asked, 1);
        QCOMPARE(d.w->fileName(), std::string("other.837"));
        QCOMPARE(markedFile(*d.w), QStringLiteral("other.837"));

        // A file that cannot be read leaves the mark on the file on screen.
        d.page->setDialogRunner([](QDialog& dialog) {
            qobject_cast<QMessageBox*>(&dialog)->button(QMessageBox::Discard)->click();
        });
        d.h.dialog.answer = d.h.dir.filePath(QStringLiteral("gone.837"));
        d.act("mnuOPEN")->trigger();
        QCOMPARE(d.w->fileName(), std::string("other.837"));
        QCOMPARE(markedFile(*d.w), QStringLiteral("other.837"));

        // After File Close nothing is marked.
        d.act("mnuCLOSE")->trigger();
        QCOMPARE(markedFile(*d.w), QString());
    }

    // A caption wider than the header tree, with its error mark, shows
    // whole: the tree scrolls sideways instead of cutting it.
    void aLongCaptionScrollsSideways() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        const std::string longName(160, 'W');
        frmVELMORA& w = h.start(QString(), [&](ParseContext& ctx, const std::string&, colRecordNodes& n) {
            ctx.delims = Delimiters{'*', ':', '~'};
            auto& isa = n.Add("ISA*~", "ISA  Interchange", "", 1, "ISA", 0, kNone, "", "L_ISA");
            auto& gs = n.Add("GS*~", "GS  Group", isa.Key(), 2, "GS", 4, kNone, "", "L_GS");
            n.Add("ST*837*1~", "ST  " + longName, gs.Key(), 3, "ST", 4, -2, "Errors Detected", "H_TS");
            RoadResult r;
            r.parsed = true;
            return r;
        });
        w.resize(w.minimumSize());
        w.openPath(fixture("837p_small.x12"));
        QCoreApplication::processEvents();
        QTreeView* tree = w.headerTree();
        const QModelIndex st = child(child(topRow(tree, 0), 0), 0);
        QVERIFY(label(st).endsWith(QLatin1String("<<Errors Detected>>")));
        QVERIFY(tree->horizontalScrollBar()->maximum() > 0);
        QVERIFY(tree->horizontalScrollBar()->isVisible());
        QVERIFY(shownWhole(tree, st));
        QVERIFY(shownWhole(tree, topRow(tree, 0)));
    }

    // In the room a 1024 x 768 screen leaves the window (a title bar and a
    // panel taken), with the file panel shown, Insert Segment Range's message
    // shows whole: the count and what it left out, wrapped at the message
    // list's width onto the lines it needs, all of them in sight, and again
    // at the width of a narrower window; so too after a Replace All listed
    // more segments than the list wraps. Lines past those that wrap show a
    // line a row.
    void insertSegmentRangeSaysItWholeAt1024x768_data() {
        QTest::addColumn<int>("replaced");  // segments a Replace All listed before
        QTest::newRow("a short list") << 0;
        QTest::newRow("after a Replace All of more lines than wrap") << ui::MessageListView::kWrappedLines + 500;
    }
    void insertSegmentRangeSaysItWholeAt1024x768() {
        QFETCH(int, replaced);
        Detail d(replaced > 0 ? interchangeOf(replaced + 6) : joined(kSegments));
        d.w->resize(1024, 768 - 36 - 32);
        if (replaced > 0) {
            d.page->setDialogRunner(searchFor(QStringLiteral("REF*87*"), QStringLiteral("REF*88*"), false, {}, true));
            d.page->mnuFIND_Click();
            QCOMPARE(d.page->messages().size(), replaced + 1);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("NTE*ADD*ONE~NTE*ADD*TWO~NTE*ADD*") +
                                              QString(100, QLatin1Char('X')));
        d.page->setDialogRunner([](QDialog& dlg) {
            type(dlg, "tbxINDEX", QStringLiteral("5"));
            click(dlg, "tbcOK");
        });
        d.page->mnuInsertSegRange_Click();
        const QStringList said = {QStringLiteral("Data Stream inserted at Segment #: 5"),
                                  QStringLiteral("2 Segments inserted.  Left out, as no segment terminator follows it: "
                                                 "NTE*ADD*") + QString(52, QLatin1Char('X')) + QStringLiteral("...")};
        QCOMPARE(d.page->messages().mid(0, said.size()), said);
        QCOMPARE(d.page->messages().size(), said.size() + (replaced > 0 ? replaced + 1 : 0));
        QListView* list = d.page->messageList();
        list->scrollToTop();
        QCoreApplication::processEvents();
        QVERIFY(list->isVisible());
        const QFontMetrics metrics(list->font());
        // As tall as the text wrapped at the row's width needs, even
        // breaking anywhere, and in sight whole: empty, else what is cut.
        const auto cut = [&](int row) {
            const QRect shown = list->visualRect(list->model()->index(row, 0));
            const int needed = metrics.boundingRect(QRect(0, 0, shown.width() - 4, INT_MAX),
                                                    Qt::TextWordWrap | Qt::TextWrapAnywhere, said[row]).height();
            if (shown.height() >= needed && list->viewport()->rect().contains(shown)) return QString();
            return QStringLiteral("row %1: %2 x %3 at %4, %5 high needed, viewport %6 x %7")
                .arg(row).arg(shown.width()).arg(shown.height()).arg(shown.y()).arg(needed)
                .arg(list->viewport()->width()).arg(list->viewport()->height());
        };
        for (int row = 0; row < said.size(); ++row) {
            QVERIFY2(cut(row).isEmpty(), qPrintable(cut(row)));
            QCOMPARE(list->visualRect(list->model()->index(row, 0)).height() / metrics.lineSpacing() > 1, row == 1);
        }
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        // Lines past those that wrap: a line a row, as tall as the first,
        // the lines ahead of them wrapped still.
        auto* messages = static_cast<ui::MessageListModel*>(list->model());
        messages->append(std::vector<std::string>(ui::MessageListView::kWrappedLines, said[1].toStdString()));
        QCoreApplication::processEvents();
        const int last = messages->rowCount() - 1;
        QCOMPARE(list->visualRect(messages->index(last, 0)).height(), list->visualRect(messages->index(0, 0)).height());
        QVERIFY(list->visualRect(messages->index(1, 0)).height() > list->visualRect(messages->index(0, 0)).height());
        // A narrower window: the message wraps anew at the list's new width.
        const int wide = list->viewport()->width();
        d.w->resize(900, d.w->height());
        QTRY_VERIFY(list->viewport()->width() < wide && cut(1).isEmpty());
    }

    // At the smallest window size the status line and the captions of the
    // Segment Detail buttons show whole; with nothing selected the element
    // grid shows no empty coloured cells.
    void theSmallestWindowCutsNoCaption() {
        Detail d;
        d.w->resize(d.w->minimumSize());
        QCoreApplication::processEvents();
        QCOMPARE(d.w->size(), d.w->minimumSize());
        for (const char* name : {"tbcUCASE", "tbcCPYDTA", "tbcUPDATE", "tbcINSERT0", "tbcINSERT1", "tbcINSERT2"}) {
            auto* b = d.w->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(b->isVisible(), name);
            QVERIFY2(captionFits(b), qPrintable(QStringLiteral("%1: %2 wide").arg(QLatin1String(name)).arg(b->width())));
        }
        QVERIFY(tabCaptionsWhole(d.w->detailTabs()));
        // The status line is longer than the window is wide: it takes more lines, all of them shown.
        ui::StatusLine* status = d.w->statusBox();
        QVERIFY(status->text().contains(QLatin1String("Parsed Records: 12")));
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) > status->viewport()->width());
        QVERIFY(status->document()->size().height() <= status->viewport()->height());
    }

    // At its first size the window lies whole on a small screen (the test
    // platform's is 800 x 600), frame included; at its smallest it fits a
    // screen of 768 lines with room for a title bar and a panel, its tab
    // captions whole.
    void theWindowStartsWholeOnItsScreen() {
        Harness h;
        h.writeSetting("BuildGrid", QStringLiteral("True"));
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect frame = w.frameGeometry();
        QVERIFY2(w.screen()->availableGeometry().contains(frame),
                 qPrintable(QStringLiteral("%1 x %2 at %3, %4").arg(frame.width()).arg(frame.height())
                                .arg(frame.x()).arg(frame.y())));
        QVERIFY(w.minimumSize().height() + 36 + 8 + 32 <= 768);
        // At the smallest size every tab caption shows whole.
        w.resize(w.minimumSize());
        QCoreApplication::processEvents();
        QVERIFY(tabCaptionsWhole(w.detailTabs()));
        QVERIFY(tabCaptionsWhole(w.headerTabs()->tabBar()));
    }

    void theElementGridShowsNoEmptyCellsWhenNothingIsChosen() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), &fillSampleNodes);
        QTableWidget* grid = w.elementGrid();
        QCOMPARE(grid->columnCount(), 0);  // at start
        w.openPath(fixture("837p_small.x12"));
        auto filledCells = [grid] {
            int cells = 0;
            for (int c = 0; c < grid->columnCount(); ++c) cells += grid->item(0, c) ? 1 : 0;
            return cells;
        };
        QCOMPARE(grid->columnCount(), 0);
        // A segment clicked fills it; File Close empties it again.
        const QModelIndex st = child(child(topRow(w.headerTree(), 0), 0), 0);
        w.trvHEADER_NodeClick(st);
        w.trvTRANSACTION_NodeClick(w.transactionTree()->topLevelItem(0));
        QVERIFY(filledCells() > 2);
        w.action("mnuCLOSE")->trigger();
        QCOMPARE(grid->columnCount(), 0);
    }

    void theCopyRangeDialogShowsItsWholeTitle() {
        RecordingNotifier notes;
        ui::frmCOPY_SEG_RANGE dialog(notes);
        dialog.show();
        QFont title = QApplication::font("QMdiSubWindowTitleBar");
        title.setBold(true);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Copy Segment Range to Clipboard"));
        // The title text and the window's icon and buttons beside it.
        QVERIFY(dialog.width() >= QFontMetrics(title).horizontalAdvance(dialog.windowTitle()) + 100);
    }
};

VELMORA_REGISTER_TEST(WindowInUseTest)

#include "window_in_use_test.moc"
