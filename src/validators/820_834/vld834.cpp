#include "validators/820_834/vld834.h"

#include <array>
#include <string>

#include "reader/codes_segment.h"
#include "segments/envelope/segST.h"
#include "validation/shared_checks.h"
#include "validators/820_834/834_checks.h"
#include "validators/missing.h"
#include "validators/readers.h"

namespace velmora {

using namespace enrollment;

namespace {

using sv = std::string_view;

constexpr Grade kHigh{0, 0, 1};       // element findings of most rows
constexpr Grade kMedium{0, 2, 2};     // element findings of the coverage and provider loops
constexpr Grade kNotUsed{0, 2, 2};    // "Field Not Used"
constexpr Grade kMissingLoop{2, 2, 0};  // "Required Segment Missing"

// --- header ------------------------------------------------------------------------

constexpr sv kPurposeCodes[] = {"00", "15", "22"};  // BGN01
constexpr sv kTimeCodes[] = {                       // BGN05
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16", "17",
    "18", "19", "20", "21", "22", "23", "24", "AD", "AS", "AT", "CD", "CS", "CT", "ED", "ES", "ET", "GM",
    "HD", "HS", "HT", "LT", "MD", "MS", "MT", "ND", "NS", "NT", "PD", "PS", "PT", "TD", "TS", "TT", "UT"};
static_assert(std::size(kTimeCodes) == 51);
constexpr sv kActionCodes[] = {"2", "4"};           // BGN08
constexpr sv kHeaderRefs[] = {"38"};
constexpr sv kHeaderDates[] = {"007", "303", "382", "388"};

// The header parties by N101, with their repeat limits.
constexpr sv kPartyCodes[] = {"P5", "IN", "BO", "TV"};
struct PartyKind {
    std::array<sv, 2> n101;
    sv repeatText;
    long maximum;
};
constexpr PartyKind kParties[] = {
    {{"P5", ""}, "Segment Repeat Count Exceeded: Sponsor Name", 1},
    {{"IN", ""}, "Segment Repeat Count Exceeded: Payer", 1},
    {{"BO", "TV"}, "Segment Repeat Count Exceeded: TPA/Broker Name", 2},
};

// N103 and the parties (N101) that may carry it.
struct PartyQualifier {
    sv n103;
    std::array<sv, 2> n101;  // with `only`: the parties that may; without: those that may not
    bool only;
};
constexpr PartyQualifier kPartyQualifiers[] = {
    {"FI", {}, false},
    {"ZZ", {"P5", ""}, true},
    {"XV", {"P5", ""}, false},
    {"94", {"IN", "P5"}, false},
};

bool listed(const std::array<sv, 2>& codes, sv value) {
    return !value.empty() && (codes[0] == value || codes[1] == value);
}

bool fncPartyQualifierAccepted(sv n103, sv n101) {
    for (const auto& q : kPartyQualifiers)
        if (q.n103 == n103) return q.only == listed(q.n101, n101);
    return false;
}

// --- member ------------------------------------------------------------------------

constexpr sv kYesNo[] = {"Y", "N"};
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
constexpr sv kDateFormats[] = {"D8"};

// The member's coded INS elements, in order; INS12 is a date.
struct MemberElement {
    sv source;
    std::string segINS::*value;
    std::span<const sv> codes;
    WhenEmpty empty;
};
const MemberElement kMemberElements[] = {
    {"INS01", &segINS::INS01, kYesNo, WhenEmpty::Required},
    {"INS02", &segINS::INS02, kRelationships, WhenEmpty::Required},
    {"INS03", &segINS::INS03, kMaintenanceTypes, WhenEmpty::Required},
    {"INS04", &segINS::INS04, kMaintenanceReasons, WhenEmpty::Accepted},
    {"INS05", &segINS::INS05, kBenefitStatus, WhenEmpty::Required},
    {"INS06", &segINS::INS06, kMedicarePlans, WhenEmpty::Accepted},
    {"INS07", &segINS::INS07, kCobraEvents, WhenEmpty::Accepted},
    {"INS08", &segINS::INS08, kEmploymentStatus, WhenEmpty::Accepted},
    {"INS09", &segINS::INS09, kStudentStatus, WhenEmpty::Accepted},
    {"INS10", &segINS::INS10, kNoYes, WhenEmpty::Accepted},
    {"INS11", &segINS::INS11, kDateFormats, WhenEmpty::Accepted},
};

// The member's references by kind, with their repeat limits.
struct MemberReference {
    std::span<const sv> codes;
    sv repeatText;
    long maximum;
};
constexpr sv kSubscriberNumber[] = {"0F"};
constexpr sv kPolicyNumber[] = {"1L"};
constexpr sv kMemberIDs[] = {"17", "23", "3H", "DX", "F6", "Q4", "ZZ", "60"};
constexpr sv kPriorCoverage[] = {"QQ"};
const MemberReference kMemberReferences[] = {
    {kSubscriberNumber, "Segment Repeat Count Exceeded: Subscriber Number", 1},
    {kPolicyNumber, "Segment Repeat Count Exceeded: Member Policy Number", 1},
    {kMemberIDs, "Segment Repeat Count Exceeded: Member ID Number", 5},
    {kPriorCoverage, "Segment Repeat Count Exceeded: Prior Coverage Months", 1},
};
constexpr sv kMemberRefs[] = {"0F", "1L", "17", "23", "3H", "DX", "F6", "Q4", "ZZ", "60", "QQ"};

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

struct MemberNameLoop {
    std::span<const sv> nm101;
    std::span<const sv> nm102;
    std::span<const NameElement> elements;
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

constexpr NameElement kPersonElements[] = {
    {3, NameRule::Required}, {4, NameRule::Required}, {8, NameRule::PersonQualifier}};
constexpr NameElement kAddressElements[] = {
    {3, NameRule::NotUsed}, {4, NameRule::NotUsed}, {5, NameRule::NotUsed}, {6, NameRule::NotUsed},
    {7, NameRule::NotUsed}, {8, NameRule::NotUsed}, {9, NameRule::NotUsed}};
constexpr NameElement kEmployerElements[] = {
    {4, NameRule::PersonName}, {6, NameRule::NotUsed}, {8, NameRule::EmployerQualifier}};
constexpr NameElement kSchoolElements[] = {
    {3, NameRule::Required}, {4, NameRule::NotUsed}, {5, NameRule::NotUsed}, {6, NameRule::NotUsed},
    {7, NameRule::NotUsed},  {8, NameRule::NotUsed}, {9, NameRule::NotUsed}};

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
    for (const auto& loop : kMemberNameLoops)
        if (isOneOf(nm101, loop.nm101)) return &loop;
    return nullptr;
}

// NM103 to NM109 by number.
std::string& nameElement(segNM1& name, int element) {
    static constexpr std::string segNM1::*kNames[] = {&segNM1::NM103, &segNM1::NM104, &segNM1::NM105,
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
constexpr sv kCoverageRefs[] = {"17", "1L", "ZZ"};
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
constexpr sv kCobRefs[] = {"60", "6P", "A6", "SY", "ZZ"};
constexpr sv kCobDates[] = {"344", "345"};

}  // namespace

bool vld834::fncValidate() {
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
    segSE& se = *st.SegmentSE;
    if (se.present()) {
        const long count = st.fncRecordCount();
        if (!fncCountEquals(se.SE01, count))
            c.raise(se, {0, 1, 0}, "SE01", "Incorrect Segment Count:  Count=" + std::to_string(count));
        if (se.SE02 != st.ST02) c.raiseOnBoth(st, se, {0, 1, 0}, "SE02", kControlNumbersDontMatch);
    } else {
        c.raise({1, -1, 0}, st.LoopID, "Error In TranSet");
    }

    // BGN: its findings stay on the ST when the set has none
    segBGN& bgn = *st.SegmentBGN;
    Segment& atBGN = fncShownOn(bgn, {&st});
    if (!bgn.present()) fncRaiseMissing(c, bgn, {&st}, kMissingLoop, "BGN", kRequiredSegmentMissing);
    auto b = c.on(atBGN);
    b.oneOf("BGN01", bgn.BGN01, kPurposeCodes, severity::High);
    b.required("BGN02", bgn.BGN02, severity::High);
    b.required("BGN03", bgn.BGN03, severity::High);
    checkDate(c, atBGN, "BGN03", bgn.BGN03, kHigh, WhenEmpty::Accepted, kInvalidValue);
    b.required("BGN04", bgn.BGN04, severity::High);
    if (!bgn.BGN04.empty() && !fncIsTM(bgn.BGN04)) c.raise(atBGN, kHigh, "BGN04", kInvalidValue);
    b.oneOfWhenPresent("BGN05", bgn.BGN05, kTimeCodes, severity::High);
    if ((bgn.BGN01 == "15" || bgn.BGN01 == "22") && bgn.BGN06.empty())
        c.raise(atBGN, {0, 1, 3}, "BGN06",
                "Identifier Code(BGN06) should be used when the Purpose Code(BGN01) is 15(Re-Submission) or "
                "22(Info Copy)");
    b.oneOf("BGN08", bgn.BGN08, kActionCodes, severity::High);

    // REF
    const long refs = st.AdditionalIDs.Count();
    checkRepeat(c, st, refs, 1, "REF", "Segment Repeat Count Exceeded: Reference Identification");
    for (long i = 1; i <= refs; ++i) checkREF(c, st.AdditionalIDs.Item(i), kHeaderRefs, kHigh);

    // DTP
    const long dates = st.DateTimes.Count();
    for (long i = 1; i <= dates; ++i) checkDTP(c, st.DateTimes.Item(i), kHeaderDates, kHigh);

    // sponsor, payer, TPA or broker
    std::array<long, std::size(kParties)> parties{};
    const long names = st.Names.Count();
    for (long i = 1; i <= names; ++i) {
        segN1& n1 = st.Names.Item(i);
        checkCode(c, n1, "N101", n1.N101, kPartyCodes, kHigh);
        for (size_t k = 0; k < std::size(kParties); ++k)
            if (listed(kParties[k].n101, n1.N101)) ++parties[k];
        const bool broker = listed(kParties[2].n101, n1.N101);
        if (broker) checkRequired(c, n1, "N102", n1.N102, kHigh);
        if (n1.N103.empty()) c.raise(n1, kHigh, "N103", kRequiredFieldMissing);
        else if (!fncPartyQualifierAccepted(n1.N103, n1.N101)) c.raise(n1, kHigh, "N103", kInvalidValue);
        checkRequired(c, n1, "N104", n1.N104, kHigh);
        if (broker) {
            segACT& act = *n1.AccountIdentification;
            if (act.present()) checkRequired(c, act, "ACT01", act.ACT01, kHigh);
        }
    }
    for (size_t k = 0; k < std::size(kParties); ++k)
        checkRepeat(c, st, parties[k], kParties[k].maximum, "N1", kParties[k].repeatText);

    // the trailer once more, present or not
    checkRequired(c, st, "SE01", se.SE01, kHigh);
    if (se.SE02 != st.ST02) c.raise({1, 0, 0}, "ST02/SE02", "Control numbers do not match");
    return c.ok();
}

// Every member: INS, its references and dates, its names, its disability and
// its health coverages.
bool vld834::fncValidateMember() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    const long members = st.MemberLevelDetails.Count();
    if (members == 0) c.raise(kMissingLoop, "INS", kRequiredSegmentMissing);
    for (long m = 1; m <= members; ++m) {
        segINS& ins = st.MemberLevelDetails.Item(m);
        for (const auto& e : kMemberElements) checkCode(c, ins, e.source, ins.*e.value, e.codes, kHigh, e.empty);
        checkDate(c, ins, "INS12", ins.INS12, kHigh, WhenEmpty::Accepted, kInvalidDateValue);

        // references, counted by kind for this member
        const long refs = ins.AdditionalIDs.Count();
        if (refs == 0) c.raise(ins, kMissingLoop, "REF", kRequiredSegmentMissing);
        std::array<long, std::size(kMemberReferences)> kinds{};
        for (long i = 1; i <= refs; ++i) {
            segREF& ref = ins.AdditionalIDs.Item(i);
            checkREF(c, ref, kMemberRefs, kHigh);
            for (size_t k = 0; k < std::size(kMemberReferences); ++k)
                if (isOneOf(ref.REF01, kMemberReferences[k].codes)) ++kinds[k];
        }
        for (size_t k = 0; k < std::size(kMemberReferences); ++k)
            checkRepeat(c, ins, kinds[k], kMemberReferences[k].maximum, "REF", kMemberReferences[k].repeatText);

        // dates
        const long dates = ins.DateTimes.Count();
        checkRepeat(c, ins, dates, 20, "DTP", kSegmentRepeatCountExceeded);
        for (long i = 1; i <= dates; ++i) checkDTP(c, ins.DateTimes.Item(i), kMemberDates, kHigh);

        const long names = ins.IndividualOrgEntities.Count();
        for (long i = 1; i <= names; ++i) c.include(fncValidateMemberName(ins.IndividualOrgEntities.Item(i)));

        // disability
        segDSB& dsb = *ins.DisabilityInfo;
        if (dsb.present()) {
            checkCode(c, dsb, "DSB01", dsb.DisabilityType(), kDisabilityTypes, kHigh);
            checkCode(c, dsb, "DSB07", dsb.ProdServIDQual(), kDiagnosisQualifiers, kHigh, WhenEmpty::Accepted);
            checkCode(c, dsb, "DSB08", dsb.DiagnosisCode(), kDiagnosisCodes, kHigh, WhenEmpty::Accepted);
            const long disabilityDates = dsb.DateTimes.Count();
            checkRepeat(c, dsb, disabilityDates, 2, "DTP",
                        "Segment Repeat Count Exceeded: Disability Eligibility Dates");
            for (long i = 1; i <= disabilityDates; ++i) checkDTP(c, dsb.DateTimes.Item(i), kDisabilityDates, kHigh);
        }

        const long coverages = ins.HealthCoverages.Count();
        for (long i = 1; i <= coverages; ++i) c.include(fncValidateHealthCoverage(ins.HealthCoverages.Item(i)));
    }
    return c.ok();
}

// One member name loop, 2100A to 2100G by NM101; any other NM101 passes.
bool vld834::fncValidateMemberName(segNM1& name) {
    const MemberNameLoop* loop = fncMemberNameLoop(name.NM101);
    if (!loop) return true;
    Checks c(*this, name);

    // the name segment
    checkCode(c, name, "NM102", name.NM102, loop->nm102, kHigh);
    for (const auto& e : loop->elements) {
        const sv source = kNameSources[e.element - 3];
        const std::string& value = nameElement(name, e.element);
        switch (e.rule) {
            case NameRule::Required: checkRequired(c, name, source, value, loop->grade); break;
            case NameRule::NotUsed: checkNotUsed(c, name, source, value, loop->grade); break;
            case NameRule::PersonQualifier:
                checkCode(c, name, source, value, kPersonIDs, loop->grade, WhenEmpty::Accepted);
                break;
            case NameRule::EmployerQualifier:
                checkCode(c, name, source, value, kEmployerIDs, loop->grade, WhenEmpty::Accepted);
                break;
            case NameRule::PersonName:
                if (name.NM102 == "1" && !name.NM103.empty()) checkRequired(c, name, source, value, loop->grade);
                break;
        }
    }

    if (loop->blocks & kContacts)
        checkContacts(c, name, name, {1, kSegmentRepeatCountExceeded, loop->function, loop->qualifiers, false});

    if (loop->blocks & kAddress) {
        segN3& n3 = *name.SegmentN3;
        if (n3.present()) checkRequired(c, n3, "N301", n3.N301, kHigh);
        segN4& n4 = *name.SegmentN4;
        if (n4.present()) checkN4(c, n4, loop->member ? N4Use::CodedLocation : N4Use::NoLocation);
    }

    if (loop->blocks & kDemographics) {
        segDMG& dmg = *name.DemographicInfo;
        if (dmg.present()) {
            checkCode(c, dmg, "DMG01", dmg.DMG01, kDateFormats, kHigh);
            checkDate(c, dmg, "DMG02", dmg.DMG02, kHigh, WhenEmpty::Required, kInvalidValue);
            checkCode(c, dmg, "DMG03", dmg.DMG03, kGenders, kHigh);
            if (loop->member) {
                checkCode(c, dmg, "DMG04", dmg.MaritalStatus(), kMaritalStatus, kHigh, WhenEmpty::Accepted);
                checkCode(c, dmg, "DMG05", dmg.RaceCode(), kRaceCodes, kHigh, WhenEmpty::Accepted);
                checkCode(c, dmg, "DMG06", dmg.CitizenStatus(), kCitizenship, kHigh, WhenEmpty::Accepted);
            } else {
                checkNotUsed(c, dmg, "DMG04", dmg.MaritalStatus(), kNotUsed);
                checkNotUsed(c, dmg, "DMG05", dmg.RaceCode(), kNotUsed);
                checkNotUsed(c, dmg, "DMG06", dmg.CitizenStatus(), kNotUsed);
            }
        }
    }

    if (loop->blocks & kMemberDetails) {
        segICM& icm = *name.SegmentICM;
        if (icm.present()) {
            checkCode(c, icm, "ICM01", icm.ICM01, kIncomeFrequencies, kHigh);
            checkRequired(c, icm, "ICM02", icm.ICM02, kHigh);
        }
        const long amounts = name.Amounts.Count();
        checkRepeat(c, name, amounts, 4, "AMT", "Incorrect Segment Count:  Member Policy Amounts", {2, 2, 1});
        for (long i = 1; i <= amounts; ++i) checkAMT(c, name.Amounts.Item(i), kHigh);
        segHLH& hlh = *name.SegmentHLH;
        if (hlh.present()) checkCode(c, hlh, "HLH01", hlh.HLH01, kHealthCodes, kHigh, WhenEmpty::Accepted);
        const long languages = name.Languages.Count();
        checkRepeat(c, name, languages, 5, "LUI", "Incorrect Segment Count:  Member Language", {2, 2, 1});
        for (long i = 1; i <= languages; ++i) {
            segLUI& lui = name.Languages.Item(i);
            checkCode(c, lui, "LUI01", lui.LUI01, kLanguageQualifiers, kHigh, WhenEmpty::Accepted);
            checkCode(c, lui, "LUI04", lui.LUI04, kLanguageUses, kHigh, WhenEmpty::Accepted);
        }
    }
    return c.ok();
}

// One health coverage: HD, its dates, amounts, references and cards, then its
// provider loops and its coordination of benefits loops.
bool vld834::fncValidateHealthCoverage(segHD& hd) {
    Checks c(*this, hd);
    checkCode(c, hd, "HD01", hd.HD01, kCoverageMaintenance, kMedium);
    checkCode(c, hd, "HD03", hd.HD03, kInsuranceLines, kMedium);
    checkCode(c, hd, "HD05", hd.HD05, kCoverageLevels, kMedium, WhenEmpty::Accepted);

    const long dates = hd.DateTimes.Count();
    if (dates > 2) c.raise({1, 2, 1}, "DTP", "Segment Repeat Count Exceeded: Health Coverage Dates");
    else if (dates == 0) c.raise({1, 2, 1}, "DTP", "Required Segment Missing: Health Coverage Dates");
    for (long i = 1; i <= dates; ++i) checkDTP(c, hd.DateTimes.Item(i), kCoverageDates, kMedium);

    const long amounts = hd.Amounts.Count();
    checkRepeat(c, hd, amounts, 4, "AMT", "Segment Repeat Count Exceeded: Health Coverage Amounts");
    for (long i = 1; i <= amounts; ++i) checkAMT(c, hd.Amounts.Item(i), kMedium);

    const long refs = hd.AdditionalIDs.Count();
    checkRepeat(c, hd, refs, 2, "REF", "Segment Repeat Count Exceeded: Health Coverage Policy Number");
    for (long i = 1; i <= refs; ++i) checkREF(c, hd.AdditionalIDs.Item(i), kCoverageRefs, kMedium);

    const long cards = hd.IDCards.Count();
    checkRepeat(c, hd, cards, 10, "IDC", "Segment Repeat Count Exceeded: Identification Card");
    for (long i = 1; i <= cards; ++i) {
        segIDC& idc = hd.IDCards.Item(i);
        checkRequired(c, idc, "IDC01", idc.IDC01, kMedium);
        checkCode(c, idc, "IDC02", idc.IDC02, kCardTypes, kMedium);
        checkCode(c, idc, "IDC04", idc.IDC04, kCardActions, kMedium, WhenEmpty::Accepted);
    }

    const long providers = hd.ProviderInfoObjects.Count();
    for (long i = 1; i <= providers; ++i) c.include(fncValidateProviderInfo(hd.ProviderInfoObjects.Item(i)));
    const long cobs = hd.COBs.Count();
    for (long i = 1; i <= cobs; ++i) c.include(fncValidateCOB(hd.COBs.Item(i)));
    return c.ok();
}

// One provider loop: LX, the provider's name, and the PLA when the loop has one.
bool vld834::fncValidateProviderInfo(segLX_834& lx) {
    Checks c(*this, lx);
    if (lx.LX01.empty()) c.raise(kMedium, "LX01", kInvalidValue);
    segNM1& name = *lx.IndividualOrgEntity;
    c.include(fncValidateNM1_Provider(name, fncShownOn(name, {&lx})));
    segPLA& pla = *lx.SegmentPLA;
    if (pla.present()) {
        checkCode(c, pla, "PLA01", pla.PLA01, kPlaceActions, kMedium);
        checkCode(c, pla, "PLA02", pla.PLA02, kPlaceEntities, kMedium);
        checkRequired(c, pla, "PLA03", pla.PLA03, kMedium);
        checkCode(c, pla, "PLA05", pla.PLA05, kProviderChangeReasons, kMedium);
    }
    return c.ok();
}

// The provider's name with its N4 and contacts.
bool vld834::fncValidateNM1_Provider(segNM1& name, Segment& at) {
    Checks c(*this, at);
    checkCode(c, at, "NM101", name.NM101, kProviderEntities, kHigh);
    checkCode(c, at, "NM102", name.NM102, kPersonOrOrganization, kHigh);
    if (name.NM108 == "FI") {
        if (!name.NM109.empty() && !fncIsNineCharID(name.NM109))
            c.raise({0, 2, 3}, "NM109", fncIDCodeQualifierDesc(name.NM108) + " appears to be invalid");
        else if (name.NM109.empty())
            c.raise({0, 2, 1}, "NM109", kRequiredFieldMissing);
    } else if (isOneOf(name.NM108, kProviderIDs)) {
        checkRequired(c, at, "NM109", name.NM109, kHigh);
    } else if (name.NM108.empty()) {
        if (!name.NM109.empty()) c.raise(kHigh, "NM108", kRequiredFieldMissing);
    } else {
        c.raise(kHigh, "NM108", kInvalidValue);
    }
    checkCode(c, at, "NM110", name.NM110, kProviderRelationships, kHigh);

    segN4& n4 = *name.SegmentN4;
    if (n4.present()) checkN4(c, n4, N4Use::CodedLocation);
    checkContacts(c, name, at, {2, "Segment Repeat Count Exceeded: Provider Comm Numbers", "IC", kAllQualifiers, true});
    return c.ok();
}

// One coordination of benefits loop: COB, its references and dates.
bool vld834::fncValidateCOB(segCOB& cob) {
    Checks c(*this, cob);
    checkCode(c, cob, "COB01", cob.COB01, kCobSequence, kHigh);
    checkCode(c, cob, "COB03", cob.COB03, kCobCodes, kHigh);
    const long refs = cob.AdditionalIDs.Count();
    checkRepeat(c, cob, refs, 5, "REF", "Segment Repeat Count Exceeded: Additional COB IDs");
    for (long i = 1; i <= refs; ++i) {
        segREF& ref = cob.AdditionalIDs.Item(i);
        checkCode(c, ref, "REF01", ref.REF01, kCobRefs, kHigh);
    }
    const long dates = cob.DateTimes.Count();
    checkRepeat(c, cob, dates, 2, "DTP", "Segment Repeat Count Exceeded: COB Eligibility Dates");
    for (long i = 1; i <= dates; ++i) checkDTP(c, cob.DateTimes.Item(i), kCobDates, kHigh);
    return c.ok();
}

}  // namespace velmora
