/*
 * Runs single element values through the data type check and compares the findings, in order, with
 * a table of expected texts. The table pairs each value with a type and length limits, and one
 * loop feeds its rows to the check and reduces the result to descriptions. Separate tests cover
 * what a finding carries, the error for an unknown type, filing into a collection that already
 * holds findings, and the date and time helpers taken alone. The last test covers how a finding is
 * handed over to a collection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "validation/element_checks.h"

namespace velmora {
namespace {

using Texts = std::vector<std::string>;

// Takes a pointer because the check answers null when it has nothing to report. Null becomes an
// empty list, so a row that expects {} compares equal without a special case.
Texts descriptions(const colHIPAAErrors* errors) {
    Texts out;
    if (errors)
        for (const auto& e : *errors) out.push_back(e.ErrDescription);
    return out;
}

// The table below copies these strings while it is initialised, so they have to stay above it.
const std::string kMin(kMinLengthNotMet), kMax(kMaxLengthExceeded), kSpaces(kNotNumericSpaces),
    kNaN(kNotNumeric), kPlus(kPlusSign), kPoint(kDecimalPoint), kLead(kLeadingSpaces), kTrail(kTrailingSpaces),
    kDate(kInvalidDate), kTime(kInvalidTime);

struct Case {
    const char* value;
    const char* name;
    const char* type;
    // The two limits are tested independently and need not be in order: "ABC" with 5 and 2 is both
    // too short (3 < 5) and too long (3 > 2).
    int min, max;
    // Order counts. Length findings come before those on content, so "+5" with a maximum of 1
    // gives kMax and then kPlus.
    Texts expected;
};

// Each row: a value, the element it stands for, its type and limits, and the
// findings it must give, in order.
const Case kCases[] = {
    // empty values are never tested, not even the minimum or the type
    {"", "NM103", "AN", 1, 60, {}},
    {"", "XX01", "XX", 1, 60, {}},
    // blanks in numbers
    {"1 2", "QTY02", "N0", 1, 9, {kSpaces}},
    {"1 2", "AMT02", "R", 1, 18, {kSpaces}},
    {"1 2", "QTY02", "N0", 1, 2, {kMax, kSpaces}},
    {" 12", "AMT02", "R", 1, 18, {kSpaces}},
    {"12 ", "QTY02", "N0", 1, 9, {kSpaces}},
    // signs: a plus sign counts toward the length, a minus sign does not
    {"+5", "QTY02", "N0", 1, 9, {kPlus}},
    {"+5", "QTY02", "N0", 1, 1, {kMax, kPlus}},
    {"-5", "QTY02", "N0", 1, 1, {}},
    {"+1.5", "AMT02", "R", 1, 18, {kPlus}},
    {"-", "QTY02", "N0", 1, 9, {kMin, kNaN}},
    {"--5", "QTY02", "N0", 1, 9, {kNaN}},
    {"5-", "AMT02", "R", 1, 18, {kNaN}},
    // decimal points: counted by neither R nor N, reported only for N
    {"12.5", "QTY02", "N0", 1, 3, {kPoint}},
    {"12.5", "AMT02", "R", 1, 3, {}},
    {"1.2.3", "QTY02", "N0", 1, 9, {kNaN, kPoint}},
    {"1.2.3", "AMT02", "R", 1, 9, {kNaN}},
    {"-123.45", "AMT02", "R", 1, 5, {}},
    {"-123.45", "AMT02", "R", 1, 4, {kMax}},
    {"-12345", "AMT02", "N2", 1, 5, {}},
    {"12a", "QTY02", "N0", 1, 9, {kNaN}},
    {"1e5", "AMT02", "R", 1, 9, {kNaN}},
    {"1,000", "AMT02", "R", 1, 9, {kNaN}},
    {"12", "QTY02", "N", 1, 9, {}},
    // codes and strings: leading and trailing blanks
    {"   ", "NM101", "ID", 2, 3, {kLead}},
    {" AB", "NM101", "ID", 1, 3, {kLead}},
    {"AB ", "NM101", "ID", 2, 3, {kTrail}},
    {" A ", "NM101", "ID", 1, 3, {kLead, kTrail}},
    {"AB ", "NM103", "AN", 3, 60, {}},
    {"AB ", "NM103", "AN", 2, 60, {kTrail}},
    {" AB", "NM103", "AN", 1, 60, {}},
    {"ABCDEF", "NM103", "AN", 1, 5, {kMax}},
    {"A", "NM103", "AN", 2, 5, {kMin}},
    {"ABC", "NM103", "AN", 5, 2, {kMin, kMax}},
    // dates: eight digits, leap years by the full year
    {"20071231", "DTP03", "DT", 8, 8, {}},
    {"20000229", "DTP03", "DT", 8, 8, {}},
    {"20010229", "DTP03", "DT", 8, 8, {kDate}},
    {"19000229", "DTP03", "DT", 8, 8, {kDate}},
    {"20240229", "DTP03", "DT", 8, 8, {}},
    {"20071301", "DTP03", "DT", 8, 8, {kDate}},
    {"20070431", "DTP03", "DT", 8, 8, {kDate}},
    {"20070100", "DTP03", "DT", 8, 8, {kDate}},
    {"071231", "DTP03", "DT", 8, 8, {kMin, kDate}},
    {"2007123a", "DTP03", "DT", 8, 8, {kDate}},
    {"99999999", "DTP03", "DT", 8, 8, {kDate}},
    {"200712311", "DTP03", "DT", 8, 8, {kMax, kDate}},
    {"09991231", "DTP03", "DT", 8, 8, {kDate}},
    // interchange dates: six digits, years 69 and later in the 1900s
    {"991231", "ISA09", "DT", 6, 6, {}},
    {"000229", "ISA09", "DT", 6, 6, {}},
    {"000229", "TA102", "DT", 6, 6, {}},
    {"680229", "ISA09", "DT", 6, 6, {}},
    {"690229", "ISA09", "DT", 6, 6, {kDate}},
    {"070230", "TA102", "DT", 6, 6, {kDate}},
    {"0712311", "ISA09", "DT", 6, 6, {kMax, kDate}},
    {"071231", "GS04", "DT", 6, 8, {kDate}},
    // times
    {"2359", "DTP03", "TM", 4, 8, {}},
    {"0000", "DTP03", "TM", 4, 8, {}},
    {"2400", "DTP03", "TM", 4, 8, {kTime}},
    {"2360", "DTP03", "TM", 4, 8, {kTime}},
    {"235959", "DTP03", "TM", 4, 8, {}},
    {"235960", "DTP03", "TM", 4, 8, {kTime}},
    {"2359591", "DTP03", "TM", 4, 8, {}},
    {"23595999", "DTP03", "TM", 4, 8, {}},
    {"23595", "DTP03", "TM", 4, 8, {kTime}},
    {"23:59", "DTP03", "TM", 4, 8, {kTime}},
    {"+123", "DTP03", "TM", 4, 8, {kTime}},
    {"1.23", "DTP03", "TM", 4, 8, {kTime}},
    {"235", "DTP03", "TM", 4, 8, {kMin, kTime}},
    // binary data: lengths only
    {"  x ", "BIN02", "B", 1, 9, {}},
    {"abc", "BIN02", "B", 5, 9, {kMin}},
};

// An empty collection would also compare equal to {}, which is why the count is tested as well
// whenever a collection comes back.
TEST(ElementDataTypeErrors, FindingsInOrder) {
    for (const Case& c : kCases) {
        auto errors = fncElementDataTypeErrors(c.value, c.name, c.type, c.min, c.max);
        // All rows share the same expectations, so the trace is what tells a failing row apart in
        // the output.
        SCOPED_TRACE(std::string(c.type) + " '" + c.value + "' " + std::to_string(c.min) + "-" + std::to_string(c.max));
        EXPECT_EQ(descriptions(errors.get()), c.expected);
        // never an empty collection: no findings is no collection
        if (errors) EXPECT_GT(errors->Count(), 0);
    }
}

// "+5" with limits 1-1 is used because it gives two findings of different kinds: the plus sign
// counts, so the length is 2 against 1, and the sign itself is reported. Both must carry the same
// level, type, severity and source.
TEST(ElementDataTypeErrors, FindingFields) {
    auto errors = fncElementDataTypeErrors("+5", "AK401-1", "N0", 1, 1);
    // Has to stop the test on null, since the next line dereferences the pointer.
    ASSERT_TRUE(errors);
    ASSERT_EQ(errors->Count(), 2);
    for (const auto& e : *errors) {
        EXPECT_EQ(e.ErrLevel, level::Element);
        EXPECT_EQ(e.ErrType, etype::DataSyntax);
        EXPECT_EQ(e.ErrSeverity, severity::DataTypeHigh);
        // The element name comes back unchanged as the source, component suffix included.
        EXPECT_EQ(e.ErrSource, "AK401-1");
    }
}

// Types match whole and by case: "an" and "DTM" are refused although AN and DT are known. The
// value must not be empty here, because an empty value is passed over before its type is looked
// at, as the XX01 row of the table shows.
TEST(ElementDataTypeErrors, UnknownDataTypeRaises10010) {
    for (const char* type : {"XX", "an", "", "DTM"}) {
        try {
            fncElementDataTypeErrors("A", "NM103", type, 1, 9);
            // Reached only when the call returns normally; the loop then still goes on to the
            // other types.
            ADD_FAILURE() << "no error for type '" << type << "'";
        } catch (const VelmoraError& e) {
            EXPECT_EQ(e.number(), err::DataTypeNotFound);
            EXPECT_EQ(e.source(), "mdlHIPAA_FUNCTIONS.fncElementDataTypeErrors");
            EXPECT_EQ(e.description(), std::string("Element Data Type Not Found: <") + type + ">");
        }
    }
}

TEST(ElementDataTypeErrors, CheckElementFilesIntoSegmentErrors) {
    colHIPAAErrors errors;
    // A finding filed beforehand shows that the element's findings are appended after it and that
    // the returned number counts the new ones alone: 2, not 3.
    errors.Add(makeFinding(level::Loop, etype::Syntax, severity::DataTypeHigh, "REF", "Segment Out Of Order"));
    EXPECT_EQ(prcCheckElement(errors, "AB", "REF02", "AN", 1, 30), 0);
    EXPECT_EQ(prcCheckElement(errors, "+5", "QTY02", "N0", 1, 1), 2);
    EXPECT_EQ(descriptions(&errors), (Texts{"Segment Out Of Order", kMax, kPlus}));
    // Items count from 1, so the third is the plus sign finding.
    EXPECT_EQ(errors.Item(3).ErrSource, "QTY02");
}

// Turns a yyyymmdd number into mm/dd/yy text without judging the date. Numbers up to 10,000,000
// give "", and the next one up already gives text, even with month 00. The century is lost:
// 19000229 becomes "02/29/00".
TEST(DateAndTimeHelpers, FormatDateValue) {
    EXPECT_EQ(fncFormatDateValue(0), "");
    EXPECT_EQ(fncFormatDateValue(-20071231), "");
    EXPECT_EQ(fncFormatDateValue(10'000'000), "");
    EXPECT_EQ(fncFormatDateValue(10'000'001), "00/01/00");
    EXPECT_EQ(fncFormatDateValue(20071231), "12/31/07");
    EXPECT_EQ(fncFormatDateValue(19000229), "02/29/00");
}

// The text must be exactly mm/dd/yy. Year 00 counts as a leap year, so a date from 1900 written
// this way passes; telling 1900 from 2000 takes the eight-digit check.
TEST(DateAndTimeHelpers, IsValidDateOnTwoDigitYears) {
    struct { const char* text; bool valid; } cases[] = {
        {"12/31/07", true}, {"02/29/00", true}, {"02/29/04", true}, {"02/29/01", false}, {"02/28/01", true},
        {"13/01/07", false}, {"00/01/07", false}, {"04/31/07", false}, {"04/30/07", true}, {"01/00/07", false},
        {"", false}, {"2/29/00", false}, {"02-29-00", false}, {"ab/cd/ef", false}, {"12/31/2007", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fncIsValidDate(c.text), c.valid) << c.text;
}

// Century years are leap only when divisible by 400: 2000 passes, 1900 and 2100 do not. "-2007123"
// has the right length but a sign in place of a digit, and year 0000 is refused.
TEST(DateAndTimeHelpers, IsValidD8OnFullYears) {
    struct { const char* text; bool valid; } cases[] = {
        {"20000229", true}, {"19000229", false}, {"21000229", false}, {"20240229", true}, {"20230229", false},
        {"20071231", true}, {"20071232", false}, {"2007123", false},  {"200712311", false}, {"", false},
        {"-2007123", false}, {"00000229", false}, {"99991231", true},
    };
    for (const auto& c : cases) EXPECT_EQ(fncIsValidD8(c.text), c.valid) << c.text;
}

// Four, six, seven or eight digits are accepted, five are not. Hours end at 23, minutes and
// seconds at 59; digits after the seconds are free, so "2359591" passes.
TEST(DateAndTimeHelpers, IsValidTime) {
    struct { const char* text; bool valid; } cases[] = {
        {"2359", true},     {"2400", false},    {"0060", false},    {"235960", false}, {"2359591", true},
        {"23595999", true}, {"23595", false},   {"235", false},     {"", false},        {"23:59", false},
        {"-100", false},    {"123456789", false}, {"99999999", false}, {"1200 ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fncIsValidTime(c.text), c.valid) << c.text;
}

// Only ISA09 and TA102, matched by case, get a century, and only with six characters: 69 and up
// take 19, the rest 20. So "690229" becomes 19690229, which is no leap day, while "680229" becomes
// 20680229, which is one.
TEST(DateAndTimeHelpers, InterchangeDatesTakeTheirCentury) {
    EXPECT_EQ(fncDateCandidate("ISA09", "990101"), "19990101");
    EXPECT_EQ(fncDateCandidate("ISA09", "690101"), "19690101");
    EXPECT_EQ(fncDateCandidate("ISA09", "680101"), "20680101");
    EXPECT_EQ(fncDateCandidate("TA102", "000229"), "20000229");
    // The characters are not tested at this stage; the century is put in front of whatever stands
    // there.
    EXPECT_EQ(fncDateCandidate("TA102", "ab0101"), "20ab0101");
    EXPECT_EQ(fncDateCandidate("ISA09", "0001011"), "");
    // Other elements keep a short value as it is, so the date check still sees six digits and
    // rejects them.
    EXPECT_EQ(fncDateCandidate("DTP03", "071231"), "071231");
    EXPECT_EQ(fncDateCandidate("isa09", "990101"), "990101");
    EXPECT_EQ(fncDateCandidate("DTP03", "200712311"), "");
}

TEST(AddError, FilesAndClearsOnlyAPresentFinding) {
    colHIPAAErrors errors;
    std::shared_ptr<clsHIPAAError> none;
    prcAddError(none, errors);
    EXPECT_EQ(errors.Count(), 0);

    auto finding = makeFinding(level::Loop, etype::Syntax, severity::DataTypeHigh, "REF", "Segment Out Of Order");
    // Keeps the address, because the call below empties the caller's pointer. Comparing it
    // afterwards shows that the very same object was filed, not a copy.
    clsHIPAAError* raw = finding.get();
    prcAddError(finding, errors);
    EXPECT_EQ(finding, nullptr);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(&errors.Item(1), raw);

    prcAddError(makeFinding(level::Loop, etype::Syntax, severity::DataTypeHigh, "DTP", "Segment Out Of Order"),
                errors);
    // A null temporary is skipped just as a null variable is, so the count stays at 2.
    prcAddError(std::shared_ptr<clsHIPAAError>{}, errors);
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(2).ErrSource, "DTP");
}

}  // namespace
}  // namespace velmora
