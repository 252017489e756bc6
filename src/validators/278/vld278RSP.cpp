#include "validators/278/vld278RSP.h"

#include <array>
#include <climits>
#include <string>

#include "reader/codes_segment.h"
#include "segments/claim/segCL1.h"
#include "segments/claim/segCR1.h"
#include "segments/claim/segCR2.h"
#include "segments/claim/segCR5.h"
#include "segments/claim/segCR6.h"
#include "segments/claim/segHI.h"
#include "segments/common/segDTP.h"
#include "segments/common/segHSD.h"
#include "segments/common/segMSG.h"
#include "segments/common/segPWK.h"
#include "segments/common/segREF.h"
#include "segments/enrollment/segINS.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/entity/segPRV.h"
#include "segments/envelope/headers.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "segments/envelope/trailers.h"
#include "segments/inquiry/segAAA.h"
#include "segments/inquiry/segHCR.h"
#include "segments/inquiry/segTRN.h"
#include "validators/278/checks278.h"
#include "segments/inquiry/segUM.h"
#include "validators/checkers.h"
#include "validators/missing.h"
#include "validators/readers.h"

namespace velmora {

namespace {

using sv = std::string_view;
using Codes = std::span<const sv>;

constexpr Grade kElement{0, 2, 1};   // most element findings: Syntax, High
constexpr Grade kCodeList{0, 0, 1};  // "Invalid Value" of a code list
constexpr Grade kRepeat{1, 2, 1};    // "Segment Repeat Count Exceeded: ..."
constexpr Grade kLoop{1, 2, 0};      // a level missing or of the wrong kind

// A coded element whose both findings are Syntax of high severity.
constexpr CodeRule kCode{true, kElement, kElement};
constexpr CodeRule kCodeWhenGiven{false, kElement, kElement};

// --- code lists ------------------------------------------------------------------------
constexpr sv kTransactionSet[] = {"278"};                          // ST01
constexpr sv kHierarchicalStructure[] = {"0078"};                  // BHT01
constexpr sv kResponse[] = {"11"};                                 // BHT02
constexpr sv kTransactionTypes[] = {"18", "19", "AT"};             // BHT06
constexpr sv kPersonOrOrganization[] = {"1", "2"};                 // NM102
constexpr sv kEmployerId[] = {"24"};                               // NM108 of a nine-character NM109
constexpr sv kContactFunction[] = {"IC"};                          // PER01
constexpr sv kFirstContactNumbers[] = {"EM", "FX", "TE"};          // PER03
constexpr sv kLaterContactNumbers[] = {"EM", "EX", "FX", "TE"};    // PER05, PER07
constexpr sv kProviderCode[] = {"ZZ"};                             // PRV02

// UMO level and name
constexpr sv kUMOCode[] = {"X3"};                                             // NM101
constexpr sv kUMOIdQualifiers[] = {"24", "34", "46", "PI", "XV", "XX"};      // NM108
constexpr sv kUMOLevelRejects[] = {"04", "41", "42", "79"};                   // AAA03, 2000A
constexpr sv kUMOLevelActions[] = {"C", "N", "P", "Y"};                       // AAA04, 2000A
constexpr sv kUMONameRejects[] = {"04", "41", "42", "79", "80", "T4"};       // AAA03, 2010A
constexpr sv kUMONameActions[] = {"N", "P", "Y"};                             // AAA04, 2010A

// requester level and name
constexpr sv kRequesterCodes[] = {"1P", "FA"};                                           // NM101
constexpr sv kRequesterIdQualifiers[] = {"24", "34", "46", "XX"};                         // NM108
constexpr sv kRequesterReferences[] = {"1G", "1J", "CT", "EI", "N5", "N7", "SY", "ZH"};  // REF01
constexpr sv kRequesterRejects[] = {"35", "41", "43", "44", "45", "46", "47", "49", "50", "51", "79", "97"};
constexpr sv kRequesterActions[] = {"C", "N", "R", "Y"};                                  // AAA04
constexpr sv kRequesterProviders[] = {"AD", "AS", "AT", "CO", "CV", "OP", "OR", "OT", "PC", "PE", "RF"};

// service provider level and name
constexpr sv kServiceProviderCodes[] = {"1T", "FA", "SJ"};                                // NM101
constexpr sv kServiceProviderReferences[] = {"1G", "1J", "EI", "N5", "N7", "SY", "ZH"};  // REF01
constexpr sv kServiceProviderRejects[] = {"15", "33", "35", "41", "43", "44", "45", "46", "47", "49", "51", "52",
                                          "79", "97"};  // AAA03
constexpr sv kServiceProviderActions[] = {"C", "N"};                                      // AAA04
constexpr sv kServiceProviderProviders[] = {"AD", "AS", "AT", "CO", "CV", "OP", "OR", "OT", "PC", "PE"};

// patient events of the subscriber and dependent levels
constexpr sv kTraceTypes[] = {"1", "2"};              // TRN01
constexpr sv kPatientRejects[] = {"15", "33", "56"};  // AAA03
constexpr sv kPatientActions[] = {"C", "N"};          // AAA04


// the names of the patient and of the other parties of its levels
constexpr sv kContactCodes[] = {"1P", "2B", "ABG", "FA", "PR", "X3"};                       // NM101
constexpr sv kContactIdQualifiers[] = {"24", "34", "46", "PI", "XV", "XX"};                 // NM108
constexpr sv kAddressTypes[] = {"B1", "DP"};                                                // N405
constexpr sv kPersonOnly[] = {"1"};                                                          // NM102
constexpr sv kMemberIds[] = {"MI", "ZZ"};                                                    // NM108
constexpr sv kSubscriberReferences[] = {"1L", "1W", "6P", "A6", "EJ", "F6", "HJ", "IG", "N6", "NQ", "SY"};
constexpr sv kSubscriberRejects[] = {"15", "58", "64", "65", "66", "67", "68", "71", "72",
                                     "73", "74", "75", "76", "77", "78", "79", "95"};        // AAA03
constexpr sv kDependentReferences[] = {"A6", "EJ", "SY"};                                    // REF01
constexpr sv kDependentRejects[] = {"15", "33", "58", "64", "65", "66", "67", "68", "71", "77", "95"};
constexpr sv kGenders[] = {"F", "M", "U"};                                                   // DMG03
constexpr sv kNotAMember[] = {"N"};                                                          // INS01

// The tracking numbers of a level: the repeat limit, then TRN01 to TRN03 of each.
void checkTraces(Checks& c, segHL& hl, long limit) {
    const long traces = hl.Traces.Count();
    fncCheckRepeat(c, hl, "TRN", traces, {limit, "Patient Event Tracking Number"});
    for (long i = 1; i <= traces; ++i) {
        segTRN& trn = hl.Traces.Item(i);
        fncCheckCode(c, trn, "TRN01", trn.TRN01, kTraceTypes, kCode);
        fncCheckRequired(c, trn, "TRN02", trn.TRN02);
        fncCheckRequired(c, trn, "TRN03", trn.TRN03);
    }
}

// The elements of an HI to walk: 1 to the last that holds a component, so an
// element after an empty one is checked too (and the empty one as well);
// 0 when none holds one.
long lastHeldElement(const segHI& hi) {
    if (hi.fncFieldCount() == 0) return 0;
    for (long i = 12; i >= 1; --i)
        for (long k = 1; k <= 7; ++k)
            if (!hi.HIxx_y(i, k).empty()) return i;
    return 0;
}

// diagnoses and paperwork
constexpr sv kTransmissionCodes[] = {"AA", "BM", "EL", "EM", "FX", "VO"};  // PWK02
constexpr sv kNoPaperIdentifier[] = {"VO", "AA"};                          // PWK02 that need no PWK05
constexpr sv kSentApart[] = {"BM", "EL", "EM", "FX"};                      // PWK02 that need PWK06
constexpr sv kAttachmentControl[] = {"AC"};                                // PWK05

// the service level
constexpr sv kServiceRejects[] = {"15", "33", "52", "57", "60", "61", "62", "T5"};           // AAA03
constexpr sv kRequestCategories[] = {"AR", "HS", "SC"};                                      // UM01
constexpr sv kCertificationTypes[] = {"1", "2", "3", "4", "I", "R", "S"};                    // UM02, CR608
constexpr sv kFacilityQualifiers[] = {"A", "B"};                                             // UM04-2
constexpr sv kReleaseOfInformation[] = {"03", "U"};                                          // UM06
constexpr sv kReviewActions[] = {"A1", "A3", "A4", "A6", "CT", "NA"};                        // HCR01
constexpr sv kCertified[] = {"A1", "A6"};                                                    // HCR01 with a number
constexpr sv kReviewDecisionReasons[] = {"35", "36", "37", "41", "53", "69", "70", "82", "83", "84", "85",
                                         "86", "87", "88", "89", "90", "91", "92", "96", "98", "E8"};  // HCR03
constexpr sv kPriorCertification[] = {"BB"};                                                 // REF01
constexpr sv kRangeQualifiers[] = {"007", "435", "472"};                                     // DTP01 of a range
constexpr sv kServiceCodeQualifiers[] = {"ABR", "BO", "BQ", "JP", "LOI", "NDC", "ZZ"};      // HI component 1
constexpr sv kQuantityQualifiers[] = {"DY", "FL", "HS", "MN", "VS"};                         // HSD01
constexpr sv kPeriodUnits[] = {"DA", "MO", "WK"};                                            // HSD03
constexpr sv kPeriodQualifiers[] = {"6", "7", "21", "26", "27", "34", "35"};                 // HSD05
constexpr sv kDeliveryTimes[] = {"A", "B", "C", "D", "E", "F", "G", "Y"};                    // HSD08
constexpr sv kAdmissionTypes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};              // CL104
constexpr sv kTransportReasons[] = {"I", "R", "T", "X"};                                     // CR103
constexpr sv kDistanceUnits[] = {"DH", "DK"};                                                // CR105
constexpr sv kSubluxationLevels[] = {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "CO", "IL", "L1",
                                     "L2", "L3", "L4", "L5", "OC", "SA", "T1", "T10", "T11", "T12",
                                     "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9"};       // CR203, CR204
constexpr sv kTreatmentUnits[] = {"DA", "MO", "WK", "YR"};                                   // CR205
constexpr sv kEquipmentTypes[] = {"A", "B", "C", "D", "E", "O"};                             // CR503, CR504, CR518
constexpr sv kPortableEquipment[] = {"D", "E"};                                              // CR503, CR504, CR518
constexpr sv kOxygenDelivery[] = {"A", "B", "C", "D", "E"};                                  // CR517
constexpr sv kHomeHealthDiagnoses[] = {"1", "2", "3", "4", "5", "6", "7", "8"};              // CR601
constexpr sv kYesNoUnknown[] = {"Y", "N", "U"};                                              // CR607
constexpr sv kServiceTransmissionCodes[] = {"BM", "EL", "EM", "FX", "VO"};                   // PWK02

// The service dates, each at most once per level.
constexpr DateKind kServiceDates[] = {{"472", "Service Date"},
                                       {"435", "Admission Date"},
                                       {"096", "Discharge Date"},
                                       {"456", "Surgery Date"},
                                       {"102", "Certification Issue Date"},
                                       {"036", "Certification Expiration Date"},
                                       {"007", "Certification Effective Date"}};

// The child levels of the levels below the requester.
constexpr sv kDependentLevel = "23";
constexpr sv kServiceProviderLevel = "19";
constexpr sv kServiceLevel = "SS";

// HL rows of the levels below the UMO: all four elements required, the
// level's own code in HL03, "1" in HL04, every finding High.
HLRules lowerLevel(sv code) {
    return {.levelCode = code,
            .childNeeded = false,
            .wrongHL03Text = kInvalidValue,
            .wrongHL03 = kElement,
            .required = kElement,
            .hl04Invalid = kElement,
            .onlyWithRightHL03 = false,
            .hl03First = false};
}

// Elements that are not used, numbered from first on ("CR510" to "CR515").
void checkUnused(Checks& c, Segment& on, sv segmentId, int first, std::initializer_list<const ElementText*> values,
                 Grade g) {
    int number = first;
    for (const ElementText* value : values) {
        std::string source(segmentId);
        source += static_cast<char>('0' + number / 10);
        source += static_cast<char>('0' + number % 10);
        fncCheckNotUsed(c, on, source, *value, g);
        ++number;
    }
}

// "Invalid Loop: Subscriber Level" and so on, for a child level of the wrong kind.
void raiseInvalidLoop(Checks& c, segHL& child) {
    c.raise(child, kLoop, "HL", "Invalid Loop: " + fncHLLevelCodeDesc(child.HL03) + " Level");
}

// At most two names at a subscriber or dependent level; the finding names no loop.
void checkPatientNames(Checks& c, segHL& hl) {
    if (hl.IndividualOrgEntities.Count() > 2) c.raise(hl, kRepeat, "NM1", std::string(kRepeatCountExceeded) + ": ");
}

// How an AAA03 or AAA04 is held to its list.
enum class Need {
    Required,       // empty: "Required Field Missing"
    WhenGiven,      // empty passes
    ListedOrWrong,  // empty is not on the list: "Invalid Value"
};

void checkListed(Checks& c, Segment& on, sv source, sv value, Codes codes, Need need) {
    if (need == Need::ListedOrWrong) {
        if (!isOneOf(value, codes)) c.raise(on, kElement, source, kInvalidValue);
        return;
    }
    fncCheckCode(c, on, source, value, codes, need == Need::Required ? kCode : kCodeWhenGiven);
}

// The request validations of a level or name: the repeat limit on the
// holder, then AAA01 ("Y" or "N"), AAA03 and AAA04 of each.
struct AAAList {
    sv label;  // of the repeat finding
    Codes rejects;
    Need rejectNeed;
    Codes actions;
    Need actionNeed;
};

void checkRequestValidations(Checks& c, Segment& holder, colAAA& aaas, const AAAList& list) {
    const long count = aaas.Count();
    fncCheckRepeat(c, holder, "AAA", count, {9, list.label});
    for (long i = 1; i <= count; ++i) {
        segAAA& aaa = aaas.Item(i);
        fncCheckCode(c, aaa, "AAA01", aaa.AAA01, kYesNo, kCode);
        checkListed(c, aaa, "AAA03", aaa.AAA03, list.rejects, list.rejectNeed);
        checkListed(c, aaa, "AAA04", aaa.AAA04, list.actions, list.actionNeed);
    }
}

// The communication numbers of a name's contacts: at most one contact,
// PER01 "IC", and the number pairs.
void checkContacts(Checks& c, segNM1& nm1, sv label) {
    const long count = nm1.Contacts.Count();
    fncCheckRepeat(c, nm1, "PER", count, {1, label});
    for (long i = 1; i <= count; ++i) {
        segPER& per = nm1.Contacts.Item(i);
        fncCheckCode(c, per, "PER01", per.PER01, kContactFunction);
        fncCheckPERPairs(c, per,
                         {.firstQualifiers = kFirstContactNumbers,
                          .laterQualifiers = kLaterContactNumbers,
                          .noPairRow = false});
    }
}

// A name's supplemental IDs: the repeat limit, REF01 from the list, REF02.
void checkReferences(Checks& c, segNM1& nm1, long maximum, Codes codes) {
    const RefKind kinds[] = {{codes, {}, LONG_MAX}};
    fncCheckREFs(c, nm1, nm1.AdditionalIDs,
                 {.kinds = kinds, .ref01 = kCode, .total = {maximum, "Requestor Supplemental ID"}});
}

// The provider information of a name, when there is one.
void checkProvider(Checks& c, segPRV& prv, Codes codes) {
    if (!prv.present()) return;
    fncCheckCode(c, prv, "PRV01", prv.PRV01, codes, kCode);
    fncCheckCode(c, prv, "PRV02", prv.PRV02, kProviderCode, kCode);
    fncCheckRequired(c, prv, "PRV03", prv.PRV03);
}

// NM101 and NM102 of every name in this set; NM106 is never used.
void checkNameStart(Checks& c, segNM1& nm1, Codes entityCodes) {
    fncCheckCode(c, nm1, "NM101", nm1.NM101, entityCodes, kCode);
    fncCheckCode(c, nm1, "NM102", nm1.NM102, kPersonOrOrganization, kCode);
}

// A person named by a last name only lacks the first name.
void checkFirstName(Checks& c, segNM1& nm1) {
    if (nm1.NM102 == "1" && !nm1.NM103.empty() && nm1.NM104.empty())
        c.raise(nm1, kElement, "NM104", kRequiredFieldMissing);
}

// The identifier of a UMO or requester name: the employer ID's length,
// NM108 from its list and both required.
void checkRequiredId(Checks& c, segNM1& nm1, Codes qualifiers) {
    fncCheckNineCharID(c, nm1, nm1.NM108, nm1.NM109, kEmployerId);
    fncCheckCode(c, nm1, "NM108", nm1.NM108, qualifiers, kCode);
    fncCheckRequired(c, nm1, "NM109", nm1.NM109);
}

// Where the contact block of a name differs between the names that hold it.
struct ContactVariant {
    bool firstName;         // NM104 needed beside NM103 of a person
    sv idEnding;            // the end of the employer ID warning
    bool idRequired;        // NM109 needed beside NM108 "24"
    bool streetFindingOnName;  // an empty N301 reported on the NM1, not the N3
};
constexpr ContactVariant kSubscriberContact{false, kAppearsInvalid, true, false};
constexpr ContactVariant kDependentContact{false, kDoesNotAppearValid, false, false};
constexpr ContactVariant kServiceContact{true, kAppearsInvalid, true, true};

// A party other than the patient named at a patient or service level: its
// name, identifier, address and contacts.
void checkContactName(Checks& c, segNM1& nm1, const ContactVariant& variant) {
    fncCheckCode(c, nm1, "NM102", nm1.NM102, kPersonOrOrganization, kCode);
    if (variant.firstName) checkFirstName(c, nm1);
    fncCheckNotUsed(c, nm1, "NM106", nm1.NM106);
    if (nm1.NM108 == "24") {
        fncCheckNineCharID(c, nm1, nm1.NM108, nm1.NM109, kEmployerId, variant.idEnding);
        if (variant.idRequired) fncCheckRequired(c, nm1, "NM109", nm1.NM109);
    } else if (!nm1.NM108.empty() && !isOneOf(nm1.NM108, kContactIdQualifiers)) {
        c.raise(nm1, kElement, "NM108", kInvalidValue);
    }
    segN3& n3 = *nm1.SegmentN3;
    if (n3.present() && n3.N301.empty())
        c.raise(variant.streetFindingOnName ? static_cast<Segment&>(nm1) : n3, kElement, "N301",
                kRequiredFieldMissing);
    // An absent N4 reads as empty and gives nothing.
    segN4& n4 = *nm1.SegmentN4;
    if (!n4.N405.empty()) {
        fncCheckCode(c, n4, "N405", n4.N405, kAddressTypes, kCode);
        fncCheckRequired(c, n4, "N406", n4.N406);
    }
    checkContacts(c, nm1, "Service Provider Contact Info");
}

// NM101 of a patient's name: the patient's own code, or another party's,
// whose contact block runs first.
void checkPatientNameCode(Checks& c, segNM1& nm1, sv patientCode, const ContactVariant& variant) {
    if (isOneOf(nm1.kindCode(), kContactCodes)) checkContactName(c, nm1, variant);
    else if (nm1.NM101.empty()) c.raise(nm1, kElement, "NM101", kRequiredFieldMissing);
    else if (nm1.NM101 != patientCode) c.raise(nm1, kElement, "NM101", kInvalidValue);
}

// A patient's supplemental IDs: the repeat limit, then REF01 to REF03 of each.
void checkPatientReferences(Checks& c, segNM1& nm1, long maximum, Codes codes) {
    const long count = nm1.AdditionalIDs.Count();
    fncCheckRepeat(c, nm1, "REF", count, {maximum, "Subscriber Supplemental ID"});
    for (long i = 1; i <= count; ++i) {
        segREF& ref = nm1.AdditionalIDs.Item(i);
        fncCheckCode(c, ref, "REF01", ref.REF01, codes, kCode);
        fncCheckRequired(c, ref, "REF02", ref.REF02);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
}

// A patient's demographics. The guide lets a name leave them out, so an
// absent DMG gives nothing.
void checkPatientDemographics(Checks& c, segDMG& dmg, bool genderRequired) {
    if (!dmg.present()) return;
    fncCheckCode(c, dmg, "DMG01", dmg.DMG01, kD8, kCode);
    if (dmg.DMG02.empty()) c.raise(dmg, kElement, "DMG02", kRequiredFieldMissing);
    else if (!fncIsD8(dmg.DMG02)) c.raise(dmg, kElement, "DMG02", kInvalidDateValue);
    fncCheckCode(c, dmg, "DMG03", dmg.DMG03, kGenders, genderRequired ? kCode : kCodeWhenGiven);
    fncCheckNotUsed(c, dmg, "DMG04", dmg.DMG04);
    fncCheckNotUsed(c, dmg, "DMG05", dmg.DMG05);
    fncCheckNotUsed(c, dmg, "DMG06", dmg.DMG06);
}

}  // namespace

const vld278RSP::PatientLevel vld278RSP::kSubscriberLevel{
    "22", 2, "Missing Loop: Dependent or Service Provider Level", true, &vld278RSP::fncValidateNM1_Subscriber};
const vld278RSP::PatientLevel vld278RSP::kDependentPatientLevel{
    "23", 3, "Missing Loop: Service Provider Level", false, &vld278RSP::fncValidateNM1_Dependent};

bool vld278RSP::fncValidate() {
    Answers answers;
    answers += fncValidateHeader();
    answers += fncValidateUMO();
    return answers.ok();
}

// ST and SE, the BHT with its date and time, and at least one level.
bool vld278RSP::fncValidateHeader() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    fncCheckCode(c, st, "ST01", st.ST01, kTransactionSet, {true, {0, 2, 0}, {0, 0, 0}});
    fncCheckRequired(c, st, "ST02", st.ST02, {0, 2, 2});
    fncCheckTrailer(c, st);

