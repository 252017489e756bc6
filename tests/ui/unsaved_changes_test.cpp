// Changes to the segment list are never dropped without a question: the
// list's unsaved state, the caption's mark, and "Save changes to FILE?" with
// Save, Discard and Cancel before every way of leaving the open file.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "print_support.h"
#include "segment_detail_support.h"
#include "tests_registry.h"
#include "ui/qt_services.h"
#include "ui/segment_detail/segment_editor.h"

using namespace velmora;
using namespace velmora::test;
using velmora::ui::frmVELMORA;

namespace {
// Drives the Segment Detail window through edits and through the commands that leave its file, and
// checks what is marked, asked, written and kept. A Rig opens claims.837 with a second file beside
// it and installs a Question as the page's dialog runner, which counts the save questions and
// clicks the chosen button. Two tables hold the commands that may change the list and the paths
// that leave the file, and data-driven tests run each entry on a fresh Rig. The expected file
// contents are built from kSegments, with this text in place of the ninth segment.
const QByteArray kEdited = "N3*1 NEW ST~";  // segment 9, typed in the editor

// Answers the question with one of its buttons; any other dialog goes to
// `other`.
struct Question {
    // Counts only the save question; dialogs handed to `other` are not included, so a test can
    // compare it directly with the number of questions it expects.
    int asked = 0;
    QString text;
    QString title;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    std::function<void(QDialog&)> other;

    ui::DialogRunner runner() {
        // The runner keeps a pointer to this Question, so the Question must stay in place while
        // the page can still show dialogs. In return, a test may change `answer` or `other` later
        // and the next dialog follows it.
        return [this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            if (!box) {
                // A dialog that is no message box fails the test unless the test has prepared a
                // handler for it.
                QVERIFY(other);
                other(d);
                return;
            }
            ++asked;
            // Text and title are copied before the click, so the test can read them once the box
            // is gone.
            text = box->text();
            title = box->windowTitle();
            QCOMPARE(box->standardButtons(), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            box->button(answer)->click();
        };
    }
};

// The Segment Detail window on claims.837, other.837 beside it, and the
// question answered as told.
struct Rig : Detail {
    // The default answer is Cancel, so a question that a test does not expect leaves the file open
    // and shows up in the count.
    explicit Rig(QMessageBox::StandardButton answer = QMessageBox::Cancel) {
        other = h.dir.filePath(QStringLiteral("other.837"));
        QFile f(other);
        f.open(QIODevice::WriteOnly);
        f.write(joined(kSegments));
        f.close();
        question.answer = answer;
        page->setDialogRunner(question.runner());
    }
    void edit() {
        page->grdSEGMENT_Click(9);
        page->editor()->setText(QString::fromLatin1(kEdited));
        page->closeEditor();
    }
    QByteArray editedBytes() const {
        QByteArrayList l = kSegments;
        // Segments are numbered from 1 in the page and from 0 in the list, so segment 9 is element
        // 8.
        l[8] = kEdited;
        return joined(l);
    }
    // The title as the desktop shows it.
    QString shownTitle() const { return w->windowHandle() ? w->windowHandle()->title() : QString(); }
    // Needs both the window's modified flag and a leading star in the native title. This and
    // unmarked() are not opposites: if flag and title disagree, both are false, and a test of
    // either one fails.
    bool marked() const { return w->isWindowModified() && shownTitle().startsWith(QLatin1Char('*')); }
    bool unmarked() const { return !w->isWindowModified() && !shownTitle().startsWith(QLatin1Char('*')); }

