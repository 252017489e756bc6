// The road of one file through the window: the head check, the parse into
// a new node store, and the header tree, error list, transaction tree and
// element grid that show it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>

#include "core/errors.h"
#include "reader/parse_context.h"
#include "reader/segment_reader.h"
#include "road/road.h"
#include "ui/cp1252.h"
#include "ui/element_cells.h"
#include "ui/frm_velmora.h"
#include "ui/frm_velmora_p.h"
#include "ui/look.h"
#include "ui/node_caption.h"
#include "ui/node_icons.h"
#include "ui/off_thread.h"
#include "ui/qt_services.h"

namespace velmora::ui {

namespace {
const char* const kNoErrors = "** No HIPAA EDI File ERRORS Detected **";
constexpr uint32_t kRekeyedBack = 0x80FFFF;  // light yellow

QString qPath(const std::string& p) { return QFile::decodeName(QByteArray::fromStdString(p)); }
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// A tree item that shows a node. What it carries, the node's record and
// its key, is read from the node store when asked for, not kept with it.
class NodeItem : public QTreeWidgetItem {
public:
    // shownKey: the key the tree knows the item by, when not the node's own.
    NodeItem(const colRecordNodes& store, NodeKey node, const std::string& shownKey)
        : store_(store), node_(node), shownKey_(shownKey == node.str() ? std::string() : shownKey) {}
    NodeKey node() const { return node_; }
    const colRecordNodes& store() const { return store_; }
    QVariant data(int column, int role) const override {
        if (column == 0 && role == kTagRole) {
            const clsRecordNode* n = store_.find(node_);
            return n ? QVariant(bytes(std::string(n->RecordString))) : QVariant(QByteArray());
        }
        if (column == 0 && role == kKeyRole) return bytes(shownKey_.empty() ? node_.str() : shownKey_);
        return QTreeWidgetItem::data(column, role);
    }

private:
    const colRecordNodes& store_;  // the window lets go of its items before their store
    NodeKey node_;
    std::string shownKey_;
};

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The window is busy while it lives: it takes no command.
class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
};

// Opens an item's ancestors in its tree (nothing while it is in none).
void makeVisible(QTreeWidgetItem* item) {
    for (QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        if (!p->isExpanded()) p->setExpanded(true);
}

bool isParsedVersion(const std::string& v) { return v == "00401" || v == "00501"; }

int currentYear() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm.tm_year + 1900;
}

std::string errorText(const std::exception& e) {
    if (auto* v = dynamic_cast<const VelmoraError*>(&e)) return std::to_string(v->number()) + "  " + v->description();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "Out of memory";
    return e.what();
}
}  // namespace

std::string frmVELMORA::fullFilePath() const {
    if (strFILE_PATH.empty()) return strFILE_NAME;
    const char last = strFILE_PATH.back();
    if (last == '/' || last == '\\') return strFILE_PATH + strFILE_NAME;
    return strFILE_PATH + "/" + strFILE_NAME;
}

QString frmVELMORA::displayPath() const { return QDir::toNativeSeparators(qPath(fullFilePath())); }

void frmVELMORA::setStatus(const QString& text, bool bold) {
    // The status box is drawn bold as designed; "unsupported" marks the
    // line of a file that gave no header.
    tbxMESSAGE->setProperty("unsupported", bold);
    tbxMESSAGE->setText(text);
}

void frmVELMORA::reportError(const std::string& text) {
    barPROGRESS->hide();
    svc_.notifier->message(text, programTitle().toStdString());
}

namespace {
// The bar's value for done of total within from..to of its 1000 steps.
int barValue(int from, int to, uint64_t done, uint64_t total) {
    return total == 0 ? to : from + static_cast<int>((to - from) * static_cast<double>(std::min(done, total)) / total);
}

ProgressFn progressInto(std::atomic<int>& bar, int from, int to) {
    return [&bar, from, to](uint64_t done, uint64_t total) { bar.store(barValue(from, to, done, total)); };
}
}  // namespace

