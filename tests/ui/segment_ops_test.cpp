// The pieces of the Segment Detail tab that need no window: the segment
// legend table, search and replace over the list, upper case, pasted text,
// a list made anew with texts put in, the whole numbers of the range boxes
// and the line export rule.
#include <QtTest>
#include <cstring>
#include <memory>
#include <set>

#include "core/record_strings.h"
#include "reader/segment_reader.h"
#include "tests_registry.h"
#include "ui/segment_detail/segment_clip.h"
#include "ui/segment_detail/segment_legend.h"
#include "ui/segment_detail/segment_model.h"
#include "ui/segment_detail/segment_search.h"

using namespace velmora;
using namespace velmora::ui;

namespace {
// The delimiters the cases below are written in. An element separator, component separator and
// terminator have to match the literals in the tests, so changing one here means changing every
// segment text passed along with it.
Delimiters starTilde() {
    Delimiters d;
    d.element = '*';
    d.component = ':';
    d.terminator = '~';
    return d;
}

// Adds the texts in the order given. The list counts from 1, so in listOf({"A~", "B~"}) the text
// "B~" is segment 2; the search, replace and join tests count on that.
colRecords listOf(std::initializer_list<const char*> texts) {
    colRecords r;
    for (const char* t : texts) r.Add(t);
    return r;
}

// Copies every text into a string of its own, so the result can still be compared after the list
// has been changed or let go.
std::vector<std::string> texts(const colRecords& r) {
    std::vector<std::string> v;
    for (std::string_view t : r) v.emplace_back(t);
    return v;
}

// One expected row of the legend table. The rows are compared by position with those of
// legendTable(), so their order is part of what is tested.
struct KeyLines {
    const char* key;
    const char* heading;  // nullptr: the key shows nothing
    // Counts the element lines without the heading: AAA has 3 here and 4 lines in the table. A key
    // with a heading and 0 labels shows its heading alone, which differs from a null heading,
    // where nothing is shown.
    int labels;
};
// Every key of the legend with its heading and the number of its element lines.
constexpr KeyLines kLegendKeys[] = {
    {"AAA", "Segment: AAA", 3},
    {"ACT", "Segment: ACT (Acount Number)", 2},
    {"ADX", nullptr, 0},
    {"AK1", "Segment: AK1 (Functional Group Response Header)", 2},
    {"AK2", "Segment: AK2 (Transaction Set Response Header)", 2},
    {"AK3", "Segment: AK3 (AK2 Data Segment Note)", 4},
    {"AK4", "Segment: AK4 (AK2/AK3 Data Segment Note)", 6},
    {"AK9", "Segment: AK9 (Functional Group Response Trailer)", 9},
    {"AMT", "Segment: AMT (Amounts)", 2},
    {"BGN", "Segment: BNG", 7},
    {"BHT", "Segment: BHT (Beginning of Hierarchical Transaction)", 6},
    {"BPR", nullptr, 0},
    {"CAS", "Segment: CAS (Claim Adjustment)", 1},
    {"CL1", "Segment: CL1 (Claim)", 3},
    {"CLM", "Segment: CLM (Claim)", 28},
    {"CN1", "Segment: CN1 (Contract)", 6},
    {"COB", "Segment: COB (Coordination of Benefits)", 3},
    {"COMMBNR", "Segment: COMMNBR (Communication Number)", 2},
    {"CR1", "Segment: CR1 (Contract)", 8},
    {"CR2", "Segment: CR2 (Contract)", 12},
    {"CR5", nullptr, 0},
    {"CR6", "Segment: CR6", 17},
    {"CR7", "Segment: CR7", 3},
    {"CRC", "Segment: CRC", 2},
    {"CUR", "Segment: CUR (Currency)", 2},
    {"DMG", "Segment: DMG", 3},
    {"DSB", "Segment: DSB (Disability)", 3},
    {"DTP", "Segment: DTP (Date/Time)", 3},
    {"EB", "Segment: EB (Eligibility/Benefit)", 14},
    {"ENT", nullptr, 0},
    {"EQ", "Segment: EQ (Eligibility Coding)", 5},
    {"FRM", "Segment: FRM", 1},
    {"GE", "Segment: GE (Group Ending)", 2},
    {"GS", "Segment: GS (Functional Group Header)", 8},
    {"HC", nullptr, 0},
    {"HCP", "Segment: HCP ", 15},
    {"HD", "Segment: HD (Health Coverage Description)", 4},
    {"HI", "Segment: HI (Health Information Codes)", 1},
    {"HL", "Segment: HL (Hierarchical Level)", 4},
    {"HLH", "Segment: HLH (Health)", 3},
    {"HSD", "Segment: HSD (Health Care Service Delivery)", 8},
    {"ICM", "Segment: ICM", 5},
    {"IDC", "Segment: IDC", 4},
    {"IEA", "Segment: IEA", 2},
    {"III", "Segment: III", 2},
    {"INS", "Segment: INS (Insurance)", 13},
    {"ISA", "Segment: ISA  (Interchange Control Header)", 16},
    {"K3", "Segment: K3", 1},
    {"LQ", "Segment: LQ", 2},
    {"LS", "Segment: LS", 1},
    {"LUI", "Segment: LUI (Language Use)", 4},
    {"LX", "Segment: LX", 1},
    {"MEA", "Segment: MEA (Medicare)", 0},
    {"MIA", "Segment: MIA (Medicare)", 19},
    {"MOA", "Segment: MOA (Medicare)", 4},
    {"MSG", "Segment: MSG", 1},
    {"N1", "Segment: N1 (Name)", 4},
    {"N2", "Segment: N2 (Name)", 1},
    {"N3", "Segment: N3 (Address)", 2},
    {"N4", "Segment: N4 (Address)", 4},
    {"NM1", "Segment: NM1 (Name)", 12},
    {"NTE", "Segment: NTE (Note)", 2},
    {"OI", "Segment: OI", 3},
    {"PAT", "Segment: PAT", 5},
    {"PER", "Segment: PER (Submitter EDI/Billing Provider Contact Information)", 9},
    {"PLA", "Segment: PLA", 4},
    {"PRV", "Segment: PRV (Provider)", 3},
    {"PWK", "Segment: PWK", 5},
    {"QTY", "Segment: QTY (Quantity)", 3},
    {"REF", "Segment: REF (Billing Provider/Pay To Provider Secondary Identification)", 4},
    {"RMR", nullptr, 0},
    {"SBR", "Segment: SBR (Subscriber Information)", 9},
    {"SE", "Segment: SE", 2},
    {"ST", "Segment: ST (Transaction Set Header)", 2},
    {"STC", "Segment: STC", 3},
    {"SV1", "Segment: SV1 (837p Service Line)", 32},
    {"SV2", "Segment: SV2 (837i Service Line)", 17},
    {"SV3", "Segment: SV3 (Dental)", 0},
    {"SV4", "Segment: SV4", 1},
    {"SVC", "Segment: SVC", 5},
    {"SVD", "Segment: SVD", 8},
    {"TA1", "Segment: TA1 (Interchange Acknowledgement)", 5},
    {"TOO", "Segment: TOO (Tooth Information)", 0},
    {"TRN", "Segment: TRN (Trace)", 2},
    {"UM", "Segment: UM (Referral Denial/Preauthorization Denial)", 0},
};
// The entries whose element lines begin with the element reference.
const std::set<std::string_view> kReferenced = {"AK1", "AK2", "AK3", "AK4", "AK9", "BHT", "CLM", "GS",
                                                "ISA", "NM1", "PER", "REF", "SBR", "ST",  "SV1", "SV2"};

// Passes data and size together because a string_view need not end in a zero byte. A segment
// without a legend gives an empty list; otherwise index 0 is the heading and index n is the nth
// element line.
QStringList legendOf(std::string_view segment) {
    QStringList l;
    for (std::string_view line : segmentLegend(segment, starTilde())) l << QString::fromLatin1(line.data(), line.size());
    return l;
}
}  // namespace

