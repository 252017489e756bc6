// The Help menu: the help document and its window, the maker's web page,
// the updater and the remote-support tool of the program folder, and the
// About box.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QScreen>
#include <QtTest>

#include "print_support.h"
#include "tests_registry.h"
#include "ui/help/frm_about.h"
#include "ui/help/frm_user_help.h"
#include "ui/help/help_menu.h"
#include "ui/look.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The permissions are set after the close and replace whatever the file was created with, so the
// owner's execute bit is there exactly when executable is true. The row "updater not executable"
// of outsidePrograms depends on that.
void writeFile(const QString& path, const QByteArray& bytes, bool executable) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) p |= QFile::ExeOwner;
    QVERIFY(f.setPermissions(p));
}

// The recorded messages show paths with the separators of the platform and are held as
// std::string, so an expected text has to be built from the same form.
std::string native(const QString& p) { return QDir::toNativeSeparators(p).toStdString(); }

}  // namespace

// Tests that need the main window build their own PrintRig, trigger a Help action by name and then
// read what the rig recorded: messages, opened pages, started programs and calls to end. The class
// has no fields, so nothing is carried from one test to the next.
class HelpTest : public QObject {
    Q_OBJECT

private slots:
    // The build makes the help document: a PDF that opens and reads.
    void builtHelpDocument() {
        // The macro is a string literal fixed by the build, which is why it can stand directly
        // before the failure text below. The document has to be built before the tests run, or the
        // test stops at the existence check.
        const QString built = QStringLiteral(VELMORA_BUILT_HELP_DOCUMENT);
        QVERIFY(built.endsWith(QLatin1String("/VELMORAIntroductionOverview.pdf")));
        QVERIFY2(QFile::exists(built), VELMORA_BUILT_HELP_DOCUMENT " was not made: build velmora-help-document");
        QPdfDocument doc;
        QCOMPARE(doc.load(built), QPdfDocument::Error::None);
        QVERIFY(doc.pageCount() >= 1);
        // The pages are joined with a blank and runs of white space are folded into one, so a
        // phrase broken over two lines or pages is still found. The phrases searched for therefore
        // need single blanks.
        const QString text = pdfPages(built, false).join(QLatin1Char(' ')).simplified();
        QVERIFY(text.contains(QLatin1String("Velmora: Introduction & Overview")));
        QVERIFY(text.contains(QLatin1String("Print Segment Detail")));
    }

