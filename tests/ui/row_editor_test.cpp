// The row editor on segments far longer than any a transaction set holds
// (a file whose terminator is wrong reads as one segment of megabytes): the
// window answers while it is open, every edit lands at its place in the
// whole segment, the save is byte for byte, and the caret box shows whole
// places.
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QStyle>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <time.h>

#include "harness.h"
#include "segment_detail_support.h"
#include "tests_registry.h"
#include "ui/segment_detail/segment_editor.h"

using namespace velmora;
using namespace velmora::test;
using velmora::ui::SegmentEditor;

namespace {
// The longest the window goes without handling its events: a timer asks
// every 10 ms.
class Stillness {
public:
    Stillness() {
        tick_.setInterval(10);
        QObject::connect(&tick_, &QTimer::timeout, [this] { longest_ = std::max(longest_, since_.restart()); });
    }
    void start() {
        longest_ = 0;
        since_.start();
        tick_.start();
    }
    qint64 stop() {
        tick_.stop();
        return std::max(longest_, since_.elapsed());
    }

private:
    QTimer tick_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// A segment of length bytes whose every stretch tells its place: "NTE*"
// then letters, an element separator every 10, and the terminator.
QByteArray longSegment(qsizetype length) {
    QByteArray s("NTE*");
    s.reserve(length);
    for (qsizetype i = s.size(); i < length - 1; ++i) s += i % 10 == 9 ? '*' : char('A' + i % 26);
    s += '~';
    return s;
}

// The file of one long segment between the ISA and the IEA.
QByteArray fileOf(const QByteArray& segment) { return kIsa + segment + kSegments[11]; }

// Moves the caret to a place in the whole segment as keys and clicks get
// there: within the stretch, which follows it.
void caretTo(SegmentEditor* editor, qsizetype place) {
    for (int i = 0; i < 1000 && editor->caret() != place; ++i) {
        const qsizetype in = std::clamp<qsizetype>(place - editor->stretchStart(), 0, editor->text().size());
        editor->setCursorPosition(int(in));
        QCoreApplication::processEvents();
    }
}

// The processor time the window's thread has taken, in milliseconds (what
// the process lets go on threads of its own meanwhile does not count).
double processorMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The processor time each of `keys` presses of key with modifiers takes
// the editor and the page to handle, the paints they ask for left for
// afterwards.
double msPerKey(SegmentEditor* editor, Qt::Key key, Qt::KeyboardModifiers modifiers, int keys) {
    const double start = processorMs();
    for (int i = 0; i < keys; ++i) QTest::keyClick(editor, key, modifiers);
    const double took = processorMs() - start;
    QCoreApplication::processEvents();
    return took / keys;
}

// Whether the box shows its whole text (it scrolls a text wider than it).
bool showsWhole(const QLineEdit* box) {
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    return QFontMetrics(box->font()).horizontalAdvance(box->text()) + 4 <= box->width() - 2 * frame;
}
}  // namespace

class RowEditorTest : public QObject {
    Q_OBJECT
private slots:
    // A segment of 10 MB: the editor opens on the whole of it, the window
    // answering throughout while it stays open (its caret blinking), a key
    // goes in at the caret far into the segment, and Update writes every
    // byte.
    void theWindowAnswersWithTheEditorOnTenMegabytes() {
        const QByteArray segment = longSegment(10'000'000);
        Detail d(fileOf(segment));
        QCOMPARE(d.seg(2).size(), size_t(segment.size()));
        SegmentEditor* editor = d.page->editor();
        Stillness still;
        still.start();
        d.page->grdSEGMENT_Click(2);
        QTest::qWait(1200);  // the caret blinks, the editor and the row paint
        const qint64 open = still.stop();
        QVERIFY(d.page->editorOpen());
        QCOMPARE(editor->length(), segment.size());
        QCOMPARE(editor->bytes(), segment.toStdString());
        // (every paint of the whole text took seconds; the bound leaves room for a busy machine)
        QVERIFY2(open < 1500, qPrintable(QStringLiteral("%1 ms without events").arg(open)));

        const qsizetype place = 30'007;
        caretTo(editor, place);
        QCOMPARE(editor->caret(), place);
        QCOMPARE(editor->text().mid(place - editor->stretchStart(), 3), QString::fromLatin1(segment.mid(place, 3)));
        still.start();
        QTest::keyClicks(editor, QStringLiteral("Z"));
        QTest::qWait(300);
        const qint64 typed = still.stop();
        QVERIFY2(typed < 1500, qPrintable(QStringLiteral("%1 ms without events").arg(typed)));
        QByteArray edited = segment;
        edited.insert(place, 'Z');
        QCOMPARE(d.seg(2), edited.toStdString());
        QCOMPARE(d.page->positionBox()->text(), QStringLiteral("%1/%2").arg(place + 2).arg(edited.size()));
        QVERIFY(showsWhole(d.page->positionBox()));

        d.page->tbcUPDATE_Click();
        QVERIFY(!d.page->hasUnsavedChanges());
        QCOMPARE(fileBytes(d.path), fileOf(edited));
    }