// Tests the legend at two levels: the raw table from legendTable(), walked against kLegendKeys,
// and the lookup by segment text through segmentLegend(), which also picks the NM1 variant.
class SegmentLegendTest : public QObject {
    Q_OBJECT
private slots:
    // Walks both tables in step, checks key, heading and line count, then how each element line
    // begins, and sums up the lines as a last check over the whole legend.
    void everyKeyHasItsHeadingAndLineCount() {
        const auto table = legendTable();
        // A failed QCOMPARE returns from the test, so with the sizes equal the loop below cannot
        // index past the end of kLegendKeys.
        QCOMPARE(table.size(), std::size(kLegendKeys));
        size_t lines = 0;
        for (size_t i = 0; i < table.size(); ++i) {
            const KeyLines& want = kLegendKeys[i];
            const LegendEntry& e = table[i];
            QCOMPARE(QString::fromLatin1(e.key.data(), e.key.size()), QString::fromLatin1(want.key));
            // A key without a heading must hold no lines at all. Going on to the next key here
            // keeps e.lines[0] from being read on an empty entry.
            if (!want.heading) {
                QVERIFY2(e.lines.empty(), want.key);
                continue;
            }
            // Has to come before the heading is compared, since e.lines[0] may only be read when
            // there is at least one line.
            QVERIFY2(!e.lines.empty(), want.key);
            QCOMPARE(QString::fromLatin1(e.lines[0].data(), e.lines[0].size()), QString::fromLatin1(want.heading));
            QCOMPARE(int(e.lines.size()) - 1, want.labels);
            // NM1 is left out of the sum because its text depends on NM101; its variants are
            // counted after the loop. The sum takes in the headings, so AAA adds 4.
            if (std::string_view(want.key) != "NM1") lines += e.lines.size();
            // The make-up of the element lines.
            const bool referenced = kReferenced.count(want.key) > 0;
            // Starts at 1 to skip the heading, which begins with "Segment:" and not with an
            // element reference.
            for (size_t k = 1; k < e.lines.size(); ++k) {
                const std::string_view line = e.lines[k];
                QVERIFY2(!line.empty(), want.key);
                const std::string_view id = e.key;
                // A reference may stand first, as in "AK401 Position in Segment" for AK4, or after
                // a dash, as in "-SV202-1 Product/Service ID Qualifier" for SV2. The size test in
                // the second form makes sure there is room for the dash and the whole key.
                const bool startsWithRef = line.substr(0, id.size()) == id ||
                                           (line.size() > id.size() && line[0] == '-' && line.substr(1, id.size()) == id);
                // Checks both ways: a key in kReferenced fails when a line lacks its reference,
                // and a key outside it fails when a line has one. The line is copied to a string
                // because the failure message needs text that ends in a zero byte.
                QVERIFY2(startsWithRef == referenced, std::string(line).c_str());
            }
        }
        // Five codes with a heading of their own, and 85 for the plain "Segment: NM1 (Name)". Each
        // variant has 13 lines, a heading and 12 element lines, so together they add 78.
        for (std::string_view code : {"41", "40", "IL", "PR", "QC", "85"}) lines += nm1Legend(code).size();
        // The other 78 keys that have a heading give 78 headings and 414 element lines, 492 in
        // all; with the 78 lines of NM1 that makes 570. A line added to or taken from the legend
        // changes this number as well as the key's entry in kLegendKeys.
        QCOMPARE(lines, size_t(570));
    }