    segBHT& bht = *st.SegmentBHT;
    Segment& on = fncShownOn(bht, {&st});
    if (!bht.present()) fncRaiseMissing(c, bht, {&st}, {2, 2, 0}, "BHT", kRequiredSegmentMissing);
    fncCheckCode(c, on, "BHT01", bht.BHT01, kHierarchicalStructure);
    fncCheckCode(c, on, "BHT02", bht.BHT02, kResponse);
    fncCheckRequired(c, on, "BHT03", bht.BHT03, {0, 2, 2});
    if (bht.BHT04.empty()) c.raise(on, kElement, "BHT04", kRequiredFieldMissing);
    else if (!fncIsD8(bht.BHT04)) c.raise(on, {0, 2, 2}, "BHT04", kInvalidDateFormat);
    if (bht.BHT05.empty()) c.raise(on, kElement, "BHT05", kRequiredFieldMissing);
    else if (!fncIsTM(bht.BHT05)) c.raise(on, {0, 2, 2}, "BHT05", kInvalidTimeFormat);
    fncCheckCode(c, on, "BHT06", bht.BHT06, kTransactionTypes, {false, {}, {0, 2, 2}});

    if (st.HierarchicalLevels.Count() == 0) c.raise(st, kLoop, "HL", kUMOLevelMissing);
    return c.ok();
}

