// The road of one file through the window: the head check, the parse into
// a new node store, and the header tree, error list, transaction tree and
// element grid that show it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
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
constexpr int kTagRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;
const char* const kNoErrors = "** No HIPAA EDI File ERRORS Detected **";
constexpr uint32_t kRekeyedBack = 0x80FFFF;  // light yellow
constexpr uint32_t kErrorHeaderBack = 0xC0C0C0;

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

void setBold(QTreeWidgetItem* item, bool bold) {
    QFont f = item->font(0);
    if (f.bold() == bold) return;
    f.setBold(bold);
    item->setFont(0, f);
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
    gridOrProgress_->setCurrentWidget(grdFIELDS);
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

// The header items and error rows of a file being opened, apart from the
// views until they take the place of the file before's. They are made off
// the window's thread, which touches none of this meanwhile.
struct frmVELMORA::HeaderBuild {
    QTreeWidgetItem root;                       // stands for the header tree's top
    std::vector<QTreeWidgetItem*> shownLater;   // to be made visible once in the tree
    std::vector<QListWidgetItem*> errorRows;
    Notifier* notifier = nullptr;               // messages while the items are made
    bool taken = false;                         // the views took the rows
    // A tree takes an item by walking every item below it. So a large tree
    // goes in in pieces: the children of an item with many items below it
    // are taken off it and put back once it is in the tree, a few at a time.
    struct Piece {
        QTreeWidgetItem* parent = nullptr;      // null: the tree's top
        std::vector<QTreeWidgetItem*> children;
        std::vector<size_t> weights;            // of each child: itself and the items still below it
        size_t added = 0;                       // of children, those back in place
    };
    std::vector<Piece> pieces;                  // an item's piece before those of the items below it
    ~HeaderBuild() {
        if (!taken) qDeleteAll(errorRows);
        for (Piece& p : pieces)
            for (size_t i = p.added; i < p.children.size(); ++i) delete p.children[i];
    }
};

namespace {
// The most items a tree walks at once as items go in or out.
constexpr size_t kItemsAtOnce = 2000;

// Adds to parents the items below top that have children, top first, in
// the tree's order; between items it calls pause.
void addParentsBelow(QTreeWidgetItem* top, std::vector<QTreeWidgetItem*>& parents,
                     const std::function<void()>& pause = {}) {
    std::vector<QTreeWidgetItem*> stack{top};
    while (!stack.empty()) {
        QTreeWidgetItem* item = stack.back();
        stack.pop_back();
        parents.push_back(item);
        for (int c = item->childCount() - 1; c >= 0; --c)
            if (item->child(c)->childCount() > 0) stack.push_back(item->child(c));
        if (pause) pause();
    }
}
}  // namespace

// Cuts the items made apart into pieces of at most about kItemsAtOnce items
// below one item each (apart from any tree, taking children is cheap).
void frmVELMORA::cutIntoPieces(HeaderBuild& build) {
    std::vector<QTreeWidgetItem*> parents;
    addParentsBelow(&build.root, parents);
    std::unordered_map<const QTreeWidgetItem*, size_t> below;  // the items still below an item
    below.reserve(parents.size());
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        QTreeWidgetItem* item = *it;
        size_t held = 0;
        for (int c = 0; c < item->childCount(); ++c) {
            auto found = below.find(item->child(c));
            held += 1 + (found == below.end() ? 0 : found->second);
        }
        if (held > kItemsAtOnce || item == &build.root) {
            HeaderBuild::Piece piece;
            piece.parent = item == &build.root ? nullptr : item;
            for (int c = 0; c < item->childCount(); ++c) {
                auto found = below.find(item->child(c));
                piece.weights.push_back(1 + (found == below.end() ? 0 : found->second));
            }
            const QList<QTreeWidgetItem*> children = item->takeChildren();
            piece.children.assign(children.begin(), children.end());
            build.pieces.push_back(std::move(piece));
            held = 0;
        }
        below[item] = held;
    }
    std::reverse(build.pieces.begin(), build.pieces.end());
}

