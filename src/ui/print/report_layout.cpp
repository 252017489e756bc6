/*
 * Gives reports their common frame on a printer or on the preview canvas. A report sets the
 * surface, prints a page header, calls prcNEXT_LINE as it goes down the page and finishes with
 * prcEND_OF_REPORT. Mode "P" selects fixed printer positions and real page breaks; other modes
 * measure against the canvas and hand full page groups to the preview. The last header is
 * remembered so that the end of the report can repeat it, and the group count lasts until the
 * report ends or the preview is closed.
 */
#include "ui/print/report_layout.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

#include "platform/system_services.h"
#include "ui/print/report_surface.h"

namespace velmora::ui {

namespace {

// Filled by position, so the order must match the fields of PageGeometry. In both tables each
// footer rule lies 300 twips below its break limit, for example 10300 for the limit 10000.
constexpr PageGeometry kLandscape{2,     64,    2,     5,     130,   1100,  1450, 15000, 10000, 10500,
                                  10300, 10800, 70,    1250,  10800, 55,    50};
constexpr PageGeometry kPortrait{1,     52,    1,     7,     80,    850,   1200, 11500, 13500, 14000,
                                 13800, 14300, 50,    1154,  14300, 35,    35};

// Line widths are device pixels, not twips, because the surface draws with a cosmetic pen.
constexpr int kPrinterLineWidth = 10;
constexpr int kCanvasLineWidth = 2;
constexpr double kTitlePoints = 10;
constexpr double kBodyPoints = 8;
constexpr double kTopOfPage = 100;  // at or above this the report's last item ended a page

bool isPrinterMode(const QString& mode) { return mode == QLatin1String("P"); }

// The system's time format without a time zone.
QString systemTime(const QTime& t) {
    // Drops a time zone mark that stands alone: "HH:mm:ss t" becomes "HH:mm:ss". A t inside a
    // longer word is left.
    QString fmt = QLocale::system().timeFormat(QLocale::LongFormat);
    fmt.remove(QRegularExpression(QStringLiteral(R"((^|\s)t+(?=\s|$))")));
    return QLocale::system().toString(t, fmt.trimmed());
}

}  // namespace

// Anything but "P" gives landscape here, while prcINITIALIZE of the preview takes anything but "L"
// as portrait. Pass exactly "L" or "P" so that the two agree.
const PageGeometry& geometryFor(const QString& orientation) {
    return orientation == QLatin1String("P") ? kPortrait : kLandscape;
}

// nearbyint follows the current floating-point rounding mode; the default one rounds halves to
// even.
long roundHalfEven(double v) { return static_cast<long>(std::nearbyint(v)); }

ReportLayout::ReportLayout(const SettingsStore* settings) : settings_(settings) {
    now = [] { return QDateTime::currentDateTime(); };
    userName = [] { return QString::fromLocal8Bit(fncGetUserName()); };
}

ReportSurface& ReportLayout::out() const {
    if (!surface_) throw std::logic_error("No report surface is set.");
    return *surface_;
}

QString ReportLayout::printDateText() const {
    return QStringLiteral(" Print Date: ") + QLocale::system().toString(now().date(), QLocale::ShortFormat);
}

bool ReportLayout::printTypeL() const {
    if (!settings_) return false;
    // Asked anew at each call; a missing setting counts as not "L".
    const auto v = settings_->read("QRV", "PRTTYP");
    return v && *v == "L";
}

QString ReportLayout::trailerText() const {
    // Read once, so that date and time belong to the same moment.
    const QDateTime t = now();
    return QStringLiteral("End of Report  (") + userName() + QLatin1Char(' ') +
           QLocale::system().toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ') + systemTime(t.time()) +
           QLatin1Char(')');
}

void ReportLayout::prcPRINT_PAGE_HEADER(const QString& orientation, const QString& title, const QString& dateText,
                                        const QString& secondRule, const QString& mode) {
    ReportSurface& s = out();
    const PageGeometry& g = geometryFor(orientation);
    const bool printer = isPrinterMode(mode);
    // Kept for prcEND_OF_REPORT, which may have to print this header again.
    lastHeader_ = Header{orientation, title, dateText, secondRule};

    // A landscape title of 41 characters gives 64 - 20.5 = 43.5, so column 44; one of 43
    // characters gives 42.5, so column 42.
    const long titleColumn = roundHalfEven(g.titleCentre - static_cast<double>(title.size()) / 2.0);
    // Before the first print, because printing starts the job and a later change waits for the
    // next page.
    if (printer) s.setOrientation(g.orientationValue);
    // Set ahead of the blank lines, whose height follows the font size.
    s.setFontSize(kTitlePoints);
    s.setBold(true);
    for (int i = 0; i < g.blankLinesBeforeTitle; ++i) s.print();
    s.print({ReportSurface::tab(static_cast<int>(titleColumn)), ReportSurface::text(title)});
    s.setFontSize(kBodyPoints);
    s.print({ReportSurface::tab(g.makerColumn), ReportSurface::text(QString::fromLatin1(kMakerName)),
             ReportSurface::tab(g.dateColumn), ReportSurface::text(dateText)});
    s.print();

    const double right = printer ? g.printerRuleRight : s.ScaleWidth() - kCanvasRuleInset;
    s.setLineWidth(printer ? kPrinterLineWidth : kCanvasLineWidth);
    // The rules have fixed heights and do not move the print position; the blank lines around them
    // do that.
    s.line(kRuleLeft, g.ruleY, right, g.ruleY);
    if (secondRule == QLatin1String("Y")) s.line(kRuleLeft, g.secondRuleY, right, g.secondRuleY);
    s.print();
    s.setBold(false);
}

// Leaves the position alone until it has passed the limit. After a break the caller has to print
// the header of the new page or group, as none is printed here.
void ReportLayout::prcNEXT_LINE(const QString& orientation, QString& mode) {
    ReportSurface& s = out();
    const PageGeometry& g = geometryFor(orientation);
    const bool printer = isPrinterMode(mode);
    s.setFontSize(kBodyPoints);
    s.setLineWidth(printer ? kPrinterLineWidth : kCanvasLineWidth);
    const bool typeL = printTypeL();

    if (printer) {
        // In landscape a position of 10120 breaks under the limit 10000, but with print type "L"
        // the limit is 10500 and the page goes on.
        if (s.CurrentY() <= (typeL ? g.printerLimitL : g.printerLimit)) return;
        const double footerY = typeL ? g.footerRuleYL : g.footerRuleY;
        s.line(kRuleLeft, footerY, g.printerRuleRight, footerY);
        s.print();
        // The page number has to be printed before NewPage, which counts up.
        s.print({ReportSurface::tab(g.pageColumn), ReportSurface::text(QStringLiteral("Page: ")),
                 ReportSurface::number(s.Page())});
        s.NewPage();
        return;
    }

    auto* canvas = dynamic_cast<CanvasSurface*>(&s);
    const double height = canvas ? canvas->height() : 0;
    // On a canvas 100000 twips high, landscape breaks beyond 98750 and portrait beyond 98846. A
    // surface that is no canvas gets no break here.
    if (!canvas || s.CurrentY() <= height - g.canvasMargin) return;
    ++pageGroups_;
    s.print();
    s.line(kRuleLeft, s.CurrentY(), s.ScaleWidth() - kCanvasRuleInset, s.CurrentY());
    s.print();
    s.print({ReportSurface::tab(g.pageColumn), ReportSurface::text(QStringLiteral("Extended Page Group: ")),
             ReportSurface::number(pageGroups_)});
    if (!preview_) return;
    // Has to be on before the window shows: closing it switches the flag off, and the test after
    // showModal tells the two outcomes apart by that alone.
    preview_->setMultipage(true);
    preview_->setPageNumber(pageGroups_);
    preview_->showModal();
    if (preview_->Multipage()) {
        // Next was pressed: the group was kept and the canvas cleared.
        preview_->setPageNumber(pageGroups_ + 1);
    } else {
        pageGroups_ = 0;
        // mode is the caller's own variable; empty tells it to stop.
        mode.clear();
    }
}

void ReportLayout::prcEND_OF_REPORT(const QString& orientation, const QString& mode, bool somethingPrinted) {
    ReportSurface& s = out();
    const PageGeometry& g = geometryFor(orientation);
    const bool printer = isPrinterMode(mode);
    s.setFontSize(kBodyPoints);
    s.setBold(false);
    s.setLineWidth(printer ? kPrinterLineWidth : kCanvasLineWidth);

    if (!somethingPrinted) {
        s.print();
        s.print();
        s.print({ReportSurface::tab(g.noRecordsColumn),
                 ReportSurface::text(QStringLiteral("No Records were found while printing report request."))});
    }
    // The last item ended a page: the trailer goes on the fresh page, under
    // the report's page header, so that every report ends with its trailer
    // and ends its document.
    if (s.CurrentY() <= kTopOfPage && lastHeader_) {
        // A copy, because the call below overwrites lastHeader_ while its parameters are
        // references.
        const Header h = *lastHeader_;
        prcPRINT_PAGE_HEADER(h.orientation, h.title, h.dateText, h.secondRule, mode);
        s.setFontSize(kBodyPoints);
        s.setLineWidth(printer ? kPrinterLineWidth : kCanvasLineWidth);
    }
    if (printer) {
        // The printer's closing rule has a fixed place, the canvas rule follows the text. The
        // trailer goes to the current print position in both cases.
        s.line(kRuleLeft, g.closingRuleY, g.printerRuleRight, g.closingRuleY);
    } else {
        s.print();
        s.line(kRuleLeft, s.CurrentY(), s.ScaleWidth() - kCanvasRuleInset, s.CurrentY());
    }
    s.print({ReportSurface::tab(g.trailerColumn), ReportSurface::text(trailerText())});
    if (printer) {
        s.EndDoc();
    } else if (preview_) {
        // Marks the current group as the last; showing it is left to the caller.
        preview_->setEndOfPage(true);
    }
    pageGroups_ = 0;
    lastHeader_.reset();
}

}  // namespace velmora::ui
