#pragma once
// The page layout that both reports share: the page header, the line
// advance with its page break (printer) or page-group hand-over (preview),
// and the report end with its trailer. The reports write only through the
// report surface set here.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "platform/settings_store.h"

namespace velmora::ui {

class ReportSurface;

// What the layout needs of the preview window.
class PreviewTarget {
public:
    virtual ~PreviewTarget() = default;
    virtual void setMultipage(bool on) = 0;
    virtual bool Multipage() const = 0;
    virtual void setPageNumber(int number) = 0;
    virtual void setEndOfPage(bool on) = 0;
    // Shows the window modally on the page group now on the canvas; returns
    // when the user asks for the next group or closes the window.
    virtual void showModal() = 0;
};

// Layout numbers, in twips unless named otherwise.
struct PageGeometry {
    int orientationValue;      // printer orientation: 1 portrait, 2 landscape
    int titleCentre;           // the title column is this minus half its length
    int blankLinesBeforeTitle;
    int makerColumn, dateColumn;
    double ruleY, secondRuleY;
    double printerRuleRight;
    double printerLimit, printerLimitL;     // break when CurrentY exceeds (PRTTYP not "L" / "L")
    double footerRuleY, footerRuleYL;
    int pageColumn;                          // "Page: " and "Extended Page Group: "
    double canvasMargin;                     // break when CurrentY exceeds the canvas height minus this
    double closingRuleY;
    int trailerColumn;
    int noRecordsColumn;
};
const PageGeometry& geometryFor(const QString& orientation);

inline constexpr double kRuleLeft = 300;
inline constexpr double kCanvasRuleInset = 400;  // rules on the canvas end this far before ScaleWidth

// Rounds half to the even neighbour (23.5 gives 24, 22.5 gives 22).
long roundHalfEven(double v);

class ReportLayout {
public:
    static constexpr const char* kMakerName = "Ondrelis";

    explicit ReportLayout(const SettingsStore* settings = nullptr);

    void setSurface(ReportSurface* surface) { surface_ = surface; }
    ReportSurface* surface() const { return surface_; }
    void setPreview(PreviewTarget* preview) { preview_ = preview; }
    PreviewTarget* preview() const { return preview_; }

    // The clock and the user name of the trailer and the date text; tests
    // put fixed ones in.
    std::function<QDateTime()> now;
    std::function<QString()> userName;

    // " Print Date: " and the current date in the system's short format.
    QString printDateText() const;

    void prcPRINT_PAGE_HEADER(const QString& orientation, const QString& title, const QString& dateText,
                              const QString& secondRule, const QString& mode);
    // Sets mode to the empty text when the user closed the preview: the
    // report must then stop without its end.
    void prcNEXT_LINE(const QString& orientation, QString& mode);
    void prcEND_OF_REPORT(const QString& orientation, const QString& mode, bool somethingPrinted);

    int pageGroupCount() const { return pageGroups_; }

private:
    ReportSurface& out() const;
    bool printTypeL() const;
    QString trailerText() const;

    struct Header {
        QString orientation, title, dateText, secondRule;
    };

    const SettingsStore* settings_;
    ReportSurface* surface_ = nullptr;
    PreviewTarget* preview_ = nullptr;
    int pageGroups_ = 0;
    std::optional<Header> lastHeader_;
};

}  // namespace velmora::ui
