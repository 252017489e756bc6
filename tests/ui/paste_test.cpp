// Pastes beyond the Segment Detail tab's own boxes, through the one reader:
// the name box of Qt's file dialogs (File > Open, Export into Line Text
// File), and what a paste brings into a box that already holds much.
#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <QtTest>
#include <new>

#include "harness.h"
#include "segment_detail_support.h"
#include "tests_registry.h"
#include "ui/qt_services.h"
#include "ui/segment_detail/clipboard_paste.h"

using namespace velmora;
using namespace velmora::test;

namespace {
// How a paste reaches a file dialog's name box.
enum class NameBoxPaste { Keys, Menu, KeysOverCompleterList };

// Pastes into the name box of a file dialog as a user would, and answers
// the box's text before and after.
std::pair<QString, QString> pasteIntoNameBox(QDialog& dialog, NameBoxPaste how) {
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) return {QStringLiteral("the dialog is not active"), QString()};
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) return {QStringLiteral("no name box"), QString()};
    name->setFocus();
    // A name a file of the folder begins with: the completer lists that file
    // (once the dialog has read the folder).
    QAbstractItemView* list = name->completer() ? name->completer()->popup() : nullptr;
    for (int i = 0; i < 30; ++i) {
        name->clear();
        QTest::keyClicks(name, QStringLiteral("cl"));
        if (how != NameBoxPaste::KeysOverCompleterList || QTest::qWaitFor([list] { return list && list->isVisible(); }, 100))
            break;
    }
    const QString before = name->text();
    switch (how) {
        case NameBoxPaste::Keys:
            QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
            break;
        case NameBoxPaste::Menu: {
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, name->rect().center(),
                                      name->mapToGlobal(name->rect().center()));
            QApplication::sendEvent(name, &menuKey);
            auto* menu = name->findChild<QMenu*>();
            if (!menu) return {before, QStringLiteral("no context menu")};
            menu->findChild<QAction*>(QStringLiteral("edit-paste"))->trigger();
            menu->close();
            break;
        }
        case NameBoxPaste::KeysOverCompleterList:
            if (!list || !list->isVisible()) return {before, QStringLiteral("no completer list")};
            QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
            break;
    }
    return {before, name->text()};
}
}  // namespace

class PasteTest : public QObject {
    Q_OBJECT
private slots:
    // A paste into a box of Qt's file dialogs reads the clipboard through
    // the one reader: a read that fails says so over the dialog and changes
    // nothing (the name, the file shown, the files on disk), and a megabyte
    // puts no more than a paste's bound into the name.
    void aPasteIntoAFileDialogsNameBoxGoesThroughTheReader_data() {
        QTest::addColumn<bool>("open");  // File > Open, else Export into Line Text File
        QTest::addColumn<int>("how");
        QTest::newRow("File > Open, the paste keys") << true << int(NameBoxPaste::Keys);
        QTest::newRow("File > Open, Paste in the name box's menu") << true << int(NameBoxPaste::Menu);
        QTest::newRow("File > Open, the paste keys over the completer's list")
            << true << int(NameBoxPaste::KeysOverCompleterList);
        QTest::newRow("Export into Line Text File, the paste keys") << false << int(NameBoxPaste::Keys);
        QTest::newRow("Export into Line Text File, the paste keys over the completer's list")
            << false << int(NameBoxPaste::KeysOverCompleterList);
    }
    void aPasteIntoAFileDialogsNameBoxGoesThroughTheReader() {
        QFETCH(bool, open);
        QFETCH(int, how);
        Detail d;
        const QString couldNot = QStringLiteral("Could not insert the Data Stream from the clipboard.");
        QString block;
        for (int i = 0; block.size() < (1 << 20); ++i) block += QString::number(i) + QLatin1Char('.');
        int reads = 0;
        bool fails = true;
        d.page->setClipboardReader([&](QClipboard::Mode) -> QString {
            ++reads;
            if (fails) throw std::bad_alloc();
            return block;
        });
        std::vector<std::pair<QString, QString>> seen;  // the name before and after, a failed read then a megabyte
        ui::DialogRunner run = [&](QDialog& dialog) {
            for (const bool failing : {true, false}) {
                fails = failing;
                seen.push_back(pasteIntoNameBox(dialog, NameBoxPaste(how)));
            }
            dialog.reject();
        };
        const QStringList files = QDir(d.h.dir.path()).entryList(QDir::Files);
        ui::QtOpenFileDialog openBox(run);
        ui::QtSaveFileDialog saveBox(run);
        if (open) {
            d.h.dialog.instead = &openBox;
            d.w->mnuOPEN_Click();
        } else {
            d.page->setSaveFileDialog(&saveBox);
            d.page->mnuEXPORT_TEXT_FILE_Click();
        }
        QCOMPARE(int(seen.size()), 2);
        const auto& [before, afterFailed] = seen[0];
        QCOMPARE(afterFailed, before);
        QCOMPARE(reads, 2);
        const auto& [again, afterBlock] = seen[1];
        QCOMPARE(afterBlock, again + block.left(ui::ClipboardPaste::kBoxChars));
        // Said over the dialog, where the message list may not show.
        QCOMPARE(int(d.h.notes.messages.size()), 2);
        QCOMPARE(QString::fromStdString(d.h.notes.messages[0].text), couldNot);
        QVERIFY(QString::fromStdString(d.h.notes.messages[1].text)
                    .startsWith(QStringLiteral("Pasted %1 of %2 characters: the box takes at most %1 from a paste.")
                                    .arg(ui::ClipboardPaste::kBoxChars)
                                    .arg(block.size())));
        QVERIFY(!d.page->messages().contains(couldNot));
        QCOMPARE(d.w->fileName(), std::string("claims.837"));
        QCOMPARE(QDir(d.h.dir.path()).entryList(QDir::Files), files);
        QVERIFY(!d.page->hasUnsavedChanges());
        QVERIFY(d.w->isVisible());
    }

