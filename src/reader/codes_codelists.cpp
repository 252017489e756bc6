/*
 * Holds the English words for a set of health care codes and gives them out by code. The lists are
 * built and sorted at compile time, and most describing functions pass their list to describeCode,
 * which searches the sorted copy and marks a code it does not find. The facility type goes its own
 * way: fncFacilityTypeCodeDesc puts its text together from two characters and four tables.
 * kMembers pairs the describing functions with their tables, so a new list needs its constant, its
 * function and a row there. Nothing here changes at run time.
 */
#include "reader/codes_codelists.h"

#include "reader/code_members.h"

namespace velmora {
namespace {

// Texts are kept exactly as users have always seen them, odd spellings
// included: captions and findings are compared as they stand.

constexpr auto kAmbulanceTransportCode = codeList({
    {"I", "Initial Trip"},
    {"R", "Return Trip"},
    {"T", "Transfer Trip"},
    {"X", "Round Trip"},
});

constexpr auto kAmbulanceTransportReason = codeList({
    {"A", "Patient was transported to nearest facility for care of symptoms, complaints, or both"},
    {"B", "Patient was transported for the benefit of a preferred physician"},
    {"C", "Patient was transported for the nearness of family members"},
    {"D", "Patient was transported for the care of a specialist or for availability of specialized equipment"},
    {"E", "Patient Transferred to Rehabilitation Facility"},
});

constexpr auto kConditionIndicator = codeList({
    {"01", "Patient was admitted to a hospital"},
    {"02", "Patient was bed confined before the ambulance service"},
    {"03", "Patient was bed confined after the ambulance service"},
    {"04", "Patient was moved by stretcher"},
    {"05", "Patient was unconscious or in shock"},
    {"06", "Patient was transported in an emergency situation"},
    {"07", "Patient had to be physically restrained"},
    {"08", "Patient had visible hemorrhaging"},
    {"09", "Ambulance service was medically necessary"},
    {"37", "Oxygen delivery equipment is stationary"},
    {"38", "Certification signed by the physician is on file at the supplier's office"},
    {"60", "Transportation Was To the Nearest Facility"},
    {"AL", "Ambulance Limitations"},
    {"L1", "General Standard of 20 degree or .5 Diopter Sphere or Cylinder Change Met"},
    {"L2", "Replacement Due to Loss or Theft"},
    {"L3", "Replacement Due to Breakage or Damage"},
    {"L4", "Replacement Due to Patient Preference"},
    {"L5", "Replacement Due to Medical Reason"},
    {"P1", "Patient was Discharged From the First Facility"},
    {"ZV", "Replacement Item"},
});

// The digit "1" and the capital letter "I" are different rows here, "Appeal - Immediate" and
// "Initial", so the two must not be mixed up when the table is edited.
constexpr auto kCertificationTypeCode = codeList({
    {"1", "Appeal - Immediate"},
    {"2", "Appeal - Standard"},
    {"3", "Cancel"},
    {"4", "Extension"},
    {"I", "Initial"},
    {"R", "Renewal"},
    {"S", "Revised"},
});

constexpr auto kClaimFrequencyCode = codeList({
    {"1", "ORIGINAL"},
    {"6", "CORRECTED"},
    {"7", "REPLACEMENT"},
    {"8", "VOID"},
});

// Only the codes have to differ, not the texts: "05" and "06" share one text, as do "07" and "08".
// A text therefore cannot be turned back into its code. One-digit places carry a leading zero, so
// "3" does not find "03".
constexpr auto kPlaceOfServiceCode = codeList({
    {"03", "School"},
    {"04", "Homeless Shelter"},
    {"05", "Indian Health Service"},
    {"06", "Indian Health Service"},
    {"07", "Tribal 638"},
    {"08", "Tribal 638"},
    {"09", "Jail/Prison"},
    {"11", "Office"},
    {"12", "Home"},
    {"13", "Group Home"},
    {"14", "Assisted Living Living"},
    {"15", "Mobile Unit"},
    {"20", "Urgent Care"},
    {"21", "Inpatient Hospital"},
    {"22", "Outpatient Hospital"},
    {"23", "Emergency Room - Hospital"},
    {"24", "Ambulatory Surgical Center"},
    {"25", "Birthing Center"},
    {"26", "Military Treatment Facility"},
    {"31", "Skilled Nursing Facility"},
    {"32", "Nursing Facility"},
    {"33", "Custodial Care Facility"},
    {"34", "Hospice"},
    {"35", "Adult Living Care Facility"},
    {"41", "Ambulance - Land"},
    {"42", "Ambulance - Air or Water"},
    {"49", "Independent Clinic"},
    {"50", "Federally Qualified Health Center"},
    {"51", "Inpatient Psychiatric Facility"},
    {"52", "Psychiatric Facility Partial Hospitalization"},
    {"53", "Community Mental Health Center"},
    {"54", "Intermediate Care Facility/Mentally Retarded"},
    {"55", "Residential Substance Abuse Treatment Facility"},
    {"56", "Psychiatric Residential Treatment Center"},
    {"57", "Non-Residential Substance Abuse Treatment Facility"},
    {"60", "Mass Immunization Center"},
    {"61", "Comprehensive Inpatient Rehabilitation Facility"},
    {"62", "Comprehensive Outpatient Rehabilitation Facility"},
    {"65", "End Stage Renal Disease Treatment Facility"},
    {"71", "State or Local Public Health Clinic"},
    {"72", "Rural Health Clinic"},
    {"81", "Independent Laboratory"},
    {"99", "Other Unlisted Facility"},
});

// The facility code of an institutional bill type: the first character names
// the kind of facility, the second the bill classification, read from the
// table of that kind.
constexpr auto kFacilities = codeList({
    {"1", "Hospital"},
    {"2", "Skilled Nursing"},
    {"3", "Home Health"},
    {"4", "Religious Non-Med Inst(Hospital Inpatient)"},
    {"5", "Religious Non-Med Inst(Post Hospital Extended Care Services)"},
    {"6", "Intermediate Care"},
    {"7", "Clinic"},
    {"8", "Special Facility"},
    {"9", "Reserved"},
});
// Words for the second character of the facility code, used unless the first one is "7" or "8".
// The texts begin with a hyphen because they are joined to the facility's words with nothing in
// between: "13" gives "Hospital-Outpatient".
constexpr auto kGeneralClasses = codeList({
    {"1", "-Inpatient(Including Medicare Part A)"},
    {"2", "-Inpatient(Medicare Part B)"},
    {"3", "-Outpatient"},
    {"4", "-Other"},
    {"5", "-Intermediate Care-Level I"},
    {"6", "-Intermediate Care-Level II"},
    {"7", "-Subacute Inpatient"},
    {"8", "-Swing Beds"},
    {"9", "-Reserved"},
});
// Takes the place of the general table when the first character is "7". The same second character
// then reads differently: "71" gives "Clinic-Rural Health", while "11" ends in
// "-Inpatient(Including Medicare Part A)".
constexpr auto kClinicClasses = codeList({
    {"1", "-Rural Health"},
    {"2", "-Hospital Based"},
    {"3", "-Free Standing"},
    {"4", "-Outpatient Rehab Facility"},
    {"5", "-Comprehensive Outpatient Rehab Facilities"},
    {"6", "-Community Mental Health Center"},
    {"7", "-Reserved"},
    {"8", "-Reserved"},
    {"9", "-Other"},
});
// Takes the place of the general table when the first character is "8": "83" gives "Special
// Facility-Ambulatory Surgery Center".
constexpr auto kSpecialFacilityClasses = codeList({
    {"1", "-Hospice(non-hospital based)"},
    {"2", "-Hospice(hospital based)"},
    {"3", "-Ambulatory Surgery Center"},
    {"4", "-Free Standing Birthing Center"},
    {"5", "-Critical Access Hospital"},
    {"6", "-Residential Facility"},
    {"7", "-Reserved"},
    {"8", "-Reserved"},
    {"9", "-Other"},
});

// A code has its meaning only within its own list: "MC" is Medicaid here but "Managed Care
// Coordinator" in kEligibilityBenefitCode. The caller has to choose the function that fits the
// element it shows, as a wrong choice can still give a believable text.
constexpr auto kInsuranceTypeCode = codeList({
    {"AP", "Auto Insurance Policy"},
    {"C1", "Commercial"},
    {"CO", "COBRA"},
    {"GP", "Group Policy"},
    {"HM", "HMO"},
    {"HN", "HMO - Medicare Risk"},
    {"IP", "Individual Policy"},
    {"MA", "Medicare Part A"},
    {"MB", "Medicare Part B"},
    {"MC", "Medicaid"},
    {"PR", "PPO"},
    {"PS", "Point of Service (POS)"},
    {"SP", "Supplemental Policy"},
    {"WC", "Workers Compensation"},
});

constexpr auto kPatientConditionCode = codeList({
    {"A", "Acute Condition"},
    {"C", "Chronic Condition"},
    {"D", "Non-acute"},
    {"E", "Non-Life Threatening"},
    {"F", "Routine"},
    {"G", "Symptomatic"},
    {"M", "Acute Manifestation of a Chronic Condition"},
});

constexpr auto kOxygenTestCondition = codeList({
    {"E", "Exercising"},
    {"N", "No special conditions for test"},
    {"O", "On oxygen"},
    {"R", "At rest on room air"},
    {"S", "Sleeping"},
    {"W", "Walking"},
    {"X", "Other"},
});

// The rows are views of string literals, which last for the whole run, so even these long texts
// are not copied until describeCode builds the string it returns.
constexpr auto kReleaseOfInfoCode = codeList({
    {"A", "Appropriate Release of Information on File at Health Care Service Provider or at Utilization Review Organization"},
    {"I", "Informed Consent to Release Medical Information for Conditions or Diagnoses Regulated by Federal Statutes"},
    {"M", "The Provider has Limited or Restricted Ability to Release Data Related to a Claim"},
    {"O", "On file at Payor or at Plan Sponsor"},
    {"Y", "Yes, Provider has a Signed Statement Permitting Release of Medical Billing Data Related to a Claim"},
});

constexpr auto kServiceTypeCode = codeList({
    {"1", "Medical Care"},
    {"2", "Surgical"},
    {"3", "Consultation"},
    {"4", "Diagnostic X-Ray"},
    {"5", "Diagnostic Lab"},
    {"6", "Radiation Therapy"},
    {"7", "Anesthesia"},
    {"8", "Surgical Assistance"},
    {"9", "Other Medical"},
    {"10", "Blood Charges"},
    {"11", "Used Durable Medical Equipment"},
    {"12", "Durable Medical Equipment Purchase"},
    {"13", "Ambulatory Service Center Facility"},
    {"14", "Renal Supplies in the Home"},
    {"15", "Alternate Method Dialysis"},
    {"16", "Chronic Renal Disease (CRD) Equipment"},
    {"17", "Pre-Admission Testing"},
    {"18", "Durable Medical Equipment Rental"},
    {"19", "Pneumonia Vaccine"},
    {"20", "Second Surgical Opinion"},
    {"21", "Third Surgical Opinion"},
    {"22", "Social Work"},
    {"23", "Diagnostic Dental"},
    {"24", "Periodontics"},
    {"25", "Restorative"},
    {"26", "Endodontics"},
    {"27", "Maxillofacial Prosthetics"},
    {"28", "Adjunctive Dental Services"},
    {"30", "Health Benefit Plan Coverage"},
    {"32", "Plan Waiting Period"},
    {"33", "Chiropractic"},
    {"34", "Chiropractic Office Visits"},
    {"35", "Dental Care"},
    {"36", "Dental Crowns"},
    {"37", "Dental Accident"},
    {"38", "Orthodontics"},
    {"39", "Prosthodontics"},
    {"40", "Oral Surgery"},
    {"41", "Routine (Preventive) Dental"},
    {"42", "Home Health Care"},
    {"43", "Home Health Prescriptions"},
    {"44", "Home Health Visits"},
    {"45", "Hospice"},
    {"46", "Respite Care"},
    {"47", "Hospital"},
    {"48", "Hospital - Inpatient"},
    {"49", "Hospital - Room and Board"},
    {"50", "Hospital - Outpatient"},
    {"51", "Hospital - Emergency Accident"},
    {"52", "Hospital - Emergency Medical"},
    {"53", "Hospital - Ambulatory Surgical"},
    {"54", "Long Term Care"},
    {"55", "Major Medical"},
    {"56", "Medically Related Transportation"},
    {"57", "Air Transportation"},
    {"58", "Cabulance"},
    {"59", "Licensed Ambulance"},
    {"60", "General Benefits"},
    {"61", "In-vitro Fertilization"},
    {"62", "MRI/CAT Scan"},
    {"63", "Donor Procedures"},
    {"64", "Acupuncture"},
    {"65", "Newborn Care"},
    {"66", "Pathology"},
    {"67", "Smoking Cessation"},
    {"68", "Well Baby Care"},
    {"69", "Maternity"},
    {"70", "Transplants"},
    {"71", "Audiology Exam"},
    {"72", "Inhalation Therapy"},
    {"73", "Diagnostic Medical"},
    {"74", "Private Duty Nursing"},
    {"75", "Prosthetic Device"},
    {"76", "Dialysis"},
    {"77", "Otological Exam"},
    {"78", "Chemotherapy"},
    {"79", "Allergy Testing"},
    {"80", "Immunizations"},
    {"81", "Routine Physical"},
    {"82", "Family Planning"},
    {"83", "Infertility"},
    {"84", "Abortion"},
    {"85", "AIDS"},
    {"86", "Emergency Services"},
    {"87", "Cancer"},
    {"88", "Pharmacy"},
    {"89", "Free Standing Prescription Drug"},
    {"90", "Mail Order Prescription Drug"},
    {"91", "Brand Name Prescription Drug"},
    {"92", "Generic Prescription Drug"},
    {"93", "Podiatry"},
    {"94", "Podiatry - Office Visits"},
    {"95", "Podiatry - Nursing Home Visits"},
    {"96", "Professional (Physician)"},
    {"97", "Anesthesiologist"},
    {"98", "Professional (Physician) Visit - Office"},
    {"99", "Professional (Physician) Visit - Inpatient"},
    {"A0", "Professional (Physician) Visit - Outpatient"},
    {"A1", "Professional (Physician) Visit - Nursing Home"},
    {"A2", "Professional (Physician) Visit - Skilled Nursing Facility"},
    {"A3", "Professional (Physician) Visit - Home"},
    {"A4", "Psychiatric"},
    {"A5", "Psychiatric - Room and Board"},
    {"A6", "Psychotherapy"},
    {"A7", "Psychiatric - Inpatient"},
    {"A8", "Psychiatric - Outpatient"},
    {"A9", "Rehabilitation"},
    {"AA", "Rehabilitation - Room and Board"},
    {"AB", "Rehabilitation - Inpatient"},
    {"AC", "Rehabilitation - Outpatient"},
    {"AD", "Occupational Therapy"},
    {"AE", "Physical Medicine"},
    {"AF", "Speech Therapy"},
    {"AG", "Skilled Nursing Care"},
    {"AH", "Skilled Nursing Care - Room and Board"},
    {"AI", "Substance Abuse"},
    {"AJ", "Alcoholism"},
    {"AK", "Drug Addiction"},
    {"AL", "Vision (Optometry)"},
    {"AM", "Frames"},
    {"AN", "Routine Exam"},
    {"AO", "Lenses"},
    {"AQ", "Nonmedically Necessary Physical"},
    {"AR", "Experimental Drug Therapy"},
    {"BA", "Independent Medical Evaluation"},
    {"BB", "Partial Hospitalization (Psychiatric)"},
    {"BC", "Day Care (Psychiatric)"},
    {"BD", "Cognitive Therapy"},
    {"BE", "Massage Therapy"},
    {"BF", "Pulmonary Rehabilitation"},
    {"BG", "Cardiac Rehabilitation"},
    {"BH", "Pediatric"},
    {"BI", "Nursery"},
    {"BJ", "Skin"},
    {"BK", "Orthopedic"},
    {"BL", "Cardiac"},
    {"BM", "Lymphatic"},
    {"BN", "Gastrointestinal"},
    {"BP", "Endocrine"},
    {"BQ", "Neurology"},
    {"BR", "Eye"},
    {"BS", "Invasive Procedures"},
});

constexpr auto kToothSurfaceCode = codeList({
    {"B", "Buccal"},
    {"D", "Distal"},
    {"F", "Facial"},
    {"I", "Incisal"},
    {"L", "Lingual"},
    {"M", "Mesial"},
    {"O", "Occlusal"},
});

constexpr auto kEligibilityBenefitCode = codeList({
    {"1", "Active Coverage"},
    {"2", "Active - Full Risk Capitation"},
    {"3", "Active - Services Capitated"},
    {"4", "Active - Services Capitated to Primary Care Physician"},
    {"5", "Active - Pending Investigation"},
    {"6", "Inactive"},
    {"7", "Inactive - Pending Eligibility Update"},
    {"8", "Inactive - Pending Investigation"},
    {"A", "Co-Insurance"},
    {"B", "Co-Payment"},
    {"C", "Deductible"},
    {"CB", "Coverage Basis"},
    {"D", "Benefit Description"},
    {"E", "Exclusions"},
    {"F", "Limitations"},
    {"G", "Out of Pocket (Stop Loss)"},
    {"H", "Unlimited"},
    {"I", "Non-Covered"},
    {"J", "Cost Containment"},
    {"K", "Reserve"},
    {"L", "Primary Care Provider"},
    {"M", "Pre-existing Condition"},
    {"MC", "Managed Care Coordinator"},
    {"N", "Services Restricted to Following Provider"},
    {"O", "Not Deemed a Medical Necessity"},
    {"P", "Benefit Disclaimer"},
    {"Q", "Second Surgical Opinion Required"},
    {"R", "Other or Additional Payor"},
    {"S", "Prior Year(s) History"},
    {"T", "Card(s) Reported Lost/Stolen"},
    {"U", "Contact Following Entity for Eligibility or Benefit Information"},
    {"V", "Cannot Process"},
    {"W", "Other Source of Data"},
    {"X", "Health Care Facility"},
    {"Y", "Spend Down"},
});

// Codes are not trimmed before the lookup: "HS" is found, but "HS" followed by a blank is
// unlisted, and the blank is kept between the marks.
constexpr auto kRequestCategoryCode = codeList({
    {"AR", "Admission Review"},
    {"HS", "Health Services Review"},
    {"SC", "Specialty Care Review"},
});

}  // namespace

std::string fncAmbulanceTransportCodeDesc(std::string_view code) { return describeCode(kAmbulanceTransportCode, code); }

std::string fncAmbulanceTransportReasonDesc(std::string_view code) { return describeCode(kAmbulanceTransportReason, code); }

std::string fncConditionIndicatorDesc(std::string_view code) { return describeCode(kConditionIndicator, code); }

std::string fncCertificationTypeCodeDesc(std::string_view code) { return describeCode(kCertificationTypeCode, code); }

std::string fncClaimFrequencyCodeDesc(std::string_view code) { return describeCode(kClaimFrequencyCode, code); }

std::string fncPlaceOfServiceCodeDesc(std::string_view code) { return describeCode(kPlaceOfServiceCode, code); }

// Works in two steps: the first character gives the facility's words, and the second is looked up
// in the class table that belongs to the first. "11" gives "Hospital-Inpatient(Including Medicare
// Part A)" and "74" gives "Clinic-Outpatient Rehab Facility". An unlisted first character does not
// end the work, so the two halves can succeed or fail on their own.
std::string fncFacilityTypeCodeDesc(std::string_view code) {
    std::string text;
    if (code.empty()) {
        text = "??????";
    } else if (code[0] == ' ') {
        text = "???";
    } else if (const CodeText* row = findCode(kFacilities.byCode, code.substr(0, 1))) {
        text = row->text;
    } else {
        text = unlistedCode(code.substr(0, 1));
    }

    if (code.size() != 2) return text + " - ??";
    // The general table is the starting choice, so it serves "1" to "6" and "9" as well as a blank
    // or unlisted first character. The span only refers to a table, so choosing another one copies
    // no rows. It must refer to byCode, because findCode searches by order.
    std::span<const CodeText> classes = kGeneralClasses.byCode;
    if (code[0] == '7') classes = kClinicClasses.byCode;
    else if (code[0] == '8') classes = kSpecialFacilityClasses.byCode;
    // An unlisted second character adds nothing, not even marks: "10" gives plain "Hospital". This
    // differs from the first character, which shows up between marks when it is unlisted.
    if (const CodeText* row = findCode(classes, code.substr(1, 1))) text += row->text;
    return text;
}

// A CodeMember has room for one table, so the row of the facility function in kMembers carries
// kFacilities alone; this function gives out the three class tables along with it. The values are
// passed by position, so their order must stay in step with FacilityTypeTables: facilities,
// general, clinic, special facility.
FacilityTypeTables facilityTypeTables() {
    return {kFacilities.rows, kGeneralClasses.rows, kClinicClasses.rows, kSpecialFacilityClasses.rows};
}

std::string fncInsuranceTypeCodeDesc(std::string_view code) { return describeCode(kInsuranceTypeCode, code); }

std::string fncPatientConditionCodeDesc(std::string_view code) { return describeCode(kPatientConditionCode, code); }

std::string fncOxygenTestConditionDesc(std::string_view code) { return describeCode(kOxygenTestCondition, code); }

std::string fncReleaseOfInfoCodeDesc(std::string_view code) { return describeCode(kReleaseOfInfoCode, code); }

std::string fncServiceTypeCodeDesc(std::string_view code) { return describeCode(kServiceTypeCode, code); }

std::string fncToothSurfaceCodeDesc(std::string_view code) { return describeCode(kToothSurfaceCode, code); }

// Both code lengths go through the same search: "C" gives "Deductible" and "MC" gives "Managed
// Care Coordinator".
std::string fncEligibilityBenefitCodeDesc(std::string_view code) { return describeCode(kEligibilityBenefitCode, code); }

std::string fncRequestCategoryCodeDesc(std::string_view code) { return describeCode(kRequestCategoryCode, code); }

namespace {
// The name, the table and the function of a row are tied together by hand. A row with the wrong
// table still compiles, since tables of different lengths all become the same span type, so the
// three must be changed together. The facility row has nullptr for its function, because its text
// does not come from one table; code that runs over the rows has to test the pointer before
// calling it. The spans refer to the constants above, which last for the whole run.
constexpr CodeMember kMembers[] = {
    {"mdlHIPAA_CODELISTS", "fncAmbulanceTransportCodeDesc", kAmbulanceTransportCode.rows, UnlistedForm::Common, &fncAmbulanceTransportCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncAmbulanceTransportReasonDesc", kAmbulanceTransportReason.rows, UnlistedForm::Common, &fncAmbulanceTransportReasonDesc},
    {"mdlHIPAA_CODELISTS", "fncConditionIndicatorDesc", kConditionIndicator.rows, UnlistedForm::Common, &fncConditionIndicatorDesc},
    {"mdlHIPAA_CODELISTS", "fncCertificationTypeCodeDesc", kCertificationTypeCode.rows, UnlistedForm::Common, &fncCertificationTypeCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncClaimFrequencyCodeDesc", kClaimFrequencyCode.rows, UnlistedForm::Common, &fncClaimFrequencyCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncPlaceOfServiceCodeDesc", kPlaceOfServiceCode.rows, UnlistedForm::Common, &fncPlaceOfServiceCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncFacilityTypeCodeDesc", kFacilities.rows, UnlistedForm::Facility, nullptr},
    {"mdlHIPAA_CODELISTS", "fncInsuranceTypeCodeDesc", kInsuranceTypeCode.rows, UnlistedForm::Common, &fncInsuranceTypeCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncPatientConditionCodeDesc", kPatientConditionCode.rows, UnlistedForm::Common, &fncPatientConditionCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncOxygenTestConditionDesc", kOxygenTestCondition.rows, UnlistedForm::Common, &fncOxygenTestConditionDesc},
    {"mdlHIPAA_CODELISTS", "fncReleaseOfInfoCodeDesc", kReleaseOfInfoCode.rows, UnlistedForm::Common, &fncReleaseOfInfoCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncServiceTypeCodeDesc", kServiceTypeCode.rows, UnlistedForm::Common, &fncServiceTypeCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncToothSurfaceCodeDesc", kToothSurfaceCode.rows, UnlistedForm::Common, &fncToothSurfaceCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncEligibilityBenefitCodeDesc", kEligibilityBenefitCode.rows, UnlistedForm::Common, &fncEligibilityBenefitCodeDesc},
    {"mdlHIPAA_CODELISTS", "fncRequestCategoryCodeDesc", kRequestCategoryCode.rows, UnlistedForm::Common, &fncRequestCategoryCodeDesc},
};
}  // namespace

// The span takes its length from the array, so a row added to kMembers appears here and in
// codeMembers without a count to update. The array is constant and lasts for the whole run, so the
// caller may keep the span and has nothing to release.
std::span<const CodeMember> codelistCodeMembers() { return kMembers; }

}  // namespace velmora