// The header tree's rows and the error rows of a file being opened, made
// apart from the views until they take the place of the file before's.
struct frmVELMORA::HeaderBuild {
    std::unique_ptr<HeaderRows> rows;
    std::vector<uint32_t> opened;              // of rows, those open when shown
    std::vector<QListWidgetItem*> errorRows;
    bool taken = false;                        // the error list took its rows
    HeaderBuild() = default;
    HeaderBuild(const HeaderBuild&) = delete;
    HeaderBuild& operator=(const HeaderBuild&) = delete;
    ~HeaderBuild() {
        if (!taken) qDeleteAll(errorRows);
    }
};


void frmVELMORA::OpenedFile::read(const Plan& plan, Notifier& notifier, std::atomic<int>& bar) {
    // The flat list is read beside the road, on a thread of its own; the bar
    // follows the road then, or the list when there is no road.
    // Both read the one copy of the file's bytes.
    std::shared_ptr<const ByteBuffer> file = plan.parse || plan.grid ? fncLoadFile(path) : nullptr;
    std::exception_ptr listFailed;
    Delimiters listDelims;
    std::thread list;
    if (plan.grid) {
        ProgressFn progress = plan.parse ? ProgressFn() : progressInto(bar, 0, 900);
        list = std::thread([this, &listFailed, &listDelims, file, progress = std::move(progress)] {
            try {
                records = file ? fncReadFileRecords(file, listDelims, progress)
                                : fncReadFileRecords(path, listDelims, progress);
            } catch (...) {
                listFailed = std::current_exception();
            }
        });
    }
    struct Join {
        std::thread& t;
        ~Join() {
            if (t.joinable()) t.join();
        }
    } join{list};
    if (plan.parse) {
        ParseContext ctx(notifier);
        ctx.X12Version = version;
        ctx.settings = plan.switches;
        ctx.reader.progress = progressInto(bar, 0, 900);
        ctx.reader.preload(file);
        nodes = std::make_unique<colRecordNodes>();
        nodes->HeaderNodeAdded = [this](clsRecordNode& n) { headerKeys.push_back(n.Key()); };
        nodes->ErrorNodeAdded = [this](clsRecordNode& n) { errorKeys.push_back(n.Key()); };
        const RoadResult r = plan.road(ctx, path, *nodes);
        nodes->HeaderNodeAdded = nullptr;
        nodes->ErrorNodeAdded = nullptr;
        parsed = true;
        described = r.described;
        recordCount = r.segmentsParsed;
        delims = ctx.delims;
    }
    if (list.joinable()) list.join();
    if (listFailed) std::rethrow_exception(listFailed);
    if (plan.grid && !parsed) delims = listDelims;
}

// --- the open -------------------------------------------------------------------

void frmVELMORA::moveBar(int value) {
    if (barPROGRESS->value() == value) return;
    barPROGRESS->setValue(value);
    barPROGRESS->repaint();
}