// Every level directly under the set is a UMO level, whatever its HL03.
bool vld278RSP::fncValidateUMO() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    const long count = st.HierarchicalLevels.Count();
    for (mUMOIndex = 1; mUMOIndex <= count; ++mUMOIndex) {
        segHL& hl = st.HierarchicalLevels.Item(mUMOIndex);
        // a level whose parent is not found is checked as the level its code names
        if (!hl.HL02.empty() && validatedByItsCode(c, hl)) continue;
        fncCheckHL(c, hl,
                   {.levelCode = "20",
                    .topLevel = true,
                    .onlyWithRightHL03 = false,
                    .hl03First = false});
        checkRequestValidations(c, hl, hl.RequestValidations,
                                {"UMO Request Validation", kUMOLevelRejects, Need::Required, kUMOLevelActions,
                                 Need::Required});

        const long names = hl.IndividualOrgEntities.Count();
        long umoNames = 0;
        if (names < 1) c.raise(hl, {2, 2, 1}, "NM1", "Segment Missing: UMO Name");
        for (long i = 1; i <= names; ++i) {
            segNM1& nm1 = hl.IndividualOrgEntities.Item(i);
            c.include(fncValidateNM1_UMO(nm1));
            if (nm1.kindCode() == "X3") ++umoNames;
        }
        fncCheckRepeat(c, hl, "NM1", umoNames, {1, "UMO Name"});

        c.include(fncValidateRequester());
    }
    return c.ok();
}

