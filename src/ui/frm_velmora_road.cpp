// The road of one file through the window: the head check, the parse into
// a new node store, and the header tree, error list, transaction tree and
// element grid that show it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <ctime>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <new>
#include <system_error>
#include <unordered_set>

#include "core/errors.h"
#include "reader/parse_context.h"
#include "reader/segment_reader.h"
#include "road/road.h"
#include "ui/cp1252.h"
#include "ui/element_cells.h"
#include "ui/frm_velmora.h"
#include "ui/frm_velmora_p.h"
#include "ui/look.h"
#include "ui/node_icons.h"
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

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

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
    tbxMESSAGE->setCursorPosition(0);
}

void frmVELMORA::reportError(const std::string& text) {
    barPROGRESS->hide();
    gridOrProgress_->setCurrentWidget(grdFIELDS);
    svc_.notifier->message(text, programTitle().toStdString());
}

std::function<void(uint64_t, uint64_t)> frmVELMORA::progressStage(int from, int to) {
    return [this, from, to](uint64_t done, uint64_t total) {
        const int v = total == 0 ? to : from + static_cast<int>((to - from) * static_cast<double>(done) / total);
        if (v == barPROGRESS->value()) return;
        barPROGRESS->setValue(v);
        // Let the window repaint; no input is taken while the file is read.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

// --- the open -------------------------------------------------------------------

bool frmVELMORA::prcDISPLAY_FILE() {
    if (busy_) return false;
    struct Busy {
        bool& f;
        explicit Busy(bool& b) : f(b) { f = true; }
        ~Busy() { f = false; }
    } busy(busy_);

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
    if (head.empty()) return false;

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

    WaitCursor wait;
    const QString oldStatus = tbxMESSAGE->text();
    const bool oldBold = tbxMESSAGE->property("unsupported").toBool();
    std::error_code ec;
    const auto size = std::filesystem::file_size(opened.path, ec);
    QString status = displayPath() + QStringLiteral("   Version: ") + QString::fromStdString(opened.version) +
                     QStringLiteral("   File Size: ") +
                     QString::fromStdString(fncFormatFileSize(ec ? 0.0 : static_cast<double>(size)));
    setStatus(status, false);
    barPROGRESS->setValue(0);
    gridOrProgress_->setCurrentWidget(barPROGRESS);
    barPROGRESS->show();
    barPROGRESS->repaint();

    bool showing = false;  // from here the views show the new file
    try {
        const bool parse = s_.BuildTreeView && isParsedVersion(opened.version);
        // The bar: reading and parsing, then the segment list, then filling the views.
        const int split = parse && s_.BuildGrid ? 600 : 900;
        if (parse) {
            ParseContext ctx(*svc_.notifier);
            ctx.X12Version = opened.version;
            ctx.settings.ValidateSyntax = s_.ValidateSyntax;
            ctx.settings.ValidateTranSet = s_.ValidateTranSet;
            ctx.reader.progress = progressStage(0, split);
            opened.nodes = std::make_unique<colRecordNodes>();
            opened.nodes->HeaderNodeAdded = [&opened](clsRecordNode& n) { opened.headerKeys.push_back(n.Key); };
            opened.nodes->ErrorNodeAdded = [&opened](clsRecordNode& n) { opened.errorKeys.push_back(n.Key); };
            const RoadResult r = svc_.road(ctx, opened.path, *opened.nodes);
            opened.nodes->HeaderNodeAdded = nullptr;
            opened.nodes->ErrorNodeAdded = nullptr;
            opened.parsed = true;
            opened.described = r.described;
            opened.recordCount = r.segmentsParsed;
            opened.delims = ctx.delims;
        }
        if (s_.BuildGrid) {
            Delimiters d;
            opened.records = fncReadFileRecords(opened.path, d, progressStage(parse ? split : 0, 900));
            if (!opened.parsed) opened.delims = d;
        }
        showing = true;
        showFileOpened(opened);
    } catch (const std::exception& e) {
        // Nothing of the new file is shown; the views keep the file before it.
        setStatus(oldStatus, oldBold);
        reportError(errorText(e));
    } catch (...) {
        setStatus(oldStatus, oldBold);
        reportError("Unexpected error while reading the file");
    }
    return showing;
}

// The file has been read whole: every view now shows it.
void frmVELMORA::showFileOpened(OpenedFile& opened) {
    emit openStarting();
    strFILE_VERSION = opened.version;
    delims_ = opened.delims;
    objRECORDS = std::move(opened.records);
    hldNODES = std::move(opened.nodes);
    mnuPrintSegmentDetail->setEnabled(false);  // enabled once printing is in
    tbcSELECT->setEnabled(false);
    prcRESET_HEADER();
    prcCLEAR_HEADER_TREE();
    prcCLEAR_ERROR_LIST();
    prcCLEAR_TRANSACTION_TREE();
    prcRESET_ELEMENT_GRID();

    if (opened.parsed) {
        trvHEADER->setUpdatesEnabled(false);
        lvwERROR->setUpdatesEnabled(false);
        const size_t total = opened.headerKeys.size() + opened.errorKeys.size();
        auto fillStep = progressStage(900, 1000);
        size_t done = 0;
        auto step = [&] {
            if (++done % 16384 == 0) fillStep(done, total);
        };
        for (const std::string& k : opened.headerKeys) {
            if (clsRecordNode* n = hldNODES->find(k)) hldNODES_HeaderNodeAdded(*n);
            step();
        }
        for (const std::string& k : opened.errorKeys) {
            if (clsRecordNode* n = hldNODES->find(k)) hldNODES_ErrorNodeAdded(*n);
            step();
        }
        if (opened.described) svc_.notifier->beep();
        prcMARK_ERROR_HEADERS();
        trvHEADER->setUpdatesEnabled(true);
        lvwERROR->setUpdatesEnabled(true);
        if (trvHEADER->topLevelItemCount() == 0) {
            svc_.notifier->beep();
            setStatus(qPath(strFILE_NAME) + QStringLiteral(" is not in a supported format."), true);
        } else {
            trvHEADER->scrollToItem(trvHEADER->topLevelItem(0));
        }
        tbcSELECT->setEnabled(true);
    }

    barPROGRESS->hide();
    gridOrProgress_->setCurrentWidget(grdFIELDS);
    if (s_.BuildGrid) emit segmentListLoaded();
    else detailAvail_->setAvailable(SegmentDetail, false);
    blnFILE_SHOWN = true;
    const long shownCount = opened.recordCount >= 1 ? opened.recordCount : objRECORDS.Count();
    tbxMESSAGE->setText(tbxMESSAGE->text() + QStringLiteral("   Parsed Records: ") + QString::number(shownCount));
    tbxMESSAGE->setCursorPosition(0);
    returnFreedMemory();
    emit fileDisplayed();
}

void returnFreedMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

void frmVELMORA::prcRESET_HEADER() {
    headerAvail_->setAvailable(ErrorsTab, false);
    headerAvail_->show(HeadersTab);
    shpERRORS->hide();
}

void frmVELMORA::prcCLEAR_HEADER_TREE() {
    trvHEADER->clear();
    headerItems_.clear();
}

void frmVELMORA::prcCLEAR_ERROR_LIST() { lvwERROR->clear(); }

void frmVELMORA::prcCLEAR_TRANSACTION_TREE() {
    trvTRANSACTION->clear();
    transItems_.clear();
}

// --- header tree and error list --------------------------------------------------------

QString frmVELMORA::nodeLabel(const clsRecordNode& node, bool loopIdWhenEmpty) const {
    QString label = fromCp1252(node.Description);
    if (s_.ShowLoopIDs && (loopIdWhenEmpty || !node.LoopID.empty()))
        label = QLatin1Char('<') + fromCp1252(node.LoopID) + QLatin1Char('>') + label;
    return label;
}

QTreeWidgetItem* frmVELMORA::placeItem(QTreeWidget* tree, const QHash<std::string, QTreeWidgetItem*>& items,
                                       const clsRecordNode& node, bool root) {
    auto* item = new QTreeWidgetItem;
    QTreeWidgetItem* rel = nullptr;
    if (!root && !node.ParentKey.empty()) {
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
        tree->addTopLevelItem(item);
    } else if (node.Relationship == 0) {
        // First at the relative node's own level.
        if (QTreeWidgetItem* p = rel->parent()) p->insertChild(0, item);
        else tree->insertTopLevelItem(0, item);
    } else {
        rel->addChild(item);
    }
    return item;
}

void frmVELMORA::decorateItem(QTreeWidgetItem* item, const clsRecordNode& node, const std::string& shownKey,
                              bool rekeyed, bool loopIdWhenEmpty) const {
    QString text = nodeLabel(node, loopIdWhenEmpty);
    item->setIcon(0, nodeIcon(node.NodeType));
    item->setData(0, kTagRole, bytes(node.RecordString));
    item->setData(0, kKeyRole, bytes(shownKey));
    if (rekeyed) item->setBackground(0, bgrColor(kRekeyedBack));
    if (node.ErrorSeverity != kSeverityNone) {
        item->setBackground(0, severityBackground(node.ErrorSeverity));
        makeVisible(item);
        if (!node.ErrorDescription.empty())
            text += QStringLiteral("  <<") + fromCp1252(node.ErrorDescription) + QStringLiteral(">>");
    }
    item->setText(0, text);
}

void frmVELMORA::hldNODES_HeaderNodeAdded(clsRecordNode& node) {
    QTreeWidgetItem* item = placeItem(trvHEADER, headerItems_, node, node.ParentKey.empty());
    std::string key = node.Key;
    bool rekeyed = false;
    while (headerItems_.contains(key)) {
        key = node.Key + std::to_string(dupKeyCount_++);
        rekeyed = true;
        svc_.notifier->message("Duplicate Keys Found.\rRecord: " + node.RecordString + "\rNodeKey: " + key,
                               programTitle().toStdString());
    }
    headerItems_.insert(key, item);
    decorateItem(item, node, key, rekeyed, true);
    if (s_.ExpandAll || node.NodeType == nodetype::Interchange || node.NodeType == nodetype::Group ||
        node.NodeType == nodetype::TransactionSet)
        makeVisible(item);
}

void frmVELMORA::hldNODES_ErrorNodeAdded(clsRecordNode& node) {
    auto* item = new QListWidgetItem(nodeIcon(nodetype::Error),
                                     QLatin1Char('<') + fromCp1252(node.LoopID) + QLatin1Char('>') +
                                         fromCp1252(node.Description));
    item->setData(kKeyRole, bytes(node.Key));
    item->setData(kTagRole, bytes(hldNODES ? hldNODES->fncGET_ParentHeaderKey(node.Key) : std::string()));
    lvwERROR->addItem(item);
}

void frmVELMORA::prcMARK_ERROR_HEADERS() {
    const int errorRows = lvwERROR->count();
    headerAvail_->setAvailable(ErrorsTab, true);
    if (errorRows == 0) {
        lvwERROR->addItem(QString::fromLatin1(kNoErrors));
        shpERRORS->hide();
    } else {
        shpERRORS->show();
    }
    QByteArray lastTag;
    for (int i = 0; i < errorRows; ++i) {
        const QByteArray tag = lvwERROR->item(i)->data(kTagRole).toByteArray();
        if (tag == lastTag) continue;
        lastTag = tag;
        QTreeWidgetItem* header = headerItems_.value(tag.toStdString(), nullptr);
        if (!header) continue;
        header->setBackground(0, bgrColor(kErrorHeaderBack));
        makeVisible(header);
        if (!header->text(0).contains(QStringLiteral("<<Errors")))
            header->setText(0, header->text(0) + QStringLiteral("  <<Errors>>"));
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
    QTreeWidgetItem* header = headerItems_.value(tag, nullptr);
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
        if (!hasNodeIcon(node.NodeType)) {
            svc_.notifier->message("ImageList item not found for NodeType: " + std::to_string(node.NodeType),
                                   programTitle().toStdString());
            continue;
        }
        const bool again = !visited.insert(key).second;
        QTreeWidgetItem* item = placeItem(trvTRANSACTION, transItems_, node, isRoot);
        std::string shownKey = key;
        bool rekeyed = false;
        while (transItems_.contains(shownKey)) {
            shownKey = node.Key + "_" + std::to_string(dupCounter++);
            rekeyed = true;
            svc_.notifier->message("Duplicate Keys Found.\rRecord: " + node.RecordString + "\rNodeKey: " + key,
                                   programTitle().toStdString());
        }
        transItems_.insert(shownKey, item);
        decorateItem(item, node, shownKey, rekeyed, false);
        if (!s_.ExpandAll && node.NodeType >= nodetype::Interchange && node.NodeType <= nodetype::TransactionSet)
            makeVisible(item);
        // A node met a second time is shown but not walked again.
        if (again) continue;
        for (long i = node.ChildKeyCount() - 1; i >= 0; --i) {
            std::string child = node.GetChildKey(i);
            const clsRecordNode& c = hldNODES->Item(child);
            if (c.NodeType == nodetype::Level || c.NodeType == nodetype::Entity) continue;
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
    const ElementRow row = record.empty() ? resetElementRow() : splitElementRow(record, delims_);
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