    QString other;
    Question question;
};

// A way of leaving the open file, and whether it went on: `opened` counts
// the opens it made itself.
struct LeavingPath {
    const char* name;
    std::function<void(Rig&)> take;
    // Takes the count of opens as an argument because Save adds one through Update, which the
    // caller subtracts first. Paths that end in a closed file or window ignore it.
    std::function<bool(Rig&, int opened)> wentOn;
};

// Used by index from the data rows. Reopening the same file leaves the name unchanged, so that
// entry can be told from a cancelled one only by its count of opens.
const LeavingPath kLeavingPaths[] = {
    {"File Open of another file",
     [](Rig& r) {
         r.h.dialog.answer = r.other;
         r.act("mnuOPEN")->trigger();
     },
     [](Rig& r, int opened) { return opened == 1 && r.w->fileName() == "other.837"; }},
    {"the file list's file",
     [](Rig& r) {
         // What a double click or Select opens.
         r.w->openPath(r.other);
     },
     [](Rig& r, int opened) { return opened == 1 && r.w->fileName() == "other.837"; }},
    {"the same file again", [](Rig& r) { r.w->openPath(r.path); }, [](Rig&, int opened) { return opened == 1; }},
    {"File Close", [](Rig& r) { r.act("mnuCLOSE")->trigger(); },
     [](Rig& r, int) { return r.w->fileName().empty() && r.page->model()->rowCount() == 0; }},
    {"the panel's Close", [](Rig& r) { r.w->findChild<QPushButton*>(QStringLiteral("tbcCLOSE"))->click(); },
     [](Rig& r, int) { return !r.w->isVisible(); }},
    {"File Exit", [](Rig& r) { r.act("mnuEXIT")->trigger(); }, [](Rig& r, int) { return r.h.endCalls == 1; }},
    {"F12", [](Rig& r) { QTest::keyClick(r.page->grid(), Qt::Key_F12); },
     [](Rig& r, int) { return r.h.endCalls == 1; }},
    {"closing the window", [](Rig& r) { r.w->close(); }, [](Rig& r, int) { return !r.w->isVisible(); }},
    {"Build Segment Detail turned on again",
     [](Rig& r) {
         r.act("mnuBuildSegmentDetail")->trigger();  // off: nothing is dropped yet
         r.act("mnuBuildSegmentDetail")->trigger();
     },
     [](Rig& r, int opened) { return opened == 1 && r.w->settings().BuildGrid; }},
    {"Build Treeview Detail turned on", [](Rig& r) { r.act("mnuBuildTreeView")->trigger(); },
     [](Rig& r, int opened) { return opened == 1 && r.w->settings().BuildTreeView; }},
};

// A change to the list, or a command that leaves it as it was.
struct ListCommand {
    const char* name;
    std::function<void(Rig&)> run;
    // The expected unsaved state after the command, starting from a freshly opened file.
    bool changes;
};

const ListCommand kListCommands[] = {
    {"typing", [](Rig& r) { r.edit(); }, true},
    {"an Insert button",
     [](Rig& r) {
         r.page->grdSEGMENT_Click(9);
         r.page->insertButton(0)->click();
     },
     true},
    {"Insert Segment",
     [](Rig& r) {
         r.page->grdSEGMENT_Click(9);
         r.act("mnuINSERT_SEGMENT")->trigger();
     },
     true},
    {"Delete Segment",
     [](Rig& r) {
         r.page->grdSEGMENT_Click(9);
         r.act("mnuDELETE_SEGMENT")->trigger();
     },
     true},
    {"upper case", [](Rig& r) { r.page->tbcUCASE_Click(); }, true},
    {"Insert Segment Range",
     [](Rig& r) {
         // The clipboard and the dialog handler have to be ready before the command is triggered,
         // as it reads the one and shows the other while it runs.
         QGuiApplication::clipboard()->setText(QStringLiteral("LX*1~"));
         r.question.other = [](QDialog& d) {
             type(d, "tbxINDEX", QStringLiteral("3"));
             click(d, "tbcOK");
         };
         r.act("mnuInsertSegRange")->trigger();
     },
     true},
    {"Replace",
     [](Rig& r) {
         r.question.other = searchFor(QStringLiteral("N3"), QStringLiteral("N4"));
         r.page->mnuFIND_Click();
     },
     true},
    {"Replace All",
     [](Rig& r) {
         r.question.other = searchFor(QStringLiteral("NM1"), QStringLiteral("XX"), false, {}, true);
         r.page->mnuFIND_Click();
     },
     true},
    {"opening a row and moving through the rows",
     [](Rig& r) {
         r.page->grdSEGMENT_Click(3);
         QTest::keyClick(r.page->editor(), Qt::Key_Down);
         // Setting the text it already has must not count as a change.
         r.page->editor()->setText(r.page->editor()->text());
         r.page->closeEditor();
     },
     false},
    {"Find", [](Rig& r) {
         r.question.other = searchFor(QStringLiteral("NM1"));
         r.page->mnuFIND_Click();
     },
     false},
    {"Replace All without a hit",
     [](Rig& r) {
         // A replacement that finds nothing leaves every text alone, so the list must stay
         // unmarked although a Replace All ran.
         r.question.other = searchFor(QStringLiteral("QQQ"), QStringLiteral("XX"), false, {}, true);
         r.page->mnuFIND_Click();
     },
     false},
    {"copying", [](Rig& r) { r.page->mnuCopyAllSegs_Click(); }, false},
};
}  // namespace

class UnsavedChangesTest : public QObject {
    Q_OBJECT
private slots:
    void changesMarkTheListAndTheCaption_data() {
        QTest::addColumn<int>("command");
        // The row carries just the index, since the entry holds a std::function; its name becomes
        // the row's tag.
        for (int i = 0; i < int(std::size(kListCommands)); ++i) QTest::newRow(kListCommands[i].name) << i;
    }
    void changesMarkTheListAndTheCaption() {
        QFETCH(int, command);
        const ListCommand& c = kListCommands[command];
        Rig r;
        // Checked before the command as well, so a mark left by the opening itself is not taken
        // for the command's work.
        QVERIFY(!r.page->hasUnsavedChanges());
        QVERIFY(r.unmarked());
        c.run(r);
        QCOMPARE(r.page->hasUnsavedChanges(), c.changes);
        QVERIFY(c.changes ? r.marked() : r.unmarked());
        // Update writes them and clears the mark.
        r.page->tbcUPDATE_Click();
        QVERIFY(!r.page->hasUnsavedChanges());
        QVERIFY(r.unmarked());
        // Update saves without asking, and none of the commands before it may raise the save
        // question either.
        QCOMPARE(r.question.asked, 0);
    }

