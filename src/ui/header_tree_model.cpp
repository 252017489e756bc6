/*
 * Turns a store of record nodes into a compact table of rows and shows it as a Qt tree. HeaderRows
 * is filled by add, with ancestors before descendants, and finish then lays out the child lists.
 * Only after that is it ready for HeaderTreeModel::show. A row's number in that table ties
 * everything together: it is the internal id of each model index, and the bold row, the kept
 * labels and the kept row sizes all refer to it. Those must therefore be dropped whenever the
 * table is swapped. HeaderTreeView adds key handling and a delegate that remembers row sizes.
 */
#include "ui/header_tree_model.h"

#include <QFont>
#include <QKeyEvent>
#include <algorithm>

#include "ui/cp1252.h"
#include "ui/look.h"
#include "ui/node_caption.h"
#include "ui/node_icons.h"

namespace velmora::ui {

namespace {
constexpr uint32_t kErrorHeaderBack = 0xC0C0C0;
QByteArray bytes(std::string_view s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

// --- the rows -------------------------------------------------------------------

HeaderRows::HeaderRows(const colRecordNodes& store, bool loopIds)
    : store_(store), loopIds_(loopIds), rowByNode_(static_cast<size_t>(store.Count()) + 1, kNone) {}

// Until finish runs, rowByNode_ answers directly by node id. finish empties it, and from then on
// the answer comes from a binary search, over rows_ itself when byNode_ is empty, otherwise over
// byNode_.
uint32_t HeaderRows::rowOfNode(uint32_t id) const {
    if (!rowByNode_.empty()) return id < rowByNode_.size() ? rowByNode_[id] : kNone;
    if (byNode_.empty()) {
        auto found = std::lower_bound(rows_.begin(), rows_.end(), id, [](const Row& r, uint32_t v) { return r.node < v; });
        return found != rows_.end() && found->node == id ? static_cast<uint32_t>(found - rows_.begin()) : kNone;
    }
    // Paired with row 0, the id sorts no later than any real entry for the same node, so the
    // search lands on that entry whatever its row number.
    auto found = std::lower_bound(byNode_.begin(), byNode_.end(), std::make_pair(id, uint32_t{0}));
    return found != byNode_.end() && found->first == id ? found->second : kNone;
}

uint32_t HeaderRows::rowOf(NodeKey key) const {
    return key.empty() || key.id() < 0 || key.id() > UINT32_MAX ? kNone : rowOfNode(static_cast<uint32_t>(key.id()));
}

void HeaderRows::add(const clsRecordNode& node) {
    // Ids from kNone upwards are refused because kNone stands for "no row" in the tables.
    if (node.id() <= 0 || node.id() >= kNone) return;
    const auto id = static_cast<uint32_t>(node.id());
    // Ids can lie beyond the count the table was first sized by. Growing at least twofold keeps
    // rising ids from causing a resize each time: with 101 slots, id 101 gives max(102, 202) =
    // 202.
    if (id >= rowByNode_.size()) rowByNode_.resize(std::max<size_t>(id + 1, rowByNode_.size() * 2), kNone);
    if (rowByNode_[id] != kNone) return;  // a node is one row
    Row row;
    row.node = id;
    uint8_t flags = 0;
    // The nearest ancestor that is a row; the walk is bounded by the store's size.
    uint32_t rel = kNone;
    NodeKey k = node.ParentKey;
    // Ancestors that did not become rows are skipped. One added later than this node is not found
    // either, so parents have to be added first. The guard ends the walk even if the parent keys
    // form a circle.
    for (long guard = 0; rel == kNone && !k.empty() && guard <= store_.Count(); ++guard) {
        rel = rowOf(k);
        if (rel != kNone) break;
        const clsRecordNode* p = store_.find(k);
        if (!p) break;
        k = p->ParentKey;
    }
    // With a relationship of 0 the row found is a sibling, not a parent. If the walk ends at row
    // 5, whose parent is row 2, the new row also goes under row 2. Without any such row the node
    // goes to the top level through the other branch.
    if (rel != kNone && node.Relationship() == 0) {
        // first at the level of the row it is placed by
        row.parent = rows_[rel].parent;
        flags |= kPlacedFirst;
    } else {
        row.parent = rel;
    }
    const int type = node.NodeType();
    if (type == nodetype::Interchange || type == nodetype::Group || type == nodetype::TransactionSet ||
        node.ErrorSeverity() != kSeverityNone)
        flags |= kShown;
    rowByNode_[id] = static_cast<uint32_t>(rows_.size());
    rows_.push_back(row);
    flags_.push_back(flags);
}

// The header must have been added already; if it has no row, nothing is marked. Setting kShown as
// well makes opened() include the ancestors of the marked row.
void HeaderRows::markHeaderOf(const clsRecordNode& errorNode) {
    const uint32_t r = rowOf(store_.parentHeader(errorNode.Key()));
    if (r == kNone) return;
    flags_[r] |= kMarked | kShown;
}

// Children stand in the order they were added, but for those placed first
// at their level: each of those goes before all added until then.
void HeaderRows::finish() {
    const auto n = static_cast<uint32_t>(rows_.size());
    std::vector<uint32_t> firsts(static_cast<size_t>(n) + 1, 0), lasts(static_cast<size_t>(n) + 1, 0);
    // Top rows have no parent, so they are counted in an extra slot n, after the slots of all real
    // rows.
    const auto slot = [n](uint32_t parent) { return parent == kNone ? n : parent; };
    for (uint32_t i = 0; i < n; ++i) ++((flags_[i] & kPlacedFirst) ? firsts : lasts)[slot(rows_[i].parent)];
    std::vector<uint32_t> start(static_cast<size_t>(n) + 1);
    uint32_t at = 0;
    // Running totals give each parent its own block in kids_. With rows 0 and 2 at the top and row
    // 1 under row 0, the counts are 1, 0, 0, 2 and the starts 0, 1, 1, 1, so the top rows form the
    // last block.
    for (uint32_t p = 0; p <= n; ++p) {
        start[p] = at;
        at += firsts[p] + lasts[p];
    }
    kids_.assign(at, 0);
    std::vector<uint32_t> lastsSeen(static_cast<size_t>(n) + 1, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t p = slot(rows_[i].parent);
        // those placed first stand in reverse order, before the rest
        const uint32_t place = (flags_[i] & kPlacedFirst) ? --firsts[p] : firsts[p] + lastsSeen[p]++;
        kids_[start[p] + place] = i;
    }
    const auto end = [&](uint32_t p) { return p < n ? start[p + 1] : at; };
    for (uint32_t p = 0; p <= n; ++p) {
        if (p < n) rows_[p].first = start[p];
        // The place within the block is what indexOfRow later hands to Qt as the row number under
        // the parent.
        for (uint32_t i = start[p]; i < end(p); ++i) rows_[kids_[i]].place = i - start[p];
    }
    // The top block has to be copied out before the resize cuts it off the end of kids_.
    top_.assign(kids_.begin() + start[n], kids_.end());
    kids_.resize(start[n]);
    // From here a row is found by its node among the rows themselves where
    // they stand in the order of their nodes, else through a table.
    if (!std::is_sorted(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.node < b.node; })) {
        byNode_.reserve(n);
        for (uint32_t i = 0; i < n; ++i) byNode_.emplace_back(rows_[i].node, i);
        std::sort(byNode_.begin(), byNode_.end());
    }
    std::vector<uint32_t>().swap(rowByNode_);
    rows_.shrink_to_fit();
    flags_.shrink_to_fit();
}

// Lists the rows to expand so that each row flagged kShown can be seen, ancestors before
// descendants. If row 2 is shown under 1 under 0, the walk collects 1, 0 and the reversal makes it
// 0, 1. Another shown row under 1 then adds nothing, because an open row has all its ancestors
// open too.
std::vector<uint32_t> HeaderRows::opened() const {
    std::vector<bool> open(rows_.size(), false);
    std::vector<uint32_t> list;
    for (uint32_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        if (!(flags_[i] & kShown)) continue;
        // up to the first ancestor open already: each row is gone through once
        const size_t from = list.size();
        for (uint32_t p = r.parent; p != kNone && !open[p]; p = rows_[p].parent) {
            open[p] = true;
            list.push_back(p);
        }
        std::reverse(list.begin() + static_cast<std::ptrdiff_t>(from), list.end());
    }
    return list;
}

// --- the model ------------------------------------------------------------------

HeaderTreeModel::HeaderTreeModel(QObject* parent) : QAbstractItemModel(parent) {}
HeaderTreeModel::~HeaderTreeModel() = default;

// Hands the previous rows back to the caller, who then owns them. Passing null leaves an empty
// model. Kept labels and the bold row are cleared inside the reset because their row numbers mean
// nothing in the new table.
std::unique_ptr<HeaderRows> HeaderTreeModel::show(std::unique_ptr<HeaderRows> rows) {
    beginResetModel();
    std::swap(rows, rows_);
    std::vector<KeptLabel>().swap(kept_);
    bold_ = HeaderRows::kNone;
    endResetModel();
    return rows;
}

// Passing kNone gives an invalid index, which setBold and parent rely on for "no row" and "top
// level".
QModelIndex HeaderTreeModel::indexOfRow(uint32_t r) const {
    if (!rows_ || r >= rows_->size()) return {};
    return createIndex(static_cast<int>(rows_->place(r)), 0, static_cast<quintptr>(r));
}

QModelIndex HeaderTreeModel::indexOf(NodeKey key) const { return rows_ ? indexOfRow(rows_->rowOf(key)) : QModelIndex(); }

NodeKey HeaderTreeModel::nodeAt(const QModelIndex& index) const {
    // An index of another model is turned away, since its internal id would be read as a row
    // number here.
    if (!rows_ || !index.isValid() || index.model() != this) return {};
    const clsRecordNode* n = rows_->store().find(NodeKey(static_cast<long>(rows_->node(rowAt(index)))));
    return n ? n->Key() : NodeKey();
}

void HeaderTreeModel::setBold(const QModelIndex& index) {
    const uint32_t now = index.isValid() && index.model() == this ? rowAt(index) : HeaderRows::kNone;
    if (now == bold_) return;
    const uint32_t was = std::exchange(bold_, now);
    // Both the row losing the bold font and the one gaining it need repainting. The signal also
    // makes KeptRowSizes drop their sizes, as bold text can be wider.
    for (uint32_t r : {was, now}) {
        const QModelIndex i = indexOfRow(r);
        if (i.isValid()) emit dataChanged(i, i, {Qt::FontRole});
    }
}

// Builds the text from the caption outwards: a caption X with loop id A becomes "<A>X", followed
// by the node's own error in double angle brackets.
QString HeaderTreeModel::label(uint32_t r) const {
    const clsRecordNode* node = rows_->store().find(NodeKey(static_cast<long>(rows_->node(r))));
    if (!node) return {};
    QString text = nodeCaption(rows_->store(), *node);
    if (rows_->loopIds()) text = QLatin1Char('<') + fromCp1252(node->LoopID()) + QLatin1Char('>') + text;
    if (node->ErrorSeverity() != kSeverityNone && !node->ErrorDescription().empty())
        text += QStringLiteral("  <<") + fromCp1252(node->ErrorDescription()) + QStringLiteral(">>");
    // A marked header gets the general note only if its text does not already contain one
    // beginning the same way.
    if (rows_->marked(r) && !text.contains(QStringLiteral("<<Errors"))) text += QStringLiteral("  <<Errors>>");
    return text;
}

// Rows r and r + kKeptLabels share a slot, so the later one asked for replaces the other. The
// returned reference is good only until then or until show. A kept text is not rebuilt when the
// row is marked afterwards.
const QString& HeaderTreeModel::shownLabel(uint32_t r) const {
    if (kept_.empty()) kept_.resize(kKeptLabels);
    KeptLabel& k = kept_[r % kKeptLabels];
    if (k.row != r) {
        k.text = label(r);
        k.row = r;
    }
    return k.text;
}

QModelIndex HeaderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (!rows_ || row < 0 || column != 0) return {};
    const auto i = static_cast<uint32_t>(row);
    if (!parent.isValid()) return i < rows_->topCount() ? indexOfRow(rows_->top(i)) : QModelIndex();
    const uint32_t p = rowAt(parent);
    return i < rows_->childCount(p) ? createIndex(row, 0, static_cast<quintptr>(rows_->child(p, i))) : QModelIndex();
}

QModelIndex HeaderTreeModel::parent(const QModelIndex& child) const {
    if (!rows_ || !child.isValid()) return {};
    // For a top row the parent is kNone, which comes out as the invalid index Qt expects for the
    // root.
    return indexOfRow(rows_->parent(rowAt(child)));
}

int HeaderTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, as Qt's tree convention asks; the invalid root index has column
    // -1 and passes.
    if (!rows_ || parent.column() > 0) return 0;
    return static_cast<int>(parent.isValid() ? rows_->childCount(rowAt(parent)) : rows_->topCount());
}

int HeaderTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool HeaderTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

Qt::ItemFlags HeaderTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (rows_->childCount(rowAt(index)) == 0) f |= Qt::ItemNeverHasChildren;
    return f;
}

QVariant HeaderTreeModel::data(const QModelIndex& index, int role) const {
    if (!rows_ || !index.isValid()) return {};
    const uint32_t r = rowAt(index);
    const clsRecordNode* node = rows_->store().find(NodeKey(static_cast<long>(rows_->node(r))));
    if (!node) return {};
    switch (role) {
        case Qt::DisplayRole:
            return shownLabel(r);
        case Qt::DecorationRole:
            return hasNodeIcon(node->NodeType()) ? QVariant(nodeIcon(node->NodeType())) : QVariant();
        case Qt::BackgroundRole:
            // The mark wins over the node's own severity colour when a row has both.
            if (rows_->marked(r)) return bgrColor(kErrorHeaderBack);
            if (node->ErrorSeverity() != kSeverityNone) return severityBackground(node->ErrorSeverity());
            return {};
        case Qt::FontRole:
            if (r != bold_) return {};
            {
                QFont f;
                f.setBold(true);
                return f;
            }
        case kTagRole:
            return bytes(node->RecordString);
        case kKeyRole:
            return bytes(node->Key().str());
        default:
            return {};
    }
}

