// The header tree of a file with several transaction sets: the items below
// a set are made when they are first needed, and the tree then looks and
// answers as if every item had been made when the file opened.
#include <QAction>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

#include "harness.h"
#include "tests_registry.h"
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

QTreeWidgetItem* itemLabelled(QTreeWidget* t, const QString& label) {
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->text(0) == label) return *it;
    return nullptr;
}

// Every item as the user sees it: depth, label, background, icon, record and key.
QStringList shape(QTreeWidget* t) {
    QStringList rows;
    for (QTreeWidgetItemIterator it(t); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(depth)
                    .arg((*it)->text(0))
                    .arg((*it)->background(0).color().name())
                    .arg((*it)->icon(0).isNull() ? 0 : 1)
                    .arg(QString::fromStdString(frmVELMORA::itemTag(*it)))
                    .arg(QString::fromStdString(frmVELMORA::itemKey(*it)));
    }
    return rows;
}

QList<QTreeWidgetItem*> setItems(QTreeWidget* t) {
    QList<QTreeWidgetItem*> sets;
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->text(0).startsWith(QStringLiteral("ST  "))) sets << *it;
    return sets;
}
}  // namespace

class HeaderTreeTest : public QObject {
    Q_OBJECT

private slots:
    void aSetWithoutFindingsIsFilledWhenFirstExpanded() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        QTreeWidgetItem* st1 = itemLabelled(w.headerTree(), QStringLiteral("ST  TranSet Header 1"));
        QVERIFY(st1);
        QVERIFY(!st1->isExpanded());
        QCOMPARE(st1->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        st1->setExpanded(true);
        QCOMPARE(st1->childCount(), 1);
        QTreeWidgetItem* a = st1->child(0);
        QCOMPARE(a->text(0), QStringLiteral("HL  Billing Provider 1"));
        // The address entity stands first below its level, then the subscriber.
        QCOMPARE(a->childCount(), 2);
        QCOMPARE(a->child(0)->text(0), QStringLiteral("N3  Address"));
        QCOMPARE(a->child(1)->text(0), QStringLiteral("HL  Subscriber 1"));
        QCOMPARE(a->child(1)->child(0)->text(0), QStringLiteral("CLM  Claim PAT1"));
        QVERIFY(!a->isExpanded());
        QCOMPARE(frmVELMORA::itemTag(a), std::string("HL*1**20*1~"));
        QCOMPARE(frmVELMORA::itemKey(a), keyOf(w, "HL  Billing Provider 1"));
        // Closing and opening again makes nothing twice.
        st1->setExpanded(false);
        st1->setExpanded(true);
        QCOMPARE(st1->childCount(), 1);
        QCOMPARE(a->childCount(), 2);
    }

    void everySetOpenedLooksAsIfMadeWhenTheFileOpened() {
        Harness whole;
        const QStringList made = shape(openThreeSets(whole, true).headerTree());
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        for (QTreeWidgetItem* st : setItems(w.headerTree())) st->setExpanded(true);
        QCOMPARE(shape(w.headerTree()), made);
        // Every header node of the store has its item.
        long headers = 0;
        for (clsRecordNode* node : *w.nodes()) headers += colRecordNodes::isHeaderType(node->NodeType()) ? 1 : 0;
        QCOMPARE(long(made.size()), headers);
    }