bool vld278RSP::fncValidateNM1_UMO(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    checkNameStart(c, prmNM1, kUMOCode);
    checkFirstName(c, prmNM1);
    fncCheckNotUsed(c, prmNM1, "NM106", prmNM1.NM106);
    checkRequiredId(c, prmNM1, kUMOIdQualifiers);
    checkContacts(c, prmNM1, "Requester Contact Info");
    checkRequestValidations(c, prmNM1, prmNM1.RequestValidations,
                            {"UMO Name Request Validation", kUMONameRejects, Need::WhenGiven, kUMONameActions,
                             Need::Required});
    return c.ok();
}

// The requester levels under the UMO level being walked.
bool vld278RSP::fncValidateRequester() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    if (mUMOIndex < 1 || mUMOIndex > st.HierarchicalLevels.Count()) return c.ok();
    segHL& umo = st.HierarchicalLevels.Item(mUMOIndex);
    const long count = umo.HierarchicalLevels.Count();
    if (count > 1) c.raise(umo, kRepeat, "HL", "Segment Repeat Count Exceeded: Requestor Level");
    else if (count == 0) c.raise(umo, kRepeat, "HL", kRequiredLoopMissing);
    for (mRequesterIndex = 1; mRequesterIndex <= count; ++mRequesterIndex)
        c.include(fncValidateRequesterLevel(umo.HierarchicalLevels.Item(mRequesterIndex)));
    return c.ok();
}

bool vld278RSP::fncValidateRequesterLevel(segHL& hl) {
    Checks c(*this, hl);
    fncCheckHL(c, hl, lowerLevel("21"));
    const long names = hl.IndividualOrgEntities.Count();
    if (names > 1) c.raise(hl, kRepeat, "NM1", "Segment Repeat Count Exceeded: Requestor Name");
    else if (names == 0) c.raise(hl, kRepeat, "NM1", kRequiredLoopMissing);
    for (long i = 1; i <= names; ++i) c.include(fncValidateNM1_Requestor(hl.IndividualOrgEntities.Item(i)));
    c.include(fncValidateSubscriber(hl));
    return c.ok();
}