// Puts the pieces of the new file's items in the header tree: the top
// items at once, then the rest in slices of at most about kItemsAtOnce
// items. Nothing is open in the tree meanwhile, so each slice is cheap.
void frmVELMORA::addPieces(HeaderBuild& build, Slices* slices) {
    for (HeaderBuild::Piece& piece : build.pieces) {
        while (piece.added < piece.children.size()) {
            size_t end = piece.added;
            size_t weight = 0;
            while (end < piece.children.size() && (end == piece.added || !piece.parent ||
                                                   weight + piece.weights[end] <= kItemsAtOnce))
                weight += piece.weights[end++];
            const QList<QTreeWidgetItem*> batch(piece.children.begin() + static_cast<qsizetype>(piece.added),
                                                piece.children.begin() + static_cast<qsizetype>(end));
            if (piece.parent) piece.parent->addChildren(batch);
            else trvHEADER->addTopLevelItems(batch);
            piece.added = end;
            if (slices) slices->pauseIfDue();
        }
    }
}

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

bool frmVELMORA::prcDISPLAY_FILE() {
    if (busy_) return false;
    BusyFlag busy(busy_);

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
    // (status line and views alike) until the new one is read whole.
    WaitCursor wait;
    barPROGRESS->setValue(0);
    gridOrProgress_->setCurrentWidget(barPROGRESS);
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
    if (!failure) {
        // The new file's header items and error rows are made first, apart
        // from the views, which go on showing the file before; then every
        // view changes at once.
        ShownHeader before{std::exchange(hldNODES, std::move(opened.nodes)), std::exchange(headerItems_, {})};
        HeaderFill beforeFill = std::exchange(headerFill_, {});
        HeaderBuild build;
        build.notifier = &notifier;
        building_ = &build;
        try {
            if (opened.parsed) buildHeaderViews(opened, build);
            building_ = nullptr;
            // Everything the new file holds is made: the arenas it was made
            // in stay apart from the next file's.
            held = std::make_unique<HeldArenas>(std::thread::hardware_concurrency() + 4);
        } catch (...) {
            building_ = nullptr;
            failure = std::current_exception();
            opened.nodes = std::exchange(hldNODES, std::move(before.nodes));
            headerItems_ = std::move(before.items);
            headerFill_ = std::move(beforeFill);
        }
        if (!failure) {
            try {
                showing = true;
                showFileOpened(opened, build, before);
            } catch (...) {
                failure = std::current_exception();
            }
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
    // What the read left behind (all of it when it failed) goes the same way
    // as a replaced file, and the memory the file before held goes back to
    // the system once it is let go.
    releaser_.release(std::make_unique<OpenedFile>(std::move(opened)));
    // The arenas of the file before are let go once it is gone.
    if (showing) releaser_.release(std::exchange(heldArenas_, std::move(held)));
    releaser_.returnMemory();
    markShownFile();
    return showing;
}

// The items are made on a thread of their own, while the window goes on
// answering with the file before on show. Besides keeping the window
// answering, this keeps a large file's items out of the window thread's
// own memory, which the items of the file before are spread through: let
// go, they leave whole pages behind that go back to the system.
void frmVELMORA::buildHeaderViews(OpenedFile& opened, HeaderBuild& build) {
    headerFill_.style = LabelStyle{s_.ShowLoopIDs, true};
    headerFill_.expandAll = s_.ExpandAll;
    (void)nodeIcon(nodetype::Interchange);  // the icons are drawn here, on the window's thread
    const size_t total = opened.headerKeys.size() + opened.errorKeys.size();
    std::atomic<size_t> done{0};
    std::exception_ptr failed = runBesideEvents(
        [&] {
            for (NodeKey k : opened.headerKeys) {
                if (clsRecordNode* n = hldNODES->find(k)) hldNODES_HeaderNodeAdded(*n);
                done.fetch_add(1, std::memory_order_relaxed);
            }
            for (NodeKey k : opened.errorKeys) {
                if (clsRecordNode* n = hldNODES->find(k)) hldNODES_ErrorNodeAdded(*n);
                done.fetch_add(1, std::memory_order_relaxed);
            }
            markErrorHeaders(build.errorRows);
            cutIntoPieces(build);
        },
        [&] { barPROGRESS->setValue(barValue(900, 1000, done.load(std::memory_order_relaxed), total)); }, 40);
    if (failed) std::rethrow_exception(failed);
    barPROGRESS->setValue(1000);
}

// The file has been read whole and its header items made: every view now
// shows it, all at once.
void frmVELMORA::showFileOpened(OpenedFile& opened, HeaderBuild& build, ShownHeader& before) {
    // The trees' items read the node store: they go first. The bold mark's
    // font is the window's to let go of. The header tree of the file before
    // is emptied in slices, the window answering between them; it shows as
    // it was until the new file's views take the place of all at once.
    Slices slices(false);
    if (QTreeWidgetItem* bold = before.items.value(lastBoldKey_, nullptr)) bold->setData(0, Qt::FontRole, QVariant());
    emptyTree(trvHEADER, &slices);
    emit openStarting();
    strFILE_VERSION = opened.version;
    delims_ = opened.delims;
    releaser_.release(std::make_unique<QHash<std::string, QTreeWidgetItem*>>(std::exchange(before.items, {})));
    prcCLEAR_TRANSACTION_TREE();
    // What the file before held goes on a thread of its own.
    releaser_.release(std::make_unique<colRecords>(std::exchange(objRECORDS, std::move(opened.records))));
    releaser_.release(std::move(before.nodes));
    // The status line says all at once: the window answers before the views are done.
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

    if (opened.parsed) {
        trvHEADER->setUpdatesEnabled(false);
        lvwERROR->setUpdatesEnabled(false);
        // The items made apart take their places, the top ones at once and
        // the rest in slices; the tree lays them out once, when it next
        // draws, and opens what was to be visible.
        addPieces(build, &slices);
        for (QTreeWidgetItem* item : build.shownLater) makeVisible(item);
        build.taken = true;
        for (QListWidgetItem* row : build.errorRows) lvwERROR->addItem(row);
        if (opened.described) svc_.notifier->beep();
        prcMARK_ERROR_HEADERS();
        trvHEADER->setUpdatesEnabled(true);
        lvwERROR->setUpdatesEnabled(true);
        if (trvHEADER->topLevelItemCount() == 0) {
            svc_.notifier->beep();
            setStatus(qPath(strFILE_NAME) + QStringLiteral(" is not in a supported format.") + parsedRecords, true);
        } else {
            trvHEADER->scrollToItem(trvHEADER->topLevelItem(0));
        }
        tbcSELECT->setEnabled(true);
    }

    if (s_.BuildGrid) emit segmentListLoaded();
    else detailAvail_->setAvailable(SegmentDetail, false);
    blnFILE_SHOWN = true;
    // Expand All: every view shows the new file; the header tree opens
    // every item, a block of rows at a time, the bar standing at its end.
    if (opened.parsed && headerFill_.expandAll) {
        for (int i = 0; i < trvHEADER->topLevelItemCount(); ++i)
            openInSlices(trvHEADER, trvHEADER->topLevelItem(i), slices);
        if (trvHEADER->topLevelItemCount() > 0) trvHEADER->scrollToItem(trvHEADER->topLevelItem(0));
    }
    barPROGRESS->hide();
    gridOrProgress_->setCurrentWidget(grdFIELDS);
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

// A large file's trees hold many items: they are taken out of the tree here
// and deleted off the window's thread. Given slices, the window answers
// between them and keeps showing the tree as it was meanwhile.
// A tree keeps a persistent index for every open item and goes through all
// of them whenever items leave it, so the items are closed first, top down:
// each is hidden by then, and the tree only forgets it. Then the top items
// leave at once: taking out the items below them one by one would cost
// more, since the tree's table of persistent indexes keeps the size it grew
// to and is gone through at every take.
void frmVELMORA::emptyTree(QTreeWidget* tree, Slices* slices) {
    const auto pause = [slices] { slices->pauseIfDue(); };
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    const QSignalBlocker quiet(tree);
    tree->clearSelection();
    if (slices) {
        std::vector<QTreeWidgetItem*> parents;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->childCount() > 0) addParentsBelow(tree->topLevelItem(i), parents, pause);
        for (QTreeWidgetItem* item : parents) {
            if (item->isExpanded()) item->setExpanded(false);
            pause();
        }
    } else {
        tree->collapseAll();  // all at once
    }
    auto taken = std::make_unique<TakenItems>();
    const QList<QTreeWidgetItem*> top = tree->invisibleRootItem()->takeChildren();
    taken->items.assign(top.begin(), top.end());
    releaser_.release(std::move(taken));
    tree->setUpdatesEnabled(updates);
}

void frmVELMORA::prcCLEAR_HEADER_TREE() {
    // The bold mark's font is the window's to let go of.
    if (QTreeWidgetItem* bold = headerItems_.value(lastBoldKey_, nullptr)) bold->setData(0, Qt::FontRole, QVariant());
    emptyTree(trvHEADER, nullptr);
    headerItems_.clear();
    headerFill_.waiting.clear();
}

void frmVELMORA::prcCLEAR_ERROR_LIST() { lvwERROR->clear(); }

void frmVELMORA::prcCLEAR_TRANSACTION_TREE() {
    emptyTree(trvTRANSACTION, nullptr);
    transItems_.clear();
}

// --- header tree and error list --------------------------------------------------------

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
        makeItemVisible(item);
        if (!node.ErrorDescription().empty())
            text += QStringLiteral("  <<") + fromCp1252(node.ErrorDescription()) + QStringLiteral(">>");
    }
    item->setText(0, text);
}

