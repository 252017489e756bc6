#pragma once
// The dialogs of the Segment Tools menu: the segment range to copy, the
// insertion point of pasted segments, and Search; the save box of the line
// export. Each dialog is shown through a DialogRunner: modally in the
// program, by a function that fills and closes it in tests.
#include <QDialog>
#include <QString>
#include <functional>

#include "core/context.h"
#include "ui/qt_services.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora::ui {

// The save box. Tests put their own in its place.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    // The full name chosen; empty when the user cancels.
    virtual QString getSaveFileName(QWidget* owner, const QString& proposedPath) = 0;
};

class QtSaveFileDialog : public SaveFileDialog {
public:
    explicit QtSaveFileDialog(DialogRunner run = {}) : run_(std::move(run)) {}
    QString getSaveFileName(QWidget* owner, const QString& proposedPath) override;

private:
    DialogRunner run_;
};

// "Copy Segment Range to Clipboard": a From and a To segment number.
class frmCOPY_SEG_RANGE : public QDialog {
    Q_OBJECT
public:
    explicit frmCOPY_SEG_RANGE(Notifier& notifier, QWidget* parent = nullptr);

    // Shows the dialog with the two numbers; true when the user copied a
    // valid range, which FromValue and ToValue then hold. False at once when
    // the dialog is already shown.
    bool CopyRange(long prmFROM, long prmTO, const DialogRunner& run);

    long FromValue() const { return from_; }
    long ToValue() const { return to_; }
    void setFromValue(long v);
    void setToValue(long v);
    bool wasAccepted() const { return accepted_; }

public slots:
    void tbcCopy_Click();
    void tbcCANCEL_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Notifier& notifier_;
    QLineEdit* tbxFROM = nullptr;
    QLineEdit* tbxTO = nullptr;
    long from_ = 1;
    long to_ = 1;
    bool accepted_ = false;
};

// "Insertion Point": the segment number at which pasted segments go.
class frmENTER_INDEX : public QDialog {
    Q_OBJECT
public:
    explicit frmENTER_INDEX(Notifier& notifier, QWidget* parent = nullptr);

    bool Insert(long prmINDEX, const DialogRunner& run);
    long InsertionPoint() const { return index_; }
    void setInsertionPoint(long v);
    bool wasAccepted() const { return accepted_; }

public slots:
    void tbcOK_Click();
    void tbcCANCEL_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Notifier& notifier_;
    QLineEdit* tbxINDEX = nullptr;
    long index_ = 0;
    bool accepted_ = false;
};

// "Search": search text, replacement, Match Case, a segment ID filter and
// Replace All.
class frmSEARCH : public QDialog {
    Q_OBJECT
public:
    explicit frmSEARCH(QWidget* parent = nullptr);

    // Shows the dialog; true when it was closed with Find.
    bool Show(const DialogRunner& run);

    void setSearchText(const QString& prmString);
    void setReplaceText(const QString& prmString);
    void setMatchCase(int prmMATCHCASE);
    // An empty text does nothing; any other checks "in Segment" and shows it.
    void setSegment(const QString& prmSEGMENT);
    QString SearchText() const;
    QString ReplaceText() const;
    int MatchCase() const;
    bool ReplaceAll() const;
    bool FindInSegment() const;
    QString Segment() const;
    // Adds a segment ID to the list unless it is there already.
    void fncAddSegment(const QString& prmSEGMENT);

public slots:
    void tbxREPLACE_Change();
    void chkALL_Click();
    void chkSegment_Click();
    void tbcSearch_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* txtSearch = nullptr;
    QLineEdit* tbxREPLACE = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkSegment = nullptr;
    QComboBox* cbxSegments = nullptr;
    QCheckBox* chkALL = nullptr;
    QPushButton* tbcSearch = nullptr;
    bool found_ = false;
};

}  // namespace velmora::ui