    void findingsReachHeadersOfSetsNeverOpened() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        // The claim above the error row: marked, and shown with its levels open.
        QTreeWidgetItem* clm = w.headerItem(keyOf(w, "CLM  Claim PAT2"));
        QVERIFY(clm);
        QCOMPARE(clm->text(0), QStringLiteral("CLM  Claim PAT2  <<Errors>>"));
        QCOMPARE(clm->background(0).color(), ui::bgrColor(0xC0C0C0));
        for (QTreeWidgetItem* p = clm->parent(); p; p = p->parent()) QVERIFY(p->isExpanded());
        QCOMPARE(clm->parent()->text(0), QStringLiteral("HL  Subscriber 2"));
        // A level with a finding of its own shows it, open to view, before any click.
        QTreeWidgetItem* a3 = itemLabelled(w.headerTree(), QStringLiteral("HL  Billing Provider 3  <<Errors Detected>>"));
        QVERIFY(a3);
        QVERIFY(a3->parent()->isExpanded());
        QCOMPARE(a3->parent()->text(0), QStringLiteral("ST  TranSet Header 3"));
        // The set without findings is still waiting.
        QCOMPARE(itemLabelled(w.headerTree(), QStringLiteral("ST  TranSet Header 1"))->childCount(), 0);
    }

    void theErrorListTakesTheUserToTheHeader() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        QCOMPARE(w.errorList()->count(), 1);
        w.errorList()->setCurrentRow(0);
        w.lvwERROR_Click();
        QTreeWidgetItem* current = w.headerTree()->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(0), QStringLiteral("CLM  Claim PAT2  <<Errors>>"));
        QVERIFY(current->font(0).bold());
        QCOMPARE(w.transactionTree()->topLevelItemCount(), 1);
        QCOMPARE(w.transactionTree()->topLevelItem(0)->text(0), QStringLiteral("CLM  Claim PAT2"));
    }

    void askingForAHeaderMakesItsSetWithoutOpeningIt() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        QTreeWidgetItem* clm = w.headerItem(keyOf(w, "CLM  Claim PAT1"));
        QVERIFY(clm);
        QCOMPARE(clm->text(0), QStringLiteral("CLM  Claim PAT1"));
        QCOMPARE(clm->parent()->text(0), QStringLiteral("HL  Subscriber 1"));
        QTreeWidgetItem* st1 = clm->parent()->parent()->parent();
        QCOMPARE(st1->text(0), QStringLiteral("ST  TranSet Header 1"));
        QVERIFY(!st1->isExpanded());
        // A node that is no header has no item; nor has a key of no node.
        QVERIFY(!w.headerItem(keyOf(w, "SV1  Professional Service")));
        QVERIFY(!w.headerItem("NODE999999"));
        QVERIFY(!w.headerItem(""));
    }

    void aSetOpenedLaterKeepsTheLabelsOfTheOpen() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        // Loop IDs turned on after the open change the transaction tree only.
        w.action("mnuShowLoopsIDs")->trigger();
        QVERIFY(w.settings().ShowLoopIDs);
        QTreeWidgetItem* st1 = itemLabelled(w.headerTree(), QStringLiteral("ST  TranSet Header 1"));
        st1->setExpanded(true);
        QCOMPARE(st1->child(0)->text(0), QStringLiteral("HL  Billing Provider 1"));
        QVERIFY(!st1->child(0)->isExpanded());
    }

    void expandAllMakesAndOpensEveryHeader() {
        Harness h;
        frmVELMORA& w = openThreeSets(h, true);
        int items = 0;
        for (QTreeWidgetItemIterator it(w.headerTree()); *it; ++it) {
            ++items;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) QVERIFY(p->isExpanded());
            QCOMPARE((*it)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
        }
        // ISA, GS, three sets of ST, two levels, the address and the claim, SE; GE, IEA.
        QCOMPARE(items, 2 + 3 * 6 + 2);
    }

    void anotherOpenLeavesNothingWaitingOfTheFileBefore() {
        Harness h;
        frmVELMORA& w = openThreeSets(h);
        const std::string clm1 = keyOf(w, "CLM  Claim PAT1");
        w.openPath(fixture("837p_small.x12"));
        QTreeWidgetItem* clm = w.headerItem(clm1);
        QVERIFY(clm);
        QCOMPARE(clm->text(0), QStringLiteral("CLM  Claim PAT1"));
        QCOMPARE(clm->treeWidget(), w.headerTree());
        w.action("mnuCLOSE")->trigger();
        QVERIFY(!w.headerItem(clm1));
        QCOMPARE(w.headerTree()->topLevelItemCount(), 0);
    }
};

VELMORA_REGISTER_TEST(HeaderTreeTest)

#include "header_tree_test.moc"