    // A clipboard whose owner answers nothing, read by the system's reader
    // from a file dialog's name box: the owner is asked once, the message
    // shows over the dialog, and the name stays as it was.
    void aSilentOwnerIsAskedOnceFromAFileDialogsNameBox() {
        Detail d;
        int asked = 0;
        // An owner that names nothing it offers, after a wait.
        class Silent : public QMimeData {
        public:
            explicit Silent(int& asked) : asked_(asked) {}
            QStringList formats() const override {
                ++asked_;
                QThread::msleep(ui::kUnansweredAfter.count() + 100);
                return {};
            }
            bool hasFormat(const QString& type) const override { return formats().contains(type); }

        private:
            int& asked_;
        };
        QGuiApplication::clipboard()->setMimeData(new Silent(asked));
        std::pair<QString, QString> seen;
        ui::QtOpenFileDialog openBox([&](QDialog& dialog) {
            seen = pasteIntoNameBox(dialog, NameBoxPaste::Keys);
            dialog.reject();
        });
        d.h.dialog.instead = &openBox;
        d.w->mnuOPEN_Click();
        QGuiApplication::clipboard()->clear();
        QCOMPARE(asked, 1);
        QCOMPARE(seen.second, seen.first);
        QCOMPARE(int(d.h.notes.messages.size()), 1);
        QCOMPARE(QString::fromStdString(d.h.notes.messages[0].text),
                 QStringLiteral("Could not insert the Data Stream from the clipboard."));
        QCOMPARE(d.w->fileName(), std::string("claims.837"));
    }

