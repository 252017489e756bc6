#pragma once
// The groups of checks of a professional claim (loop 2300) that read only
// the claim's own segments: paperwork, contract, amounts, references, file
// information, notes, the ambulance and spinal manipulation certifications,
// the conditions indicators, the diagnoses and the repricing. The claim
// procedure (claim_pro.cpp) runs them in this order after its CLM and DTP
// checks; each raises through the claim's Checks and answers nothing but
// what it says.
#include <cstdint>
#include <span>
#include <string_view>

#include "validators/checkers.h"
#include "validators/validator.h"

namespace velmora {

class segCLM;

// A claim whose related causes say an accident and that holds no accident
// date (DTP*439).
inline constexpr std::string_view kForAccident = "Claim Is For An Accident, But No Accident Date Is Given";

// PWK: at most 10; PWK01, PWK02, the attachment's qualifier and control
// number when it is sent, PWK07 not used.
void checkClaimPaperwork(Checks& c, segCLM& clm);
// CN1, when there is one: CN101.
void checkClaimContract(Checks& c, segCLM& clm);
// AMT: AMT01 of the amount kinds, AMT02, then each kind above its limit.
void checkClaimAmounts(Checks& c, segCLM& clm);
// REF: REF01 of the reference kinds, REF02 by its qualifier, REF03 not used,
// then each kind above its limit.
void checkClaimReferences(Checks& c, segCLM& clm);
// K3: at most 10, K301 required.
void checkClaimFileInfo(Checks& c, segCLM& clm);
// NTE: at most 1, NTE01 and NTE02.
void checkClaimNotes(Checks& c, segCLM& clm);
// CR1, when there is one: weight unit, transport code and reason, distance,
// the unused addresses and the round trip purpose.
void checkClaimAmbulance(Checks& c, segCLM& clm);
// CR2, when there is one: CR201 to CR207 and CR209 not used, CR208, and
// CR212, needed when the claim's earliest service date is before 2000.
void checkClaimChiropractic(Checks& c, segCLM& clm, int32_t firstServiceDate);
// CRC: CRC01 of the condition kinds, CRC02, the condition codes of the
// kind, then each kind above its limit.
void checkClaimConditions(Checks& c, segCLM& clm);
// HI: at most 1; the first HI's elements (qualifier, code, the unused
// components), every later HI reported. True when the claim has an HI.
bool checkClaimDiagnoses(Checks& c, segCLM& clm);
// HCP, when there is one: pricing methodology, allowed amount, the unused
// elements, and the reject, compliance and exception codes when given.
void checkClaimPricing(Checks& c, segCLM& clm);

}  // namespace velmora
