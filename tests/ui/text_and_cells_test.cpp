// The Windows-1252 mapping and the way a record splits into grid cells.
#include <QtTest>

#include "core/delimiters.h"
#include "tests_registry.h"
#include "ui/cp1252.h"
#include "ui/element_cells.h"

using namespace velmora;
using namespace velmora::ui;

// Checks the byte-to-character mapping in both directions, then the splitting of one record into
// grid cells. The mapping tests send bytes through fromCp1252 and back through toCp1252, so an
// error on either side shows. The cell tests pass a record and one set of delimiters to
// splitElementRow, then compare the texts in column order and the optional colours, widths and
// flags of single cells. Each test splits its own record, and the delimiters they share are not
// changed.
class Cp1252Test : public QObject {
    Q_OBJECT
private slots:
    void everyByteComesBack() {
        std::string all;
        // The loop starts at 0, so the string holds a NUL byte; the size check of 256 fails if
        // either conversion stops there.
        for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
        const QString text = fromCp1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(toCp1252(text), all);
    }
    void knownCharacters_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("A") << 0x41 << 0x41;
        QTest::newRow("euro") << 0x80 << 0x20AC;
        // A byte without a character of its own keeps its value, 0x81 to U+0081, which is what
        // lets all 256 bytes survive the round trip.
        QTest::newRow("undefined 81") << 0x81 << 0x81;
        QTest::newRow("left double quote") << 0x93 << 0x201C;
        QTest::newRow("trade mark") << 0x99 << 0x2122;
        QTest::newRow("Y diaeresis") << 0x9F << 0x178;
        QTest::newRow("no-break space") << 0xA0 << 0xA0;
        QTest::newRow("e acute") << 0xE9 << 0xE9;
    }
    void knownCharacters() {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        QCOMPARE(int(cp1252ToChar(static_cast<unsigned char>(byte)).unicode()), unicode);
        QCOMPARE(toCp1252(QString(QChar(unicode))), std::string(1, static_cast<char>(byte)));
    }
    void outsideTheMappingIsAQuestionMark() {
        // Each character outside the mapping becomes exactly one question mark, so four characters
        // give four bytes and positions stay aligned.
        QCOMPARE(toCp1252(QStringLiteral("a\u4E2Db\u0100")), std::string("a?b?"));
    }
};

class ElementCellsTest : public QObject {
    Q_OBJECT
    Delimiters d{'*', ':', '~'};