bool vld278RSP::validatedByItsCode(Checks& c, segHL& hl) {
    if (hl.HL03 == "21") {
        c.include(fncValidateRequesterLevel(hl));
    } else if (hl.HL03 == kSubscriberLevel.levelCode) {
        Checks own(*this, hl);
        fncCheckRepeat(own, hl, "HL", fncValidatePatientLevel(own, hl, kSubscriberLevel), {1, "Dependent Level"});
        c.include(own.ok());
    } else if (hl.HL03 == kDependentLevel) {
        c.include(fncValidateDependent(hl));
    } else if (hl.HL03 == kServiceProviderLevel) {
        c.include(fncValidateServiceProvider(hl));
    } else if (hl.HL03 == kServiceLevel) {
        c.include(fncValidateService(hl));
    } else {
        return false;
    }
    return true;
}

bool vld278RSP::fncValidateNM1_Requestor(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    checkNameStart(c, prmNM1, kRequesterCodes);
    fncCheckNotUsed(c, prmNM1, "NM106", prmNM1.NM106);
    checkRequiredId(c, prmNM1, kRequesterIdQualifiers);
    checkReferences(c, prmNM1, 8, kRequesterReferences);
    checkRequestValidations(c, prmNM1, prmNM1.RequestValidations,
                            {"UMO Name Request Validation", kRequesterRejects, Need::ListedOrWrong,
                             kRequesterActions, Need::Required});
    checkProvider(c, *prmNM1.SegmentPRV, kRequesterProviders);
    return c.ok();
}

// The subscriber levels under the requester level being walked.
bool vld278RSP::fncValidateSubscriber() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    if (mUMOIndex < 1 || mUMOIndex > st.HierarchicalLevels.Count()) return c.ok();
    segHL& umo = st.HierarchicalLevels.Item(mUMOIndex);
    if (mRequesterIndex < 1 || mRequesterIndex > umo.HierarchicalLevels.Count()) return c.ok();
    return fncValidateSubscriber(umo.HierarchicalLevels.Item(mRequesterIndex));
}

bool vld278RSP::fncValidateSubscriber(segHL& requester) {
    Checks c(*this, requester);
    const long count = requester.HierarchicalLevels.Count();
    if (count == 0) c.raise(requester, kLoop, "HL", "Missing Loop: Subscriber Level");
    else if (count > 1) c.raise(requester, kRepeat, "HL", "Segment Repeat Count Exceeded: Subscriber Level");
    for (mSubscriberIndex = 1; mSubscriberIndex <= count; ++mSubscriberIndex) {
        segHL& hl = requester.HierarchicalLevels.Item(mSubscriberIndex);
        // The dependents are counted for each subscriber on its own.
        const long dependents = fncValidatePatientLevel(c, hl, kSubscriberLevel);
        fncCheckRepeat(c, hl, "HL", dependents, {1, "Dependent Level"});
    }
    return c.ok();
}

bool vld278RSP::fncValidateDependent(segHL& prmHL) {
    Checks c(*this, prmHL);
    fncValidatePatientLevel(c, prmHL, kDependentPatientLevel);
    return c.ok();
}

// A subscriber or dependent level: its HL, patient events, diagnoses and
// paperwork, names, and child levels. Answers the number of dependent levels
// among the children.
long vld278RSP::fncValidatePatientLevel(Checks& c, segHL& hl, const PatientLevel& kind) {
    fncCheckHL(c, hl, lowerLevel(kind.levelCode));
    fncValidatePatientEvents(c, hl, kind.traceLimit);
    fncValidatePatientDetails(c, hl);
    checkPatientNames(c, hl);
    const long names = hl.IndividualOrgEntities.Count();
    for (long i = 1; i <= names; ++i) c.include((this->*kind.name)(hl.IndividualOrgEntities.Item(i)));

    const long children = hl.HierarchicalLevels.Count();
    long dependents = 0;
    if (children == 0) c.raise(hl, kLoop, "HL", kind.noChildText);
    for (long i = 1; i <= children; ++i) {
        segHL& child = hl.HierarchicalLevels.Item(i);
        if (kind.dependentsAllowed && child.kindCode() == kDependentLevel) {
            ++dependents;
            c.include(fncValidateDependent(child));
        } else if (child.kindCode() == kServiceProviderLevel) {
            c.include(fncValidateServiceProvider(child));
        } else {
            raiseInvalidLoop(c, child);
        }
    }
    return dependents;
}

bool vld278RSP::fncValidateNM1_Subscriber(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    checkPatientNameCode(c, prmNM1, "IL", kSubscriberContact);
    fncCheckCode(c, prmNM1, "NM102", prmNM1.NM102, kPersonOnly, kCode);
    fncCheckNotUsed(c, prmNM1, "NM106", prmNM1.NM106);
    fncCheckCode(c, prmNM1, "NM108", prmNM1.NM108, kMemberIds, kCode);
    fncCheckRequired(c, prmNM1, "NM109", prmNM1.NM109);
    checkPatientReferences(c, prmNM1, 9, kSubscriberReferences);
    checkRequestValidations(c, prmNM1, prmNM1.RequestValidations,
                            {"UMO Request Validation", kSubscriberRejects, Need::WhenGiven, kPatientActions,
                             Need::WhenGiven});
    checkPatientDemographics(c, *prmNM1.DemographicInfo, true);
    return c.ok();
}

bool vld278RSP::fncValidateNM1_Dependent(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    checkPatientNameCode(c, prmNM1, "QC", kDependentContact);
    fncCheckCode(c, prmNM1, "NM102", prmNM1.NM102, kPersonOnly, kCode);
    fncCheckNotUsed(c, prmNM1, "NM106", prmNM1.NM106);
    fncCheckNotUsed(c, prmNM1, "NM108", prmNM1.NM108);
    fncCheckNotUsed(c, prmNM1, "NM109", prmNM1.NM109, kElement);
    checkPatientReferences(c, prmNM1, 3, kDependentReferences);
    checkRequestValidations(c, prmNM1, prmNM1.RequestValidations,
                            {"UMO Request Validation", kDependentRejects, Need::WhenGiven, kPatientActions,
                             Need::WhenGiven});
    checkPatientDemographics(c, *prmNM1.DemographicInfo, false);
    if (segINS* insHeld = prmNM1.MemberLevelDetail.heldPresent()) {
        segINS& ins = *insHeld;
        fncCheckCode(c, ins, "INS01", ins.INS01, kNotAMember, {true, kCodeList, kCodeList});
        fncCheckCode(c, ins, "INS02", ins.INS02, CodeSet::INS02, {true, kCodeList, kCodeList});
        checkUnused(c, ins, "INS", 3,
                    {&ins.INS03, &ins.INS04, &ins.INS05, &ins.INS06, &ins.INS07, &ins.INS08, &ins.INS09,
                     &ins.INS10, &ins.INS11, &ins.INS12},
                    {0, 2, 2});
    }
    return c.ok();
}

// An additional contact of a service level: another party, never the patient.
bool vld278RSP::fncValidateNM1_Service(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    fncCheckCode(c, prmNM1, "NM101", prmNM1.NM101, kContactCodes, kCode);
    checkContactName(c, prmNM1, kServiceContact);
    return c.ok();
}

