#pragma once
// The two reports of the print dialog: the segment listing (every segment
// of the open file, numbered and indented by its place in the envelope) and
// the error chart (every node that carries an error description).
#include <QString>
#include <string_view>

#include "core/context.h"
#include "core/nodes.h"
#include "core/record_strings.h"

namespace velmora::ui {

class ReportLayout;

inline constexpr const char* kNoSegmentsMessage =
    "The build Segment option is set OFF so no Printing is not possible.";

// The listing's indentation by segment ID: the column the segment starts
// at, and the column for the segments after it. Nothing for other IDs.
struct Indent {
    int own;
    int after;
};
const Indent* indentFor(std::string_view segmentId);

// A segment text as the report shows it: the file's bytes through the code
// page, a CR or LF terminator dropped, other control characters shown as
// their pictures.
QString reportText(std::string_view bytes);

// mode is "P" (printer) or anything else (preview); it comes back empty
// when the report was stopped.
void prcPRINT_EDI_SEGMENTS(ReportLayout& layout, const colRecords& records, const QString& fileName,
                           const Delimiters& delims, QString& mode, Notifier& notifier);
void prcPRINT_ERROR_CHART(ReportLayout& layout, const colRecordNodes* errors, const QString& fileName, QString& mode);

}  // namespace velmora::ui
