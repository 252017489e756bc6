/*
 * Turns a line-printer style of output, with columns, tabs and line feeds, into painting on a
 * printer or an image. The base class keeps font and print position in twips and asks painter()
 * for the device; each surface creates its painter on first use and scales twips to device dots.
 * Text is measured in twips too, so both devices share one layout logic. Ending the painter
 * finishes a print job, but on the canvas it merely completes the drawing so far, and later output
 * continues on the same image.
 */
#include "ui/print/report_surface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora::ui {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
}  // namespace

ReportSurface::ReportSurface() = default;
ReportSurface::~ReportSurface() = default;

void ReportSurface::setFontSize(double points) { points_ = points; }
void ReportSurface::setBold(bool on) { bold_ = on; }

QFont ReportSurface::font() const {
    // The painter works in twips, so the font's pixel size is given in twips.
    QFont f(QStringLiteral("Courier New"));
    // If the named font is absent, another typewriter font is preferred; columns rely on
    // characters of equal width.
    f.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    f.setFixedPitch(true);
    f.setKerning(false);
    // 8 points become 160 twips, 10 points 200.
    f.setPixelSize(static_cast<int>(std::lround(points_ * kTwipsPerPoint)));
    f.setBold(bold_);
    return f;
}

double ReportSurface::lineHeight() const { return QFontMetricsF(font()).lineSpacing(); }

// Depends on the font size set at the moment, so the same tab number lies further right in the
// title than in the body.
double ReportSurface::columnWidth() const { return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')); }

// Leaves the print position where it was.
void ReportSurface::line(double x1, double y1, double x2, double y2) {
    QPainter* p = painter();
    QPen pen(Qt::black);
    pen.setCosmetic(true);  // the width is in device pixels
    pen.setWidth(std::max(1, lineWidth_));
    pen.setCapStyle(Qt::FlatCap);
    p->setPen(pen);
    p->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void ReportSurface::drawText(const QString& t) {
    if (t.isEmpty()) return;
    const double col = columnWidth();
    // Cut off what would run past the right edge: whole characters only.
    const double room = ScaleWidth() - x_;
    // With 1000 twips of room and columns of 96, ten characters fit. The small addition keeps a
    // whole number of columns from being rounded down to one less.
    const qsizetype fits = room <= 0 ? 0 : static_cast<qsizetype>(std::floor(room / col + 1e-6));
    const QString shown = t.left(std::min(fits, t.size()));
    if (!shown.isEmpty()) {
        QPainter* p = painter();
        const QFont f = font();
        p->setFont(f);
        p->setPen(Qt::black);
        // y_ is the top of the line, but the painter expects the baseline, hence the ascent.
        p->drawText(QPointF(x_, y_ + QFontMetricsF(f).ascent()), shown);
        if (onText) onText(x_, y_, shown, bold_);
    }
    // Advances by the full text, including what was cut off, so a later tab behaves as if all of
    // it had been drawn.
    x_ += col * static_cast<double>(t.size());
}

void ReportSurface::print(std::initializer_list<Item> items, bool stayOnLine) {
    for (const Item& it : items) {
        switch (it.kind) {
        case Item::Text:
            drawText(it.text);
            break;
        case Item::Number: {
            const QString digits = QString::number(it.value);
            // A blank takes the place of the sign and another follows the digits: 7 prints as " 7
            // ", -7 as "-7 ".
            drawText(it.value < 0 ? digits + QLatin1Char(' ') : QLatin1Char(' ') + digits + QLatin1Char(' '));
            break;
        }
        case Item::Tab: {
            // Columns count from 1, and smaller values are taken as 1: at 96 twips a column, tab 5
            // is x = 384.
            const double target = static_cast<double>(std::max<long>(1, it.value) - 1) * columnWidth();
            // A tab to a column already passed goes to the next line; the tolerance keeps a
            // position exactly on the column on its line.
            if (x_ > target + 1e-6) y_ += lineHeight();
            x_ = target;
            break;
        }
        }
    }
    if (!stayOnLine) {
        x_ = 0;
        y_ += lineHeight();
    }
}

// --- the printer --------------------------------------------------------------------

PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer) {}

PrinterSurface::~PrinterSurface() {
    // A job that was never ended is ended here, so the output is complete.
    if (painter_) painter_->end();
}

// The printable width without margins, read each time because it changes with the orientation.
double PrinterSurface::ScaleWidth() const {
    return printer_.pageLayout().paintRect(QPageLayout::Inch).width() * kTwipsPerInch;
}

void PrinterSurface::setOrientation(int orientation) {
    const auto wanted = orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape;
    // While a job runs, the change takes effect with the next page.
    if (printer_.pageLayout().orientation() != wanted) printer_.setPageOrientation(wanted);
}

QPainter* PrinterSurface::painter() {
    if (!painter_) {
        auto p = std::make_unique<QPainter>();
        // painter_ is set after begin has succeeded, so a failed start leaves no unusable painter
        // behind.
        if (!p->begin(&printer_)) throw std::runtime_error("The printer could not start the print job.");
        // At 600 dpi the 1440 twips of an inch become 600 dots.
        const double scale = printer_.resolution() / kTwipsPerInch;
        p->scale(scale, scale);
        p->setRenderHint(QPainter::TextAntialiasing);
        painter_ = std::move(p);
        ended_ = false;
    }
    return painter_.get();
}

void PrinterSurface::NewPage() {
    // Starts the job if nothing has been printed yet, since a page can be fed only within one.
    painter();
    if (!printer_.newPage()) throw std::runtime_error("The printer could not start a new page.");
    // A new page keeps the painter but not its transform on every device: set it again.
    const double scale = printer_.resolution() / kTwipsPerInch;
    // Reset first, or the scale would be applied twice on devices that kept it.
    painter_->resetTransform();
    painter_->scale(scale, scale);
    ++page_;
    resetPosition();
}

// Dropping the painter makes the next output begin a new job, counted from page 1. Without a
// started job nothing is sent.
void PrinterSurface::EndDoc() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    ended_ = true;
    page_ = 1;
    resetPosition();
}