    // Compares wording, order and trailing blanks exactly. The segments are short on purpose of
    // the lookup: only the ID picks the entry, so the elements present do not limit the lines
    // shown.
    void givenEntriesInFull() {
        QCOMPARE(legendOf("AK4*1:2*66*7*X~"),
                 (QStringList{"Segment: AK4 (AK2/AK3 Data Segment Note)", "AK401 Position in Segment",
                              "AK401-1 Element Position in Segment",
                              "AK401-2 Composite Data Element Position in Composite",
                              "AK402 Data Element Reference Number", "AK403 Data Element Syntax Error Code",
                              "AK404 Copy of Bad Data Element"}));
        QCOMPARE(legendOf("DTP*472*D8*20070301~"),
                 (QStringList{"Segment: DTP (Date/Time)", "Date/Time Qualifier", "Format Qualifier", "Period"}));
        const QStringList bgn = legendOf("BGN*00*1~");
        QCOMPARE(bgn.first(), QStringLiteral("Segment: BNG"));
        QCOMPARE(bgn.count(QStringLiteral("Original App Transaction Identification")), 2);
        // This segment has two elements, yet the legend runs on to CLM20, because the lines
        // describe the segment type and not the text at hand.
        const QStringList clm = legendOf("CLM*A*1~");
        QCOMPARE(clm.at(6), QStringLiteral("CLM05-1 Facility Type Code"));
        QCOMPARE(clm.at(13), QStringLiteral("CLM10 Parent Signature Source Code (situational 837P/not used 837i)"));
        QCOMPARE(clm.last(), QStringLiteral("CLM20 Delay Reason Code (situational)"));
        const QStringList isa = legendOf("ISA*00*~");
        // The blank at the end belongs to the expected text, as it does in the SV117 and SBR05
        // lines below; trimming the table would fail here.
        QCOMPARE(isa.at(4), QStringLiteral("ISA04 Security Information = 10 fixed "));
        QCOMPARE(isa.last(), QStringLiteral("ISA16 Component Element Separater"));
        QCOMPARE(legendOf("SV2*0450*HC:1~").at(3), QStringLiteral("-SV202-1 Product/Service ID Qualifier"));
        QCOMPARE(legendOf("SV1*HC:99213~").at(2), QStringLiteral("-SV101-1 Product/Service Identification Qualifier"));
        QCOMPARE(legendOf("SV1*HC:99213~").at(28), QStringLiteral("SV117 Reference Identification(notused) "));
        QCOMPARE(legendOf("SBR*P~").at(5), QStringLiteral("SBR05 Insurance Type Code (situational) "));
        QCOMPARE(legendOf("COMMBNR*TE~").first(), QStringLiteral("Segment: COMMNBR (Communication Number)"));
    }

    // Qt Test runs the function of the same name without _data once for each row. The column names
    // and types here must agree with its QFETCH lines. The first five rows have a heading of their
    // own, the last four fall back to the plain one.
    void nm1VariantsByTheCharactersOfNM101_data() {
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("line1");
        QTest::newRow("41") << "NM1*41*2*X~" << "Segment: NM1 (Submitter)" << "NM101 Entity Idenification Code 41, 40*, IL, PR, QC";
        QTest::newRow("40") << "NM1*40*2*X~" << "Segment: NM1 (Receiver)" << "NM101 Entity 40";
        QTest::newRow("IL") << "NM1*IL*1*X~" << "Segment: NM1 (Subscriber/Insured)" << "NM101 Entity Idenification Code IL";
        QTest::newRow("PR") << "NM1*PR*2*X~" << "Segment: NM1 (Payer)" << "NM101 Entity Idenification Code PR";
        QTest::newRow("QC") << "NM1*QC*1*X~" << "Segment: NM1 (Patient Name)" << "NM101 Entity Idenification Code QC";
        QTest::newRow("85") << "NM1*85*2*X~" << "Segment: NM1 (Name)" << "NM101 Entity Idenification Code";
        // The code is compared with its case, so "il" is not taken for IL and gets the plain
        // heading.
        QTest::newRow("il lower case") << "NM1*il*1*X~" << "Segment: NM1 (Name)" << "NM101 Entity Idenification Code";
        // With a one-character NM101 the two characters after the separator are "4*", which match
        // no code. The next row has no character there at all, and the lookup must still give the
        // plain legend.
        QTest::newRow("one character") << "NM1*4*2~" << "Segment: NM1 (Name)" << "NM101 Entity Idenification Code";
        QTest::newRow("short text") << "NM1*" << "Segment: NM1 (Name)" << "NM101 Entity Idenification Code";
    }
    void nm1VariantsByTheCharactersOfNM101() {
        QFETCH(QString, segment);
        QFETCH(QString, heading);
        QFETCH(QString, line1);
        const QStringList l = legendOf(segment.toStdString());
        // Every variant has the heading and 12 element lines, whatever the code; only the heading,
        // the first element line and the last one are compared in detail here.
        QCOMPARE(l.size(), 13);
        QCOMPARE(l.at(0), heading);
        QCOMPARE(l.at(1), line1);
        QCOMPARE(l.at(12), QStringLiteral("NM112 Name Last or Ogranization Name (not used)"));
    }

