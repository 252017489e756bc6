#include "ui/frm_velmora.h"
#include "ui/frm_velmora_p.h"

#include <QAbstractFileIconProvider>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "core/errors.h"
#include "reader/parse_context.h"
#include "reader/segment_reader.h"
#include "road/road.h"
#include "ui/cp1252.h"
#include "ui/element_cells.h"
#include "ui/look.h"
#include "ui/node_icons.h"
#include "ui/qt_services.h"
#include "ui/segment_detail/segment_detail.h"

#ifndef VELMORA_VERSION_TEXT
#define VELMORA_VERSION_TEXT "1.0.0"
#endif

namespace velmora::ui {

namespace {
// Events by which the user asks the window to do something.
bool takesUserAction(const QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

const char* const kQuoteWarning = "The Apostrophe or Double Quotes cannot be used in QRV.";

// The file panel's icons and types, told without looking into the files.
// Left to itself a folder's model asks the type of each file from its first
// bytes, twice (for its icon and its type), on the window's thread as the
// folder's list fills: right after a file is chosen in another folder, while
// the file is read, a folder of 800 EDI files held the window for 0.13 s.
class PanelIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        return icon(info.isRoot() ? Drive : info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    }
};

// One for the whole program: the folder models and their threads may ask
// it until they are gone.
QAbstractFileIconProvider* panelIcons() {
    static PanelIcons icons;
    return &icons;
}

QString qPath(const std::string& p) { return QFile::decodeName(QByteArray::fromStdString(p)); }
std::string stdPath(const QString& p) { return QFile::encodeName(p).toStdString(); }
}  // namespace

// ---------------------------------------------------------------------------

frmVELMORA::frmVELMORA(WindowServices services, const QString& commandLine, QWidget* parent)
    : QMainWindow(parent), svc_(std::move(services)), cmd_(parseCommandLine(commandLine.toStdString())) {
    static SilentNotifier silent;
    static MemorySettingsStore memory;
    if (!svc_.notifier) svc_.notifier = &silent;
    if (!svc_.settings) svc_.settings = &memory;
    if (!svc_.endProgram) svc_.endProgram = [] { QCoreApplication::exit(0); };
    if (!svc_.road) svc_.road = &parseValidateDescribe;
    if (svc_.programFolder.isEmpty()) svc_.programFolder = fncGetAppPath();
    setObjectName(QStringLiteral("frmVELMORA"));
    buildWidgets();
    buildMenus();
    // An open that builds the segment grid makes its tab available again,
    // also after File Close made it unavailable.
    connect(this, &frmVELMORA::segmentListLoaded, this, [this] { segmentDetailOn(); });
    setSegmentDetailWidget(new SegmentDetailPage(*this, *svc_.notifier));
    keepWholeAtSmallest();
    qApp->installEventFilter(this);
}

frmVELMORA::~frmVELMORA() {
    if (qApp) qApp->removeEventFilter(this);
}

QWidget* frmVELMORA::errorMarker() const { return shpERRORS; }
bool frmVELMORA::detailTabAvailable(int tab) const { return detailAvail_->available(tab); }
bool frmVELMORA::headerTabAvailable(int tab) const { return headerAvail_->available(tab); }
QAction* frmVELMORA::action(const QString& name) const { return findChild<QAction*>(name); }
QWidget* frmVELMORA::segmentDetailPage() const { return segmentPage_; }

std::string frmVELMORA::itemTag(const QTreeWidgetItem* item) {
    return item ? item->data(0, kTagRole).toByteArray().toStdString() : std::string();
}
std::string frmVELMORA::itemKey(const QTreeWidgetItem* item) {
    return item ? item->data(0, kKeyRole).toByteArray().toStdString() : std::string();
}
std::string frmVELMORA::itemTag(const QModelIndex& index) { return index.data(kTagRole).toByteArray().toStdString(); }
std::string frmVELMORA::itemKey(const QModelIndex& index) { return index.data(kKeyRole).toByteArray().toStdString(); }

void frmVELMORA::setSegmentDetailWidget(QWidget* page) {
    if (!page || page == segmentPage_) return;
    const int at = detailStack_->indexOf(segmentPage_);
    detailStack_->insertWidget(at, page);
    detailStack_->removeWidget(segmentPage_);
    segmentPage_->deleteLater();
    segmentPage_ = page;
    detailStack_->setCurrentIndex(tabDETAIL->currentIndex());
}

// --- building the window ------------------------------------------------------

void frmVELMORA::buildWidgets() {
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    outer->setContentsMargins(6, 4, 6, 6);
    split_ = new QSplitter(Qt::Horizontal, central);
    outer->addWidget(split_);
    setCentralWidget(central);

    const QString frameStyle = QStringLiteral(
        "QGroupBox { font-weight: bold; } QGroupBox::title { color: #0000FF; }");

    // File-selection panel: the folder tree and the file list, Select and Close.
    panelSELECT = new QWidget(split_);
    panelSELECT->setObjectName(QStringLiteral("panelSELECT"));
    auto* panelLayout = new QVBoxLayout(panelSELECT);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    grpSELECT = new QGroupBox(QStringLiteral("Select"), panelSELECT);
    grpSELECT->setStyleSheet(frameStyle);
    auto* selLayout = new QVBoxLayout(grpSELECT);
    auto* lists = new QSplitter(Qt::Vertical, grpSELECT);
    dirModel_ = new QFileSystemModel(this);
    dirModel_->setIconProvider(panelIcons());
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    dirModel_->setRootPath(QString());
    dirBOX = new QTreeView(lists);
    dirBOX->setObjectName(QStringLiteral("dirBOX"));
    dirBOX->setModel(dirModel_);
    for (int c = 1; c < dirModel_->columnCount(); ++c) dirBOX->hideColumn(c);
    dirBOX->setHeaderHidden(true);
    filBOX = new QListView(lists);
    filBOX->setObjectName(QStringLiteral("filBOX"));
    showFilesOf(QString());
    lists->addWidget(dirBOX);
    lists->addWidget(filBOX);
    lists->setStretchFactor(0, 2);
    lists->setStretchFactor(1, 3);
    selLayout->addWidget(lists);
    grpCONTROL = new QGroupBox(QStringLiteral("Control"), panelSELECT);
    grpCONTROL->setStyleSheet(frameStyle);
    auto* ctlLayout = new QHBoxLayout(grpCONTROL);
    tbcSELECT = new QPushButton(QStringLiteral("Select"), grpCONTROL);
    tbcSELECT->setObjectName(QStringLiteral("tbcSELECT"));
    tbcSELECT->setToolTip(QStringLiteral("Display Selected File"));
    tbcCLOSE = new QPushButton(QStringLiteral("&Close"), grpCONTROL);
    tbcCLOSE->setObjectName(QStringLiteral("tbcCLOSE"));
    for (QPushButton* b : {tbcSELECT, tbcCLOSE}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setMinimumHeight(34);
        ctlLayout->addWidget(b);
    }
    panelLayout->addWidget(grpSELECT, 1);
    panelLayout->addWidget(grpCONTROL, 0);

    // The folder tree fills as folders are read: keep the chosen folder in view.
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        const QModelIndex current = dirBOX->currentIndex();
        if (!current.isValid()) return;
        const QString folder = dirModel_->filePath(current);
        if (folder == loaded || folder.startsWith(loaded)) scrollFolderIntoView();
    });
    connect(dirBOX->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& idx) {
                if (idx.isValid()) dirBOX_Change(dirModel_->filePath(idx));
            });
    connect(filBOX, &QListView::clicked, this, [this] { filBOX_Click(); });
    connect(filBOX, &QListView::doubleClicked, this, [this] { filBOX_DblClick(); });
    connect(tbcSELECT, &QPushButton::clicked, this, [this] { tbcSELECT_Click(); });
    connect(tbcCLOSE, &QPushButton::clicked, this, [this] { tbcCLOSE_Click(); });

    // The detail side: tabs, the status line over their content, the pages.
    auto* detail = new QWidget(split_);
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(3);
    tabDETAIL = new QTabBar(detail);
    tabDETAIL->setObjectName(QStringLiteral("tabDETAIL"));
    tabDETAIL->addTab(QStringLiteral("Treeview Detail"));
    tabDETAIL->addTab(QStringLiteral("Segment Detail"));
    tabDETAIL->setExpanding(false);
    tabDETAIL->setDrawBase(true);
    tbxMESSAGE = new StatusLine(detail);
    tbxMESSAGE->setObjectName(QStringLiteral("tbxMESSAGE"));
    tbxMESSAGE->setReadOnly(true);
    tbxMESSAGE->setFocusPolicy(Qt::ClickFocus);
    {
        QPalette p = tbxMESSAGE->palette();
        p.setColor(QPalette::Base, bgrColor(0xC0E0FF));
        p.setColor(QPalette::Text, bgrColor(0xFF0000));
        tbxMESSAGE->setPalette(p);
        QFont f = tbxMESSAGE->font();
        f.setBold(true);
        tbxMESSAGE->setFont(f);
    }
    detailStack_ = new QStackedWidget(detail);
    detailLayout->addWidget(tabDETAIL);
    // The bar of an open stands beside the status line, whichever tab shows.
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(3);
    statusRow->addWidget(tbxMESSAGE, 1);
    barPROGRESS = new QProgressBar(detail);
    barPROGRESS->setObjectName(QStringLiteral("barPROGRESS"));
    barPROGRESS->setRange(0, 1000);
    barPROGRESS->setTextVisible(false);
    barPROGRESS->setFixedWidth(twipsToPixels(2880));
    // As tall as the status line: the row is never taller for it.
    barPROGRESS->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    barPROGRESS->hide();
    statusRow->addWidget(barPROGRESS);
    // The line keeps its height while the bar shows: the views below stay put.
    tbxMESSAGE->keepHeightBeside(barPROGRESS, statusRow->spacing());
    detailLayout->addLayout(statusRow);
    detailLayout->addWidget(detailStack_, 1);

    // Tab 0: header tabs and transaction tree, the element grid under them.
    treeviewPage_ = new QWidget(detailStack_);
    auto* tvLayout = new QVBoxLayout(treeviewPage_);
    tvLayout->setContentsMargins(0, 0, 0, 0);
    tvLayout->setSpacing(3);
    auto* trees = new QSplitter(Qt::Vertical, treeviewPage_);
    tabHEADER = new QTabWidget(trees);
    tabHEADER->setObjectName(QStringLiteral("tabHEADER"));
    tabHEADER->setTabPosition(QTabWidget::West);
    lvwERROR = new QListWidget(tabHEADER);
    lvwERROR->setObjectName(QStringLiteral("lvwERROR"));
    lvwERROR->setUniformItemSizes(true);
    auto* headersPage = new QWidget(tabHEADER);
    auto* hpLayout = new QHBoxLayout(headersPage);
    hpLayout->setContentsMargins(0, 0, 0, 0);
    hpLayout->setSpacing(2);
    auto* markerColumn = new QWidget(headersPage);
    markerColumn->setFixedWidth(7);
    auto* mcLayout = new QVBoxLayout(markerColumn);
    mcLayout->setContentsMargins(0, 0, 0, 0);
    mcLayout->addStretch(1);
    shpERRORS = new QFrame(markerColumn);
    shpERRORS->setObjectName(QStringLiteral("shpERRORS"));
    shpERRORS->setAutoFillBackground(true);
    {
        QPalette p = shpERRORS->palette();
        p.setColor(QPalette::Window, bgrColor(0x0000FF));
        shpERRORS->setPalette(p);
    }
    shpERRORS->setToolTip(QStringLiteral("Errors were found: see the Errors tab"));
    mcLayout->addWidget(shpERRORS, 1);
    shpERRORS->hide();
    auto* headerTree = new HeaderTreeView(headersPage);
    headerTree->movedByKey = [this](const QModelIndex& i) { trvHEADER_NodeClick(i); };
    headerTree->expandAllBelow = [this](const QModelIndex& i) { expandHeaderBelow(i); };
    headerModel_ = new HeaderTreeModel(headerTree);
    headerTree->setModel(headerModel_);
    trvHEADER = headerTree;
    trvHEADER->setObjectName(QStringLiteral("trvHEADER"));
    trvHEADER->setHeaderHidden(true);
    trvHEADER->setUniformRowHeights(true);
    // A long caption (and its error mark) shows whole: the tree scrolls sideways.
    trvHEADER->header()->setStretchLastSection(false);
    trvHEADER->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    trvHEADER->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    hpLayout->addWidget(markerColumn);
    hpLayout->addWidget(trvHEADER, 1);
    tabHEADER->addTab(lvwERROR, QStringLiteral("Errors"));
    tabHEADER->addTab(headersPage, QStringLiteral("Headers"));
    tabHEADER->setCurrentIndex(HeadersTab);
    // Tab captions show whole at the smallest size: the tab control is never
    // shorter than its tabs, neither cut nor scrolled.
    for (QTabBar* bar : {tabDETAIL, tabHEADER->tabBar()}) {
        bar->setElideMode(Qt::ElideNone);
        bar->setUsesScrollButtons(false);
    }
    trvTRANSACTION = new QTreeWidget(trees);
    trvTRANSACTION->setObjectName(QStringLiteral("trvTRANSACTION"));
    trvTRANSACTION->setHeaderHidden(true);
    trvTRANSACTION->setUniformRowHeights(true);
    trees->addWidget(tabHEADER);
    trees->addWidget(trvTRANSACTION);
    trees->setStretchFactor(0, 2);
    trees->setStretchFactor(1, 3);
    trees->setChildrenCollapsible(false);

    gridOrProgress_ = new QStackedWidget(treeviewPage_);
    grdFIELDS = new QTableWidget(1, 0, gridOrProgress_);  // no cells until a segment is chosen
    grdFIELDS->setObjectName(QStringLiteral("grdFIELDS"));
    grdFIELDS->horizontalHeader()->hide();
    grdFIELDS->verticalHeader()->hide();
    grdFIELDS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFIELDS->setSelectionMode(QAbstractItemView::NoSelection);
    grdFIELDS->setFocusPolicy(Qt::NoFocus);
    grdFIELDS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdFIELDS->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grdFIELDS->setWordWrap(false);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        grdFIELDS->setFont(f);
        QPalette p = grdFIELDS->palette();
        p.setColor(QPalette::Base, bgrColor(gridcolour::Outside));
        grdFIELDS->setPalette(p);
        const int row = QFontMetrics(f).height() + 10;
        grdFIELDS->verticalHeader()->setDefaultSectionSize(row);
        grdFIELDS->setRowHeight(0, row);
        const int h = row + grdFIELDS->horizontalScrollBar()->sizeHint().height() + 2 * grdFIELDS->frameWidth();
        gridOrProgress_->setFixedHeight(h);
    }
    gridOrProgress_->addWidget(grdFIELDS);
    gridOrProgress_->setCurrentWidget(grdFIELDS);
    tvLayout->addWidget(trees, 1);
    tvLayout->addWidget(gridOrProgress_, 0);

    // Tab 1: a placeholder until the segment grid and its editor are in.
    segmentPage_ = new QWidget(detailStack_);
    segmentPage_->setObjectName(QStringLiteral("segmentDetailPlaceholder"));
    {
        auto* l = new QVBoxLayout(segmentPage_);
        auto* label = new QLabel(QStringLiteral("Segment Detail"), segmentPage_);
        label->setAlignment(Qt::AlignCenter);
        l->addWidget(label, 1);
    }
    detailStack_->addWidget(treeviewPage_);
    detailStack_->addWidget(segmentPage_);

    split_->addWidget(panelSELECT);
    split_->addWidget(detail);
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    split_->setSizes({260, 840});
    split_->setChildrenCollapsible(false);

    detailAvail_ = std::make_unique<TabAvailability>(tabDETAIL);
    headerAvail_ = std::make_unique<TabAvailability>(tabHEADER->tabBar());
    // The tab bars own the availability objects as QObject children; keep
    // them from being deleted twice.
    detailAvail_->setParent(nullptr);
    headerAvail_->setParent(nullptr);
    connect(detailAvail_.get(), &TabAvailability::chosen, this, [this](int i) { tabDETAIL_Click(i); });
    connect(headerAvail_.get(), &TabAvailability::chosen, this, [this](int i) { tabHEADER_Click(i); });

    connect(trvHEADER, &QTreeView::clicked, this, [this](const QModelIndex& i) { trvHEADER_NodeClick(i); });
    connect(trvHEADER, &QTreeView::activated, this, [this](const QModelIndex& i) { trvHEADER_NodeClick(i); });
    connect(lvwERROR, &QListWidget::itemClicked, this, [this] { lvwERROR_Click(); });
    connect(lvwERROR, &QListWidget::itemActivated, this, [this] { lvwERROR_Click(); });
    connect(trvTRANSACTION, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { trvTRANSACTION_NodeClick(it); });
    connect(trvTRANSACTION, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
        if (it && trvTRANSACTION->hasFocus() && !busy()) trvTRANSACTION_NodeClick(it);
    });

    const QSize designed(twipsToPixels(11865), twipsToPixels(7035));
    resize(designed.expandedTo(QSize(1100, 720)));
}