bool frmVELMORA::prcDISPLAY_FILE() {
    if (busy()) return false;
    BusyFlag holding(busy_);

    OpenedFile opened;
    opened.path = fullFilePath();
    if (strFILE_NAME.empty()) return false;

    // The head: a missing file is said; a file that cannot be read ends the
    // open quietly. Either way what is shown stays as it was.
    bool exists = false;
    std::string head;
    try {
        head = readFileHead(opened.path, &exists);
    } catch (const std::exception&) {
        exists = false;
    }
    if (!exists) {
        std::error_code ec;
        if (!std::filesystem::exists(opened.path, ec))
            svc_.notifier->message("Unable to find file " + toCp1252(QDir::toNativeSeparators(qPath(opened.path))),
                                   "File Not Found");
        return false;
    }
    // A file that could not be read ends the open; an empty one goes on like
    // any other file that holds no interchange.
    std::error_code sizeEc;
    if (head.empty() && std::filesystem::file_size(opened.path, sizeEc) != 0) return false;

    opened.version = fncGetISAVersion(head);
    if (opened.version == "* UNKNOWN *") {
        std::string text = "Selected file may not be a valid X12/401/501 standard HIPAA EDI File.";
        if (head.find("ISA") != std::string::npos) text += "  ISA segment may be invalid.";
        svc_.notifier->message(text, "Invalid X12 File Format");
    } else if (opened.version == "00501" && currentYear() > 2016) {
        svc_.notifier->message(
            "Selected file is designated as an X12/501 HIPAA EDI File and may not parse using the X12/401 Viewer",
            programTitle().toStdString());
    }

    std::error_code ec;
    const auto size = std::filesystem::file_size(opened.path, ec);
    opened.size = ec ? 0 : size;

    // The file is read off the window's thread; the window meanwhile
    // repaints, its bar moves, and it keeps showing the file it showed
    // (status line, views and the file panel's mark alike) until the new
    // one is read whole and every view takes it at once.
    WaitCursor wait;
    markShownFile();
    barPROGRESS->setValue(0);
    barPROGRESS->show();
    OpenedFile::Plan plan;
    plan.parse = s_.BuildTreeView && isParsedVersion(opened.version);
    plan.grid = s_.BuildGrid;
    plan.switches.ValidateSyntax = s_.ValidateSyntax;
    plan.switches.ValidateTranSet = s_.ValidateTranSet;
    plan.road = svc_.road;
    std::atomic<int> bar{0};
    HomeThreadNotifier notifier(*svc_.notifier, this);
    std::exception_ptr failure = runBesideEvents([&] { opened.read(plan, notifier, bar); },
                                                 [&] { barPROGRESS->setValue(bar.load()); }, 40);
    bool showing = false;  // from here the views show the new file
    std::unique_ptr<HeldArenas> held;
    HeaderBuild build;
    if (!failure) {
        // The new file's header rows and error rows are made first, apart
        // from the views, which go on showing the file before; then every
        // view changes at once.
        try {
            if (opened.parsed) buildHeaderViews(opened, build);
            // Everything the new file holds is made: the arenas it was made
            // in stay apart from the next file's.
            held = std::make_unique<HeldArenas>(std::thread::hardware_concurrency() + 4);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure) {
        try {
            showing = true;
            std::unique_ptr<colRecordNodes> before;
            showFileOpened(opened, build, before);
            releaser_.release(std::move(before));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            reportError(errorText(e));
        } catch (...) {
            reportError("Unexpected error while reading the file");
        }
    }
    barPROGRESS->hide();
    // What the read left behind (all of it when it failed) goes the same way
    // as a replaced file, and the memory the file before held goes back to
    // the system once it is let go.
    releaser_.release(std::move(build.rows));
    releaser_.release(std::make_unique<OpenedFile>(std::move(opened)));
    // The arenas of the file before are let go once it is gone.
    if (showing) releaser_.release(std::exchange(heldArenas_, std::move(held)));
    releaser_.returnMemory();
    return showing;
}

// The rows are laid out on a thread of their own, while the window goes on
// answering with the file before on show.
void frmVELMORA::buildHeaderViews(OpenedFile& opened, HeaderBuild& build) {
    (void)nodeIcon(nodetype::Interchange);  // the icons are drawn here, on the window's thread
    const colRecordNodes& store = *opened.nodes;
    const size_t total = opened.headerKeys.size() + opened.errorKeys.size();
    std::atomic<size_t> done{0};
    std::exception_ptr failed = runBesideEvents(
        [&] {
            build.rows = std::make_unique<HeaderRows>(store, s_.ShowLoopIDs);
            for (NodeKey k : opened.headerKeys) {
                if (const clsRecordNode* n = store.find(k)) build.rows->add(*n);
                done.fetch_add(1, std::memory_order_relaxed);
            }
            build.errorRows.reserve(opened.errorKeys.size());
            for (NodeKey k : opened.errorKeys) {
                if (const clsRecordNode* n = store.find(k)) {
                    build.errorRows.push_back(errorRow(store, *n));
                    build.rows->markHeaderOf(*n);
                }
                done.fetch_add(1, std::memory_order_relaxed);
            }
            build.rows->finish();
            if (!s_.ExpandAll) build.opened = build.rows->opened();
        },
        [&] { barPROGRESS->setValue(barValue(900, 950, done.load(std::memory_order_relaxed), total)); }, 40);
    if (failed) std::rethrow_exception(failed);
    moveBar(950);
}

// The file has been read whole and its header rows laid out: every view now
// shows it, in steps, the window answering between them where a step took
// long (it shows the bar and takes no command meanwhile): first the segment
// list, then the header tree's rows, then their opening, the error list and
// the status line. The bar goes once the views show.
void frmVELMORA::showFileOpened(OpenedFile& opened, HeaderBuild& build, std::unique_ptr<colRecordNodes>& before) {
    Slices slices(false);
    emit openStarting();
    strFILE_VERSION = opened.version;
    delims_ = opened.delims;
    // What the file before held goes on a thread of its own: the header
    // rows before the store they read.
    replaceRecords(std::move(opened.records));
    if (s_.BuildGrid) emit segmentListLoaded();
    else segmentDetailOff();
    slices.pauseIfDue();

    prcCLEAR_TRANSACTION_TREE();
    // (a tree with very many rows open, after Expand All or "*", lets go of
    // a persistent index for each of them here: a step of its own then)
    releaser_.release(headerModel_->show(std::move(build.rows)));
    before = std::exchange(hldNODES, std::move(opened.nodes));
    const long shownCount = opened.recordCount >= 1 ? opened.recordCount : objRECORDS.Count();
    const QString parsedRecords = QStringLiteral("   Parsed Records: ") + QString::number(shownCount);
    setStatus(displayPath() + QStringLiteral("   Version: ") + QString::fromStdString(opened.version) +
                  QStringLiteral("   File Size: ") +
                  QString::fromStdString(fncFormatFileSize(static_cast<double>(opened.size))) + parsedRecords,
              false);
    mnuPrintSegmentDetail->setEnabled(false);  // enabled once printing is in
    tbcSELECT->setEnabled(false);
    prcRESET_HEADER();
    prcCLEAR_ERROR_LIST();
    prcRESET_ELEMENT_GRID();
    slices.pauseIfDue();

    if (opened.parsed) {
        // The rows open that show every envelope header and every finding
        // (with Expand All, every row, a block at a time); the tree lays
        // them out once, and sizes its column once they show.
        const HeaderTreeView::ColumnSizedAtTheEnd sized(*trvHEADER);
        headerView()->layOutLater();
        if (s_.ExpandAll) {
            for (int r = 0; r < headerModel_->rowCount(); ++r) openBelow(headerModel_->index(r, 0), slices);
        } else {
            for (uint32_t r : build.opened) trvHEADER->expand(headerModel_->indexOfRow(r));
        }
        lvwERROR->setUpdatesEnabled(false);
        for (QListWidgetItem* row : build.errorRows) lvwERROR->addItem(row);
        build.taken = true;
        lvwERROR->setUpdatesEnabled(true);
        if (opened.described) svc_.notifier->beep();
        prcMARK_ERROR_HEADERS();
        if (headerModel_->rowCount() == 0) {
            svc_.notifier->beep();
            setStatus(qPath(strFILE_NAME) + QStringLiteral(" is not in a supported format.") + parsedRecords, true);
        } else {
            trvHEADER->scrollToTop();
        }
        tbcSELECT->setEnabled(true);
    }
    barPROGRESS->setValue(975);
    blnFILE_SHOWN = true;
    shownFile_ = fullFilePath();
    markShownFile();
    // The tree's rows are laid out now, not at its first paint: the bar
    // stands until the views are ready to show.
    headerView()->layOutNow();
    moveBar(1000);
    barPROGRESS->hide();
    emit fileDisplayed();
}

void frmVELMORA::prcRESET_HEADER() {
    headerAvail_->setAvailable(ErrorsTab, false);
    headerAvail_->show(HeadersTab);
    shpERRORS->hide();
}

namespace {
// Tree items taken out of their tree and apart from each other: deleting one
// touches nothing but its own data.
// They are taken apart where they are deleted, off the window's thread:
// out of their tree they belong to no view.
struct TakenItems {
    std::vector<QTreeWidgetItem*> items;
    ~TakenItems() {
        for (size_t i = 0; i < items.size(); ++i) {
            const QList<QTreeWidgetItem*> children = items[i]->takeChildren();
            items.insert(items.end(), children.begin(), children.end());
        }
        for (QTreeWidgetItem* item : items) delete item;
    }
};
}  // namespace

// A tree's items are taken out of the tree here and deleted off the
// window's thread. A tree keeps a persistent index for every open item and
// goes through all of them whenever items leave it, so the items are closed
// first: then the top items leave at once.
void frmVELMORA::emptyTree(QTreeWidget* tree) {
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    const QSignalBlocker quiet(tree);
    tree->clearSelection();
    tree->collapseAll();
    auto taken = std::make_unique<TakenItems>();
    const QList<QTreeWidgetItem*> top = tree->invisibleRootItem()->takeChildren();
    taken->items.assign(top.begin(), top.end());
    releaser_.release(std::move(taken));
    tree->setUpdatesEnabled(updates);
}

void frmVELMORA::prcCLEAR_HEADER_TREE() { releaser_.release(headerModel_->show(nullptr)); }

void frmVELMORA::prcCLEAR_ERROR_LIST() { lvwERROR->clear(); }

void frmVELMORA::prcCLEAR_TRANSACTION_TREE() {
    emptyTree(trvTRANSACTION);
    transItems_.clear();
}

// --- the trees' labels ------------------------------------------------------------------

QString frmVELMORA::nodeLabel(const clsRecordNode& node, LabelStyle style) const {
    QString label = nodeCaption(*hldNODES, node);
    if (style.loopIds && (style.loopIdWhenEmpty || !node.LoopID().empty()))
        label = QLatin1Char('<') + fromCp1252(node.LoopID()) + QLatin1Char('>') + label;
    return label;
}

QTreeWidgetItem* frmVELMORA::placeItem(QTreeWidgetItem* root, const QHash<std::string, QTreeWidgetItem*>& items,
                                       const clsRecordNode& node, const std::string& shownKey, bool atTop) {
    auto* item = new NodeItem(*hldNODES, node.Key(), shownKey);
    QTreeWidgetItem* rel = nullptr;
    if (!atTop && !node.ParentKey.empty()) {
        rel = items.value(node.ParentKey, nullptr);
        // A parent that is not in this tree: the nearest ancestor that is.
        std::string k = node.ParentKey;
        for (long guard = 0; !rel && hldNODES && guard < hldNODES->Count(); ++guard) {
            const clsRecordNode* p = hldNODES->find(k);
            if (!p || p->ParentKey.empty()) break;
            k = p->ParentKey;
            rel = items.value(k, nullptr);
        }
    }
    if (!rel) {
        root->addChild(item);
    } else if (node.Relationship() == 0) {
        // First at the relative node's own level.
        QTreeWidgetItem* p = rel->parent();
        (p ? p : root)->insertChild(0, item);
    } else {
        rel->addChild(item);
    }
    return item;
}

void frmVELMORA::decorateItem(QTreeWidgetItem* item, const clsRecordNode& node, bool rekeyed, LabelStyle style) {
    QString text = nodeLabel(node, style);
    item->setIcon(0, nodeIcon(node.NodeType()));
    if (rekeyed) item->setBackground(0, bgrColor(kRekeyedBack));
    if (node.ErrorSeverity() != kSeverityNone) {
        item->setBackground(0, severityBackground(node.ErrorSeverity()));
        makeVisible(item);
        if (!node.ErrorDescription().empty())
            text += QStringLiteral("  <<") + fromCp1252(node.ErrorDescription()) + QStringLiteral(">>");
    }
    item->setText(0, text);
}

// --- header tree and error list --------------------------------------------------------

HeaderTreeView* frmVELMORA::headerView() const { return static_cast<HeaderTreeView*>(trvHEADER); }

QModelIndex frmVELMORA::headerItem(const std::string& key) const {
    const clsRecordNode* node = hldNODES && !key.empty() ? hldNODES->find(key) : nullptr;
    return node ? headerModel_->indexOf(node->Key()) : QModelIndex();
}

void frmVELMORA::showHeaderRow(const QModelIndex& index) {
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        if (!trvHEADER->isExpanded(p)) trvHEADER->expand(p);
}

// "*": every row below top opens, a block of rows at a time, the window
// answering between blocks (with the wait cursor once it takes longer).
void frmVELMORA::expandHeaderBelow(const QModelIndex& top) {
    if (!top.isValid() || busy()) return;
    BusyFlag holding(busy_);
    Slices slices(true);
    openBelow(top, slices);
}

// A view opens a row by making room for the rows below it among those it
// shows, moving every row shown after them, and finds a row it does not
// show by going through every row it shows; only a layout of all its rows
// from the start takes each row once. So the rows below top open in two
// parts. First every row below top closes (the view only forgets them) and,
// while the view shows few rows, rows are marked open: the first rows below
// top in the tree's order, about kFreshRows of them, all, and further on
// every row below a block's first row (a block: at most kBlockRows rows).
// Then top opens and the view lays out all it shows at once, from the
// start. Last, the rows above the blocks and the blocks' first rows past
// that part open in the tree's order, each laying out its own block. The
// window answers between steps. Where the view shows many rows besides
// top's own, all of top's rows open a block at a time. The column keeps
// its width until all are open, and is sized once.
void frmVELMORA::openBelow(const QModelIndex& top, Slices& slices) {
    constexpr uint32_t kBlockRows = 4000;
    constexpr uint32_t kFreshRows = 200000;  // about a tenth of a second of layout
    constexpr double kMovedRowsAtMost = 2e8;  // about half a second of moves
    const QSignalBlocker quiet(trvHEADER);   // nobody needs to hear of each row
    const HeaderTreeView::ColumnSizedAtTheEnd sized(*trvHEADER);
    const HeaderTreeModel& model = *headerModel_;
    const HeaderRows* rows = model.rows();
    if (!rows || !top.isValid() || top.model() != &model) return;
    const auto topRow = static_cast<uint32_t>(top.internalId());
    if (rows->childCount(topRow) == 0) return;
    // A step of the walks over every row takes well under a microsecond:
    // the clock is read every so many.
    uint32_t steps = 0;
    const auto step = [&] {
        if ((++steps & 255) == 0) slices.pauseIfDue();
    };
    const auto index = [&](uint32_t r) { return model.indexOfRow(r); };
    // Every row with children under top, in the tree's order.
    std::vector<uint32_t> parents;
    std::vector<uint32_t> stack{topRow};
    while (!stack.empty()) {
        const uint32_t r = stack.back();
        stack.pop_back();
        parents.push_back(r);
        for (uint32_t i = rows->childCount(r); i-- > 0;) {
            const uint32_t c = rows->child(r, i);
            if (rows->childCount(c) > 0) stack.push_back(c);
        }
        step();
    }
    // Open already, top and all below it stay as they are.
    if (std::all_of(parents.begin(), parents.end(), [&](uint32_t r) { return trvHEADER->isExpanded(index(r)); }))
        return;
    // The rows below each of them, and of those the rows with children.
    std::vector<uint32_t> below(rows->size(), 0), parentsBelow(rows->size(), 0);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        uint32_t n = rows->childCount(*it), p = 0;
        for (uint32_t i = 0; i < rows->childCount(*it); ++i) {
            const uint32_t c = rows->child(*it, i);
            n += below[c];
            p += parentsBelow[c] + (rows->childCount(c) > 0 ? 1 : 0);
        }
        below[*it] = n;
        parentsBelow[*it] = p;
        step();
    }
    const auto first = [&](uint32_t r) {  // a block's first row
        return below[r] <= kBlockRows && (r == topRow || below[rows->parent(r)] > kBlockRows);
    };
    // The rows the view shows besides top's own (up to a bound), all laid
    // out again with the part laid out from the start.
    uint32_t besides = 0;
    stack.clear();
    for (uint32_t i = rows->topCount(); i-- > 0;) stack.push_back(rows->top(i));
    while (!stack.empty() && besides < kFreshRows / 4) {
        const uint32_t r = stack.back();
        stack.pop_back();
        if (r == topRow) continue;
        ++besides;
        if (rows->childCount(r) > 0 && trvHEADER->isExpanded(index(r)))
            for (uint32_t i = rows->childCount(r); i-- > 0;) stack.push_back(rows->child(r, i));
    }
    // The parents that open with the view's layout from the start: the
    // first, while the rows they show stay within kFreshRows.
    size_t fresh = 0;
    if (below[topRow] > kBlockRows && besides < kFreshRows / 4)
        for (uint32_t shown = besides; fresh < parents.size() && shown + rows->childCount(parents[fresh]) <= kFreshRows;)
            shown += rows->childCount(parents[fresh++]);
    const auto later = [&](size_t k) { return k >= fresh && (below[parents[k]] > kBlockRows || first(parents[k])); };
    // A block opened moves the rows shown after it once for each of its
    // rows that opens: with many blocks side by side (a set of very many
    // small loops) that costs far more than one layout of every row from
    // the start, which is then done whatever it takes.
    if (fresh > 0) {
        double moved = 0;
        size_t after = 0;
        for (size_t k = parents.size(); k-- > fresh;) {
            if (!later(k)) continue;
            moved += (1.0 + parentsBelow[parents[k]]) * static_cast<double>(after++);
        }
        if (moved > kMovedRowsAtMost) fresh = parents.size();
    }
    headerView()->layOutLater();
    for (uint32_t r : parents) {
        const QModelIndex i = index(r);
        if (trvHEADER->isExpanded(i)) trvHEADER->collapse(i);
        step();
    }
    headerView()->layOutNow();
    // (top stays closed until the layout from the start)
    for (size_t k = 0; k < parents.size(); ++k) {
        if (parents[k] == topRow || later(k)) continue;
        trvHEADER->expand(index(parents[k]));
        step();
    }
    if (fresh > 0) {
        headerView()->layOutLater();
        trvHEADER->expand(top);
        headerView()->layOutNow();
        slices.pauseIfDue();
    }
    // each first row lays out its block: the clock is read after each
    for (size_t k = 0; k < parents.size(); ++k) {
        if (!later(k)) continue;
        trvHEADER->expand(index(parents[k]));
        slices.pauseIfDue();
    }
}