    // Two kinds of text end in an empty legend: IDs that are no key, and keys whose table entry
    // has no lines, such as BPR and ADX. The ID is taken as it stands up to the element separator,
    // without trimming or change of case.
    void idsThatAreNoKeyShowNothing_data() {
        QTest::addColumn<QString>("segment");
        QTest::newRow("lower-case nm1") << "nm1*41*2~";
        QTest::newRow("leading blank") << " NM1*41*2~";
        QTest::newRow("no separator") << "NM1 41 2~";
        QTest::newRow("empty") << "";
        QTest::newRow("BPR") << "BPR*I*100~";
        QTest::newRow("ADX") << "ADX*10*52~";
        QTest::newRow("CR5") << "CR5*I~";
        QTest::newRow("ENT") << "ENT*1~";
        QTest::newRow("RMR") << "RMR*IK*1~";
        QTest::newRow("HC") << "HC*1~";
        // The lookup goes by the key, which is spelled COMMBNR, although the heading shown for it
        // reads COMMNBR. Text spelled like the heading therefore finds nothing.
        QTest::newRow("COMMNBR spelled as headed") << "COMMNBR*TE~";
        QTest::newRow("unknown") << "ZZZ*1~";
    }
    void idsThatAreNoKeyShowNothing() {
        QFETCH(QString, segment);
        QVERIFY(legendOf(segment.toStdString()).isEmpty());
    }

    // These four keys have 0 labels in kLegendKeys, so their legend is one line, the heading, and
    // not an empty list.
    void headingOnlyKeys() {
        for (const char* s : {"MEA*OG*HT*1~", "SV3*AD:D0120*1~", "TOO*JP*1~", "UM*HS*I~"}) QCOMPARE(legendOf(s).size(), 1);
    }
};

// Tests the search from the bottom up: case folding and finding in one text, replacing in one
// text, then the same over a list through SegmentQuery. Hits in a text are offsets from 0; hits in
// a list are segment numbers from 1, with 0 for none.
class SegmentSearchTest : public QObject {
    Q_OBJECT
private slots:
    void upperCaseOfWindows1252() {
        QCOMPARE(upperCase1252("abc*xyz~"), std::string("ABC*XYZ~"));
        // Shows where the Windows-1252 folding is irregular. 0xE9 goes to 0xC9, 32 lower, but 0xFF
        // goes to 0x9F and 0x9A to 0x8A. 0xF7 is the division sign amid the letters and 0xDF has
        // no capital in this code page, so both stay.
        QCOMPARE(upperCase1252("\xe9\xf7\xff\x9a\xdf"), std::string("\xc9\xf7\x9f\x8a\xdf"));
        QVERIFY(hasLowerCase1252("NM1*il~"));
        QVERIFY(!hasLowerCase1252("NM1*IL*\xc9~"));
    }

    void findWithAndWithoutCase() {
        // "REF*EI*" takes up offsets 0 to 6, so the hit is at 7. The offset refers to the text as
        // given, with its case left alone.
        QCOMPARE(findText("REF*EI*nm1~", "NM1", false), size_t(7));
        QCOMPARE(findText("REF*EI*nm1~", "NM1", true), std::string_view::npos);
        // The last argument is the offset to start from. Starting at 1 passes over the hit at 0
        // and finds the second one at 4.
        QCOMPARE(findText("NM1*NM1~", "NM1", false, 1), size_t(4));
        QCOMPARE(findText("AB", "ABC", false), std::string_view::npos);
        QCOMPARE(findText("caf\xe9", "CAF\xc9", false), size_t(0));
    }

    // replacedText returns an optional, which is empty when the result would equal the input.
    // Callers can thus tell an unchanged segment without comparing texts.
    void replaceEveryOccurrence() {
        QCOMPARE(replacedText("XX*1*XX~", "XX", "YY", true).value(), std::string("YY*1*YY~"));
        QCOMPARE(replacedText("xx*1*Xx~", "XX", "YY", false).value(), std::string("YY*1*YY~"));
        QVERIFY(!replacedText("xx*1~", "XX", "YY", true));
        QVERIFY(!replacedText("NM1*1~", "NM1", "NM1", true));  // no change is no replacement
        // Hits do not overlap and are taken from the left: the first two letters become "B", and
        // the search goes on behind them, where a single "A" is no hit.
        QCOMPARE(replacedText("AAA", "AA", "B", true).value(), std::string("BA"));
    }

    // Both directions look at the starting segment too: from 3 the forward search returns 3, and
    // from 5 the backward search returns 5. To step on from a hit, a caller has to start one
    // segment further.
    void findForwardsAndBackwardsWithTheFilter() {
        colRecords r = listOf({"ISA*00~", "REF*87*X~", "NM1*41*REF~", "ref*EI*1~", "N3*REF ST~"});
        SegmentQuery q("ref", false, '*');
        QCOMPARE(findNext(r, q, 1), 2L);
        QCOMPARE(findNext(r, q, 3), 3L);
        QCOMPARE(findPrevious(r, q, 5), 5L);
        QCOMPARE(findPrevious(r, q, 1), 0L);
        // Limits the hits to segments with this ID. In this query, which ignores case, "Ref"
        // admits both REF and ref, so segments 3 and 5, which hold the text only in their
        // elements, are passed over.
        q.onlyIn("Ref");
        QCOMPARE(findNext(r, q, 3), 4L);
        QCOMPARE(findPrevious(r, q, 3), 2L);
        QCOMPARE(findNext(r, q, 5), 0L);
        // With case respected, only segment 4 holds "ref" in small letters; the three segments
        // with "REF" are no hits.
        SegmentQuery exact("ref", true, '*');
        QCOMPARE(findNext(r, exact, 1), 4L);
        QCOMPARE(findNext(r, SegmentQuery("", true, '*'), 1), 0L);
    }

