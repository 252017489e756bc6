#pragma once
// Searching, replacing and upper-casing the flat segment list. Texts stay
// bytes as in the file; "without regard to case" compares the Windows-1252
// upper-case form of each byte. Standard library only.
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record_strings.h"

namespace velmora::ui {

// The Windows-1252 upper-case form of one byte, and of a text.
unsigned char upper1252(unsigned char byte);
std::string upperCase1252(std::string_view text);
bool hasLowerCase1252(std::string_view text);

// Where needle first occurs in text at or after from; npos when it does not.
// Without matchCase the needle is expected in upper case and each byte of the
// text is compared by its upper-case form.
size_t findText(std::string_view text, std::string_view needle, bool matchCase, size_t from = 0);

// The text with every occurrence of needle (left to right, not overlapping)
// replaced; nothing when the result would equal the text.
std::optional<std::string> replacedText(std::string_view text, std::string_view needle,
                                        std::string_view replacement, bool matchCase);

// What a search looks for.
struct SegmentQuery {
    SegmentQuery() = default;
    // text is upper-cased here when matchCase is off.
    SegmentQuery(std::string_view text, bool matchCase, char separator);
    // Only segments whose ID is this one, without regard to case.
    SegmentQuery& onlyIn(std::string_view segmentId);

    std::string text;
    bool matchCase = false;
    bool inSegment = false;  // only segments whose ID equals segmentId (any case)
    std::string segmentId;   // upper case
    char separator = 0;      // the element separator: the ID is the text before it

    bool qualifies(std::string_view segment) const;
    bool matches(std::string_view segment) const {
        return qualifies(segment) && findText(segment, text, matchCase) != std::string_view::npos;
    }
};

// The first segment at or after `from` that matches; 0 when there is none.
// Looks at no more than `most` segments.
long findNext(const colRecords& records, const SegmentQuery& query, long from,
              long most = std::numeric_limits<long>::max());
// The nearest segment at or before `from` that matches; 0 when there is none.
// Looks at no more than `most` segments.
long findPrevious(const colRecords& records, const SegmentQuery& query, long from,
                  long most = std::numeric_limits<long>::max());

// Replaces the query's text in every segment that matches it. changed(position,
// old text) is called for every segment whose text changes, before it does.
// Returns the number of changed segments.
long replaceAll(colRecords& records, const SegmentQuery& query, std::string_view replacement,
                const std::function<void(long, std::string_view)>& changed = {});
// The same walk, the list left to store: store(position, old text, new text)
// is called for every segment whose text the replacement changes, and says
// whether it took the new text. Returns the number of segments it took.
// progress(segments walked, segments in all), when given, is called now and
// then along the walk.
long replaceAll(const colRecords& records, const SegmentQuery& query, std::string_view replacement,
                const std::function<bool(long, std::string_view, std::string)>& store,
                const std::function<void(long, long)>& progress = {});

// Every segment in upper case; returns the number of segments changed.
long upperCaseAll(colRecords& records);

// The segment IDs of the list, each once, in the order they first occur.
std::vector<std::string> distinctSegmentIds(const colRecords& records, char separator);

}  // namespace velmora::ui
