#pragma once
// Descriptions of the codes that the segments show beside their values.
// Each gives the text of the code, or "???", the code and "???" for a code
// its list does not hold.
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// MEA01
std::string fncMeasurementRefIDDesc(std::string_view code);
// MEA02
std::string fncMeasurementQualifierDesc(std::string_view code);
// TA105
std::string fncInterchangeNoteCodeDesc(std::string_view code);
// NM108, N103, LUI01
std::string fncIDCodeQualifierDesc(std::string_view code);
// NM101, N101, ENT02
std::string fncEntityIDCodeDesc(std::string_view code);
// REF01, RMR01, PRV02, RDM01
std::string fncRefIDQualifierDesc(std::string_view code);
// ST01 (with BHT02 and the 837 guide), AK201: the title of a transaction
// set. The purpose code counts only for 278 ("11" response, "13" request),
// the guide only for 837 (its first ten characters). An unknown set gives an
// empty text.
std::string fncTransactionSetDesc(std::int16_t setID, std::string_view purposeCode, std::string_view guide);
// EQ02-1, SV101-1, LIN02
std::string fncProductServiceIDQualifierDesc(std::string_view code);
// BPR01
std::string fncTransactionHandlingCodeDesc(std::string_view code);
// NTE01
std::string fncNoteRefCodeDesc(std::string_view code);
// IDC04, HCR01
std::string fncActionCodeDesc(std::string_view code);
// CR617
std::string fncLocationQualifierDesc(std::string_view code);
// BHT02, BGN01
std::string fncTranSetPurposeCodeDesc(std::string_view code);
// CR105, CR302, SV204, SLN05-1, CTP05-1
std::string fncUnitMeasurementCodeDesc(std::string_view code);
// PER03, PER05, PER07 (the qualifier of each communication number)
std::string fncCommNbrQualifierDesc(std::string_view code);
// PER01
std::string fncContactFunctionCodeDesc(std::string_view code);
// DTP01, DTM01
std::string fncDateTimeQualifierDesc(std::string_view code);
// ADX02
std::string fncPremiumAdjReasonCodeDesc(std::string_view code);
// GS01, AK101: with the mode "NAME" the title of the transaction set the
// code stands for, with "CODE" its number (the mode in any case). An unknown
// code or mode gives an empty text.
std::string fncFunctionalIDCodeDesc(std::string_view code, std::string_view mode);
// TRN01
std::string fncTraceTypeCodeDesc(std::string_view code);
// RMR03, RDM03
std::string fncPaymentActionCodeDesc(std::string_view code);
// AMT01
std::string fncAmountQualifierDesc(std::string_view code);
// ICM01
std::string fncFrequencyCodeDesc(std::string_view code);
// EB06
std::string fncTimePeriodQualifierDesc(std::string_view code);
// BHT06
std::string fncTransactionTypeCodeDesc(std::string_view code);
// SLN03
std::string fncSLNRelationshipCodeDesc(std::string_view code);
// EB09, HSD01
std::string fncQuantityQualifierDesc(std::string_view code);
// AK901
std::string fncFGAckCodeDesc(std::string_view code);
// AK905 to AK909
std::string fncFGSyntaxErrorCodeDesc(std::string_view code);
// AK501
std::string fncTSAckCodeDesc(std::string_view code);
// AK502 to AK506
std::string fncTSSyntaxErrorCodeDesc(std::string_view code);
// AK304
std::string fncSegmentSyntaxErrorCodeDesc(std::string_view code);
// AK403
std::string fncElementSyntaxErrorCodeDesc(std::string_view code);
// HL03
std::string fncHLLevelCodeDesc(std::string_view code);
// PWK01
std::string fncReportTypeCodeDesc(std::string_view code);
// PWK02
std::string fncReportTransmissionCodeDesc(std::string_view code);
// INS03, HD01
std::string fncMaintenanceTypeCodeDesc(std::string_view code);
// AAA04
std::string fncFollowUpActionCodeDesc(std::string_view code);
// AAA03, HCR03
std::string fncRejectReasonCodeDesc(std::string_view code);
// CLP02
std::string fncClaimStatusCodeDesc(std::string_view code);
// CAS01
std::string fncAdjustmentGroupCodeDesc(std::string_view code);
// CAS02, CAS05, CAS08, CAS11, CAS14, CAS17. Blanks in the code are ignored;
// the validators take a text holding "???" as an unknown reason code.
std::string fncClaimAdjReasonCodeDesc(std::string_view code);
// DMG03
std::string fncGenderCodeDesc(std::string_view code);
// PAT01, INS02. An empty code gives an empty text.
std::string fncRelationshipCodeDesc(std::string_view code);
// AAA01, FRM02, OI03
std::string fncYesNoCodeDesc(std::string_view code);
// CRC01
std::string fncCodeCategoryDesc(std::string_view code);
// SBR01, COB01
std::string fncPayerRespSeqCodeDesc(std::string_view code);
// COB03
std::string fncCOBCodeDesc(std::string_view code);
// DSB01
std::string fncDisabilityTypeCodeDesc(std::string_view code);
// INS04, PLA05
std::string fncMaintenanceReasonCodeDesc(std::string_view code);
// HD03
std::string fncInsuranceLineCodeDesc(std::string_view code);
// EQ03, EB02, HD05
std::string fncCoverageLevelCodeDesc(std::string_view code);
// IDC02
std::string fncIDCardTypeCodeDesc(std::string_view code);
// INS05
std::string fncBenefitStatusCodeDesc(std::string_view code);
// PRV01
std::string fncProviderCodeDesc(std::string_view code);

}  // namespace velmora