    // A search told to look at so many segments stops there, forwards and
    // back, and never reads outside the list.
    void findWithinSoManySegments_data() {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<long>("from");
        QTest::addColumn<long>("most");
        // The expected segment number, or 0 when the segments looked at hold no hit or the start
        // lies beyond the end the search runs towards.
        QTest::addColumn<long>("hit");
        // segments 2 and 5 hold REF
        QTest::newRow("forward, reaching the hit") << true << 3L << 3L << 5L;
        // The starting segment counts as one looked at. From 3 with 2 allowed, segments 3 and 4
        // are tried and the hit in 5 is not reached; with 3 allowed, as in the row above, it is.
        QTest::newRow("forward, stopping before it") << true << 3L << 2L << 0L;
        QTest::newRow("forward, past the end") << true << 6L << 3L << 0L;
        // A start before the list is moved to segment 1 before counting begins, so 2 segments
        // still means 1 and 2. Counting from -4 would have ended before the list began.
        QTest::newRow("forward, from before the start") << true << -4L << 2L << 2L;
        QTest::newRow("forward, as far as there is") << true << 3L << 1000L << 5L;
        QTest::newRow("back, reaching the hit") << false << 4L << 3L << 2L;
        QTest::newRow("back, stopping before it") << false << 4L << 2L << 0L;
        // The same at the other end: 99 is moved to segment 5, and the one segment allowed is
        // spent there. The next row starts below segment 1, where a backward search has nothing
        // left to look at.
        QTest::newRow("back, from past the end") << false << 99L << 1L << 5L;
        QTest::newRow("back, before the start") << false << 0L << 5L << 0L;
        QTest::newRow("none looked at") << true << 1L << 0L << 0L;
    }
    void findWithinSoManySegments() {
        QFETCH(bool, forward);
        QFETCH(long, from);
        QFETCH(long, most);
        QFETCH(long, hit);
        colRecords r = listOf({"ISA*00~", "REF*87*X~", "NM1*41~", "N3*1~", "REF*EI*1~"});
        const SegmentQuery q("REF", true, '*');
        QCOMPARE(forward ? findNext(r, q, from, most) : findPrevious(r, q, from, most), hit);
    }

    // With a two-argument callback replaceAll writes the new texts into the list itself and
    // reports each changed segment. Its result counts segments, not occurrences.
    void replaceAllTakesEverySegmentThatHoldsTheText() {
        colRecords r = listOf({"XX*1~", "AB*XX~", "xx*xX~", "CD*2~"});
        std::vector<long> changed;
        QCOMPARE(replaceAll(r, SegmentQuery("XX", true, '*'), "YY", [&](long i, std::string_view) { changed.push_back(i); }),
                 2L);
        // Segment 3, "xx*xX~", is missing from the list because this query respects case.
        QCOMPARE(changed, (std::vector<long>{1, 2}));
        QCOMPARE(texts(r), (std::vector<std::string>{"YY*1~", "AB*YY~", "xx*xX~", "CD*2~"}));
        changed.clear();
        // The query finds "YY" for "yy", and the new text goes in exactly as typed, so the result
        // is "xx" and does not take over the case of what it replaces.
        QCOMPARE(replaceAll(r, SegmentQuery("yy", false, '*'), "xx", [&](long i, std::string_view) { changed.push_back(i); }),
                 2L);
        QCOMPARE(texts(r), (std::vector<std::string>{"xx*1~", "AB*xx~", "xx*xX~", "CD*2~"}));
        QCOMPARE(replaceAll(r, SegmentQuery("XX", false, '*'), "XX"), 3L);  // case-only changes count
        QCOMPARE(replaceAll(r, SegmentQuery("XX", false, '*'), "XX"), 0L);  // now nothing changes
    }

    void replaceAllLeavesTheListToItsStore() {
        // The list is const here: a callback that takes the old and the new text and returns a
        // bool does the storing itself, so replaceAll only reads.
        const colRecords r = listOf({"XX*1~", "AB*XX~", "CD*2~", "XX*XX~"});
        std::vector<std::string> seen;
        // The store is asked for every hit and takes all but the one in
        // segment 2; only what it takes is counted, and the list is left alone.
        const long taken = replaceAll(r, SegmentQuery("XX", true, '*'), "Y~",
                                      [&](long i, std::string_view old, std::string now) {
                                          seen.push_back(std::to_string(i) + " " + std::string(old) + " " + now);
                                          // Refuses segment 2. A refusal lowers the count but does
                                          // not end the run, which is why segment 4 is still
                                          // offered.
                                          return i != 2;
                                      });
        QCOMPARE(taken, 2L);
        // Each entry is number, old text and new text. Segment 3 holds no hit and is not offered.
        // The new text is passed on uncut: replacing with "Y~" turns "AB*XX~" into "AB*Y~~",
        // double terminator and all.
        QCOMPARE(seen, (std::vector<std::string>{"1 XX*1~ Y~*1~", "2 AB*XX~ AB*Y~~", "4 XX*XX~ Y~*Y~~"}));
        QCOMPARE(texts(r), (std::vector<std::string>{"XX*1~", "AB*XX~", "CD*2~", "XX*XX~"}));
    }

    // The result counts only texts that really changed, here 1 of 3.
    void upperCaseAllChangesOnlyWhatNeedsIt() {
        colRecords r = listOf({"ISA*00~", "nm1*il*doe~", "N3*MAIN~"});
        QCOMPARE(upperCaseAll(r), 1L);
        QCOMPARE(texts(r), (std::vector<std::string>{"ISA*00~", "NM1*IL*DOE~", "N3*MAIN~"}));
    }

    // IDs come in order of first appearance, each once, and case counts, so N3 and n3 are two IDs.
    // "NOSEP~" has no element separator and "*X~" has nothing before it, so neither gives an ID.
    void distinctIdsInOrder() {
        colRecords r = listOf({"ISA*1~", "NM1*1~", "NM1*2~", "N3*1~", "NM1*3~", "NOSEP~", "*X~", "n3*x~"});
        QCOMPARE(distinctSegmentIds(r, '*'), (std::vector<std::string>{"ISA", "NM1", "N3", "n3"}));
        // A separator of 0 means that none is known; no ID can then be cut off, and the result is
        // empty.
        QVERIFY(distinctSegmentIds(r, 0).empty());
    }
};

