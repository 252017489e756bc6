// An 834 with faults opened in the window: the enrollment validator's
// findings stand in the error list under their loops, and the member that
// holds them is marked in the header tree.
#include <QFile>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

#include "harness.h"
#include "header_rows.h"
#include "tests_registry.h"

using namespace velmora;
using namespace velmora::test;
using ui::frmVELMORA;

class EnrollmentValidationTest : public QObject {
    Q_OBJECT

    // The project's clean 834 with whole segments replaced, written beside the settings.
    static QString faulty(Harness& h, const std::vector<std::pair<QByteArray, QByteArray>>& changes) {
        QFile in(QStringLiteral(VELMORA_UI_FIXTURES "/../834_clean.x12"));
        if (!in.open(QIODevice::ReadOnly)) return {};
        QByteArray text = in.readAll();
        for (const auto& [from, to] : changes)
            text.replace("\n" + from + "~", to.isEmpty() ? QByteArray() : "\n" + to + "~");
        const QString path = h.dir.filePath(QStringLiteral("faulty834.x12"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) return {};
        out.write(text);
        return path;
    }

    static QStringList errorRows(QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }

private slots:
    void findingsStandInTheErrorList() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        // a card type off the list, and a provider loop without its name
        const QString path = faulty(h, {{"IDC*PLAN A*H*1*1", "IDC*PLAN A*X*1*1"},
                                        {"NM1*P3*1*WELBY*MARCUS****XX*1234567893*25", ""},
                                        {"SE*68*0001", "SE*67*0001"}});
        QVERIFY(!path.isEmpty());
        frmVELMORA& w = h.start(path);
        QVERIFY(w.nodes() != nullptr);
        const QStringList rows = errorRows(w.errorList());
        QVERIFY2(rows.contains(QStringLiteral("<2300><Error> IDC02: Invalid Value")), qPrintable(rows.join('\n')));
        QVERIFY2(rows.contains(QStringLiteral("<2310><Error> NM1: Required Segment Missing: Provider Name")),
                 qPrintable(rows.join('\n')));
        QVERIFY(!w.errorMarker()->isHidden());
        // the member whose loops hold the findings is marked, the others not
        QStringList marked;
        for (const QString& row : allLabels(w.headerTree()))
            if (row.endsWith(QStringLiteral("<<Errors>>"))) marked << row.left(20);
        QCOMPARE(marked, (QStringList{QStringLiteral("INS  Subscriber (Sel")}));
    }

    void theCleanSetHasNoFinding() {
        Harness h;
        h.writeSetting("BuildTreeView", QStringLiteral("True"));
        frmVELMORA& w = h.start(QStringLiteral(VELMORA_UI_FIXTURES "/../834_clean.x12"));
        QCOMPARE(errorRows(w.errorList()), (QStringList{"** No HIPAA EDI File ERRORS Detected **"}));
    }
};

VELMORA_REGISTER_TEST(EnrollmentValidationTest)

#include "enrollment_validation_test.moc"