QListWidgetItem* frmVELMORA::errorRow(const colRecordNodes& store, const clsRecordNode& node) {
    auto* item = new QListWidgetItem(nodeIcon(nodetype::Error), QLatin1Char('<') + fromCp1252(node.LoopID()) +
                                                                    QLatin1Char('>') + nodeCaption(store, node));
    item->setData(kKeyRole, bytes(node.Key()));
    item->setData(kTagRole, bytes(store.fncGET_ParentHeaderKey(node.Key())));
    return item;
}

void frmVELMORA::prcMARK_ERROR_HEADERS() {
    headerAvail_->setAvailable(ErrorsTab, true);
    if (lvwERROR->count() == 0) {
        lvwERROR->addItem(QString::fromLatin1(kNoErrors));
        shpERRORS->hide();
    } else {
        shpERRORS->show();
    }
}

void frmVELMORA::trvHEADER_NodeClick(const QModelIndex& index) {
    if (!index.isValid() || busy()) return;
    try {
        const std::string key = itemKey(index);
        headerModel_->setBold(index);
        prcCLEAR_TRANSACTION_TREE();
        prcBUILD_TRANSACTION_TREE(key);
        if (trvTRANSACTION->topLevelItemCount() > 0) trvTRANSACTION->scrollToItem(trvTRANSACTION->topLevelItem(0));
    } catch (const std::exception& e) {
        reportError(errorText(e));
    }
}

