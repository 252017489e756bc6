#pragma once
// The segments a professional claim (2300) and its service lines (2400) both
// carry, checked once for either: paperwork, references, amounts, file information,
// notes, the ambulance and spinal manipulation certifications, the
// condition indicators and the repricing. What differs between a claim and
// a line (code lists, limits, the weight unit decision, whether the X-ray
// indicator is needed) is a rows struct or an argument; the owner is the CLM
// or the LX that carries the counts' findings.
//
//     checkPaperwork(c, clm, clm.Paperworks, kPaperwork);
//     if (auto* cert = clm.AmbulanceCert.found()) checkAmbulanceCert(c, *cert, {});
//     checkConditions(c, lx, lx.ConditionsIndicators, kConditionKinds);
//
// Every check raises through the Checks it is given and never throws.
#include <span>
#include <string_view>

#include "segments/collections.h"
#include "validators/checkers.h"
#include "validators/validator.h"

namespace velmora {

class segCR1;
class segCR2;
class segHCP;

// --- PWK ----------------------------------------------------------------------------------
struct PaperworkRows {
    RepeatLimit limit;
    std::span<const std::string_view> pwk01, pwk02;
    // PWK02 codes that need PWK05 and PWK06; without them PWK05 and PWK06 are not used.
    std::span<const std::string_view> sentCodes;
    std::span<const std::string_view> pwk05;
};
// The count (on owner), then every PWK: PWK01, PWK02, PWK05 and PWK06 by
// PWK02, PWK07 not used.
void checkPaperwork(Checks& c, Segment& owner, colPWK& items, const PaperworkRows& rows);

// --- REF ------------------------------------------------------------------------------------
// The REF02 codes accepted beside one REF01.
struct CodedReference {
    std::string_view ref01;
    std::span<const std::string_view> codes;
};
struct ReferenceRows {
    std::span<const RefKind> kinds;
    std::span<const CodedReference> coded = {};  // REF02 off its list is "Invalid Value"
    std::string_view numberCode = {};  // its REF02 is a number from 1 to 999, or "X"; empty: none
};
// Every REF (REF01 of a kind, REF02 by its REF01, REF03 not used), then the
// kinds above their limits (on owner).
void checkReferences(Checks& c, Segment& owner, colREF& items, const ReferenceRows& rows);

// --- AMT, K3, NTE ---------------------------------------------------------------------------
// Every AMT (AMT01 of a kind, AMT02), then the kinds above their limits (on owner).
void checkAmounts(Checks& c, Segment& owner, colAMT& items, std::span<const RefKind> kinds);
// The count (on owner), then K301 of every K3.
void checkFileInfo(Checks& c, Segment& owner, colK3& items, const RepeatLimit& limit);
// The count (on owner), then every NTE (NTE01 of nte01, NTE02).
void checkNotes(Checks& c, Segment& owner, colNTE& items, const RepeatLimit& limit,
                std::span<const std::string_view> nte01);

// --- CR1, CR2 -------------------------------------------------------------------------------
struct AmbulanceRows {
    // false: CR101 is "LB" when given, CR102 is not looked at.
    // true: one decision on CR101 with the weight beside it: "LB" needs CR102,
    // another code is "Invalid Value", an empty CR101 beside a weight is
    // "Required Field Missing".
    bool weightBesideUnit = false;
};
// Weight unit, transport code and reason, distance, the unused addresses and
// the round trip purpose (needed with a round trip "X", not used otherwise).
void checkAmbulanceCert(Checks& c, segCR1& cr1, const AmbulanceRows& rows);
// CR201 to CR207 and CR209 not used, CR208, and CR212 (required when
// xrayNeeded, a yes or no when given).
void checkChiropracticCert(Checks& c, segCR2& cr2, bool xrayNeeded);

// --- CRC ------------------------------------------------------------------------------------
// A kind of condition indicator, told apart by CRC01.
struct ConditionKind {
    std::span<const std::string_view> categories;  // CRC01
    std::span<const std::string_view> codes;       // accepted condition codes
    int listed = 0;             // codes at positions 1 to listed are checked, later ones "Field Not Used"; 0: all
    RepeatLimit limit;          // on the owner
    bool applyingOnly = false;  // CRC02 "N" is "Invalid Value": the condition is only ever given as applying
};
// Every CRC (CRC01 of a kind, CRC02, the kind's condition codes, each named
// by its position among the held codes), then each kind above its limit (on
// owner). A CRC belongs to the first kind listing its CRC01.
void checkConditions(Checks& c, Segment& owner, colCRC& items, std::span<const ConditionKind> kinds);

// --- HCP ------------------------------------------------------------------------------------
inline constexpr std::string_view kPricingMethods[] = {"00", "01", "02", "03", "04", "05", "06", "07",
                                                       "08", "09", "10", "11", "12", "13", "14"};
struct RepricingRows {
    std::span<const std::string_view> hcp01 = kPricingMethods;
    // false: HCP09 to HCP12 are not used. true: each code beside its
    // qualifier (HCP09 of hcp09 with HCP10, HCP11 with HCP12), the
    // qualifier asking for the code and the code for the qualifier.
    bool repricedCodes = true;
    std::span<const std::string_view> hcp09 = {};  // accepted procedure code qualifiers
    bool procedureLength = false;                  // an "HC" HCP10 of other than five characters is reported
};
// HCP01, HCP02, HCP09 to HCP12 by the rows, and the reject, compliance and
// exception codes when given.
void checkRepricing(Checks& c, segHCP& hcp, const RepricingRows& rows);

}  // namespace velmora