    static QStringList texts(const ElementRow& r) {
        QStringList l;
        for (auto& c : r.cells) l << QString::fromStdString(c.text);
        return l;
    }
    static uint32_t back(const ElementRow& r, int c) {
        // A cell without a background colour reads as `none`, so one comparison covers both "not
        // coloured" and "this colour".
        return r.cells[static_cast<size_t>(c)].back.value_or(0xFFFFFFFF);
    }
    static constexpr uint32_t none = 0xFFFFFFFF;

private slots:
    void theExampleSegment() {
        const ElementRow r = splitElementRow("SV1*HC:X1*25**UN*1~", d);
        QCOMPARE(texts(r), (QStringList{"SV1", "HC", "X1", "25", "", "UN", "1"}));
        QCOMPARE(back(r, 0), none);  // the fixed column's own colour
        QCOMPARE(back(r, 1), gridcolour::FirstComponent);
        QCOMPARE(back(r, 2), gridcolour::Component);
        QCOMPARE(back(r, 3), none);
        // The empty element between 25 and UN is cell 4, because the composite HC:X1 takes up two
        // cells. It has a fixed width and is not measured.
        QCOMPARE(back(r, 4), gridcolour::Empty);
        QCOMPARE(r.cells[4].measured, false);
        QCOMPARE(r.cells[4].widthTwips, 100);
        QCOMPARE(back(r, 6), none);
        QCOMPARE(r.cellsBack, gridcolour::Cells);
    }
    void anEmptyRecordLeavesTheResetGrid() {
        const ElementRow r = splitElementRow("", d);
        QCOMPARE(r.cells.size(), size_t(2));
        QCOMPARE(r.cells[0].widthTwips, 500);
        QVERIFY(r.cells[0].centred);
        QCOMPARE(r.cells[1].widthTwips, 100);
    }
    void emptySegmentIdIsLightRed() {
        const ElementRow r = splitElementRow("*A1~", d);
        QCOMPARE(back(r, 0), gridcolour::Empty);
        QCOMPARE(r.cells[0].widthTwips, 100);
        QCOMPARE(texts(r), (QStringList{"", "A1"}));
    }
    // Two separators before the terminator give two empty cells: cell 2 is an empty element in the
    // middle and is coloured, cell 3 is the last element and stays plain and measured.
    void emptyLastElementIsNotRed() {
        const ElementRow r = splitElementRow("N3*A**~", d);
        QCOMPARE(texts(r), (QStringList{"N3", "A", "", ""}));
        QCOMPARE(back(r, 2), gridcolour::Empty);
        QCOMPARE(back(r, 3), none);
        QVERIFY(r.cells[3].measured);
    }
    void compositeEndingWithSeparatorKeepsAnEmptyLastComponent() {
        const ElementRow r = splitElementRow("SV1*HC:99213:*5~", d);
        QCOMPARE(texts(r), (QStringList{"SV1", "HC", "99213", "", "5"}));
        QCOMPARE(back(r, 3), gridcolour::Component);
    }
    // BK::4019 splits into BK, an empty component and 4019. As the composite is the last element,
    // its empty component takes a colour of its own.
    void emptyComponentOfTheLastElementIsDarkCyan() {
        const ElementRow r = splitElementRow("HI*BK::4019~", d);
        QCOMPARE(texts(r), (QStringList{"HI", "BK", "", "4019"}));
        QCOMPARE(back(r, 2), gridcolour::EmptyLastComponent);
        QCOMPARE(back(r, 3), gridcolour::Component);
    }
    // An element that is just the component separator stays text: ":" gives one cell, not two
    // empty components.
    void oneCharacterIsNeverColoured() {
        const ElementRow r = splitElementRow("X*:*1~", d);
        QCOMPARE(texts(r), (QStringList{"X", ":", "1"}));
        QCOMPARE(back(r, 1), none);
    }
    void errorRowIsWhiteOnBlue() {
        const ElementRow r = splitElementRow("_Error NM109*Invalid Tax ID~", d);
        QCOMPARE(texts(r), (QStringList{"_Error NM109", "Invalid Tax ID"}));
        QCOMPARE(back(r, 0), gridcolour::RowId);
        QCOMPARE(r.cells[0].fore.value_or(0), gridcolour::RowIdText);
        QCOMPARE(back(r, 1), gridcolour::RowCells);
        QCOMPARE(r.cellsBack, gridcolour::RowCells);
    }
    void detailRowWithSeparatorSplits() {
        const ElementRow r = splitElementRow("_ST02*0001*more~", d);
        QCOMPARE(texts(r), (QStringList{"_ST02", "0001", "more"}));
    }
    void recordWithoutSeparatorKeepsTheSpareColumn() {
        const ElementRow r = splitElementRow("LONE~", d);
        QCOMPARE(texts(r), (QStringList{"LONE", ""}));
    }
    void unterminatedLastElementRunsToTheEnd() {
        const ElementRow r = splitElementRow("IEA*1*000000101", d);
        QCOMPARE(texts(r), (QStringList{"IEA", "1", "000000101"}));
    }
    void longRecordsAreShownWhole() {
        // 40,000 characters is more than a signed 16-bit length can hold.
        const std::string big(40000, 'A');
        const ElementRow r = splitElementRow("NTE*" + big + "~", d);
        QCOMPARE(r.cells.size(), size_t(2));
        QCOMPARE(r.cells[1].text.size(), big.size());
    }
};

// The macro defines a static object whose constructor adds a factory to the registry; the test
// object itself is made only when that factory is called.
VELMORA_REGISTER_TEST(Cp1252Test)
VELMORA_REGISTER_TEST(ElementCellsTest)

#include "text_and_cells_test.moc"