// Tracking numbers, request validations and event dates of a patient level.
void vld278RSP::fncValidatePatientEvents(Checks& c, segHL& hl, long traceLimit) {
    checkTraces(c, hl, traceLimit);

    checkRequestValidations(c, hl, hl.RequestValidations,
                            {"UMO Request Validation", kPatientRejects, Need::WhenGiven, kPatientActions,
                             Need::WhenGiven});

    const long dates = hl.DateTimes.Count();
    fncCheckRepeat(c, hl, "DTP", dates, {4});
    DateKinds tally(kPatientDateKinds);
    for (long i = 1; i <= dates; ++i) {
        segDTP& dtp = hl.DateTimes.Item(i);
        const bool known = tally.count(dtp.DTP01);
        if (dtp.DTP01.empty()) c.raise(dtp, kElement, "DTP01", kRequiredFieldMissing);
        else if (!known) c.raise(dtp, kCodeList, "DTP01", kInvalidValue);
        fncCheckCode(c, dtp, "DTP02", dtp.DTP02, kD8);
        // An empty or unreadable date is no date either.
        if (!fncIsD8(dtp.DTP03)) c.raise(dtp, kCodeList, "DTP03", kInvalidDateValue);
    }
    tally.raiseRepeats(c, hl);
}

// The diagnoses (HI) and the additional patient information (PWK) of a patient level.
void vld278RSP::fncValidatePatientDetails(Checks& c, segHL& hl) {
    if (segHI* hiHeld = hl.HI_Record.heldPresent()) {
        segHI& hi = *hiHeld;
        const long fields = lastHeldElement(hi);
        if (fields == 0) c.raise(hi, kElement, "HI01", kRequiredFieldMissing);
        for (long i = 1; i <= fields; ++i) {
            const std::string at = "HI" + std::to_string(i) + "-";
            const std::string qualifier = hi.HIxx_y(i, 1);
            const bool listed = qualifier == "BF" || qualifier == "LOI" || (qualifier == "BJ" && i <= 2) ||
                                (qualifier == "BK" && i == 1);
            if (qualifier.empty()) c.raise(hi, kCodeList, at + "1", kRequiredFieldMissing);
            else if (!listed) c.raise(hi, kCodeList, at + "1", kInvalidValue);
            if (hi.HIxx_y(i, 2).empty()) c.raise(hi, kCodeList, at + "2", kRequiredFieldMissing);
            const std::string format = hi.HIxx_y(i, 3);
            if (!format.empty() && format != "D8") c.raise(hi, kCodeList, at + "3", kInvalidValue);
            const std::string date = hi.HIxx_y(i, 4);
            if (!date.empty() && !fncIsD8(date)) c.raise(hi, kCodeList, at + "4", kInvalidDateValue);
            for (long k = 5; k <= 7; ++k)
                if (!hi.HIxx_y(i, k).empty()) c.raise(hi, {0, 2, 2}, at + std::to_string(k), kFieldNotUsed);
        }
    }

    const long paperworks = hl.Paperworks.Count();
    fncCheckRepeat(c, hl, "PWK", paperworks, {10, "Additional Patient Info"});
    for (long i = 1; i <= paperworks; ++i) {
        segPWK& pwk = hl.Paperworks.Item(i);
        fncCheckCode(c, pwk, "PWK01", pwk.PWK01, CodeSet::PWK01, kCode);
        fncCheckCode(c, pwk, "PWK02", pwk.PWK02, kTransmissionCodes, kCode);
        fncCheckCode(c, pwk, "PWK05", pwk.PWK05, kAttachmentControl,
                     {!isOneOf(pwk.PWK02, kNoPaperIdentifier), kElement, kElement});
        if (pwk.PWK06.empty() && isOneOf(pwk.PWK02, kSentApart))
            c.raise(pwk, kElement, "PWK06", kRequiredFieldMissing);
    }
}

// A service provider level: its HL, message, names and service levels.
bool vld278RSP::fncValidateServiceProvider(segHL& prmHL) {
    Checks c(*this, prmHL);
    fncCheckHL(c, prmHL, lowerLevel(kServiceProviderLevel));
    if (segMSG* msgHeld = prmHL.Message.heldPresent()) {
        segMSG& msg = *msgHeld;
        fncCheckRequired(c, msg, "MSG01", msg.MSG01);
    }
    const long names = prmHL.IndividualOrgEntities.Count();
    for (long i = 1; i <= names; ++i)
        c.include(fncValidateNM1_ServiceProvider(prmHL.IndividualOrgEntities.Item(i)));

    const long children = prmHL.HierarchicalLevels.Count();
    if (children == 0) c.raise(prmHL, kLoop, "HL", "Missing Loop: Service Level");
    for (long i = 1; i <= children; ++i) {
        segHL& child = prmHL.HierarchicalLevels.Item(i);
        if (child.kindCode() == kServiceLevel) c.include(fncValidateService(child));
        else raiseInvalidLoop(c, child);
    }
    return c.ok();
}

bool vld278RSP::fncValidateNM1_ServiceProvider(segNM1& prmNM1) {
    Checks c(*this, prmNM1);
    checkNameStart(c, prmNM1, kServiceProviderCodes);
    checkFirstName(c, prmNM1);
    fncCheckNotUsed(c, prmNM1, "NM106", prmNM1.NM106);
    // Only the employer's ID needs NM109; NM108 may be left out.
    fncCheckNineCharID(c, prmNM1, prmNM1.NM108, prmNM1.NM109, kEmployerId);
    if (prmNM1.NM108 == "24") fncCheckRequired(c, prmNM1, "NM109", prmNM1.NM109);
    else if (!prmNM1.NM108.empty() && !isOneOf(prmNM1.NM108, {"34", "46", "XX"}))
        c.raise(prmNM1, kElement, "NM108", kInvalidValue);
    checkReferences(c, prmNM1, 7, kServiceProviderReferences);
    segN3& n3 = *prmNM1.SegmentN3;
    if (n3.present() && n3.N301.empty()) c.raise(prmNM1, kElement, "N3", kRequiredFieldMissing);
    checkContacts(c, prmNM1, "Service Provider Contact Info");
    checkRequestValidations(c, prmNM1, prmNM1.RequestValidations,
                            {"UMO Request Validation", kServiceProviderRejects, Need::WhenGiven,
                             kServiceProviderActions, Need::WhenGiven});
    checkProvider(c, *prmNM1.SegmentPRV, kServiceProviderProviders);
    return c.ok();
}

