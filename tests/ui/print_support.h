#pragma once
// What the print and help tests share: a window with the printing hooked up,
// fake printers, a PDF file box that answers by itself, a modal runner that
// hands each dialog to the test's script, and pdftotext.
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <memory>

#include "harness.h"
#include "ui/help/help_services.h"
#include "ui/print/frm_print_edi_segments.h"
#include "ui/print/frm_print_preview.h"
#include "ui/print_help.h"

namespace velmora::test {

struct FakePrinters : ui::PrinterCatalog {
    QStringList list;
    QString def;
    QStringList names() const override { return list; }
    QString defaultName() const override { return def; }
    bool exists(const QString& n) const override { return list.contains(n); }
};

// Answers with the proposed name in its own folder; empty (Cancel) when told.
struct FakePdfDialog : ui::PdfFileDialog {
    QString folder;
    bool cancel = false;
    QStringList titles, answers;
    QString getSaveFileName(QWidget*, const QString& title, const QString& proposal) override {
        titles << title;
        if (cancel) return {};
        const QString name = folder + QLatin1Char('/') + proposal.section(QLatin1Char('/'), -1);
        answers << name;
        return name;
    }
};

struct FakeLauncher : ui::ProgramLauncher {
    QStringList started, folders;
    bool works = true;
    bool start(const QString& program, const QString& workingFolder) override {
        started << program;
        folders << workingFolder;
        return works;
    }
};

struct FakeUrls : ui::UrlOpener {
    QStringList opened;
    bool open(const QUrl& url) override {
        opened << url.toString();
        return true;
    }
};

// The text of a PDF file, pages split at form feeds; -layout keeps columns.
inline QStringList pdfPages(const QString& pdf, bool layout = true) {
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (exe.isEmpty()) return {QStringLiteral("pdftotext is missing: run scripts/setup")};
    QProcess p;
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << pdf << QStringLiteral("-");
    p.start(exe, args);
    p.waitForFinished(60000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Lines of a page without the trailing blanks, empty lines left out.
inline QStringList pageLines(const QString& page) {
    QStringList out;
    for (QString l : page.split(QLatin1Char('\n'))) {
        while (l.endsWith(QLatin1Char(' '))) l.chop(1);
        if (!l.isEmpty()) out << l;
    }
    return out;
}

// One word of a PDF page, with its top left corner in points.
struct PdfWord {
    int page;
    double x, y;
    QString text;
};

inline std::vector<PdfWord> pdfWords(const QString& pdf) {
    std::vector<PdfWord> words;
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (exe.isEmpty()) return words;
    QProcess p;
    p.start(exe, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression rx(QStringLiteral(
        R"rx(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)rx"));
    int page = -1;
    for (auto it = rx.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString t = m.captured(3);
        t.replace(QLatin1String("&lt;"), QLatin1String("<"));
        t.replace(QLatin1String("&gt;"), QLatin1String(">"));
        t.replace(QLatin1String("&quot;"), QLatin1String("\""));
        t.replace(QLatin1String("&apos;"), QLatin1String("'"));
        t.replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), t});
    }
    return words;
}

inline int pdfPageCount(const std::vector<PdfWord>& words) {
    int n = 0;
    for (const PdfWord& w : words) n = std::max(n, w.page + 1);
    return n;
}

// The lines of one page rebuilt on a grid of columns: each word at the
// column its left edge stands on, counted from the left margin. The report
// body is 8 points of a fixed-pitch font: 4.8 points to a column.
inline QStringList gridLines(const std::vector<PdfWord>& words, int page, double columnPt = 4.8,
                             double marginPt = 18.0) {
    std::vector<PdfWord> on;
    for (const PdfWord& w : words)
        if (w.page == page) on.push_back(w);
    std::stable_sort(on.begin(), on.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.y - b.y) > 1.0 ? a.y < b.y : a.x < b.x;
    });
    QStringList lines;
    double lineY = -1000;
    QString line;
    for (const PdfWord& w : on) {
        if (std::abs(w.y - lineY) > 1.0) {
            if (lineY > -1000) lines << line;
            line.clear();
            lineY = w.y;
        }
        const int col = static_cast<int>(std::lround((w.x - marginPt) / columnPt));
        if (line.size() < col) line += QString(col - line.size(), QLatin1Char(' '));
        else if (!line.isEmpty()) line += QLatin1Char(' ');
        line += w.text;
    }
    if (lineY > -1000) lines << line;
    return lines;
}

// The 1-based column of the first word on a page that starts with a text.
inline int columnOf(const std::vector<PdfWord>& words, int page, const QString& start, double columnPt = 4.8,
                    double marginPt = 18.0) {
    for (const PdfWord& w : words)
        if (w.page == page && w.text.startsWith(start))
            return static_cast<int>(std::lround((w.x - marginPt) / columnPt)) + 1;
    return 0;
}

struct PrintRig {
    Harness h;
    FakePrinters printers;
    FakePdfDialog pdf;
    FakeLauncher launcher;
    FakeUrls urls;
    ui::PrintingAndHelp* hook = nullptr;
    std::function<void(ui::frmPRINT_EDI_SEGMENTS&)> onDialog;
    std::function<void(ui::frmPRINT_PREVIEW&)> onPreview;
    std::function<void(QDialog&)> onOther;
    int dialogsShown = 0;
    int previewsShown = 0;
    QDateTime clock{QDate(2026, 3, 14), QTime(9, 26, 53)};

    PrintRig() { pdf.folder = h.dir.path(); }

    ui::frmVELMORA& start(bool tree = true, bool grid = true, RoadFn road = {}) {
        if (tree) h.writeSetting("BuildTreeView", QStringLiteral("True"));
        if (grid) h.writeSetting("BuildGrid", QStringLiteral("True"));
        ui::frmVELMORA& w = h.start(QString(), std::move(road));
        ui::PrintHelpServices s;
        s.notifier = &h.notes;
        s.settings = h.store.get();
        s.endProgram = [this] { ++h.endCalls; };
        s.programFolder = h.dir.path();
        s.modal = [this](QDialog& d) { runModal(d); };
        s.printers = &printers;
        s.pdfDialog = &pdf;
        s.launcher = &launcher;
        s.urls = &urls;
        s.now = [this] { return clock; };
        s.userName = [] { return QStringLiteral("tester"); };
        hook = ui::attachPrintingAndHelp(w, s);
        return w;
    }

    void runModal(QDialog& d) {
        if (auto* dlg = qobject_cast<ui::frmPRINT_EDI_SEGMENTS*>(&d)) {
            ++dialogsShown;
            dlg->Form_Activate();
            if (onDialog) onDialog(*dlg);
        } else if (auto* pv = qobject_cast<ui::frmPRINT_PREVIEW*>(&d)) {
            ++previewsShown;
            if (onPreview) onPreview(*pv);
            else pv->tbcCLOSE_Click();
        } else if (onOther) {
            onOther(d);
        }
    }
};

}  // namespace velmora::test
