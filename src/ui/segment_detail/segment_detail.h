#pragma once
// The Segment Detail tab of the main window: every segment of the open file
// in one scrollable grid, the editor over a clicked row with its caret box,
// the message list with the segment legend, the delimiter frame with its
// buttons, and the Segment Tools commands (editing, saving, clipboard
// ranges, line export, find and replace).
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

#include "core/context.h"
#include "ui/segment_detail/clipboard_paste.h"
#include "ui/segment_detail/segment_dialogs.h"
#include "ui/segment_detail/segment_editor.h"
#include "ui/segment_detail/segment_grid.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;

namespace velmora::ui {

class frmVELMORA;
class MessageListModel;
class SegmentListModel;
struct SegmentQuery;

// What the search commands remember from one search to the next.
struct SearchState {
    std::string searchText;    // upper case when Match Case was off
    std::string replaceText;
    int matchCase = 0;
    std::string segmentFilter;
    bool inSegment = false;
    long lastHit = 0;
};

class SegmentDetailPage : public QWidget {
    Q_OBJECT
public:
    // Built by the main window for its Segment Detail tab; takes over the
    // items of the Segment Tools menu and File Save.
    SegmentDetailPage(frmVELMORA& window, Notifier& notifier, QWidget* parent = nullptr);
    ~SegmentDetailPage() override;

    // --- services that tests replace ----------------------------------------
    void setSaveFileDialog(SaveFileDialog* dialog) { saveDialog_ = dialog ? dialog : ownSaveDialog_.get(); }
    void setDialogRunner(DialogRunner run);
    // What reads the clipboard: Insert Segment Range and every paste into the
    // page's boxes and its dialogs' (nullptr: the system clipboard).
    void setClipboardReader(ClipboardReader read) { clipboard_->setReader(std::move(read)); }

    // --- widgets and state, for the window and for tests ----------------------
    SegmentGridView* grid() const { return grdSEGMENT; }
    SegmentListModel* model() const { return model_; }
    SegmentEditor* editor() const { return tbxSEGMENT; }
    QLineEdit* positionBox() const { return tbxPOSITION; }
    QListView* messageList() const { return lbxMESSAGE; }
    QStringList messages() const;
    QLineEdit* fieldSeparatorBox() const { return tbxFieldSep; }
    QLineEdit* componentSeparatorBox() const { return tbxComponentSep; }
    QLineEdit* terminatorBox() const { return tbxRecordSep; }
    QPushButton* insertButton(int index) const;
    const SearchState& searchState() const { return search_; }
    // The segment the editor is open on; 0 when it is closed.
    long editedSegment() const { return editSegment_; }
    bool editorOpen() const { return editSegment_ > 0; }

    // The scroll position: the number of the segment in the top row.
    long firstVisibleSegment() const;
    void setFirstVisibleSegment(long segment);
    // The number of whole rows the grid shows: one page.
    long pageSize() const;

    // Whether the segment list holds changes that Update has not written.
    bool hasUnsavedChanges() const;
    // Asked before the open file is left (another open, Close, the end of
    // the program): with unsaved changes, "Save changes to FILE?" with
    // Save, Discard and Cancel. True when the caller may go on: nothing was
    // changed, the user discarded the changes, or Save wrote them.
    bool fncMAY_DROP_CHANGES();

public slots:
    // Opens the editor on a segment's row (nothing for a number outside the list).
    void grdSEGMENT_Click(long segment);
    void closeEditor();
    void prcSHOW_SEGMENT_LEGEND(std::string_view text);

    void tbcINSERT_Click(int index);
    void tbcUCASE_Click();
    void tbcCPYDTA_Click();
    void tbcUPDATE_Click();
    void mnuSAVE_Click();
    void mnuINSERT_SEGMENT_Click();
    void mnuDELETE_SEGMENT_Click();

    void mnuCopyAllSegs_Click();
    void mnuCopySegRange_Click();
    void mnuInsertSegRange_Click();
    void mnuEXPORT_TEXT_FILE_Click();

    void mnuFIND_Click();
    void mnuFindNext_Click();
    void mnuFindPrevious_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildWidgets();
    void hookWindow();
    void placeEditor();
    int positionBoxWidth() const;
    void showPosition();
    void editorTextChanged();
    bool editorKey(QKeyEvent* key);
    void showDelimiters();
    void listReplaced(bool loaded);
    // Whether a segment keeps its terminator when an edit takes it away:
    // every segment but the last, and the last too when the file as read
    // ended in one.
    bool keepsTerminator(long segment) const;
    bool segmentTabShown() const;
    void focusGrid();
    // The segment number column as wide as the largest number in the list.
    void fitNumberColumn();

    // Saving: Update under its error trap; true when the file was written.
    bool fncUPDATE();
    bool fncWRITE_FILE();
    void couldNotSave();

    // Clipboard.
    bool fncCOPY_RANGE_TO_CLIPBOARD(long from, long to);
    bool fncINSERT_FROM_CLIPBOARD(long pos);
    // A read of the clipboard, or a paste into box, failed: nothing changed.
    void couldNotPaste(QWidget* box = nullptr);
    // A paste into box left out what the box had no room for: says what.
    void pasteLeftOut(QWidget* box, qsizetype pasted, qsizetype total, qsizetype most, QStringView leftOut);
    // Where what a paste into box did is said: the message list for a box
    // of the main window or of a dialog the page shows (or no box: Insert
    // Segment Range), a message box over any other (Qt's file and print
    // dialogs), where the list may not show.
    bool saysInList(const QWidget* box) const;
    // Marks a dialog the page shows.
    static const char* const kPageDialog;

    // Search.
    SegmentQuery query() const;
    // The first segment from `from` on (or back) that the search state's
    // query finds; 0 when none.
    long fncFIND(bool forward, long from);
    void showHit(long segment);
    void setFindItemsVisible(bool next, bool previous);

    frmVELMORA& window_;
    Notifier& notifier_;
    std::unique_ptr<SaveFileDialog> ownSaveDialog_;
    SaveFileDialog* saveDialog_ = nullptr;
    DialogRunner run_;  // guards the pastes into each dialog's boxes, then shows it
    ClipboardPaste* clipboard_ = nullptr;

    SegmentListModel* model_ = nullptr;
    MessageListModel* messages_ = nullptr;
    bool listLoaded_ = false;
    bool endedInTerminator_ = false;  // the file as read ended in its terminator
    long editSegment_ = 0;
    SearchState search_;

    SegmentGridView* grdSEGMENT = nullptr;
    SegmentEditor* tbxSEGMENT = nullptr;
    QLineEdit* tbxPOSITION = nullptr;
    QListView* lbxMESSAGE = nullptr;
    QGroupBox* grpDELIMITER = nullptr;
    QLineEdit* tbxFieldSep = nullptr;
    QLineEdit* tbxComponentSep = nullptr;
    QLineEdit* tbxRecordSep = nullptr;
    QPushButton* tbcINSERT[3] = {nullptr, nullptr, nullptr};
    QPushButton* tbcUCASE = nullptr;
    QPushButton* tbcCPYDTA = nullptr;
    QPushButton* tbcUPDATE = nullptr;

    // The window's menu and items; they may go before this page does.
    QPointer<QMenu> mnuTools;
    QPointer<QAction> mnuINSERT_SEGMENT;
    QPointer<QAction> mnuDELETE_SEGMENT;
    QPointer<QAction> mnuFindNext;
    QPointer<QAction> mnuFindPrevious;
};

}  // namespace velmora::ui