// One service level: its HL, traces and request validations, the review
// and its outcome, the reference, dates and codes, the delivery and the
// certifications, paperwork, message and contact names, in this order.
bool vld278RSP::fncValidateService(segHL& prmHL) {
    Checks c(*this, prmHL);
    HLRules rules = lowerLevel(kServiceLevel);
    rules.hl04Codes = kHL04Zero;
    fncCheckHL(c, prmHL, rules);

    checkTraces(c, prmHL, 3);
    checkRequestValidations(c, prmHL, prmHL.RequestValidations,
                            {"UMO Request Validation", kServiceRejects, Need::WhenGiven, kPatientActions,
                             Need::WhenGiven});

    fncValidateReview(c, prmHL);
    fncValidateServiceDates(c, prmHL);
    fncValidateServiceCodes(c, prmHL);
    fncValidateDelivery(c, prmHL);
    fncValidateCertifications(c, prmHL);

    const long paperworks = prmHL.Paperworks.Count();
    fncCheckRepeat(c, prmHL, "PWK", paperworks, {10, "Additional Service Info"});
    for (long i = 1; i <= paperworks; ++i) {
        segPWK& pwk = prmHL.Paperworks.Item(i);
        fncCheckCode(c, pwk, "PWK01", pwk.PWK01, CodeSet::PWK01, kCode);
        fncCheckCode(c, pwk, "PWK02", pwk.PWK02, kServiceTransmissionCodes, kCode);
        fncCheckCode(c, pwk, "PWK05", pwk.PWK05, kAttachmentControl, {false, kElement, {0, 2, 2}});
        if (pwk.PWK06.empty() && isOneOf(pwk.PWK02, kSentApart))
            c.raise(pwk, kElement, "PWK06", kRequiredFieldMissing);
    }
    if (segMSG* msgHeld = prmHL.Message.heldPresent()) {
        segMSG& msg = *msgHeld;
        fncCheckRequired(c, msg, "MSG01", msg.MSG01);
    }

    const long names = prmHL.IndividualOrgEntities.Count();
    fncCheckRepeat(c, prmHL, "NM1", names, {1, "Additional Service Info Contact Name"});
    for (long i = 1; i <= names; ++i) c.include(fncValidateNM1_Service(prmHL.IndividualOrgEntities.Item(i)));
    return c.ok();
}

// The review information (always: a level without UM shows its findings on
// the HL) and the review outcome (when given).
void vld278RSP::fncValidateReview(Checks& c, segHL& hl) {
    segUM& um = *hl.ServicesReviewInfo;
    Segment& on = fncShownOn(um, {&hl});
    fncCheckCode(c, on, "UM1", um.UM01, kRequestCategories);
    fncCheckCode(c, on, "UM2", um.UM02, kCertificationTypes);
    fncCheckCode(c, on, "UM3", um.UM03, CodeSet::UM03, {false, {}, kCodeList});
    fncCheckRequired(c, on, "UM04-1", um.UM04_1());
    fncCheckCode(c, on, "UM04-2", um.UM04_2(), kFacilityQualifiers);
    const bool causes = !um.UM05_1().empty() || !um.UM05_2().empty() || !um.UM05_3().empty() ||
                        !um.UM05_4().empty() || !um.UM05_5().empty();
    if (causes) c.raise(on, kElement, "UM05", "Element Not Used");
    fncCheckCode(c, on, "UM06", um.UM06, kReleaseOfInformation, {false, {}, kCodeList});
    fncCheckNotUsed(c, on, "UM07", um.UM07, kCodeList);
    fncCheckNotUsed(c, on, "UM08", um.UM08, kCodeList);
    fncCheckNotUsed(c, on, "UM09", um.UM09, kElement);
    fncCheckNotUsed(c, on, "UM10", um.UM10, kCodeList);

    segHCR* hcrHeld = hl.ServicesReviewOutcome.heldPresent();
    if (!hcrHeld) return;
    segHCR& hcr = *hcrHeld;
    constexpr CodeRule kOutcome{true, kCodeList, kCodeList};
    fncCheckCode(c, hcr, "HCR01", hcr.HCR01, kReviewActions, kOutcome);
    if (isOneOf(hcr.HCR01, kCertified)) fncCheckRequired(c, hcr, "HCR02", hcr.HCR02, kCodeList);
    fncCheckCode(c, hcr, "HCR03", hcr.HCR03, kReviewDecisionReasons, {false, {}, kCodeList});
    fncCheckCode(c, hcr, "HCR04", hcr.HCR04, kYesNo, {false, {}, kCodeList});
}

// The reference to a prior certification and the service dates.
void vld278RSP::fncValidateServiceDates(Checks& c, segHL& hl) {
    if (segREF* refHeld = hl.AdditionalID.heldPresent()) {
        segREF& ref = *refHeld;
        fncCheckCode(c, ref, "REF01", ref.REF01, kPriorCertification, {true, kCodeList, kCodeList});
        fncCheckRequired(c, ref, "REF02", ref.REF02);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }

    DateKinds tally(kServiceDates);
    const long dates = hl.DateTimes.Count();
    for (long i = 1; i <= dates; ++i) {
        segDTP& dtp = hl.DateTimes.Item(i);
        const bool known = tally.count(dtp.DTP01);
        if (dtp.DTP01.empty()) c.raise(dtp, kCodeList, "DTP01", kRequiredFieldMissing);
        else if (!known) c.raise(dtp, kCodeList, "DTP01", kInvalidValue);
        const bool range = dtp.DTP02 == "RD8";
        if (dtp.DTP02.empty()) c.raise(dtp, kCodeList, "DTP02", kRequiredFieldMissing);
        else if ((range && !isOneOf(dtp.DTP01, kRangeQualifiers)) || (!range && dtp.DTP02 != "D8"))
            c.raise(dtp, kCodeList, "DTP02", kInvalidValue);
        // An empty or unreadable date, or either half of a range, is no date.
        if (dtp.DTP02 == "D8") {
            if (!fncIsD8(dtp.DTP03)) c.raise(dtp, kCodeList, "DTP03", kInvalidDateValue);
        } else if (range) {
            if (!fncIsDatePeriod(dtp.DTP03)) c.raise(dtp, kCodeList, "DTP03", kInvalidDateValue);
        } else if (dtp.DTP02.empty()) {
            c.raise(dtp, kCodeList, "DTP03", kRequiredFieldMissing);
        } else {
            c.raise(dtp, kCodeList, "DTP03", kInvalidValue);
        }
    }
    tally.raiseRepeats(c, hl);
}

// The codes of the service, each with its date or range.
void vld278RSP::fncValidateServiceCodes(Checks& c, segHL& hl) {
    segHI& hi = *hl.HI_Record;
    const long fields = lastHeldElement(hi);
    for (long i = 1; i <= fields; ++i) {
        const std::string at = "HI " + std::to_string(i) + "-";
        fncCheckCode(c, hi, at + "1", hi.HIxx_y(i, 1), kServiceCodeQualifiers, kCode);
        fncCheckRequired(c, hi, at + "2", hi.HIxx_y(i, 2));
        const std::string format = hi.HIxx_y(i, 3);
        fncCheckCode(c, hi, at + "3", format, kD8OrRD8, kCode);
        const std::string date = hi.HIxx_y(i, 4);
        if (format == "D8" && !fncIsD8(date)) c.raise(hi, kElement, at + "4", kInvalidDateValue);
        else if (format == "RD8" && !fncIsDatePeriod(date)) c.raise(hi, kCodeList, at + "4", kInvalidDateValue);
    }
}

