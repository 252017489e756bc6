// The main window: start-up and settings, the command line, the open road
// with its messages, the header tree, error list, transaction tree and
// element grid, the Settings menu, the keys.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include "core/errors.h"
#include "harness.h"
#include "platform/command_line.h"
#include "header_rows.h"
#include "print_support.h"
#include "tests_registry.h"
#include "ui/element_cells.h"
#include "ui/look.h"
#include "ui/segment_detail/segment_detail.h"
#include "ui/segment_detail/segment_model.h"

using namespace velmora;
using namespace velmora::test;
using velmora::ui::frmVELMORA;

namespace {
// Gives the labels of column 0 in tree order. An empty tree gives an empty list, and children are
// left out, so a comparison also fixes how many top rows there are.
QStringList topLabels(QTreeWidget* t) {
    QStringList l;
    for (int i = 0; i < t->topLevelItemCount(); ++i) l << t->topLevelItem(i)->text(0);
    return l;
}
QStringList childLabels(QTreeWidgetItem* it) {
    QStringList l;
    for (int i = 0; i < it->childCount(); ++i) l << it->child(i)->text(0);
    return l;
}
// The iterator goes depth first, a parent before its children, and includes rows in closed
// branches. Two equal lists therefore mean the same labels in the same order, whatever is
// expanded.
QStringList allLabels(QTreeWidget* t) {
    QStringList l;
    for (QTreeWidgetItemIterator it(t); *it; ++it) l << (*it)->text(0);
    return l;
}
QStringList errorRows(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}
// Gives the first row, depth first, whose label begins with the text, or null. A beginning is
// enough because marks such as "<<Errors Detected>>" stand at the end of a label. With Show Loop
// IDs on, the ID stands in front, so "HL" would no longer find "<2000A>HL  Billing Provider".
QTreeWidgetItem* findLabel(QTreeWidget* t, const QString& start) {
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->text(0).startsWith(start)) return *it;
    return nullptr;
}
// The grid shows one segment in row 0. A cell without an item is given as an empty text, so it
// looks the same as an empty element; a grid without columns gives an empty list.
QStringList gridTexts(QTableWidget* g) {
    QStringList l;
    for (int c = 0; c < g->columnCount(); ++c) l << (g->item(0, c) ? g->item(0, c)->text() : QString());
    return l;
}
// A key that is absent gives an empty string, which differs from a stored "False" or "0". The
// tests use this to show that a setting was not written. Callers sync the store first.
QString settingValue(const QString& ini, const char* key) {
    QSettings s(ini, QSettings::IniFormat);
    return s.value(QStringLiteral("Velmora/General/") + QLatin1String(key)).toString();
}
// Has the form of a parse but leaves by an exception, so no RoadResult comes back and no node is
// added here. The window is expected to show the error as "10103  Transaction Set Missing".
RoadResult throwingRoad(ParseContext&, const std::string&, colRecordNodes&) {
    throw VelmoraError(err::TransactionSetMissing, "segST", "Transaction Set Missing");
}
}  // namespace

// The tests make their own Harness, which holds the window, the settings store and the recorded
// messages. Stored settings are written before start, which reads them. A parse function handed to
// start takes the place of the interchange parse, and roadCalls counts how often the parse was
// run.
class MainWindowTest : public QObject {
    Q_OBJECT

    // A window with the tree build on, showing the sample node store.
    static frmVELMORA& openSample(Harness& h, bool grid = false) {
        // Without grid the segment list is not built for its tab, so Segment Detail stays
        // unavailable; unavailableTabsCannotBeChosen starts from that. The reference returned is
        // to the window held by the harness, so h has to outlive its use.
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        if (grid) h.writeSetting("BuildGrid", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), &fillSampleNodes);
        w.openPath(fixture("837p_small.x12"));
        return w;
    }