void frmVELMORA::keepWholeAtSmallest() {
    // The designed smallest size, or more where the controls need it: at the
    // smallest size no caption is cut.
    const QSize least = QSize(twipsToPixels(9000), twipsToPixels(6000)).expandedTo(minimumSizeHint());
    setMinimumSize(least);
}

void frmVELMORA::buildMenus() {
    auto make = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        return a;
    };
    auto later = [](QAction* a) {
        // Built by a later version of the window.
        a->setEnabled(false);
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuOPEN = make(file, "mnuOPEN", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSAVE = later(make(file, "mnuSAVE", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)));
    mnuCLOSE = make(file, "mnuCLOSE", QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_W));
    file->addSeparator();
    mnuEXIT = make(file, "mnuEXIT", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuOPEN, &QAction::triggered, this, [this] { mnuOPEN_Click(); });
    connect(mnuCLOSE, &QAction::triggered, this, [this] { mnuCLOSE_Click(); });
    connect(mnuEXIT, &QAction::triggered, this, [this] { mnuEXIT_Click(); });

    QMenu* opts = menuBar()->addMenu(QStringLiteral("Settings"));
    opts->setObjectName(QStringLiteral("mnuOptions"));
    mnuBuildTreeView = make(opts, "mnuBuildTreeView", QStringLiteral("Build Treeview Detail (4010)"));
    mnuExpandAll = make(opts, "mnuExpandAll", QStringLiteral("  Expand All (Treeview)"));
    mnuShowLoopsIDs = make(opts, "mnuShowLoopsIDs", QStringLiteral("  Show Loop IDs (Treeview)"));
    mnuBuildSegmentDetail = make(opts, "mnuBuildSegmentDetail", QStringLiteral("Build Segment Detail"));
    mnuSHOW_FILE_SELECTION = make(opts, "mnuSHOW_FILE_SELECTION", QStringLiteral("Show File Selection"));
    opts->addSeparator();
    mnuVALIDATE_SYNTAX = make(opts, "mnuVALIDATE_SYNTAX", QStringLiteral("Enable Syntax Validation (4010)"));
    mnuVALIDATE_TRANSACTION =
        make(opts, "mnuVALIDATE_TRANSACTION", QStringLiteral("Enable Transaction Validation (4010)"));
    for (QAction* a : {mnuBuildTreeView, mnuExpandAll, mnuShowLoopsIDs, mnuBuildSegmentDetail,
                       mnuSHOW_FILE_SELECTION, mnuVALIDATE_SYNTAX, mnuVALIDATE_TRANSACTION})
        a->setCheckable(true);
    // Each item turns its own check mark over before its handler runs.
    connect(mnuBuildTreeView, &QAction::triggered, this, [this] { mnuBuildTreeView_Click(); });
    connect(mnuExpandAll, &QAction::triggered, this, [this] { mnuExpandAll_Click(); });
    connect(mnuShowLoopsIDs, &QAction::triggered, this, [this] { mnuShowLoopsIDs_Click(); });
    connect(mnuBuildSegmentDetail, &QAction::triggered, this, [this] { mnuBuildSegmentDetail_Click(); });
    connect(mnuSHOW_FILE_SELECTION, &QAction::triggered, this, [this] { mnuSHOW_FILE_SELECTION_Click(); });
    connect(mnuVALIDATE_SYNTAX, &QAction::triggered, this, [this] { mnuVALIDATE_SYNTAX_Click(); });
    connect(mnuVALIDATE_TRANSACTION, &QAction::triggered, this, [this] { mnuVALIDATE_TRANSACTION_Click(); });

    mnuTools = menuBar()->addMenu(QStringLiteral("Segment &Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    later(make(mnuTools, "mnuFIND", QStringLiteral("Find/Replace"), QKeySequence(Qt::CTRL | Qt::Key_F)));
    later(make(mnuTools, "mnuFindNext", QStringLiteral("Find/Replace Next"), QKeySequence(Qt::Key_F3)))
        ->setVisible(false);
    later(make(mnuTools, "mnuFindPrevious", QStringLiteral("Find Previous"), QKeySequence(Qt::Key_F2)))
        ->setVisible(false);
    mnuTools->addSeparator();
    mnuINSERT_SEGMENT = later(make(mnuTools, "mnuINSERT_SEGMENT", QStringLiteral("Insert Segment")));
    mnuDELETE_SEGMENT = later(make(mnuTools, "mnuDELETE_SEGMENT", QStringLiteral("Delete Segment")));
    mnuTools->addSeparator();
    later(make(mnuTools, "mnuCopyAllSegs", QStringLiteral("Copy All Segments")));
    later(make(mnuTools, "mnuCopySegRange", QStringLiteral("Copy Segment Range")));
    mnuTools->addSeparator();
    later(make(mnuTools, "mnuInsertSegRange", QStringLiteral("Insert Segment Range")));
    mnuTools->addSeparator();
    later(make(mnuTools, "mnuEXPORT_TEXT_FILE", QStringLiteral("Export into Line Text File")));
    mnuTools->setEnabled(false);

    QMenu* print = menuBar()->addMenu(QStringLiteral("Printing"));
    print->setObjectName(QStringLiteral("mnuPRINT"));
    mnuPrintSegmentDetail = later(make(print, "mnuPrintSegmentDetail", QStringLiteral("Print Segment Detail"),
                                       QKeySequence(Qt::CTRL | Qt::Key_P)));

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHELP"));
    later(make(help, "hlpINTRODUCTION_OVERVIEW", QStringLiteral("Help-Introduction && Overview"),
               QKeySequence(Qt::Key_F1)));
    later(make(help, "hlpONDRELIS", QStringLiteral("Ondrelis")));
    later(make(help, "hlpUPGRADE", QStringLiteral("Upgrade Velmora")));
    later(make(help, "hlpREMOTE_SUPPORT", QStringLiteral("Remote Support (TeamViewer)")));
    later(make(help, "hlpABOUT", QStringLiteral("About")));
}

void frmVELMORA::setCaption() {
    // "[*]": the desktop's mark while the open file has unsaved changes.
    QString caption = QStringLiteral("[*]TESSALY Velmora ") + QStringLiteral(VELMORA_VERSION_TEXT) +
                      QStringLiteral(" HIPAA 4010 EDI Viewer") + QStringLiteral("         Windows Ver:  ");
    caption += fncGetSystemProductName();
    setWindowTitle(caption);
}

// --- start-up and shutdown ------------------------------------------------------

void frmVELMORA::Form_Load() {
    // Placed 1000 twips from the top and the left of the screen, and whole
    // on it, frame and title bar included, however small the screen.
    if (QScreen* scr = screen()) {
        const QRect area = scr->availableGeometry();
        fitWindowInto(*this, area, size(), area.topLeft() + QPoint(twipsToPixels(1000), twipsToPixels(1000)));
    }

    blnLOADING = true;
    blnFILE_SHOWN = false;
    s_.ShowFileSelection = true;
    headerAvail_->setAvailable(ErrorsTab, false);
    detailAvail_->setAvailable(SegmentDetail, false);
    tbcSELECT->setEnabled(false);
    setCaption();
    setFolder(QDir::currentPath());

    s_ = readGeneralSettings(*svc_.settings, stdPath(svc_.programFolder));
    if (s_.BuildTreeView) {
        mnuShowLoopsIDs->setChecked(s_.ShowLoopIDs);
        mnuExpandAll->setChecked(s_.ExpandAll);
    } else {
        mnuShowLoopsIDs->setEnabled(false);
        mnuExpandAll->setEnabled(false);
        detailAvail_->setAvailable(TreeviewDetail, false);
    }
    mnuBuildTreeView->setChecked(s_.BuildTreeView);
    mnuBuildSegmentDetail->setChecked(s_.BuildGrid);
    if (s_.BuildGrid) segmentDetailOn();
    mnuVALIDATE_SYNTAX->setChecked(s_.ValidateSyntax != 0);
    mnuVALIDATE_TRANSACTION->setChecked(s_.ValidateTranSet != 0);

    if (cmd_.hidesFileSelection()) {
        s_.ShowFileSelection = false;
        mnuSHOW_FILE_SELECTION->setChecked(false);
        if (!cmd_.folder.empty()) setFolder(qPath(cmd_.folder));
    } else {
        mnuSHOW_FILE_SELECTION->setChecked(s_.ShowFileSelection);
    }

    if (cmd_.opensFile()) {
        strFILE_PATH = cmd_.folder.empty() ? stdPath(QDir::currentPath()) : cmd_.folder;
        strFILE_NAME = cmd_.fileName;
        // The file panel shows the folder of the file opened, where the file
        // is marked once it is shown; the stored folder stays as it was.
        if (!cmd_.hidesFileSelection()) setFolder(QDir::cleanPath(QFileInfo(qPath(strFILE_PATH)).absoluteFilePath()));
        // On screen at once: the bar moves while the file is read.
        Form_Resize();
        show();
        prcDISPLAY_FILE();
    } else if (QFileInfo(qPath(s_.LastDirPath)).isDir()) {
        setFolder(qPath(s_.LastDirPath));
    }
    blnLOADING = false;
    Form_Resize();
}

void frmVELMORA::closeEvent(QCloseEvent* event) {
    if (busy() || !mayLeaveFile()) {
        event->ignore();
        return;
    }
    writeSettingsAtExit();
    prcCLEAR_TRANSACTION_TREE();
    prcCLEAR_HEADER_TREE();
    releaseFile();
    event->accept();
}

void frmVELMORA::writeSettingsAtExit() {
    if (cmd_.writesSettingsAtExit()) writeGeneralSettings(*svc_.settings, s_);
}

// Every way out keeps the settings: Exit (Ctrl+Q, F12) closes the window as
// its close box does, then ends the program with every other window.
void frmVELMORA::mnuEXIT_Click() {
    if (close()) svc_.endProgram();
}

void frmVELMORA::tbcCLOSE_Click() { close(); }

// --- layout and keys ------------------------------------------------------------

void frmVELMORA::Form_Resize() {
    panelSELECT->setVisible(s_.ShowFileSelection);
    keepWholeAtSmallest();
}

bool frmVELMORA::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        lastKeyEvent_ = nullptr;
        return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (busy() && w && w->window() == this && takesUserAction(event)) {
        // While a file opens or a save ends the window takes no command:
        // keys, shortcuts and clicks are dropped; it still repaints, scrolls
        // and closes its menus.
        if (event->type() == QEvent::ShortcutOverride) event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    if (!w || w->window() != this) return false;
    // A key that no widget takes travels up to the parents: handle it once.
    auto* key = static_cast<QKeyEvent*>(event);
    if (event == lastKeyEvent_ && key->key() == lastKey_ && key->modifiers() == lastModifiers_) return false;
    lastKeyEvent_ = event;
    lastKey_ = key->key();
    lastModifiers_ = key->modifiers();
    if (key->key() == Qt::Key_F12) {
        mnuEXIT_Click();
        return true;
    }
    const QString text = key->text();
    if (text == QLatin1String("'") || text == QLatin1String("\"")) {
        svc_.notifier->message(kQuoteWarning, programTitle().toStdString());
    }
    return false;
}

// --- tabs -----------------------------------------------------------------------

void frmVELMORA::tabDETAIL_Click(int index) {
    detailStack_->setCurrentIndex(index);
    if (index == SegmentDetail) {
        mnuTools->setEnabled(true);
    } else {
        mnuTools->setEnabled(false);
        mnuINSERT_SEGMENT->setEnabled(false);
        mnuDELETE_SEGMENT->setEnabled(false);
    }
}

void frmVELMORA::tabHEADER_Click(int index) {
    if (index == HeadersTab) trvHEADER->setFocus();
}

void frmVELMORA::showDetailTab(int index) { detailAvail_->show(index); }

// The Segment Detail tab can be chosen; without the tree build it is the tab shown.
void frmVELMORA::segmentDetailOn() {
    detailAvail_->setAvailable(SegmentDetail, true);
    if (!s_.BuildTreeView) detailAvail_->show(SegmentDetail);
}

// The Segment Detail tab cannot be chosen; shown, it gives way to the other
// tab, so that no grid of a list no longer read stays on screen.
void frmVELMORA::segmentDetailOff() {
    detailAvail_->setAvailable(SegmentDetail, false);
    if (tabDETAIL->currentIndex() == SegmentDetail) detailAvail_->show(TreeviewDetail);
}

// --- file selection panel ---------------------------------------------------------

void frmVELMORA::setFolder(const QString& folder) {
    const QModelIndex idx = dirModel_->index(folder);
    if (!idx.isValid()) return;
    if (dirBOX->currentIndex() == idx) {
        dirBOX_Change(folder);
    } else {
        dirBOX->setCurrentIndex(idx);  // raises the folder change
    }
    scrollFolderIntoView();
}

void frmVELMORA::scrollFolderIntoView() {
    const QModelIndex current = dirBOX->currentIndex();
    if (!current.isValid()) return;
    for (QModelIndex p = current.parent(); p.isValid(); p = p.parent()) dirBOX->expand(p);
    dirBOX->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

void frmVELMORA::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shown, the controls know the sizes their style gives them.
    keepWholeAtSmallest();
    // Where that made the window larger than its screen has room for, it
    // is fitted again, now that its frame is known.
    if (QScreen* scr = screen(); scr && !scr->availableGeometry().contains(frameGeometry()))
        fitWindowInto(*this, scr->availableGeometry(), size(), frameGeometry().topLeft());
    QTimer::singleShot(0, this, [this] { scrollFolderIntoView(); });
}

void frmVELMORA::dirBOX_Change(const QString& folder) {
    if (!blnLOADING) s_.LastDirPath = stdPath(folder);
    showFilesOf(folder);
    tbcSELECT->setEnabled(false);
    markShownFile();
}

// The file list of one folder. A file model kept from folder to folder
// keeps a node for every folder it passed through and lists those nodes as
// if they were files; a model of its own for each folder lists only files.
void frmVELMORA::showFilesOf(const QString& folder) {
    const auto same = [](const QString& a, const QString& b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    if (!fileModel_ || !same(fileModel_->rootPath(), folder)) {
        auto* model = new QFileSystemModel(this);
        model->setIconProvider(panelIcons());
        model->setFilter(QDir::Files | QDir::NoDotAndDotDot);
        // The list fills as its folder is read: the file on screen is marked once it is there.
        connect(model, &QFileSystemModel::directoryLoaded, this, [this] {
            if (!filBOX->currentIndex().isValid()) markShownFile();
        });
        QItemSelectionModel* oldSelection = filBOX->selectionModel();
        filBOX->setModel(model);
        delete oldSelection;
        if (fileModel_) fileModel_->deleteLater();
        fileModel_ = model;
    }
    if (!folder.isEmpty()) filBOX->setRootIndex(fileModel_->setRootPath(folder));
}

void frmVELMORA::markShownFile() {
    QModelIndex shown;
    if (!shownFile_.empty()) {
        const QFileInfo file(qPath(shownFile_));
        if (file.absolutePath() == QFileInfo(fileModel_->rootPath()).absoluteFilePath() ||
            file.canonicalPath() == QFileInfo(fileModel_->rootPath()).canonicalFilePath())
            shown = fileModel_->index(file.absoluteFilePath());
    }
    if (shown.isValid() && shown.parent() == filBOX->rootIndex()) {
        filBOX->setCurrentIndex(shown);
        filBOX->scrollTo(shown);
    } else {
        filBOX->selectionModel()->clear();
    }
}

void frmVELMORA::filBOX_Click() { tbcSELECT->setEnabled(filBOX->currentIndex().isValid()); }

void frmVELMORA::filBOX_DblClick() {
    const QModelIndex idx = filBOX->currentIndex();
    if (!idx.isValid()) return;
    if (!mayLeaveFile()) {
        // The file on screen stays: so does the panel's mark on it.
        markShownFile();
        return;
    }
    openChosenFile(stdPath(fileModel_->rootPath()), stdPath(fileModel_->fileName(idx)));
}

void frmVELMORA::tbcSELECT_Click() { filBOX_DblClick(); }

void frmVELMORA::openPath(const QString& fullPath) {
    if (!mayLeaveFile()) {
        markShownFile();
        return;
    }
    const QFileInfo info(fullPath);
    openChosenFile(stdPath(info.absolutePath()), stdPath(info.fileName()));
}

void frmVELMORA::openChosenFile(std::string folder, std::string name) {
    if (busy()) return;
    std::string shownFolder = std::exchange(strFILE_PATH, std::move(folder));
    std::string shownName = std::exchange(strFILE_NAME, std::move(name));
    if (prcDISPLAY_FILE()) return;
    // Nothing of the chosen file is shown: Update and the Settings items
    // keep working on the file that is, and the panel marks it.
    strFILE_PATH = std::move(shownFolder);
    strFILE_NAME = std::move(shownName);
    markShownFile();
}

void frmVELMORA::mnuOPEN_Click() {
    const QString chosen = svc_.fileDialog ? svc_.fileDialog->getOpenFileName(this, qPath(s_.LastDirPath))
                                           : QString();
    if (chosen.isEmpty()) return;
    if (!mayLeaveFile()) {
        markShownFile();
        return;
    }
    const QFileInfo info(chosen);
    setFolder(info.absolutePath());
    openChosenFile(stdPath(info.absolutePath()), stdPath(info.fileName()));
}

void frmVELMORA::mnuCLOSE_Click() {
    if (busy() || !mayLeaveFile()) return;
    prcCLEAR_HEADER_TREE();
    prcCLEAR_TRANSACTION_TREE();
    setStatus(QString(), false);
    strFILE_NAME.clear();
    strFILE_PATH.clear();
    shownFile_.clear();
    markShownFile();
    detailAvail_->setAvailable(SegmentDetail, false);
    detailAvail_->show(TreeviewDetail);
    headerAvail_->setAvailable(ErrorsTab, false);
    emit fileClosed();
    prcCLEAR_ERROR_LIST();
    prcRESET_ELEMENT_GRID();
    shpERRORS->hide();
    mnuPrintSegmentDetail->setEnabled(false);
    releaseFile();
}

void frmVELMORA::replaceRecords(colRecords records) {
    releaser_.release(std::make_unique<colRecords>(std::exchange(objRECORDS, std::move(records))));
}

void frmVELMORA::releaseFile() {
    releaser_.release(std::move(hldNODES));
    replaceRecords(colRecords());
    releaser_.release(std::move(heldArenas_));
    releaser_.returnMemory();
}

// --- Settings menu ----------------------------------------------------------------

void frmVELMORA::mnuVALIDATE_SYNTAX_Click() { s_.ValidateSyntax = mnuVALIDATE_SYNTAX->isChecked() ? 1 : 0; }

void frmVELMORA::mnuVALIDATE_TRANSACTION_Click() {
    s_.ValidateTranSet = mnuVALIDATE_TRANSACTION->isChecked() ? 1 : 0;
}

// Turning a build on opens the file again: the check mark turns back when
// the user keeps unsaved changes instead.
bool frmVELMORA::mayReopenFor(QAction* item, bool isOn) {
    if (isOn || strFILE_NAME.empty() || mayLeaveFile()) return true;
    item->setChecked(isOn);
    return false;
}

void frmVELMORA::mnuBuildTreeView_Click() {
    if (!mayReopenFor(mnuBuildTreeView, s_.BuildTreeView)) return;
    s_.BuildTreeView = !s_.BuildTreeView;
    mnuBuildTreeView->setChecked(s_.BuildTreeView);
    if (s_.BuildTreeView) {
        mnuExpandAll->setEnabled(true);
        mnuShowLoopsIDs->setEnabled(true);
        detailAvail_->setAvailable(TreeviewDetail, true);
        detailAvail_->show(TreeviewDetail);
        if (!strFILE_NAME.empty()) prcDISPLAY_FILE();
    } else {
        mnuExpandAll->setEnabled(false);
        mnuShowLoopsIDs->setEnabled(false);
        mnuExpandAll->setChecked(false);
        mnuShowLoopsIDs->setChecked(false);
        s_.ExpandAll = false;
        s_.ShowLoopIDs = false;
        detailAvail_->setAvailable(TreeviewDetail, false);
        detailAvail_->show(SegmentDetail);
    }
}

void frmVELMORA::mnuExpandAll_Click() {
    s_.ExpandAll = !s_.ExpandAll;
    mnuExpandAll->setChecked(s_.ExpandAll);
    trvTRANSACTION->setFocus();
    if (trvTRANSACTION->topLevelItemCount() == 0) return;
    if (s_.ExpandAll) rebuildTransactionTree();
    else trvTRANSACTION->topLevelItem(0)->setExpanded(false);
}

void frmVELMORA::mnuShowLoopsIDs_Click() {
    s_.ShowLoopIDs = mnuShowLoopsIDs->isChecked();
    trvTRANSACTION->setFocus();
    if (trvTRANSACTION->topLevelItemCount() > 0) rebuildTransactionTree();
}

void frmVELMORA::mnuBuildSegmentDetail_Click() {
    if (!mayReopenFor(mnuBuildSegmentDetail, s_.BuildGrid)) return;
    s_.BuildGrid = !s_.BuildGrid;
    mnuBuildSegmentDetail->setChecked(s_.BuildGrid);
    if (!s_.BuildGrid) {
        segmentDetailOff();
    } else {
        segmentDetailOn();
        if (!strFILE_NAME.empty()) prcDISPLAY_FILE();
    }
}

void frmVELMORA::mnuSHOW_FILE_SELECTION_Click() {
    s_.ShowFileSelection = !s_.ShowFileSelection;
    mnuSHOW_FILE_SELECTION->setChecked(s_.ShowFileSelection);
    Form_Resize();
}

void frmVELMORA::rebuildTransactionTree() {
    const std::string root = itemKey(trvTRANSACTION->topLevelItem(0));
    prcCLEAR_TRANSACTION_TREE();
    try {
        prcBUILD_TRANSACTION_TREE(root);
    } catch (const VelmoraError& e) {
        reportError(std::to_string(e.number()) + "  " + e.description());
    } catch (const std::exception& e) {
        reportError(e.what());
    }
}

}  // namespace velmora::ui

