#pragma once
// The main window: file selection, header tree, error list, transaction
// tree, element grid, status line and progress bar, the menus, the
// settings, and the road from a chosen file to the filled views.
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/context.h"
#include "core/delimiters.h"
#include "core/nodes.h"
#include "core/record_strings.h"
#include "platform/command_line.h"
#include "platform/general_settings.h"
#include "platform/settings_store.h"
#include "road/road.h"
#include "ui/off_thread.h"
#include "ui/status_line.h"

class QAction;
class QFileSystemModel;
class QGroupBox;
class QListView;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;

namespace velmora::ui {

class HeaderTreeModel;
class HeaderTreeView;
class OpenFileDialog;
class TabAvailability;

// What the window needs from outside; tests put recorders in.
struct WindowServices {
    Notifier* notifier = nullptr;          // message boxes and the beep
    OpenFileDialog* fileDialog = nullptr;  // the Open box of File Open
    SettingsStore* settings = nullptr;     // the per-user settings store
    std::function<void()> endProgram;      // File Exit and F12, once the window has closed
    QString programFolder;                 // the preset of LastDirPath
    // Parse, validate and describe one file into a node store; the core's
    // road unless a test puts another in.
    std::function<RoadResult(ParseContext&, const std::string&, colRecordNodes&)> road;
};

class frmVELMORA : public QMainWindow {
    Q_OBJECT

public:
    // Tab indexes.
    enum DetailTab { TreeviewDetail = 0, SegmentDetail = 1 };
    enum HeaderTab { ErrorsTab = 0, HeadersTab = 1 };

    frmVELMORA(WindowServices services, const QString& commandLine, QWidget* parent = nullptr);
    ~frmVELMORA() override;

    // Start-up: placement, caption, settings, command line.
    void Form_Load();

    // --- state that the other tabs and dialogs read ---------------------
    const GeneralSettings& settings() const { return s_; }
    const std::string& fileName() const { return strFILE_NAME; }
    const std::string& filePath() const { return strFILE_PATH; }
    std::string fullFilePath() const;
    const std::string& lastDirPath() const { return s_.LastDirPath; }
    bool fileShown() const { return blnFILE_SHOWN; }
    const std::string& fileVersion() const { return strFILE_VERSION; }
    const Delimiters& delimiters() const { return delims_; }
    // The node store of the file last opened; null when none was parsed.
    const colRecordNodes* nodes() const { return hldNODES.get(); }
    // The flat segment list of the file last opened.
    colRecords& records() { return objRECORDS; }
    const colRecords& records() const { return objRECORDS; }
    // Puts a list in the place of that list (which keeps its address); the
    // list before is let go on a thread of its own.
    void replaceRecords(colRecords records);

    // --- widgets, for the tabs built on top and for tests ---------------
    QTreeView* headerTree() const { return trvHEADER; }
    HeaderTreeModel* headerModel() const { return headerModel_; }
    QListWidget* errorList() const { return lvwERROR; }
    QTreeWidget* transactionTree() const { return trvTRANSACTION; }
    QTableWidget* elementGrid() const { return grdFIELDS; }
    StatusLine* statusBox() const { return tbxMESSAGE; }
    QProgressBar* progressBar() const { return barPROGRESS; }
    QTabBar* detailTabs() const { return tabDETAIL; }
    QTabWidget* headerTabs() const { return tabHEADER; }
    QWidget* errorMarker() const;
    QWidget* fileSelectionPanel() const { return panelSELECT; }
    QTreeView* folderList() const { return dirBOX; }
    QListView* fileList() const { return filBOX; }
    QPushButton* selectButton() const { return tbcSELECT; }
    bool detailTabAvailable(int tab) const;
    bool headerTabAvailable(int tab) const;
    QAction* action(const QString& objectName) const;

    // The header tree's row of a node key; invalid when the node is no header.
    QModelIndex headerItem(const std::string& key) const;
    QTreeWidgetItem* transactionItem(const std::string& key) const { return transItems_.value(key, nullptr); }
    // The record a tree item carries (its tag), bytes as in the file.
    static std::string itemTag(const QTreeWidgetItem* item);
    static std::string itemKey(const QTreeWidgetItem* item);
    static std::string itemTag(const QModelIndex& index);
    static std::string itemKey(const QModelIndex& index);

    // The segment detail tab: a placeholder until the segment grid, its
    // editor, the message list and the delimiter frame take its place.
    QWidget* segmentDetailPage() const;
    void setSegmentDetailWidget(QWidget* page);

