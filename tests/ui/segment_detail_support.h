#pragma once
// What the Segment Detail tests share: a small interchange, the window with
// that file open on the Segment Detail tab, the save box, answers to the
// Search dialog, and a limit on the size of written files.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <csignal>
#include <sys/resource.h>

#include "harness.h"
#include "ui/segment_detail/segment_detail.h"
#include "ui/segment_detail/segment_dialogs.h"
#include "ui/segment_detail/segment_model.h"

namespace velmora::test {

inline const QByteArray kIsa =
    "ISA*00*          *00*          *ZZ*VELMORASUB     *ZZ*VELMORARCV     *070315*1230*U*00401*000000101*0*T*:~";
// Twelve segments, no line breaks.
inline const QByteArrayList kSegments = {
    kIsa,
    "GS*HC*VELMORASUB*VELMORARCV*20070315*1230*101*X*004010X098A1~",
    "ST*837*0001~",
    "BHT*0019*00*0123*20070315*1230*CH~",
    "NM1*41*2*VELMORA CLINIC*****46*12345~",
    "NM1*IL*1*doe*jane****MI*123A~",
    "REF*87*004010X098A1~",
    "ref*EI*nm1 lower~",
    "N3*100 MAIN ST~",
    "SE*9*0001~",
    "GE*1*101~",
    "IEA*1*000000101~",
};

inline QByteArray joined(const QByteArrayList& l, const QByteArray& between = {}) { return l.join(between); }

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

class FakeSaveDialog : public ui::SaveFileDialog {
public:
    QString getSaveFileName(QWidget*, const QString& proposed) override {
        ++calls;
        lastProposed = proposed;
        return answer;
    }
    QString answer;
    QString lastProposed;
    int calls = 0;
};

// The window with Build Segment Detail on, a file of the given bytes opened
// and the Segment Detail tab shown; with tree, the file is parsed and
// validated too, so that its findings stand in the error list.
struct Detail {
    explicit Detail(const QByteArray& bytes = joined(kSegments), bool syntax = true, bool tree = false) {
        path = h.dir.filePath(QStringLiteral("claims.837"));
        write(bytes);
        h.writeSetting("BuildGrid", QStringLiteral("True"));
        h.writeSetting("BuildTreeView", tree ? QStringLiteral("True") : QStringLiteral("False"));
        if (!syntax) h.writeSetting("ValidateSyntax", QStringLiteral("0"));
        w = &h.start();
        w->resize(1100, 760);
        w->openPath(path);
        w->showDetailTab(ui::frmVELMORA::SegmentDetail);
        page = qobject_cast<ui::SegmentDetailPage*>(w->segmentDetailPage());
        page->setSaveFileDialog(&saveDialog);
        QCoreApplication::processEvents();
    }
    void write(const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    std::string seg(long i) const { return std::string(w->records().Data(i)); }
    long count() const { return w->records().Count(); }
    QString cell(long segment, int column = ui::SegmentListModel::TextColumn) const {
        return page->model()->index(int(segment - 1), column).data().toString();
    }
    QString lastMessage() const { return h.notes.messages.empty() ? QString() : QString::fromStdString(h.notes.messages.back().text); }
    QString lastTitle() const { return h.notes.messages.empty() ? QString() : QString::fromStdString(h.notes.messages.back().title); }
    QAction* act(const char* name) const { return w->action(QLatin1String(name)); }

    Harness h;
    QString path;
    ui::frmVELMORA* w = nullptr;
    ui::SegmentDetailPage* page = nullptr;
    FakeSaveDialog saveDialog;
};

// Fills the Search dialog and presses Find.
inline ui::DialogRunner searchFor(const QString& text, const QString& replacement = {}, bool matchCase = false,
                           const QString& segment = {}, bool all = false) {
    return [=](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(text);
        d.findChild<QLineEdit*>(QStringLiteral("tbxREPLACE"))->setText(replacement);
        d.findChild<QCheckBox*>(QStringLiteral("chkMatchCase"))->setChecked(matchCase);
        auto* inSegment = d.findChild<QCheckBox*>(QStringLiteral("chkSegment"));
        inSegment->setChecked(!segment.isEmpty());
        if (!segment.isEmpty()) d.findChild<QComboBox*>(QStringLiteral("cbxSegments"))->setEditText(segment);
        if (all) d.findChild<QCheckBox*>(QStringLiteral("chkALL"))->click();
        d.findChild<QPushButton*>(QStringLiteral("tbcSearch"))->click();
    };
}

inline void click(QDialog& d, const char* button) { d.findChild<QPushButton*>(QLatin1String(button))->click(); }
inline void type(QDialog& d, const char* box, const QString& text) { d.findChild<QLineEdit*>(QLatin1String(box))->setText(text); }

// A limit on the size of files this process writes, for the span of one test.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

}  // namespace velmora::test
