#pragma once
// The header tree over the node store: which header nodes are rows and
// where each stands, laid out once when a file is read, and the model a
// QTreeView shows them through. A row's caption, icon and colours are read
// from the store when the view draws the row; nothing is made for a row the
// view never shows.
#include <QAbstractItemModel>
#include <QFont>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/nodes.h"

namespace velmora::ui {

// What a tree row carries besides its text: the record it shows (bytes as
// in the file) and the key of its node.
inline constexpr int kTagRole = Qt::UserRole;
inline constexpr int kKeyRole = Qt::UserRole + 1;

// The shape of the header tree of one node store. Made apart from any view
// (off the window's thread, while the store is not written to).
class HeaderRows {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // loopIds: loop IDs shown before the captions ("<>" for a node without one).
    HeaderRows(const colRecordNodes& store, bool loopIds);

    // A header node, in the order the store raised them: it stands below
    // the nearest of its ancestors that is a row already (at the top when
    // none is), first at that row's own level where the node says so.
    void add(const clsRecordNode& node);
    // The error row of node: the header it stands below is marked.
    void markHeaderOf(const clsRecordNode& errorNode);
    // Lays out the rows added; nothing is added afterwards.
    void finish();

    const colRecordNodes& store() const { return store_; }
    bool loopIds() const { return loopIds_; }
    uint32_t size() const { return static_cast<uint32_t>(rows_.size()); }
    // The row of a node, or kNone.
    uint32_t rowOf(NodeKey key) const;
    uint32_t node(uint32_t r) const { return rows_[r].node; }
    uint32_t parent(uint32_t r) const { return rows_[r].parent; }
    // Its place among its parent's children.
    uint32_t place(uint32_t r) const { return rows_[r].place; }
    // (a row's children follow those of the row before it in kids_)
    uint32_t childCount(uint32_t r) const {
        return (r + 1 < rows_.size() ? rows_[r + 1].first : static_cast<uint32_t>(kids_.size())) - rows_[r].first;
    }
    uint32_t child(uint32_t r, uint32_t i) const { return kids_[rows_[r].first + i]; }
    uint32_t topCount() const { return static_cast<uint32_t>(top_.size()); }
    uint32_t top(uint32_t i) const { return top_[i]; }
    bool marked(uint32_t r) const { return flags_[r] & kMarked; }
    // The rows that open when the file is shown, so that every envelope
    // header, every node with findings and every marked header shows;
    // parents before their children.
    std::vector<uint32_t> opened() const;

private:
    // 16 bytes a row, and 4 more for its place in kids_, so that a file of
    // half a million header rows takes a few megabytes.
    struct Row {
        uint32_t node = 0;
        uint32_t parent = kNone;
        uint32_t place = 0;
        uint32_t first = 0;  // the first of its children in kids_
    };
    enum : uint8_t {
        kPlacedFirst = 1,  // placed first at its level
        kMarked = 2,
        kShown = 4,  // its ancestors open when the file is shown
    };
    uint32_t rowOfNode(uint32_t id) const;

    const colRecordNodes& store_;
    bool loopIds_;
    std::vector<Row> rows_;
    std::vector<uint8_t> flags_;
    std::vector<uint32_t> kids_;
    std::vector<uint32_t> top_;
    std::vector<uint32_t> rowByNode_;  // while adding: node id to row
    // then: (node id, row), by id, where the rows do not stand in the
    // order of their nodes (they usually do, and are looked up themselves)
    std::vector<std::pair<uint32_t, uint32_t>> byNode_;
};

class HeaderTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit HeaderTreeModel(QObject* parent = nullptr);
    ~HeaderTreeModel() override;

    // Shows rows (none when null) in place of those shown, which are given back.
    std::unique_ptr<HeaderRows> show(std::unique_ptr<HeaderRows> rows);
    const HeaderRows* rows() const { return rows_.get(); }

    QModelIndex indexOf(NodeKey key) const;
    QModelIndex indexOfRow(uint32_t r) const;
    // The node a row shows; the empty key for none.
    NodeKey nodeAt(const QModelIndex& index) const;
    // The one row drawn bold (none for an invalid index).
    void setBold(const QModelIndex& index);
    // The text a row shows.
    QString label(uint32_t r) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static uint32_t rowAt(const QModelIndex& index) { return static_cast<uint32_t>(index.internalId()); }
    // The text of a row as drawn: the view asks for the same rows again and
    // again (to draw them, and to size the column over up to a thousand
    // rows about those shown), and a caption read from the store may cost
    // the unpacking of the block of captions it lies in. The last texts
    // made are kept, a slot for each row number modulo their count.
    const QString& shownLabel(uint32_t r) const;
    struct KeptLabel {
        uint32_t row = HeaderRows::kNone;
        QString text;
    };
    static constexpr uint32_t kKeptLabels = 4096;
    std::unique_ptr<HeaderRows> rows_;
    mutable std::vector<KeptLabel> kept_;
    uint32_t bold_ = HeaderRows::kNone;
};

// The header tree's rows drawn as any view draws them, the size of each kept
// once measured: the view sizes its column to up to a thousand rows about
// those shown whenever its geometry changes (a scroll bar coming or going,
// the window laid out anew, several times over after an open), and a row
// measured lays its text out anew. What is kept goes when the rows change.
class KeptRowSizes : public QStyledItemDelegate {
public:
    KeptRowSizes(QAbstractItemModel& model, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void forget() const;
    void forget(const QModelIndex& from, const QModelIndex& to) const;
    struct Kept {
        quintptr row = ~quintptr(0);
        QSize size;
    };
    static constexpr size_t kKept = 4096;  // a slot for each row number modulo their count
    mutable std::vector<Kept> kept_;
    mutable QFont font_;  // what the sizes were measured with
    mutable QSize decoration_;
};

// The header tree's view. A key that moves the current row (Up, Down, the
// paging keys) is told as a click on the row it moved to; "*", which opens
// every row below the current one, is left to the window.
class HeaderTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;
    // The model's rows are measured through KeptRowSizes.
    void setModel(QAbstractItemModel* model) override;
    std::function<void(const QModelIndex&)> movedByKey;
    std::function<void(const QModelIndex&)> expandAllBelow;
    // Lays out the rows now where a layout waits for the next paint.
    void layOutNow() { executeDelayedItemsLayout(); }
    // Leaves the layout of the rows to the next paint: rows open and close
    // meanwhile without the view looking for them among those it shows.
    void layOutLater() { scheduleDelayedItemsLayout(); }

    // While one is held, the column keeps its width as rows open and close,
    // and is sized to its rows once, when the first taken goes: sized as it
    // changes, the view measures up to a thousand rows at every row opened.
    class ColumnSizedAtTheEnd {
    public:
        explicit ColumnSizedAtTheEnd(QTreeView& tree);
        ~ColumnSizedAtTheEnd();
        ColumnSizedAtTheEnd(const ColumnSizedAtTheEnd&) = delete;
        ColumnSizedAtTheEnd& operator=(const ColumnSizedAtTheEnd&) = delete;

    private:
        QHeaderView* header_;
        QHeaderView::ResizeMode sizing_;
    };

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmora::ui