    // What a paste brings is bounded, not what the box holds with it: a
    // short paste goes whole into the editor on a segment far longer than
    // the bound; a longer one gives the bound and says what it left out; a
    // box whose own limit leaves less room takes up to that.
    void aPasteIsBoundedByWhatItBrings_data() {
        QTest::addColumn<bool>("editor");       // the row editor, else the element separator's box
        QTest::addColumn<int>("held");          // characters the box holds before
        QTest::addColumn<int>("limit");         // the box's own limit (0: its own)
        QTest::addColumn<int>("brought");       // characters the clipboard holds
        QTest::addColumn<int>("taken");
        const int bound = int(ui::ClipboardPaste::kBoxChars);
        QTest::newRow("3 into a segment of 10,000") << true << 10'000 << 0 << 3 << 3;
        QTest::newRow("the bound into a segment of 10,000") << true << 10'000 << 0 << bound << bound;
        QTest::newRow("past the bound into a segment of 10,000") << true << 10'000 << 0 << bound + 9 << bound;
        QTest::newRow("3 into a segment of 60,000 (a stretch of it shown)") << true << 60'000 << 0 << 3 << 3;
        QTest::newRow("a box with room for 2") << false << 2 << 4 << 5 << 2;
        QTest::newRow("a box with no room") << false << 4 << 4 << 5 << 0;
    }
    void aPasteIsBoundedByWhatItBrings() {
        QFETCH(bool, editor);
        QFETCH(int, held);
        QFETCH(int, limit);
        QFETCH(int, brought);
        QFETCH(int, taken);
        QByteArray segment("NTE*");
        while (segment.size() < held - 1) segment += "ABCDEFGHI*";
        segment = segment.left(held - 1) + '~';
        Detail d(kIsa + segment + kSegments[11]);
        QLineEdit* box = d.page->fieldSeparatorBox();
        if (editor) {
            d.page->grdSEGMENT_Click(2);
            box = d.page->editor();
        } else {
            box->setMaxLength(limit);
            box->setText(QString::fromLatin1(segment.left(held)));
        }
        box->setCursorPosition(2);
        const QString before = box->text();
        QString clip;
        for (int i = 0; clip.size() < brought; ++i) clip += QChar(u'a' + i % 26);
        d.page->setClipboardReader([&clip](QClipboard::Mode) { return clip; });
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), before.left(2) + clip.left(taken) + before.mid(2));
        QCOMPARE(box->cursorPosition(), 2 + taken);
        if (editor) {
            QByteArray edited = segment;
            QCOMPARE(d.seg(2), edited.insert(2, clip.left(taken).toLatin1()).toStdString());
        }
        const QString said = d.page->messages().value(0);
        if (taken == brought) QVERIFY2(!said.startsWith(QStringLiteral("Pasted")), qPrintable(said));
        else
            QVERIFY2(said.startsWith(QStringLiteral("Pasted %1 of %2 characters: the box takes at most %1 from a paste.")
                                         .arg(taken)
                                         .arg(brought)),
                     qPrintable(said));
    }

    // A paste is a step of its own to undo, in the row editor as in any
    // other box: what was typed before it stays, what is typed after it is
    // a step again, and a selection the paste replaced comes back.
    void aPasteIsAnUndoStepOfItsOwn_data() {
        QTest::addColumn<bool>("editor");  // the row editor, else the Find dialog's text box
        QTest::addColumn<bool>("select");  // the paste replaces the two characters typed last
        QTest::addColumn<QString>("after");  // typed after the paste
        for (const bool editor : {true, false}) {
            const char* const where = editor ? "the row editor" : "the Find dialog's text box";
            QTest::newRow(qPrintable(QStringLiteral("%1: typed, then pasted").arg(where))) << editor << false << QString();
            QTest::newRow(qPrintable(QStringLiteral("%1: typed, pasted over a selection").arg(where)))
                << editor << true << QString();
            QTest::newRow(qPrintable(QStringLiteral("%1: typed, pasted, typed").arg(where)))
                << editor << false << QStringLiteral("CD");
        }
    }
    void aPasteIsAnUndoStepOfItsOwn() {
        QFETCH(bool, editor);
        QFETCH(bool, select);
        QFETCH(QString, after);
        Detail d;
        d.page->setClipboardReader([](QClipboard::Mode) { return QStringLiteral("PASTE"); });
        QStringList seen;  // the box's text after each step back
        QString original, typed;
        int at = 0;  // where "AB" goes: before the segment's terminator in the editor
        const auto steps = [&](QLineEdit* box) {
            original = box->text();
            at = int(original.size()) - (editor ? 1 : 0);
            box->setFocus();
            box->setCursorPosition(at);
            QTest::keyClicks(box, QStringLiteral("AB"));
            typed = box->text();
            for (int i = 0; select && i < 2; ++i) QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClicks(box, after);
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
                seen << box->text();
            }
        };
        if (editor) {
            d.page->grdSEGMENT_Click(9);
            steps(d.page->editor());
        } else {
            d.page->setDialogRunner([&](QDialog& dialog) {
                steps(dialog.findChild<QLineEdit*>(QStringLiteral("txtSearch")));
                dialog.reject();
            });
            d.page->mnuFIND_Click();
        }
        QCOMPARE(typed, QString(original).insert(at, QStringLiteral("AB")));
        QStringList expected;
        if (!after.isEmpty()) expected << QString(select ? original : typed).insert(at + (select ? 0 : 2), QStringLiteral("PASTE"));
        expected << typed << original;
        while (expected.size() < 3) expected << original;
        QCOMPARE(seen, expected);
        if (editor) QCOMPARE(d.seg(9), original.toStdString());
    }
};

VELMORA_REGISTER_TEST(PasteTest)
#include "paste_test.moc"
