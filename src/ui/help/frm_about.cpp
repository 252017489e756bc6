/*
 * Builds the About box in code and answers its two buttons and its keys. The constructor lays out
 * the two frames, connects the buttons, puts the box in as event filter for itself and its child
 * widgets, and calls Form_Load last, because that writes into labels which must exist by then. Key
 * presses reach eventFilter before the widget they are meant for: F12 closes the box, a quote
 * character brings a message, and other keys simply go on. Messages go to the notifier handed in,
 * or to a silent one shared by the file when none is given.
 */
#include "ui/help/frm_about.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSysInfo>
#include <QVBoxLayout>

#include "ui/cp1252.h"
#include "ui/help/help_services.h"
#include "ui/look.h"

#ifndef VELMORA_VERSION_TEXT
// Used when the build defines no version. A definition must be a string literal with its quotes,
// as Form_Load puts it into QStringLiteral.
#define VELMORA_VERSION_TEXT "1.0.0"
#endif

namespace velmora::ui {

namespace {
const char* const kAboutQuoteWarning = "The Apostrophe or Double Quotes cannot be used in KTW.";
const char* const kNoSystemInformation = "System Information Is Unavailable At This Time";
SilentNotifier gSilentAbout;

// Only the last suffix is dropped, so "velmora.2.exe" gives "velmora.2".
QString executableName() {
    const QString exe = QCoreApplication::applicationFilePath();
    return exe.isEmpty() ? QStringLiteral("velmora") : QFileInfo(exe).completeBaseName();
}
}  // namespace

QString aboutVersionText(const QString& version) { return QStringLiteral("Version: ") + version + QStringLiteral("   "); }

QString systemInformationText() {
    struct Row {
        const char* name;
        QString value;
    };
    // The kernel's type and version are joined by a blank and trimmed, so that the row is empty,
    // and left out below, when both are.
    const Row rows[] = {
        {"Operating system", QSysInfo::prettyProductName()},
        {"Kernel", (QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()).trimmed()},
        {"Processor architecture", QSysInfo::currentCpuArchitecture()},
        {"Program built for", QSysInfo::buildAbi()},
        {"Computer name", QSysInfo::machineHostName()},
        {"Qt version", QString::fromLatin1(qVersion())},
    };
    QString text;
    for (const Row& r : rows) {
        if (r.value.isEmpty()) continue;
        // The line break goes before each item but the first one written, so that rows left out
        // leave no blank line and the text does not end in a break.
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QLatin1String(r.name) + QStringLiteral(": ") + r.value;
    }
    return text;
}

frmABOUT::frmABOUT(Notifier* notifier, QWidget* parent)
    : QDialog(parent), notifier_(notifier ? notifier : &gSilentAbout) {
    setObjectName(QStringLiteral("frmABOUT"));
    const QString frameStyle = QStringLiteral(
        "QGroupBox { font-weight: bold; } QGroupBox::title { color: #0000FF; }");
    auto* outer = new QVBoxLayout(this);

    auto* grpDETAIL = new QGroupBox(QStringLiteral("Detail"), this);
    grpDETAIL->setStyleSheet(frameStyle);
    auto* detail = new QHBoxLayout(grpDETAIL);
    auto* Image1 = new QLabel(grpDETAIL);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Without a window icon set for the application, the style's information icon takes its place.
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                                           : QApplication::windowIcon();
    Image1->setPixmap(icon.pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop);
    detail->addWidget(Image1);

    auto* texts = new QVBoxLayout;
    lblTitle = new QLabel(QStringLiteral("Application Title"), grpDETAIL);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    {
        QFont f = lblTitle->font();
        // Scaled from the font the label already has: 10 points become 16.
        f.setPointSizeF(f.pointSizeF() * 1.6);
        f.setBold(true);
        lblTitle->setFont(f);
    }
    lblVersion = new QLabel(grpDETAIL);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDEVELOPER = new QLabel(QStringLiteral("Ondrelis"), grpDETAIL);
    lblDEVELOPER->setObjectName(QStringLiteral("lblDEVELOPER"));
    auto rule = [grpDETAIL](const char* name) {
        auto* l = new QFrame(grpDETAIL);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    auto* lblNotice = new QLabel(
        QStringLiteral("Velmora opens, shows, edits, validates and prints ANSI X12 HIPAA 4010 EDI files."), grpDETAIL);
    lblNotice->setWordWrap(true);
    auto* lblCopyright = new QLabel(QStringLiteral("Copyright \u00A9 Ondrelis. All rights reserved."), grpDETAIL);
    auto* lblContact = new QLabel(QStringLiteral("On the web: ") + QLatin1String(kMakerPage), grpDETAIL);
    lblContact->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* l : {lblNotice, lblCopyright, lblContact}) {
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
    }
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addWidget(rule("Line1"));
    texts->addWidget(lblDEVELOPER);
    texts->addWidget(lblNotice);
    texts->addWidget(rule("Line2"));
    texts->addWidget(lblCopyright);
    texts->addWidget(lblContact);
    detail->addLayout(texts, 1);
    for (QLabel* l : {lblVersion, lblDEVELOPER}) {
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
    }

    auto* grpCONTROL = new QGroupBox(QStringLiteral("Control"), this);
    grpCONTROL->setStyleSheet(frameStyle);
    auto* ctl = new QHBoxLayout(grpCONTROL);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Information"), grpCONTROL);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdCLOSE = new QPushButton(QStringLiteral("Close"), grpCONTROL);
    cmdCLOSE->setObjectName(QStringLiteral("cmdCLOSE"));
    for (QPushButton* b : {cmdSysInfo, cmdCLOSE}) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
        // A button in a dialog is auto-default unless told otherwise, and the dialog would pick
        // one of them for the Enter key.
        b->setAutoDefault(false);
    }
    ctl->addStretch(1);
    ctl->addWidget(cmdSysInfo);
    ctl->addWidget(cmdCLOSE);
    outer->addWidget(grpDETAIL);
    outer->addWidget(grpCONTROL);

