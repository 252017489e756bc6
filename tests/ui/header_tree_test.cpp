// The header tree of a file with several transaction sets: its rows show
// the store's header nodes where they stand, the sets closed but where a
// finding below shows, and every row looks as with Expand All once opened.
#include <QAction>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include "harness.h"
#include "header_rows.h"
#include "tests_registry.h"
#include "ui/header_tree_model.h"
#include "ui/look.h"

using namespace velmora;
using namespace velmora::test;
using velmora::ui::frmVELMORA;

namespace {
constexpr int kNone = kSeverityNone;

// One group of three sets: the first without findings; the second with a
// finding only on an error row below a service line of its claim; the
// third with a finding on its billing level.
RoadResult fillThreeSets(ParseContext& ctx, const std::string&, colRecordNodes& n) {
    ctx.delims = Delimiters{'*', ':', '~'};
    auto& isa = n.Add("ISA*~", "ISA  Interchange Control Header", "", 1, "ISA", 0, kNone, "", "L_ISA");
    auto& gs = n.Add("GS*~", "GS  Functional Group Header", isa.Key(), 2, "GS", 4, kNone, "", "L_GS");
    for (int set = 1; set <= 3; ++set) {
        const std::string no = std::to_string(set);
        auto& st = n.Add("ST*837*000" + no + "~", "ST  TranSet Header " + no, gs.Key(), 3, "ST", 4, kNone, "", "H_TS");
        n.Add("BHT*0019~", "BHT  Purpose = Original", st.Key(), 5, "BHT", 4, kNone, "", "H_TS");
        const bool billingFinding = set == 3;
        auto& a = n.Add("HL*1**20*1~", "HL  Billing Provider " + no, st.Key(), 4, "HL", 4,
                        billingFinding ? -2 : kNone, billingFinding ? "Errors Detected" : "", "2000A");
        n.Add("NM1*85*2*CLINIC~", "NM1  Billing Provider Name", a.Key(), 7, "NM1", 4, kNone, "", "2010AA");
        n.Add("N3*1 MAIN ST~", "N3  Address", a.Key(), 16, "N3", 4, kNone, "", "");
        auto& b = n.Add("HL*2*1*22*0~", "HL  Subscriber " + no, a.Key(), 4, "HL", 4, kNone, "", "2000B");
        auto& clm = n.Add("CLM*PAT" + no + "~", "CLM  Claim PAT" + no, b.Key(), 13, "CLM", 4, kNone, "", "2300");
        auto& sv1 = n.Add("SV1*HC:X1*25~", "SV1  Professional Service", clm.Key(), 5, "SV1", 4, kNone, "", "2400");
        if (set == 2)
            n.Add("_Error SV102*Bad amount~", "<Error> SV102: Bad amount", sv1.Key(), 18, "", 4, 1, "", "2400");
        n.Add("SE*9*000" + no + "~", "SE  TranSet Trailer", gs.Key(), 3, "SE", 4, kNone, "", "S_TS");
    }
    n.Add("GE*3*1~", "GE  Functional Group Trailer", isa.Key(), 2, "GE", 4, kNone, "", "L_GS");
    n.Add("IEA*1*1~", "IEA  Interchange Control Trailer", "", 1, "IEA", 0, kNone, "", "L_ISA");
    RoadResult r;
    r.parsed = true;
    r.described = true;
    r.segmentsParsed = 30;
    return r;
}

frmVELMORA& openThreeSets(Harness& h, bool expandAll = false) {
    h.writeSetting("BuildTreeView", QStringLiteral("True"));
    h.writeSetting("ExpandAll", expandAll ? QStringLiteral("True") : QStringLiteral("False"));
    frmVELMORA& w = h.start(QString(), &fillThreeSets);
    w.openPath(fixture("837p_small.x12"));
    return w;
}

// The key of the node whose caption is text.
std::string keyOf(const frmVELMORA& w, const std::string& text) {
    for (clsRecordNode* node : *w.nodes())
        if (node->Description == text) return node->Key().str();
    return {};
}

// Every row as the user sees it: depth, label, background, icon, record and key.
QStringList shape(const QTreeView* t) {
    QStringList rows;
    for (const QModelIndex& i : allRows(t)) {
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(depth(i))
                    .arg(label(i))
                    .arg(i.data(Qt::BackgroundRole).value<QColor>().name())
                    .arg(i.data(Qt::DecorationRole).value<QIcon>().isNull() ? 0 : 1)
                    .arg(QString::fromStdString(frmVELMORA::itemTag(i)))
                    .arg(QString::fromStdString(frmVELMORA::itemKey(i)));
    }
    return rows;
}

QList<QModelIndex> setRows(const QTreeView* t) {
    QList<QModelIndex> sets;
    for (const QModelIndex& i : allRows(t))
        if (label(i).startsWith(QStringLiteral("ST  "))) sets << i;
    return sets;
}
}  // namespace

