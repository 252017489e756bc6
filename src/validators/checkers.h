#pragma once
// Checks of the shapes that many transaction sets share: single elements,
// contact numbers, identifiers, request validations, dates, demographics,
// references, hierarchical levels, repeat counts, addresses, claim
// adjustments and procedure codes. What differs between
// sets (code lists, grades, texts, where a finding goes) is an argument, given
// as a rules struct whose defaults are the common case. Every checker raises
// through the Checks it is given, never throws, and answers nothing: the
// procedure answers c.ok().
//
//     constexpr std::string_view kFirst[] = {"ED", "EM", "FX", "TE"};
//     constexpr std::string_view kLater[] = {"ED", "EM", "EX", "FX", "TE"};
//     fncCheckPERPairs(c, per, {.firstQualifiers = kFirst, .laterQualifiers = kLater});
//     fncCheckNineCharID(c, nm1, nm1.NM108, nm1.NM109, kTaxIdQualifiers, kDoesNotAppearValid);
//     fncCheckDTP(c, dtp, {.badD8 = {"DTP03", "Invalid Date Value", {0, 2, 1}}});
//     fncCheckRepeat(c, hl, "NM1", hl.IndividualOrgEntities.Count(), {1, "Subscriber Name"});
//     fncCheckHL(c, hl, {.levelCode = "22", .hl04Codes = kHL04ZeroOrOne});
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "segments/collections.h"
#include "validation/element_checks.h"  // kInvalidDate
#include "validation/position_check.h"  // kRepeatCountExceeded
#include "validators/validator.h"