// A large file has hundreds of thousands of header nodes; most stand below
// a transaction set that the user never opens. The items below a set are
// made when the set is first expanded, when one of them is asked for (the
// error list, the error marks), or at once where a node below it has
// findings or Expand All was on; until then the set shows that it has
// children. The items look exactly as if all had been made at once.
void frmVELMORA::hldNODES_HeaderNodeAdded(clsRecordNode& node) {
    if (!headerFill_.expandAll && node.NodeType() != nodetype::TransactionSet) {
        const NodeKey set = setAbove(node);
        auto waiting = set.empty() ? headerFill_.waiting.end() : headerFill_.waiting.find(set.id());
        if (waiting != headerFill_.waiting.end()) {
            HeaderFill::Waiting& w = waiting->second;
            if (w.nodes.empty()) w.item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            w.nodes.push_back(node.Key());
            // a node with findings is shown open: its set is filled now
            if (node.ErrorSeverity() != kSeverityNone) fillHeaderSet(set);
            return;
        }
    }
    addHeaderItem(node);
    if (node.NodeType() == nodetype::TransactionSet && !headerFill_.expandAll) {
        if (QTreeWidgetItem* item = headerItems_.value(node.Key().str(), nullptr))
            headerFill_.waiting[node.id()].item = item;
    }
}