// --- the canvas ----------------------------------------------------------------------

CanvasSurface::CanvasSurface(double dpi) : dpi_(dpi) {}

// The painter must end before the image it paints on is destroyed.
CanvasSurface::~CanvasSurface() { endPainting(); }

int CanvasSurface::toPixels(double twips) const { return static_cast<int>(std::lround(twips * dpi_ / kTwipsPerInch)); }

void CanvasSurface::setSize(double widthTwips, double heightTwips) {
    // The painter still points to the old image, so it ends before that is replaced.
    endPainting();
    width_ = widthTwips;
    height_ = heightTwips;
    image_ = QImage(std::max(1, toPixels(width_)), std::max(1, toPixels(height_)), QImage::Format_RGB32);
    // A null image here means that it could not be allocated. A landscape preview canvas at 96 dpi
    // takes about 30 MB.
    if (image_.isNull()) throw std::bad_alloc();
    const int dpm = static_cast<int>(std::lround(dpi_ / 0.0254));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
    clear();
}

void CanvasSurface::clear() {
    endPainting();
    image_.fill(Qt::white);
    resetPosition();
}

void CanvasSurface::endPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QPainter* CanvasSurface::painter() {
    if (image_.isNull()) throw std::runtime_error("The preview canvas is not initialised.");
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        const double scale = dpi_ / kTwipsPerInch;
        painter_->scale(scale, scale);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return painter_.get();
}

const QImage& CanvasSurface::image() {
    endPainting();
    return image_;
}

// Returns a deep copy of the top part, so the canvas can be cleared while the copy is on view. The
// height is held between one pixel and the whole image.
QImage CanvasSurface::picture(double heightTwips) {
    endPainting();
    const int h = std::clamp(toPixels(heightTwips), 1, std::max(1, image_.height()));
    return image_.copy(0, 0, image_.width(), h);
}

}  // namespace velmora::ui