// Tests the texts that go into and out of the list: pasted text cut into segments, insertion,
// tidying of edited texts, and joining and exporting. Splitting and tidying are tied together,
// since each piece cut must already be in the form withoutEmptySegments keeps.
class SegmentClipTest : public QObject {
    Q_OBJECT
private slots:
    // splitPastedText gives the ended segments as pieces and an unended rest as leftOut, so that
    // the rest is neither lost silently nor put in as a segment.
    void pastedTextCut_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<QByteArray>("leftOut");
        QTest::newRow("two") << QByteArray("A~B~") << QByteArrayList{"A~", "B~"} << QByteArray();
        QTest::newRow("text after the last terminator") << QByteArray("A~B") << QByteArrayList{"A~"} << QByteArray("B");
        QTest::newRow("a segment after the last terminator")
            << QByteArray("NTE*ADD*ONE~NTE*ADD*TWO") << QByteArrayList{"NTE*ADD*ONE~"} << QByteArray("NTE*ADD*TWO");
        // The second terminator ends a segment of nothing. It is dropped and does not show up in
        // leftOut, which is for real text only.
        QTest::newRow("lone last terminator") << QByteArray("A~~") << QByteArrayList{"A~"} << QByteArray();
        QTest::newRow("no terminator") << QByteArray("ABC") << QByteArrayList{} << QByteArray("ABC");
        QTest::newRow("one segment without its terminator, a line break after")
            << QByteArray("NTE*ADD*ONE\r\n") << QByteArrayList{} << QByteArray("NTE*ADD*ONE");
        QTest::newRow("empty") << QByteArray("") << QByteArrayList{} << QByteArray();
        QTest::newRow("one segment per line") << QByteArray("N3*X~\r\nN4*Y~\r\n") << QByteArrayList{"N3*X~", "N4*Y~"}
                                              << QByteArray();
        // Line breaks are taken out wherever they stand, so a segment wrapped over two lines is
        // put together again: "N3*A", break, "B~" gives "N3*AB~".
        QTest::newRow("line breaks inside") << QByteArray("N3*A\r\nB~\nN4~") << QByteArrayList{"N3*AB~", "N4~"}
                                            << QByteArray();
        QTest::newRow("blanks at the end of a line") << QByteArray("N3*X~ \t\r\nN4*Y~  \r\n")
                                                     << QByteArrayList{"N3*X~", "N4*Y~"} << QByteArray();
        // Pieces that are blank or empty once line breaks are gone are dropped, but the blanks
        // before "B~" stay, since they belong to a piece that holds text.
        QTest::newRow("pieces of blanks and of nothing") << QByteArray("A~ ~\t~~  B~ \r\n ~C~")
                                                         << QByteArrayList{"A~", "  B~", "C~"} << QByteArray();
        QTest::newRow("blanks after the last terminator") << QByteArray("A~B~   ") << QByteArrayList{"A~", "B~"}
                                                          << QByteArray();
    }
    void pastedTextCut() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArrayList, pieces);
        QFETCH(QByteArray, leftOut);
        std::vector<std::string> want;
        for (const QByteArray& p : pieces) want.push_back(p.toStdString());
        const PastedText cut = splitPastedText(text.toStdString(), '~');
        QCOMPARE(cut.pieces, want);
        QCOMPARE(QByteArray::fromStdString(cut.leftOut), leftOut);
        // Each piece is an edited text as the list keeps it.
        for (const std::string& piece : cut.pieces) QCOMPARE(withoutEmptySegments(piece, '~'), piece);
    }

    // A list made anew with texts put in holds, text for text, what the list
    // holds once InsertMany has put them in, wherever they go and whatever
    // the list held (texts read from its file, an edited one, one added), its
    // lead too; and it keeps its texts of its own, the list's file let go.
    void aListMadeAnewIsTheListWithTheTextsPutIn_data() {
        // The segment number the first new text gets. The list built below has 5 texts, so 1 puts
        // them at the front and 6 behind the last.
        QTest::addColumn<long>("at");
        QTest::addColumn<QByteArrayList>("put");
        QTest::newRow("before the first") << 1L << QByteArrayList{"NTE*A~", "NTE*B~"};
        QTest::newRow("in the middle") << 3L << QByteArrayList{"NTE*A~", "NTE*B~", "NTE*C~"};
        QTest::newRow("after the last") << 6L << QByteArrayList{"NTE*A~"};
        QTest::newRow("an empty text among them") << 4L << QByteArrayList{"NTE*A~", "", "NTE*B~"};
        // 8 << 20 is 8388608 characters in one text, next to a short one, so both lengths go
        // through the same insertion.
        QTest::newRow("a text too long for a span") << 2L << QByteArrayList{"NTE*A~", QByteArray(8 << 20, 'L')};
        QTest::newRow("no texts") << 2L << QByteArrayList{};
    }
    void aListMadeAnewIsTheListWithTheTextsPutIn() {
        QFETCH(long, at);
        QFETCH(QByteArrayList, put);
        const std::string file = "ISA*00~GS*HC~ST*837*1~NM1*41~SE*3*1~";
        auto read = std::make_shared<ByteBuffer>();
        read->size = file.size();
        read->bytes = std::make_unique<char[]>(file.size());
        std::memcpy(read->bytes.get(), file.data(), file.size());
        // Builds the same list anew at each call, because InsertMany changes one copy while
        // withInserted needs an untouched one. Both share the buffer in read, so neither holds the
        // file text by itself.
        const auto listOfTheFile = [&read] {
            colRecords l;
            l.adoptBuffer(read);
            // Offset and length of each segment in the buffer: 0+7, 7+6, 13+9 and 22+7, ending at
            // 29. The SE segment behind that is in the buffer but not in the list.
            for (const auto& [offset, length] : {std::pair{0, 7}, std::pair{7, 6}, std::pair{13, 9}, std::pair{22, 7}})
                l.addSpan(offset, length);
            // Turns the second span into an edited text; the Add below appends one that was never
            // in the buffer. The list then mixes all three kinds and has 5 texts.
            l.setData(2, "GS*HC*EDITED~");
            l.Add("GE*1*1~");
            // A UTF-8 byte order mark and a line break, standing before the first segment. It
            // belongs to no segment, so it has to be carried over separately.
            l.setLead("\xEF\xBB\xBF\r\n");
            return l;
        };
        colRecords inserted = listOfTheFile();
        std::vector<std::string> each;
        TextRun run;
        for (const QByteArray& t : put) {
            each.push_back(t.toStdString());
            run.push_back(each.back());
        }
        inserted.InsertMany(at, each);
        // Has to be copied out now, since the list it comes from is emptied before the comparison.
        const std::vector<std::string> want = texts(inserted);
        colRecords list = listOfTheFile();
        const colRecords made = withInserted(list, at, run);
        // The source lists are dropped and the buffer is overwritten before it is released. Should
        // the new list still point into the file text, it would show "Z" instead of its segments
        // and the comparison below would fail. The overwriting must come before the reset, after
        // which read is null.
        list = colRecords();
        inserted = colRecords();
        std::memset(read->bytes.get(), 'Z', read->size);
        read.reset();
        QCOMPARE(made.Count(), 5L + long(put.size()));
        QVERIFY(texts(made) == want);
        QCOMPARE(made.Lead(), std::string("\xEF\xBB\xBF\r\n"));
    }
    // An edited text as the list keeps it: no terminator begins a segment of nothing.
    void editedTextsMakeNoEmptySegment_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<char>("terminator");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("one after the segment's own") << QByteArray("DMG*D8*19051104*F~~") << '~'
                                                   << QByteArray("DMG*D8*19051104*F~");
        QTest::newRow("two inside") << QByteArray("N3*A~~N4*B~") << '~' << QByteArray("N3*A~N4*B~");
        QTest::newRow("three together") << QByteArray("N3*A~~~N4*B~~~") << '~' << QByteArray("N3*A~N4*B~");
        QTest::newRow("at the start") << QByteArray("~~N3*A~") << '~' << QByteArray("N3*A~");
        QTest::newRow("nothing but terminators") << QByteArray("~~") << '~' << QByteArray();
        QTest::newRow("one inside still splits") << QByteArray("N3*A~N4*B~") << '~' << QByteArray("N3*A~N4*B~");
        QTest::newRow("none at the end") << QByteArray("N3*A") << '~' << QByteArray("N3*A");
        // The terminator after the break ends nothing and goes, while the break and the indent
        // stay. Unlike pasted text, an edited text keeps its line breaks.
        QTest::newRow("a line break between is kept") << QByteArray("N3*A~\r\n~N4*B~\n  ~") << '~'
                                                    << QByteArray("N3*A~\r\nN4*B~\n  ");
        QTest::newRow("a blank between is no segment") << QByteArray("N3*A~ ~") << '~' << QByteArray("N3*A~");
        QTest::newRow("a blank after the segment's own") << QByteArray("N3*156 ELM~ ") << '~'
                                                         << QByteArray("N3*156 ELM~");
        QTest::newRow("blanks and tabs between") << QByteArray("N3*A~ \t ~\t~N4*B~  ") << '~'
                                                 << QByteArray("N3*A~N4*B~");
        QTest::newRow("nothing but blanks") << QByteArray(" \t ") << '~' << QByteArray();
        QTest::newRow("nothing but blanks and terminators") << QByteArray(" ~ ~") << '~' << QByteArray();
        // Blanks count as nothing only when they fill the whole stretch between two terminators.
        // Next to other characters, as in "ELM ~" or "* *", they are part of an element and stay.
        QTest::newRow("blanks inside are data") << QByteArray("N3*156 ELM ~N4* *B ~") << '~'
                                                << QByteArray("N3*156 ELM ~N4* *B ~");
        QTest::newRow("blanks before an ID are data") << QByteArray("N3*A~ N4*B~") << '~' << QByteArray("N3*A~ N4*B~");
        // Of the blanks around a line break, those before it are dropped and those after it are
        // kept as indent.
        QTest::newRow("blanks before a line break are no segment") << QByteArray("N3*A~ \r\n ~") << '~'
                                                                   << QByteArray("N3*A~\r\n ");
        QTest::newRow("line feed terminators") << QByteArray("N3*A\n\nN4*B\n \n") << '\n'
                                             << QByteArray("N3*A\nN4*B\n");
        // When the terminator is itself a blank, the first blank after "N4*B" ends the segment and
        // the second one ends nothing, so exactly one remains.
        QTest::newRow("a blank terminator") << QByteArray("N3*A N4*B  ") << ' ' << QByteArray("N3*A N4*B ");
        // A terminator of 0 means none is known. Nothing can then be told to be an empty segment,
        // and the text stays as it is.
        QTest::newRow("no terminator known") << QByteArray("N3*A~~") << '\0' << QByteArray("N3*A~~");
        QTest::newRow("a line break after the last terminator") << QByteArray("N3*A~\r\n") << '~'
                                                               << QByteArray("N3*A~\r\n");
        QTest::newRow("a blank then a line break after the last terminator") << QByteArray("N3*A~ \r\n") << '~'
                                                                            << QByteArray("N3*A~\r\n");
    }
    void editedTextsMakeNoEmptySegment() {
        QFETCH(QByteArray, text);
        QFETCH(char, terminator);
        QFETCH(QByteArray, kept);
        QCOMPARE(QByteArray::fromStdString(withoutEmptySegments(text.toStdString(), terminator)), kept);
        // What it keeps is kept again as it is.
        QCOMPARE(QByteArray::fromStdString(withoutEmptySegments(kept.toStdString(), terminator)), kept);
        // The quick look says the same.
        QCOMPARE(keepsEverySegment(text.toStdString(), terminator), text == kept);
        // A text already tidied must pass the quick look, or a caller relying on it would tidy the
        // same text again and again.
        QVERIFY(keepsEverySegment(kept.toStdString(), terminator));
    }

    // With a line feed as terminator the line feeds cannot be stripped like other breaks, but a
    // carriage return before one still is: "A*1\r\n" becomes "A*1\n".
    void lineBreakTerminatorsStay() {
        QCOMPARE(splitPastedText("A*1\nB*2\nC", '\n').pieces, (std::vector<std::string>{"A*1\n", "B*2\n"}));
        QCOMPARE(splitPastedText("A*1\r\nB*2\r\n", '\n').pieces, (std::vector<std::string>{"A*1\n", "B*2\n"}));
    }

    // Whether a text, written out before the next segment, needs a
    // terminator so as not to run into it.
    void runsIntoTheNext_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<char>("terminator");
        QTest::addColumn<bool>("runs");
        QTest::newRow("ended") << QByteArray("N3*A~") << '~' << false;
        QTest::newRow("not ended") << QByteArray("N3*A") << '~' << true;
        // The blank is part of the last element, not space after a terminator, so the segment is
        // still open.
        QTest::newRow("a blank inside at the end") << QByteArray("N3*A ") << '~' << true;
        QTest::newRow("a segment after the last terminator") << QByteArray("N3*A~N4") << '~' << true;
        // Line breaks and blanks after the last terminator do not count as an open segment, so no
        // second terminator is called for.
        QTest::newRow("a line break and indent after") << QByteArray("N3*A~\r\n  ") << '~' << false;
        QTest::newRow("empty") << QByteArray() << '~' << false;
        // Without a known terminator there is none to add, so the answer is false even though the
        // text is not ended.
        QTest::newRow("no terminator known") << QByteArray("N3*A") << '\0' << false;
    }
    void runsIntoTheNext() {
        QFETCH(QByteArray, text);
        QFETCH(char, terminator);
        QFETCH(bool, runs);
        QCOMPARE(runsIntoNext(text.toStdString(), terminator), runs);
    }

    void wholeNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12" << true << 12;
        QTest::newRow("blanks") << "  7 " << true << 7;
        QTest::newRow("sign") << "-3" << true << -3;
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Only an exact half is
        // treated so; 2.51 goes up to 3.
        QTest::newRow("half to even down") << "2.5" << true << 2;
        QTest::newRow("half to even up") << "3.5" << true << 4;
        QTest::newRow("above half") << "2.51" << true << 3;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // The limit is that of a 32-bit signed integer, although the result is a long. One above
        // it gives no value rather than a wrapped or clipped one.
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("point only") << "." << false << 0;
        QTest::newRow("two points") << "1.2.3" << false << 0;
    }
    void wholeNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::optional<long> n = parseWholeNumber(text.toStdString());
        QCOMPARE(n.has_value(), valid);
        // The value may be read only when there is one; the 0 in the invalid rows just fills the
        // column.
        if (valid) QCOMPARE(*n, long(value));
    }

    // Both bounds are segment numbers and both are included. An end past the list is cut back, so
    // 2 to 99 gives the same as 2 to 3, while a start past the list or behind the end gives an
    // empty text.
    void joinCutsAtTheLastSegment() {
        colRecords r = listOf({"A~", "B~", "C~"});
        QCOMPARE(joinSegments(r, 2, 3), std::string("B~C~"));
        QCOMPARE(joinSegments(r, 3, 3), std::string("C~"));
        QCOMPARE(joinSegments(r, 2, 99), std::string("B~C~"));
        QCOMPARE(joinSegments(r, 4, 9), std::string());
        QCOMPARE(joinSegments(r, 3, 2), std::string());
    }

    // Whether a segment is exported as a line depends on its ID, the text before the first
    // separator or terminator.
    void exportedSegments() {
        const Delimiters d = starTilde();
        QVERIFY(exportsAsLine("NM1*41~", d));
        // A leading blank does no harm as long as the ID holds something else; in the next case
        // the ID is nothing but a blank, and the segment is not exported.
        QVERIFY(exportsAsLine(" X*1~", d));
        QVERIFY(!exportsAsLine(" *1~", d));
        // a segment without elements has its ID; a text without separator or terminator has none
        QVERIFY(exportsAsLine("PAT~", d));
        QVERIFY(!exportsAsLine("NOSEPARATOR", d));
        // A text that begins with a line break is turned down, although N3 and a separator follow
        // it.
        QVERIFY(!exportsAsLine("\r\nN3*1~", d));
        QVERIFY(!exportsAsLine("", d));
    }
};

// The three classes are defined in a .cpp file, so the moc output for their Q_OBJECT macros has to
// be included at the end, after the definitions it refers to. Without that include the meta-object
// code would be missing at link time.
VELMORA_REGISTER_TEST(SegmentLegendTest)
VELMORA_REGISTER_TEST(SegmentSearchTest)
VELMORA_REGISTER_TEST(SegmentClipTest)

#include "segment_ops_test.moc"
