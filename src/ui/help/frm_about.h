#pragma once
// The About box: the program's name and version, the maker, and the
// system information that Qt gives.
#include <QDialog>
#include <QString>

#include "core/context.h"

class QLabel;
class QPushButton;

namespace velmora::ui {

// "Version: " and major.minor.revision, then three blanks.
QString aboutVersionText(const QString& version);
// The operating system, kernel, processor, build and Qt version; one item a line.
QString systemInformationText();

class frmABOUT : public QDialog {
    Q_OBJECT

public:
    explicit frmABOUT(Notifier* notifier = nullptr, QWidget* parent = nullptr);

    void Form_Load();
    QLabel* titleLabel() const { return lblTitle; }
    QLabel* versionLabel() const { return lblVersion; }

public slots:
    void cmdSysInfo_Click();
    void cmdCLOSE_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Notifier* notifier_;
    const QEvent* lastKey_ = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDEVELOPER = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdCLOSE = nullptr;
};

}  // namespace velmora::ui
