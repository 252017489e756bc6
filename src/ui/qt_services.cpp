/*
 * Implements the window's platform services on Qt classes: message boxes, file and folder pickers,
 * stored settings, printer lookup and program paths. Message texts arrive as code page bytes,
 * while settings and paths cross between QString and std::string as UTF-8. Both pickers go through
 * chosenPath, which decides what counts as a choice.
 */
#include "ui/qt_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSysInfo>

#include "platform/system_services.h"
#include "ui/cp1252.h"

namespace velmora::ui {

QString programTitle() {
    QString t = QCoreApplication::applicationName();
    return t.isEmpty() ? QStringLiteral("Velmora") : t;
}

void MessageBoxNotifier::message(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, fromCp1252(title), fromCp1252(text), QMessageBox::Ok, owner_);
    box.exec();
}

void MessageBoxNotifier::beep() { QApplication::beep(); }

DialogRunner modalDialogRunner() {
    return [](QDialog& d) { d.exec(); };
}

QString chosenPath(QFileDialog& dialog, const DialogRunner& run) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    (run ? run : modalDialogRunner())(dialog);
    const QStringList chosen = dialog.selectedFiles();
    // The result has to be checked as well: in Directory mode selectedFiles() can name the folder
    // in view even after Cancel. It is read right after the runner returns, so a runner must wait
    // until the dialog is closed.
    return dialog.result() == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

QString QtOpenFileDialog::getOpenFileName(QWidget* owner, const QString& startFolder) {
    QFileDialog dialog(owner, QStringLiteral("Open"), startFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenPath(dialog, run_);
}

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("TESSALY"))) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

std::optional<std::string> QtSettingsStore::read(const std::string& section, const std::string& key) const {
    const QString k = QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
    const QVariant v = settings_->value(k);
    // A missing key gives an invalid QVariant and so nullopt, while a stored empty text comes back
    // as an empty string; callers can tell the two apart.
    if (!v.isValid() || !v.canConvert<QString>()) return std::nullopt;
    return v.toString().toStdString();
}

void QtSettingsStore::write(const std::string& section, const std::string& key, const std::string& value) {
    const QString k = QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
    // QSettings may hold the value in memory for a while; sync() forces it out to storage.
    settings_->setValue(k, QString::fromStdString(value));
}

QString fncGetDefaultPrinter() {
    return QString::fromStdString(fncDeviceNameOfEntry(QPrinterInfo::defaultPrinterName().toStdString()));
}

std::optional<QPrinterInfo> fncGetPrinterByName(const QString& name) {
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        if (p.printerName() == name) return p;
    return std::nullopt;
}

QString fncGetAppPath() {
    const QString exe = QCoreApplication::applicationFilePath();
    const QFileInfo info(exe);
    // completeBaseName() cuts only the last extension: "velmora.test.exe" gives "velmora.test".
    return QString::fromStdString(
        fncAppPathFor(QCoreApplication::applicationDirPath().toStdString(), info.completeBaseName().toStdString()));
}

QString fncBrowseForFolder(const QString& title, QWidget* owner) {
    QFileDialog dialog(owner, title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The empty runner selects the dialog's own modal loop. After Cancel dir is empty and still
    // goes through the separator helper.
    const QString dir = chosenPath(dialog, {});
    return QString::fromStdString(fncFolderWithTrailingSeparator(dir.toStdString()));
}

QString fncGetSystemProductName() { return QSysInfo::prettyProductName(); }

}  // namespace velmora::ui
