// Velmora: starts the main window with the command line "path[,T]".
//   --open FILE            opens FILE once the window shows, as the file
//                          panel does (the settings are kept at the end)
//   --screenshot FILE.png  draws the window into a picture once the file is
//                          shown, then ends (for the documentation).
//   --segment-detail       with --screenshot: the Segment Detail tab, a row
//                          opened for editing.
#include <QApplication>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "ui/frm_velmora.h"
#include "ui/print_help.h"
#include "ui/qt_services.h"
#include "ui/segment_detail/segment_detail.h"
#include "ui/segment_detail/segment_model.h"

using namespace velmora::ui;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TESSALY"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));

    std::vector<std::string> given;
    for (const QString& arg : QCoreApplication::arguments().mid(1)) given.push_back(arg.toStdString());
    const velmora::ProgramArguments args = velmora::parseProgramArguments(given);
    const QString screenshot = QString::fromStdString(args.screenshot);
    const bool segmentDetail = args.segmentDetail;

    MessageBoxNotifier notifier;
    QtOpenFileDialog dialog;
    QtSettingsStore settings;
    WindowServices services;
    services.notifier = &notifier;
    services.fileDialog = &dialog;
    services.settings = &settings;
    services.endProgram = [] { QCoreApplication::exit(0); };

    frmVELMORA window(services, QString::fromStdString(args.commandLine));
    notifier.setOwner(&window);
    PrintHelpServices printHelp;
    printHelp.notifier = &notifier;
    printHelp.settings = &settings;
    printHelp.endProgram = services.endProgram;
    attachPrintingAndHelp(window, printHelp);
    window.Form_Load();
    window.show();
    if (!args.openAtStart.empty()) window.openPath(QString::fromStdString(args.openAtStart));

    if (!screenshot.isEmpty()) {
        QTimer::singleShot(400, &window, [&window, screenshot, segmentDetail] {
            // Show a transaction set and one of its segments, as a user would.
            const char sep = window.delimiters().element;
            const QAbstractItemModel* headers = window.headerTree()->model();
            std::vector<QModelIndex> rows{QModelIndex()};
            while (!rows.empty()) {
                const QModelIndex row = rows.back();
                rows.pop_back();
                if (row.isValid() && frmVELMORA::itemTag(row).rfind(std::string("ST") + sep, 0) == 0) {
                    window.headerTree()->setCurrentIndex(row);
                    window.trvHEADER_NodeClick(row);
                    break;
                }
                for (int r = headers->rowCount(row) - 1; r >= 0; --r) rows.push_back(headers->index(r, 0, row));
            }
            QTreeWidget* trans = window.transactionTree();
            if (trans->topLevelItemCount() > 0) trans->topLevelItem(0)->setExpanded(true);
            QTreeWidgetItem* shown = nullptr;
            for (QTreeWidgetItemIterator it(trans); *it; ++it)
                if (!shown || frmVELMORA::itemTag(*it).rfind(std::string("BHT") + sep, 0) == 0) shown = *it;
            if (shown) {
                trans->setCurrentItem(shown);
                window.trvTRANSACTION_NodeClick(shown);
            }
            if (auto* page = qobject_cast<SegmentDetailPage*>(window.segmentDetailPage()); page && segmentDetail) {
                window.showDetailTab(frmVELMORA::SegmentDetail);
                page->grdSEGMENT_Click(std::min(6L, page->model()->segmentCount()));
            }
            QTimer::singleShot(300, &window, [&window, screenshot] {
                window.grab().save(screenshot);
                QCoreApplication::exit(0);
            });
        });
    }
    return app.exec();
}