    void helpDocumentShown() {
        PrintRig rig;
        ui::frmVELMORA& w = rig.start();
        QVERIFY2(QFile::exists(QStringLiteral(VELMORA_BUILT_HELP_DOCUMENT)),
                 VELMORA_BUILT_HELP_DOCUMENT " was not made: build velmora-help-document");
        // The rig's folder serves as the program folder. The copy is made after the start and
        // before the click, so the document may arrive while the program runs. QFile::copy does
        // not overwrite: it fails if a file of that name is already there.
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_BUILT_HELP_DOCUMENT),
                            rig.h.dir.filePath(QStringLiteral("VELMORAIntroductionOverview.pdf"))));
        QAction* item = w.action(QStringLiteral("hlpINTRODUCTION_OVERVIEW"));
        QVERIFY(item->isEnabled());
        item->trigger();
        // The pointer is null when no document could be shown, as helpDocumentMissingOrUnreadable
        // checks, so it is tested before it is used.
        ui::frmUSER_HELP* help = rig.hook->help().helpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("User Help"));
        QVERIFY(help->document()->pageCount() >= 1);
        QVERIFY(rig.h.notes.messages.empty());
        // Whole on the screen, taller than it is or not.
        const QRect screen = help->screen()->availableGeometry();
        // The frame is measured, not just the client area, so that the title bar can be reached as
        // well. A failure prints the frame as position and size, such as 100,40 800x700.
        QVERIFY2(screen.contains(help->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
            .arg(help->frameGeometry().x()).arg(help->frameGeometry().y())
            .arg(help->frameGeometry().width()).arg(help->frameGeometry().height())));
        // Asked again, the same window comes to the front.
        item->trigger();
        // Comparing the pointers shows that the second click reuses the window; a second window
        // with the same title would fail here.
        QCOMPARE(rig.hook->help().helpWindow(), help);
    }

    // Placed before it is shown, the window's frame is guessed; the frame's
    // corner, title bar included, lies inside the area, centred.
    void helpWindowFitsTheArea_data() {
        // Two of the areas do not start at 0,0: one begins at y 32, one at x 1920. A placement
        // that uses the size of the area but forgets its corner passes the first row and fails
        // these.
        QTest::addColumn<QRect>("area");
        QTest::newRow("1280 x 800") << QRect(0, 0, 1280, 800);
        QTest::newRow("1024 x 768, a panel above") << QRect(0, 32, 1024, 736);
        QTest::newRow("a second screen") << QRect(1920, 0, 1366, 768);
    }

    void helpWindowFitsTheArea() {
        QFETCH(QRect, area);
        ui::frmUSER_HELP help;
        help.fitInto(area);
        // The window is not shown in this test, so there is no real frame to ask for. The margins
        // are added to the geometry by hand to get the outer rectangle that has to fit.
        const QMargins frame = ui::windowFrameMargins(help);
        const QRect whole = help.geometry().marginsAdded(frame);
        QVERIFY(area.contains(whole));
        // One pixel of difference is allowed because an odd remainder cannot be halved. In an area
        // 800 high, a window 701 high leaves 99 pixels, which can be split at best into 49 above
        // and 50 below.
        QVERIFY(std::abs((whole.top() - area.top()) - (area.bottom() - whole.bottom())) <= 1);
        QVERIFY(std::abs((whole.left() - area.left()) - (area.right() - whole.right())) <= 1);
    }

    void helpDocumentMissingOrUnreadable() {
        PrintRig rig;
        ui::frmVELMORA& w = rig.start();
        const QString path = rig.h.dir.filePath(QStringLiteral("VELMORAIntroductionOverview.pdf"));
        w.action(QStringLiteral("hlpINTRODUCTION_OVERVIEW"))->trigger();
        QCOMPARE(rig.h.notes.messages.size(), size_t(1));
        QCOMPARE(rig.h.notes.messages[0].text, "Unable to find file " + native(path));
        QCOMPARE(rig.h.notes.messages[0].title, std::string("File Not Found"));
        QVERIFY(!rig.hook->help().helpWindow());

        // The same path now holds bytes that are no PDF, which turns a missing document into an
        // unreadable one. The messages add up within the rig, so the second failure is found at
        // index 1. In both cases no help window may be left behind.
        writeFile(path, "not a PDF at all", false);
        w.action(QStringLiteral("hlpINTRODUCTION_OVERVIEW"))->trigger();
        QCOMPARE(rig.h.notes.messages.size(), size_t(2));
        QCOMPARE(rig.h.notes.messages[1].text, "The help document " + native(path) + " could not be read.");
        QVERIFY(!rig.hook->help().helpWindow());
    }

    void makersPage() {
        PrintRig rig;
        ui::frmVELMORA& w = rig.start();
        QAction* item = w.action(QStringLiteral("hlpONDRELIS"));
        QCOMPARE(item->text(), QStringLiteral("Ondrelis"));
        item->trigger();
        // The whole list is compared, so a click that opened the page twice would fail too.
        QCOMPARE(rig.urls.opened, QStringList({QStringLiteral("https://www.velmora.example/")}));
    }

    // The two outside programs: started from the program folder by their
    // absolute path only when they are there and executable.
    void outsidePrograms_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("settingKey");
        // An empty setting is not written to the store at all, so those rows run on the default
        // names, KORVEN.exe and TeamViewerQS.exe.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("file");        // file made in the program folder; empty: none
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("launcherWorks");
        QTest::addColumn<QString>("message");     // %1: the program's path; empty: none
        QTest::addColumn<bool>("started");
        // The number of calls to end the program. A started updater ends it once; the support tool
        // runs beside it, so its row expects 0.
        QTest::addColumn<int>("ends");

        const QString up = QStringLiteral("hlpUPGRADE"), rs = QStringLiteral("hlpREMOTE_SUPPORT");
        const QString upKey = QStringLiteral("Upgrade"), rsKey = QStringLiteral("RemoteSupport");
        QTest::newRow("updater present") << up << upKey << QString() << QStringLiteral("KORVEN.exe") << true << true
                                         << QString() << true << 1;
        QTest::newRow("updater missing") << up << upKey << QString() << QString() << true << true
                                         << QStringLiteral("Unable to find file %1") << false << 0;
        QTest::newRow("updater not executable")
            << up << upKey << QString() << QStringLiteral("KORVEN.exe") << false << true
            << QStringLiteral("The file %1 is not a program that can be started.") << false << 0;
        // The file is there and executable, and the launcher itself fails. The program has to go
        // on running, so ends is 0 even for the updater.
        QTest::newRow("updater fails to start") << up << upKey << QString() << QStringLiteral("KORVEN.exe") << true
                                                << false << QStringLiteral("Unable to start %1") << false << 0;
        QTest::newRow("updater named by setting") << up << upKey << QStringLiteral("upd") << QStringLiteral("upd")
                                                  << true << true << QString() << true << 1;
        QTest::newRow("support present") << rs << rsKey << QString() << QStringLiteral("TeamViewerQS.exe") << true
                                         << true << QString() << true << 0;
        QTest::newRow("support missing") << rs << rsKey << QString() << QString() << true << true
                                         << QStringLiteral("Unable to find file %1") << false << 0;
        // A setting that leads out of the program folder gets a message of its own instead of
        // "Unable to find file". It names the menu entry, not a path, so it has no %1. The next
        // row does the same with an absolute path.
        QTest::newRow("support setting leaves the folder")
            << rs << rsKey << QStringLiteral("../TeamViewerQS.exe") << QString() << true << true
            << QStringLiteral("The program set for \"Remote Support (TeamViewer)\" is not a file name of the program folder.")
            << false << 0;
        QTest::newRow("support setting is a path") << rs << rsKey << QStringLiteral("/bin/sh") << QString() << true
                                                   << true
                                                   << QStringLiteral("The program set for \"Remote Support (TeamViewer)\" "
                                                                     "is not a file name of the program folder.")
                                                   << false << 0;
    }
    void outsidePrograms() {
        QFETCH(QString, item);
        QFETCH(QString, settingKey);
        QFETCH(QString, setting);
        QFETCH(QString, file);
        QFETCH(bool, executable);
        QFETCH(bool, launcherWorks);
        QFETCH(QString, message);
        QFETCH(bool, started);
        QFETCH(int, ends);

        PrintRig rig;
        // The setting and the launcher's behaviour are in place before the window is started, so
        // the start already sees them.
        if (!setting.isEmpty()) rig.h.store->write("Velmora/Programs", settingKey.toStdString(), setting.toStdString());
        rig.launcher.works = launcherWorks;
        ui::frmVELMORA& w = rig.start();
        // Where no file is made, the message still names the default program, so the name is
        // worked out from the menu item. In the two rows refused for their setting the resulting
        // path goes unused: their message has no %1 and nothing may be started.
        const QString name = file.isEmpty() ? (item == QLatin1String("hlpUPGRADE") ? QStringLiteral("KORVEN.exe")
                                                                                   : QStringLiteral("TeamViewerQS.exe"))
                                            : file;
        const QString path = QDir(rig.h.dir.path()).absoluteFilePath(name);
        if (!file.isEmpty()) writeFile(path, "#!/bin/sh\nexit 0\n", executable);

        w.action(item)->trigger();
        if (message.isEmpty()) {
            QVERIFY(rig.h.notes.messages.empty());
        } else {
            QCOMPARE(rig.h.notes.messages.size(), size_t(1));
            const QString expected =
                message.contains(QLatin1String("%1")) ? message.arg(QDir::toNativeSeparators(path)) : message;
            QCOMPARE(QString::fromStdString(rig.h.notes.messages[0].text), expected);
        }
        // A launcher that fails has still been asked, so its row expects the path in the list
        // although started is false. In the other rows without a start the launcher must not have
        // been asked at all.
        if (started || !launcherWorks) {
            QCOMPARE(rig.launcher.started, QStringList({path}));
            QCOMPARE(rig.launcher.folders, QStringList({QDir(rig.h.dir.path()).absolutePath()}));
        } else {
            QVERIFY(rig.launcher.started.isEmpty());
        }
        QCOMPARE(rig.h.endCalls, ends);
    }

    void aboutBox() {
        PrintRig rig;
        ui::frmVELMORA& w = rig.start();
        QString title, titleLabel, version;
        bool stayedOpen = false, closedByF12 = false;
        // The handler gets the dialog while the action is being triggered. It stores what it sees
        // in locals, and the comparisons follow after the trigger returns, because a failed check
        // inside the lambda would leave just the lambda.
        rig.onOther = [&](QDialog& d) {
            auto* about = qobject_cast<ui::frmABOUT*>(&d);
            QVERIFY(about);
            d.show();
            title = d.windowTitle();
            titleLabel = about->titleLabel()->text();
            version = about->versionLabel()->text();
            // This call gives the first message and the apostrophe below the second; the indexes 0
            // and 1 in the checks rely on that order.
            about->cmdSysInfo_Click();
            QTest::keyClick(&d, Qt::Key_Apostrophe);
            stayedOpen = d.isVisible();
            QTest::keyClick(&d, Qt::Key_F12);
            // Both parts count: the box has to be gone, and with the result Accepted, not as if it
            // had been dismissed.
            closedByF12 = !d.isVisible() && d.result() == QDialog::Accepted;
        };
        w.action(QStringLiteral("hlpABOUT"))->trigger();
        // The name is taken from the running binary, so the test holds whatever the test program
        // is called. completeBaseName drops just the last suffix: "velmora.tests.exe" would give
        // "velmora.tests".
        const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        QCOMPARE(title, QStringLiteral("About: ") + exe);
        QCOMPARE(titleLabel, exe);
        QCOMPARE(version, QStringLiteral("Version: 1.0.0   "));
        QCOMPARE(rig.h.notes.messages.size(), size_t(2));
        const QString info = QString::fromStdString(rig.h.notes.messages[0].text);
        QCOMPARE(rig.h.notes.messages[0].title, std::string("System Information"));
        QVERIFY(info.contains(QLatin1String("Operating system: ")));
        // qVersion gives the version of the Qt library loaded at run time, which may differ from
        // the one compiled against.
        QVERIFY(info.contains(QLatin1String("Qt version: ") + QLatin1String(qVersion())));
        QCOMPARE(rig.h.notes.messages[1].text, std::string("The Apostrophe or Double Quotes cannot be used in KTW."));
        QCOMPARE(rig.h.notes.messages[1].title, std::string());
        QVERIFY(stayedOpen);
        QVERIFY(closedByF12);
    }

    void versionText() {
        // The three blanks at the end belong to the text, and the version number passes through
        // unchanged.
        QCOMPARE(ui::aboutVersionText(QStringLiteral("2.1.7")), QStringLiteral("Version: 2.1.7   "));
    }
};

VELMORA_REGISTER_TEST(HelpTest)
#include "help_test.moc"
