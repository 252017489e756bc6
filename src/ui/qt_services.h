#pragma once
// The window's side of the platform services: message boxes, the Open box,
// the settings store, printers, the program folder and the folder picker.
#include <QPrinterInfo>
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/context.h"
#include "platform/settings_store.h"

class QDialog;
class QFileDialog;
class QWidget;

namespace velmora::ui {

// The program's title, as message boxes show it.
QString programTitle();

// Message boxes with an OK button and no icon, owned by a window.
class MessageBoxNotifier : public Notifier {
public:
    explicit MessageBoxNotifier(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }
    void message(const std::string& text, const std::string& title) override;
    void beep() override;

private:
    QWidget* owner_;
};

// Shows a dialog and returns when it is closed.
using DialogRunner = std::function<void(QDialog&)>;
// The program's runner: the dialog's own modal loop.
DialogRunner modalDialogRunner();

// Shows a file dialog as Qt draws it, never as the desktop's own (whose
// boxes would read a paste past the program's one reader), through run (the
// modal loop when empty). The full name chosen; empty when the dialog was
// closed without one.
QString chosenPath(QFileDialog& dialog, const DialogRunner& run);

// The Open box. Tests put their own in its place.
class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;
    // The full name of the chosen file; empty when the user cancels.
    virtual QString getOpenFileName(QWidget* owner, const QString& startFolder) = 0;
};

class QtOpenFileDialog : public OpenFileDialog {
public:
    explicit QtOpenFileDialog(DialogRunner run = {}) : run_(std::move(run)) {}
    QString getOpenFileName(QWidget* owner, const QString& startFolder) override;

private:
    DialogRunner run_;
};

// The per-user settings store in QSettings: organization "TESSALY", or an
// INI file of the caller's choosing (tests). Section "Velmora/General" is
// the group "Velmora/General"; values stay texts.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniFile);
    std::optional<std::string> read(const std::string& section, const std::string& key) const override;
    void write(const std::string& section, const std::string& key, const std::string& value) override;
    void sync() { settings_->sync(); }

private:
    std::unique_ptr<QSettings> settings_;
};

// The name of the default printer; empty when there is none.
QString fncGetDefaultPrinter();
// The printer of that exact name (case counts); nothing when none matches.
std::optional<QPrinterInfo> fncGetPrinterByName(const QString& name);
// The program's folder, without a trailing separator.
QString fncGetAppPath();
// A folder chosen by the user, ending in one separator; empty on Cancel.
QString fncBrowseForFolder(const QString& title, QWidget* owner);
// The operating system's product name, for the caption.
QString fncGetSystemProductName();

}  // namespace velmora::ui
