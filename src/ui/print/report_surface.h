#pragma once
// The report surface: what the two reports write to, the printer or the
// preview canvas alike. Positions are in twips from the top left corner of
// the printable area (printer) or of the canvas. All report text is set in
// a fixed-pitch font, so a column is one character of the current font.
//
// Text rules of print():
//  - a Tab item moves to column n of the current line, or of the next line
//    when the position is already beyond it;
//  - a Number item prints with one leading blank (or a minus sign) and one
//    trailing blank;
//  - a call ends its line unless told to stay on it; a call without items
//    writes an empty line;
//  - text is never wrapped: what runs past the right edge is cut off.
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

class QPainter;
class QPrinter;

namespace velmora::ui {

class ReportSurface {
public:
    struct Item {
        enum Kind { Text, Tab, Number } kind = Text;
        QString text;
        long value = 0;  // the column of a Tab, the value of a Number
    };
    static Item text(const QString& t) { return {Item::Text, t, 0}; }
    static Item tab(int column) { return {Item::Tab, {}, column}; }
    static Item number(long n) { return {Item::Number, {}, n}; }

    ReportSurface();
    virtual ~ReportSurface();
    ReportSurface(const ReportSurface&) = delete;
    ReportSurface& operator=(const ReportSurface&) = delete;

    double CurrentY() const { return y_; }
    void setCurrentY(double y) { y_ = y; }
    double CurrentX() const { return x_; }

    void setFontSize(double points);
    double fontSize() const { return points_; }
    void setBold(bool on);
    bool bold() const { return bold_; }
    // Width of rule lines in device pixels.
    void setLineWidth(int pixels) { lineWidth_ = pixels; }

    // A straight black line between two points.
    void line(double x1, double y1, double x2, double y2);
    void print(std::initializer_list<Item> items = {}, bool stayOnLine = false);

    // The height of one line and the width of one column, in twips, in the
    // current font.
    double lineHeight() const;
    double columnWidth() const;

    // The inner width in twips.
    virtual double ScaleWidth() const = 0;
    virtual bool isPrinter() const { return false; }

    // Printer only: orientation (1 portrait, 2 landscape), the number of the
    // page being printed (from 1), a new page, the end of the document.
    virtual void setOrientation(int) {}
    virtual int Page() const { return 0; }
    virtual void NewPage() {}
    virtual void EndDoc() {}

    // Every text drawn, with its position in twips: for tests and tools.
    std::function<void(double x, double y, const QString& text, bool bold)> onText;

protected:
    // The painter of the device, begun on demand; its logical unit is one twip.
    virtual QPainter* painter() = 0;
    // Starts a fresh page or canvas: the position goes back to the top.
    void resetPosition() { x_ = 0; y_ = 0; }

private:
    void drawText(const QString& t);
    QFont font() const;

    double x_ = 0;
    double y_ = 0;
    double points_ = 8;
    bool bold_ = false;
    int lineWidth_ = 1;
};

// The printer: one print job from the first output to EndDoc(). The QPrinter
// is set up by the caller (printer name or PDF file).
class PrinterSurface : public ReportSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    double ScaleWidth() const override;
    bool isPrinter() const override { return true; }
    void setOrientation(int orientation) override;
    int Page() const override { return page_; }
    void NewPage() override;
    void EndDoc() override;

    // A job was started (something was drawn) and not yet ended.
    bool documentOpen() const { return painter_ != nullptr; }
    bool documentEnded() const { return ended_; }

protected:
    QPainter* painter() override;

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    int page_ = 1;
    bool ended_ = false;
};

// The preview canvas: a white picture of a given size in twips, drawn at a
// given resolution.
class CanvasSurface : public ReportSurface {
public:
    explicit CanvasSurface(double dpi = 96.0);
    ~CanvasSurface() override;

    // Sets the size in twips and clears the canvas.
    void setSize(double widthTwips, double heightTwips);
    double width() const { return width_; }
    double height() const { return height_; }
    double ScaleWidth() const override { return width_; }

    // White again, position at the top.
    void clear();
    // The whole picture, or its top part down to a height in twips.
    const QImage& image();
    QImage picture(double heightTwips);
    double dpi() const { return dpi_; }
    int toPixels(double twips) const;

protected:
    QPainter* painter() override;

private:
    void endPainting();

    double dpi_;
    double width_ = 0;
    double height_ = 0;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace velmora::ui
