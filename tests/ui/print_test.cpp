// Printing: the segment listing and the error chart to PDF, read back
// through pdftotext; page breaks and the trailer; the print dialog; the
// preview's page groups and navigation.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "print_support.h"
#include "tests_registry.h"
#include "ui/print/report_layout.h"
#include "ui/print/report_surface.h"
#include "ui/print/reports.h"

using namespace velmora;
using namespace velmora::test;
using velmora::ui::frmPRINT_EDI_SEGMENTS;
using velmora::ui::frmPRINT_PREVIEW;
using velmora::ui::ReportLayout;

namespace {

// The same day as PrintRig's clock. Tests that drive a ReportLayout directly use it for their own
// clock, so isTrailer's date check holds for both kinds of test.
const QDate kDay(2026, 3, 14);

// The expected date follows the system locale of the machine that runs the tests, so no date
// format is written into an expectation.
QString shortDate() { return QLocale::system().toString(kDay, QLocale::ShortFormat); }

// " n " and the text at its column; straight after the number for column 0.
QString row(long n, int column, const QString& text) {
    // Columns count from 1, so the text at column 20 needs 19 characters before it: " 27 " is
    // padded from 4 to 19. leftJustified does not cut, so a number wider than its column gives a
    // longer line here. It does not give the line break that the report makes, and the tests check
    // that case on its own.
    QString s = QStringLiteral(" %1 ").arg(n);
    if (column > 0) s = s.leftJustified(column - 1, QLatin1Char(' '));
    return s + text;
}

// Reads the file as the expected segment texts, one segment to a line. Latin-1 turns each byte
// into one character, and trimming takes off a carriage return at the line end.
QStringList fileLines(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QStringList l = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& s : l) s = s.trimmed();
    return l;
}

// An 837 envelope around n REF segments: n + 6 segments in all.
QString writeX12(const QTemporaryDir& dir, const QString& name, int refs) {
    // The QFile is local, so it is flushed and closed on return, before a caller opens the path.
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray b = "ISA*00*          *00*          *ZZ*VELMORASUB     *ZZ*VELMORARCV     *070315*1230*U*00401*000000101*0*T*:~\n"
                   "GS*HC*VELMORASUB*VELMORARCV*20070315*1230*101*X*004010X098A1~\nST*837*0001~\n";
    for (int i = 1; i <= refs; ++i) b += "REF*EA*" + QByteArray::number(i) + "~\n";
    // The SE count includes the ST and the SE themselves, hence refs + 2. With 114 REF segments it
    // says 116, while the file has 120 segments once ISA, GS, GE and IEA are added.
    b += "SE*" + QByteArray::number(refs + 2) + "*0001~\nGE*1*101~\nIEA*1*000000101~\n";
    f.write(b);
    return path;
}

// The rows of a listing page: the lines that start with a segment number.
QStringList bodyRows(const QStringList& lines) {
    // The end-of-line branch accepts a number that stands alone because its text went to the next
    // line. That next line starts with a letter after its blanks and is not matched, so such a
    // segment still counts as one row.
    static const QRegularExpression numbered(QStringLiteral(R"(^ *\d+( |$))"));
    QStringList r;
    for (const QString& l : lines)
        if (numbered.match(l).hasMatch() && !l.contains(QLatin1String("Page:"))) r << l;
    return r;
}

bool isTrailer(const QString& line) {
    // The 54 blanks put the text at column 55. The pattern only asks for something after the user
    // name and a last word for the time; the date is pinned by the separate shortDate() check. The
    // user name must be the "tester" that the rigs and layouts hand out.
    static const QRegularExpression rx(QStringLiteral(R"(^ {54}End of Report  \(tester \S.* \S+\)$)"));
    return rx.match(line).hasMatch() && line.contains(shortDate());
}

// Prints the listing of the window's file to PDF through the menu and the
// dialog; returns the PDF's path.
QString printListing(PrintRig& rig, ui::frmVELMORA& w, const QString& file) {
    // Old answers go first, so that value(0) belongs to this run. If the dialog never asks for a
    // file, value(0) is an empty string and the tests then find no pages.
    rig.pdf.answers.clear();
    // The script has to be set before the menu item is triggered, because runModal calls it during
    // the trigger. With the error box off only the listing is printed, so there is one PDF to
    // return.
    rig.onDialog = [](frmPRINT_EDI_SEGMENTS& d) {
        d.errorBox()->setChecked(false);
        d.tbcPRINT_Click();
    };
    w.openPath(file);
    w.action(QStringLiteral("mnuPrintSegmentDetail"))->trigger();
    return rig.pdf.answers.value(0);
}

}  // namespace

// Prints through the real window, menu and dialog, or drives the report writers and the preview
// directly, and compares what was drawn with expected lines. The slots are not independent:
// listingPageBreaks measures rowsPerPage_, and listingEndingOnAPageBreak and printTypeSetting need
// it. Qt Test runs slots in the order they are declared, so those two must stay below it, and they
// fail when run alone.
class PrintTest : public QObject {
    Q_OBJECT