    // Asked before anything that would drop unsaved changes of the open
    // file (another open, Close, the end of the program); set by the page
    // that edits the segment list. It answers whether to go on.
    void setLeaveCheck(std::function<bool()> check) { leaveCheck_ = std::move(check); }
    bool mayLeaveFile() { return !leaveCheck_ || leaveCheck_(); }
    // Writes the settings as every way out of the program does (not when
    // started with a file to show).
    void writeSettingsAtExit();

    // Whether what a replaced or closed file held is let go and its memory given back.
    bool releasesDone() { return releaser_.idle(); }

signals:
    // After every open that read a file, when its views are filled.
    void fileDisplayed();
    // The flat segment list was read anew (Build Segment Detail on).
    void segmentListLoaded();
    // File Close: the segment grid's cells are to be cleared.
    void fileClosed();
    // A newly read file is about to be shown: the message list and the
    // segment editor are to be emptied and the editor hidden.
    void openStarting();

public slots:
    // The one open procedure: the file named by filePath() and fileName().
    // False when the file could not be read and the views show what they did.
    bool prcDISPLAY_FILE();
    // Opens a file by its full path as the panel does.
    void openPath(const QString& fullPath);

    void mnuOPEN_Click();
    void mnuCLOSE_Click();
    void mnuEXIT_Click();
    void mnuBuildTreeView_Click();
    void mnuExpandAll_Click();
    void mnuShowLoopsIDs_Click();
    void mnuBuildSegmentDetail_Click();
    void mnuSHOW_FILE_SELECTION_Click();
    void mnuVALIDATE_SYNTAX_Click();
    void mnuVALIDATE_TRANSACTION_Click();

    void trvHEADER_NodeClick(const QModelIndex& index);
    void lvwERROR_Click();
    void trvTRANSACTION_NodeClick(QTreeWidgetItem* item);
    void prcSHOW_SEGMENT_ELEMENTS(const std::string& record);
    void prcRESET_ELEMENT_GRID();

    void tabDETAIL_Click(int index);
    void tabHEADER_Click(int index);
    void showDetailTab(int index);

    void dirBOX_Change(const QString& folder);
    void filBOX_Click();
    void filBOX_DblClick();
    void tbcSELECT_Click();
    void tbcCLOSE_Click();

    // Layout: shows or hides the file-selection panel.
    void Form_Resize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct OpenedFile;
    struct HeaderBuild;

    void buildWidgets();
    void buildMenus();
    // The smallest size the window may be made: no caption is cut there.
    void keepWholeAtSmallest();
    void setCaption();
    void segmentDetailOn();
    void segmentDetailOff();
    void setFolder(const QString& folder);
    void showFilesOf(const QString& folder);
    // Opens a file chosen by the user, once the open file may be left; a
    // file that cannot be read leaves the names of the one shown.
    void openChosenFile(std::string folder, std::string name);
    // Before a Settings item switched from isOn turns its build on and opens the file again.
    bool mayReopenFor(QAction* item, bool isOn);
    void scrollFolderIntoView();
    void setStatus(const QString& text, bool bold);
    QString displayPath() const;

    void prcRESET_HEADER();
    void prcCLEAR_HEADER_TREE();
    void prcCLEAR_ERROR_LIST();
    void prcCLEAR_TRANSACTION_TREE();
    // Empties a tree; its items are deleted off the window's thread.
    void emptyTree(QTreeWidget* tree);
    // The error list's own part: the Errors tab, the no-error line, the marker.
    void prcMARK_ERROR_HEADERS();
    // Lays out the header tree's rows and makes the error rows of an opened
    // file apart from the views, which keep showing the file before; the
    // window answers meanwhile and the bar moves.
    void buildHeaderViews(OpenedFile& opened, HeaderBuild& build);
    // "*" on a header row: it opens with every row below it.
    void expandHeaderBelow(const QModelIndex& top);
    // Opens top and every row below it, a block of rows at a time.
    void openBelow(const QModelIndex& top, Slices& slices);
    // Opens the ancestors of a header row.
    void showHeaderRow(const QModelIndex& index);
    HeaderTreeView* headerView() const;
    // The bar moves on to value (of 1000) and is drawn at once.
    void moveBar(int value);
    // The file panel marks the file on screen (nothing when it shows another folder).
    void markShownFile();
    // The error list's row of an error node of store.
    static QListWidgetItem* errorRow(const colRecordNodes& store, const clsRecordNode& node);
    void prcBUILD_TRANSACTION_TREE(const std::string& rootKey);
    void rebuildTransactionTree();
    // Every view takes the file read: the header tree its rows, the file
    // before's store goes.
    void showFileOpened(OpenedFile& opened, HeaderBuild& build, std::unique_ptr<colRecordNodes>& before);
    // Lets go of the node store and the segment list off the window's thread.
    void releaseFile();
    void reportError(const std::string& text);