namespace velmora {

class segPER;
class segAAA;
class segN3;
class segN4;
class segCAS;
class segDTP;
class segDMG;
class segHL;
class segST;

// --- texts ----------------------------------------------------------------------------
inline constexpr std::string_view kFieldNotUsed = "Field Not Used";
inline constexpr std::string_view kInvalidDateValue = "Invalid Date Value";
inline constexpr std::string_view kInvalidDateRange = "Invalid Date Range";
inline constexpr std::string_view kPhoneNumbersOnly = "Phone Number Should Be Numbers Only";
inline constexpr std::string_view kAppearsInvalid = " appears to be invalid";
inline constexpr std::string_view kDoesNotAppearValid = " does not appear to be valid";
inline constexpr std::string_view kHLLinkNotFound = "Invalid Value: HL Link Not Found";
inline constexpr std::string_view kChildLevelsNotFound = "Child HL Levels Not Found";
inline constexpr std::string_view kIncorrectSegmentCount = "Incorrect Segment Count:  Count=";
inline constexpr std::string_view kErrorInTranSet = "Error In TranSet";

// --- the transaction set's trailer ------------------------------------------------------
// SE01 against the set's segment count ("Incorrect Segment Count:  Count=n" on the
// SE), SE02 against ST02 (on both), or, with no SE, "Error In TranSet" on the ST.
void fncCheckTrailer(Checks& c, segST& st);

// --- lists many rules use ------------------------------------------------------------
inline constexpr std::string_view kYesNo[] = {"Y", "N"};
inline constexpr std::string_view kD8[] = {"D8"};
inline constexpr std::string_view kD8OrRD8[] = {"D8", "RD8"};
inline constexpr std::string_view kRD8[] = {"RD8"};
inline constexpr std::string_view kTaxIdQualifiers[] = {"24", "FI"};
inline constexpr std::string_view kHL04One[] = {"1"};
inline constexpr std::string_view kHL04Zero[] = {"0"};
inline constexpr std::string_view kHL04ZeroOrOne[] = {"0", "1"};

// --- one coded element -----------------------------------------------------------------
struct CodeRule {
    bool required = true;    // empty gives "Required Field Missing"
    Grade missing{0, 2, 1};  // grade of "Required Field Missing"
    Grade invalid{0, 0, 1};  // grade of "Invalid Value" (a value off the list)
};
// Empty: "Required Field Missing" when required; off the list: "Invalid Value".
void fncCheckCode(Checks& c, Segment& on, std::string_view source, std::string_view value,
                  std::span<const std::string_view> allowed, const CodeRule& rule = {});

// The same against a shared code set (code_sets.h), or a list written in place.
void fncCheckCode(Checks& c, Segment& on, std::string_view source, std::string_view value, CodeSet allowed,
                  const CodeRule& rule = {});
void fncCheckCode(Checks& c, Segment& on, std::string_view source, std::string_view value,
                  std::initializer_list<std::string_view> allowed, const CodeRule& rule = {});
// The code the checks of a name go by, one of codes: its NM101, or for a
// name whose NM101 no guide lists, the code of the name whose place it
// stands in (segNM1::roleCode), and then its NM101 gets "Invalid Value"
// here. A name that stands in no place of codes answers its NM101.
std::string_view fncNameCode(Checks& c, segNM1& nm1, std::span<const std::string_view> codes);
std::string_view fncNameCode(Checks& c, segNM1& nm1, std::initializer_list<std::string_view> codes);
// The same where known(code) tells the codes the caller has rules for.
std::string_view fncNameCode(Checks& c, segNM1& nm1, const std::function<bool(std::string_view)>& known);
// Empty gives "Required Field Missing".
void fncCheckRequired(Checks& c, Segment& on, std::string_view source, std::string_view value,
                      Grade g = {0, 2, 1});
// A value present gives "Field Not Used".
void fncCheckNotUsed(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade g = {0, 2, 2});

// --- one date element --------------------------------------------------------------------
// A value that is not a D8 date (CCYYMMDD, a real calendar date) gives
// invalidText at grade invalid; an empty value passes unless required.
struct DateRule {
    std::string_view invalidText = kInvalidDate;
    Grade invalid{0, 0, 1};
    bool required = false;
    Grade missing{0, 2, 1};
};
void fncCheckD8(Checks& c, Segment& on, std::string_view source, std::string_view value, const DateRule& rule = {});

// --- repeat counts ----------------------------------------------------------------------
struct RepeatLimit {
    long maximum = 1;
    // Empty: "Segment Repeat Count Exceeded"; else "Segment Repeat Count Exceeded: " + label.
    std::string_view label = {};
    Grade grade{1, 2, 1};
    // The loop-total form instead: "Total Segment Repeat Count (" + maximum +
    // ") Exceeded for this Loop: Count = " + count.
    bool loopTotal = false;
};
std::string fncRepeatText(const RepeatLimit& limit, long count);
// A count above the maximum gives one finding on owner, however far above.
void fncCheckRepeat(Checks& c, Segment& owner, std::string_view source, long count, const RepeatLimit& limit);

// --- PER communication numbers -----------------------------------------------------------
struct PERRules {
    std::span<const std::string_view> firstQualifiers;  // accepted in PER03
    std::span<const std::string_view> laterQualifiers;  // accepted in PER05 and PER07
    bool noPairRow = true;           // no pair at all: PER03, then PER04 "Required Field Missing", on the PER
    Grade noPair{0, 2, 1};
    Grade qualifierMissing{0, 2, 1};
    Grade qualifierInvalid{0, 0, 1};
    Grade numberMissing{0, 2, 2};
    bool numberOnlyBesideQualifier = false;  // an empty number counts only beside a qualifier
    bool phoneDigits = false;  // a "TE" number that is not numeric: "Phone Number Should Be Numbers Only" 0/2/3
};
// The pairs PER03/PER04, PER05/PER06, PER07/PER08. Pair 1 is checked whenever
// any pair holds a value; pairs 2 and 3 whenever they hold one, also after an
// empty pair. Pair findings go to pairTarget (null: the PER).
void fncCheckPERPairs(Checks& c, segPER& per, const PERRules& r, Segment* pairTarget = nullptr);

// --- NM108/NM109 nine-character identifiers ----------------------------------------------
// When nm108 is one of qualifiers (kTaxIdQualifiers, or only {"24"}, {"FI"}),
// nm109 is not empty and, without its "-", not nine characters long: source
// "NM109", text the qualifier's description + ending ("Employer's ID Nbr
// appears to be invalid").
void fncCheckNineCharID(Checks& c, Segment& on, std::string_view nm108, std::string_view nm109,
                        std::span<const std::string_view> qualifiers, std::string_view ending = kAppearsInvalid,
                        Grade g = {0, 2, 3});

// --- AAA request validation --------------------------------------------------------------
struct AAARules {
    std::span<const std::string_view> aaa01 = kYesNo;
    std::span<const std::string_view> aaa03;  // reject reasons
    std::span<const std::string_view> aaa04;  // follow-up actions
    bool aaa03Required = true;
    CodeRule rule{true, {0, 2, 1}, {0, 2, 1}};
};
// AAA01, AAA03, AAA04 in this order, on the AAA.
void fncCheckAAA(Checks& c, segAAA& aaa, const AAARules& r);

// --- DTP dates ---------------------------------------------------------------------------
struct DateFinding {
    std::string_view source;
    std::string_view text;
    Grade grade;
};
struct DTPRules {
    std::span<const std::string_view> formats = kD8OrRD8;  // accepted DTP02
    CodeRule format{true, {0, 2, 1}, {0, 0, 1}};
    bool dateRequired = true;  // an empty DTP03: "Required Field Missing"
    Grade dateMissing{0, 2, 1};
    DateFinding badD8{"DTP03", kInvalidDate, {0, 0, 1}};        // DTP02 "D8", DTP03 not a D8 date
    DateFinding badRD8{"DTP03", kInvalidDateRange, {0, 0, 1}};  // DTP02 "RD8", DTP03 not an RD8 range
    bool datesFirst = false;  // the DTP03 rows before the DTP02 rows
};
// True when value fits format: "D8" a D8 date, "RD8" an RD8 range; any other
// format is not tested here and fits.
bool fncDateFits(std::string_view format, std::string_view value);
// DTP02 against formats, DTP03 against DTP02. Findings on the DTP, or on on.
void fncCheckDTP(Checks& c, segDTP& dtp, const DTPRules& r);
void fncCheckDTP(Checks& c, Segment& on, segDTP& dtp, const DTPRules& r);

// --- DMG01/DMG02 birth date ----------------------------------------------------------------
struct DMGRules {
    // false: DMG02 rows first; DMG02 needed beside "D8"; DMG01 needed only beside a DMG02.
    // true: DMG01 and DMG02 both required, DMG01 rows first.
    bool required = false;
    Grade formatInvalid{0, 0, 1};  // DMG01 not "D8"
    std::string_view badDateText = kInvalidDate;
    Grade badDate{0, 0, 1};
};
void fncCheckDMGDate(Checks& c, Segment& on, const segDMG& dmg, const DMGRules& r = {});

// --- REF tables --------------------------------------------------------------------------
struct RefKind {
    std::span<const std::string_view> codes;  // REF01 codes of the kind
    std::string_view name;                    // the label of its repeat finding
    long maximum;
};
// Segments counted by kind, each kind a row of a REF-shaped table (its
// codes, the label of its repeat finding, its limit). A code belongs to the
// first row listing it; a code of no row is counted nowhere. Tables of up to
// 16 rows are counted without allocating.
//
//     Tally kinds(kAmountKinds);
//     for (segAMT& amt : clm.Amounts) kinds.count(amt.AMT01);
//     kinds.raiseExceeded(c, clm, "AMT");
class Tally {
public:
    explicit Tally(std::span<const RefKind> kinds);
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;
    // Adds one to the first kind whose codes hold code; false when none does.
    bool count(std::string_view code);
    // How many were counted of one kind (0 past the table).
    long counted(size_t kind) const { return kind < kinds_.size() ? counts_[kind] : 0; }
    size_t size() const { return kinds_.size(); }
    // "Segment Repeat Count Exceeded: " + name (grade g, on `on`) for each
    // kind above its maximum, from kind `from` up to (not including) `to`, in
    // order.
    void raiseExceeded(Checks& c, Segment& on, Grade g, std::string_view source, size_t from = 0,
                       size_t to = SIZE_MAX) const;
    // The same for every kind, at the repeat grade (1/2/1).
    void raiseExceeded(Checks& c, Segment& on, std::string_view source) const {
        raiseExceeded(c, on, RepeatLimit{}.grade, source);
    }

private:
    std::span<const RefKind> kinds_;
    std::array<long, 16> few_{};
    std::vector<long> many_;  // only for a table longer than few_
    long* counts_;
};
// Every item counted by its code (`code`: the member that holds it, or the
// member function that answers it), then the kinds above their limits (on
// owner, source, at the repeat grade).
template <class Items, class Code>
void fncCheckKindLimits(Checks& c, Segment& owner, std::string_view source, const Items& items, Code code,
                        std::span<const RefKind> kinds) {
    Tally tally(kinds);
    for (const auto& item : items) tally.count(std::string_view(std::invoke(code, item)));
    tally.raiseExceeded(c, owner, source);
}

struct RefRules {
    std::span<const RefKind> kinds;
    bool othersAllowed = false;  // a REF01 of no kind is "Invalid Value" unless allowed
    CodeRule ref01{true, {0, 2, 1}, {0, 2, 1}};
    bool ref02Required = true;
    Grade ref02Missing{0, 2, 1};
    RepeatLimit total{0};  // maximum 0: the number of REF segments is not limited
    Grade kindGrade{2, 2, 1};
};
// The total first (on owner, source "REF"), then every REF (REF01, REF02, on
// the REF), then each kind above its maximum in the order of kinds (on owner,
// "Segment Repeat Count Exceeded: " + name, source "REF").
void fncCheckREFs(Checks& c, Segment& owner, const colREF& refs, const RefRules& r);

// --- HL rows -----------------------------------------------------------------------------
struct HLRules {
    std::string_view levelCode;  // the HL03 this level must have
    bool hl01 = true;            // HL01 required (0/2/0)
    bool topLevel = false;       // HL02 "Field Not Used" (0/2/2); otherwise HL02 required (0/2/0)
    std::span<const std::string_view> hl04Codes = kHL04One;
    bool childNeeded = true;  // HL04 "1" without a child level: "Child HL Levels Not Found"
    std::string_view wrongHL03Text = kHLLinkNotFound;
    Grade wrongHL03{0, 0, 0};
    Grade required{0, 2, 0};     // "Required Field Missing" of HL01 to HL04
    Grade hl04Invalid{0, 0, 0};  // HL04 off its list
    bool onlyWithRightHL03 = true;  // HL02 and HL04 rows only when HL03 is levelCode
    bool hl03First = true;          // HL01, HL03, HL02, HL04; else HL01, HL02, HL03, HL04
};
// HL01; HL03 (empty, or not levelCode: the wrong-HL03 text); HL02 and HL04
// (with the right HL03 only, unless told). All on the HL.
void fncCheckHL(Checks& c, segHL& hl, const HLRules& r);

// --- N3/N4 addresses ------------------------------------------------------------------------
// N301 required. Whether an absent N3 is checked is the caller's choice.
void fncCheckStreet(Checks& c, segN3& n3, Grade required = {0, 2, 1});
// N401, N402, N403 required; N405 and N406 "Field Not Used" (0/2/2) unless
// locationUsed.
void fncCheckCityStateZip(Checks& c, segN4& n4, bool locationUsed = false, Grade required = {0, 2, 1});

// --- CAS claim adjustments -----------------------------------------------------------------
inline constexpr std::string_view kCASGroups[] = {"CO", "CR", "OA", "PI", "PR"};
struct CASRules {
    std::span<const std::string_view> groups = kCASGroups;  // CAS01
    CodeRule group{true, {0, 2, 1}, {0, 0, 1}};
    Grade missing{0, 2, 1};        // the "Required Field Missing" rows of the triplets
    Grade invalidReason{0, 0, 1};  // a reason code the code list does not know
};
// CAS01; no triplet: CAS02, then CAS03 "Required Field Missing"; otherwise
// each triplet j up to fncAdjustmentCount (reason CAS(3j-1), amount CAS(3j),
// quantity CAS(3j+1)), an all-empty triplet passing: a reason missing beside
// an amount or quantity ("Required Field Missing: CAS05 is required if CAS06
// or CAS07 is present"), an unknown reason ("Invalid Value"), a reason with
// neither ("Required Field Missing: At least one is required if CAS02 is
// present", source "CAS03/CAS04"). All on the CAS.
void fncCheckCAS(Checks& c, segCAS& cas, const CASRules& r = {});
// The adjustments of one loop: more than limit.maximum gives one repeat
// finding on owner (source "CAS"), then every CAS is checked as above, those
// beyond the limit too.
void fncCheckCASs(Checks& c, Segment& owner, colCAS& adjustments, const RepeatLimit& limit,
                  const CASRules& r = {});

// --- procedure codes ------------------------------------------------------------------------
// An "HC" code that is not five characters long: "Code length not valid for
// CPT and/or HCPCS code." (0/3/0) with the source given, on on.
void fncCheckProcedureCode(Checks& c, Segment& on, std::string_view source, std::string_view qualifier,
                           std::string_view code);

}  // namespace velmora