// --- the view -------------------------------------------------------------------

KeptRowSizes::KeptRowSizes(QAbstractItemModel& model, QObject* parent) : QStyledItemDelegate(parent) {
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { forget(); });
    connect(&model, &QAbstractItemModel::layoutChanged, this, [this] { forget(); });
    connect(&model, &QAbstractItemModel::rowsInserted, this, [this] { forget(); });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [this] { forget(); });
    connect(&model, &QAbstractItemModel::rowsMoved, this, [this] { forget(); });
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { forget(from, to); });
}

void KeptRowSizes::forget() const { std::vector<Kept>().swap(kept_); }

void KeptRowSizes::forget(const QModelIndex& from, const QModelIndex& to) const {
    // Without two valid ends the changed range is unknown, so all sizes go.
    if (kept_.empty() || !from.isValid() || !to.isValid()) return forget();
    for (int row = from.row(); row <= to.row(); ++row) {
        const QModelIndex i = from.siblingAtRow(row);
        if (!i.isValid()) continue;
        Kept& k = kept_[i.internalId() % kKept];
        if (k.row == i.internalId()) k = Kept();
    }
}

// Measuring is costly, so each size is kept under the index's internal id. This needs a model
// whose ids differ from row to row, as those of HeaderTreeModel do.
QSize KeptRowSizes::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Sizes depend on the view's font and icon size, and a change in either makes all kept ones
    // stale.
    if (option.font != font_ || option.decorationSize != decoration_) {
        forget();
        font_ = option.font;
        decoration_ = option.decorationSize;
    }
    if (kept_.empty()) kept_.resize(kKept);
    Kept& k = kept_[index.internalId() % kKept];
    if (k.row != index.internalId()) {
        k.size = QStyledItemDelegate::sizeHint(option, index);
        k.row = index.internalId();
    }
    return k.size;
}