void frmVELMORA::addHeaderItem(clsRecordNode& node) {
    std::string key = node.Key();
    bool rekeyed = false;
    while (headerItems_.contains(key)) {
        key = node.Key() + std::to_string(dupKeyCount_++);
        rekeyed = true;
        Notifier& notifier = building_ && building_->notifier ? *building_->notifier : *svc_.notifier;
        notifier.message("Duplicate Keys Found.\rRecord: " + node.RecordString + "\rNodeKey: " + key,
                         programTitle().toStdString());
    }
    QTreeWidgetItem* root = building_ ? &building_->root : trvHEADER->invisibleRootItem();
    QTreeWidgetItem* item = placeItem(root, headerItems_, node, key, node.ParentKey.empty());
    headerItems_.insert(key, item);
    decorateItem(item, node, rekeyed, headerFill_.style);
    if (headerFill_.expandAll || node.NodeType() == nodetype::Interchange || node.NodeType() == nodetype::Group ||
        node.NodeType() == nodetype::TransactionSet)
        makeItemVisible(item);
}

void frmVELMORA::makeItemVisible(QTreeWidgetItem* item) {
    if (item->treeWidget() || !building_) {
        makeVisible(item);
    } else if (!headerFill_.expandAll) {
        // Made apart from the tree: opened once it is in (Expand All opens them all).
        building_->shownLater.push_back(item);
    }
}

NodeKey frmVELMORA::setAbove(const clsRecordNode& node) const {
    NodeKey k = node.ParentKey;
    for (long guard = 0; !k.empty() && guard < hldNODES->Count(); ++guard) {
        const clsRecordNode* p = hldNODES->find(k);
        if (!p || p->NodeType() == nodetype::Interchange || p->NodeType() == nodetype::Group) break;
        if (p->NodeType() == nodetype::TransactionSet) return k;
        k = p->ParentKey;
    }
    return {};
}

bool frmVELMORA::fillHeaderSet(NodeKey set) {
    if (headerFill_.waiting.find(set.id()) == headerFill_.waiting.end()) return false;
    fillSomeOfSet(set.id(), nullptr);
    return true;
}

