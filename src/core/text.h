#pragma once
// Small text jobs on segment texts, loop IDs, numbers, dates and times.
#include <string>
#include <string_view>
#include <vector>

#include "core/delimiters.h"

namespace velmora {

// --- segment texts -------------------------------------------------------
// The characters before the first element separator, or before the
// terminator of a segment without elements ("PAT~"); empty otherwise.
std::string fncGetSegmentID(std::string_view text, const Delimiters& d);
// The same as a view into text.
std::string_view fncSegmentIDView(std::string_view text, const Delimiters& d);
// Occurrences of a one-character delimiter.
long fncDelimiterCount(std::string_view text, char delimiter);
// Position (1-based) of the n-th occurrence from start (start < 0: from the
// first character); 0 when there are fewer.
long fncGetDelimiterPos(std::string_view text, char delimiter, long start, long occurrence);
// Element n (0: the segment ID), component m (0: the whole element).
std::string fncGetFieldValue(std::string_view text, long element, long component, const Delimiters& d);
// Element n (counted from 1) where the text holds it, without a copy.
std::string_view fncFieldView(std::string_view text, long element, const Delimiters& d);

// --- text ------------------------------------------------------------------
// Codes and IDs compared in place: the few bytes of a segment ID or a code
// are not worth a call to the library's compare. Same order as the texts'.
inline bool sameText(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
// The same against an ID of a table kept as a C string: compared as it is
// walked, without measuring it first.
inline bool sameText(std::string_view a, const char* b) noexcept {
    for (const char c : a) {
        if (*b == '\0' || *b != c) return false;
        ++b;
    }
    return *b == '\0';
}
inline bool textBefore(std::string_view a, std::string_view b) noexcept {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    return a.size() < b.size();
}
// Whether id is one of the blank-separated IDs of list.
bool idListed(std::string_view list, std::string_view id);
std::string trimBlanks(std::string_view s);
std::string fncPadLeft(std::string_view text, long width, char fill);
// 2000A plus 300 gives 2300A; a base shorter than four characters raises 10000.
std::string fncAddSubLoopID(std::string_view base, long increment);
// An X12 number between optional blanks: optional sign, digits with at most
// one decimal point (no exponent, no separators).
bool fncIsNumeric(std::string_view text);

// Whether the text is one or more digits 0-9 and nothing else.
bool allDigits(std::string_view s);

// X12 numbers, whatever the locale: optional sign, digits, at most one ".".
bool isX12Number(std::string_view text);
// The whole number a text begins with (rounded), 0 when it begins with none.
long long leadingNumber(std::string_view text);
// The number after a count written as digits only ("7" gives "8"); empty
// for a text of other characters, none, or more than maxDigits digits.
std::string nextCount(std::string_view digits, size_t maxDigits);

// --- dates and times ---------------------------------------------------------
// MM/DD/YY from a CCYYMMDD number; 0 gives an empty text.
std::string fncFormatDate(long long value);
// The same from the digits as written; a text that is not all digits shows as written.
std::string fncFormatDateText(std::string_view digits);
// H:MM or H:MM:SS; 0 and lengths other than 3 to 6 digits give an empty text.
std::string fncFormatTime(long long value);
// From the digits as written: "0030" gives 0:30, "001530" 0:15:30. Text
// that is not 4 or 6 digits (or 3, 5 as a number) shows as written.
std::string fncFormatTimeText(std::string_view digits);
std::string fncFormatDateByQualifier(std::string_view qualifier, std::string_view value);
std::string fncFormatISADate(std::string_view yymmdd);

// --- growing arrays -----------------------------------------------------------
using StringArray = std::vector<std::string>;
using FlagArray = std::vector<short>;
inline void prcAddStringItem(StringArray& a, std::string item) { a.push_back(std::move(item)); }
inline long fncStringArrayCount(const StringArray& a) { return static_cast<long>(a.size()); }
void prcRemoveStringItem(StringArray& a, const std::string& item);
inline void prcAddIntegerItem(FlagArray& a, short v) { a.push_back(v); }
inline long fncIntegerArrayCount(const FlagArray& a) { return static_cast<long>(a.size()); }
template <class V>
long fncArrayCount(const std::vector<V>& a) { return static_cast<long>(a.size()); }

}  // namespace velmora
