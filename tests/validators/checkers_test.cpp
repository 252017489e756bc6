// The shared composite checks, each against a table of cases: what it raises,
// in which order, with which grades and on which segment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/envelope/segHL.h"
#include "segments/inquiry/segAAA.h"
#include "segments/remittance/segCAS.h"
#include "validators/checkers.h"

namespace velmora {
namespace {

// Records every finding as "source|text|L/T/S".
class vldProbe : public TransactionValidator {
public:
    // No test here calls this; the checks are run directly, and the probe is just the validator
    // they report through.
    bool fncValidate() override { return true; }
    // Holds the findings in the order raised and grows for as long as the probe lives. Table tests
    // therefore build a new probe for each case; a test that keeps one must expect the earlier
    // findings too, or clear the list.
    std::vector<std::string> seen;
    vldProbe() {
        // The handler keeps a pointer to this probe, so the probe has to stay where it was
        // constructed; a copy of the handler would still fill this object's list.
        onERROR = [this](const std::shared_ptr<clsHIPAAError>& e) {
            // The three numbers come out in the order in which a grade is written in braces, so a
            // check given {0, 2, 1} is expected here as "0/2/1".
            seen.push_back(e->ErrSource + "|" + e->ErrDescription + "|" + std::to_string(e->ErrLevel) + "/" +
                           std::to_string(e->ErrType) + "/" + std::to_string(e->ErrSeverity));
        };
    }
};

using Seen = std::vector<std::string>;

// Takes the communication elements as one flat list, qualifier and number in turn, starting at
// PER03. A shorter list leaves the later elements unset, and an empty string stands for an element
// left out in the middle.
std::unique_ptr<segPER> makePER(const std::vector<std::string>& pairs) {
    auto per = std::make_unique<segPER>();
    per->PER01 = "IC";
    // Pair and part both count from 1: index 0 is pair 1 part 1 (PER03), index 3 is pair 2 part 2
    // (PER06), index 4 is pair 3 part 1 (PER07).
    for (size_t i = 0; i < pairs.size(); ++i)
        per->PER_CommNbr(static_cast<int>(i / 2) + 1, static_cast<int>(i % 2) + 1, pairs[i]);
    return per;
}

// EX is the one code missing here and present in kLater, so the same qualifier fails as PER03 and
// passes as PER05.
constexpr std::string_view kFirst[] = {"ED", "EM", "FX", "TE"};
constexpr std::string_view kLater[] = {"ED", "EM", "EX", "FX", "TE"};

// Runs the passing calls first, then the failing ones, and compares the whole list at the end. Two
// calls in the second group are meant to stay silent, so ten calls leave eight findings.
TEST(Checkers, SingleElements) {
    // Any segment serves here: the element name and the value are passed as arguments, which is
    // why EQ01 and DMG02 can be reported while a DTP is in use.
    segDTP on;
    vldProbe v;
    Checks c(v, on);
    fncCheckRequired(c, on, "DTP01", "472");
    fncCheckNotUsed(c, on, "DTP04", "");
    fncCheckCode(c, on, "EQ01", "30", CodeSet::ServiceType);
    fncCheckD8(c, on, "DTP03", "");  // optional date
    // 2024 is a leap year, so February 29 exists; the same day in 2023 is the failing case below.
    fncCheckD8(c, on, "DTP03", "20240229");
    // Has to stand before the failing calls, because a finding turns ok() false.
    EXPECT_TRUE(c.ok());
    fncCheckRequired(c, on, "DTP01", "");
    // A grade passed last replaces the default. Without one, a missing field comes out as 0/2/1, a
    // field not used as 0/2/2 and an invalid code or date as 0/0/1.
    fncCheckRequired(c, on, "DTP02", "", {0, 2, 0});
    fncCheckNotUsed(c, on, "DTP04", "X");
    fncCheckNotUsed(c, on, "DTP05", "X", {0, 2, 1});
    fncCheckCode(c, on, "EQ01", "29", CodeSet::ServiceType);
    // With false as the first option an empty code raises nothing; the single EQ01 finding
    // expected below belongs to the "29" above.
    fncCheckCode(c, on, "EQ01", "", CodeSet::ServiceType, {false});
    fncCheckCode(c, on, "DTP02", "D8", {"D8", "RD8"});
    fncCheckD8(c, on, "DTP03", "20230229");
    // Both the text and the grade are replaced here, so a bad date reads "Invalid Date Value" at
    // 0/2/1 instead of "Invalid Date" at 0/0/1.
    fncCheckD8(c, on, "DTP03", "2024", {kInvalidDateValue, {0, 2, 1}});
    // The required option turns the empty date, which passed above, into a missing field.
    fncCheckD8(c, on, "DMG02", "", {.required = true});
    // The extra parentheses are needed: the preprocessor would otherwise split the braced list at
    // its commas into several macro arguments.
    EXPECT_EQ(v.seen, (Seen{"DTP01|Required Field Missing|0/2/1", "DTP02|Required Field Missing|0/2/0",
                            "DTP04|Field Not Used|0/2/2", "DTP05|Field Not Used|0/2/1", "EQ01|Invalid Value|0/0/1",
                            "DTP03|Invalid Date|0/0/1", "DTP03|Invalid Date Value|0/2/1",
                            "DMG02|Required Field Missing|0/2/1"}));
}

// An entirely empty PER is graded differently from one whose first pair alone is empty: PER04 is
// missing at 0/2/1 in the former and at 0/2/2 in the latter, where pair 2 is still checked. An
// empty pair between filled ones raises nothing itself, and the pair after it is checked as usual.
TEST(Checkers, PERPairs) {
    const PERRules plain{.firstQualifiers = kFirst, .laterQualifiers = kLater};
    PERRules phone = plain;
    // The digits rule depends on the qualifier: "555-1234" under TE is reported because of its
    // hyphen, while "a@b" under EM passes.
    phone.phoneDigits = true;
    PERRules quiet = plain;
    // With this off, a PER without any pair raises nothing instead of the two missing-field
    // findings.
    quiet.noPairRow = false;
    PERRules besides = plain;
    // Covers a number standing without its qualifier: {"", "1"} must give a single finding, PER03
    // missing, and none for PER04.
    besides.numberOnlyBesideQualifier = true;
    besides.qualifierInvalid = {0, 2, 1};
    struct Case {
        const char* what;
        std::vector<std::string> pairs;
        // A reference to one of the rule sets above, so these have to be complete before the table
        // is used and must outlive it.
        const PERRules& rules;
        Seen expected;
    } cases[] = {
        {"one good pair", {"TE", "5551234"}, plain, {}},
        {"no pair", {}, plain, {"PER03|Required Field Missing|0/2/1", "PER04|Required Field Missing|0/2/1"}},
        {"no pair, row off", {}, quiet, {}},
        {"EX first", {"EX", "1"}, plain, {"PER03|Invalid Value|0/0/1"}},
        {"EX later", {"TE", "1", "EX", "12"}, plain, {}},
        {"number missing", {"TE", ""}, plain, {"PER04|Required Field Missing|0/2/2"}},
        {"only the second pair: pair 1 missing, pair 2 still checked",
         {"", "", "XX", "1"},
         plain,
         {"PER03|Required Field Missing|0/2/1", "PER04|Required Field Missing|0/2/2", "PER05|Invalid Value|0/0/1"}},
        {"a gap before the third pair", {"TE", "1", "", "", "ZZ", ""}, plain,
         {"PER07|Invalid Value|0/0/1", "PER08|Required Field Missing|0/2/2"}},
        {"phone with a hyphen", {"TE", "555-1234"}, phone, {"PER04|Phone Number Should Be Numbers Only|0/2/3"}},
        {"email is not a phone", {"EM", "a@b"}, phone, {}},
        {"number beside an empty qualifier", {"", "1"}, besides, {"PER03|Required Field Missing|0/2/1"}},
        {"invalid grade as given", {"XX", "1"}, besides, {"PER03|Invalid Value|0/2/1"}},
    };
    for (const auto& c : cases) {
        auto held = makePER(c.pairs);
        segPER& per = *held;
        vldProbe v;
        Checks checks(v, per);
        fncCheckPERPairs(checks, per, c.rules);
        // Compares the complete list, so a surplus finding or a changed order fails as much as a
        // missing one.
        EXPECT_EQ(v.seen, c.expected) << c.what;
        EXPECT_EQ(checks.ok(), c.expected.empty()) << c.what;
        // Each finding must also be stored on the PER itself, not just be passed to the handler;
        // no other segment is given here to take it.
        EXPECT_EQ(per.HIPAAErrors.Count(), static_cast<long>(c.expected.size())) << c.what;
    }
}

// Shows that the optional last argument moves the findings about a pair to another segment, but
// not those raised when there is no pair at all.
TEST(Checkers, PERPairFindingsGoWhereTold) {
    auto held = makePER({"TE", ""});
    segPER& per = *held;
    segNM1 nm1;
    vldProbe v;
    Checks c(v, per);
    // The PER has a qualifier without a number, which gives one finding. It must land on the NM1
    // and leave the PER's own list empty.
    fncCheckPERPairs(c, per, {.firstQualifiers = kFirst, .laterQualifiers = kLater}, &nm1);
    EXPECT_EQ(nm1.HIPAAErrors.Count(), 1);
    EXPECT_EQ(per.HIPAAErrors.Count(), 0);
    // A second PER, so that its count starts at zero and shows the findings of the empty case
    // alone.
    auto heldEmpty = makePER({});
    segPER& empty = *heldEmpty;
    fncCheckPERPairs(c, empty, {.firstQualifiers = kFirst, .laterQualifiers = kLater}, &nm1);
    EXPECT_EQ(empty.HIPAAErrors.Count(), 2);  // the no-pair row stays on the PER
}

// The length is tested after leaving out the hyphen: "12-3456789" has ten characters and passes as
// nine. A blank does count, so "12 3456789" fails. An empty identifier raises nothing, and neither
// does a qualifier outside the given list.
TEST(Checkers, NineCharacterIdentifier) {
    // A list without FI: the ten-digit number that fails under kTaxIdQualifiers passes with this
    // one.
    constexpr std::string_view k24[] = {"24"};
    struct Case {
        std::string nm108, nm109;
        std::span<const std::string_view> qualifiers;
        // Just the end of the message; the beginning depends on the qualifier, "Employer's ID Nbr"
        // for 24 and "Federal Taxpayer's ID Nbr" for FI.
        std::string_view ending;
        Seen expected;
    } cases[] = {
        {"24", "12-3456789", kTaxIdQualifiers, kAppearsInvalid, {}},
        {"24", "12345678", kTaxIdQualifiers, kAppearsInvalid, {"NM109|Employer's ID Nbr appears to be invalid|0/2/3"}},
        {"FI", "1234567890", kTaxIdQualifiers, kDoesNotAppearValid,
         {"NM109|Federal Taxpayer's ID Nbr does not appear to be valid|0/2/3"}},
        {"FI", "1234567890", k24, kAppearsInvalid, {}},
        {"24", "", kTaxIdQualifiers, kAppearsInvalid, {}},
        {"XX", "1", kTaxIdQualifiers, kAppearsInvalid, {}},
        {"24", "ABCDEFGHI", kTaxIdQualifiers, kAppearsInvalid, {}},  // characters are not tested
        {"24", "12 3456789", kTaxIdQualifiers, kAppearsInvalid, {"NM109|Employer's ID Nbr appears to be invalid|0/2/3"}},
        {"24 ", "12345678", kTaxIdQualifiers, kAppearsInvalid, {}},  // a qualifier with a blank is not "24"
    };
    for (const auto& c : cases) {
        segNM1 nm1;
        vldProbe v;
        Checks checks(v, nm1);
        // The qualifier and the identifier are passed as values; the NM1 itself stays unfilled.
        fncCheckNineCharID(checks, nm1, c.nm108, c.nm109, c.qualifiers, c.ending);
        EXPECT_EQ(v.seen, c.expected) << c.nm108 << " " << c.nm109;
    }
}

// An invalid code is graded 0/2/1 here, like a missing one, and not 0/0/1 as in the plain code
// check. Codes are matched by case, so "y" is refused where "Y" passes.
TEST(Checkers, AAA) {
    constexpr std::string_view k03[] = {"04", "41", "42", "79"};
    constexpr std::string_view k04[] = {"C", "N", "P", "Y"};
    const AAARules rules{.aaa03 = k03, .aaa04 = k04};
    AAARules optional03 = rules;
    // Makes an empty AAA03 acceptable, while AAA01 and AAA04 in that case are still filled with
    // listed codes.
    optional03.aaa03Required = false;
    struct Case {
        std::string a01, a03, a04;
        const AAARules& rules;
        Seen expected;
    } cases[] = {
        {"Y", "42", "C", rules, {}},
        {"", "", "", rules,
         {"AAA01|Required Field Missing|0/2/1", "AAA03|Required Field Missing|0/2/1",
          "AAA04|Required Field Missing|0/2/1"}},
        {"y", "43", "X", rules, {"AAA01|Invalid Value|0/2/1", "AAA03|Invalid Value|0/2/1", "AAA04|Invalid Value|0/2/1"}},
        {"N", "", "N", optional03, {}},
    };
    for (const auto& c : cases) {
        segAAA aaa;
        aaa.AAA01 = c.a01, aaa.AAA03 = c.a03, aaa.AAA04 = c.a04;
        vldProbe v;
        Checks checks(v, aaa);
        fncCheckAAA(checks, aaa, c.rules);
        EXPECT_EQ(v.seen, c.expected) << c.a01 << "/" << c.a03 << "/" << c.a04;
    }
}

// The date is judged by the format given in DTP02. If that format is refused, a filled DTP03 is
// not judged as well: "TM" with "1230" gives the DTP02 finding alone. Values are taken exactly as
// they stand, so a leading blank, or blanks around the hyphen of a range, make them invalid.
TEST(Checkers, DTPDates) {
    const DTPRules common{};
    // Narrows the accepted formats to the range, so D8 is refused even with a good date.
    DTPRules rd8Only{.formats = kRD8};
    // Replaces source, text and grade of the bad-date finding and turns the order round: for "X"
    // with an empty date, DTP03 is reported before DTP02.
    DTPRules valueText{.badD8 = {"DTP03", kInvalidDateValue, {0, 2, 1}}, .datesFirst = true};
    struct Case {
        std::string format, date;
        const DTPRules& rules;
        Seen expected;
    } cases[] = {
        {"D8", "20240229", common, {}},
        {"RD8", "20240101-20240131", common, {}},
        {"D8", "20230229", common, {"DTP03|Invalid Date|0/0/1"}},
        {"D8", "990101", common, {"DTP03|Invalid Date|0/0/1"}},
        {"D8", "2024010", common, {"DTP03|Invalid Date|0/0/1"}},
        {"D8", "20240101000000000000", common, {"DTP03|Invalid Date|0/0/1"}},
        {"D8", " 20240101", common, {"DTP03|Invalid Date|0/0/1"}},
        {"RD8", "20240101 - 20240131", common, {"DTP03|Invalid Date Range|0/0/1"}},
        {"D8 ", "20240101", common, {"DTP02|Invalid Value|0/0/1"}},
        {"RD8", "20240101-2024013", common, {"DTP03|Invalid Date Range|0/0/1"}},
        {"RD8", "20240101", common, {"DTP03|Invalid Date Range|0/0/1"}},
        {"", "", common, {"DTP02|Required Field Missing|0/2/1", "DTP03|Required Field Missing|0/2/1"}},
        {"TM", "1230", common, {"DTP02|Invalid Value|0/0/1"}},
        {"D8", "20240101", rd8Only, {"DTP02|Invalid Value|0/0/1"}},
        {"D8", "2024", valueText, {"DTP03|Invalid Date Value|0/2/1"}},
        {"X", "", valueText, {"DTP03|Required Field Missing|0/2/1", "DTP02|Invalid Value|0/0/1"}},
    };
    for (const auto& c : cases) {
        segDTP dtp;
        dtp.DTP01 = "472", dtp.DTP02 = c.format, dtp.DTP03 = c.date;
        vldProbe v;
        Checks checks(v, dtp);
        fncCheckDTP(checks, dtp, c.rules);
        EXPECT_EQ(v.seen, c.expected) << c.format << " " << c.date;
    }
}

// Unlike the DTP check, this one accepts D8 but not RD8, and a wrong format does not keep the date
// from being checked: "D9" with "19801301" raises both findings, the second for month 13.
TEST(Checkers, DMGBirthDate) {
    // By default the two elements depend on each other: both empty passes, but either one alone
    // makes the other a missing field.
    const DMGRules conditional{};
    // Here both elements are demanded even when neither is present, and the two invalid findings
    // carry their own grades and text.
    const DMGRules required{.required = true, .formatInvalid = {0, 2, 1}, .badDateText = kInvalidDateValue,
                            .badDate = {0, 2, 1}};
    struct Case {
        std::string d1, d2;
        const DMGRules& rules;
        Seen expected;
    } cases[] = {
        {"D8", "19800101", conditional, {}},
        {"", "", conditional, {}},
        {"D8", "", conditional, {"DMG02|Required Field Missing|0/2/1"}},
        {"D8", "800101", conditional, {"DMG02|Invalid Date|0/0/1"}},
        {"", "19800101", conditional, {"DMG01|Required Field Missing|0/2/1"}},
        {"RD8", "19800101", conditional, {"DMG01|Invalid Value|0/0/1"}},
        {"", "", required, {"DMG01|Required Field Missing|0/2/1", "DMG02|Required Field Missing|0/2/1"}},
        {"D9", "19801301", required, {"DMG01|Invalid Value|0/2/1", "DMG02|Invalid Date Value|0/2/1"}},
        {"D8", "123456789012345678901", required, {"DMG02|Invalid Date Value|0/2/1"}},
        {"D8", "1980 0101", conditional, {"DMG02|Invalid Date|0/0/1"}},
    };
    for (const auto& c : cases) {
        segDMG dmg;
        dmg.DMG01 = c.d1, dmg.DMG02 = c.d2;
        vldProbe v;
        Checks checks(v, dmg);
        fncCheckDMGDate(checks, dmg, dmg, c.rules);
        EXPECT_EQ(v.seen, c.expected) << c.d1 << " " << c.d2;
    }
}

// A count equal to the limit passes, 0 against 0 included; the finding starts at one above.
TEST(Checkers, RepeatCounts) {
    segHL hl;
    struct Case {
        long count;
        // Filled by position: the limit, an optional name appended to the message, the grade, and
        // a flag for the total wording. {3, {}, {1, 2, 1}, true} with count 4 gives "(3) ... Count
        // = 4".
        RepeatLimit limit;
        Seen expected;
    } cases[] = {
        {1, {1}, {}},
        {2, {1}, {"NM1|Segment Repeat Count Exceeded|1/2/1"}},
        {9, {1, "Subscriber Name", {2, 2, 1}}, {"NM1|Segment Repeat Count Exceeded: Subscriber Name|2/2/1"}},
        {4, {3, {}, {1, 2, 1}, true}, {"NM1|Total Segment Repeat Count (3) Exceeded for this Loop: Count = 4|1/2/1"}},
        {0, {0}, {}},
    };
    for (const auto& c : cases) {
        vldProbe v;
        Checks checks(v, hl);
        fncCheckRepeat(checks, hl, "NM1", c.count, c.limit);
        EXPECT_EQ(v.seen, c.expected) << c.count;
    }
}

TEST(Checkers, REFTables) {
    // Static storage is required: kKinds is constexpr and refers to these arrays, and the address
    // of an automatic variable is not a constant expression.
    static constexpr std::string_view kOther[] = {"1L", "G1"};
    static constexpr std::string_view kRendering[] = {"1A", "1B"};
    // The limit applies to a kind as a whole, not to each of its codes: one 1L and one G1 make two
    // of the first kind and exceed its limit of 1.
    static constexpr RefKind kKinds[] = {{kOther, "Other Claim Related Identification", 1},
                                  {kRendering, "Rendering Provider Identification", 1}};
    // The total covers all REFs together. In the case with three of them the limit of 2 is
    // exceeded, and that finding comes before those on the single REFs.
    const RefRules rules{.kinds = kKinds, .total = {2, "Reference Identification"}};
    RefRules open = rules;
    // Codes outside the table then pass as REF01, yet they still count toward the total: XX, YY,
    // ZZ and 1A make four against three.
    open.othersAllowed = true;
    open.total = {3, {}, {1, 2, 1}, true};
    struct Case {
        std::vector<std::pair<std::string, std::string>> refs;
        const RefRules& rules;
        Seen expected;
    } cases[] = {
        {{{"1L", "A"}, {"1A", "B"}}, rules, {}},
        {{{"1L", "A"}, {"G1", "B"}},
         rules,
         {"REF|Segment Repeat Count Exceeded: Other Claim Related Identification|2/2/1"}},
        {{{"XX", ""}, {"", "B"}, {"1B", "C"}},
         rules,
         {"REF|Segment Repeat Count Exceeded: Reference Identification|1/2/1", "REF01|Invalid Value|0/2/1",
          "REF02|Required Field Missing|0/2/1", "REF01|Required Field Missing|0/2/1"}},
        {{{"XX", "1"}, {"YY", "2"}, {"ZZ", "3"}, {"1A", "4"}},
         open,
         {"REF|Total Segment Repeat Count (3) Exceeded for this Loop: Count = 4|1/2/1"}},
    };
    for (const auto& c : cases) {
        segHL owner;
        colREF refs;
        for (const auto& [r1, r2] : c.refs) {
            auto ref = std::make_unique<segREF>();
            ref->REF01 = r1, ref->REF02 = r2;
            // The collection takes over the REF, so the pointer must not be used after this.
            refs.Add(std::move(ref));
        }
        vldProbe v;
        Checks checks(v, owner);
        fncCheckREFs(checks, owner, refs, c.rules);
        EXPECT_EQ(v.seen, c.expected) << c.refs.size();
        // Repeat findings belong to the owner, findings on single elements do not. The bar in
        // "REF|" separates them, since "REF01|" does not begin with it.
        long onOwner = 0;
        for (const auto& s : c.expected) onOwner += s.rfind("REF|", 0) == 0;
        EXPECT_EQ(owner.HIPAAErrors.Count(), onOwner);
    }
}

TEST(Checkers, TallyOfKinds) {
    // Twenty kinds, longer than the counts kept without allocating; the
    // last one shares its code with the first, which counts it.
    static constexpr std::string_view kCodes[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9",
                                                  "B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "A0"};
    static constexpr std::string_view kNames[] = {"K0", "K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9",
                                                  "L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"};
    std::vector<RefKind> kinds;
    // Each kind views a single entry of kCodes, so the codes must outlive the kinds. Code, name
    // and index run in step: index 17 is B7 and L7.
    for (size_t k = 0; k < std::size(kCodes); ++k) kinds.push_back({std::span(kCodes + k, 1), kNames[k], 1});
    segHL owner;
    vldProbe v;
    Checks checks(v, owner);
    Tally tally(kinds);
    // Leaves A0 at 2, B8 at 3 and B7 at 1; "ZZ" and the empty code match no kind.
    for (std::string_view code : {"A0", "A0", "B8", "B8", "B8", "B7", "ZZ", ""}) tally.count(code);
    EXPECT_FALSE(tally.count("ZZ"));
    // This call is itself counted. It brings B7 to 2, above its limit of 1, and that is why L7 is
    // reported below.
    EXPECT_TRUE(tally.count("B7"));
    EXPECT_EQ(tally.size(), 20u);
    EXPECT_EQ(tally.counted(0), 2);
    EXPECT_EQ(tally.counted(18), 3);
    EXPECT_EQ(tally.counted(19), 0);
    // An index past the last kind gives 0.
    EXPECT_EQ(tally.counted(20), 0);
    // The range includes 1 and stops before 18. K0 at index 0 and L8 at index 18 are both over
    // their limits but lie outside it, which leaves L7.
    tally.raiseExceeded(checks, owner, {2, 2, 1}, "NM1", 1, 18);
    EXPECT_EQ(v.seen, Seen{"NM1|Segment Repeat Count Exceeded: L7|2/2/1"});
    v.seen.clear();
    // Without a grade and range, all kinds are looked at and 1/2/1 is used. L7 appears a second
    // time because raising findings does not reset the counts.
    tally.raiseExceeded(checks, owner, "NM1");
    EXPECT_EQ(v.seen, (Seen{"NM1|Segment Repeat Count Exceeded: K0|1/2/1", "NM1|Segment Repeat Count Exceeded: L7|1/2/1",
                            "NM1|Segment Repeat Count Exceeded: L8|1/2/1"}));
}

TEST(Checkers, HLRows) {
    // At the top level HL02 must be empty. By default a wrong HL03 also holds back the HL04 row:
    // HL04 "1" without a child is reported under "20", but under "21" the HL03 finding stands
    // alone. An empty HL01 is reported even so.
    const HLRules top{.levelCode = "20", .topLevel = true};
    // Below the top level HL02 is required, and HL04 has to be one of the listed codes; "2" is
    // refused even though HL03 is right.
    const HLRules subscriber{.levelCode = "22", .hl04Codes = kHL04ZeroOrOne};
    const HLRules wrongText{.levelCode = "23", .hl04Codes = kHL04Zero, .wrongHL03Text = kInvalidValue};
    // Lifts the dependence on HL03, so a wrong or missing level code no longer hides the HL04
    // finding, and no child is demanded.
    const HLRules inquiry{.levelCode = "20", .topLevel = true, .childNeeded = false, .wrongHL03Text = kInvalidValue,
                          .wrongHL03 = {0, 0, 1}, .required = {0, 2, 1}, .hl04Invalid = {0, 0, 1},
                          .onlyWithRightHL03 = false, .hl03First = false};
    struct Case {
        std::string hl01, hl02, hl03, hl04;
        bool child;
        const HLRules& rules;
        Seen expected;
    } cases[] = {
        {"1", "", "20", "1", true, top, {}},
        {"1", "3", "20", "1", false, top, {"HL02|Field Not Used|0/2/2", "HL04|Child HL Levels Not Found|0/2/0"}},
        {"", "", "", "", false, top, {"HL01|Required Field Missing|0/2/0", "HL03|Required Field Missing|0/2/0"}},
        {"1", "", "21", "1", false, top, {"HL03|Invalid Value: HL Link Not Found|0/0/0"}},
        {"2", "", "22", "", false, subscriber,
         {"HL02|Required Field Missing|0/2/0", "HL04|Required Field Missing|0/2/0"}},
        {"2", "1", "22", "2", false, subscriber, {"HL04|Invalid Value|0/0/0"}},
        {"2", "1", "22", "0", false, subscriber, {}},
        {"3", "2", "22", "0", false, wrongText, {"HL03|Invalid Value|0/0/0"}},
        // every row whatever HL03, in element order, with the grades of an eligibility inquiry
        {"", "5", "21", "2", false, inquiry,
         {"HL01|Required Field Missing|0/2/1", "HL02|Field Not Used|0/2/2", "HL03|Invalid Value|0/0/1",
          "HL04|Invalid Value|0/0/1"}},
        {"1", "", "", "", false, inquiry,
         {"HL03|Required Field Missing|0/2/1", "HL04|Required Field Missing|0/2/1"}},
    };
    for (const auto& c : cases) {
        segHL hl;
        hl.HL01 = c.hl01, hl.HL02 = c.hl02, hl.HL03 = c.hl03, hl.HL04 = c.hl04;
        // An empty child HL is enough for HL04 "1" to pass.
        if (c.child) hl.HierarchicalLevels.Add(std::make_unique<segHL>());
        vldProbe v;
        Checks checks(v, hl);
        fncCheckHL(checks, hl, c.rules);
        EXPECT_EQ(v.seen, c.expected) << c.hl01 << "*" << c.hl02 << "*" << c.hl03 << "*" << c.hl04;
    }
}

TEST(Checkers, Addresses) {
    segN3 n3;
    segN4 n4;
    // N402 is left empty on purpose, and N405 and N406 are filled although they are not used, so
    // one call raises three findings.
    n4.N401 = "TOWN", n4.N403 = "12345", n4.N405 = "CY", n4.N406 = "X";
    vldProbe v;
    // Built on the N3, yet the N4 findings are stored on the N4: the segment passed to each check
    // decides.
    Checks c(v, n3);
    fncCheckStreet(c, n3);
    fncCheckCityStateZip(c, n4);
    // With these arguments the second run repeats N402 at the new grade but raises nothing for
    // N405 and N406.
    fncCheckCityStateZip(c, n4, true, {0, 2, 0});
    n3.N301 = "1 MAIN ST";
    // Now that N301 is filled this adds no finding, so the N3 keeps the one from its first check.
    fncCheckStreet(c, n3);
    EXPECT_EQ(v.seen, (Seen{"N301|Required Field Missing|0/2/1", "N402|Required Field Missing|0/2/1",
                            "N405|Field Not Used|0/2/2", "N406|Field Not Used|0/2/2",
                            "N402|Required Field Missing|0/2/0"}));
    EXPECT_EQ(n3.HIPAAErrors.Count(), 1);
    EXPECT_EQ(n4.HIPAAErrors.Count(), 4);
}

// After the group code come triplets of reason, amount and quantity. In the first, a reason needs
// an amount or a quantity, so {"PR", "1", "", "2"} passes with the quantity alone. In a later
// triplet, an amount or quantity without a reason is reported.
TEST(Checkers, CASAdjustments) {
    struct Case {
        std::vector<std::string> elements;  // CAS01, CAS02, ...
        Seen expected;
    } cases[] = {
        {{"CO", "45", "10"}, {}},
        {{"PR", "1", "", "2"}, {}},
        {{"CO"}, {"CAS02|Required Field Missing|0/2/1", "CAS03|Required Field Missing|0/2/1"}},
        {{"", "45", "10"}, {"CAS01|Required Field Missing|0/2/1"}},
        {{"XX", "45", "10"}, {"CAS01|Invalid Value|0/0/1"}},
        {{"CO", "45"}, {"CAS03/CAS04|Required Field Missing: At least one is required if CAS02 is present|0/2/1"}},
        {{"CO", "ZZZ", "10"}, {"CAS02|Invalid Value|0/0/1"}},
        // an empty triplet before a filled one passes; the filled one lacks its reason
        {{"CO", "45", "10", "", "", "", "", "", "5"},
         {"CAS08|Required Field Missing: CAS08 is required if CAS09 or CAS10 is present|0/2/1"}},
        {{"OA", "45", "1", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "3"},
         {"CAS17|Required Field Missing: CAS17 is required if CAS18 or CAS19 is present|0/2/1"}},
    };
    for (const auto& c : cases) {
        std::string text = "CAS";
        for (const auto& e : c.elements) text += "*" + e;
        segCAS cas;
        // In element order, so index i is CAS element i + 1: the "5" at index 8 becomes CAS09, and
        // its missing reason is reported as CAS08. A case may list at most nineteen values, as the
        // loop below does not check against the end of this array.
        ElementText* fields[] = {&cas.CAS01, &cas.CAS02, &cas.CAS03, &cas.CAS04, &cas.CAS05, &cas.CAS06, &cas.CAS07,
                                 &cas.CAS08, &cas.CAS09, &cas.CAS10, &cas.CAS11, &cas.CAS12, &cas.CAS13, &cas.CAS14,
                                 &cas.CAS15, &cas.CAS16, &cas.CAS17, &cas.CAS18, &cas.CAS19};
        for (size_t i = 0; i < c.elements.size(); ++i) *fields[i] = c.elements[i];
        vldProbe v;
        Checks checks(v, cas);
        fncCheckCAS(checks, cas);
        EXPECT_EQ(v.seen, c.expected) << text;
    }
}

// The length of five is demanded under the qualifier HC alone; "1" passes under IV or with no
// qualifier. An empty code raises nothing, so its absence is not reported by this check.
TEST(Checkers, ProcedureCodeLength) {
    struct Case {
        std::string qualifier, code;
        Seen expected;
    } cases[] = {
        {"HC", "99213", {}},
        {"HC", "9921", {"SV101-2|Code length not valid for CPT and/or HCPCS code.|0/3/0"}},
        {"HC", "992130", {"SV101-2|Code length not valid for CPT and/or HCPCS code.|0/3/0"}},
        {"HC", "", {}},
        {"IV", "1", {}},
        {"", "1", {}},
    };
    for (const auto& c : cases) {
        segDTP on;
        vldProbe v;
        Checks checks(v, on);
        // The source is the name passed in, here a component of an element, and need not belong to
        // the segment used.
        fncCheckProcedureCode(checks, on, "SV101-2", c.qualifier, c.code);
        EXPECT_EQ(v.seen, c.expected) << c.qualifier << " " << c.code;
    }
}

}  // namespace
}  // namespace velmora
