/*
 * Asks the user for a segment range, an insertion point, search settings or an export path, and
 * gives the answer back to the page's menu commands. For the three forms the caller sets starting
 * values, passes a DialogRunner that shows the form, and gets a bool back. That bool is a flag
 * cleared before each run and set by the confirming button, so cancelling or closing the window
 * gives false. The result is read from the form afterwards and means something only after true.
 * The two number forms check what was typed when it is confirmed and stay open on a bad value, but
 * they don't know the list's length, so the upper limit is the caller's to apply.
 */
#include "ui/segment_detail/segment_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/cp1252.h"
#include "ui/look.h"
#include "ui/segment_detail/segment_clip.h"

namespace velmora::ui {

namespace {
const char* const kWholeRange = "Must be a value from 1 to 2,147,483,647";

// The object name given here is what a lookup by name or a style sheet finds; the filter that
// selects on focus is installed by each form itself.
QLineEdit* numberBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    return box;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Wide enough for the desktop to show the whole title.
void keepTitleWhole(QDialog& dialog) {
    // The larger width wins, so a minimum set earlier is kept: with 420 set and a title needing
    // 300, it stays 420. Call this after the window title is set, as the width is measured from
    // it.
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), titleBarWidth(dialog.windowTitle())));
}

// Empty when the box's text does not parse as a whole number. Callers still check the value
// against 1 themselves.
std::optional<long> numberIn(const QLineEdit* box) { return parseWholeNumber(toCp1252(box->text())); }

// A box that gets the focus has its whole text selected.
bool selectsOnFocus(QObject* watched, QEvent* event) {
    // Every path returns false: the event is only watched, and the box must still receive it to
    // take the focus.
    if (event->type() != QEvent::FocusIn) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box->text().isEmpty()) return false;
    // Selecting waits for the event loop's next turn, because a mouse click that gives the focus
    // goes on to place the cursor and would clear a selection made now. With the box as context,
    // the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return false;
}
}  // namespace

QString QtSaveFileDialog::getSaveFileName(QWidget* owner, const QString& proposedPath) {
    QFileDialog dialog(owner, QStringLiteral("Export into Line Text File"), proposedPath);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The page's export takes an empty path as a cancel and writes nothing.
    return chosenPath(dialog, run_);
}

// --- Copy Segment Range ------------------------------------------------------------

frmCOPY_SEG_RANGE::frmCOPY_SEG_RANGE(Notifier& notifier, QWidget* parent) : QDialog(parent), notifier_(notifier) {
    setObjectName(QStringLiteral("frmCOPY_SEG_RANGE"));
    setWindowTitle(QStringLiteral("Copy Segment Range to Clipboard"));
    setModal(true);
    auto* group = new QGroupBox(QStringLiteral("Segment Range"), this);
    group->setObjectName(QStringLiteral("grpSEG_RANGE"));
    auto* grid = new QGridLayout(group);
    auto* lblFROM = new QLabel(QStringLiteral("From:"), group);
    auto* lblTO = new QLabel(QStringLiteral("To:"), group);
    tbxFROM = numberBox("tbxFROM", group);
    tbxTO = numberBox("tbxTO", group);
    grid->addWidget(lblFROM, 0, 0);
    grid->addWidget(tbxFROM, 0, 1);
    grid->addWidget(lblTO, 1, 0);
    grid->addWidget(tbxTO, 1, 1);
    auto* tbcCopy = button("tbcCopy", QStringLiteral("Copy"), this);
    auto* tbcCANCEL = button("tbcCANCEL", QStringLiteral("Cancel"), this);
    tbcCopy->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tbcCopy);
    buttons->addWidget(tbcCANCEL);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    tbxFROM->setText(QStringLiteral("1"));
    tbxTO->setText(QStringLiteral("1"));
    tbxFROM->installEventFilter(this);
    tbxTO->installEventFilter(this);
    keepTitleWhole(*this);
    connect(tbcCopy, &QPushButton::clicked, this, &frmCOPY_SEG_RANGE::tbcCopy_Click);
    connect(tbcCANCEL, &QPushButton::clicked, this, &frmCOPY_SEG_RANGE::tbcCANCEL_Click);
}