    // Keys that reach past the stretch shown: each edit lands at its place
    // in the whole segment, which keeps every other byte; a selection made
    // across the stretch's edge is kept as the stretch moves.
    void editsAcrossTheStretchKeepEveryByte_data() {
        QTest::addColumn<qsizetype>("place");    // of the caret, in the whole segment
        QTest::addColumn<int>("selectRight");    // Shift+Right this many times first
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("taken");          // characters the key takes away before the caret
        QTest::addColumn<QString>("typed");
        const auto edge = SegmentEditor::kReach * 2 - SegmentEditor::kEdge;  // where the first stretch moves on
        QTest::newRow("a letter far into the segment") << qsizetype(50'000) << 0 << int(Qt::Key_Q) << 0 << QStringLiteral("q");
        QTest::newRow("Backspace far into the segment")
            << qsizetype(50'000) << 0 << int(Qt::Key_Backspace) << 1 << QString();
        QTest::newRow("Delete far into the segment") << qsizetype(50'000) << 0 << int(Qt::Key_Delete) << 0 << QString();
        QTest::newRow("a selection across the first stretch's edge, replaced")
            << qsizetype(edge - 5) << 40 << int(Qt::Key_Q) << 0 << QStringLiteral("q");
        QTest::newRow("a selection to the segment's end, deleted")
            << qsizetype(59'800) << 500 << int(Qt::Key_Delete) << 0 << QString();
    }
    void editsAcrossTheStretchKeepEveryByte() {
        QFETCH(qsizetype, place);
        QFETCH(int, selectRight);
        QFETCH(int, key);
        QFETCH(int, taken);
        QFETCH(QString, typed);
        const QByteArray segment = longSegment(60'000);
        Detail d(fileOf(segment));
        d.page->grdSEGMENT_Click(2);
        SegmentEditor* editor = d.page->editor();
        QVERIFY(editor->text().size() < segment.size());  // a stretch, not the whole
        caretTo(editor, place);
        for (int i = 0; i < selectRight; ++i) QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        const qsizetype selected = std::min<qsizetype>(selectRight, segment.size() - place);
        QCOMPARE(editor->selectedText(), QString::fromLatin1(segment.mid(place, selected)));
        QCOMPARE(editor->caret(), place + selected);
        QTest::keyClick(editor, Qt::Key(key));
        QCoreApplication::processEvents();

        QByteArray edited = segment;
        if (selected > 0) edited.remove(place, selected);
        else if (key == Qt::Key_Delete) edited.remove(place, 1);
        edited.remove(place - taken, taken);
        edited.insert(place - taken, typed.toLatin1());
        // (the last segment keeps the terminator the file ended in)
        if (!edited.endsWith('~')) edited += '~';
        QCOMPARE(d.seg(2), edited.toStdString());
        QCOMPARE(editor->bytes() + (editor->bytes().ends_with('~') ? "" : "~"), edited.toStdString());
        QCOMPARE(editor->caret(), place - taken + typed.size());
        QVERIFY(editor->text().size() <= 2 * SegmentEditor::kWhole);
    }

    // The text stays where it stood in the box when the stretch moves on
    // under the caret, going right or left: the character in the box's
    // middle is the one before, or one a key further.
    void theTextStaysWhereItStoodAsTheStretchMoves_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("going right") << int(Qt::Key_Right);
        QTest::newRow("going left") << int(Qt::Key_Left);
    }
    void theTextStaysWhereItStoodAsTheStretchMoves() {
        QFETCH(int, key);
        const QByteArray segment = longSegment(60'000);
        Detail d(fileOf(segment));
        d.page->grdSEGMENT_Click(2);
        SegmentEditor* editor = d.page->editor();
        caretTo(editor, 30'000);
        // Up to the last place before the stretch moves.
        const qsizetype last = key == Qt::Key_Right ? editor->stretchStart() + editor->text().size() - SegmentEditor::kEdge
                                                    : editor->stretchStart() + SegmentEditor::kEdge;
        caretTo(editor, last);
        const QPoint middle(editor->width() / 2, editor->height() / 2);
        (void)editor->grab();
        const qsizetype from = editor->stretchStart();
        const qsizetype shown = from + editor->cursorPositionAt(middle);
        QTest::keyClick(editor, Qt::Key(key));
        (void)editor->grab();
        QVERIFY(editor->stretchStart() != from);
        const qsizetype now = editor->stretchStart() + editor->cursorPositionAt(middle);
        QVERIFY2(std::abs(now - shown) <= 1, qPrintable(QStringLiteral("%1 then %2").arg(shown).arg(now)));
        QCOMPARE(editor->caret(), last + (key == Qt::Key_Right ? 1 : -1));
    }

    // A selection held on the keys costs each key about what a move of the
    // caret costs, on a segment shown whole and on a stretch of one of
    // megabytes: held keys never fall behind. (Each Shift+Right cost some
    // hundred times a Right, the text laid out anew; the bound leaves room
    // for a busy machine.)
    void aSelectionKeyCostsWhatAMoveCosts_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("10,000 characters, shown whole") << qsizetype(10'000);
        QTest::newRow("10 MB, a stretch shown") << qsizetype(10'000'000);
    }
    void aSelectionKeyCostsWhatAMoveCosts() {
        QFETCH(qsizetype, length);
        Detail d(fileOf(longSegment(length)));
        d.page->grdSEGMENT_Click(2);
        SegmentEditor* editor = d.page->editor();
        const qsizetype place = std::min<qsizetype>(length / 2, 30'000);
        caretTo(editor, place);
        constexpr int kKeys = 150;
        (void)msPerKey(editor, Qt::Key_Right, Qt::NoModifier, 10);  // (the first keys)
        const double moves = msPerKey(editor, Qt::Key_Right, Qt::NoModifier, kKeys);
        const double selects = msPerKey(editor, Qt::Key_Right, Qt::ShiftModifier, kKeys);
        QCOMPARE(editor->selectedText().size(), kKeys);
        QCOMPARE(editor->caret(), place + 10 + 2 * kKeys);
        const double unselects = msPerKey(editor, Qt::Key_Left, Qt::ShiftModifier, kKeys + 5);
        QCOMPARE(editor->selectedText(), QString::fromLatin1(longSegment(length).mid(place + 5 + kKeys, 5)));
        QCOMPARE(editor->caret(), place + 5 + kKeys);
        for (const auto& [what, ms] : {std::pair{"Shift+Right", selects}, std::pair{"Shift+Left", unselects}})
            QVERIFY2(ms < 5 * moves + 0.5,
                     qPrintable(QStringLiteral("%1 ms a %2 against %3 ms a Right").arg(ms).arg(what).arg(moves)));
    }

    // The selection keys the editor moves itself leave the selection where
    // a line edit's own keys leave it, from every place of a segment with
    // words, punctuation and blanks, a selection already made or not.
    void theSelectionKeysSelectAsALineEditDoes() {
        const QString text = QStringLiteral("NM1*41*2*VELMORA  CLINIC*****46*12.3-4 ~");
        Detail d(kIsa + text.toLatin1() + kSegments[11]);
        d.page->grdSEGMENT_Click(2);
        SegmentEditor* editor = d.page->editor();
        QLineEdit plain;
        plain.setText(text);
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Right, Qt::ShiftModifier},
            {Qt::Key_Left, Qt::ShiftModifier},
            {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier},
            {Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier},
            {Qt::Key_Home, Qt::ShiftModifier},
            {Qt::Key_End, Qt::ShiftModifier},
        };
        for (int at = 0; at <= text.size(); ++at) {
            for (const auto& [key, modifiers] : keys) {
                for (const int before : {0, 3}) {  // characters selected to the right first
                    for (QLineEdit* box : {static_cast<QLineEdit*>(editor), &plain}) {
                        box->setCursorPosition(at);
                        for (int i = 0; i < before; ++i) QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
                        QTest::keyClick(box, key, modifiers);
                    }
                    const QString where = QStringLiteral("at %1, %2 selected, key %3 %4")
                                              .arg(at)
                                              .arg(before)
                                              .arg(key)
                                              .arg(int(modifiers));
                    QVERIFY2(editor->cursorPosition() == plain.cursorPosition(), qPrintable(where));
                    QVERIFY2(editor->selectionStart() == plain.selectionStart(), qPrintable(where));
                    QVERIFY2(editor->selectedText() == plain.selectedText(), qPrintable(where));
                }
            }
        }
        QCOMPARE(d.seg(2), text.toStdString());
    }

    // The caret box shows the caret's place and the length whole, however
    // many digits they have.
    void theCaretBoxShowsWholePositions_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<qsizetype>("caret");
        QTest::newRow("8173 of 8192") << qsizetype(8192) << qsizetype(8172);
        QTest::newRow("1 of 1,899,894") << qsizetype(1'899'894) << qsizetype(0);
    }
    void theCaretBoxShowsWholePositions() {
        QFETCH(qsizetype, length);
        QFETCH(qsizetype, caret);
        Detail d(fileOf(longSegment(length)));
        d.page->grdSEGMENT_Click(2);
        caretTo(d.page->editor(), caret);
        QLineEdit* box = d.page->positionBox();
        QCOMPARE(box->text(), QStringLiteral("%1/%2").arg(caret + 1).arg(length));
        QVERIFY2(showsWhole(box), qPrintable(QStringLiteral("%1 px wide").arg(box->width())));
        QVERIFY(box->geometry().left() >= d.page->editor()->geometry().right());
    }
};

VELMORA_REGISTER_TEST(RowEditorTest)
#include "row_editor_test.moc"