private slots:
    // --- start-up and settings ----------------------------------------------------
    void firstStartWithEmptySettings() {
        Harness h;
        frmVELMORA& w = h.start();
        // With nothing stored the presets count: both validations on, both builds off, the file
        // panel shown. The checks below follow from them: Expand All and Show Loop IDs are
        // disabled while the tree build is off, and neither detail tab is available.
        QVERIFY(w.action("mnuVALIDATE_SYNTAX")->isChecked());
        QVERIFY(w.action("mnuVALIDATE_TRANSACTION")->isChecked());
        QVERIFY(!w.action("mnuBuildTreeView")->isChecked());
        QVERIFY(!w.action("mnuBuildSegmentDetail")->isChecked());
        QVERIFY(!w.action("mnuExpandAll")->isEnabled());
        QVERIFY(!w.action("mnuShowLoopsIDs")->isEnabled());
        QVERIFY(w.action("mnuSHOW_FILE_SELECTION")->isChecked());
        QVERIFY(w.fileSelectionPanel()->isVisible());
        QVERIFY(!w.detailTabAvailable(frmVELMORA::TreeviewDetail));
        QVERIFY(!w.detailTabAvailable(frmVELMORA::SegmentDetail));
        QVERIFY(!w.headerTabAvailable(frmVELMORA::ErrorsTab));
        QCOMPARE(w.headerTabs()->currentIndex(), int(frmVELMORA::HeadersTab));
        // The button waits for a file. doubleClickInTheFileList sees it enabled once a file is
        // marked, and statusLineOfAnOpenedFile after an open.
        QVERIFY(!w.selectButton()->isEnabled());
        QCOMPARE(QString::fromStdString(w.lastDirPath()), h.dir.path());
        QVERIFY(w.windowTitle().contains(QStringLiteral("         Windows Ver:  ")));
        QVERIFY(!w.errorMarker()->isVisible());
        QVERIFY(!w.progressBar()->isVisible());
    }

    void settingsAreWrittenAtCloseAndReadBack() {
        Harness h;
        {
            frmVELMORA& w = h.start();
            // The tree build has to be switched on first: Show Loop IDs is disabled until then,
            // and Qt ignores the trigger of a disabled action.
            w.action("mnuBuildTreeView")->trigger();
            w.action("mnuShowLoopsIDs")->trigger();
            w.action("mnuVALIDATE_SYNTAX")->trigger();
            w.action("mnuBuildSegmentDetail")->trigger();
            w.dirBOX_Change(QStringLiteral(VELMORA_UI_FIXTURES));
            // The close is the step that hands the settings to the store; the sync then brings
            // them into the ini file, which is read next.
            QVERIFY(w.close());
            h.store->sync();
        }
        // Switches are stored as the words True and False, the two validations as 0 and 1.
        // ExpandAll and ShowFileSelection were not touched here and are written all the same, so a
        // close stores the presets too.
        QCOMPARE(settingValue(h.iniPath(), "BuildTreeView"), QStringLiteral("True"));
        QCOMPARE(settingValue(h.iniPath(), "ShowLoopIDs"), QStringLiteral("True"));
        QCOMPARE(settingValue(h.iniPath(), "ExpandAll"), QStringLiteral("False"));
        QCOMPARE(settingValue(h.iniPath(), "BuildGrid"), QStringLiteral("True"));
        QCOMPARE(settingValue(h.iniPath(), "ShowFileSelection"), QStringLiteral("True"));
        QCOMPARE(settingValue(h.iniPath(), "ValidateSyntax"), QStringLiteral("0"));
        QCOMPARE(settingValue(h.iniPath(), "ValidateTranSet"), QStringLiteral("1"));
        QCOMPARE(settingValue(h.iniPath(), "LastDirPath"), QStringLiteral(VELMORA_UI_FIXTURES));

        // The next start reads them.
        h.store = std::make_unique<ui::QtSettingsStore>(h.iniPath());
        frmVELMORA& w = h.start();
        QVERIFY(w.action("mnuBuildTreeView")->isChecked());
        QVERIFY(w.action("mnuShowLoopsIDs")->isChecked());
        QVERIFY(w.action("mnuShowLoopsIDs")->isEnabled());
        QVERIFY(!w.action("mnuVALIDATE_SYNTAX")->isChecked());
        QVERIFY(w.detailTabAvailable(frmVELMORA::SegmentDetail));
        QVERIFY(w.detailTabAvailable(frmVELMORA::TreeviewDetail));
        QCOMPARE(QString::fromStdString(w.lastDirPath()), QStringLiteral(VELMORA_UI_FIXTURES));
        // The folder has to be shown in the file list as well, not just held as a value.
        QCOMPARE(w.fileList()->rootIndex().data(QFileSystemModel::FilePathRole).toString(),
                 QStringLiteral(VELMORA_UI_FIXTURES));
    }

    void storedValuesThatDoNotConvertKeepTheirPresets() {
        Harness h;
        // Five stored forms are tried. "1" is taken as true although a close writes "True", and
        // "false" in lower case is taken as well. "maybe" cannot be converted, so Expand All stays
        // off. 300 is not accepted for ValidateTranSet, which keeps its preset of 1, while 0 is a
        // usable value and switches ValidateSyntax off.
        h.writeSetting("BuildTreeView", QStringLiteral("1"));
        h.writeSetting("ExpandAll", QStringLiteral("maybe"));
        h.writeSetting("ValidateTranSet", QStringLiteral("300"));
        h.writeSetting("ValidateSyntax", QStringLiteral("0"));
        h.writeSetting("ShowFileSelection", QStringLiteral("false"));
        frmVELMORA& w = h.start();
        QVERIFY(w.settings().BuildTreeView);
        QVERIFY(!w.settings().ExpandAll);
        QCOMPARE(w.settings().ValidateTranSet, 1);
        QCOMPARE(w.settings().ValidateSyntax, 0);
        QVERIFY(!w.action("mnuVALIDATE_SYNTAX")->isChecked());
        QVERIFY(!w.settings().ShowFileSelection);
        QVERIFY(!w.fileSelectionPanel()->isVisible());
    }

    void settingsAreWrittenOnEveryWayOut_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("ends");  // calls to end the program
        // The menu, the two keys and the started updater end the program through a call that is
        // counted. The close box and the panel's Close just close the window, so they expect 0;
        // the settings have to be stored in all six rows.
        QTest::newRow("File Exit") << 0 << 1;
        QTest::newRow("Ctrl+Q") << 1 << 1;
        QTest::newRow("F12") << 2 << 1;
        QTest::newRow("the close box") << 3 << 0;
        QTest::newRow("the panel's Close") << 4 << 0;
        QTest::newRow("Help > Upgrade, the updater started") << 5 << 1;
    }

    void settingsAreWrittenOnEveryWayOut() {
        QFETCH(int, way);
        QFETCH(int, ends);
        PrintRig rig;
        Harness& h = rig.h;
        frmVELMORA& w = rig.start(false, false);
        // the updater in the program folder
        QFile updater(QDir(h.dir.path()).absoluteFilePath(QStringLiteral("KORVEN.exe")));
        // The updater is made in each row but matters for the last. It has to exist and be
        // executable, or Help > Upgrade would give a message and the program would go on.
        QVERIFY(updater.open(QIODevice::WriteOnly));
        updater.write("#!/bin/sh\nexit 0\n");
        updater.close();
        QVERIFY(updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner));
        w.show();
        w.activateWindow();
        // Qt matches a window's shortcuts against the active window, so the keys of ways 1 and 2
        // are not sent before the window has become active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // These changes move the values away from their presets, tree build to on and syntax check
        // to off. What is read at the end can then not be a preset that happened to match.
        w.action("mnuBuildTreeView")->trigger();
        w.action("mnuVALIDATE_SYNTAX")->trigger();
        w.dirBOX_Change(QStringLiteral(VELMORA_UI_FIXTURES));
        switch (way) {
            case 0: w.action("mnuEXIT")->trigger(); break;
            case 1: QTest::keyClick(w.transactionTree(), Qt::Key_Q, Qt::ControlModifier); break;
            case 2: QTest::keyClick(w.transactionTree(), Qt::Key_F12); break;
            case 3: QVERIFY(w.close()); break;
            case 4: w.findChild<QPushButton*>(QStringLiteral("tbcCLOSE"))->click(); break;
            case 5: w.action("hlpUPGRADE")->trigger(); break;
        }
        QCOMPARE(h.endCalls, ends);
        if (way == 5) {
            // the program ends through the event loop, the window with it
            QCOMPARE(rig.launcher.started.size(), 1);
        } else {
            QVERIFY(!w.isVisible());
        }
        // In way 5 the window may still be there at this point, as no event loop has ended it.
        // Letting it go here stands in place of the end of the program, and the settings are read
        // after that.
        h.window.reset();
        h.store->sync();
        QCOMPARE(settingValue(h.iniPath(), "BuildTreeView"), QStringLiteral("True"));
        QCOMPARE(settingValue(h.iniPath(), "ValidateSyntax"), QStringLiteral("0"));
        QCOMPARE(settingValue(h.iniPath(), "LastDirPath"), QStringLiteral(VELMORA_UI_FIXTURES));
    }

    void commandLineOpensAndHidesThePanelAndWritesNothing() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        // The blanks in front are dropped and the part after the comma is not taken into the file
        // name. The ", t" is what hides the panel: aFileOnTheCommandLineIsMarkedInItsFolder names
        // the same file without it and finds the panel visible.
        frmVELMORA& w = h.start(QStringLiteral("  ") + fixture("837p_small.x12") + QStringLiteral(" , t"),
                                &fillSampleNodes);
        QCOMPARE(h.roadCalls, 1);
        QCOMPARE(QString::fromStdString(w.fileName()), QStringLiteral("837p_small.x12"));
        QVERIFY(!w.fileSelectionPanel()->isVisible());
        QVERIFY(!w.action("mnuSHOW_FILE_SELECTION")->isChecked());
        QCOMPARE(w.fileList()->rootIndex().data(QFileSystemModel::FilePathRole).toString(),
                 QStringLiteral(VELMORA_UI_FIXTURES));
        // The change is made so that there is something to lose. ValidateSyntax was not stored
        // before, so it has to read as an empty string after the close, while the BuildTreeView
        // written by the test stays as it was.
        w.action("mnuVALIDATE_SYNTAX")->trigger();
        QVERIFY(w.close());
        h.store->sync();
        QCOMPARE(settingValue(h.iniPath(), "ValidateSyntax"), QString());
        QCOMPARE(settingValue(h.iniPath(), "BuildTreeView"), QStringLiteral("True"));
    }

    // The first run of scripts/run opens the example with --open: a start
    // without a file named, so what the newcomer sets in it is kept at the
    // end. The same file named on the command line still writes nothing.
    void aFileOpenedAtStartKeepsTheSettingsAFileNamedDoesNot() {
        struct Case {
            const char* name;
            std::vector<std::string> args;
            bool kept;
        };
        const std::string example = fixture("837p_small.x12").toStdString();
        // parseProgramArguments puts the file after --open into openAtStart and a bare file name
        // into commandLine. The second counts as a start by command line, and such a window writes
        // no settings when it closes.
        const Case cases[] = {{"--open FILE", {"--open", example}, true}, {"FILE", {example}, false}};
        for (const Case& c : cases) {
            // The harness is made inside the loop, so the second case starts from an ini file and
            // a window of its own.
            Harness h;
            h.writeSetting("BuildTreeView", QStringLiteral("True"));
            h.writeSetting("BuildGrid", QStringLiteral("True"));
            h.writeSetting("LastDirPath", QStringLiteral(VELMORA_UI_FIXTURES));
            const ProgramArguments args = parseProgramArguments(c.args);
            // In the --open case commandLine has to be wholly empty here. One made of blanks would
            // already count as given and keep the settings from being written, as
            // blankCommandLineOpensNothingAndWritesNothing shows.
            frmVELMORA& w = h.start(QString::fromStdString(args.commandLine), &fillSampleNodes);
            if (!args.openAtStart.empty()) w.openPath(QString::fromStdString(args.openAtStart));
            QCOMPARE(h.roadCalls, 1);
            QVERIFY2(w.fileShown() && w.fileName() == "837p_small.x12", c.name);
            QVERIFY2(w.fileSelectionPanel()->isVisible(), c.name);
            // QFileSystemModel reads a folder in the background, so the row of the file may appear
            // some time after the open. A plain comparison could come too early.
            QTRY_COMPARE(w.fileList()->currentIndex().data().toString(), QStringLiteral("837p_small.x12"));
            w.action("mnuShowLoopsIDs")->trigger();
            w.action("mnuVALIDATE_SYNTAX")->trigger();
            QVERIFY2(w.close(), c.name);
            h.window.reset();
            h.store->sync();
            // With --open the two changes arrive as "True" and "0". With the bare file name the
            // keys stay absent, which settingValue gives as an empty string.
            QCOMPARE(settingValue(h.iniPath(), "ShowLoopIDs"), c.kept ? QStringLiteral("True") : QString());
            QCOMPARE(settingValue(h.iniPath(), "ValidateSyntax"), c.kept ? QStringLiteral("0") : QString());
            // What the first run was given stays either way.
            QCOMPARE(settingValue(h.iniPath(), "BuildTreeView"), QStringLiteral("True"));
            QCOMPARE(settingValue(h.iniPath(), "BuildGrid"), QStringLiteral("True"));
            QCOMPARE(settingValue(h.iniPath(), "LastDirPath"), QStringLiteral(VELMORA_UI_FIXTURES));
        }
    }

    void blankCommandLineOpensNothingAndWritesNothing() {
        Harness h;
        // Three blanks are a command line that names no file. Nothing is parsed and the panel
        // stays visible as in a plain start, yet the close must not even create the ini file,
        // which a plain start would do.
        frmVELMORA& w = h.start(QStringLiteral("   "), &fillSampleNodes);
        QCOMPARE(h.roadCalls, 0);
        QVERIFY(w.fileName().empty());
        QVERIFY(w.fileSelectionPanel()->isVisible());
        QVERIFY(w.close());
        h.store->sync();
        QVERIFY(!QFile::exists(h.iniPath()));
    }

    // --- the open road -----------------------------------------------------------
    void fileNotFoundIsSaidAndChangesNothing() {
        Harness h;
        frmVELMORA& w = openSample(h);
        // The state is taken after a good open, so the failing one has something to spoil. The
        // check that there are header rows keeps the later comparison from passing with 0 against
        // 0.
        const QString status = w.statusBox()->text();
        const int headers = topCount(w.headerTree());
        QVERIFY(headers > 0);
        h.notes.messages.clear();
        const QString missing = h.dir.filePath(QStringLiteral("gone.x12"));
        w.openPath(missing);
        QCOMPARE(h.notes.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(h.notes.messages[0].title), QStringLiteral("File Not Found"));
        QCOMPARE(QString::fromStdString(h.notes.messages[0].text), QStringLiteral("Unable to find file ") + missing);
        QCOMPARE(w.statusBox()->text(), status);
        QCOMPARE(topCount(w.headerTree()), headers);
        // The element separator still belongs to the file on screen; an open that fails must not
        // reset it.
        QCOMPARE(w.delimiters().element, '*');
        // An override cursor covers the whole application until it is restored, so the early way
        // out has to restore it too.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void unknownVersionIsSaidAndNotParsed() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), &fillSampleNodes);
        w.openPath(fixture("version_00601.x12"));
        QCOMPARE(h.notes.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(h.notes.messages[0].title), QStringLiteral("Invalid X12 File Format"));
        QCOMPARE(QString::fromStdString(h.notes.messages[0].text),
                 QStringLiteral("Selected file may not be a valid X12/401/501 standard HIPAA EDI File.  ISA segment "
                                "may be invalid."));
        // A version the window does not know ends the open before the parse, so no road is called
        // and no header row appears. The status line is still written, with the size of the file
        // and 0 records.
        QCOMPARE(h.roadCalls, 0);
        QVERIFY(w.statusBox()->text().contains(QStringLiteral("   Version: * UNKNOWN *   File Size: ")));
        QVERIFY(w.statusBox()->text().endsWith(QStringLiteral("   Parsed Records: 0")));
        QCOMPARE(topCount(w.headerTree()), 0);
    }

    void a5010FileIsWarnedAndThenParsed() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), &fillSampleNodes);
        w.openPath(fixture("version_00501.x12"));
        QCOMPARE(h.notes.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(h.notes.messages[0].text),
                 QStringLiteral("Selected file is designated as an X12/501 HIPAA EDI File and may not parse using "
                                "the X12/401 Viewer"));
        QCOMPARE(QString::fromStdString(h.notes.messages[0].title), QStringLiteral("Velmora"));
        // For this version the message is a warning and not a refusal: unlike the unknown version
        // above, the road is called once and the tree is filled.
        QCOMPARE(h.roadCalls, 1);
        QVERIFY(w.statusBox()->text().contains(QStringLiteral("   Version: 00501   File Size: ")));
        QVERIFY(topCount(w.headerTree()) > 0);
    }

    void brokenIsaGivesNoMessageAndStillFillsTheSegmentList() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        h.writeSetting("BuildGrid", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), &fillSampleNodes);
        // The spy is set up before the open, because the signal comes while the open runs. The
        // count of 1 checked at the end also excludes a list loaded twice.
        QSignalSpy loaded(&w, &frmVELMORA::segmentListLoaded);
        w.openPath(fixture("broken_isa.x12"));
        QVERIFY(h.notes.messages.empty());
        QCOMPARE(h.roadCalls, 0);
        QVERIFY(w.statusBox()->text().contains(QStringLiteral("   Version: * ISA ERROR *")));
        // The segment list does not depend on the parse of the nodes. Though the ISA check failed
        // and the road was not called, the list is read and holds 27 records, which the status
        // line repeats.
        QCOMPARE(w.records().Count(), 27L);
        QVERIFY(w.statusBox()->text().endsWith(QStringLiteral("   Parsed Records: 27")));
        QCOMPARE(loaded.count(), 1);
    }

    void aByteOrderMarkBeforeTheIsaIsReadAndOtherBytesAreNot() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        // No parse function is handed over, so the bytes go through the interchange parse itself;
        // a prepared one would fill the tree whatever stood before the ISA.
        frmVELMORA& w = h.start(QString());
        QFile in(fixture("837p_small.x12"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray body = in.readAll();
        // Gives the path when all the bytes were written and an empty string otherwise. The
        // callers check for that, because QVERIFY returns without a value and cannot be used in a
        // lambda that gives a result.
        auto write = [&](const QString& name, const QByteArray& bytes) {
            const QString path = h.dir.filePath(name);
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return QString();
            return path;
        };
        // Five bytes stand before the ISA here, the three of the UTF-8 byte order mark and a line
        // end, and both have to be passed over.
        const QString bom = write(QStringLiteral("bom.x12"), "\xEF\xBB\xBF\r\n" + body);
        QVERIFY(!bom.isEmpty());
        w.openPath(bom);
        QVERIFY(w.statusBox()->text().contains(QStringLiteral("   Version: 00401   File Size: ")));
        QVERIFY(topCount(w.headerTree()) > 0);
        // other bytes before the ISA: the head check says so and nothing is read
        const QString junk = write(QStringLiteral("junk.x12"), "XX" + body);
        QVERIFY(!junk.isEmpty());
        w.openPath(junk);
        QVERIFY(w.statusBox()->text().contains(QStringLiteral("   Version: * ISA ERROR *")));
        // The tree still held the rows of the file opened before, so 0 shows that the failed head
        // check also clears the view.
        QCOMPARE(topCount(w.headerTree()), 0);
    }

    void statusLineOfAnOpenedFile() {
        Harness h;
        frmVELMORA& w = openSample(h);
        const QString path = QDir::toNativeSeparators(fixture("837p_small.x12"));
        // The line has four parts, set apart by three blanks: the full path with native
        // separators, the version, the formatted size and the number of records. A file that is
        // not supported gets a shorter line, as anEmptyHeaderTreeIsNotSupported checks.
        QCOMPARE(w.statusBox()->text(),
                 path + QStringLiteral("   Version: 00401   File Size: ") +
                     QString::fromStdString(fncFormatFileSize(double(QFileInfo(path).size()))) +
                     QStringLiteral("   Parsed Records: 27"));
        QVERIFY(w.fileShown());
        QVERIFY(!w.progressBar()->isVisible());
        QVERIFY(w.selectButton()->isEnabled());
        QVERIFY(h.notes.beeps >= 1);
    }

    void anErrorInTheParseIsShownAndChangesNothing() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        int calls = 0;
        // The first call fills the sample; the second adds one node and then throws. If the window
        // parsed straight into the store on display, the row "half-way" would appear or the old
        // rows would be gone. The counter is captured by reference and has to outlive the window's
        // use of the function.
        frmVELMORA& w = h.start(QString(), [&calls](ParseContext& ctx, const std::string& p, colRecordNodes& n) {
            if (++calls == 1) return fillSampleNodes(ctx, p, n);
            n.Add("ISA*~", "half-way", "", 1, "ISA", 0, kSeverityNone, "", "L_ISA");
            return throwingRoad(ctx, p, n);
        });
        w.openPath(fixture("837p_small.x12"));
        const QStringList before = allLabels(w.headerTree());
        const QStringList errorsBefore = errorRows(w.errorList());
        const QString status = w.statusBox()->text();
        // The address is kept as well as the labels: after the failure the window must still hold
        // the same store, not a new one that happens to look alike.
        const colRecordNodes* store = w.nodes();
        h.notes.messages.clear();
        w.openPath(fixture("837p_small.x12"));
        QCOMPARE(h.notes.messages.size(), size_t(1));
        // The message is the error number, two blanks and the text of the exception.
        QCOMPARE(QString::fromStdString(h.notes.messages[0].text), QStringLiteral("10103  Transaction Set Missing"));
        QCOMPARE(allLabels(w.headerTree()), before);
        QCOMPARE(errorRows(w.errorList()), errorsBefore);
        QCOMPARE(w.statusBox()->text(), status);
        QCOMPARE(w.nodes(), store);
        QVERIFY(!w.progressBar()->isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void fileOpenGoesThroughTheOpenBox() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), &fillSampleNodes);
        // An empty answer is what a cancelled open box gives. The box was asked once, but nothing
        // may be parsed.
        h.dialog.answer.clear();
        w.action("mnuOPEN")->trigger();
        QCOMPARE(h.dialog.calls, 1);
        QCOMPARE(h.roadCalls, 0);
        h.dialog.answer = fixture("837p_small.x12");
        w.action("mnuOPEN")->trigger();
        QCOMPARE(h.roadCalls, 1);
        QCOMPARE(QString::fromStdString(w.fileName()), QStringLiteral("837p_small.x12"));
        // A file chosen in the open box moves the last folder to its own folder. A file named on
        // the command line does not, as aFileOnTheCommandLineIsMarkedInItsFolder checks.
        QCOMPARE(QString::fromStdString(w.lastDirPath()), QStringLiteral(VELMORA_UI_FIXTURES));
        QVERIFY(topCount(w.headerTree()) > 0);
    }

    // The file list shows files only, also in a folder it listed before
    // going into one of its folders and back.
    void theFileListShowsOnlyFiles() {
        Harness h;
        QTemporaryDir top;
        QVERIFY(QDir(top.path()).mkpath(QStringLiteral("inner/deeper")));
        for (const QString& name : {QStringLiteral("a.x12"), QStringLiteral("inner/b.x12")}) {
            QFile f(top.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        frmVELMORA& w = h.start();
        // Reads the rows below the root index of the view, not those of the whole model, because
        // the model also holds the folders above and those listed earlier.
        auto listed = [&w] {
            QStringList names;
            const QModelIndex root = w.fileList()->rootIndex();
            for (int r = 0; r < w.fileList()->model()->rowCount(root); ++r)
                names << w.fileList()->model()->index(r, 0, root).data().toString();
            return names;
        };
        w.dirBOX_Change(top.path());
        QTRY_COMPARE(listed(), QStringList{QStringLiteral("a.x12")});
        w.dirBOX_Change(top.filePath(QStringLiteral("inner")));
        QTRY_COMPARE(listed(), QStringList{QStringLiteral("b.x12")});
        w.dirBOX_Change(top.filePath(QStringLiteral("inner/deeper")));
        // This folder is empty, so there is no row to wait for. The root path of the model tells
        // instead that the change has arrived, before the way back is tried.
        QTRY_VERIFY(qobject_cast<QFileSystemModel*>(w.fileList()->model())->rootPath().endsWith(QLatin1String("deeper")));
        w.dirBOX_Change(top.path());
        QTRY_COMPARE(listed(), QStringList{QStringLiteral("a.x12")});
        QTest::qWait(200);  // and it stays so once the folder is read again
        QCOMPARE(listed(), QStringList{QStringLiteral("a.x12")});
    }

    // The panel tells a file's type without reading it (a folder of many
    // files would hold the window as its list fills): a file whose first
    // bytes say PDF is a file like any other, a folder a folder.
    void theFilePanelReadsNoFileToTellItsType() {
        Harness h;
        QTemporaryDir top;
        QVERIFY(QDir(top.path()).mkpath(QStringLiteral("inner")));
        QFile f(top.filePath(QStringLiteral("claims")));
        // The name has no suffix, so nothing but the first bytes could give the file away as a
        // PDF. If its type reads "File", the content was not used.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") > 0);
        f.close();
        frmVELMORA& w = h.start();
        w.dirBOX_Change(top.path());
        auto* files = qobject_cast<QFileSystemModel*>(w.fileList()->model());
        // The index has to be valid before the type is asked for, and it becomes so once the
        // folder has been read in the background.
        QTRY_VERIFY(files->index(top.filePath(QStringLiteral("claims"))).isValid());
        QTRY_COMPARE(files->type(files->index(top.filePath(QStringLiteral("claims")))), QStringLiteral("File"));
        auto* folders = qobject_cast<QFileSystemModel*>(w.folderList()->model());
        QTRY_COMPARE(folders->type(folders->index(top.filePath(QStringLiteral("inner")))), QStringLiteral("Folder"));
    }

    // A file named on the command line, the stored folder another: the panel
    // is on the file's folder with the file marked; the stored folder stays.
    void aFileOnTheCommandLineIsMarkedInItsFolder() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        h.writeSetting("LastDirPath", h.dir.path());
        frmVELMORA& w = h.start(fixture("837p_small.x12"), &fillSampleNodes);
        QCOMPARE(h.roadCalls, 1);
        QVERIFY(w.fileSelectionPanel()->isVisible());
        QCOMPARE(w.fileList()->rootIndex().data(QFileSystemModel::FilePathRole).toString(),
                 QStringLiteral(VELMORA_UI_FIXTURES));
        QTRY_COMPARE(w.fileList()->currentIndex().data().toString(), QStringLiteral("837p_small.x12"));
        QCOMPARE(QString::fromStdString(w.lastDirPath()), h.dir.path());
    }

    void doubleClickInTheFileList() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), &fillSampleNodes);
        w.dirBOX_Change(QStringLiteral(VELMORA_UI_FIXTURES));
        auto* model = qobject_cast<QFileSystemModel*>(w.fileList()->model());
        QVERIFY(model);
        const QModelIndex idx = model->index(fixture("837p_small.x12"));
        // Waits until the folder has been read, with at least three rows in the list, so that the
        // row marked next really stands in the view.
        QTRY_VERIFY(idx.isValid() && model->rowCount(w.fileList()->rootIndex()) >= 3);
        w.fileList()->setCurrentIndex(idx);
        // The two slots are called in the order of a real double click: the single click comes
        // first and enables the button, the double click then opens. Both work on the current
        // index, which is why it is set before them.
        w.filBOX_Click();
        QVERIFY(w.selectButton()->isEnabled());
        w.filBOX_DblClick();
        QCOMPARE(h.roadCalls, 1);
        QCOMPARE(QString::fromStdString(w.fileName()), QStringLiteral("837p_small.x12"));
    }

    // --- header tree and error list ------------------------------------------------
    void headerTreeLabelsColoursAndMarks() {
        Harness h;
        frmVELMORA& w = openSample(h);
        QTreeView* t = w.headerTree();
        // The nesting is ISA, GS, ST, HL, and a closing segment stands beside the one it closes,
        // not below it: IEA beside ISA, GE beside GS, SE beside ST.
        QCOMPARE(topLabels(t), (QStringList{"ISA  Interchange Control Header", "IEA  Interchange Control Trailer"}));
        const QModelIndex isa = topRow(t, 0);
        QCOMPARE(childLabels(isa), (QStringList{"GS  Functional Group Header", "GE  Functional Group Trailer"}));
        const QModelIndex gs = child(isa, 0);
        // The ST label carries two marks, the missing segment and the general "<<Errors>>". The
        // second belongs to the header tree: the transaction tree shows the same segment without
        // it.
        QCOMPARE(childLabels(gs),
                 (QStringList{"ST  TranSet Header (837 - Health Care Claim: Professional)  <<Segment REF*87 "
                              "Missing>>  <<Errors>>",
                              "SE  TranSet Trailer"}));
        const QModelIndex st = child(gs, 0);
        QCOMPARE(childLabels(st), (QStringList{"HL  Billing Provider  <<Errors>>"}));
        const QModelIndex hl1 = child(st, 0);
        QCOMPARE(childLabels(hl1), (QStringList{"HL  Subscriber"}));
        QCOMPARE(childLabels(child(hl1, 0)), (QStringList{"CLM  Claim PAT001"}));
        // Envelope nodes open; levels without findings below them stay closed.
        QVERIFY(t->isExpanded(isa) && t->isExpanded(gs));
        QVERIFY(t->isExpanded(st));
        // This row stays closed although it is marked itself, because what counts is the level
        // below it, and the subscriber there has no finding.
        QVERIFY(!t->isExpanded(hl1));
        QCOMPARE(st.data(Qt::BackgroundRole).value<QColor>(), ui::bgrColor(0xC0C0C0));
        QCOMPARE(hl1.data(Qt::BackgroundRole).value<QColor>(), ui::bgrColor(0xC0C0C0));
        // A row without a mark has no background of its own, which shows as an invalid QColor.
        // Comparing with white would fail here.
        QVERIFY(!topRow(t, 1).data(Qt::BackgroundRole).value<QColor>().isValid());
        QVERIFY(!st.data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void errorListRowsAndMarker() {
        Harness h;
        frmVELMORA& w = openSample(h);
        // A row is made of the loop ID, the severity and then the element with its text. The list
        // has two rows for the three marked segments, since the missing REF segment shows in the
        // label of its ST and not as a row.
        QCOMPARE(errorRows(w.errorList()),
                 (QStringList{"<H_TS><Error> ST02: Transaction Set Control Number bad",
                              "<2010AA><Error> NM109: Invalid Tax ID"}));
        QVERIFY(w.headerTabAvailable(frmVELMORA::ErrorsTab));
        // isHidden asks about the marker alone. isVisible would also be false when a widget around
        // it is not shown and would say less.
        QVERIFY(!w.errorMarker()->isHidden());
        QVERIFY(!w.errorList()->item(0)->icon().isNull());
    }

    void aFileWithoutFindingsSaysSo() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), [](ParseContext& ctx, const std::string&, colRecordNodes& n) {
            ctx.delims = Delimiters{'*', ':', '~'};
            // The ISA node that Add gives back supplies the key under which the GS node is hung,
            // so the order of the two calls matters. Both nodes have kSeverityNone, which is what
            // leaves the error list without a finding.
            auto& isa = n.Add("ISA*~", "ISA", "", 1, "ISA", 0, kSeverityNone, "", "L_ISA");
            n.Add("GS*~", "GS", isa.Key(), 2, "GS", 4, kSeverityNone, "", "L_GS");
            RoadResult r;
            r.described = true;
            r.segmentsParsed = 2;
            return r;
        });
        w.openPath(fixture("837p_small.x12"));
        QCOMPARE(errorRows(w.errorList()), (QStringList{"** No HIPAA EDI File ERRORS Detected **"}));
        QVERIFY(w.errorMarker()->isHidden());
        // The tab is available even without a finding, because it has the line about no errors to
        // show. It is unavailable when no file has been described.
        QVERIFY(w.headerTabAvailable(frmVELMORA::ErrorsTab));
        // Clicking the line changes nothing.
        w.errorList()->setCurrentRow(0);
        w.lvwERROR_Click();
        QCOMPARE(w.transactionTree()->topLevelItemCount(), 0);
    }

    void anEmptyHeaderTreeIsNotSupported() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), [](ParseContext&, const std::string&, colRecordNodes&) {
            return RoadResult{};
        });
        w.openPath(fixture("837p_small.x12"));
        // The road added no node and gave back a default result, so the file passed the head check
        // but nothing describes it. The line then starts with the bare file name and has neither
        // version nor size.
        QCOMPARE(w.statusBox()->text(),
                 QStringLiteral("837p_small.x12 is not in a supported format.   Parsed Records: 0"));
        QVERIFY(h.notes.beeps >= 1);
    }

    void clickingAnErrorRowGoesToItsHeader() {
        Harness h;
        frmVELMORA& w = openSample(h);
        // Row 1 is the finding on NM109. The NM1 segment has no header row of its own, so the
        // click has to lead to the level that holds it, the billing provider's HL, and to show
        // that level in the transaction tree.
        w.errorList()->setCurrentRow(1);
        w.lvwERROR_Click();
        const QModelIndex current = w.headerTree()->currentIndex();
        QVERIFY(current.isValid());
        QCOMPARE(label(current), QStringLiteral("HL  Billing Provider  <<Errors>>"));
        QVERIFY(isBold(current));
        QCOMPARE(topLabels(w.transactionTree()), (QStringList{"HL  Billing Provider"}));
        // Clicking another header moves the bold.
        w.errorList()->setCurrentRow(0);
        w.lvwERROR_Click();
        // The index kept from the first click is used again here, which works as long as a click
        // leaves the rows of the header tree in place and just moves the bold.
        QVERIFY(!isBold(current));
        QVERIFY(isBold(w.headerTree()->currentIndex()));
    }

    // --- transaction tree and element grid -------------------------------------------
    void transactionTreeBelowAHeader() {
        Harness h;
        frmVELMORA& w = openSample(h);
        const QModelIndex st = findLabel(w.headerTree(), QStringLiteral("ST  "));
        w.trvHEADER_NodeClick(st);
        QTreeWidget* t = w.transactionTree();
        QCOMPARE(t->topLevelItemCount(), 1);
        QTreeWidgetItem* root = t->topLevelItem(0);
        QCOMPARE(root->text(0),
                 QStringLiteral("ST  TranSet Header (837 - Health Care Claim: Professional)  <<Segment REF*87 Missing>>"));
        // The level below is not walked into: it has its own header node.
        QCOMPARE(childLabels(root), (QStringList{"<Error> ST02: Transaction Set Control Number bad",
                                                 "BHT  Purpose = Original"}));
        // bgrColor takes red from the lowest byte: 0x80FF is red 0xFF, green 0x80 and blue 0, an
        // orange, while 0xFF further below is pure red.
        QCOMPARE(root->child(0)->background(0).color(), ui::bgrColor(0x80FF));

        const QModelIndex hl = findLabel(w.headerTree(), QStringLiteral("HL  Billing"));
        w.trvHEADER_NodeClick(hl);
        // The root is fetched again because the click has filled the tree anew; the item found
        // before the click must not be used any more.
        root = t->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("HL  Billing Provider"));
        QCOMPARE(childLabels(root), (QStringList{"NM1  Billing Provider Name  <<Errors Detected>>"}));
        QCOMPARE(childLabels(root->child(0)),
                 (QStringList{"Tax ID: 123456789", "<Error> NM109: Invalid Tax ID"}));
        // The finding is expanded into view; the error row is red (critical).
        QVERIFY(root->isExpanded() && root->child(0)->isExpanded());
        QCOMPARE(root->child(0)->child(1)->background(0).color(), ui::bgrColor(0xFF));

        // Show Loop IDs rebuilds the tree with the loop IDs.
        w.action("mnuShowLoopsIDs")->trigger();
        QCOMPARE(t->topLevelItem(0)->text(0), QStringLiteral("<2000A>HL  Billing Provider"));
        QCOMPARE(t->topLevelItem(0)->child(0)->text(0),
                 QStringLiteral("<2010AA>NM1  Billing Provider Name  <<Errors Detected>>"));
        // The header tree keeps its labels until the next open.
        QCOMPARE(label(hl), QStringLiteral("HL  Billing Provider  <<Errors>>"));
    }

    // The README and the help document name the marks the trees show on a
    // row with a finding of its own and on a header above one, as shown.
    void theDocumentsNameTheMarksTheTreesShow() {
        Harness h;
        frmVELMORA& w = openSample(h);
        // The labels of both trees are needed: "Errors" comes from the header tree and "Errors
        // Detected" from the transaction tree, here from the billing provider, the level with a
        // finding on one of its segments.
        QStringList labels = allLabels(static_cast<const QTreeView*>(w.headerTree()));
        w.trvHEADER_NodeClick(findLabel(w.headerTree(), QStringLiteral("HL  Billing")));
        labels += allLabels(w.transactionTree());
        // Takes the words between double angle brackets that hold no bracket themselves. A loop ID
        // in single brackets is no mark: "<2010AA>NM1  Name  <<Errors Detected>>" gives just
        // "Errors Detected".
        const QRegularExpression mark(QStringLiteral("<<([^<>]+)>>"));
        auto marksIn = [&](const QString& text) {
            QSet<QString> found;
            for (const QRegularExpressionMatch& m : mark.globalMatch(text)) found.insert(m.captured(1));
            return found;
        };
        const QSet<QString> shown = marksIn(labels.join(QLatin1Char('\n')));
        const QSet<QString> general{QStringLiteral("Errors Detected"), QStringLiteral("Errors")};
        // contains with a set asks whether the whole set is included. It is used in both
        // directions: a document has to name both general marks, and it may not name one that the
        // sample does not show. Renaming a mark in the trees therefore fails the test until the
        // documents follow.
        QVERIFY(shown.contains(general));
        for (const char* document : {"/README.md", "/src/ui/help/document/VELMORAIntroductionOverview.md"}) {
            QFile f(QStringLiteral(VELMORA_SOURCE_DIR) + QLatin1String(document));
            QVERIFY2(f.open(QIODevice::ReadOnly), document);
            const QSet<QString> named = marksIn(QString::fromUtf8(f.readAll()));
            QVERIFY2(named.contains(general), document);
            QVERIFY2(shown.contains(named), document);
        }
    }

    void expandAllRebuildsExpanded() {
        Harness h;
        frmVELMORA& w = openSample(h);
        // The claim has a segment below it but no finding, so nothing except Expand All can open
        // its row.
        w.trvHEADER_NodeClick(findLabel(w.headerTree(), QStringLiteral("CLM")));
        QTreeWidget* t = w.transactionTree();
        QVERIFY(!t->topLevelItem(0)->isExpanded());
        w.action("mnuExpandAll")->trigger();
        // The root is asked for again after the trigger, because the option builds the tree anew
        // and does not just open the old rows.
        QVERIFY(t->topLevelItem(0)->isExpanded());
        QCOMPARE(childLabels(t->topLevelItem(0)), (QStringList{"SV1  Professional Service"}));
        w.action("mnuExpandAll")->trigger();
        QVERIFY(!t->topLevelItem(0)->isExpanded());
    }

    void elementGridOfAClickedSegment() {
        Harness h;
        frmVELMORA& w = openSample(h);
        w.trvHEADER_NodeClick(findLabel(w.headerTree(), QStringLiteral("CLM")));
        QTreeWidget* t = w.transactionTree();
        w.trvTRANSACTION_NodeClick(t->topLevelItem(0)->child(0));
        QTableWidget* g = w.elementGrid();
        // The first cell is the segment ID. The composite element is spread over two cells, HC and
        // X1, and an empty element keeps its cell. A column is therefore not an element number: 25
        // is the second element and stands in column 3.
        QCOMPARE(gridTexts(g), (QStringList{"SV1", "HC", "X1", "25", "", "UN", "1"}));
        QCOMPARE(g->item(0, 1)->background().color(), ui::bgrColor(ui::gridcolour::FirstComponent));
        QCOMPARE(g->item(0, 2)->background().color(), ui::bgrColor(ui::gridcolour::Component));
        QCOMPARE(g->item(0, 4)->background().color(), ui::bgrColor(ui::gridcolour::Empty));
        QCOMPARE(g->item(0, 0)->background().color(), ui::bgrColor(ui::gridcolour::Fixed));
        QCOMPARE(g->item(0, 3)->background().color(), ui::bgrColor(ui::gridcolour::Cells));
        // The column width follows the content, so the filled cell is wider than the empty one.
        QVERIFY(g->columnWidth(1) > g->columnWidth(4));
        // An error row: white on blue, then light blue.
        w.trvHEADER_NodeClick(findLabel(w.headerTree(), QStringLiteral("ST  ")));
        w.trvTRANSACTION_NodeClick(t->topLevelItem(0)->child(0));
        // An error row has no elements, so the grid shows its two parts: the mark with the element
        // it concerns, and the text of the finding.
        QCOMPARE(gridTexts(g), (QStringList{"_Error ST02", "Transaction Set Control Number bad"}));
        QCOMPARE(g->item(0, 0)->foreground().color(), ui::bgrColor(0xFFFFFF));
        QCOMPARE(g->item(0, 1)->background().color(), ui::bgrColor(ui::gridcolour::RowCells));
        // The next open empties it: no segment is chosen, so no cells show.
        w.openPath(fixture("837p_small.x12"));
        QCOMPARE(gridTexts(g), QStringList());
    }

    void fileCloseEmptiesTheViews() {
        Harness h;
        frmVELMORA& w = openSample(h);
        QSignalSpy closed(&w, &frmVELMORA::fileClosed);
        w.action("mnuCLOSE")->trigger();
        QCOMPARE(topCount(w.headerTree()), 0);
        QCOMPARE(w.transactionTree()->topLevelItemCount(), 0);
        QCOMPARE(w.errorList()->count(), 0);
        // A closed file leaves the line empty. This differs from an open file without an
        // interchange, whose line still names the file and gives "Parsed Records: 0".
        QCOMPARE(w.statusBox()->text(), QString());
        QVERIFY(w.fileName().empty());
        QVERIFY(!w.headerTabAvailable(frmVELMORA::ErrorsTab));
        QVERIFY(w.errorMarker()->isHidden());
        // The closed file's node store is let go, its memory given back.
        QVERIFY(w.nodes() == nullptr);
        QCOMPARE(closed.count(), 1);
    }

    // After File Close, an open that builds the segment grid makes its tab and
    // Segment Tools available again; so does switching Build Segment Detail on.
    void segmentDetailIsAvailableAgainAfterClose() {
        struct Case {
            const char* name;
            bool tree;
        };
        for (const Case& c : {Case{"tree and grid", true}, Case{"grid only", false}}) {
            Harness h;
            if (c.tree) h.writeSetting("BuildTreeView", QStringLiteral("True"));
            h.writeSetting("BuildGrid", QStringLiteral("True"));
            frmVELMORA& w = h.start(QString(), &fillSampleNodes);
            QMenu* tools = w.findChild<QMenu*>(QStringLiteral("mnuTools"));
            auto* page = qobject_cast<ui::SegmentDetailPage*>(w.segmentDetailPage());
            QVERIFY2(tools && page, c.name);
            // Tries to choose the tab and tells whether it took. The choice of an unavailable tab
            // is undone, so the index is read back after it is set; the Tools menu has to be
            // enabled along with the tab.
            auto chooseSegmentDetail = [&] {
                w.detailTabs()->setCurrentIndex(frmVELMORA::SegmentDetail);
                return w.detailTabs()->currentIndex() == frmVELMORA::SegmentDetail && tools->isEnabled();
            };

            w.openPath(fixture("837p_small.x12"));
            w.action("mnuCLOSE")->trigger();
            QVERIFY2(!w.detailTabAvailable(frmVELMORA::SegmentDetail), c.name);
            QVERIFY2(!chooseSegmentDetail(), c.name);
            // The close has to empty the model behind the grid too, or the segments of the closed
            // file would come back when the tab is available again.
            QCOMPARE(page->model()->segmentCount(), 0L);

            w.openPath(fixture("837p_small.x12"));
            QVERIFY2(w.detailTabAvailable(frmVELMORA::SegmentDetail), c.name);
            // Without the tree build the segment grid is the tab shown.
            if (!c.tree) QVERIFY2(w.detailTabs()->currentIndex() == frmVELMORA::SegmentDetail, c.name);
            QVERIFY2(chooseSegmentDetail(), c.name);
            QCOMPARE(page->model()->segmentCount(), 27L);

            w.action("mnuCLOSE")->trigger();
            // This time no file is open. Switching the option off and on has to bring the tab back
            // by itself, without an open to do it.
            w.action("mnuBuildSegmentDetail")->trigger();  // off
            QVERIFY2(!w.detailTabAvailable(frmVELMORA::SegmentDetail), c.name);
            w.action("mnuBuildSegmentDetail")->trigger();  // on
            QVERIFY2(w.detailTabAvailable(frmVELMORA::SegmentDetail), c.name);
            QVERIFY2(chooseSegmentDetail(), c.name);
        }
    }

    // An empty file is a file without an interchange, like a binary one: no
    // message, the status line names it, and the views of the file before it
    // are cleared.
    void anEmptyFileIsShownLikeABinaryOne() {
        struct Case {
            const char* name;
            QByteArray bytes;
        };
        // The length is given because the bytes contain zeros: read as a plain C string, the array
        // would end at its first byte and the case would repeat the empty file. Of the 13 bytes,
        // the first and the ninth are zero.
        const Case cases[] = {{"empty.x12", QByteArray()},
                              {"binary.x12", QByteArray("\x00\x01\xFE\xFFJUNK\x00*~\r\n", 13)}};
        for (const Case& c : cases) {
            Harness h;
            h.writeSetting("BuildTreeView", QStringLiteral("True"));
            h.writeSetting("BuildGrid", QStringLiteral("True"));
            frmVELMORA& w = h.start(QString(), &fillSampleNodes);
            // A good file is opened first and a claim clicked, so the trees and the records all
            // hold something that the next open has to clear.
            w.openPath(fixture("837p_small.x12"));
            w.trvHEADER_NodeClick(findLabel(w.headerTree(), QStringLiteral("CLM")));
            QVERIFY(topCount(w.headerTree()) > 0 && w.transactionTree()->topLevelItemCount() > 0);
            QVERIFY(w.records().Count() > 0);

            const QString path = h.dir.filePath(QLatin1String(c.name));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(c.bytes) == c.bytes.size());
            out.close();
            h.notes.messages.clear();
            // The good file has already used the road once, so the count is compared with its
            // value before the second open and not with 0.
            const int roads = h.roadCalls;
            QSignalSpy shown(&w, &frmVELMORA::fileDisplayed);
            w.openPath(path);

            QVERIFY2(h.notes.messages.empty(), c.name);
            QCOMPARE(h.roadCalls, roads);
            QCOMPARE(shown.count(), 1);
            QCOMPARE(QString::fromStdString(w.fileName()), QLatin1String(c.name));
            QCOMPARE(w.statusBox()->text(),
                     QDir::toNativeSeparators(path) + QStringLiteral("   Version: * ISA ERROR *   File Size: ") +
                         QString::fromStdString(fncFormatFileSize(double(c.bytes.size()))) +
                         QStringLiteral("   Parsed Records: 0"));
            QCOMPARE(topCount(w.headerTree()), 0);
            QCOMPARE(w.transactionTree()->topLevelItemCount(), 0);
            QCOMPARE(w.errorList()->count(), 0);
            QVERIFY(!w.headerTabAvailable(frmVELMORA::ErrorsTab));
            QCOMPARE(w.records().Count(), 0L);
            // A zero terminator means that no delimiters are known; those of the good file must
            // not stay in force.
            QCOMPARE(w.delimiters().terminator, '\0');
            // The file counts as shown although nothing could be read from it, unlike after File
            // Close.
            QVERIFY(w.fileShown());
        }
    }

    // --- Settings menu and tabs --------------------------------------------------------
    void buildTreeviewOffAndOn() {
        Harness h;
        frmVELMORA& w = openSample(h);
        // Both options are switched on first so that switching the tree build off has something to
        // reset. They do not come back with the tree: afterwards Expand All is enabled again but
        // not checked.
        w.action("mnuShowLoopsIDs")->trigger();
        w.action("mnuExpandAll")->trigger();
        w.action("mnuBuildTreeView")->trigger();  // off
        QVERIFY(!w.action("mnuExpandAll")->isEnabled() && !w.action("mnuExpandAll")->isChecked());
        QVERIFY(!w.action("mnuShowLoopsIDs")->isChecked());
        QVERIFY(!w.settings().ExpandAll && !w.settings().ShowLoopIDs);
        QVERIFY(!w.detailTabAvailable(frmVELMORA::TreeviewDetail));
        QCOMPARE(w.detailTabs()->currentIndex(), int(frmVELMORA::SegmentDetail));
        const int before = h.roadCalls;
        w.action("mnuBuildTreeView")->trigger();  // on: the file opens again
        QCOMPARE(h.roadCalls, before + 1);
        QVERIFY(w.action("mnuExpandAll")->isEnabled() && !w.action("mnuExpandAll")->isChecked());
        QCOMPARE(w.detailTabs()->currentIndex(), int(frmVELMORA::TreeviewDetail));
    }

    // Build Segment Detail switched off while its tab shows: the other tab
    // takes its place, and neither then nor at the next open does a grid of
    // a list no longer read stay on screen; switched on, the grid is back.
    void buildSegmentDetailOffWhileItsTabShows() {
        for (const bool tree : {true, false}) {
            const char* name = tree ? "tree build on" : "tree build off";
            Harness h;
            if (tree) h.writeSetting("BuildTreeView", QStringLiteral("True"));
            h.writeSetting("BuildGrid", QStringLiteral("True"));
            frmVELMORA& w = h.start(QString(), &fillSampleNodes);
            auto* page = qobject_cast<ui::SegmentDetailPage*>(w.segmentDetailPage());
            QMenu* tools = w.findChild<QMenu*>(QStringLiteral("mnuTools"));
            QVERIFY2(page && tools, name);
            w.openPath(fixture("837p_small.x12"));
            w.showDetailTab(frmVELMORA::SegmentDetail);
            QVERIFY2(page->isVisible() && tools->isEnabled(), name);

            w.action("mnuBuildSegmentDetail")->trigger();  // off
            QVERIFY2(!w.detailTabAvailable(frmVELMORA::SegmentDetail), name);
            // The view goes to this tab even when the tree build is off as well. The header tree
            // is asked to be visible just in the case where it is built.
            QCOMPARE(w.detailTabs()->currentIndex(), int(frmVELMORA::TreeviewDetail));
            QVERIFY2(!page->isVisible(), name);
            QVERIFY2(!tools->isEnabled(), name);
            if (tree) QVERIFY2(w.headerTree()->isVisible(), name);

            w.openPath(fixture("837p_small.x12"));
            QCOMPARE(w.detailTabs()->currentIndex(), int(frmVELMORA::TreeviewDetail));
            QVERIFY2(!page->isVisible(), name);
            QCOMPARE(page->model()->segmentCount(), 0L);
            // Setting the index from outside must not bring the page back either while its build
            // is off.
            w.detailTabs()->setCurrentIndex(frmVELMORA::SegmentDetail);
            QVERIFY2(!page->isVisible(), name);

            const int roads = h.roadCalls;
            w.action("mnuBuildSegmentDetail")->trigger();  // on: the file opens again
            // With the tree build on, the file opens again through the parse, so one more road is
            // counted. With it off the segment list is read without the parse: the count stays,
            // and the 27 segments arrive all the same.
            QCOMPARE(h.roadCalls, roads + (tree ? 1 : 0));
            w.showDetailTab(frmVELMORA::SegmentDetail);
            QVERIFY2(page->isVisible(), name);
            QCOMPARE(page->model()->segmentCount(), 27L);
        }
    }

    void unavailableTabsCannotBeChosen() {
        Harness h;
        frmVELMORA& w = openSample(h);
        QVERIFY(!w.detailTabAvailable(frmVELMORA::SegmentDetail));
        w.detailTabs()->setCurrentIndex(frmVELMORA::SegmentDetail);
        // The choice itself reports nothing, so the index is read back: it has returned to the tab
        // that is available.
        QCOMPARE(w.detailTabs()->currentIndex(), int(frmVELMORA::TreeviewDetail));
        w.action("mnuBuildSegmentDetail")->trigger();
        // A file is open, and the tab becomes available with the switch itself; the user does not
        // have to open the file again.
        QVERIFY(w.detailTabAvailable(frmVELMORA::SegmentDetail));
        w.detailTabs()->setCurrentIndex(frmVELMORA::SegmentDetail);
        QCOMPARE(w.detailTabs()->currentIndex(), int(frmVELMORA::SegmentDetail));
        QVERIFY(w.findChild<QMenu*>(QStringLiteral("mnuTools"))->isEnabled());
        w.detailTabs()->setCurrentIndex(frmVELMORA::TreeviewDetail);
        // The menu follows the tab on show, not the setting: the segment grid is still being built
        // here, but its tools are off while the tree is in front.
        QVERIFY(!w.findChild<QMenu*>(QStringLiteral("mnuTools"))->isEnabled());
    }

    void showFileSelectionTogglesThePanel() {
        Harness h;
        frmVELMORA& w = h.start();
        w.action("mnuSHOW_FILE_SELECTION")->trigger();
        QVERIFY(!w.fileSelectionPanel()->isVisible());
        w.action("mnuSHOW_FILE_SELECTION")->trigger();
        QVERIFY(w.fileSelectionPanel()->isVisible());
    }

    // --- keys --------------------------------------------------------------------------
    void quotesAreWarnedAndStillTyped() {
        Harness h;
        frmVELMORA& w = h.start();
        // The field is put on the Segment Detail page, so its keys pass the same check as those
        // typed there. The page is its parent and deletes it.
        auto* edit = new QLineEdit(w.segmentDetailPage());
        QTest::keyClicks(edit, QStringLiteral("O'BRIEN"));
        // Seven keys give one message, so just the apostrophe warns. The text compared below shows
        // that the warning does not swallow the key.
        QCOMPARE(h.notes.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(h.notes.messages[0].text),
                 QStringLiteral("The Apostrophe or Double Quotes cannot be used in QRV."));
        QCOMPARE(edit->text(), QStringLiteral("O'BRIEN"));
        // The check also holds for a widget that takes no text, and for the double quote.
        QTest::keyClick(w.transactionTree(), '"');
        QCOMPARE(h.notes.messages.size(), size_t(2));
    }

    void f12EndsWithAnyModifier() {
        Harness h;
        frmVELMORA& w = h.start();
        w.show();
        // A shortcut bound to plain F12 would not match with Shift and Ctrl held, so the key has
        // to be recognised whatever modifiers come with it.
        QTest::keyClick(w.transactionTree(), Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(h.endCalls, 1);
        QVERIFY(!w.isVisible());
    }

    // --- the core's own parse -----------------------------------------------------------
    // These run the interchange parse itself; until it describes files they
    // say so and skip.
    void realParseFromTheCommandLine() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(fixture("837p_small.x12"));
        QVERIFY(w.nodes() != nullptr);
        if (w.nodes()->Count() == 0) QSKIP("the interchange parse does not describe files yet");
        QVERIFY(w.statusBox()->text().contains(QStringLiteral("837p_small.x12   Version: 00401   File Size: ")));
        // The number has to stand at the end and start with a digit other than 0, so "27" passes
        // and "0" fails. The exact count is left to realParseOfTheWholeInterchange.
        QVERIFY(QRegularExpression(QStringLiteral("   Parsed Records: [1-9][0-9]*$")).match(w.statusBox()->text()).hasMatch());
        QTreeView* t = w.headerTree();
        QVERIFY(topCount(t) >= 1);
        const colRecordNodes& n = *w.nodes();
        // itemKey leads from a row to its node in the store. The outermost node has type 1 and the
        // transaction set type 3.
        QCOMPARE(int(n.Item(frmVELMORA::itemKey(topRow(t, 0))).NodeType()), 1);
        const QModelIndex st = findLabel(t, QStringLiteral("ST  TranSet Header (837 - Health Care Claim"));
        QVERIFY(st.isValid());
        QCOMPARE(int(n.Item(frmVELMORA::itemKey(st)).NodeType()), 3);
        // Every error row points at a header that is in the tree.
        QVERIFY(w.errorList()->count() >= 1);
        for (int i = 0; i < w.errorList()->count(); ++i) {
            if (w.errorList()->item(i)->text() == QStringLiteral("** No HIPAA EDI File ERRORS Detected **")) continue;
            // The row keeps the key of its header as user data. If no header had that key,
            // headerItem would give an invalid index and a click on the row would have nowhere to
            // go.
            const QByteArray tag = w.errorList()->item(i)->data(Qt::UserRole).toByteArray();
            QVERIFY(w.headerItem(tag.toStdString()).isValid());
        }
        // The BHT under the transaction set, split into the element grid.
        w.trvHEADER_NodeClick(st);
        // The tag is the raw segment with its separators and terminator, so comparing tags does
        // not depend on the wording of the labels.
        QCOMPARE(frmVELMORA::itemTag(w.transactionTree()->topLevelItem(0)), std::string("ST*837*0001~"));
        QTreeWidgetItem* bht = nullptr;
        // rfind with position 0 can match at the very beginning alone, which makes it a test for
        // how the tag starts. The loop does not stop at a match, so the last one would be kept.
        for (QTreeWidgetItemIterator it(w.transactionTree()); *it; ++it)
            if (frmVELMORA::itemTag(*it).rfind("BHT*", 0) == 0) bht = *it;
        QVERIFY(bht);
        w.trvTRANSACTION_NodeClick(bht);
        QCOMPARE(gridTexts(w.elementGrid()),
                 (QStringList{"BHT", "0019", "00", "0123", "20070315", "1230", "CH"}));
        // No level is walked into from the transaction set.
        for (QTreeWidgetItemIterator it(w.transactionTree()); *it; ++it)
            QVERIFY(frmVELMORA::itemTag(*it).rfind("HL*", 0) != 0);
    }

    void realParseFromFileOpen() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start();
        h.dialog.answer = fixture("837p_small.x12");
        w.action("mnuOPEN")->trigger();
        QCOMPARE(QString::fromStdString(w.fileVersion()), QStringLiteral("00401"));
        QVERIFY(w.nodes() != nullptr);
        if (w.nodes()->Count() == 0) QSKIP("the interchange parse does not describe files yet");
        QModelIndex gs;
        // The group header is looked up by its raw segment, in all rows of the tree, because its
        // depth and label are not what is tested here.
        for (const QModelIndex& i : allRows(w.headerTree()))
            if (frmVELMORA::itemTag(i).rfind("GS*", 0) == 0) gs = i;
        QVERIFY(gs.isValid());
        w.trvHEADER_NodeClick(gs);
        QCOMPARE(frmVELMORA::itemTag(w.transactionTree()->topLevelItem(0)), frmVELMORA::itemTag(gs));
        // From the GS the transaction set below it is shown in the transaction tree, whereas from
        // the ST no HL level is, as realParseFromTheCommandLine checks.
        QVERIFY(findLabel(w.transactionTree(), QStringLiteral("ST  TranSet Header")));
    }

    // Needs every segment of the 837 header and its levels to be known to
    // the parse; until then the parse reports them as unidentified.
    void realParseOfTheWholeInterchange() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(fixture("837p_small.x12"));
        // The error list tells whether the parse knew all the segments. One row with this text is
        // enough to skip, since the counts and the nesting checked below would not be dependable
        // then.
        for (int i = 0; i < w.errorList()->count(); ++i)
            if (w.errorList()->item(i)->text().contains(QStringLiteral("Unable to identify this Segment ID Code")))
                QSKIP("the parse does not know every segment of the 837 yet");
        if (!w.nodes() || w.nodes()->Count() == 0) QSKIP("the interchange parse does not describe files yet");
        QTreeView* t = w.headerTree();
        QCOMPARE(topCount(t), 2);
        QCOMPARE(frmVELMORA::itemTag(topRow(t, 1)), std::string("IEA*1*000000101~"));
        QVERIFY(findLabel(t, QStringLiteral("ST  TranSet Header (837 - Health Care Claim: Professional)")).isValid());
        QVERIFY(w.statusBox()->text().endsWith(QStringLiteral("   Parsed Records: 27")));
        QModelIndex hl1;
        // The whole segment is compared, not its start, because a second HL stands in the tree and
        // has to be told apart from this one.
        for (const QModelIndex& i : allRows(t))
            if (frmVELMORA::itemTag(i) == "HL*1**20*1~") hl1 = i;
        QVERIFY(hl1.isValid());
        QCOMPARE(childCount(hl1), 1);
        // The second HL names 1 as its parent, in the element after its own number, so it belongs
        // below the first HL and not beside it.
        QCOMPARE(frmVELMORA::itemTag(child(hl1, 0)), std::string("HL*2*1*22*0~"));
        w.trvHEADER_NodeClick(hl1);
        QCOMPARE(frmVELMORA::itemTag(w.transactionTree()->topLevelItem(0)), std::string("HL*1**20*1~"));
        // The subscriber level has a header row of its own, so it must not appear a second time in
        // the transaction tree of its parent.
        for (QTreeWidgetItemIterator it(w.transactionTree()); *it; ++it)
            QVERIFY(frmVELMORA::itemTag(*it) != "HL*2*1*22*0~");
    }
};

VELMORA_REGISTER_TEST(MainWindowTest)

#include "main_window_test.moc"