void HeaderTreeView::setModel(QAbstractItemModel* model) {
    QAbstractItemDelegate* before = itemDelegate();
    QTreeView::setModel(model);
    // KeptRowSizes listens to the one model given to its constructor, so a new model needs a new
    // delegate.
    if (model) setItemDelegate(new KeptRowSizes(*model, this));
    if (before && before->parent() == this) before->deleteLater();
}

// While this object lives, the column no longer resizes itself to its contents, so expanding many
// rows does not measure it again and again. The destructor puts the earlier mode back. A model
// with a column must be set beforehand, and the tree must outlive this object.
HeaderTreeView::ColumnSizedAtTheEnd::ColumnSizedAtTheEnd(QTreeView& tree)
    : header_(tree.header()), sizing_(header_->sectionResizeMode(0)) {
    header_->setSectionResizeMode(0, QHeaderView::Interactive);
}

HeaderTreeView::ColumnSizedAtTheEnd::~ColumnSizedAtTheEnd() { header_->setSectionResizeMode(0, sizing_); }

void HeaderTreeView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    // Where a handler is set, it takes the place of QTreeView's own expansion on the asterisk key.
    if (event->key() == Qt::Key_Asterisk && expandAllBelow && before.isValid()) {
        expandAllBelow(before);
        return;
    }
    QTreeView::keyPressEvent(event);
    const QModelIndex now = currentIndex();
    // Reports only keys that really moved the current row; a key that leaves it where it was calls
    // nothing.
    if (now.isValid() && now != before && movedByKey) movedByKey(now);
}

}  // namespace velmora::ui
