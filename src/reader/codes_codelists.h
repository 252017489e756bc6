#pragma once
// Descriptions of claim, eligibility and review codes.
// Each gives the text of the code, or "???", the code and "???" for a code
// its list does not hold.
#include <span>
#include <string>
#include <string_view>

#include "reader/code_lookup.h"

namespace velmora {

// CR103
std::string fncAmbulanceTransportCodeDesc(std::string_view code);
// CR104
std::string fncAmbulanceTransportReasonDesc(std::string_view code);
// each condition indicator of a CRC segment (CRC03 to CRC07)
std::string fncConditionIndicatorDesc(std::string_view code);
// CR301, CR501, CR608, UM02
std::string fncCertificationTypeCodeDesc(std::string_view code);
// CLM05-3
std::string fncClaimFrequencyCodeDesc(std::string_view code);
// CLM05-1 when CLM05-2 is not "A"
std::string fncPlaceOfServiceCodeDesc(std::string_view code);
// CLM05-1 when CLM05-2 is "A"; UM04-1 whatever UM04-2 holds. The text is
// built from the facility (first character) and, for a code of two
// characters, the bill classification (second character): "71" gives
// "Clinic-Rural Health", "7A" "Clinic", "7" and "713" "Clinic - ??". An
// unknown first character shows as "???x???", a blank as "???".
std::string fncFacilityTypeCodeDesc(std::string_view code);

// The tables behind fncFacilityTypeCodeDesc: the facilities by first
// character, and the classifications by second character in general, for
// clinics ("7") and for special facilities ("8").
struct FacilityTypeTables {
    std::span<const CodeText> facilities, general, clinic, specialFacility;
};
FacilityTypeTables facilityTypeTables();

// EQ04, EB04
std::string fncInsuranceTypeCodeDesc(std::string_view code);
// CR208
std::string fncPatientConditionCodeDesc(std::string_view code);
// CR512
std::string fncOxygenTestConditionDesc(std::string_view code);
// UM09
std::string fncReleaseOfInfoCodeDesc(std::string_view code);
// EQ01, EB03, UM03
std::string fncServiceTypeCodeDesc(std::string_view code);
// each component of TOO03
std::string fncToothSurfaceCodeDesc(std::string_view code);
// EB01
std::string fncEligibilityBenefitCodeDesc(std::string_view code);
// UM01
std::string fncRequestCategoryCodeDesc(std::string_view code);

}  // namespace velmora
