#pragma once
// The header tree's rows as the tests walk them: every row of its model in
// the tree's order, open or not.
#include <QAbstractItemModel>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTreeView>

namespace velmora::test {

// Every row below parent, depth first in the tree's order.
inline QList<QModelIndex> rowsBelow(const QAbstractItemModel* model, const QModelIndex& parent = {}) {
    QList<QModelIndex> rows;
    QList<QModelIndex> stack;
    for (int r = model->rowCount(parent) - 1; r >= 0; --r) stack << model->index(r, 0, parent);
    while (!stack.isEmpty()) {
        const QModelIndex i = stack.takeLast();
        rows << i;
        for (int r = model->rowCount(i) - 1; r >= 0; --r) stack << model->index(r, 0, i);
    }
    return rows;
}

inline QList<QModelIndex> allRows(const QTreeView* view) { return rowsBelow(view->model()); }

inline QString label(const QModelIndex& row) { return row.data().toString(); }

inline bool isBold(const QModelIndex& row) { return row.data(Qt::FontRole).value<QFont>().bold(); }

inline int depth(QModelIndex row) {
    int d = 0;
    for (row = row.parent(); row.isValid(); row = row.parent()) ++d;
    return d;
}

// The first row whose label is label (starts with it when prefix); invalid when none.
inline QModelIndex rowLabelled(const QTreeView* view, const QString& text, bool prefix = false) {
    for (const QModelIndex& i : allRows(view))
        if (prefix ? label(i).startsWith(text) : label(i) == text) return i;
    return {};
}

inline QStringList allLabels(const QTreeView* view) {
    QStringList l;
    for (const QModelIndex& i : allRows(view)) l << label(i);
    return l;
}

inline int topCount(const QTreeView* view) { return view->model()->rowCount(); }
inline QModelIndex topRow(const QTreeView* view, int r) { return view->model()->index(r, 0); }

inline QStringList topLabels(const QTreeView* view) {
    QStringList l;
    for (int r = 0; r < topCount(view); ++r) l << label(topRow(view, r));
    return l;
}

// The first row whose label starts with start; invalid when none.
inline QModelIndex findLabel(const QTreeView* view, const QString& start) { return rowLabelled(view, start, true); }

inline QModelIndex child(const QModelIndex& row, int r) { return row.model()->index(r, 0, row); }
inline int childCount(const QModelIndex& row) { return row.model()->rowCount(row); }

inline QStringList childLabels(const QModelIndex& row) {
    QStringList l;
    for (int r = 0; r < childCount(row); ++r) l << label(child(row, r));
    return l;
}

// Whether the row shows: every row above it is open.
inline bool shown(const QTreeView* view, QModelIndex row) {
    for (row = row.parent(); row.isValid(); row = row.parent())
        if (!view->isExpanded(row)) return false;
    return true;
}

}  // namespace velmora::test