// Sets the field and the box together. Typing afterwards changes the box alone; the field follows
// when Copy accepts the range.
void frmCOPY_SEG_RANGE::setFromValue(long v) {
    from_ = v;
    tbxFROM->setText(QString::number(v));
}

void frmCOPY_SEG_RANGE::setToValue(long v) {
    to_ = v;
    tbxTO->setText(QString::number(v));
}

// A form already on screen is left as it is and the call gives false. The flag is cleared first,
// so an earlier run's Copy can't count for this one.
bool frmCOPY_SEG_RANGE::CopyRange(long prmFROM, long prmTO, const DialogRunner& run) {
    if (isVisible()) return false;
    accepted_ = false;
    setFromValue(prmFROM);
    setToValue(prmTO);
    tbxFROM->setFocus();
    run(*this);
    return accepted_;
}

void frmCOPY_SEG_RANGE::tbcCopy_Click() {
    const std::optional<long> from = numberIn(tbxFROM);
    if (!from) {
        notifier_.message(std::string("From Value: ") + kWholeRange, "Invalid Range");
        return;
    }
    // From is checked before To, so with both unreadable only From is reported.
    const std::optional<long> to = numberIn(tbxTO);
    if (!to) {
        notifier_.message(std::string("To Value: ") + kWholeRange, "Invalid Range");
        return;
    }
    // One segment is a valid range: 5 to 5 passes, 5 to 4 does not. An empty list opens the form
    // with 1 to 0, which is refused here. A To past the end is accepted: with 500 segments, 10 to
    // 900 is cut to 10 to 500 by the page.
    if (*from < 1 || *to < 1 || *to < *from) {
        notifier_.message("Invalid Range", "Invalid Range");
        return;
    }
    // The fields are written only after both values pass, so a refused attempt leaves them as they
    // were.
    from_ = *from;
    to_ = *to;
    accepted_ = true;
    accept();
}

void frmCOPY_SEG_RANGE::tbcCANCEL_Click() { reject(); }

bool frmCOPY_SEG_RANGE::eventFilter(QObject* watched, QEvent* event) {
    return selectsOnFocus(watched, event) || QDialog::eventFilter(watched, event);
}

// --- Insertion Point ----------------------------------------------------------------

frmENTER_INDEX::frmENTER_INDEX(Notifier& notifier, QWidget* parent) : QDialog(parent), notifier_(notifier) {
    setObjectName(QStringLiteral("frmENTER_INDEX"));
    setWindowTitle(QStringLiteral("Insertion Point"));
    setModal(true);
    auto* group = new QGroupBox(QStringLiteral("Segment Number"), this);
    group->setObjectName(QStringLiteral("grpSEGMENT"));
    auto* row = new QHBoxLayout(group);
    auto* lblInsertAt = new QLabel(QStringLiteral("Insert Segment at:"), group);
    tbxINDEX = numberBox("tbxINDEX", group);
    tbxINDEX->setText(QStringLiteral("0"));
    row->addWidget(lblInsertAt);
    row->addWidget(tbxINDEX);
    auto* tbcOK = button("tbcOK", QStringLiteral("OK"), this);
    auto* tbcCANCEL = button("tbcCANCEL", QStringLiteral("Cancel"), this);
    tbcOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tbcOK);
    buttons->addWidget(tbcCANCEL);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    tbxINDEX->installEventFilter(this);
    keepTitleWhole(*this);
    connect(tbcOK, &QPushButton::clicked, this, &frmENTER_INDEX::tbcOK_Click);
    connect(tbcCANCEL, &QPushButton::clicked, this, &frmENTER_INDEX::tbcCANCEL_Click);
}

