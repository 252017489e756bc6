/*
 * Checks one parsed 834 transaction set against tables of accepted codes, required elements and
 * repeat limits, and raises a finding for each breach. The tables at the top carry most of the
 * rules, and the methods below walk the segment tree and hand table rows to shared helpers.
 * Control runs from the header to the members, and from a member down to its names and coverages,
 * then to the providers and benefit coordination of each coverage. Each level opens its own Checks
 * on its segment and returns ok(), which the caller folds in with include, so a failure below does
 * not stop its siblings from being checked.
 */
#include "validators/820_834/vld834.h"

#include <array>
#include <limits>
#include <string>

#include "reader/codes_segment.h"
#include "segments/envelope/segST.h"
#include "validation/shared_checks.h"
#include "validators/820_834/834_checks.h"
#include "validators/checkers.h"
#include "validators/missing.h"
#include "validators/readers.h"

namespace velmora {

using namespace enrollment;

namespace {

using sv = std::string_view;

constexpr Grade kHigh{0, 0, 1};       // element findings of most rows
// kMedium and kNotUsed hold equal values under separate names, so one can be changed without
// moving the other. kNotUsed is also the grade of most name loops, where it covers missing
// elements too.
constexpr Grade kMedium{0, 2, 2};     // element findings of the coverage and provider loops
constexpr Grade kNotUsed{0, 2, 2};    // "Field Not Used"
constexpr Grade kMissingLoop{2, 2, 0};  // "Required Segment Missing"
// The leading flag says whether an empty element is a finding. With false an empty element passes,
// but a filled one must still be in its code list.
constexpr CodeRule kRequiredHigh{true, kHigh, kHigh};
constexpr CodeRule kOptionalHigh{false, kHigh, kHigh};
constexpr CodeRule kRequiredMedium{true, kMedium, kMedium};
constexpr CodeRule kOptionalMedium{false, kMedium, kMedium};

// --- header ------------------------------------------------------------------------

constexpr sv kPurposeCodes[] = {"00", "15", "22"};  // BGN01
constexpr sv kTimeCodes[] = {                       // BGN05
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16", "17",
    "18", "19", "20", "21", "22", "23", "24", "AD", "AS", "AT", "CD", "CS", "CT", "ED", "ES", "ET", "GM",
    "HD", "HS", "HT", "LT", "MD", "MS", "MT", "ND", "NS", "NT", "PD", "PS", "PT", "TD", "TS", "TT", "UT"};
// Pins the length of the list, so an entry dropped or added by accident stops the build instead of
// changing which codes pass.
static_assert(std::size(kTimeCodes) == 51);
constexpr sv kActionCodes[] = {"2", "4"};           // BGN08
// A reference kind that any number of REF may hold.
constexpr long kUnlimited = std::numeric_limits<long>::max();
constexpr sv kMasterPolicy[] = {"38"};
// The kind sets no limit of its own and has no name to report. The limit on header references
// comes from the total in kHeaderRefs, which allows one.
constexpr RefKind kHeaderRefKinds[] = {{kMasterPolicy, "", kUnlimited}};
const RefRules kHeaderRefs{.kinds = kHeaderRefKinds, .ref01 = kRequiredHigh, .ref02Missing = kHigh,
                           .total = {1, "Reference Identification"}};
constexpr sv kHeaderDates[] = {"007", "303", "382", "388"};

// The header parties by N101, with their repeat limits.
constexpr sv kPartyCodes[] = {"P5", "IN", "BO", "TV"};
struct PartyKind {
    // Two slots, because BO and TV count as one party. A row with a single code fills the second
    // slot with an empty string, which listed() never matches.
    std::array<sv, 2> n101;
    sv name;
    long maximum;
};
// The order matters: fncValidateHeader keeps its tallies by row index and takes row 2 as the
// broker row.
constexpr PartyKind kParties[] = {
    {{"P5", ""}, "Sponsor Name", 1},
    {{"IN", ""}, "Payer", 1},
    {{"BO", "TV"}, "TPA/Broker Name", 2},
};

// N103 and the parties (N101) that may carry it.
struct PartyQualifier {
    sv n103;
    std::array<sv, 2> n101;  // with `only`: the parties that may; without: those that may not
    // Turns the meaning of n101 around: true makes it the list of parties that are let in, false
    // the list of those kept out.
    bool only;
};
// FI keeps nobody out, so it fits every party. ZZ is for P5 alone, XV for all but P5, and 94 is
// refused to IN and P5, which leaves BO and TV.
constexpr PartyQualifier kPartyQualifiers[] = {
    {"FI", {}, false},
    {"ZZ", {"P5", ""}, true},
    {"XV", {"P5", ""}, false},
    {"94", {"IN", "P5"}, false},
};

// An empty value is turned away first. Otherwise a party without a code would match the empty
// filler slot of a one-code row.
bool listed(const std::array<sv, 2>& codes, sv value) {
    return !value.empty() && (codes[0] == value || codes[1] == value);
}

bool fncPartyQualifierAccepted(sv n103, sv n101) {
    // The first row with this N103 decides. For XV and P5, only is false and listed is true, so
    // they differ and the pair is refused; for XV and IN both are false, so it is accepted. An
    // N103 without a row is refused.
    for (const auto& q : kPartyQualifiers)
        if (q.n103 == n103) return q.only == listed(q.n101, n101);
    return false;
}

// --- member ------------------------------------------------------------------------

constexpr sv kRelationships[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                                 "11", "12", "13", "14", "15", "16", "17", "18", "19", "23",
                                 "24", "25", "26", "31", "32", "33", "38", "48", "49", "53"};
static_assert(std::size(kRelationships) == 30);
constexpr sv kMaintenanceTypes[] = {"001", "021", "024", "025", "030"};
constexpr sv kMaintenanceReasons[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                                      "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                                      "21", "22", "25", "26", "27", "28", "29", "31", "32", "33",
                                      "37", "38", "39", "40", "41", "43", "AI", "XN", "XT"};
static_assert(std::size(kMaintenanceReasons) == 39);
constexpr sv kBenefitStatus[] = {"A", "C", "S", "T"};
constexpr sv kMedicarePlans[] = {"A", "B", "C", "D", "E"};
constexpr sv kCobraEvents[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr sv kEmploymentStatus[] = {"AO", "AU", "FT", "L1", "PT", "RT", "TE"};
constexpr sv kStudentStatus[] = {"F", "N", "P"};
constexpr sv kNoYes[] = {"N", "Y"};

// The member's coded INS elements, in order; INS12 is a date.
struct MemberElement {
    sv source;
    // A pointer to the member of segINS, so that one loop can read a different element for each
    // row. The source text beside it must name the same element, since findings are reported under
    // it.
    ElementText segINS::*value;
    std::span<const sv> codes;
    bool required;
};
const MemberElement kMemberElements[] = {
    {"INS01", &segINS::INS01, kYesNo, true},
    {"INS02", &segINS::INS02, kRelationships, true},
    {"INS03", &segINS::INS03, kMaintenanceTypes, true},
    {"INS04", &segINS::INS04, kMaintenanceReasons, false},
    {"INS05", &segINS::INS05, kBenefitStatus, true},
    {"INS06", &segINS::INS06, kMedicarePlans, false},
    {"INS07", &segINS::INS07, kCobraEvents, false},
    {"INS08", &segINS::INS08, kEmploymentStatus, false},
    {"INS09", &segINS::INS09, kStudentStatus, false},
    {"INS10", &segINS::INS10, kNoYes, false},
    {"INS11", &segINS::INS11, kD8, false},
};

// The member's references by kind, with their repeat limits.
constexpr sv kSubscriberNumber[] = {"0F"};
constexpr sv kPolicyNumber[] = {"1L"};
// These eight codes form one kind with one limit, so three REF with 17 and three with ZZ make six
// against the five allowed.
constexpr sv kMemberIDs[] = {"17", "23", "3H", "DX", "F6", "Q4", "ZZ", "60"};
constexpr sv kPriorCoverage[] = {"QQ"};
constexpr RefKind kMemberRefKinds[] = {
    {kSubscriberNumber, "Subscriber Number", 1},
    {kPolicyNumber, "Member Policy Number", 1},
    {kMemberIDs, "Member ID Number", 5},
    {kPriorCoverage, "Prior Coverage Months", 1},
};
// Unlike the header rules, no total is set here; the limits are those of the separate kinds, and
// breaking one has its own grade.
const RefRules kMemberRefs{.kinds = kMemberRefKinds, .ref01 = kRequiredHigh, .ref02Missing = kHigh,
                           .kindGrade = {1, 2, 1}};

constexpr sv kMemberDates[] = {"286", "296", "297", "300", "301", "303", "336", "337", "338", "339", "340",
                               "341", "350", "351", "356", "357", "383", "393", "394", "473", "474"};
constexpr sv kDisabilityTypes[] = {"1", "2", "3", "4"};
constexpr sv kDiagnosisQualifiers[] = {"DX"};
constexpr sv kDiagnosisCodes[] = {"585"};
constexpr sv kDisabilityDates[] = {"360", "361"};

// --- member names ------------------------------------------------------------------

// How a rule of the name segment treats its element.
enum class NameRule {
    Required,           // "Required Field Missing"
    NotUsed,            // "Field Not Used"
    PersonQualifier,    // "34", "ZZ" or empty
    EmployerQualifier,  // "ZZ" or empty
    PersonName,         // required when NM102 is "1" and NM103 holds a name
};
struct NameElement {
    // Must lie from 3 to 9, as it is turned into an array index by subtracting 3, with no range
    // check.
    int element;  // 3 for NM103 ...
    NameRule rule;
};

// The blocks a name loop runs after its name segment, always in this order.
enum Block : unsigned {
    kContacts = 1,       // PER
    kAddress = 2,        // N3 and N4
    kDemographics = 4,   // DMG
    kMemberDetails = 8,  // ICM, AMT, HLH, LUI
};

// One row describes a whole name loop, so the loops share one method instead of having one each.
// The spans only point at the constant arrays, which therefore have to outlive the rows. Rows
// without kContacts leave function and qualifiers empty, since nothing reads them.
struct MemberNameLoop {
    std::span<const sv> nm101;
    std::span<const sv> nm102;
    std::span<const NameElement> elements;
    // Applies to the rows in elements only; NM102 and the blocks after the name bring their own
    // grades.
    Grade grade;       // of the element rules
    unsigned blocks;
    sv function;       // PER01
    std::span<const sv> qualifiers;
    bool member;       // 2100A: coded N405 and DMG04-DMG06; else those are not used
};

constexpr sv kMemberNames[] = {"74", "IL"};
constexpr sv kIncorrectNames[] = {"70"};
constexpr sv kMailingAddress[] = {"31"};
constexpr sv kEmployers[] = {"ES"};
constexpr sv kSchools[] = {"M8"};
constexpr sv kCustodialParents[] = {"S3"};
constexpr sv kResponsiblePersons[] = {"E1", "EI", "EXS", "GD", "J6", "QD"};
constexpr sv kPerson[] = {"1"};
constexpr sv kPersonOrOrganization[] = {"1", "2"};
constexpr sv kOrganization[] = {"2"};
constexpr sv kAllQualifiers[] = {"EM", "EX", "FX", "HP", "TE", "WP"};
constexpr sv kWorkQualifiers[] = {"EM", "EX", "FX", "TE"};

// Only the elements listed are looked at, so NM105, NM106, NM107 and NM109 of a person raise
// nothing in the name check.
constexpr NameElement kPersonElements[] = {
    {3, NameRule::Required}, {4, NameRule::Required}, {8, NameRule::PersonQualifier}};
// NM103 to NM109 must all be empty here: this loop carries an address, not a name.
constexpr NameElement kAddressElements[] = {
    {3, NameRule::NotUsed}, {4, NameRule::NotUsed}, {5, NameRule::NotUsed}, {6, NameRule::NotUsed},
    {7, NameRule::NotUsed}, {8, NameRule::NotUsed}, {9, NameRule::NotUsed}};
// NM103 has no rule of its own, but it decides whether NM104 is needed: see NameRule::PersonName.
constexpr NameElement kEmployerElements[] = {
    {4, NameRule::PersonName}, {6, NameRule::NotUsed}, {8, NameRule::EmployerQualifier}};
constexpr NameElement kSchoolElements[] = {
    {3, NameRule::Required}, {4, NameRule::NotUsed}, {5, NameRule::NotUsed}, {6, NameRule::NotUsed},
    {7, NameRule::NotUsed},  {8, NameRule::NotUsed}, {9, NameRule::NotUsed}};

// No NM101 code appears in two rows, so the row order does not affect the lookup. Keep it that way
// when adding a code, because the first match wins.
const MemberNameLoop kMemberNameLoops[] = {
    {kMemberNames, kPerson, kPersonElements, kHigh,
     kContacts | kAddress | kDemographics | kMemberDetails, "IP", kAllQualifiers, true},
    {kIncorrectNames, kPerson, kPersonElements, kHigh, kDemographics, "", {}, false},
    {kMailingAddress, kPerson, kAddressElements, kNotUsed, kAddress, "", {}, false},
    {kEmployers, kPersonOrOrganization, kEmployerElements, kNotUsed, kContacts | kAddress, "EP", kWorkQualifiers,
     false},
    {kSchools, kOrganization, kSchoolElements, kNotUsed, kContacts | kAddress, "SK", kWorkQualifiers, false},
    {kCustodialParents, kPerson, kPersonElements, kNotUsed, kContacts | kAddress, "PQ", kAllQualifiers, false},
    {kResponsiblePersons, kPerson, kPersonElements, kNotUsed, kContacts | kAddress, "RP", kAllQualifiers, false},
};

const MemberNameLoop* fncMemberNameLoop(sv nm101) {
    // The result points into the constant table and is not owned by the caller. It is null for a
    // code that no row lists, which the caller must test before use.
    for (const auto& loop : kMemberNameLoops)
        if (isOneOf(nm101, loop.nm101)) return &loop;
    return nullptr;
}

// NM103 to NM109 by number.
ElementText& nameElement(segNM1& name, int element) {
    // The position in this array is the element number less 3, so 3 gives NM103 and 9 gives NM109.
    // kNameSources is indexed the same way and must keep the same order, or findings would name
    // the wrong element.
    static constexpr ElementText segNM1::*kNames[] = {&segNM1::NM103, &segNM1::NM104, &segNM1::NM105,
                                                      &segNM1::NM106, &segNM1::NM107, &segNM1::NM108,
                                                      &segNM1::NM109};
    return name.*kNames[element - 3];
}
constexpr sv kNameSources[] = {"NM103", "NM104", "NM105", "NM106", "NM107", "NM108", "NM109"};

constexpr sv kPersonIDs[] = {"34", "ZZ"};
constexpr sv kEmployerIDs[] = {"ZZ"};
constexpr sv kGenders[] = {"F", "M", "U"};
constexpr sv kMaritalStatus[] = {"B", "D", "I", "M", "R", "S", "U", "W", "X"};
constexpr sv kRaceCodes[] = {"7", "8", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "N", "O", "Z"};
constexpr sv kCitizenship[] = {"1", "2", "3", "4", "5", "6", "7"};
constexpr sv kIncomeFrequencies[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "B", "C", "H", "Q", "S", "U"};
constexpr sv kHealthCodes[] = {"N", "S", "T", "U", "X"};
constexpr sv kLanguageQualifiers[] = {"LD", "LE"};
constexpr sv kLanguageUses[] = {"5", "7", "8"};

// --- coverage, provider, coordination of benefits -----------------------------------

constexpr sv kCoverageMaintenance[] = {"001", "002", "021", "024", "025", "026", "030", "032"};
constexpr sv kInsuranceLines[] = {"AG",  "AH",  "AJ", "AK",  "DCP", "DEN", "EPO", "FAC", "HE",  "HLT", "HMO",
                                  "LTC", "LTD", "MM", "MOD", "PDG", "POS", "PPO", "PRA", "STD", "UR",  "VIS"};
constexpr sv kCoverageLevels[] = {"CHD", "DEP", "E1D", "E2D", "E3D", "E5D", "E6D", "E7D", "E8D",
                                  "E9D", "ECH", "EMP", "ESP", "FAM", "IND", "SPC", "SPO", "TWO"};
constexpr sv kCoverageDates[] = {"303", "348", "349", "543"};
constexpr sv kPolicyNumbers[] = {"17", "1L", "ZZ"};
constexpr RefKind kCoverageRefKinds[] = {{kPolicyNumbers, "", kUnlimited}};
// The limit of two counts the policy references together: one 17, one 1L and one ZZ are already
// one too many.
const RefRules kCoverageRefs{.kinds = kCoverageRefKinds, .ref01 = kRequiredMedium, .ref02Missing = kMedium,
                             .total = {2, "Health Coverage Policy Number"}};
constexpr sv kCardTypes[] = {"D", "H", "P"};
constexpr sv kCardActions[] = {"1", "2", "RX"};

constexpr sv kPlaceActions[] = {"2"};
constexpr sv kPlaceEntities[] = {"1P"};
constexpr sv kProviderChangeReasons[] = {"14", "22", "46", "AA", "AB", "AC", "AD",
                                         "AE", "AF", "AG", "AH", "AI", "AJ"};
constexpr sv kProviderEntities[] = {"3D", "OD", "P3", "QA", "QN", "Y2"};
constexpr sv kProviderIDs[] = {"34", "SV", "XX"};
constexpr sv kProviderRelationships[] = {"25", "26", "72"};

constexpr sv kCobSequence[] = {"P", "S", "T", "U"};
constexpr sv kCobCodes[] = {"1", "5", "6"};
constexpr sv kCobIDs[] = {"60", "6P", "A6", "SY", "ZZ"};
constexpr RefKind kCobRefKinds[] = {{kCobIDs, "", kUnlimited}};
// REF02 may be left empty in this loop, unlike in the other reference rules here, so no grade is
// given for a missing one.
const RefRules kCobRefs{.kinds = kCobRefKinds, .ref01 = kRequiredHigh, .ref02Required = false,
                        .total = {5, "Additional COB IDs"}};
constexpr sv kCobDates[] = {"344", "345"};

}  // namespace

bool vld834::fncValidate() {
    // The two parts are added up in separate statements. Joined with &&, a failed header would
    // keep the members from being checked.
    Answers answers;
    answers += fncValidateHeader();
    answers += fncValidateMember();
    return answers.ok();
}

// The transaction set header and trailer, the BGN, the header REF and DTP,
// the sponsor, payer and broker names.
bool vld834::fncValidateHeader() {
    segST& st = TransactionSet();
    Checks c(*this, st);

    // header and trailer
    c.here().oneOf("ST01", st.ST01, {"834"}, severity::Critical);
    c.here().required("ST02", st.ST02, severity::Medium);
    fncCheckTrailer(c, st);

    // BGN: its findings stay on the ST when the set has none
    segBGN& bgn = *st.SegmentBGN;
    Segment& atBGN = fncShownOn(bgn, {&st});
    // A missing BGN does not end the checks. The element checks below still run on the empty
    // segment, and their findings go to the segment chosen as atBGN.
    if (!bgn.present()) fncRaiseMissing(c, bgn, {&st}, kMissingLoop, "BGN", kRequiredSegmentMissing);
    auto b = c.on(atBGN);
    b.oneOf("BGN01", bgn.BGN01, kPurposeCodes, severity::High);
    b.required("BGN02", bgn.BGN02, severity::High);
    b.required("BGN03", bgn.BGN03, severity::High);
    // The false leaves an empty BGN03 to the required check just above, so that it is not reported
    // twice. DMG02 passes true instead, having no such check beside it.
    fncCheckD8(c, atBGN, "BGN03", bgn.BGN03, {kInvalidValue, kHigh, false, kHigh});
    b.required("BGN04", bgn.BGN04, severity::High);
    // An empty BGN04 was already raised as missing, so only a filled one is tested as a time.
    if (!bgn.BGN04.empty() && !fncIsTM(bgn.BGN04)) c.raise(atBGN, kHigh, "BGN04", kInvalidValue);
    b.oneOfWhenPresent("BGN05", bgn.BGN05, kTimeCodes, severity::High);
    // Only a resubmission or a copy needs BGN06; with BGN01 at 00 it may stay empty. The code in a
    // filled BGN06 is not checked here.
    if ((bgn.BGN01 == "15" || bgn.BGN01 == "22") && bgn.BGN06.empty())
        c.raise(atBGN, {0, 1, 3}, "BGN06",
                "Identifier Code(BGN06) should be used when the Purpose Code(BGN01) is 15(Re-Submission) or "
                "22(Info Copy)");
    b.oneOf("BGN08", bgn.BGN08, kActionCodes, severity::High);

    // REF
    fncCheckREFs(c, st, st.AdditionalIDs, kHeaderRefs);

    // DTP
    const long dates = st.DateTimes.Count();
    // These collections count from 1, so the loop runs up to and including Count(). The same holds
    // for the Item() loops below.
    for (long i = 1; i <= dates; ++i) checkDTP(c, st.DateTimes.Item(i), kHeaderDates, kHigh);

    // sponsor, payer, TPA or broker
    std::array<long, std::size(kParties)> parties{};
    const long names = st.Names.Count();
    for (long i = 1; i <= names; ++i) {
        segN1& n1 = st.Names.Item(i);
        fncCheckCode(c, n1, "N101", n1.N101, kPartyCodes, kRequiredHigh);
        // (a party without its N1 by the code of its place)
        const sv kind = n1.kindCode();
        // BO and TV share a row, so one BO and two TV give that row a tally of 3, over its maximum
        // of 2.
        for (size_t k = 0; k < std::size(kParties); ++k)
            if (listed(kParties[k].n101, kind)) ++parties[k];
        // Picks the broker row by position, so moving the rows of kParties would apply the broker
        // checks to another party.
        const bool broker = listed(kParties[2].n101, kind);
        if (broker) fncCheckRequired(c, n1, "N102", n1.N102, kHigh);
        // The qualifier is judged against kind rather than N101, so a party whose N1 is absent is
        // still measured by the rules of its place.
        if (n1.N103.empty()) c.raise(n1, kHigh, "N103", kRequiredFieldMissing);
        else if (!fncPartyQualifierAccepted(n1.N103, kind)) c.raise(n1, kHigh, "N103", kInvalidValue);
        fncCheckRequired(c, n1, "N104", n1.N104, kHigh);
        if (broker) {
            // Null when the party has no ACT, which is no finding. The account is looked at for
            // brokers only.
            if (segACT* actHeld = n1.AccountIdentification.heldPresent()) {
                segACT& act = *actHeld;
                fncCheckRequired(c, act, "ACT01", act.ACT01, kHigh);
            }
        }
    }
    // Waits until the loop has seen every N1, as the tallies are not complete before. The finding
    // goes to the ST, since the excess belongs to the set and not to one party.
    for (size_t k = 0; k < std::size(kParties); ++k)
        fncCheckRepeat(c, st, "N1", parties[k], {kParties[k].maximum, kParties[k].name});

    // the trailer once more, present or not
    const segSE& se = *st.SegmentSE;
    fncCheckRequired(c, st, "SE01", se.SE01, kHigh);
    // Two empty numbers count as equal, as the blank ST02 has been raised above. An empty SE02
    // beside an ST02 of 0001 is a mismatch.
    if (se.SE02 != st.ST02) c.raise({1, 0, 0}, "ST02/SE02", "Control numbers do not match");
    return c.ok();
}

// Every member: INS, its references and dates, its names, its disability and
// its health coverages.
bool vld834::fncValidateMember() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    const long members = st.MemberLevelDetails.Count();
    // A set without members is a finding in itself; the loop below then has nothing to run over.
    if (members == 0) c.raise(kMissingLoop, "INS", kRequiredSegmentMissing);
    for (long m = 1; m <= members; ++m) {
        segINS& ins = st.MemberLevelDetails.Item(m);
        // The required flag comes from the row: an empty INS05 is a finding, an empty INS04 is
        // not. The grade is the same for every row.
        for (const auto& e : kMemberElements)
            fncCheckCode(c, ins, e.source, ins.*e.value, e.codes, {e.required, kHigh, kHigh});
        fncCheckD8(c, ins, "INS12", ins.INS12, {kInvalidDateValue, kHigh, false, kHigh});

        // references, limited by kind; the tallies start afresh for every member
        const long refs = ins.AdditionalIDs.Count();
        // The limits in kMemberRefs only cap how many there are, so having none at all needs this
        // check of its own.
        if (refs == 0) c.raise(ins, kMissingLoop, "REF", kRequiredSegmentMissing);
        fncCheckREFs(c, ins, ins.AdditionalIDs, kMemberRefs);

        // dates
        const long dates = ins.DateTimes.Count();
        // Caps the member's dates as a whole, whatever their qualifiers. Dates past the twentieth
        // are still checked one by one below.
        fncCheckRepeat(c, ins, "DTP", dates, {20});
        for (long i = 1; i <= dates; ++i) checkDTP(c, ins.DateTimes.Item(i), kMemberDates, kHigh);

        const long names = ins.IndividualOrgEntities.Count();
        // Each result is folded into this member's Checks, so one bad name fails the member
        // without hiding findings in the names after it.
        for (long i = 1; i <= names; ++i) c.include(fncValidateMemberName(ins.IndividualOrgEntities.Item(i)));

        // disability
        if (segDSB* dsbHeld = ins.DisabilityInfo.heldPresent()) {
            segDSB& dsb = *dsbHeld;
            fncCheckCode(c, dsb, "DSB01", dsb.DisabilityType(), kDisabilityTypes, kRequiredHigh);
            fncCheckCode(c, dsb, "DSB07", dsb.ProdServIDQual(), kDiagnosisQualifiers, kOptionalHigh);
            fncCheckCode(c, dsb, "DSB08", dsb.DiagnosisCode(), kDiagnosisCodes, kOptionalHigh);
            const long disabilityDates = dsb.DateTimes.Count();
            // The disability dates have their own limit and code list, and do not count towards
            // the twenty of the member.
            fncCheckRepeat(c, dsb, "DTP", disabilityDates, {2, "Disability Eligibility Dates"});
            for (long i = 1; i <= disabilityDates; ++i) checkDTP(c, dsb.DateTimes.Item(i), kDisabilityDates, kHigh);
        }

        const long coverages = ins.HealthCoverages.Count();
        for (long i = 1; i <= coverages; ++i) c.include(fncValidateHealthCoverage(ins.HealthCoverages.Item(i)));
    }
    return c.ok();
}

// One member name loop, 2100A to 2100G by NM101 (a name without its NM1 by
// the code of its place); any other NM101 passes.
bool vld834::fncValidateMemberName(segNM1& name) {
    const MemberNameLoop* loop = fncMemberNameLoop(name.kindCode());
    // A name with no row in the table raises nothing, and neither its elements nor its address are
    // looked at.
    if (!loop) return true;
    Checks c(*this, name);

    // the name segment
    fncCheckCode(c, name, "NM102", name.NM102, loop->nm102, kRequiredHigh);
    for (const auto& e : loop->elements) {
        // Both lookups use the same element number, which keeps the reported source and the tested
        // value in step.
        const sv source = kNameSources[e.element - 3];
        const std::string& value = nameElement(name, e.element);
        switch (e.rule) {
            case NameRule::Required: fncCheckRequired(c, name, source, value, loop->grade); break;
            case NameRule::NotUsed: fncCheckNotUsed(c, name, source, value, loop->grade); break;
            case NameRule::PersonQualifier:
                fncCheckCode(c, name, source, value, kPersonIDs, {false, loop->grade, loop->grade});
                break;
            case NameRule::EmployerQualifier:
                fncCheckCode(c, name, source, value, kEmployerIDs, {false, loop->grade, loop->grade});
                break;
            case NameRule::PersonName:
                // With NM102 at 1 and a filled NM103, an empty NM104 is raised. With NM102 at 2,
                // or with NM103 empty, NM104 is left alone.
                if (name.NM102 == "1" && !name.NM103.empty()) fncCheckRequired(c, name, source, value, loop->grade);
                break;
        }
    }

    // The loop allows one contact and names the PER01 it expects, such as IP for the member or EP
    // for an employer.
    if (loop->blocks & kContacts)
        checkContacts(c, name, name, {{1}, loop->function, loop->qualifiers, false});

    if (loop->blocks & kAddress) {
        // N3 and N4 are checked when present; a loop that lacks them raises nothing here.
        if (segN3* n3Held = name.SegmentN3.heldPresent()) {
            segN3& n3 = *n3Held;
            fncCheckStreet(c, n3, kHigh);
        }
        if (segN4* n4Held = name.SegmentN4.heldPresent()) {
            segN4& n4 = *n4Held;
            checkN4(c, n4, loop->member ? N4Use::CodedLocation : N4Use::NoLocation);
        }
    }

    if (loop->blocks & kDemographics) {
        if (segDMG* dmgHeld = name.DemographicInfo.heldPresent()) {
            segDMG& dmg = *dmgHeld;
            fncCheckCode(c, dmg, "DMG01", dmg.DMG01, kD8, kRequiredHigh);
            // The true makes an empty birth date element a finding of this call, so no separate
            // required check goes with it.
            fncCheckD8(c, dmg, "DMG02", dmg.DMG02, {kInvalidValue, kHigh, true, kHigh});
            fncCheckCode(c, dmg, "DMG03", dmg.DMG03, kGenders, kRequiredHigh);
            // The same three elements are optional coded values for the member, but must be empty
            // in the 70 loop, the other one that runs this block.
            if (loop->member) {
                fncCheckCode(c, dmg, "DMG04", dmg.MaritalStatus(), kMaritalStatus, kOptionalHigh);
                fncCheckCode(c, dmg, "DMG05", dmg.RaceCode(), kRaceCodes, kOptionalHigh);
                fncCheckCode(c, dmg, "DMG06", dmg.CitizenStatus(), kCitizenship, kOptionalHigh);
            } else {
                fncCheckNotUsed(c, dmg, "DMG04", dmg.MaritalStatus(), kNotUsed);
                fncCheckNotUsed(c, dmg, "DMG05", dmg.RaceCode(), kNotUsed);
                fncCheckNotUsed(c, dmg, "DMG06", dmg.CitizenStatus(), kNotUsed);
            }
        }
    }

    if (loop->blocks & kMemberDetails) {
        if (segICM* icmHeld = name.SegmentICM.heldPresent()) {
            segICM& icm = *icmHeld;
            fncCheckCode(c, icm, "ICM01", icm.ICM01, kIncomeFrequencies, kRequiredHigh);
            fncCheckRequired(c, icm, "ICM02", icm.ICM02, kHigh);
        }
        const long amounts = name.Amounts.Count();
        // Four amounts pass and a fifth raises one finding for the loop as a whole. The loop below
        // still checks each of them, the surplus ones included.
        if (amounts > 4) c.raise({2, 2, 1}, "AMT", "Incorrect Segment Count:  Member Policy Amounts");
        for (long i = 1; i <= amounts; ++i) checkAMT(c, name.Amounts.Item(i), kHigh);
        if (segHLH* hlhHeld = name.SegmentHLH.heldPresent()) {
            segHLH& hlh = *hlhHeld;
            fncCheckCode(c, hlh, "HLH01", hlh.HLH01, kHealthCodes, kOptionalHigh);
        }
        const long languages = name.Languages.Count();
        // Works like the limit on amounts, with five languages allowed and the sixth too many.
        if (languages > 5) c.raise({2, 2, 1}, "LUI", "Incorrect Segment Count:  Member Language");
        for (long i = 1; i <= languages; ++i) {
            segLUI& lui = name.Languages.Item(i);
            fncCheckCode(c, lui, "LUI01", lui.LUI01, kLanguageQualifiers, kOptionalHigh);
            fncCheckCode(c, lui, "LUI04", lui.LUI04, kLanguageUses, kOptionalHigh);
        }
    }
    return c.ok();
}

// One health coverage: HD, its dates, amounts, references and cards, then its
// provider loops and its coordination of benefits loops.
bool vld834::fncValidateHealthCoverage(segHD& hd) {
    Checks c(*this, hd);
    fncCheckCode(c, hd, "HD01", hd.HD01, kCoverageMaintenance, kRequiredMedium);
    fncCheckCode(c, hd, "HD03", hd.HD03, kInsuranceLines, kRequiredMedium);
    fncCheckCode(c, hd, "HD05", hd.HD05, kCoverageLevels, kOptionalMedium);

    const long dates = hd.DateTimes.Count();
    // the guide takes up to four coverage dates (begin, end, maintenance, last premium paid)
    fncCheckRepeat(c, hd, "DTP", dates, {4, "Health Coverage Dates"});
    // Zero is within the limit of four, so the absence of dates has to be caught apart from the
    // repeat check.
    if (dates == 0) c.raise({1, 2, 1}, "DTP", "Required Segment Missing: Health Coverage Dates");
    for (long i = 1; i <= dates; ++i) checkDTP(c, hd.DateTimes.Item(i), kCoverageDates, kMedium);

    const long amounts = hd.Amounts.Count();
    fncCheckRepeat(c, hd, "AMT", amounts, {4, "Health Coverage Amounts"});
    for (long i = 1; i <= amounts; ++i) checkAMT(c, hd.Amounts.Item(i), kMedium);

    fncCheckREFs(c, hd, hd.AdditionalIDs, kCoverageRefs);

    const long cards = hd.IDCards.Count();
    // The limit is checked once for the coverage, while the elements are checked card by card, so
    // an eleventh card is reported and still examined.
    fncCheckRepeat(c, hd, "IDC", cards, {10, "Identification Card"});
    for (long i = 1; i <= cards; ++i) {
        segIDC& idc = hd.IDCards.Item(i);
        fncCheckRequired(c, idc, "IDC01", idc.IDC01, kMedium);
        fncCheckCode(c, idc, "IDC02", idc.IDC02, kCardTypes, kRequiredMedium);
        fncCheckCode(c, idc, "IDC04", idc.IDC04, kCardActions, kOptionalMedium);
    }

    const long providers = hd.ProviderInfoObjects.Count();
    // Providers and then benefit coordination loops come last, each with its own Checks; their
    // results decide this coverage's result along with the findings above.
    for (long i = 1; i <= providers; ++i) c.include(fncValidateProviderInfo(hd.ProviderInfoObjects.Item(i)));
    const long cobs = hd.COBs.Count();
    for (long i = 1; i <= cobs; ++i) c.include(fncValidateCOB(hd.COBs.Item(i)));
    return c.ok();
}

// One provider loop: LX, the provider's name, and the PLA when the loop has one.
bool vld834::fncValidateProviderInfo(segLX_834& lx) {
    Checks c(*this, lx);
    // LX01 only has to be filled; its number is not compared with the position of the loop.
    if (lx.LX01.empty()) c.raise(kMedium, "LX01", kInvalidValue);
    segNM1& name = *lx.IndividualOrgEntity;
    // The name is read even when the loop has no NM1. Its empty elements then show up as missing,
    // with the LX as the place of the findings.
    c.include(fncValidateNM1_Provider(name, fncShownOn(name, {&lx})));
    if (segPLA* plaHeld = lx.SegmentPLA.heldPresent()) {
        segPLA& pla = *plaHeld;
        fncCheckCode(c, pla, "PLA01", pla.PLA01, kPlaceActions, kRequiredMedium);
        fncCheckCode(c, pla, "PLA02", pla.PLA02, kPlaceEntities, kRequiredMedium);
        fncCheckRequired(c, pla, "PLA03", pla.PLA03, kMedium);
        fncCheckCode(c, pla, "PLA05", pla.PLA05, kProviderChangeReasons, kRequiredMedium);
    }
    return c.ok();
}

// The provider's name with its N4 and contacts.
bool vld834::fncValidateNM1_Provider(segNM1& name, Segment& at) {
    // Opened on at and not on name, so the raises below that give no segment also land where the
    // caller wants them shown.
    Checks c(*this, at);
    fncCheckCode(c, at, "NM101", name.NM101, kProviderEntities, kRequiredHigh);
    fncCheckCode(c, at, "NM102", name.NM102, kPersonOrOrganization, kRequiredHigh);
    // NM108 decides what NM109 must be. FI asks for a value that passes fncIsNineCharID, with
    // different grades for a bad and an empty one; 34, SV and XX only ask for some value.
    if (name.NM108 == "FI") {
        if (!name.NM109.empty() && !fncIsNineCharID(name.NM109))
            c.raise({0, 2, 3}, "NM109", fncIDCodeQualifierDesc(name.NM108) + " appears to be invalid");
        else if (name.NM109.empty())
            c.raise({0, 2, 1}, "NM109", kRequiredFieldMissing);
    } else if (isOneOf(name.NM108, kProviderIDs)) {
        fncCheckRequired(c, at, "NM109", name.NM109, kHigh);
    } else if (name.NM108.empty()) {
        // Neither element is needed when both are empty, but an ID without its qualifier is raised
        // against NM108.
        if (!name.NM109.empty()) c.raise(kHigh, "NM108", kRequiredFieldMissing);
    } else {
        // With an unknown qualifier only NM108 is raised, as there is no rule to measure NM109 by.
        c.raise(kHigh, "NM108", kInvalidValue);
    }
    fncCheckCode(c, at, "NM110", name.NM110, kProviderRelationships, kRequiredHigh);

    if (segN4* n4Held = name.SegmentN4.heldPresent()) {
        segN4& n4 = *n4Held;
        checkN4(c, n4, N4Use::CodedLocation);
    }
    // The contacts are read from the name but shown on at, which may be the LX. Up to two are
    // allowed here, against one in a member name loop.
    checkContacts(c, name, at, {{2, "Provider Comm Numbers"}, "IC", kAllQualifiers, true});
    return c.ok();
}

// One coordination of benefits loop: COB, its references and dates.
bool vld834::fncValidateCOB(segCOB& cob) {
    Checks c(*this, cob);
    fncCheckCode(c, cob, "COB01", cob.COB01, kCobSequence, kRequiredHigh);
    fncCheckCode(c, cob, "COB03", cob.COB03, kCobCodes, kRequiredHigh);
    // The references share one limit of five, whichever of the listed qualifiers they carry.
    fncCheckREFs(c, cob, cob.AdditionalIDs, kCobRefs);
    const long dates = cob.DateTimes.Count();
    fncCheckRepeat(c, cob, "DTP", dates, {2, "COB Eligibility Dates"});
    for (long i = 1; i <= dates; ++i) checkDTP(c, cob.DateTimes.Item(i), kCobDates, kHigh);
    return c.ok();
}

}  // namespace velmora
