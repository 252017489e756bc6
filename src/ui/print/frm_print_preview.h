#pragma once
// The print preview: the report writer draws on the canvas; a report longer
// than one canvas is shown page group by page group. Next keeps the group
// on view and hands the cleared canvas back to the writer; Previous and Next
// then move between the kept groups. Kept groups live in memory (as PNG
// data) and are released when the window closes.
#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "core/context.h"
#include "ui/print/report_layout.h"
#include "ui/print/report_surface.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace velmora::ui {

// Shows a dialog modally; the program's runs QDialog::exec(), tests put a
// script in its place.
using ModalRunner = std::function<void(QDialog&)>;
ModalRunner execModal();

class CanvasView;
class FitToViewport;

class frmPRINT_PREVIEW : public QDialog, public PreviewTarget {
    Q_OBJECT

public:
    static constexpr double kCanvasHeight = 100000;
    static constexpr double kLandscapeWidth = 16954;
    static constexpr double kPortraitWidth = 13050;
    static constexpr double kFitMargin = 1154;  // shown below the last print position

    explicit frmPRINT_PREVIEW(ModalRunner modal = {}, Notifier* notifier = nullptr, QWidget* parent = nullptr,
                              double dpi = 96.0);
    ~frmPRINT_PREVIEW() override;

    // --- what the report writer uses ---------------------------------------------
    void setMultipage(bool on) override;
    bool Multipage() const override { return multipage_; }
    void setPageNumber(int number) override;
    int PageNumber() const { return pageNumber_; }
    void setEndOfPage(bool on) override;
    void showModal() override;

    // Prepares the window for one report: "L" landscape, anything else portrait.
    void prcINITIALIZE(const QString& rotate);
    CanvasSurface& canvas() { return canvas_; }

    // --- state, for the dialog and for tests ---------------------------------------
    int currentPage() const { return currentPage_; }
    int endPage() const { return endPage_; }
    // The page groups kept in memory, by number.
    std::vector<int> keptGroups() const;
    bool closedByUser() const { return closed_; }
    bool initialised() const { return initialised_; }
    // The picture on view and its height in twips.
    const QImage& shownPicture() const { return shown_; }
    QPushButton* nextButton() const { return tbcNEXT; }
    QPushButton* previousButton() const { return tbcPREV; }
    QPushButton* closeButton() const { return tbcCLOSE; }
    QScrollArea* scrollArea() const { return scroll_; }

public slots:
    void tbcNEXT_Click();
    void tbcPREV_Click();
    void tbcCLOSE_Click();
    void tbcORIGIN_Click();

protected:
    void reject() override;  // the close box and Escape close the window as Close does

private:
    void activate();
    void keepGroup(int number);
    void loadGroup(int number);
    void clearCanvas();
    void showPicture(QImage picture);
    void closeWindow();
    void updateLabel();

    ModalRunner modal_;
    Notifier* notifier_;
    CanvasSurface canvas_;
    QImage shown_;
    bool shownFromStore_ = false;
    std::map<int, QByteArray> kept_;

    bool initialised_ = false;
    bool multipage_ = false;
    bool closed_ = false;
    int pageNumber_ = 0;
    int currentPage_ = 0;
    int endPage_ = 0;

    QPushButton* tbcCLOSE = nullptr;
    QPushButton* tbcPREV = nullptr;
    QPushButton* tbcNEXT = nullptr;
    QPushButton* tbcORIGIN = nullptr;
    QLabel* lblGROUP = nullptr;
    QScrollArea* scroll_ = nullptr;
    CanvasView* view_ = nullptr;
    FitToViewport* fit_ = nullptr;
};

}  // namespace velmora::ui