void frmVELMORA::lvwERROR_Click() {
    QListWidgetItem* selected = lvwERROR->currentItem();
    if (!selected) return;
    const std::string tag = selected->data(kTagRole).toByteArray().toStdString();
    if (tag.empty()) return;
    const QModelIndex header = headerItem(tag);
    if (!header.isValid()) return;
    showHeaderRow(header);
    trvHEADER->setCurrentIndex(header);
    trvHEADER->scrollTo(header);
    trvHEADER_NodeClick(header);
}

// --- transaction tree ----------------------------------------------------------------

void frmVELMORA::prcBUILD_TRANSACTION_TREE(const std::string& rootKey) {
    if (!hldNODES || rootKey.empty()) return;
    long dupCounter = 1;
    std::unordered_set<std::string> visited;
    // Depth first, without recursion: children are taken in the order of
    // their parent's child keys.
    std::vector<std::pair<std::string, bool>> stack{{rootKey, true}};
    trvTRANSACTION->setUpdatesEnabled(false);
    struct Restore {
        QTreeWidget* t;
        ~Restore() { t->setUpdatesEnabled(true); }
    } restore{trvTRANSACTION};
    while (!stack.empty()) {
        auto [key, isRoot] = stack.back();
        stack.pop_back();
        const clsRecordNode& node = hldNODES->Item(key);
        if (!hasNodeIcon(node.NodeType())) {
            svc_.notifier->message("ImageList item not found for NodeType: " + std::to_string(node.NodeType()),
                                   programTitle().toStdString());
            continue;
        }
        const bool again = !visited.insert(key).second;
        std::string shownKey = key;
        bool rekeyed = false;
        while (transItems_.contains(shownKey)) {
            shownKey = node.Key() + "_" + std::to_string(dupCounter++);
            rekeyed = true;
            svc_.notifier->message("Duplicate Keys Found.\rRecord: " + node.RecordString + "\rNodeKey: " + key,
                                   programTitle().toStdString());
        }
        QTreeWidgetItem* item = placeItem(trvTRANSACTION->invisibleRootItem(), transItems_, node, shownKey, isRoot);
        transItems_.insert(shownKey, item);
        decorateItem(item, node, rekeyed, LabelStyle{s_.ShowLoopIDs, false});
        if (!s_.ExpandAll && node.NodeType() >= nodetype::Interchange && node.NodeType() <= nodetype::TransactionSet)
            makeVisible(item);
        // A node met a second time is shown but not walked again.
        if (again) continue;
        for (long i = node.ChildKeyCount() - 1; i >= 0; --i) {
            std::string child = node.GetChildKey(i);
            const clsRecordNode& c = hldNODES->Item(child);
            if (c.NodeType() == nodetype::Level || c.NodeType() == nodetype::Entity) continue;
            stack.emplace_back(std::move(child), false);
        }
    }
    if (s_.ExpandAll) trvTRANSACTION->expandAll();
}

