/*
 * Holds the descriptive text for EDI segments and finds the lines that belong to one segment. The
 * text sits in constant arrays, and a table sorted by segment identifier points to them. A lookup
 * cuts the identifier off the front of the segment text, finds it by binary search and returns a
 * view of the matching array. NM1 takes one step more, because its wording depends on the entity
 * code in its first element. Nothing is allocated or changed at run time, so the returned views
 * stay valid for the life of the program.
 */
#include "ui/segment_detail/segment_legend.h"

#include <algorithm>
#include <array>

namespace velmora::ui {

namespace {
using L = std::string_view;

// --- one array per key: heading, then the element lines in element order ---

constexpr L kAAA[] = {"Segment: AAA", "Valid Request Indicator", "Reject Reason Code", "Follow-up Action Code"};
// The words "(situational)" and "(not used)" in these arrays are part of the string itself. No
// separate flag carries them, so code that wants to treat such elements differently has only the
// text to go by.
constexpr L kACT[] = {"Segment: ACT (Acount Number)", "Account Number", "Name (situational)"};
// In a 997 acknowledgement these two elements repeat GS01 and GS06 of the group being answered,
// which is how the reply is matched to its group.
constexpr L kAK1[] = {"Segment: AK1 (Functional Group Response Header)", "AK101 Functional Identifier Code",
                      "AK102 Group Control Number"};
// The same echo one level down: AK201 and AK202 repeat ST01 and ST02 of the transaction set being
// answered.
constexpr L kAK2[] = {"Segment: AK2 (Transaction Set Response Header)", "AK201 Transaction Set Identifier Code",
                      "AK202 Transaction Set Control Number"};
// AK302 counts segments from the ST segment of the set being answered, so it is a position within
// that set and not within the whole interchange.
constexpr L kAK3[] = {"Segment: AK3 (AK2 Data Segment Note)", "AK301 Segment ID Code",
                      "AK302 Segment Position in Transaction Set", "AK303 Loop Identifier Code (situational)",
                      "AK304 Segment Syntax Error Code (situational)"};
// AK401 is a composite, and its two parts have lines of their own. From there on the index in the
// array runs ahead of the element number: AK401 is at 1, its parts at 2 and 3, and AK402 at 4. A
// caller must not use an element number as an index here.
constexpr L kAK4[] = {"Segment: AK4 (AK2/AK3 Data Segment Note)",
                      "AK401 Position in Segment",
                      "AK401-1 Element Position in Segment",
                      "AK401-2 Composite Data Element Position in Composite",
                      "AK402 Data Element Reference Number",
                      "AK403 Data Element Syntax Error Code",
                      "AK404 Copy of Bad Data Element"};
// Index and element number agree here, since the heading takes index 0 and no composite is split.
// AK905 to AK909 are five places for the same kind of code, so their texts differ in the number
// alone.
constexpr L kAK9[] = {"Segment: AK9 (Functional Group Response Trailer)",
                      "AK901 Functional Group Acknowledge Code",
                      "AK902 Number of Transaction Sets Included",
                      "AK903 Number of Received Transaction Sets",
                      "AK904 Number of Accepted Transaction Sets",
                      "AK905 Functional Group Syntax Error Code (situational)",
                      "AK906 Functional Group Syntax Error Code (situational)",
                      "AK907 Functional Group Syntax Error Code (situational)",
                      "AK908 Functional Group Syntax Error Code (situational)",
                      "AK909 Functional Group Syntax Error Code (situational)"};
constexpr L kAMT[] = {"Segment: AMT (Amounts)", "Amount Qualifier Code", "Monetary Amount"};
constexpr L kBGN[] = {"Segment: BNG",
                      "Purpose Code",
                      "Identification Code",
                      "Original App Transaction Identification",
                      "Original App Transaction Identification",
                      "Creation date",
                      "Creation Time",
                      "Transaction Type Code"};
// The numbers BHT01 to BHT06 match the indexes 1 to 6. A line inserted in the middle would break
// that match for the lines after it.
constexpr L kBHT[] = {"Segment: BHT (Beginning of Hierarchical Transaction)",
                      "BHT01 Hierarchical Structure Code",
                      "BHT02 Transaction Set Purpose Code",
                      "BHT03 Reference Identification",
                      "BHT04 Date",
                      "BHT05 Time",
                      "BHT06 Transaction Type Code"};
constexpr L kCAS[] = {"Segment: CAS (Claim Adjustment)", "Claim Adjustment Group Code"};
constexpr L kCL1[] = {"Segment: CL1 (Claim)", "Admission Type Code", "Admission Source Code",
                      "Patient Status Code"};
// Unused elements keep their lines, so that those after them stay in sequence. The parts of CLM05
// and CLM11 are listed as well, which shifts the indexes: CLM05 is at 5, its three parts at 6 to
// 8, CLM06 at 9, CLM11 at 14, its five parts at 15 to 19, and CLM12 at 20. CLM20 ends the array at
// index 28. As an example of the parts, a CLM05 of 11:B:1 has facility type 11, qualifier B and
// frequency 1.
constexpr L kCLM[] = {"Segment: CLM (Claim)",
                      "CLM01 Patient Account Number",
                      "CLM02 Total Claim Charge Amount",
                      "CLM03 Claim Filing Indicator Code (not used)",
                      "CLM04 Non-Institutional Claim Type Code (not used)",
                      "CLM05 Type of Bill",
                      "CLM05-1 Facility Type Code",
                      "CLM05-2 Facility Code Qualifier",
                      "CLM05-3 Claim Frequency Code",
                      "CLM06 Provider Signature on File",
                      "CLM07 Medicare Assignment Code",
                      "CLM08 Benefit Assignment Certification Indicator",
                      "CLM09 Release of Information Indicator",
                      "CLM10 Parent Signature Source Code (situational 837P/not used 837i)",
                      "CLM11 Related Causes Information",
                      "CLM11-1 Related Causes Code",
                      "CLM11-2 Related Causes Code (situational)",
                      "CLM11-3 Related Causes Code (situational)",
                      "CLM11-4 State or Province Code (situational)",
                      "CLM11-5 Country Code (situational)",
                      "CLM12 Special Program Code (situational)",
                      "CLM13 Yes/No Condition or Response Code (not used)",
                      "CLM14 Level of Service Code (not used)",
                      "CLM15 Yes/No Condition or Response Code (not used)",
                      "CLM16 Provider Agreement Code (not used)",
                      "CLM17 Claim Status Code (not used)",
                      "CLM18 Explanation Of Benefits Indicator",
                      "CLM19 Claim Submission Reason Code (not used)",
                      "CLM20 Delay Reason Code (situational)"};
constexpr L kCN1[] = {"Segment: CN1 (Contract)",
                      "Contract Type Code",
                      "Contract Amount (situational)",
                      "Contract Percentage (situational)",
                      "Contract Code (situational)",
                      "Terms Discount Percent (situational)",
                      "Contract Version Identifier (situational)"};
constexpr L kCOB[] = {"Segment: COB (Coordination of Benefits)", "Payer Responsibility Sequence Number Code",
                      "Reference Identification (situational)", "Coordination of Benefits Code"};
constexpr L kCOMMBNR[] = {"Segment: COMMNBR (Communication Number)", "Communication Number Qualifier",
                          "Communication Number"};
// Two units of measurement appear, and each belongs to the value after it: the one at index 1 to
// the patient weight at 2, the one at index 5 to the transport distance at 6. Swapping lines would
// pair a unit with the wrong quantity.
constexpr L kCR1[] = {"Segment: CR1 (Contract)",
                      "Unit or Basis for Measurement Code (situational)",
                      "Patient Weight (situational)",
                      "Ambulance Transport Code",
                      "Ambulance Transport Reason Code",
                      "Unit or Basis for Measurement Code",
                      "Transport Distance",
                      "Address Information (not used)",
                      "Round Trip Purpose Description (situational)"};
// Some texts occur twice in a row, the subluxation level at 3 and 4 and the condition description
// at 10 and 11. They stand for separate elements and are told apart by position alone, so the text
// of a line can't serve as a unique key and the repeats must not be merged.
constexpr L kCR2[] = {"Segment: CR2 (Contract)",
                      "Treatment Series Number (situational)",
                      "Treatment Count (situational)",
                      "Subluxation Level Code (situational)",
                      "Subluxation Level Code (situational)",
                      "Unit or Basis for Measurement Code (situational)",
                      "Treatment Period Count (situational)",
                      "Monthly Treatment Count (situational)",
                      "Nature of Condition Code",
                      "Complication Indicator (situational)",
                      "Patient Condition Description (situational)",
                      "Patient Condition Description (situational)",
                      "X-ray Availability Indicator"};
// A format qualifier tells how the period after it is written, so the order of the two matters:
// index 3 goes with the certification period at 4, and index 15 with the last admission period at
// 16.
constexpr L kCR6[] = {"Segment: CR6",
                      "Prognosis Code",
                      "Start of Care Date",
                      "Date Time Period Format Qualifier",
                      "Certification Period",
                      "Diagnosis Date",
                      "Skilled Nursing Facility Indicator",
                      "Medicare Coverage Indicator",
                      "Certification Type Code",
                      "Surgery Date (situational)",
                      "Surgical Procedure Code (situational)",
                      "Date Time Period Format Qualifier (situational)",
                      "Physician Order Date (situational)",
                      "Last Visit Date (situational)",
                      "Physician Contact Date (situational)",
                      "Date Time Period Format Qualifier (situational)",
                      "Last Admission Period (situational)",
                      "Patient Discharge Facility Type Code (situational)"};
constexpr L kCR7[] = {"Segment: CR7", "Discipline Type Code", "Total Visits Rendered Count",
                      "Total Visits Projected This Certification Count"};
constexpr L kCRC[] = {"Segment: CRC", "Code Category", "Certification Condition Indicator"};
constexpr L kCUR[] = {"Segment: CUR (Currency)", "Entity Identifier Code", "Currency Code"};
// The qualifier comes first because it gives the format in which the birth date after it is
// written.
constexpr L kDMG[] = {"Segment: DMG", "Date Time Period Format Qualifier", "Birth Date", "Gender Code"};
constexpr L kDSB[] = {"Segment: DSB (Disability)", "Disability Type Code", "Product/Service ID Qualifier (situational)",
                      "Diagnosis Code (situational)"};
// The three lines are read together: the first element says which event the date belongs to, the
// second how it is written, and the third holds the value. With D8 the period is a single day,
// with RD8 a range of two days joined by a hyphen.
constexpr L kDTP[] = {"Segment: DTP (Date/Time)", "Date/Time Qualifier", "Format Qualifier", "Period"};
// The last two lines belong together: the procedure code at index 14 is a part of the composite
// identifier at 13, not an element after it. Neither line bears a number, so only the order shows
// this.
constexpr L kEB[] = {"Segment: EB (Eligibility/Benefit)",
                     "Eligibility or Benefit Information",
                     "Coverage Level Code (situational)",
                     "Service Type Code (situational)",
                     "Insurance Type Code (situational)",
                     "Plan Coverage Description (situational)",
                     "Time Period Qualifier (situational)",
                     "Benefit Amount (situational)",
                     "Benefit Percent (situational)",
                     "Quantity Qualifier (situational)",
                     "Benefit Quantity (situational)",
                     "Authorization or Certification Indicator (situational)",
                     "In Plan Network Indicator (situational)",
                     "Composite Medical Procedure Identifier (situational)",
                     "Procedure Code (situational)"};
// The composite at index 2 is followed by its procedure code at 3, so the lines after it are one
// ahead of their element numbers: the coverage level code is element 3 of the segment but stands
// at index 4.
constexpr L kEQ[] = {"Segment: EQ (Eligibility Coding)",
                     "Service Type Code (situational)",
                     "Composite Medical Procedure Identifier (situational)",
                     "Procedure Code (situational)",
                     "Coverage Level Code (situational)",
                     "Insurance Type Code (situational)"};
constexpr L kFRM[] = {"Segment: FRM", "Question Number/Letter"};
// The trailer closes the group opened by GS. Its control number has to equal GS06, and its count
// is the number of ST/SE pairs between the two.
constexpr L kGE[] = {"Segment: GE (Group Ending)", "Number of Transaction Sets Included", "Group Control Number"};
// Index and element number agree from GS01 to GS08. GS06 returns in the second element of GE, and
// GS08 names the version and guide that the sets in the group follow.
constexpr L kGS[] = {"Segment: GS (Functional Group Header)",
                     "GS01 Functional Identifier Code",
                     "GS02 Application Sender's Code",
                     "GS03 Application Receiver's Code",
                     "GS04 Date",
                     "GS05 Time",
                     "GS06 Group Control Number",
                     "GS07 Responsible Agency Code",
                     "GS08 Version / Release / Industry Identifier Code"};
// Fifteen element lines at indexes 1 to 15, without numbers in their text. Their order is the only
// thing that ties a line to its element, so a line must not be dropped or moved.
constexpr L kHCP[] = {"Segment: HCP ",
                      "Pricing Methodology",
                      "Repriced Allowed Amount",
                      "Repriced Saving Amount (situational)",
                      "Repricing Organization Identifier (situational)",
                      "Repricing Per Diem or Flat Rate Amount (situational)",
                      "Repriced Approved Ambulatory Patient Group Code (situational)",
                      "Repriced Approved Ambulatory Patient Group Amount (situational)",
                      "Repriced Approved Revenue Code (situational)",
                      "Product/Service ID Qualifier (situational)",
                      "Repriced Approved HCPCS Code (situational)",
                      "Unit or Basis for Measurement Code (situational)",
                      "Repriced Approved Service Unit Count (situational)",
                      "Reject Reason Code (situational)",
                      "Policy Compliance Code (situational)",
                      "Exception Code (situational)"};
constexpr L kHD[] = {"Segment: HD (Health Coverage Description)", "Maintenance Type Code", "Insurance Line Code",
                     "Plan Coverage Description (situational)", "Coverage Level Code (situational)"};
constexpr L kHI[] = {"Segment: HI (Health Information Codes)", "Health Care Code Information"};
// These elements build a tree out of a flat list. Each HL has its own number, the second element
// repeats the number of the parent and is left empty at the top level, and the last one tells
// whether children follow (1) or not (0). That is why the parent line is marked situational.
constexpr L kHL[] = {"Segment: HL (Hierarchical Level)", "Hierarchical ID Number",
                     "Hierarchical Parent ID Number (situational)", "Hierarchical Level Code",
                     "Hierarchical Child Code"};
constexpr L kHLH[] = {"Segment: HLH (Health)", "Health-Related Code", "Member Height (situational)",
                      "Member Weight (situational)"};
constexpr L kHSD[] = {"Segment: HSD (Health Care Service Delivery)",
                      "Quantity Qualifier (situational)",
                      "Service Unit Count (situational)",
                      "Unit or Basis for Measurement Code (situational)",
                      "Sample Selection Modulus (situational)",
                      "Time Period Qualifier (situational)",
                      "Period Count (situational)",
                      "Ship, Delivery or Calendar Pattern Code (situational)",
                      "Delivery Pattern Time Code (situational)"};
constexpr L kICM[] = {"Segment: ICM",
                      "Frequency Code",
                      "Wage Amount",
                      "Work Hours Count (situational)",
                      "Location Identification Code (situational)",
                      "Salary Grade Code (situational)"};
constexpr L kIDC[] = {"Segment: IDC", "Plan Coverage Description", "Identification Card Type Code",
                      "Identification Card Count (situational)", "Action Code (situational)"};
// The interchange control number here has to equal ISA13 of the header that opened the
// interchange.
constexpr L kIEA[] = {"Segment: IEA", "Number of Included Functional Groups", "Interchange Control Number"};
constexpr L kIII[] = {"Segment: III", "Code List Qualifier Code", "Industry Code"};
// Thirteen element lines at indexes 1 to 13. The format qualifier at 11 governs the death date at
// 12, so the two are present or absent together.
constexpr L kINS[] = {"Segment: INS (Insurance)",
                      "Insured Indicator",
                      "Individual Relationship Code",
                      "Maintenance Type Code",
                      "Maintenance Reason Code",
                      "Benefit Status Code",
                      "Medicare Plan Code (situational)",
                      "COBRA Qualifying Event Code (situational)",
                      "Employment Status Code",
                      "Student Status Code (situational)",
                      "Handicap Indicator (situational)",
                      "Date Time Period Format Qualifier (situational)",
                      "Insured Individual Death Date (situational)",
                      "Confidentiality Code (situational)"};
// ISA is the one X12 segment with elements of fixed width, and the lines give the width where a
// value is usually padded with spaces: 10 for ISA02 and ISA04, 15 for ISA06 and ISA08. A shorter
// sender identification therefore still fills 15 characters. ISA16 holds the character that splits
// composites such as CLM05 into their parts.
constexpr L kISA[] = {"Segment: ISA  (Interchange Control Header)",
                      "ISA01 Author Information Qualifier",
                      "ISA02 Author Information = 10 fixed",
                      "ISA03 Security Information Qualifier",
                      "ISA04 Security Information = 10 fixed ",
                      "ISA05 Sender Identification Qualifier",
                      "ISA06 Sender Identification = 15 fixed",
                      "ISA07 Receiver Identification Qualifier",
                      "ISA08 Receiver Identification = 15 fixed",
                      "ISA09 Interchange Date",
                      "ISA10 Interchange Time",
                      "ISA11 Control Standards Identification",
                      "ISA12 Control Version Number",
                      "ISA13 Control Number",
                      "ISA14 Acknowledgement Request",
                      "ISA15 Usage Indicator",
                      "ISA16 Component Element Separater"};
constexpr L kK3[] = {"Segment: K3", "Fixed Format Information"};
constexpr L kLQ[] = {"Segment: LQ", "Code List Qualifier Code", "Industry Code"};
constexpr L kLS[] = {"Segment: LS", "Loop Identifier Code"};
constexpr L kLUI[] = {"Segment: LUI (Language Use)", "Identification Code Qualifier (situational)",
                      "Language Code (situational)", "Language Description (situational)",
                      "Language Use Indicator (situational)"};
constexpr L kLX[] = {"Segment: LX", "Assigned Number"};
// A heading with no element lines. The span has size 1 and is not empty, so a caller can tell it
// from a key without any text, and a loop over the element lines that starts at index 1 simply
// does nothing. SV3, TOO and UM have the same form.
constexpr L kMEA[] = {"Segment: MEA (Medicare)"};
// Nineteen element lines, none numbered. Several differ in a few letters only, such as the FSP,
// HSP and DSH amounts at 9, 10 and 11, so take care to keep their order when editing.
constexpr L kMIA[] = {"Segment: MIA (Medicare)",
                      "Covered Days or Visits Count",
                      "PPS Operating Outlier Amount (situational)",
                      "Lifetime Psychiatric Days Count (situational)",
                      "Claim DRG Amount (situational)",
                      "Claim Payment Remark Code (situational)",
                      "Claim Disproportionate Share Amount (situational)",
                      "Claim MSP Pass-through Amount (situational)",
                      "Claim PPS Capital Amount (situational)",
                      "PPS-Capital FSP DRG Amount (situational)",
                      "PPS-Capital HSP DRG Amount (situational)",
                      "PPS-Capital DSH DRG Amount (situational)",
                      "Old Capital Amount (situational)",
                      "PPS-Capital IME Amount (situational)",
                      "PPS-Operating Hospital Specific DRG Amount (situational)",
                      "Cost Report Day Count (situational)",
                      "PPS-Operating Federal Specific DRG Amount (situational)",
                      "Claim PPS Capital Outlier Amount (situational)",
                      "Claim Indirect Teaching Amount (situational)",
                      "Nonpayable Professional Component Amount (situational)"};
// The remark code line stands twice, at 3 and 4, because the segment has more than one place for
// such a code.
constexpr L kMOA[] = {"Segment: MOA (Medicare)", "Reimbursement Rate (situational)",
                      "HCPCS Payable Amount (situational)", "Claim Payment Remark Code (situational)",
                      "Claim Payment Remark Code (situational)"};
constexpr L kMSG[] = {"Segment: MSG", "Free-Form Message Text"};
// The qualifier at index 3 says which kind of identifier stands at 4, so the code has no meaning
// without it.
constexpr L kN1[] = {"Segment: N1 (Name)", "Entity Identifier Code", "Name", "Identification Code Qualifier",
                     "Identification Code"};
constexpr L kN2[] = {"Segment: N2 (Name)", "Additional Name Information"};
constexpr L kN3[] = {"Segment: N3 (Address)", "Address Information", "Address Information (situational)"};
constexpr L kN4[] = {"Segment: N4 (Address)", "City Name", "State or Province Code", "Postal Code",
                     "Country Code (situational)"};
constexpr L kNTE[] = {"Segment: NTE (Note)", "Note Reference Code", "Description"};
constexpr L kOI[] = {"Segment: OI", "Benefits Assignment Certification Indicator",
                     "Patient Signature Source Code (situational)", "Release of Information Code"};
constexpr L kPAT[] = {"Segment: PAT",
                      "Individual Relationship Code",
                      "Date Time Period Format Qualifier (situational)",
                      "Patient Death Date (situational)",
                      "Unit or Basis for Measurement Code (situational)",
                      "Patient Weight (situational)"};
// After the function code and the name come three pairs of qualifier and number, at 3 and 4, 5 and
// 6, and 7 and 8. The qualifier tells whether the number is, for instance, a telephone (TE) or an
// e-mail address (EM). Only the first pair lacks the situational mark.
constexpr L kPER[] = {"Segment: PER (Submitter EDI/Billing Provider Contact Information)",
                      "PER01 Contact Function Code",
                      "PER02 Name (situational)",
                      "PER03 Communication Number Qualifier",
                      "PER04 Communication Number",
                      "PER05 Communication Number Qualifier (situational)",
                      "PER06 Communication Number (situational)",
                      "PER07 Communication Number Qualifier (situational)",
                      "PER08 Communication Number (situational)",
                      "PER09 Contact Inquiry Reference (not used)"};
constexpr L kPLA[] = {"Segment: PLA", "Action Code", "Entity Identifier Code", "Provider Change Effective Date",
                      "Maintenance Reason Code"};
constexpr L kPRV[] = {"Segment: PRV (Provider)", "Provider Code", "Reference Identification Qualifier",
                      "Provider Taxonomy Code"};
constexpr L kPWK[] = {"Segment: PWK",
                      "Report Type Code",
                      "Report Transmission Code",
                      "Report Copies Needed (not used)",
                      "Identification Code Qualifier (situational)",
                      "Attachment Control Number (situational)"};
constexpr L kQTY[] = {"Segment: QTY (Quantity)", "Quantity Qualifier", "Quantity",
                      "Composite Unit of Measure (not used)"};
// REF serves many purposes in a transaction, and the code in REF01 decides what the value in REF02
// identifies. The lookup goes by the segment identifier alone, so this heading is returned for a
// REF in whatever loop it stands.
constexpr L kREF[] = {"Segment: REF (Billing Provider/Pay To Provider Secondary Identification)",
                      "REF01 Reference Identification Qualifier", "REF02 Reference Identification",
                      "REF03 Description (not used)", "REF04 Reference Identifier (not used)"};
// Index and element number agree for all nine lines because SBR06 to SBR08, though not used, keep
// their places. Without them SBR09 would slide to index 6.
constexpr L kSBR[] = {"Segment: SBR (Subscriber Information)",
                      "SBR01 Payer Responsibility Sequence Number Code",
                      "SBR02 Individual Relationship Code (situational)",
                      "SBR03 Reference Identification (situational)",
                      "SBR04 Name (situational)",
                      "SBR05 Insurance Type Code (situational) ",
                      "SBR06 Coordination of Benefits Code (not used)",
                      "SBR07 Yes/No Condition or Response Code (not used)",
                      "SBR08 Employment Status Code (not used)",
                      "SBR09 Claim Filing Indicator Code"};
// The count takes in the ST and SE segments themselves: a set with ten segments between the two
// has 12 here. The control number has to equal ST02.
constexpr L kSE[] = {"Segment: SE", "Number of Included Segments", "Transaction Set Control Number"};
constexpr L kST[] = {"Segment: ST (Transaction Set Header)", "ST01 Transaction Set Identifier Code",
                     "ST02 Transaction Set Control Number"};
constexpr L kSTC[] = {"Segment: STC", "Health Care Claim Status", "Status Information Effective Date",
                      "Total Claim Charge Amount (situational)"};
// A leading hyphen marks the part of a composite, so these lines can be told from whole elements
// by their first character. The seven parts of SV101 and the four of SV107 shift the indexes:
// SV102 is at 9, SV107 at 14, SV108 at 19 and SV121 at 32. The pointers in SV107 are positions in
// the claim's list of diagnoses, not diagnosis codes.
constexpr L kSV1[] = {"Segment: SV1 (837p Service Line)",
                      "SV101 Composite Medical Procedure Identifier",
                      "-SV101-1 Product/Service Identification Qualifier",
                      "-SV101-2 Procedure Code",
                      "-SV101-3 Procedure Modifier (situational)",
                      "-SV101-4 Procedure Modifier (situational)",
                      "-SV101-5 Procedure Modifier (situational)",
                      "-SV101-6 Procedure Modifier (situational)",
                      "-SV101-7 Description (not used)",
                      "SV102 Line Item Charge Amount",
                      "SV103 Unit or Basis for Measurement Code",
                      "SV104 Service Unit Count",
                      "SV105 Place of Service Code (situational)",
                      "SV106 Service Type Code (not used)",
                      "SV107 Composite Diagnosis Code Pointer",
                      "-SV107-1 Diagnosis Code Pointer",
                      "-SV107-2 Diagnosis Code Pointer (situational)",
                      "-SV107-3 Diagnosis Code Pointer (situational)",
                      "-SV107-4 Diagnosis Code Pointer (situational)",
                      "SV108 Monetary Amount (not used)",
                      "SV109 Emergency Indicator (situational)",
                      "SV110 Multiple Procedure Code (not used)",
                      "SV111 EPSDT Indicator (situational)",
                      "SV112 Family Planning Indicator (situational)",
                      "SV113 Review Code (not used)",
                      "SV114 National or Local Assigned Review Value (not used)",
                      "SV115 Copay Status Code (situational)",
                      "SV116 Health Care Professional Shortage Area Code (not used)",
                      "SV117 Reference Identification(notused) ",
                      "SV118 Postal Code (not used)",
                      "SV119 Monetary Amount (not used)",
                      "SV120 Level of Care Code (not used)",
                      "SV121 Provider Agreement Code (not used)"};
// SV201 is a single line, while SV202 is followed by its seven parts at indexes 3 to 9. SV203 is
// therefore at 10 and SV210 at 17.
constexpr L kSV2[] = {"Segment: SV2 (837i Service Line)",
                      "SV201 Composite Medical Procedure Identifier",
                      "SV202 Composite Medical Procedure Identifier",
                      "-SV202-1 Product/Service ID Qualifier",
                      "-SV202-2 Product/Service ID",
                      "-SV202-3 Procedure Modifier (situational)",
                      "-SV202-4 Procedure Modifier (situational)",
                      "-SV202-5 Procedure Modifier (situational)",
                      "-SV202-6 Procedure Modifier (situational)",
                      "-SV202-7 Description (not used)",
                      "SV203 Monetary Amount",
                      "SV204 Unit or Basis for Measurement",
                      "SV205 Service Unit Count",
                      "SV206 Unit Rate (situational)",
                      "SV207 Monetary Amount (not used)",
                      "SV208 Emergency Indicator (situational)",
                      "SV209 Status Code (not used)",
                      "SV210 Level of Care Code (not used)"};
constexpr L kSV3[] = {"Segment: SV3 (Dental)"};
constexpr L kSV4[] = {"Segment: SV4", "Prescription Number"};
constexpr L kSVC[] = {"Segment: SVC", "Composite Medical Procedure Identifier", "Line Item Charge Amount",
                      "Line Item Provider Payment Amount", "National Uniform Billing Committee Revenue Code (situational)",
                      "Units of Service Paid Count (situational)"};
// The qualifier and the procedure code at 4 and 5 are parts of the composite at 3, here without
// the hyphen used for SV1 and SV2. The revenue code, element 4 of the segment, thus stands at
// index 6.
constexpr L kSVD[] = {"Segment: SVD",
                      "Other Payer Primary Identifier",
                      "Service Line Paid Amount",
                      "Composite Medical Procedure Identifier",
                      "Product/Service ID Qualifier",
                      "Procedure Code",
                      "Service Line Revenue Code (situational)",
                      "Paid Service Unit Count",
                      "Bundled or Unbundled Line Number (situational)"};
// The first three elements repeat ISA13, ISA09 and ISA10 of the interchange being acknowledged,
// which lets the sender find the one that is meant.
constexpr L kTA1[] = {"Segment: TA1 (Interchange Acknowledgement)",
                      "Interchange Control Number",
                      "Interchange Date",
                      "Interchange Time",
                      "Interchange Acknowledgment Code",
                      "Interchange Note Code"};
constexpr L kTOO[] = {"Segment: TOO (Tooth Information)"};
constexpr L kTRN[] = {"Segment: TRN (Trace)", "Trace Type Code", "Reference Identification"};
constexpr L kUM[] = {"Segment: UM (Referral Denial/Preauthorization Denial)"};

// --- NM1: six variants of heading and twelve element lines --------------------

constexpr L kNM1Submitter[] = {"Segment: NM1 (Submitter)",
                               "NM101 Entity Idenification Code 41, 40*, IL, PR, QC",
                               "NM102 Entity Type",
                               "NM103 Name/Last Name",
                               "NM104 First Name (situational NM102=1)",
                               "NM105 Middle Name (situational NM102=1)",
                               "NM106 Name Prefix (not used)",
                               "NM107 Name Suffix (not used)",
                               "NM108 Identification Qualifier",
                               "NM109 Identification Code",
                               "NM110 Relationship Code (not used)",
                               "NM111 Entity Identifier Code (not used)",
                               "NM112 Name Last or Ogranization Name (not used)"};
// Chosen for entity code 40. It has the same twelve positions as the other NM1 arrays, so NM109 is
// at index 9 whichever variant is returned, and a caller need not know which one it got.
constexpr L kNM1Receiver[] = {"Segment: NM1 (Receiver)",
                              "NM101 Entity 40",
                              "NM102 Entity Type",
                              "NM103 Name",
                              "NM104 First Name (not used)",
                              "NM105 Middle Name (not used)",
                              "NM106 Name Prefix (not used)",
                              "NM107 Name Suffix (not used)",
                              "NM108 Identification Qualifier",
                              "NM109 Identification Code",
                              "NM110 Relationship Code (not used)",
                              "NM111 Entity Identifier Code (not used)",
                              "NM112 Name Last or Ogranization Name (not used)"};
// Chosen for entity code IL. "NM102=1" in a line means that the element applies when NM102 is 1,
// that is, when the entity is a person; an organization has its whole name in NM103.
constexpr L kNM1Subscriber[] = {"Segment: NM1 (Subscriber/Insured)",
                                "NM101 Entity Idenification Code IL",
                                "NM102 Entity Type",
                                "NM103 Name/Last Name",
                                "NM104 First Name (situational NM102=1)",
                                "NM105 Middle Name (situational NM102=1)",
                                "NM106 Name Prefix (not used)",
                                "NM107 Name Suffix (situational NM102=1)",
                                "NM108 Identification Qualifier",
                                "NM109 Identification Code",
                                "NM110 Relationship Code (not used)",
                                "NM111 Entity Identifier Code (not used)",
                                "NM112 Name Last or Ogranization Name (not used)"};
// Chosen for entity code PR.
constexpr L kNM1Payer[] = {"Segment: NM1 (Payer)",
                           "NM101 Entity Idenification Code PR",
                           "NM102 Entity Type",
                           "NM103 Name/Last Name",
                           "NM104 First Name",
                           "NM105 Middle Name",
                           "NM106 Name Prefix (not used)",
                           "NM107 Name Suffix (situational)",
                           "NM108 Identification Qualifier",
                           "NM109 Identification Code",
                           "NM110 Relationship Code (not used)",
                           "NM111 Entity Identifier Code (not used)",
                           "NM112 Name Last or Ogranization Name (not used)"};
// Chosen for entity code QC. Unlike the other variants it marks NM108 and NM109 as situational,
// for 837i.
constexpr L kNM1Patient[] = {"Segment: NM1 (Patient Name)",
                             "NM101 Entity Idenification Code QC",
                             "NM102 Entity Type",
                             "NM103 Name/Last Name",
                             "NM104 First Name (situational NM102=1/Notused*)",
                             "NM105 Middle Name (situational NM102=1/Notused*)",
                             "NM106 Name Prefix (not used)",
                             "NM107 Name Suffix (situational)",
                             "NM108 Identification Qualifier (situational 837i)",
                             "NM109 Identification Code (situational 837i)",
                             "NM110 Relationship Code (not used)",
                             "NM111 Entity Identifier Code (not used)",
                             "NM112 Name Last or Ogranization Name (not used)"};
// The general wording, for entity codes without a variant of their own. It is used in two places,
// as the fallback of nm1Legend and as the NM1 row of the table, so a change here shows in both.
constexpr L kNM1Name[] = {"Segment: NM1 (Name)",
                          "NM101 Entity Idenification Code",
                          "NM102 Entity Type",
                          "NM103 Name/Last Name",
                          "NM104 First Name (situational NM102=1/Notused*)",
                          "NM105 Middle Name (situational NM102=1/Notused*)",
                          "NM106 Name Prefix (not used)",
                          "NM107 Name Suffix (situational)",
                          "NM108 Identification Qualifier",
                          "NM109 Identification Code",
                          "NM110 Relationship Code (not used)",
                          "NM111 Entity Identifier Code (not used)",
                          "NM112 Name Last or Ogranization Name (not used)"};

// Ties one NM101 entity code to the array that describes it.
struct Nm1Variant {
    // Compared whole and with case, so "il" does not match "IL". segmentLegend cuts exactly two
    // characters out of the segment, and a code of another length would never match what it
    // passes.
    std::string_view code;
    // A view of one of the arrays above, not a copy. Those arrays have static storage, so the view
    // can't outlive them.
    std::span<const L> lines;
};
// The order of the rows is free, since they are searched from the front and no code occurs twice.
// A new variant needs its array of thirteen strings and a row here; the main table stays as it is,
// because it has a single NM1 row.
constexpr Nm1Variant kNM1Variants[] = {
    {"41", kNM1Submitter}, {"40", kNM1Receiver}, {"IL", kNM1Subscriber},
    {"PR", kNM1Payer},     {"QC", kNM1Patient},
};

// --- the table, sorted by key (byte order) ----------------------------------------

constexpr std::span<const L> kNothing{};

// Keys compare byte by byte, so digits come before letters (CR7 before CRC, N4 before NM1) and a
// key comes before a longer one that starts with it (HC before HCP, ST before STC). A new row must
// go in at its place by this rule or the build stops. Rows with kNothing record that the
// identifier is known though it has no text: legendTable shows them, while segmentLegend gives the
// same empty result for them as for an unknown identifier.
constexpr LegendEntry kTable[] = {
    {"AAA", kAAA},         {"ACT", kACT},   {"ADX", kNothing}, {"AK1", kAK1}, {"AK2", kAK2},
    {"AK3", kAK3},         {"AK4", kAK4},   {"AK9", kAK9},     {"AMT", kAMT}, {"BGN", kBGN},
    {"BHT", kBHT},         {"BPR", kNothing}, {"CAS", kCAS},   {"CL1", kCL1}, {"CLM", kCLM},
    {"CN1", kCN1},         {"COB", kCOB},   {"COMMBNR", kCOMMBNR}, {"CR1", kCR1}, {"CR2", kCR2},
    {"CR5", kNothing},     {"CR6", kCR6},   {"CR7", kCR7},     {"CRC", kCRC}, {"CUR", kCUR},
    {"DMG", kDMG},         {"DSB", kDSB},   {"DTP", kDTP},     {"EB", kEB},   {"ENT", kNothing},
    {"EQ", kEQ},           {"FRM", kFRM},   {"GE", kGE},       {"GS", kGS},   {"HC", kNothing},
    {"HCP", kHCP},         {"HD", kHD},     {"HI", kHI},       {"HL", kHL},   {"HLH", kHLH},
    {"HSD", kHSD},         {"ICM", kICM},   {"IDC", kIDC},     {"IEA", kIEA}, {"III", kIII},
    {"INS", kINS},         {"ISA", kISA},   {"K3", kK3},       {"LQ", kLQ},   {"LS", kLS},
    {"LUI", kLUI},         {"LX", kLX},     {"MEA", kMEA},     {"MIA", kMIA}, {"MOA", kMOA},
    {"MSG", kMSG},         {"N1", kN1},     {"N2", kN2},       {"N3", kN3},   {"N4", kN4},
    {"NM1", kNM1Name},     {"NTE", kNTE},   {"OI", kOI},       {"PAT", kPAT}, {"PER", kPER},
    {"PLA", kPLA},         {"PRV", kPRV},   {"PWK", kPWK},     {"QTY", kQTY}, {"REF", kREF},
    {"RMR", kNothing},     {"SBR", kSBR},   {"SE", kSE},       {"ST", kST},   {"STC", kSTC},
    {"SV1", kSV1},         {"SV2", kSV2},   {"SV3", kSV3},     {"SV4", kSV4}, {"SVC", kSVC},
    {"SVD", kSVD},         {"TA1", kTA1},   {"TOO", kTOO},     {"TRN", kTRN}, {"UM", kUM},
};

// Runs at compile time for the assertion below. The binary search in segmentLegend relies on this
// order; with a row out of place it could miss keys that are in the table.
constexpr bool sortedByKey() {
    // Starts at 1 because each row is compared with the one before it. The test is strict, so two
    // rows with the same key fail as well as two in the wrong order: a second "AK1" after the
    // first gives "AK1" < "AK1", which is false.
    for (size_t i = 1; i < std::size(kTable); ++i)
        if (!(kTable[i - 1].key < kTable[i].key)) return false;
    // Also reached by a table of a single row, where there is no pair to compare.
    return true;
}
// Turns a misplaced or repeated key into a build error, so no check is needed at run time.
static_assert(sortedByKey(), "the legend table must stay sorted by key");
}  // namespace

// Gives the whole table in key order as a view, without copying. The NM1 row in it has the general
// wording; the variants by entity code are reached through nm1Legend.
std::span<const LegendEntry> legendTable() { return kTable; }

// Picks the NM1 wording by entity code and never returns an empty view: an empty, cut-off or
// unlisted code gets the general lines. "PR" gives the payer lines, while "85" matches no row and
// gives kNM1Name.
std::span<const std::string_view> nm1Legend(std::string_view entityCode) {
    // A plain scan is enough for five rows, and it spares this table the sorting rule that the
    // main one has.
    for (const Nm1Variant& v : kNM1Variants)
        if (v.code == entityCode) return v.lines;
    // The array turns into a span over all thirteen strings. It has static storage, so the view
    // remains valid after the return.
    return kNM1Name;
}

// Expects the segment to start directly with its identifier. A leading space or line break becomes
// part of the identifier, which then matches no key. The result is empty when there is nothing to
// show, and otherwise has the heading at index 0. It refers to the constant arrays and not to the
// segment argument, so the caller may release the segment text afterwards.
std::span<const std::string_view> segmentLegend(std::string_view segment, const Delimiters& d) {
    // Zero stands for no separator. Without this test the search below would look for a NUL
    // character in the text and might take whatever precedes it for an identifier.
    if (d.element == 0) return {};
    // The first separator ends the identifier. In "CLM*A1*100", with * as separator, p is 3 and
    // the identifier is "CLM".
    const size_t p = segment.find(d.element);
    // Text without any separator, the empty string included, has no identifier that could be cut
    // off, so even a bare "SE" gets no legend.
    if (p == std::string_view::npos) return {};
    // A view into the caller's text, used only within this call. If the segment begins with the
    // separator, p is 0 and the identifier is empty, which equals no key in the table.
    const std::string_view id = segment.substr(0, p);
    // Finds the first row whose key is not less than the identifier, in about seven comparisons
    // for the 85 rows. The lambda has to use the same order as sortedByKey, which is the plain <
    // of string_view.
    const auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                                     [](const LegendEntry& e, std::string_view k) { return e.key < k; });
    // lower_bound gives a position even when the key is absent, so both tests are needed, and the
    // end must be ruled out before the row is read. "AK5" lands on the AK9 row and is turned away
    // by the comparison, while "ZZZ" runs to the end. The match is exact, so lower-case
    // identifiers find nothing.
    if (it == std::end(kTable) || it->key != id) return {};
    // NM101 stands at the 5th and 6th characters when the separator is one character.
    if (id == "NM1") return nm1Legend(segment.substr(std::min<size_t>(4, segment.size()), 2));
    // May itself be an empty view, for the rows that hold kNothing. A caller therefore can't
    // conclude from an empty result that the identifier is unknown.
    return it->lines;
}

}  // namespace velmora::ui