    // Edits undone back to the text as written leave no change behind: the
    // mark goes and leaving the file asks nothing; while another segment
    // keeps its edit, or after a change of another kind, the mark stays.
    // Written texts are those of the last save.
    void undoingBackToTheWrittenTextTakesTheMarkAway_data() {
        QTest::addColumn<bool>("savedFirst");    // an edit saved before the edits undone
        QTest::addColumn<int>("otherChange");    // 0 none, 1 another segment typed in, 2 upper case
        QTest::newRow("typed, pasted, all undone") << false << 0;
        QTest::newRow("after a save, typed, pasted, all undone") << true << 0;
        QTest::newRow("another segment keeps its edit") << false << 1;
        QTest::newRow("after upper case") << false << 2;
    }
    void undoingBackToTheWrittenTextTakesTheMarkAway() {
        QFETCH(bool, savedFirst);
        QFETCH(int, otherChange);
        Rig r;
        if (savedFirst) {
            r.edit();
            r.page->tbcUPDATE_Click();
            QVERIFY(r.unmarked());
        }
        if (otherChange == 1) {
            // The other segment is changed first and left that way; the undo steps below go to the
            // editor of segment 9 and do not reach it.
            r.page->grdSEGMENT_Click(8);
            QTest::keyClicks(r.page->editor(), QStringLiteral("Q"));
        } else if (otherChange == 2) {
            r.page->tbcUCASE_Click();
        }
        // Ctrl+V gets a fixed text from here, whatever the desktop's clipboard holds.
        r.page->setClipboardReader([](QClipboard::Mode) { return QStringLiteral("PASTE"); });
        r.page->grdSEGMENT_Click(9);
        ui::SegmentEditor* editor = r.page->editor();
        // Taken after the preparations, so it is the saved edit in the second data row and the
        // upper-case text in the fourth.
        const std::string written = r.seg(9);
        QTest::keyClicks(editor, QStringLiteral("AB"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(r.marked());
        // The paste and the typed AB are separate undo steps. The first undo removes PASTE and
        // leaves AB, so the mark must stay; the second removes AB and brings back the written
        // text.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(r.marked());
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(r.seg(9), written);
        // Segment 9 is back in each case; what remains unsaved comes only from the other change.
        const bool left = otherChange != 0;
        QCOMPARE(r.page->hasUnsavedChanges(), left);
        QVERIFY(left ? r.marked() : r.unmarked());
        // Typed back by hand, the same.
        QTest::keyClicks(editor, QStringLiteral("X"));
        QVERIFY(r.marked());
        // Backspace reaches the written text by a new edit, not by undo, so the mark has to follow
        // the text itself and not the undo history.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QVERIFY(left ? r.marked() : r.unmarked());
        r.act("mnuCLOSE")->trigger();
        // Closing confirms the mark from outside: with no change left the file closes unasked,
        // otherwise the question comes once.
        QCOMPARE(r.question.asked, left ? 1 : 0);
    }

    void saveAndAFreshOpenClearTheMark() {
        // Discard lets the open at the end go on, although the list has changes by then.
        Rig r(QMessageBox::Discard);
        r.edit();
        r.act("mnuSAVE")->trigger();
        QVERIFY(r.unmarked());
        QCOMPARE(fileBytes(r.path), r.editedBytes());
        // The saved text is now the one to compare with, so typing it again is no change, though
        // it differs from the file as first opened.
        r.edit();  // the same text: no change
        QVERIFY(r.unmarked());
        r.page->grdSEGMENT_Click(9);
        r.page->editor()->setText(QStringLiteral("N3*2 OTHER ST~"));
        QVERIFY(r.marked());
        r.w->openPath(r.other);
        // A total of one also shows that the Save command asked nothing.
        QCOMPARE(r.question.asked, 1);
        QVERIFY(!r.page->hasUnsavedChanges());
        QVERIFY(r.unmarked());
    }

    // Every way of leaving the file, with each answer, and without changes.
    void everyPathAsksFirst_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<int>("answer");  // 0: no changes, so no question
        const std::pair<const char*, int> answers[] = {
            {"Save", QMessageBox::Save}, {"Discard", QMessageBox::Discard}, {"Cancel", QMessageBox::Cancel},
            {"no changes", 0}};
        // Ten paths with four answers each give 40 rows, tagged for example "F12, Discard".
        for (int p = 0; p < int(std::size(kLeavingPaths)); ++p)
            for (const auto& [name, answer] : answers)
                QTest::addRow("%s, %s", kLeavingPaths[p].name, name) << p << answer;
    }
    void everyPathAsksFirst() {
        QFETCH(int, path);
        QFETCH(int, answer);
        const LeavingPath& p = kLeavingPaths[path];
        // Without changes no question is due; Cancel is set all the same, so an unexpected one
        // stops the path and the count shows it.
        Rig r(answer ? QMessageBox::StandardButton(answer) : QMessageBox::Cancel);
        if (answer) r.edit();
        // Read after the edit, which lives only in the list until it is saved, so these are still
        // the original bytes.
        const QByteArray before = fileBytes(r.path);
        // Attached after the Rig has opened its file, so that first open is not counted.
        QSignalSpy opened(r.w, &frmVELMORA::fileDisplayed);
        p.take(r);
        // The check marks of the two builds always tell their switches.
        QCOMPARE(r.act("mnuBuildSegmentDetail")->isChecked(), r.w->settings().BuildGrid);
        QCOMPARE(r.act("mnuBuildTreeView")->isChecked(), r.w->settings().BuildTreeView);

        if (!answer) {
            QCOMPARE(r.question.asked, 0);
            QVERIFY(p.wentOn(r, int(opened.count())));
            QCOMPARE(fileBytes(r.path), before);
            return;
        }
        QCOMPARE(r.question.asked, 1);
        QCOMPARE(r.question.text, QStringLiteral("Save changes to ") + QDir::toNativeSeparators(r.path) +
                                      QLatin1Char('?'));
        QCOMPARE(r.question.title, ui::programTitle());
        switch (answer) {
            case QMessageBox::Save:
                // Update ran first (one open of its own), then the path went on.
                QCOMPARE(fileBytes(r.path), r.editedBytes());
                // With File Open the signal comes twice, once for Update's own open and once for
                // other.837; 2 - 1 leaves the one open that the path expects.
                QVERIFY(p.wentOn(r, int(opened.count()) - 1));
                break;
            case QMessageBox::Discard:
                QCOMPARE(fileBytes(r.path), before);
                QVERIFY(p.wentOn(r, int(opened.count())));
                break;
            default:
                // Everything as it was.
                QCOMPARE(opened.count(), 0);
                // The same test that proves a path went on must now say no, so each entry is
                // checked in both directions.
                QVERIFY(!p.wentOn(r, 0));
                QCOMPARE(r.w->fileName(), std::string("claims.837"));
                QVERIFY(r.w->isVisible());
                QCOMPARE(r.h.endCalls, 0);
                QCOMPARE(r.seg(9), kEdited.toStdString());
                QVERIFY(r.page->hasUnsavedChanges());
                QVERIFY(r.marked());
                QCOMPARE(fileBytes(r.path), before);
        }
    }

    void aFailedSaveKeepsTheFileOpenWithItsChanges() {
        Rig r(QMessageBox::Save);
        r.edit();
        const QByteArray before = fileBytes(r.path);
        {
            // The block keeps the limit around the four attempts only; the files are read back
            // after it ends.
            FileSizeLimit limit(64);  // the write stops after 64 bytes
            r.w->openPath(r.other);
            r.act("mnuCLOSE")->trigger();
            r.act("mnuEXIT")->trigger();
            // A refused close returns false, which means the window turned down the close event.
            QVERIFY(!r.w->close());
        }
        // Each attempt asks anew, since a failed save leaves the changes in place: four paths,
        // four questions, and below four messages about the failure.
        QCOMPARE(r.question.asked, 4);
        QCOMPARE(fileBytes(r.path), before);
        QCOMPARE(r.w->fileName(), std::string("claims.837"));
        QCOMPARE(r.page->model()->rowCount(), 12);
        QCOMPARE(r.seg(9), kEdited.toStdString());
        QVERIFY(r.page->hasUnsavedChanges());
        QVERIFY(r.marked());
        QCOMPARE(r.h.endCalls, 0);
        QVERIFY(r.w->isVisible());
        QCOMPARE(r.page->messages().count(QStringLiteral("Could not save file")), 4);
    }

    void aListOfEmptyTextsIsNotSavedAndStaysOpen() {
        // Update writes nothing for it: the file is not left either.
        Rig r(QMessageBox::Save);
        for (int i = 0; i < 12; ++i) {
            // The rows move up after each deletion, so deleting segment 1 twelve times empties the
            // list of 12.
            r.page->grdSEGMENT_Click(1);
            r.act("mnuDELETE_SEGMENT")->trigger();
        }
        QCOMPARE(r.count(), 0L);
        r.w->openPath(r.other);
        // Save was the answer, yet nothing could be written, so the open of the other file must
        // not go on and the original bytes must stay.
        QCOMPARE(r.question.asked, 1);
        QCOMPARE(r.w->fileName(), std::string("claims.837"));
        QCOMPARE(fileBytes(r.path), joined(kSegments));
        // The installed runner reads this field at the next question, so no new runner is needed.
        // Discard then leaves the emptied list behind and the other file shows its 12 segments.
        r.question.answer = QMessageBox::Discard;
        r.w->openPath(r.other);
        QCOMPARE(r.w->fileName(), std::string("other.837"));
        QCOMPARE(r.count(), 12L);
    }

    void aFileThatCannotBeOpenedLeavesTheShownOne() {
        // Discarded, but the chosen file is gone: the file shown stays the
        // one that Update writes.
        Rig r(QMessageBox::Discard);
        // Discard alone must not throw the edit away: the list may be replaced only once the new
        // file has really been opened.
        r.edit();
        const QString missing = r.h.dir.filePath(QStringLiteral("gone.837"));
        r.w->openPath(missing);
        QCOMPARE(r.question.asked, 1);
        QCOMPARE(r.lastTitle(), QStringLiteral("File Not Found"));
        QCOMPARE(r.w->fileName(), std::string("claims.837"));
        QCOMPARE(r.seg(9), kEdited.toStdString());
        QVERIFY(r.marked());
        // Update shows which path the window still holds: the edit must land in claims.837, and
        // the missing file must not be created.
        r.page->tbcUPDATE_Click();
        QCOMPARE(fileBytes(r.path), r.editedBytes());
        QVERIFY(!QFile::exists(missing));
    }

    void upgradeAsksBeforeTheUpdaterStarts() {
        PrintRig rig;
        frmVELMORA& w = rig.start(false, true);
        const QString path = rig.h.dir.filePath(QStringLiteral("claims.837"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(joined(kSegments));
        f.close();
        const QString updater = rig.h.dir.filePath(QStringLiteral("KORVEN.exe"));
        QFile u(updater);
        QVERIFY(u.open(QIODevice::WriteOnly));
        // A script that ends at once stands for the updater, and it needs the execute permission
        // set below. The launcher only has to record the start.
        u.write("#!/bin/sh\nexit 0\n");
        u.close();
        QVERIFY(u.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        w.openPath(path);
        auto* page = qobject_cast<ui::SegmentDetailPage*>(w.segmentDetailPage());
        // Starts with Cancel as its answer, which the first Upgrade below relies on.
        Question q;
        page->setDialogRunner(q.runner());
        page->grdSEGMENT_Click(9);
        page->editor()->setText(QString::fromLatin1(kEdited));
        page->closeEditor();

        w.action(QStringLiteral("hlpUPGRADE"))->trigger();
        QCOMPARE(q.asked, 1);
        // After Cancel neither the updater nor the program's end may have happened; asking too
        // late would show here.
        QVERIFY(rig.launcher.started.isEmpty());
        QCOMPARE(rig.h.endCalls, 0);
        q.answer = QMessageBox::Discard;
        w.action(QStringLiteral("hlpUPGRADE"))->trigger();
        // The second question comes because Cancel kept the changes. Discard then lets the updater
        // start and the program end, once each.
        QCOMPARE(q.asked, 2);
        QCOMPARE(rig.launcher.started.size(), 1);
        QCOMPARE(rig.h.endCalls, 1);
        // The discarded edit never reached the file.
        QCOMPARE(fileBytes(path), joined(kSegments));
    }
};

VELMORA_REGISTER_TEST(UnsavedChangesTest)

#include "unsaved_changes_test.moc"