    // Rows of the listing that fill the first printed page (found once).
    int rowsPerPage_ = 0;

private slots:
    // Qt Test runs this before the other slots and skips them when it fails. Without the check
    // pdfWords would return an empty list, and the cause would be hidden behind many failed
    // comparisons.
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is missing: run scripts/setup");
    }

    // Both reports of the small 837, each its own PDF file, read back column by column.
    void listingAndChartToPdf() {
        PrintRig rig;
        ui::frmVELMORA& w = rig.start();
        w.openPath(fixture("837p_small.x12"));
        bool accepted = false;
        // A failed QCOMPARE or QVERIFY in a lambda leaves only the lambda, not the test. The
        // accepted flag is therefore set last and checked after the trigger, together with the
        // dialog count, which also catches a script that never ran.
        rig.onDialog = [&](frmPRINT_EDI_SEGMENTS& d) {
            QCOMPARE(d.printerBox()->currentText(), QStringLiteral("PDF File"));
            QVERIFY(d.ediBox()->isChecked());
            d.errorBox()->setChecked(true);
            d.tbcPRINT_Click();
            accepted = d.result() == QDialog::Accepted;
        };
        w.action(QStringLiteral("mnuPrintSegmentDetail"))->trigger();
        QCOMPARE(rig.dialogsShown, 1);
        QVERIFY(accepted);
        // The two file boxes come in a fixed order, the listing and then the chart. The indexes 0
        // and 1 into the answers below rest on it.
        QCOMPARE(rig.pdf.titles, QStringList({QStringLiteral("Save the EDI segment listing as PDF"),
                                              QStringLiteral("Save the error chart as PDF")}));
        QCOMPARE(rig.pdf.answers.size(), 2);
        QVERIFY(rig.pdf.answers[0].endsWith(QLatin1String("837p_small.x12-segments.pdf")));

        // The listing: one page; header, the rows at their columns, the trailer.
        const auto words = pdfWords(rig.pdf.answers[0]);
        QCOMPARE(pdfPageCount(words), 1);
        // 64 - 35 / 2 = 46.5: column 46, a half going to the even neighbour; 10 points: 6 to a column.
        QCOMPARE(columnOf(words, 0, QStringLiteral("HIPAA"), 6.0), 46);
        const QStringList lines = gridLines(words, 0);
        // The second header line has the maker at column 5 and the date label at column 131, after
        // padding to 130 characters. The title line is left out here because its larger font does
        // not fit the 4.8 point grid; columnOf checks it with 6 points to a column.
        QCOMPARE(lines.value(1), QStringLiteral("    Ondrelis").leftJustified(130, QLatin1Char(' ')) +
                                     QStringLiteral("Print Date: ") + shortDate());
        const QStringList segs = fileLines(fixture("837p_small.x12"));
        // The expected column of each segment in the fixture, by position. A change to the
        // fixture's segments needs the same change here, and in the count of 27 below.
        const int cols[] = {5, 10, 15, 20, 20, 20, 20, 20, 20, 25, 25, 25, 20, 25,
                            25, 25, 25, 25, 25, 25, 30, 30, 35, 35, 15, 10, 5};
        QCOMPARE(segs.size(), 27);
        QStringList expected;
        for (int i = 0; i < 27; ++i) expected << row(i + 1, cols[i], segs[i]);
        QCOMPARE(bodyRows(lines), expected);
        QVERIFY2(isTrailer(lines.last()), qPrintable(lines.last()));
        // Two header lines, 27 rows and the trailer make 30. gridLines builds lines from words
        // only, so blank lines on the page do not count.
        QCOMPARE(lines.size(), 2 + 27 + 1);

        // The chart: the nodes with an error description, two lines each.
        const auto chart = pdfWords(rig.pdf.answers[1]);
        QCOMPARE(pdfPageCount(chart), 1);
        // The title is centred on column 64. It has 45 characters, so 64 - 22.5 = 41.5, which goes
        // to the even neighbour 42.
        QCOMPARE(columnOf(chart, 0, QStringLiteral("HIPAA"), 6.0),
                 static_cast<int>(ui::roundHalfEven(64 - QStringLiteral("HIPAA X-12 EDI Error Chart for 837P_SMALL.X12").size() / 2.0)));
        const QStringList c = gridLines(chart, 0);
        QVERIFY(c.size() >= 5);
        QVERIFY2(isTrailer(c.last()), qPrintable(c.last()));
        int described = 0;
        // The expected lines are built from the window's own nodes, so this compares the chart
        // with the tree and not with fixed texts. Severity stands at column 6 without its sign,
        // the record type at column 13, the loop at 20 and the caption at 30.
        for (const auto& node : *w.nodes()) {
            if (node->ErrorDescription().empty()) continue;
            const QString head = QStringLiteral("     %1").arg(std::abs(node->ErrorSeverity())).leftJustified(12, QLatin1Char(' ')) +
                                 QString::fromStdString(node->RecordType()).leftJustified(7, QLatin1Char(' ')) +
                                 QString::fromStdString(node->LoopID()).leftJustified(10, QLatin1Char(' ')) +
                                 QString::fromStdString(w.nodes()->caption(*node)) + QStringLiteral("  (") +
                                 QString::fromStdString(node->ErrorDescription()) + QLatin1Char(')');
            const qsizetype at = c.indexOf(head);
            QVERIFY2(at > 1, qPrintable(head));
            QCOMPARE(c.value(at + 1), QStringLiteral("    ") + QString::fromStdString(node->RecordString));
            ++described;
        }
        // Without this the loop above would also pass on a file that has no error descriptions at
        // all.
        QVERIFY(described > 0);
        QCOMPARE(c.size(), 2 + 2 * described + 1);
    }

    // A long listing breaks its pages under a footer rule and "Page: n"; every
    // page starts with the header; the last one ends with the trailer.
    void listingPageBreaks() {
        PrintRig rig;
        // Only the segment list is switched on. The listing needs that one, and the tree would add
        // nothing to this test.
        ui::frmVELMORA& w = rig.start(false, true);
        const QString pdf = printListing(rig, w, writeX12(rig.h.dir, QStringLiteral("long.x12"), 114));
        const auto words = pdfWords(pdf);
        const int pages = pdfPageCount(words);
        // Three pages at least, so that there is a page between the first and the last whose row
        // count can be compared with the first page's.
        QVERIFY(pages >= 3);
        // Runs on across the pages, so a row lost or printed twice at a page break fails at once.
        // After 120 rows it stands at 121.
        long next = 1;
        for (int p = 0; p < pages; ++p) {
            const QStringList lines = gridLines(words, p);
            QVERIFY(lines.value(0).simplified() == QStringLiteral("HIPAA X-12 EDI File: LONG.X12"));
            QVERIFY(lines.value(1).startsWith(QLatin1String("    Ondrelis")));
            const QStringList rows = bodyRows(lines);
            QVERIFY(!rows.isEmpty());
            // A row starts with a blank, so splitting " 57 REF*EA*54~" at blanks gives an empty
            // field 0 and the number in field 1.
            for (const QString& r : rows) QCOMPARE(r.section(QLatin1Char(' '), 1, 1).toLong(), next++);
            if (p + 1 < pages) {
                QCOMPARE(lines.last(), QString(69, QLatin1Char(' ')) + QStringLiteral("Page:  %1").arg(p + 1));
                QCOMPARE(rows.size(), bodyRows(gridLines(words, 0)).size());
            } else {
                QVERIFY2(isTrailer(lines.last()), qPrintable(lines.last()));
            }
        }
        QCOMPARE(next, 121L);
        // " 120 " ends past column 5: the IEA goes to column 5 of the next line.
        QCOMPARE(gridLines(words, pages - 1).filter(QStringLiteral("IEA*")).value(0), QStringLiteral("    IEA*1*000000101~"));
        // Taken from the first page, where the numbers have at most two digits and no row needs a
        // second line. Later tests build files of exactly this many segments.
        rowsPerPage_ = static_cast<int>(bodyRows(gridLines(words, 0)).size());
        QVERIFY(rowsPerPage_ > 40 && rowsPerPage_ < 60);
    }

    // The last row fills the page exactly: the trailer still comes, on a page
    // of its own under the header, and the document is ended.
    void listingEndingOnAPageBreak() {
        QVERIFY(rowsPerPage_ > 0);
        PrintRig rig;
        ui::frmVELMORA& w = rig.start(false, true);
        // writeX12 adds six envelope segments, so a page of 50 rows would need 44 REF segments.
        // The last number has two digits: " 50 " is four characters and the IEA still fits at
        // column 5, so no extra line spoils the exact fill.
        const QString pdf = printListing(rig, w, writeX12(rig.h.dir, QStringLiteral("exact.x12"), rowsPerPage_ - 6));
        const auto words = pdfWords(pdf);
        QCOMPARE(pdfPageCount(words), 2);
        QCOMPARE(bodyRows(gridLines(words, 0)).size(), rowsPerPage_);
        QCOMPARE(gridLines(words, 0).last(), QString(69, QLatin1Char(' ')) + QStringLiteral("Page:  1"));
        const QStringList last = gridLines(words, 1);
        // The title, the line with maker and date, and the trailer. A fourth line would mean that
        // a row had slipped over to this page.
        QCOMPARE(last.size(), 3);
        QCOMPARE(last[0].simplified(), QStringLiteral("HIPAA X-12 EDI File: EXACT.X12"));
        QVERIFY2(isTrailer(last[2]), qPrintable(last[2]));
    }

    // With PRTTYP "L" the page holds more rows; any other value is not "L".
    void printTypeSetting_data() {
        // The near misses show that the comparison is exact: neither case nor a trailing blank is
        // forgiven.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("longer");
        QTest::newRow("L") << QStringLiteral("L") << true;
        QTest::newRow("lower l") << QStringLiteral("l") << false;
        QTest::newRow("L and a blank") << QStringLiteral("L ") << false;
    }
    void printTypeSetting() {
        QFETCH(QString, value);
        QFETCH(bool, longer);
        QVERIFY(rowsPerPage_ > 0);
        PrintRig rig;
        // Written to the store before the window starts, so the setting is in place whenever the
        // program reads it.
        rig.h.store->write("QRV", "PRTTYP", value.toStdString());
        ui::frmVELMORA& w = rig.start(false, true);
        const QString pdf = printListing(rig, w, writeX12(rig.h.dir, QStringLiteral("type.x12"), 100));
        // The file has 106 segments, more than one normal page holds, so the first page is full
        // and its row count shows the page length.
        const auto rows = bodyRows(gridLines(pdfWords(pdf), 0)).size();
        if (longer) QVERIFY(rows > rowsPerPage_);
        else QCOMPARE(rows, rowsPerPage_);
    }

    // Indentation edge cases: no envelope before the ISA, GE keeps column 10, a
    // number wider than its column pushes the text to the next line.
    void listingIndentation() {
        QTemporaryDir dir;
        colRecords recs;
        // XX comes before any ISA and so has no indentation. The REF after the GE stays at column
        // 10, and the new GS is put there too. The fill up to 999 makes the IEA number 1000, whose
        // " 1000 " is six characters wide and runs past column 5.
        for (const char* s : {"XX*1~", "ISA*A~", "GS*B~", "ST*C~", "SE*D~", "GE*E~", "REF*F~", "GS*G~"}) recs.Add(s);
        while (recs.Count() < 999) recs.Add("REF*X~");
        recs.Add("IEA*1~");
        Delimiters d{'*', ':', '~'};
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("indent.pdf")));
        // The margin of 18 points is the default marginPt of gridLines and columnOf. Another value
        // here would shift each column they work out.
        printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        printer.setPageOrientation(QPageLayout::Landscape);
        SilentNotifier silent;
        {
            ui::PrinterSurface surface(printer);
            ReportLayout layout;
            layout.now = [] { return QDateTime(kDay, QTime(8, 0)); };
            layout.userName = [] { return QStringLiteral("tester"); };
            layout.setSurface(&surface);
            QString mode = QStringLiteral("P");
            ui::prcPRINT_EDI_SEGMENTS(layout, recs, QStringLiteral("indent.x12"), d, mode, silent);
            // The writer itself must end the document, as the test never calls EndDoc. The PDF is
            // read below while the printer object still exists, so the file has to be finished by
            // now.
            QVERIFY(surface.documentEnded());
        }
        const auto words = pdfWords(dir.filePath(QStringLiteral("indent.pdf")));
        const QStringList first = bodyRows(gridLines(words, 0));
        QCOMPARE(first.mid(0, 8), QStringList({row(1, 0, QStringLiteral("XX*1~")), row(2, 5, QStringLiteral("ISA*A~")),
                                               row(3, 10, QStringLiteral("GS*B~")), row(4, 15, QStringLiteral("ST*C~")),
                                               row(5, 15, QStringLiteral("SE*D~")), row(6, 10, QStringLiteral("GE*E~")),
                                               row(7, 10, QStringLiteral("REF*F~")), row(8, 10, QStringLiteral("GS*G~"))}));
        const QStringList last = gridLines(words, pdfPageCount(words) - 1);
        // The number stands alone on its line, and pdftotext gives words without their blanks, so
        // the blank after 1000 is gone.
        const qsizetype at = last.indexOf(QStringLiteral(" 1000"));
        QVERIFY2(at > 0, qPrintable(last.join(QLatin1Char('\n'))));
        QCOMPARE(last.value(at + 1), QStringLiteral("    IEA*1~"));
    }

    // A text longer than the page is cut off at the right edge.
    void longTextIsCut() {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("cut.pdf")));
        printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        printer.setPageOrientation(QPageLayout::Landscape);
        // Measured inside the block, because the surface is gone by the time the PDF is read.
        double width = 0, column = 0;
        {
            ui::PrinterSurface s(printer);
            s.setFontSize(8);
            s.print({ui::ReportSurface::text(QString(400, QLatin1Char('A')))});
            width = s.ScaleWidth();
            column = s.columnWidth();
            // No report writer runs here to end the document, so the test does it; the PDF file is
            // finished only then.
            s.EndDoc();
        }
        const auto words = pdfWords(dir.filePath(QStringLiteral("cut.pdf")));
        // The text has no blank, so it must come back as one word. A second word would mean that
        // the rest was wrapped and not cut.
        QCOMPARE(words.size(), size_t(1));
        // Only whole columns count. The small addition keeps a quotient that should be whole but
        // came out just below it: 157.9999999 gives 158 and not 157.
        QCOMPARE(words[0].text.size(), static_cast<qsizetype>(std::floor(width / column + 1e-6)));
    }

    // The text rules: numbers take a blank either side, a tab past the
    // position goes to the next line, an empty print is an empty line.
    void surfaceTextRules() {
        ui::CanvasSurface s;
        s.setSize(16954, 5000);
        struct Drawn {
            double x, y;
            QString t;
        };
        std::vector<Drawn> drawn;
        // The hook receives each piece of text with its position, so the rules can be checked
        // without a picture. Tabs and the empty print draw nothing, which is why four entries are
        // expected.
        s.onText = [&](double x, double y, const QString& t, bool) { drawn.push_back({x, y, t}); };
        s.setFontSize(8);
        // Read after the font size is set, since both measures depend on the font.
        const double col = s.columnWidth(), line = s.lineHeight();
        s.print({ui::ReportSurface::number(7), ui::ReportSurface::text(QStringLiteral("x"))});
        // The flag keeps the line open. "-3 " leaves the position after the third column, so the
        // tab to column 2 that follows is already passed and moves to the next line.
        s.print({ui::ReportSurface::number(-3)}, true);
        s.print({ui::ReportSurface::tab(2), ui::ReportSurface::text(QStringLiteral("y"))});
        s.print();
        QCOMPARE(drawn.size(), size_t(4));
        QCOMPARE(drawn[0].t, QStringLiteral(" 7 "));
        QCOMPARE(drawn[1].x, 3 * col);
        QCOMPARE(drawn[2].t, QStringLiteral("-3 "));
        QCOMPARE(drawn[2].y, line);
        QCOMPARE(drawn[3].x, col);          // column 2 of the next line
        QCOMPARE(drawn[3].y, 2 * line);
        QCOMPARE(s.CurrentY(), 4 * line);   // and one empty line
    }

    // Halves in both directions: 53.5 goes up to 54, while 52.5 and 46.5 go down. Ordinary
    // rounding would give 53 and 47 for those two.
    void roundingHalfToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<long>("rounded");
        QTest::newRow("53.5") << 53.5 << 54L;
        QTest::newRow("52.5") << 52.5 << 52L;
        QTest::newRow("46.5") << 46.5 << 46L;
        QTest::newRow("41.2") << 41.2 << 41L;
    }
    void roundingHalfToEven() {
        QFETCH(double, value);
        QFETCH(long, rounded);
        QCOMPARE(ui::roundHalfEven(value), rounded);
    }

    // --- the dialog -----------------------------------------------------------

    void printerList() {
        PrintRig rig;
        rig.printers.list = {QStringLiteral("Laser A"), QStringLiteral("Ink B")};
        // The default is deliberately not the first entry, so the test can tell choosing the
        // default from choosing the first. The PDF entry comes after the installed printers.
        rig.printers.def = QStringLiteral("Ink B");
        ui::frmVELMORA& w = rig.start();
        w.openPath(fixture("837p_small.x12"));
        QStringList items;
        QString current;
        rig.onDialog = [&](frmPRINT_EDI_SEGMENTS& d) {
            for (int i = 0; i < d.printerBox()->count(); ++i) items << d.printerBox()->itemText(i);
            current = d.printerBox()->currentText();
            // A typed name that no printer has: a message, nothing printed.
            d.printerBox()->setCurrentText(QStringLiteral("Nowhere"));
            d.tbcPRINT_Click();
            // The result is still 0, so the dialog was not accepted and stays open for another
            // choice.
            QCOMPARE(d.result(), 0);
        };
        w.action(QStringLiteral("mnuPrintSegmentDetail"))->trigger();
        QCOMPARE(items, QStringList({QStringLiteral("Laser A"), QStringLiteral("Ink B"), QStringLiteral("PDF File")}));
        QCOMPARE(current, QStringLiteral("Ink B"));
        QCOMPARE(rig.h.notes.messages.back().text, std::string("No printer is installed under the name \"Nowhere\"."));
        QVERIFY(rig.pdf.titles.isEmpty());
    }

    void pageEstimate_data() {
        QTest::addColumn<long>("lines");
        QTest::addColumn<long>("pages");
        // Fifty lines to a page, a half going to the even neighbour.
        QTest::newRow("none") << 0L << 0L;
        QTest::newRow("3") << 3L << 0L;
        QTest::newRow("25: half of one, to 0") << 25L << 0L;
        QTest::newRow("26") << 26L << 1L;
        QTest::newRow("50") << 50L << 1L;
        QTest::newRow("51") << 51L << 1L;
        QTest::newRow("67") << 67L << 1L;
        QTest::newRow("74") << 74L << 1L;
        QTest::newRow("75: one and a half, to 2") << 75L << 2L;
        QTest::newRow("125: two and a half, to 2") << 125L << 2L;
        QTest::newRow("126") << 126L << 3L;
        QTest::newRow("175: three and a half, to 4") << 175L << 4L;
        QTest::newRow("4,900,025: to the even 98,000") << 4900025L << 98000L;
    }
    void pageEstimate() {
        QFETCH(long, lines);
        QFETCH(long, pages);
        QCOMPARE(frmPRINT_EDI_SEGMENTS::pageEstimate(lines), pages);
    }

    // The boxes and the label follow the two build switches at every activation.
    void checkBoxesAndLabel() {
        colRecords recs;
        for (int i = 0; i < 27; ++i) recs.Add("REF*X~");
        colRecordNodes nodes;
        // 75 nodes are one and a half pages, shown as 2 by the rule for halves. The 27 records are
        // 0.54 of a page, shown as 1.
        for (int i = 0; i < 75; ++i) nodes.Add("REF*X~", "REF", "", 5, "REF", 4, -99, "", "2000");
        ui::PrintServices svc;
        frmPRINT_EDI_SEGMENTS d(svc);
        d.setRecords(&recs);
        d.setErrors(&nodes);
        // Until the switches are set both boxes are off and the label has no numbers, even though
        // records and nodes were already handed over.
        QVERIFY(!d.ediBox()->isEnabled() && !d.errorBox()->isEnabled());
        QCOMPARE(d.infoLabel()->text(), QStringLiteral("Number of Pages"));
        d.setSwitches(true, false);
        d.Form_Activate();
        QVERIFY(d.ediBox()->isEnabled() && d.ediBox()->isChecked() && !d.errorBox()->isEnabled());
        QCOMPARE(d.infoLabel()->text(), QStringLiteral("EDI File Pages: 1"));
        d.setSwitches(true, true);
        // Activation undoes this: the listing box comes back ticked. The error box is only enabled
        // and stays unticked, so the chart has to be asked for each time.
        d.ediBox()->setChecked(false);
        d.Form_Activate();
        QVERIFY(d.ediBox()->isChecked() && d.errorBox()->isEnabled() && !d.errorBox()->isChecked());
        QCOMPARE(d.infoLabel()->text(), QStringLiteral("EDI File Pages: 1   Error Pages: 2"));
    }

    // An empty segment list: the message, no page, and the chart still runs.
    void emptySegmentList() {
        QTemporaryDir dir;
        RecordingNotifier notes;
        FakePdfDialog pdf;
        pdf.folder = dir.path();
        colRecords none;
        colRecordNodes nodes;
        nodes.Add("ST*837*0001~", "ST  TranSet Header", "", 3, "ST", 4, -2, "Segment REF*87 Missing", "H_TS");
        ui::PrintServices svc;
        svc.notifier = &notes;
        svc.pdfDialog = &pdf;
        frmPRINT_EDI_SEGMENTS d(svc);
        d.setFileName(QStringLiteral("empty.x12"));
        d.setRecords(&none);
        d.setErrors(&nodes);
        d.setSwitches(true, true);
        // This dialog does not go through runModal, so the test calls load and activation itself.
        // Activation sets the boxes, so the error box is ticked after it.
        d.Form_Load();
        d.Form_Activate();
        d.errorBox()->setChecked(true);
        d.tbcPRINT_Click();
        QCOMPARE(notes.messages.size(), size_t(1));
        QCOMPARE(notes.messages[0].text, std::string(ui::kNoSegmentsMessage));
        QCOMPARE(notes.messages[0].title, std::string());
        // Both names are asked for, but only the chart becomes a file. The empty listing must not
        // leave a PDF behind.
        QCOMPARE(pdf.answers.size(), 2);
        QVERIFY(!QFile::exists(pdf.answers[0]));
        const QStringList chart = gridLines(pdfWords(pdf.answers[1]), 0);
        // The severity -2 is shown as 2. The description follows the caption in brackets, and the
        // segment itself is on the line below, from column 5.
        QCOMPARE(chart.value(2), QStringLiteral("     2      ST     H_TS      ST  TranSet Header  (Segment REF*87 Missing)"));
        QCOMPARE(chart.value(3), QStringLiteral("    ST*837*0001~"));
    }

    // A chart over nodes without error descriptions: the header and the trailer only.
    void chartWithoutFindings() {
        QTemporaryDir dir;
        colRecordNodes nodes;
        nodes.Add("ST*837*0001~", "ST  TranSet Header", "", 3, "ST", 4, -99, "", "H_TS");
        // The caption speaks of an error but the description is empty, so the node stays out of
        // the chart. The description decides, not the caption or the severity.
        nodes.Add("_Error ST02*bad~", "<Error> ST02: bad", "NODE1", 18, "", 4, 1, "", "H_TS");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
        printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        printer.setPageOrientation(QPageLayout::Landscape);
        {
            ui::PrinterSurface surface(printer);
            ReportLayout layout;
            layout.now = [] { return QDateTime(kDay, QTime(8, 0)); };
            layout.userName = [] { return QStringLiteral("tester"); };
            layout.setSurface(&surface);
            QString mode = QStringLiteral("P");
            ui::prcPRINT_ERROR_CHART(layout, &nodes, QStringLiteral("clean.x12"), mode);
            QVERIFY(surface.documentEnded());
        }
        const QStringList lines = gridLines(pdfWords(dir.filePath(QStringLiteral("chart.pdf"))), 0);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].simplified(), QStringLiteral("HIPAA X-12 EDI Error Chart for CLEAN.X12"));
        QVERIFY2(isTrailer(lines[2]), qPrintable(lines[2]));
    }

    // Segment texts as the reports show them.
    void reportTexts_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QByteArray("REF*EA*1~") << QStringLiteral("REF*EA*1~");
        // The line ends are dropped from the shown text, while a printable terminator such as the
        // tilde stays.
        QTest::newRow("CR LF terminator") << QByteArray("REF*EA*1\r\n") << QStringLiteral("REF*EA*1");
        QTest::newRow("LF terminator") << QByteArray("REF*EA*1\n") << QStringLiteral("REF*EA*1");
        // A control character other than the line end is shown by its Unicode control picture, so
        // the terminator stays visible: 0x1C becomes U+241C.
        QTest::newRow("control terminator") << QByteArray("REF*EA*1\x1c") << QStringLiteral("REF*EA*1\u241C");
        // The byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so
        // this row tells the two apart. In the literal a hex escape runs on over further hex
        // digits; the L and the tilde after the escapes end them.
        QTest::newRow("code page") << QByteArray("NM1*IL*1*M\xdcLLER\x80~") << QStringLiteral("NM1*IL*1*M\u00DCLLER\u20AC~");
    }
    void reportTexts() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(ui::reportText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))), shown);
    }

    // Cancelling the PDF file box prints nothing and leaves the dialog open.
    void pdfCancelled() {
        PrintRig rig;
        rig.pdf.cancel = true;
        ui::frmVELMORA& w = rig.start();
        w.openPath(fixture("837p_small.x12"));
        // Starts at -1, so that a script that never ran is not taken for a dialog left open with
        // result 0.
        int result = -1;
        rig.onDialog = [&](frmPRINT_EDI_SEGMENTS& d) {
            d.tbcPRINT_Click();
            result = d.result();
        };
        w.action(QStringLiteral("mnuPrintSegmentDetail"))->trigger();
        QCOMPARE(result, 0);
        QCOMPARE(rig.pdf.titles.size(), 1);
        QVERIFY(QDir(rig.h.dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    }

    // The menu item: off until a file is shown, off again after File Close,
    // and it does nothing while the segment list is not built.
    void menuItem() {
        {
            PrintRig rig;
            ui::frmVELMORA& w = rig.start();
            QAction* item = w.action(QStringLiteral("mnuPrintSegmentDetail"));
            QVERIFY(!item->isEnabled());
            w.openPath(fixture("837p_small.x12"));
            QVERIFY(item->isEnabled());
            w.mnuCLOSE_Click();
            QVERIFY(!item->isEnabled());
        }
        {
            PrintRig rig;
            ui::frmVELMORA& w = rig.start(true, false);
            w.openPath(fixture("837p_small.x12"));
            w.action(QStringLiteral("mnuPrintSegmentDetail"))->trigger();
            QCOMPARE(rig.dialogsShown, 0);
        }
    }

    // --- the preview --------------------------------------------------------------

    // A report shorter than one canvas: one group, no Next or Previous.
    void previewOfAShortReport() {
        PrintRig rig;
        ui::frmVELMORA& w = rig.start();
        w.openPath(fixture("837p_small.x12"));
        // The preview is only used inside the script, so the values are copied here and compared
        // after the trigger.
        struct Seen {
            bool multipage, buttons;
            size_t kept;
            int height;
        };
        std::vector<Seen> seen;
        rig.onPreview = [&](frmPRINT_PREVIEW& p) {
            // isHidden is asked and not isVisible: runModal does not show the window, and a child
            // of a window that is not shown is never visible, whatever its own state.
            seen.push_back({p.Multipage(), !p.nextButton()->isHidden() || !p.previousButton()->isHidden(),
                            p.keptGroups().size(), p.shownPicture().height()});
            // The group is shown down to the last line and 1154 twips more.
            QCOMPARE(p.shownPicture().height(), p.canvas().toPixels(p.canvas().CurrentY() + 1154));
            p.tbcCLOSE_Click();
        };
        bool reticked = false;
        rig.onDialog = [&](frmPRINT_EDI_SEGMENTS& d) {
            d.errorBox()->setChecked(true);
            d.ediBox()->setChecked(true);
            d.tbcPREVIEW_Click();
            reticked = d.ediBox()->isChecked();
        };
        w.action(QStringLiteral("mnuPrintSegmentDetail"))->trigger();
        QCOMPARE(seen.size(), size_t(2));  // the listing, then the chart
        for (const Seen& s : seen) {
            QVERIFY(!s.multipage && !s.buttons);
            // A group is kept only when the preview moves on from it, so a report with a single
            // group has none.
            QCOMPARE(s.kept, size_t(0));
            QVERIFY(s.height > 100);
        }
        QVERIFY(reticked);
    }

    // The whole page shows across the window, whatever its width: the page is
    // scaled to the view, never cut at its right edge.
    void previewFitsThePageToTheWindow() {
        PrintRig rig;
        ui::frmVELMORA& w = rig.start();
        w.openPath(fixture("837p_small.x12"));
        QStringList seen;
        rig.onPreview = [&](frmPRINT_PREVIEW& p) {
            // The window must really be shown, and the events handled after each resize, before
            // the viewport and the page have their new sizes.
            p.show();
            for (const int width : {600, 1600}) {
                p.resize(width, 500);
                QCoreApplication::processEvents();
                const QWidget* page = p.scrollArea()->widget();
                const int view = p.scrollArea()->viewport()->width();
                const QImage& picture = p.shownPicture();
                // The height follows the width: a picture of 1200 by 900 in a view 600 wide should
                // be 450 high. The check below allows one pixel for rounding.
                const int expectedHeight = qRound(picture.height() * double(view) / picture.width());
                // The checks are gathered as text, so a failed comparison shows the width and the
                // condition that broke.
                seen << QStringLiteral("%1: fits %2, no sideways scroll %3, height kept in proportion %4")
                            .arg(width)
                            .arg(page->width() == view)
                            .arg(p.scrollArea()->horizontalScrollBar()->maximum() == 0)
                            .arg(std::abs(page->height() - expectedHeight) <= 1);
                if (width == 600) QVERIFY(picture.width() > view);  // at its own size it would be cut
            }
            p.tbcCLOSE_Click();
        };
        rig.onDialog = [&](frmPRINT_EDI_SEGMENTS& d) {
            d.errorBox()->setChecked(false);
            d.ediBox()->setChecked(true);
            d.tbcPREVIEW_Click();
        };
        w.action(QStringLiteral("mnuPrintSegmentDetail"))->trigger();
        QCOMPARE(seen, QStringList({
                           QStringLiteral("600: fits 1, no sideways scroll 1, height kept in proportion 1"),
                           QStringLiteral("1600: fits 1, no sideways scroll 1, height kept in proportion 1"),
                       }));
    }

    // Three page groups: Next at each full canvas; at the end Previous and
    // Next move between the kept groups.
    void previewNavigation() {
        PrintRig rig;
        ui::frmVELMORA& w = rig.start(false, true);
        // 1206 segments fill two groups and part of a third, which gives the first, middle and
        // last positions the log below goes through.
        w.openPath(writeX12(rig.h.dir, QStringLiteral("groups.x12"), 1200));
        QStringList log;
        rig.onPreview = [&](frmPRINT_PREVIEW& p) {
            auto state = [&p](const char* step) {
                QString kept;
                for (int g : p.keptGroups()) kept += QString::number(g);
                return QStringLiteral("%1: page %2 of %3, end %4, kept %5, next %6, prev %7")
                    .arg(QLatin1String(step)).arg(p.currentPage()).arg(p.PageNumber()).arg(p.endPage()).arg(kept)
                    .arg(p.nextButton()->isEnabled()).arg(p.previousButton()->isEnabled());
            };
            log << state("shown");
            // endPage stays 0 while the report is being written. Next then lets the writer carry
            // on, and it calls the script again at the next full canvas. Once endPage is set,
            // Previous and Next only change the group on view.
            if (p.endPage() == 0) {
                p.tbcNEXT_Click();  // the writer goes on
                return;
            }
            p.tbcPREV_Click();
            log << state("previous");
            p.tbcNEXT_Click();
            log << state("next");
            p.tbcCLOSE_Click();
        };
        rig.onDialog = [&](frmPRINT_EDI_SEGMENTS& d) { d.tbcPREVIEW_Click(); };
        w.action(QStringLiteral("mnuPrintSegmentDetail"))->trigger();
        // A group joins the kept ones when it is left: "1" after the first Next, "12" when the
        // third is shown, and "123" only after Previous has left the third. Next is off on the
        // last group and Previous on the first.
        QCOMPARE(log, QStringList({
                          QStringLiteral("shown: page 1 of 1, end 0, kept , next 1, prev 0"),
                          QStringLiteral("shown: page 2 of 2, end 0, kept 1, next 1, prev 1"),
                          QStringLiteral("shown: page 3 of 3, end 3, kept 12, next 0, prev 1"),
                          QStringLiteral("previous: page 2 of 3, end 3, kept 123, next 1, prev 1"),
                          QStringLiteral("next: page 3 of 3, end 3, kept 123, next 0, prev 1"),
                      }));
    }

    // Closing the preview while the report runs stops it; it is not shown again.
    void closingThePreviewStopsTheReport() {
        PrintRig rig;
        ui::frmVELMORA& w = rig.start(false, true);
        w.openPath(writeX12(rig.h.dir, QStringLiteral("stop.x12"), 1200));
        // No preview script is set, so runModal presses Close the first time the preview appears.
        // A file of the same size shows three groups in previewNavigation, so a report that ran on
        // would raise the count above 1.
        rig.onDialog = [&](frmPRINT_EDI_SEGMENTS& d) { d.tbcPREVIEW_Click(); };
        w.action(QStringLiteral("mnuPrintSegmentDetail"))->trigger();
        QCOMPARE(rig.previewsShown, 1);
    }

    // The writer draws on the canvas: group marks, the header on each new
    // group, and the trailer on the last one, also when the report ends
    // exactly at a group break.
    void previewGroupsText() {
        colRecords recs;
        for (int i = 0; i < 2000; ++i) recs.Add("REF*X~");
        // First find how many rows fill a group, then print exactly that many.
        int rowsPerGroup = 0;
        // The first pass measures how many rows fill a group; the second prints exactly that many,
        // which brings the end of the report onto a group break without a fixed number here.
        for (int pass = 0; pass < 2; ++pass) {
            colRecords run;
            const long n = pass == 0 ? 2000 : rowsPerGroup;
            for (long i = 0; i < n; ++i) run.Add("REF*X~");
            std::vector<QStringList> groups(1);
            // Called when a group is full and once more at the end. The new list must be added
            // before Next, because the text the writer draws afterwards goes to groups.back().
            frmPRINT_PREVIEW preview([&](QDialog& d) {
                auto& p = static_cast<frmPRINT_PREVIEW&>(d);
                if (p.endPage() == 0) {
                    groups.emplace_back();
                    p.tbcNEXT_Click();
                } else {
                    p.tbcCLOSE_Click();
                }
            });
            // Has to come before the preview is used: one that was not initialised closes itself,
            // as the last test shows.
            preview.prcINITIALIZE(QStringLiteral("L"));
            preview.canvas().onText = [&](double, double, const QString& t, bool) { groups.back() << t; };
            ReportLayout layout;
            layout.userName = [] { return QStringLiteral("tester"); };
            // The canvas is the surface the text is drawn on, and the preview is handed over
            // separately for the group breaks. The layout needs both for a report that stops at
            // full groups.
            layout.setSurface(&preview.canvas());
            layout.setPreview(&preview);
            QString mode = QStringLiteral("V");
            SilentNotifier silent;
            ui::prcPRINT_EDI_SEGMENTS(layout, run, QStringLiteral("g.x12"), Delimiters{'*', ':', '~'}, mode, silent);
            // The mode is passed by reference, and a report that ran to its end must leave it as
            // it was.
            QCOMPARE(mode, QStringLiteral("V"));
            QVERIFY(!preview.closedByUser());
            // The writer shows the preview at the breaks; the last group is shown from here.
            // endPage is set by then, so the script closes the window and adds no further list.
            preview.showModal();
            if (pass == 0) {
                QVERIFY(groups.size() >= 3);
                QCOMPARE(groups[0].filter(QStringLiteral("Extended Page Group: ")).size(), 1);
                QVERIFY(groups[0].contains(QStringLiteral(" 1 ")));
                QVERIFY(groups[1].contains(QStringLiteral("HIPAA X-12 EDI File: G.X12")));
                // The number and the text of a row are drawn as separate pieces, so counting the
                // pieces equal to the segment text counts the rows.
                rowsPerGroup = static_cast<int>(groups[0].count(QStringLiteral("REF*X~")));
                QVERIFY(rowsPerGroup > 400);
            } else {
                // The full group still causes a break, although no row follows. The second group
                // then holds the header and the trailer only.
                QCOMPARE(groups.size(), size_t(2));
                QCOMPARE(groups[1].size(), 4);  // title, maker, date, trailer
                QVERIFY(groups[1][3].startsWith(QLatin1String("End of Report  (tester ")));
                QCOMPARE(preview.endPage(), 2);
            }
            QVERIFY(groups.back().last().startsWith(QLatin1String("End of Report  (")));
        }
    }

    // A preview shown without being initialised closes itself.
    void uninitialisedPreviewCloses() {
        int runs = 0;
        frmPRINT_PREVIEW p([&](QDialog&) { ++runs; });
        p.showModal();
        // The modal runner is never called, so nothing comes up on the screen. The preview counts
        // as closed by the user, the same state a pressed Close leaves for a report to check.
        QCOMPARE(runs, 0);
        QVERIFY(p.closedByUser());
        QVERIFY(!p.Multipage());
    }
};

VELMORA_REGISTER_TEST(PrintTest)
#include "print_test.moc"