    // How a tree labels its nodes.
    struct LabelStyle {
        bool loopIds = false;          // loop IDs shown before the captions
        bool loopIdWhenEmpty = false;  // "<>" for a node without one
    };
    // root: the item that stands for the tree's top.
    QTreeWidgetItem* placeItem(QTreeWidgetItem* root, const QHash<std::string, QTreeWidgetItem*>& items,
                               const clsRecordNode& node, const std::string& shownKey, bool atTop);
    QString nodeLabel(const clsRecordNode& node, LabelStyle style) const;
    // Icon, colours and label of a tree item that shows node.
    void decorateItem(QTreeWidgetItem* item, const clsRecordNode& node, bool rekeyed, LabelStyle style);

    // Services.
    WindowServices svc_;
    CommandLine cmd_;
    std::function<bool()> leaveCheck_;

    // Settings and switches.
    GeneralSettings s_;

    // Window state.
    std::string strFILE_NAME;
    std::string strFILE_PATH;
    std::string strFILE_VERSION;
    bool blnLOADING = false;
    bool blnFILE_SHOWN = false;
    bool busy_ = false;  // an open or "*" runs
    // The window takes no command: an open or "*" runs, or a save ends.
    bool busy() const { return busy_ || HoldCommands::held(); }
    const QEvent* lastKeyEvent_ = nullptr;
    int lastKey_ = 0;
    Qt::KeyboardModifiers lastModifiers_;
    Delimiters delims_;
    std::unique_ptr<colRecordNodes> hldNODES;
    colRecords objRECORDS;
    // Lets go of the node store and the segment list of a replaced or closed file.
    Releaser releaser_;
    // The allocator's arenas the shown file was made in, kept from the next read.
    std::unique_ptr<HeldArenas> heldArenas_;
    // The file the views show (its full path; empty when none): the file
    // panel marks it.
    std::string shownFile_;

    QHash<std::string, QTreeWidgetItem*> transItems_;

    // Widgets.
    QSplitter* split_ = nullptr;
    QWidget* panelSELECT = nullptr;
    QGroupBox* grpSELECT = nullptr;
    QGroupBox* grpCONTROL = nullptr;
    QFileSystemModel* dirModel_ = nullptr;
    QFileSystemModel* fileModel_ = nullptr;
    QTreeView* dirBOX = nullptr;
    QListView* filBOX = nullptr;
    QPushButton* tbcSELECT = nullptr;
    QPushButton* tbcCLOSE = nullptr;
    QTabBar* tabDETAIL = nullptr;
    StatusLine* tbxMESSAGE = nullptr;
    QStackedWidget* detailStack_ = nullptr;
    QWidget* treeviewPage_ = nullptr;
    QWidget* segmentPage_ = nullptr;
    QTabWidget* tabHEADER = nullptr;
    QListWidget* lvwERROR = nullptr;
    QTreeView* trvHEADER = nullptr;
    HeaderTreeModel* headerModel_ = nullptr;
    QFrame* shpERRORS = nullptr;
    QTreeWidget* trvTRANSACTION = nullptr;
    QTableWidget* grdFIELDS = nullptr;
    QProgressBar* barPROGRESS = nullptr;
    QStackedWidget* gridOrProgress_ = nullptr;
    std::unique_ptr<TabAvailability> detailAvail_;
    std::unique_ptr<TabAvailability> headerAvail_;

    // Menus.
    QMenu* mnuTools = nullptr;
    QAction* mnuOPEN = nullptr;
    QAction* mnuSAVE = nullptr;
    QAction* mnuCLOSE = nullptr;
    QAction* mnuEXIT = nullptr;
    QAction* mnuBuildTreeView = nullptr;
    QAction* mnuExpandAll = nullptr;
    QAction* mnuShowLoopsIDs = nullptr;
    QAction* mnuBuildSegmentDetail = nullptr;
    QAction* mnuSHOW_FILE_SELECTION = nullptr;
    QAction* mnuVALIDATE_SYNTAX = nullptr;
    QAction* mnuVALIDATE_TRANSACTION = nullptr;
    QAction* mnuINSERT_SEGMENT = nullptr;
    QAction* mnuDELETE_SEGMENT = nullptr;
    QAction* mnuPrintSegmentDetail = nullptr;
};

}  // namespace velmora::ui
