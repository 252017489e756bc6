/*
 * Tests one element value against its data type and length limits and turns each failed test into
 * a finding. An empty value ends the check at once; otherwise the type code becomes a Kind, the
 * length is counted by the rule of that kind, and the type tests add their texts after the length
 * texts. Date and time values go through the same tests that are offered to other callers, and
 * short interchange dates get their century first. Nothing here keeps state between calls;
 * findings go only into collections the caller receives or hands in.
 */
#include "validation/element_checks.h"

#include <algorithm>
#include <vector>

#include "core/errors.h"
#include "core/text.h"

namespace velmora {

namespace {

// Binary has no content test; a value of that kind is checked for length alone.
enum class Kind { Decimal, Whole, Code, String, Date, Time, Binary };

struct DataType {
    std::string_view code;
    Kind kind;
};

// Compared exactly, whole code; any other code beginning with "N" is a whole
// number with implied decimals ("N", "N0", "N2").
constexpr DataType kDataTypes[] = {
    {"R", Kind::Decimal}, {"ID", Kind::Code}, {"AN", Kind::String},
    {"DT", Kind::Date},   {"TM", Kind::Time}, {"B", Kind::Binary},
};

Kind kindOf(std::string_view dataType) {
    for (const auto& t : kDataTypes)
        if (sameText(t.code, dataType)) return t.kind;
    // Reached only after the table has been searched. An empty data type fails this test too and
    // raises the error below.
    if (!dataType.empty() && dataType.front() == 'N') return Kind::Whole;
    throw VelmoraError(err::DataTypeNotFound, "mdlHIPAA_FUNCTIONS.fncElementDataTypeErrors",
                       "Element Data Type Not Found: <" + std::string(dataType) + ">");
}

// The value of a run of digits (at most nine, so it always fits).
int digitsValue(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

// The length limits count neither the sign nor the decimal point of a number.
long countedLength(std::string_view value, Kind kind) {
    if (kind != Kind::Decimal && kind != Kind::Whole) return static_cast<long>(value.size());
    // "-12.50" counts as 4. A plus sign still counts, and is reported separately by typeFindings.
    return static_cast<long>(std::count_if(value.begin(), value.end(), [](char c) { return c != '.' && c != '-'; }));
}

bool isLeapYear(long year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInMonth(int month, bool leap) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The month range is tested first because daysInMonth uses the month as an array index.
bool validDay(int month, int day, bool leap) {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(month, leap);
}

// Needs a non-empty value, since the Code case reads the first character; fncElementDataTypeErrors
// returns before this for an empty one.
void typeFindings(std::string_view value, std::string_view elementName, Kind kind, int32_t minimum,
                  std::vector<std::string_view>& out) {
    auto contains = [&](char c) { return value.find(c) != std::string_view::npos; };
    auto trailingBlanks = [&] {
        size_t kept = value.find_last_not_of(' ');
        long length = kept == std::string_view::npos ? 0 : static_cast<long>(kept + 1);
        // Blanks that pad a value up to its minimum are allowed. "AB" with two blanks is reported
        // at minimum 2, because the kept length 2 already meets it, but not at minimum 4.
        if (length != static_cast<long>(value.size()) && length >= minimum) out.push_back(kTrailingSpaces);
    };
    switch (kind) {
        case Kind::Decimal:
        case Kind::Whole:
            if (contains(' ')) {
                out.push_back(kNotNumericSpaces);
                // Leaves the other numeric tests out, so a value with blanks gets one type finding
                // rather than several.
                break;
            }
            if (!isX12Number(value)) out.push_back(kNotNumeric);
            if (contains('+')) out.push_back(kPlusSign);
            if (kind == Kind::Whole && contains('.')) out.push_back(kDecimalPoint);
            break;
        case Kind::Code:
            if (value.front() == ' ') out.push_back(kLeadingSpaces);
            trailingBlanks();
            break;
        case Kind::String:
            trailingBlanks();
            break;
        case Kind::Date:
            // A candidate that came back empty for being too long fails the eight-character test
            // and so counts as an invalid date.
            if (!fncIsValidD8(fncDateCandidate(elementName, value))) out.push_back(kInvalidDate);
            break;
        case Kind::Time:
            if (!fncIsValidTime(value)) out.push_back(kInvalidTime);
            break;
        case Kind::Binary:
            break;
    }
}

}  // namespace

std::unique_ptr<colHIPAAErrors> fncElementDataTypeErrors(std::string_view value, std::string_view elementName,
                                                         std::string_view dataType, int32_t minimum,
                                                         int32_t maximum) {
    // Must come before kindOf, so that an empty value raises nothing even with an unknown data
    // type.
    if (value.empty()) return nullptr;
    const Kind kind = kindOf(dataType);

    std::vector<std::string_view> texts;
    const long length = countedLength(value, kind);
    if (length < minimum) texts.push_back(kMinLengthNotMet);
    if (length > maximum) texts.push_back(kMaxLengthExceeded);
    typeFindings(value, elementName, kind, minimum, texts);
    if (texts.empty()) return nullptr;

    auto errors = std::make_unique<colHIPAAErrors>();
    for (std::string_view text : texts)
        errors->Add(makeFinding(level::Element, etype::DataSyntax, severity::DataTypeHigh, std::string(elementName),
                                std::string(text)));
    return errors;
}

long prcCheckElement(colHIPAAErrors& errors, std::string_view value, std::string_view elementName,
                     std::string_view dataType, int32_t minimum, int32_t maximum) {
    auto found = fncElementDataTypeErrors(value, elementName, dataType, minimum, maximum);
    if (!found) return 0;
    // The collection counts from 1, so the last index is Count() itself.
    for (long i = 1; i <= found->Count(); ++i) errors.Add(found->pointerAt(i));
    return found->Count();
}

void prcAddError(std::shared_ptr<clsHIPAAError>& error, colHIPAAErrors& errors) {
    if (!error) return;
    errors.Add(error);
    // Empties the caller's pointer, so a variable used again for the next check cannot file the
    // same finding twice.
    error.reset();
}

void prcAddError(std::shared_ptr<clsHIPAAError>&& error, colHIPAAErrors& errors) {
    std::shared_ptr<clsHIPAAError> held = std::move(error);
    // The named variable selects the overload above, which does the null test and the filing.
    prcAddError(held, errors);
}

std::string fncFormatDateValue(long long number) {
    // Above this limit the number has at least eight digits, which the cuts below rely on:
    // 20240315 gives "03/15/24".
    if (number <= 10'000'000) return {};
    std::string d = std::to_string(number);
    return d.substr(4, 2) + "/" + d.substr(d.size() - 2) + "/" + d.substr(2, 2);
}

bool fncIsValidDate(std::string_view t) {
    if (t.size() != 8 || t[2] != '/' || t[5] != '/') return false;
    std::string_view mm = t.substr(0, 2), dd = t.substr(3, 2), yy = t.substr(6, 2);
    if (!allDigits(mm) || !allDigits(dd) || !allDigits(yy)) return false;
    // Only the year's last two digits are known here: 00 counts as a leap year.
    return validDay(digitsValue(mm), digitsValue(dd), digitsValue(yy) % 4 == 0);
}

bool fncIsValidD8(std::string_view t) {
    if (t.size() != 8 || !allDigits(t)) return false;
    const int year = digitsValue(t.substr(0, 4));
    if (year < 1000) return false;  // not a CCYY year (the number stays below 10,000,001)
    return validDay(digitsValue(t.substr(4, 2)), digitsValue(t.substr(6, 2)), isLeapYear(year));
}

bool fncIsValidTime(std::string_view t) {
    if (!allDigits(t)) return false;
    switch (t.size()) {
        case 4: case 6: case 7: case 8: break;
        default: return false;
    }
    if (digitsValue(t.substr(0, 2)) > 23 || digitsValue(t.substr(2, 2)) > 59) return false;
    if (t.size() >= 6 && digitsValue(t.substr(4, 2)) > 59) return false;
    return true;  // tenths (0-9) and hundredths (00-99) are always in range
}

std::string fncDateCandidate(std::string_view elementName, std::string_view value) {
    std::string candidate;
    if (elementName == "ISA09" || elementName == "TA102") {
        // "690101" becomes "19690101" and "240315" becomes "20240315". A value that already has
        // eight characters grows to ten and is cleared below.
        candidate = (leadingNumber(value.substr(0, 2)) >= 69 ? "19" : "20") + std::string(value);
    } else {
        candidate = std::string(value);
    }
    if (candidate.size() > 8) candidate.clear();
    return candidate;
}

}  // namespace velmora