bool frmVELMORA::fillSomeOfSet(long setId, const Slices* slices) {
    auto found = headerFill_.waiting.find(setId);
    if (found == headerFill_.waiting.end()) return true;
    // Taken out while its items are made: expanding while filling comes back here.
    HeaderFill::Waiting waiting = std::move(found->second);
    headerFill_.waiting.erase(found);
    // Items made apart from the tree (and off the window's thread) leave it alone.
    const bool inTree = building_ == nullptr;
    const bool updates = inTree && trvHEADER->updatesEnabled();
    if (inTree) trvHEADER->setUpdatesEnabled(false);
    for (; waiting.made < waiting.nodes.size(); ++waiting.made) {
        if (slices && slices->due()) break;
        if (clsRecordNode* n = hldNODES->find(waiting.nodes[waiting.made])) addHeaderItem(*n);
    }
    const bool finished = waiting.made == waiting.nodes.size();
    if (finished) {
        if (!waiting.nodes.empty())
            waiting.item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    } else {
        headerFill_.waiting.emplace(setId, std::move(waiting));
    }
    if (inTree) trvHEADER->setUpdatesEnabled(updates);
    return finished;
}

void frmVELMORA::fillHeaderSets(const std::vector<long>& setIds, Slices& slices) {
    for (long id : setIds) {
        while (!fillSomeOfSet(id, &slices)) slices.pause();
        slices.pauseIfDue();
    }
}

void frmVELMORA::fillHeaderSetsAnswering(const std::vector<long>& setIds) {
    if (setIds.empty()) return;
    BusyFlag busy(busy_);
    Slices slices(true);
    fillHeaderSets(setIds, slices);
}

void frmVELMORA::expandHeaderBelow(QTreeWidgetItem* top) {
    if (!top || busy_) return;
    BusyFlag busy(busy_);
    Slices slices(true);
    // The items still to be made below it.
    std::vector<long> below;
    for (const auto& [id, w] : headerFill_.waiting)
        for (QTreeWidgetItem* p = w.item; p; p = p->parent())
            if (p == top) {
                below.push_back(id);
                break;
            }
    fillHeaderSets(below, slices);
    if (!allOpen(top, slices)) openInSlices(trvHEADER, top, slices);
}

// A tree opens an item whose items below are open already by laying out
// all their rows at once: "*" leaves such an item as it is.
bool frmVELMORA::allOpen(QTreeWidgetItem* top, Slices& slices) {
    std::vector<QTreeWidgetItem*> stack{top};
    while (!stack.empty()) {
        QTreeWidgetItem* item = stack.back();
        stack.pop_back();
        if (!item->isExpanded()) return false;
        for (int c = 0; c < item->childCount(); ++c)
            if (item->child(c)->childCount() > 0) stack.push_back(item->child(c));
        slices.pauseIfDue();
    }
    return true;
}

namespace {
// The number of items below item, counted up to limit + 1.
int itemsBelow(const QTreeWidgetItem* item, int limit) {
    int n = 0;
    std::vector<const QTreeWidgetItem*> stack{item};
    while (!stack.empty() && n <= limit) {
        const QTreeWidgetItem* i = stack.back();
        stack.pop_back();
        n += i->childCount();
        for (int c = 0; c < i->childCount(); ++c)
            if (i->child(c)->childCount() > 0) stack.push_back(i->child(c));
    }
    return n;
}
}  // namespace