    connect(cmdSysInfo, &QPushButton::clicked, this, &frmABOUT::cmdSysInfo_Click);
    connect(cmdCLOSE, &QPushButton::clicked, this, &frmABOUT::cmdCLOSE_Click);
    // The box sees every key first, whichever of its controls has the focus.
    installEventFilter(this);
    // Covers the widgets that exist at this moment, nested ones included, so it must stay after
    // the last of them is made: one added later would not be filtered.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    Form_Load();
}

void frmABOUT::Form_Load() {
    // At the default 96 DPI the offsets are 213 and 67 pixels from the corner of the free screen
    // area (3200 / 15 = 213.3 and 1000 / 15 = 66.7, rounded).
    if (QScreen* scr = screen())
        move(scr->availableGeometry().topLeft() + QPoint(twipsToPixels(3200), twipsToPixels(1000)));
    const QString name = executableName();
    setWindowTitle(QStringLiteral("About: ") + name);
    lblTitle->setText(name);
    lblVersion->setText(aboutVersionText(QStringLiteral(VELMORA_VERSION_TEXT)));
}

bool frmABOUT::eventFilter(QObject* watched, QEvent* event) {
    // A later press may be an event at the same address as the last one, so the release forgets
    // it; otherwise that press would be taken for one already seen.
    if (event->type() == QEvent::KeyRelease) lastKey_ = nullptr;
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    // A key that a control does not take travels up to its parents: once is enough.
    if (event == lastKey_) return false;
    // Kept as an address to compare with and not read through. An apostrophe typed on the Close
    // button is offered to the button, then to its frame, then to the box: without the comparison
    // the message would come three times.
    lastKey_ = event;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F12) {
        cmdCLOSE_Click();
        // True stops the key here, so that nothing else acts on it once the box is closing.
        return true;
    }
    const QString text = key->text();
    // The message does not swallow the character: false is returned below and the control still
    // gets the key.
    if (text == QLatin1String("'") || text == QLatin1String("\"")) notifier_->message(kAboutQuoteWarning, "");
    return false;
}

void frmABOUT::cmdSysInfo_Click() {
    const QString info = systemInformationText();
    if (info.isEmpty()) {
        notifier_->message(kNoSystemInformation, "");
        return;
    }
    notifier_->message(toCp1252(info), "System Information");
}

// Ends a modal run with the result Accepted and hides the box without destroying it. F12 comes
// here too, while Escape goes through QDialog's own reject.
void frmABOUT::cmdCLOSE_Click() { accept(); }

}  // namespace velmora::ui
