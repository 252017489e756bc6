#pragma once
// The element data-type check that every segment class runs on its elements
// while a file is parsed, the filing of single findings, and the date and time
// tests shared with the transaction validators.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/findings.h"

namespace velmora {

inline constexpr std::string_view kMinLengthNotMet = "Minimum Element Length Not Met";
inline constexpr std::string_view kMaxLengthExceeded = "Maximum Element Length Exceeded";
inline constexpr std::string_view kNotNumericSpaces = "Value Is Not Numeric: Spaces Found";
inline constexpr std::string_view kNotNumeric = "Value Is Not Numeric";
inline constexpr std::string_view kPlusSign = "Plus Sign (+) Should Not Be Used";
inline constexpr std::string_view kDecimalPoint = "Decimal Point (.) Should Not Be Used";
inline constexpr std::string_view kLeadingSpaces = "Leading Spaces Not Allowed";
inline constexpr std::string_view kTrailingSpaces =
    "Trailing Spaces Found That Are Not Used To Meet A Minimum Length Requirement";
inline constexpr std::string_view kInvalidDate = "Invalid Date";
inline constexpr std::string_view kInvalidTime = "Invalid Time";

// Checks one element value against its X12 data type ("R", "ID", "AN", "DT",
// "TM", "B", or "N" with any suffix such as "N0", "N2") and its length limits.
// Answers null when the value is empty or passes; otherwise a new collection
// with one finding per failed test (level Element, type DataSyntax, severity
// DataTypeHigh, source elementName), in the order minimum, maximum, type tests.
// Lengths count neither a minus sign (R and N) nor a decimal point (R and N).
// An unknown data type raises error 10010 (an empty value raises nothing).
std::unique_ptr<colHIPAAErrors> fncElementDataTypeErrors(std::string_view value, std::string_view elementName,
                                                         std::string_view dataType, int32_t minimum,
                                                         int32_t maximum);

// The same check, filing every finding straight into a segment's errors, in
// order. Answers the number of findings added.
long prcCheckElement(colHIPAAErrors& errors, std::string_view value, std::string_view elementName,
                     std::string_view dataType, int32_t minimum, int32_t maximum);

// Files a finding that may be absent: when error is set it is added to errors
// without a key and error is cleared; when it is null nothing happens.
void prcAddError(std::shared_ptr<clsHIPAAError>& error, colHIPAAErrors& errors);
// The same for a finding handed over by value (the result of a check).
void prcAddError(std::shared_ptr<clsHIPAAError>&& error, colHIPAAErrors& errors);

// A CCYYMMDD number as MM/DD/YY (digits 5-6, the last two, digits 3-4);
// the empty text for numbers up to 10,000,000.
std::string fncFormatDateValue(long long number);

// An MM/DD/YY text is a real date (two-digit year: February 29 whenever the
// year's two digits divide by 4). Never raises; empty text gives false.
bool fncIsValidDate(std::string_view mmddyy);

// A CCYYMMDD text of eight digits is a real date, leap years by the full year.
// This is the test for D8 dates and each end of an RD8 range. Never raises.
bool fncIsValidD8(std::string_view ccyymmdd);

// HHMM, HHMMSS, HHMMSSD or HHMMSSDD, all digits, each part in range
// (hour 0-23, minutes and seconds 0-59). Never raises.
bool fncIsValidTime(std::string_view text);

// The CCYYMMDD text a DT element stands for: the value itself, or for the
// six-digit interchange dates ISA09 and TA102 the value with its century
// (19 for years 69 and later, else 20). Empty when longer than eight characters.
std::string fncDateCandidate(std::string_view elementName, std::string_view value);

}  // namespace velmora