// A tree lays out every row below an item it opens at once, however many
// there are. So the items below top open in blocks of at most kBlockRows:
// first, while top is closed (the tree then has few rows to search), every
// item below a block's first item is marked open; then the blocks' first
// items open in the tree's order, each laying out its own rows, with the
// window's events handled between them. An item with more rows below it
// opens alone, its children making blocks of their own, unless it has more
// than kAloneChildren children: each child opened on its own would move the
// rows of all the siblings after it, so it makes one block however large.
// A block's first item that was open already is closed first, so that it
// lays out only its own block when it opens again.
// A column sized to its contents would measure the rows' texts again at
// every block: it keeps its width until all are open, and is sized once.
void frmVELMORA::openInSlices(QTreeWidget* tree, QTreeWidgetItem* top, Slices& slices) {
    constexpr int kBlockRows = 8000;
    constexpr int kAloneChildren = 8192;
    const QSignalBlocker quiet(tree);  // nothing waits below: nobody needs to hear of each one
    QHeaderView* header = tree->header();
    const QHeaderView::ResizeMode sizing = header->sectionResizeMode(0);
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    struct SizedAtTheEnd {
        QHeaderView* header;
        QHeaderView::ResizeMode sizing;
        ~SizedAtTheEnd() { header->setSectionResizeMode(0, sizing); }
    } sizedAtTheEnd{header, sizing};
    top->setExpanded(false);
    std::vector<QTreeWidgetItem*> firsts;  // in the tree's order
    std::vector<QTreeWidgetItem*> stack{top};
    while (!stack.empty()) {
        QTreeWidgetItem* item = stack.back();
        stack.pop_back();
        if (item != top && item->isExpanded()) item->setExpanded(false);
        firsts.push_back(item);
        if (item->childCount() <= kAloneChildren && itemsBelow(item, kBlockRows) > kBlockRows) {
            // Too many for one block: it opens alone, its children make blocks of their own.
            for (int c = item->childCount() - 1; c >= 0; --c)
                if (item->child(c)->childCount() > 0) stack.push_back(item->child(c));
        } else {
            std::vector<QTreeWidgetItem*> inner{item};
            while (!inner.empty()) {
                QTreeWidgetItem* i = inner.back();
                inner.pop_back();
                for (int c = 0; c < i->childCount(); ++c) {
                    QTreeWidgetItem* child = i->child(c);
                    if (child->childCount() == 0) continue;
                    child->setExpanded(true);
                    inner.push_back(child);
                }
            }
        }
        slices.pauseIfDue();
    }
    for (QTreeWidgetItem* first : firsts) {
        first->setExpanded(true);
        slices.pauseIfDue();
    }
}

QTreeWidgetItem* frmVELMORA::headerItem(const std::string& key) {
    if (QTreeWidgetItem* item = headerItems_.value(key, nullptr)) return item;
    const clsRecordNode* node = hldNODES && !headerFill_.waiting.empty() ? hldNODES->find(key) : nullptr;
    if (!node || !fillHeaderSet(setAbove(*node))) return nullptr;
    return headerItems_.value(key, nullptr);
}

void frmVELMORA::trvHEADER_Expand(QTreeWidgetItem* item) {
    if (building_) return;  // the new file's items are being made: the items on show are the file before's
    auto* shown = dynamic_cast<NodeItem*>(item);
    // Only items of the file whose sets wait (not those of the file before,
    // while a new one is made).
    if (!shown || headerFill_.waiting.empty() || &shown->store() != hldNODES.get()) return;
    if (busy_) fillHeaderSet(shown->node());
    else fillHeaderSetsAnswering({shown->node().id()});
}

void frmVELMORA::hldNODES_ErrorNodeAdded(clsRecordNode& node) {
    auto* item = new QListWidgetItem(nodeIcon(nodetype::Error),
                                     QLatin1Char('<') + fromCp1252(node.LoopID()) + QLatin1Char('>') +
                                         nodeCaption(*hldNODES, node));
    item->setData(kKeyRole, bytes(node.Key()));
    item->setData(kTagRole, bytes(hldNODES ? hldNODES->fncGET_ParentHeaderKey(node.Key()) : std::string()));
    if (building_) building_->errorRows.push_back(item);
    else lvwERROR->addItem(item);
}

void frmVELMORA::markErrorHeaders(const std::vector<QListWidgetItem*>& rows) {
    QByteArray lastTag;
    for (const QListWidgetItem* row : rows) {
        const QByteArray tag = row->data(kTagRole).toByteArray();
        if (tag == lastTag) continue;
        lastTag = tag;
        QTreeWidgetItem* header = headerItem(tag.toStdString());
        if (!header) continue;
        header->setBackground(0, bgrColor(kErrorHeaderBack));
        makeItemVisible(header);
        if (!header->text(0).contains(QStringLiteral("<<Errors")))
            header->setText(0, header->text(0) + QStringLiteral("  <<Errors>>"));
    }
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

void frmVELMORA::trvHEADER_NodeClick(QTreeWidgetItem* item) {
    if (!item || busy_) return;
    try {
        const std::string key = itemKey(item);
        setBold(item, true);
        if (!lastBoldKey_.empty() && lastBoldKey_ != key)
            if (QTreeWidgetItem* last = headerItems_.value(lastBoldKey_, nullptr)) setBold(last, false);
        lastBoldKey_ = key;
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
    QTreeWidgetItem* header = headerItem(tag);
    if (!header) return;
    makeVisible(header);
    trvHEADER->setCurrentItem(header);
    trvHEADER->scrollToItem(header);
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