class HeaderTreeTest : public QObject {
    Q_OBJECT

private slots:
    void aSetWithoutFindingsShowsItsRowsWhenOpened() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        QTreeView* t = w.headerTree();
        const QModelIndex st1 = rowLabelled(t, QStringLiteral("ST  TranSet Header 1"));
        QVERIFY(st1.isValid());
        QVERIFY(!t->isExpanded(st1));
        QVERIFY(t->model()->hasChildren(st1));  // it shows that it opens
        t->expand(st1);
        QCOMPARE(childCount(st1), 1);
        const QModelIndex a = child(st1, 0);
        QCOMPARE(label(a), QStringLiteral("HL  Billing Provider 1"));
        QVERIFY(t->visualRect(a).isValid());
        // The address entity stands first below its level, then the subscriber.
        QCOMPARE(childCount(a), 2);
        QCOMPARE(label(child(a, 0)), QStringLiteral("N3  Address"));
        QCOMPARE(label(child(a, 1)), QStringLiteral("HL  Subscriber 1"));
        QCOMPARE(label(child(child(a, 1), 0)), QStringLiteral("CLM  Claim PAT1"));
        QVERIFY(!t->isExpanded(a));
        QCOMPARE(frmVELMORA::itemTag(a), std::string("HL*1**20*1~"));
        QCOMPARE(frmVELMORA::itemKey(a), keyOf(w, "HL  Billing Provider 1"));
        // A row without rows below shows no sign that it opens.
        QVERIFY(!t->model()->hasChildren(child(a, 0)));
        // Closing and opening again shows the same rows.
        t->collapse(st1);
        t->expand(st1);
        QCOMPARE(childCount(st1), 1);
        QCOMPARE(childCount(a), 2);
    }

    void everySetOpenedLooksAsWithExpandAll() {
        Harness whole;
        frmVELMORA& all = openThreeSets(whole, true);
        const QStringList made = shape(all.headerTree());
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        for (const QModelIndex& st : setRows(w.headerTree())) w.headerTree()->expand(st);
        QCOMPARE(shape(w.headerTree()), made);
        // Every header node of the store has its row.
        long headers = 0;
        for (clsRecordNode* node : *w.nodes()) headers += colRecordNodes::isHeaderType(node->NodeType()) ? 1 : 0;
        QCOMPARE(long(made.size()), headers);
    }

    void findingsReachHeadersOfSetsNeverOpened() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        QTreeView* t = w.headerTree();
        // The claim above the error row: marked, and shown with its levels open.
        const QModelIndex clm = w.headerItem(keyOf(w, "CLM  Claim PAT2"));
        QVERIFY(clm.isValid());
        QCOMPARE(label(clm), QStringLiteral("CLM  Claim PAT2  <<Errors>>"));
        QCOMPARE(clm.data(Qt::BackgroundRole).value<QColor>(), ui::bgrColor(0xC0C0C0));
        QVERIFY(shown(t, clm));
        QCOMPARE(label(clm.parent()), QStringLiteral("HL  Subscriber 2"));
        // A level with a finding of its own shows it, open to view, before any click.
        const QModelIndex a3 = rowLabelled(t, QStringLiteral("HL  Billing Provider 3  <<Errors Detected>>"));
        QVERIFY(a3.isValid());
        QVERIFY(shown(t, a3));
        QCOMPARE(label(a3.parent()), QStringLiteral("ST  TranSet Header 3"));
        // The set without findings stays closed.
        QVERIFY(!t->isExpanded(rowLabelled(t, QStringLiteral("ST  TranSet Header 1"))));
    }

    void theErrorListTakesTheUserToTheHeader() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        QCOMPARE(w.errorList()->count(), 1);
        w.errorList()->setCurrentRow(0);
        w.lvwERROR_Click();
        const QModelIndex current = w.headerTree()->currentIndex();
        QVERIFY(current.isValid());
        QCOMPARE(label(current), QStringLiteral("CLM  Claim PAT2  <<Errors>>"));
        QVERIFY(isBold(current));
        QCOMPARE(w.transactionTree()->topLevelItemCount(), 1);
        QCOMPARE(w.transactionTree()->topLevelItem(0)->text(0), QStringLiteral("CLM  Claim PAT2"));
    }

    void askingForAHeaderLeavesItsSetClosed() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        const QModelIndex clm = w.headerItem(keyOf(w, "CLM  Claim PAT1"));
        QVERIFY(clm.isValid());
        QCOMPARE(label(clm), QStringLiteral("CLM  Claim PAT1"));
        QCOMPARE(label(clm.parent()), QStringLiteral("HL  Subscriber 1"));
        const QModelIndex st1 = clm.parent().parent().parent();
        QCOMPARE(label(st1), QStringLiteral("ST  TranSet Header 1"));
        QVERIFY(!w.headerTree()->isExpanded(st1));
        // A node that is no header has no row; nor has a key of no node.
        QVERIFY(!w.headerItem(keyOf(w, "SV1  Professional Service")).isValid());
        QVERIFY(!w.headerItem("NODE999999").isValid());
        QVERIFY(!w.headerItem("").isValid());
    }

    void aSetOpenedLaterKeepsTheLabelsOfTheOpen() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        // Loop IDs turned on after the open change the transaction tree only.
        w.action("mnuShowLoopsIDs")->trigger();
        QVERIFY(w.settings().ShowLoopIDs);
        const QModelIndex st1 = rowLabelled(w.headerTree(), QStringLiteral("ST  TranSet Header 1"));
        w.headerTree()->expand(st1);
        QCOMPARE(label(child(st1, 0)), QStringLiteral("HL  Billing Provider 1"));
        QVERIFY(!w.headerTree()->isExpanded(child(st1, 0)));
    }

    void expandAllOpensEveryHeader() {
        Harness h;
        frmVELMORA& w = openThreeSets(h, true);
        QTreeView* t = w.headerTree();
        int rows = 0;
        for (const QModelIndex& i : allRows(t)) {
            ++rows;
            QVERIFY(shown(t, i));
            QCOMPARE(t->isExpanded(i), t->model()->hasChildren(i));
            QVERIFY(t->visualRect(i).isValid());
        }
        // ISA, GS, three sets of ST, two levels, the address and the claim, SE; GE, IEA.
        QCOMPARE(rows, 2 + 3 * 6 + 2);
    }

    // A node placed first at its level stands before the rows added before
    // it there; later ones stand first in turn.
    void aNodePlacedFirstStandsBeforeItsSiblings() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QString(), [](ParseContext& ctx, const std::string&, colRecordNodes& n) {
            ctx.delims = Delimiters{'*', ':', '~'};
            auto& isa = n.Add("ISA*~", "ISA  Top", "", 1, "ISA", 0, kNone, "", "L_ISA");
            auto& gs = n.Add("GS*~", "GS  Group", isa.Key(), 2, "GS", 4, kNone, "", "L_GS");
            n.Add("ST*1~", "ST  One", gs.Key(), 3, "ST", 4, kNone, "", "H_TS");
            n.Add("ST*2~", "ST  Two", gs.Key(), 3, "ST", 0, kNone, "", "H_TS");
            n.Add("ST*3~", "ST  Three", gs.Key(), 3, "ST", 4, kNone, "", "H_TS");
            n.Add("ST*4~", "ST  Four", gs.Key(), 3, "ST", 0, kNone, "", "H_TS");
            return RoadResult{.parsed = true, .described = true, .segmentsParsed = 6};
        });
        w.openPath(fixture("837p_small.x12"));
        // Placed first by the group: first at the group's own level, below the top.
        QCOMPARE(topLabels(w.headerTree()), QStringList({QStringLiteral("ISA  Top")}));
        const QModelIndex isa = topRow(w.headerTree(), 0);
        QCOMPARE(childCount(isa), 3);
        QCOMPARE(label(child(isa, 0)), QStringLiteral("ST  Four"));
        QCOMPARE(label(child(isa, 1)), QStringLiteral("ST  Two"));
        const QModelIndex gs = child(isa, 2);
        QCOMPARE(label(gs), QStringLiteral("GS  Group"));
        QCOMPARE(childCount(gs), 2);
        QCOMPARE(label(child(gs, 0)), QStringLiteral("ST  One"));
        QCOMPARE(label(child(gs, 1)), QStringLiteral("ST  Three"));
        for (const QModelIndex& i : allRows(w.headerTree())) QCOMPARE(w.headerItem(frmVELMORA::itemKey(i)), i);
    }

    void anotherOpenLeavesNothingOfTheFileBefore() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        const std::string clm1 = keyOf(w, "CLM  Claim PAT1");
        w.headerTree()->expand(rowLabelled(w.headerTree(), QStringLiteral("ST  TranSet Header 1")));
        w.openPath(fixture("837p_small.x12"));
        const QModelIndex clm = w.headerItem(clm1);
        QVERIFY(clm.isValid());
        QCOMPARE(label(clm), QStringLiteral("CLM  Claim PAT1"));
        QCOMPARE(clm.model(), w.headerTree()->model());
        // The new file's rows open as at a first open.
        QVERIFY(!w.headerTree()->isExpanded(rowLabelled(w.headerTree(), QStringLiteral("ST  TranSet Header 1"))));
        w.action("mnuCLOSE")->trigger();
        QVERIFY(!w.headerItem(clm1).isValid());
        QCOMPARE(topCount(w.headerTree()), 0);
    }

    // The rows find each node's row whether they were added in the order of
    // the nodes or not, and keep each row's children, those of the last
    // row and of rows without any included.
    void rowsFindTheirNodesInEitherOrder_data() {
        QTest::addColumn<QList<int>>("order");  // of ISA, GS, ST, SE, GE as added
        QTest::newRow("in the nodes' order") << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("a trailer before its group") << QList<int>{0, 4, 1, 2, 3};
        QTest::newRow("the set last") << QList<int>{0, 1, 3, 4, 2};
    }
    void rowsFindTheirNodesInEitherOrder() {
        QFETCH(QList<int>, order);
        colRecordNodes n;
        auto& isa = n.Add("ISA*~", "ISA  Top", "", 1, "ISA", 0, kNone, "", "L_ISA");
        auto& gs = n.Add("GS*~", "GS  Group", isa.Key(), 2, "GS", 4, kNone, "", "L_GS");
        auto& st = n.Add("ST*1~", "ST  One", gs.Key(), 3, "ST", 4, kNone, "", "H_TS");
        auto& se = n.Add("SE*~", "SE  Trailer", gs.Key(), 3, "SE", 4, kNone, "", "S_TS");
        auto& ge = n.Add("GE*~", "GE  Trailer", isa.Key(), 2, "GE", 4, kNone, "", "L_GS");
        const clsRecordNode* nodes[] = {&isa, &gs, &st, &se, &ge};
        ui::HeaderRows rows(n, false);
        for (int i : order) rows.add(*nodes[i]);
        rows.finish();
        QCOMPARE(rows.size(), 5u);
        QCOMPARE(rows.topCount(), 1u);
        const auto rowOf = [&](const clsRecordNode& node) { return rows.rowOf(node.Key()); };
        for (const clsRecordNode* node : nodes) {
            const uint32_t r = rowOf(*node);
            QVERIFY(r < rows.size());
            QCOMPARE(rows.node(r), uint32_t(node->id()));
        }
        QCOMPARE(rows.rowOf(NodeKey(999)), ui::HeaderRows::kNone);
        QCOMPARE(rows.top(0), rowOf(isa));
        const auto children = [&](const clsRecordNode& node) {
            std::vector<uint32_t> c;
            for (uint32_t i = 0; i < rows.childCount(rowOf(node)); ++i) c.push_back(rows.child(rowOf(node), i));
            return c;
        };
        for (uint32_t r = 0; r < rows.size(); ++r)
            if (rows.parent(r) != ui::HeaderRows::kNone) QCOMPARE(rows.child(rows.parent(r), rows.place(r)), r);
        // children stand in the order they were added
        const bool geFirst = order.indexOf(4) < order.indexOf(1);
        const std::vector<uint32_t> belowIsa =
            geFirst ? std::vector<uint32_t>{rowOf(ge), rowOf(gs)} : std::vector<uint32_t>{rowOf(gs), rowOf(ge)};
        QCOMPARE(children(isa), belowIsa);
        const bool stFirst = order.indexOf(2) < order.indexOf(3);
        const std::vector<uint32_t> belowGs =
            stFirst ? std::vector<uint32_t>{rowOf(st), rowOf(se)} : std::vector<uint32_t>{rowOf(se), rowOf(st)};
        QCOMPARE(children(gs), belowGs);
        for (const clsRecordNode* leaf : {&st, &se, &ge}) QCOMPARE(rows.childCount(rowOf(*leaf)), 0u);
    }

    // The view is told each row's size as measured once and kept: it stays
    // what the row measured afresh gives as a row turns bold and back, and
    // when another file's rows take the tree's place under the same numbers.
    void keptRowSizesFollowTheRows() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        int opens = 0;
        frmVELMORA& w = h.start(QString(), [&opens](ParseContext& ctx, const std::string& path, colRecordNodes& n) {
            return opens++ == 0 ? fillThreeSets(ctx, path, n) : fillSampleNodes(ctx, path, n);
        });
        w.openPath(fixture("837p_small.x12"));
        QTreeView* tree = w.headerTree();
        QVERIFY(dynamic_cast<ui::KeptRowSizes*>(tree->itemDelegate()) != nullptr);
        QStyledItemDelegate afresh;
        const auto sizes = [tree](QAbstractItemDelegate* measured) {
            QAbstractItemDelegate* kept = tree->itemDelegate();
            tree->setItemDelegate(measured);
            QList<QSize> l;
            for (const QModelIndex& i : allRows(tree)) l << tree->sizeHintForIndex(i);
            tree->setItemDelegate(kept);
            return l;
        };
        const auto same = [&] { return sizes(tree->itemDelegate()) == sizes(&afresh); };
        QVERIFY(same());

        const QModelIndex st = rowLabelled(tree, QStringLiteral("ST  TranSet Header 3"));
        const int plainWidth = tree->sizeHintForIndex(st).width();
        w.trvHEADER_NodeClick(st);
        QVERIFY(isBold(st));
        QVERIFY(tree->sizeHintForIndex(st).width() > plainWidth);
        QVERIFY(same());
        w.trvHEADER_NodeClick(rowLabelled(tree, QStringLiteral("ST  TranSet Header 1")));
        QCOMPARE(tree->sizeHintForIndex(st).width(), plainWidth);
        QVERIFY(same());

        w.openPath(fixture("837p_small.x12"));
        QCOMPARE(opens, 2);
        QVERIFY(rowLabelled(tree, QStringLiteral("ST  TranSet Header 3")) == QModelIndex());
        QVERIFY(same());
    }
};

VELMORA_REGISTER_TEST(HeaderTreeTest)

#include "header_tree_test.moc"