// The delivery pattern and the admission type, given or not.
void vld278RSP::fncValidateDelivery(Checks& c, segHL& hl) {
    segHSD& hsd = *hl.HCServiceDelivery;
    constexpr CodeRule kWhenGiven{false, {}, kCodeList};
    if (!hsd.HSD02.empty() && hsd.HSD01.empty()) c.raise(hsd, kElement, "HSD01", kRequiredFieldMissing);
    if (!hsd.HSD01.empty() && hsd.HSD02.empty()) c.raise(hsd, kElement, "HSD02", kRequiredFieldMissing);
    fncCheckCode(c, hsd, "HSD01", hsd.HSD01, kQuantityQualifiers, kWhenGiven);
    fncCheckCode(c, hsd, "HSD03", hsd.HSD03, kPeriodUnits, kWhenGiven);
    fncCheckCode(c, hsd, "HSD05", hsd.HSD05, kPeriodQualifiers, kWhenGiven);
    fncCheckCode(c, hsd, "HSD07", hsd.HSD07, CodeSet::HSD07ReviewResponse, kWhenGiven);
    fncCheckCode(c, hsd, "HSD08", hsd.HSD08, kDeliveryTimes, kWhenGiven);

    segCL1& cl1 = *hl.ClaimCode;
    fncCheckCode(c, cl1, "CL104", cl1.CL104, kAdmissionTypes, kWhenGiven);
}

// The ambulance, chiropractic, oxygen therapy and home health care
// certifications, each when given.
void vld278RSP::fncValidateCertifications(Checks& c, segHL& hl) {
    constexpr CodeRule kWhenGiven{false, {}, kCodeList};
    constexpr Grade kMedium{0, 2, 2};

    if (segCR1* cr1Held = hl.AmbulanceCert.heldPresent()) {
        segCR1& cr1 = *cr1Held;
        checkUnused(c, cr1, "CR1", 1, {&cr1.CR101, &cr1.CR102}, kElement);
        fncCheckCode(c, cr1, "CR103", cr1.CR103, kTransportReasons, kCode);
        fncCheckNotUsed(c, cr1, "CR104", cr1.CR104, kElement);
        if (cr1.CR105.empty() && !cr1.CR106.empty()) c.raise(cr1, kElement, "CR105", kRequiredFieldMissing);
        fncCheckCode(c, cr1, "CR105", cr1.CR105, kDistanceUnits, kCodeWhenGiven);
        if (!cr1.CR105.empty() && cr1.CR106.empty()) c.raise(cr1, kElement, "CR106", kRequiredFieldMissing);
    }

    if (segCR2* cr2Held = hl.ChiropracticCert.heldPresent()) {
        segCR2& cr2 = *cr2Held;
        if (!cr2.CR201.empty() && cr2.CR202.empty()) c.raise(cr2, kElement, "CR202", kRequiredFieldMissing);
        fncCheckCode(c, cr2, "CR203", cr2.CR203, kSubluxationLevels, kWhenGiven);
        fncCheckCode(c, cr2, "CR204", cr2.CR204, kSubluxationLevels, kWhenGiven);
        fncCheckCode(c, cr2, "CR205", cr2.CR205, kTreatmentUnits, kWhenGiven);
        if (cr2.CR205 == "MO" && cr2.CR207.empty()) c.raise(cr2, kElement, "CR207", kRequiredFieldMissing);
        fncCheckNotUsed(c, cr2, "CR208", cr2.CR208, kCodeList);
        checkUnused(c, cr2, "CR2", 9, {&cr2.CR209, &cr2.CR210, &cr2.CR211, &cr2.CR212}, kElement);
    }

    if (segCR5* cr5Held = hl.OxygenTherapyCert.heldPresent()) {
        segCR5& cr5 = *cr5Held;
        constexpr CodeRule kEquipment{false, {}, kMedium};
        fncCheckNotUsed(c, cr5, "CR501", cr5.CR501, kMedium);
        fncCheckNotUsed(c, cr5, "CR502", cr5.CR502, kElement);
        fncCheckCode(c, cr5, "CR503", cr5.CR503, kEquipmentTypes, kEquipment);
        fncCheckCode(c, cr5, "CR504", cr5.CR504, kEquipmentTypes, kEquipment);
        fncCheckRequired(c, cr5, "CR506", cr5.CR506, kMedium);
        checkUnused(c, cr5, "CR5", 10, {&cr5.CR510, &cr5.CR511, &cr5.CR512, &cr5.CR513, &cr5.CR514, &cr5.CR515},
                    kElement);
        if (cr5.CR516.empty() && (isOneOf(cr5.CR503, kPortableEquipment) || isOneOf(cr5.CR504, kPortableEquipment) ||
                                  isOneOf(cr5.CR518, kPortableEquipment)))
            c.raise(cr5, kElement, "CR516", kRequiredFieldMissing);
        fncCheckCode(c, cr5, "CR517", cr5.CR517, kOxygenDelivery, {true, kElement, kCodeList});
        fncCheckCode(c, cr5, "CR518", cr5.CR518, kEquipmentTypes, kEquipment);
    }

    if (segCR6* cr6Held = hl.HomeHCCert.heldPresent()) {
        segCR6& cr6 = *cr6Held;
        constexpr CodeRule kCertification{true, kCodeList, kCodeList};
        fncCheckCode(c, cr6, "CR601", cr6.CR601, kHomeHealthDiagnoses, kCertification);
        if (cr6.CR602.empty()) c.raise(cr6, kCodeList, "CR602", kRequiredFieldMissing);
        else if (!fncIsD8(cr6.CR602)) c.raise(cr6, kCodeList, "CR602", kInvalidDateValue);
        if (cr6.CR603.empty() && !cr6.CR604.empty()) c.raise(cr6, kCodeList, "CR603", kRequiredFieldMissing);
        fncCheckCode(c, cr6, "CR603", cr6.CR603, kRD8, kWhenGiven);
        if (!fncIsDatePeriod(cr6.CR604)) c.raise(cr6, kCodeList, "CR604", kInvalidDateValue);
        checkUnused(c, cr6, "CR6", 5, {&cr6.CR605, &cr6.CR606}, kMedium);
        fncCheckCode(c, cr6, "CR607", cr6.CR607, kYesNoUnknown, {true, kMedium, kMedium});
        fncCheckCode(c, cr6, "CR608", cr6.CR608, kCertificationTypes, {true, kMedium, kMedium});
        checkUnused(c, cr6, "CR6", 9,
                    {&cr6.CR609, &cr6.CR610, &cr6.CR611, &cr6.CR612, &cr6.CR613, &cr6.CR614, &cr6.CR615,
                     &cr6.CR616, &cr6.CR617, &cr6.CR618, &cr6.CR619, &cr6.CR620, &cr6.CR621},
                    kMedium);
    }
}

}  // namespace velmora
