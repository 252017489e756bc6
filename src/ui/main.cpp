// Velmora: starts the main window with the command line "path[,T]".
//   --screenshot FILE.png  draws the window into a picture once the file is
//                          shown, then ends (for the documentation).
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>

#include "ui/frm_velmora.h"
#include "ui/qt_services.h"

using namespace velmora::ui;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TESSALY"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QString screenshot;
    if (int at = static_cast<int>(args.indexOf(QStringLiteral("--screenshot"))); at >= 0 && at + 1 < args.size()) {
        screenshot = args.at(at + 1);
        args.remove(at, 2);
    }

    MessageBoxNotifier notifier;
    QtOpenFileDialog dialog;
    QtSettingsStore settings;
    WindowServices services;
    services.notifier = &notifier;
    services.fileDialog = &dialog;
    services.settings = &settings;
    services.endProgram = [] { QCoreApplication::exit(0); };

    frmVELMORA window(services, args.join(QLatin1Char(' ')));
    notifier.setOwner(&window);
    window.Form_Load();
    window.show();

    if (!screenshot.isEmpty()) {
        QTimer::singleShot(400, &window, [&window, screenshot] {
            // Show a transaction set and one of its segments, as a user would.
            QTreeWidget* headers = window.headerTree();
            for (QTreeWidgetItemIterator it(headers); *it; ++it) {
                if ((*it)->text(0).startsWith(QStringLiteral("Health Care")) || (*it)->text(0).contains(QStringLiteral("837"))) {
                    window.headerTree()->setCurrentItem(*it);
                    window.trvHEADER_NodeClick(*it);
                    break;
                }
            }
            QTreeWidget* trans = window.transactionTree();
            QTreeWidgetItemIterator seg(trans);
            for (int i = 0; *seg && i < 4; ++i) ++seg;
            if (*seg) {
                trans->setCurrentItem(*seg);
                window.trvTRANSACTION_NodeClick(*seg);
            }
            QTimer::singleShot(300, &window, [&window, screenshot] {
                window.grab().save(screenshot);
                QCoreApplication::exit(0);
            });
        });
    }
    return app.exec();
}