void frmVELMORA::trvTRANSACTION_NodeClick(QTreeWidgetItem* item) {
    if (!item) return;
    prcSHOW_SEGMENT_ELEMENTS(itemTag(item));
}

// --- element grid -------------------------------------------------------------------

void frmVELMORA::prcRESET_ELEMENT_GRID() { prcSHOW_SEGMENT_ELEMENTS(std::string()); }

void frmVELMORA::prcSHOW_SEGMENT_ELEMENTS(const std::string& record) {
    if (record.empty()) {
        // No segment chosen: no cells, rather than empty coloured ones.
        grdFIELDS->clearContents();
        grdFIELDS->setColumnCount(0);
        return;
    }
    const ElementRow row = splitElementRow(record, delims_);
    const QFontMetrics fm(grdFIELDS->font());
    const int pad = twipsToPixels(100, logicalDpiX());
    grdFIELDS->setUpdatesEnabled(false);
    grdFIELDS->clearContents();
    grdFIELDS->setColumnCount(static_cast<int>(row.cells.size()));
    for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
        const ElementCell& cell = row.cells[static_cast<size_t>(c)];
        const QString text = fromCp1252(cell.text);
        auto* it = new QTableWidgetItem(text);
        it->setFlags(Qt::ItemIsEnabled);
        it->setTextAlignment(Qt::AlignVCenter | (cell.centred ? Qt::AlignHCenter : Qt::AlignLeft));
        const uint32_t back = cell.back ? *cell.back : (c == 0 ? gridcolour::Fixed : row.cellsBack);
        it->setBackground(bgrColor(back));
        if (cell.fore) it->setForeground(bgrColor(*cell.fore));
        it->setToolTip(text);
        grdFIELDS->setItem(0, c, it);
        const int width =
            cell.measured ? fm.horizontalAdvance(text) + pad + 6 : twipsToPixels(cell.widthTwips, logicalDpiX());
        grdFIELDS->setColumnWidth(c, std::max(width, 4));
    }
    grdFIELDS->setUpdatesEnabled(true);
}

}  // namespace velmora::ui