void frmENTER_INDEX::setInsertionPoint(long v) {
    index_ = v;
    tbxINDEX->setText(QString::number(v));
}

// Runs like CopyRange. The number passed in replaces the 0 the constructor put in the box.
bool frmENTER_INDEX::Insert(long prmINDEX, const DialogRunner& run) {
    if (isVisible()) return false;
    accepted_ = false;
    setInsertionPoint(prmINDEX);
    tbxINDEX->setFocus();
    run(*this);
    return accepted_;
}

void frmENTER_INDEX::tbcOK_Click() {
    const std::optional<long> v = numberIn(tbxINDEX);
    // Only the lower limit is checked here. With 10 segments, 10 is a valid place, while 11 closes
    // this form as accepted and is then refused by the page with a line in its message list.
    if (!v || *v < 1) {
        notifier_.message("Invalid Insertion Point Value", "Invalid Index");
        return;
    }
    index_ = *v;
    accepted_ = true;
    accept();
}

void frmENTER_INDEX::tbcCANCEL_Click() { reject(); }

bool frmENTER_INDEX::eventFilter(QObject* watched, QEvent* event) {
    return selectsOnFocus(watched, event) || QDialog::eventFilter(watched, event);
}

// --- Search ---------------------------------------------------------------------------

frmSEARCH::frmSEARCH(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSEARCH"));
    setWindowTitle(QStringLiteral("Search"));
    setModal(true);
    auto* lblSearch = new QLabel(QStringLiteral("Search for"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto* lblREPLACE = new QLabel(QStringLiteral("Replace with"), this);
    tbxREPLACE = new QLineEdit(this);
    tbxREPLACE->setObjectName(QStringLiteral("tbxREPLACE"));
    chkMatchCase = new QCheckBox(QStringLiteral("Match Case"), this);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    chkSegment = new QCheckBox(QStringLiteral("in Segment"), this);
    chkSegment->setObjectName(QStringLiteral("chkSegment"));
    cbxSegments = new QComboBox(this);
    cbxSegments->setObjectName(QStringLiteral("cbxSegments"));
    cbxSegments->setEditable(true);
    // The user may type an ID that is not in the list; without this, pressing Enter would add it
    // as an item.
    cbxSegments->setInsertPolicy(QComboBox::NoInsert);
    cbxSegments->setEnabled(false);
    cbxSegments->setMinimumContentsLength(6);
    chkALL = new QCheckBox(QStringLiteral("Replace All"), this);
    chkALL->setObjectName(QStringLiteral("chkALL"));
    chkALL->setEnabled(false);
    tbcSearch = button("tbcSearch", QStringLiteral("Find"), this);
    tbcSearch->setDefault(true);
    tbcSearch->setAutoDefault(true);
    lblSearch->setBuddy(txtSearch);
    lblREPLACE->setBuddy(tbxREPLACE);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblSearch, 0, 0);
    grid->addWidget(txtSearch, 0, 1, 1, 3);
    grid->addWidget(lblREPLACE, 1, 0);
    grid->addWidget(tbxREPLACE, 1, 1, 1, 3);
    grid->addWidget(chkMatchCase, 2, 1);
    grid->addWidget(chkSegment, 2, 2);
    grid->addWidget(cbxSegments, 2, 3);
    grid->addWidget(chkALL, 3, 1);
    grid->addWidget(tbcSearch, 3, 3);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(420);
    keepTitleWhole(*this);

    connect(tbxREPLACE, &QLineEdit::textChanged, this, &frmSEARCH::tbxREPLACE_Change);
    // The signals differ on purpose. clicked is not sent when code changes the box, so
    // tbxREPLACE_Change calls chkALL_Click itself; toggled is sent either way, so the ID list
    // follows chkSegment also when setSegment or chkALL_Click changes it.
    connect(chkALL, &QCheckBox::clicked, this, &frmSEARCH::chkALL_Click);
    connect(chkSegment, &QCheckBox::toggled, this, &frmSEARCH::chkSegment_Click);
    connect(tbcSearch, &QPushButton::clicked, this, &frmSEARCH::tbcSearch_Click);
}

// Set the texts before this call, since it selects the old search text so that typing replaces it.
bool frmSEARCH::Show(const DialogRunner& run) {
    found_ = false;
    txtSearch->setFocus();
    txtSearch->selectAll();
    run(*this);
    return found_;
}

void frmSEARCH::setSearchText(const QString& s) { txtSearch->setText(s); }
// A text that differs from the box's fires textChanged, so a replacement carried over from the
// last search also sets the button's caption and enables Replace All.
void frmSEARCH::setReplaceText(const QString& s) { tbxREPLACE->setText(s); }
void frmSEARCH::setMatchCase(int m) { chkMatchCase->setChecked(m != 0); }
void frmSEARCH::setSegment(const QString& s) {
    // With no ID the check box stays unticked and the ID list disabled.
    if (s.isEmpty()) return;
    chkSegment->setChecked(true);
    cbxSegments->setEditText(s);
}
// These read the controls directly, which keep their contents after the form closes, so the caller
// can ask once Show has returned.
QString frmSEARCH::SearchText() const { return txtSearch->text(); }
QString frmSEARCH::ReplaceText() const { return tbxREPLACE->text(); }
int frmSEARCH::MatchCase() const { return chkMatchCase->isChecked() ? 1 : 0; }
bool frmSEARCH::ReplaceAll() const { return chkALL->isChecked(); }
bool frmSEARCH::FindInSegment() const { return chkSegment->isChecked(); }
QString frmSEARCH::Segment() const { return cbxSegments->currentText(); }

void frmSEARCH::fncAddSegment(const QString& s) {
    // The comparison is exact, so N1 and n1 are two entries and a repeated ID is skipped.
    if (cbxSegments->findText(s, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
    // Adding the first item to an empty list makes it current and overwrites the edit text.
    // Putting the text back keeps a filter of N1 when BHT is the first ID added, or keeps the box
    // blank when there was no filter.
    const QString shown = cbxSegments->currentText();
    cbxSegments->addItem(s);
    cbxSegments->setEditText(shown);
}

void frmSEARCH::tbxREPLACE_Change() {
    // A replacement of blanks alone counts as none for the caption and for Replace All.
    if (!tbxREPLACE->text().trimmed().isEmpty()) {
        tbcSearch->setText(QStringLiteral("Find/Replace"));
        chkALL->setEnabled(true);
    } else {
        tbcSearch->setText(QStringLiteral("Find"));
        chkALL->setChecked(false);
        chkALL->setEnabled(false);
        // Frees the segment check box again, which a ticked Replace All had disabled.
        chkALL_Click();
    }
}

void frmSEARCH::chkALL_Click() {
    // Replace All runs over every segment: the segment filter does not apply.
    // Match Case stays free; it decides how the text is compared.
    if (chkALL->isChecked()) {
        // Unticking also disables the ID list through toggled. Clearing Replace All later enables
        // the check box but does not tick it again; the ID itself stays in the list's edit text.
        chkSegment->setChecked(false);
        chkSegment->setEnabled(false);
    } else {
        chkSegment->setEnabled(true);
    }
}

void frmSEARCH::chkSegment_Click() { cbxSegments->setEnabled(chkSegment->isChecked()); }

void frmSEARCH::tbcSearch_Click() {
    // An empty search text is accepted too; the page then stops before searching.
    found_ = true;
    accept();
}

void frmSEARCH::keyPressEvent(QKeyEvent* event) {
    // F3 acts as the Find button and F12 closes without searching. Other keys go to QDialog, which
    // handles Escape and lets Enter press the default button.
    if (event->key() == Qt::Key_F3) {
        tbcSearch_Click();
        return;
    }
    if (event->key() == Qt::Key_F12) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace velmora::ui
