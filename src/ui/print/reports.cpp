/*
 * Writes the segment listing and the error chart, entry by entry, onto the surface that the
 * ReportLayout carries. Both loops take a vertical position of 0 as the sign of a fresh page and
 * print the header there, then leave paging to prcNEXT_LINE after each entry. The caller's mode
 * string goes through the layout calls, and once it is empty the loop returns without the
 * end-of-report step.
 */
#include "ui/print/reports.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/text.h"
#include "ui/cp1252.h"
#include "ui/node_caption.h"
#include "ui/print/report_layout.h"
#include "ui/print/report_surface.h"

namespace velmora::ui {

namespace {

struct IndentRow {
    std::string_view id;
    Indent indent;
};
// Sorted by segment ID.
constexpr std::array<IndentRow, 9> kIndents{{
    {"CLM", {25, 30}},
    {"GE", {10, 10}},
    {"GS", {10, 15}},
    {"HL", {20, 25}},
    {"IEA", {5, 5}},
    {"ISA", {5, 10}},
    {"LX", {30, 35}},
    {"SE", {15, 10}},
    {"ST", {15, 20}},
}};
// indentFor searches this table by halves, so a row out of order could make IDs unfindable; the
// build stops here instead.
static_assert(std::is_sorted(kIndents.begin(), kIndents.end(),
                             [](const IndentRow& a, const IndentRow& b) { return a.id < b.id; }));

const QString kLandscape = QStringLiteral("L");
const QString kNoSecondRule = QStringLiteral("N");

}  // namespace

const Indent* indentFor(std::string_view segmentId) {
    // lower_bound gives the first row not less than the ID, which need not be a match: "N1" lands
    // on the "SE" row, and the comparison below turns that into nullptr.
    auto it = std::lower_bound(kIndents.begin(), kIndents.end(), segmentId,
                               [](const IndentRow& r, std::string_view id) { return r.id < id; });
    return it != kIndents.end() && it->id == segmentId ? &it->indent : nullptr;
}

QString reportText(std::string_view bytes) {
    while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n')) bytes.remove_suffix(1);
    QString t = fromCp1252(bytes);
    // Runs after the terminators are cut, so only a CR or LF inside the text gets a picture. A
    // tab, 0x09, becomes U+2409 and still fills a single column.
    for (QChar& c : t)
        if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());  // the control picture
    return t;
}

void prcPRINT_EDI_SEGMENTS(ReportLayout& layout, const colRecords& records, const QString& fileName,
                           const Delimiters& delims, QString& mode, Notifier& notifier) {
    if (records.Count() == 0) {
        // An empty mode tells the caller that nothing was printed, just as when a report is
        // stopped.
        mode.clear();
        notifier.message(kNoSegmentsMessage, "");
        return;
    }
    ReportSurface& s = *layout.surface();
    const QString dateText = layout.printDateText();
    const QString title = QStringLiteral("HIPAA X-12 EDI File: ") + fileName.toUpper();
    bool printed = false;
    // Carried from one segment to the next: an ID without a table row starts where the last listed
    // one left the column. ISA prints at 5 and leaves 10, GS prints at 10 and leaves 15, ST prints
    // at 15 and leaves 20, so a BHT after it prints at 20.
    int column = 0;
    for (long i = 1; i <= records.Count(); ++i) {
        printed = true;
        if (s.CurrentY() == 0) {
            layout.prcPRINT_PAGE_HEADER(kLandscape, title, dateText, kNoSecondRule, mode);
            s.print();
        }
        s.print({ReportSurface::number(i)}, true);
        const std::string_view text = records.Data(i);
        const std::string id = fncGetSegmentID(text, delims);
        const Indent* indent = indentFor(id);
        if (indent) column = indent->own;
        if (column != 0) s.print({ReportSurface::tab(column)}, true);
        if (id == "ST") s.setBold(true);
        s.print({ReportSurface::text(reportText(text))});
        s.setBold(false);
        if (indent) column = indent->after;
        layout.prcNEXT_LINE(kLandscape, mode);
        if (mode.isEmpty()) return;
    }
    layout.prcEND_OF_REPORT(kLandscape, mode, printed);
}

void prcPRINT_ERROR_CHART(ReportLayout& layout, const colRecordNodes* errors, const QString& fileName, QString& mode) {
    ReportSurface& s = *layout.surface();
    // Done before the check for errors, so the position is reset even when there is nothing to
    // chart. It also makes the first node print the header.
    s.setCurrentY(0);
    if (!errors || errors->Count() == 0) return;
    const QString dateText = layout.printDateText();
    const QString title = QStringLiteral("HIPAA X-12 EDI Error Chart for ") + fileName.toUpper();
    bool printed = false;
    for (const auto& node : *errors) {
        printed = true;
        if (s.CurrentY() == 0) layout.prcPRINT_PAGE_HEADER(kLandscape, title, dateText, kNoSecondRule, mode);
        if (!node->ErrorDescription().empty()) {
            s.setBold(true);
            s.print({ReportSurface::tab(5), ReportSurface::number(std::abs(node->ErrorSeverity())),
                     ReportSurface::tab(13), ReportSurface::text(fromCp1252(node->RecordType())),
                     ReportSurface::tab(20), ReportSurface::text(fromCp1252(node->LoopID())), ReportSurface::tab(30),
                     ReportSurface::text(nodeCaption(*errors, *node) + QStringLiteral("  (") +
                                         fromCp1252(node->ErrorDescription()) + QLatin1Char(')'))},
                    true);
            s.setBold(false);
            // The line above was left open and its position is past column 5, so this Tab drops to
            // column 5 of the next line.
            s.print({ReportSurface::tab(5), ReportSurface::text(reportText(node->RecordString))});
        }
        layout.prcNEXT_LINE(kLandscape, mode);
        if (mode.isEmpty()) return;
    }
    layout.prcEND_OF_REPORT(kLandscape, mode, printed);
}

}  // namespace velmora::ui
