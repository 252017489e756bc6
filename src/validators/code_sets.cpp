/*
 * Answers whether a code belongs to one of sixteen fixed lists, and hands out the lists
 * themselves. Each list is a constant array of string literals, and kSets ties the arrays to their
 * enumerators and printable names. fncCodes uses the enumerator's value as an index into kSets,
 * and fncInCodeSet runs a binary search over the span it gets back. Two orders carry the result:
 * the codes ascend within a list, and the rows of kSets follow the CodeSet enum. The data is
 * constant with static lifetime, so returned spans stay valid for the whole run.
 */
#include "validators/code_sets.h"

#include <algorithm>

namespace velmora {

namespace {

// Each list in ascending order (the table-wide test holds them to it).
constexpr std::string_view kServiceType[] = {
    "1", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "2", "20", "21", "22", "23", "24", "25", "26",
    "27", "28", "3", "30", "32", "33", "34", "35", "36", "37", "38", "39", "4", "40", "41", "42", "43", "44", "45",
    "46", "47", "48", "49", "5", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59", "6", "60", "61", "62",
    "63", "64", "65", "66", "67", "68", "69", "7", "70", "71", "72", "73", "74", "75", "76", "77", "78", "79", "8",
    "80", "81", "82", "83", "84", "85", "86", "87", "88", "89", "9", "90", "91", "92", "93", "94", "95", "96", "97",
    "98", "99", "A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "AA", "AB", "AC", "AD", "AE", "AF",
    "AG", "AH", "AI", "AJ", "AK", "AL", "AM", "AN", "AO", "AQ", "AR", "BA", "BB", "BC", "BD", "BE", "BF", "BG",
    "BH", "BI", "BJ", "BK", "BL", "BM", "BN", "BP", "BQ", "BR", "BS"
};
// The order is by character, with digits before capital letters: "17" comes before "1E" and "28"
// before "2A". Entries such as "1O" end in the letter O; "10" with a zero is not in this list. A
// code added out of order can be missed by the search and can hide its neighbours too.
constexpr std::string_view kEntityIdentifier[] = {
    "13", "17", "1E", "1G", "1H", "1I", "1O", "1P", "1Q", "1R", "1S", "1T", "1U", "1V", "1W", "1X", "1Y", "1Z",
    "28", "2A", "2B", "2E", "2I", "2K", "2P", "2Q", "2S", "2Z", "30", "36", "3A", "3C", "3D", "3E", "3F", "3G",
    "3H", "3I", "3J", "3K", "3L", "3M", "3N", "3O", "3P", "3Q", "3R", "3S", "3T", "3U", "3V", "3W", "3X", "3Y",
    "3Z", "40", "43", "44", "4A", "4B", "4C", "4D", "4E", "4F", "4G", "4H", "4I", "4J", "4K", "4L", "4M", "4N",
    "4O", "4P", "4Q", "4R", "4S", "4U", "4V", "4W", "4X", "4Y", "4Z", "5A", "5B", "5C", "5D", "5E", "5F", "5G",
    "5H", "5I", "5J", "5K", "5L", "5M", "5N", "5O", "5P", "5Q", "5R", "5S", "5T", "5U", "5V", "5W", "5X", "5Y",
    "5Z", "61", "6A", "6B", "6C", "6D", "6E", "6F", "6G", "6H", "6I", "6J", "6K", "6L", "6M", "6N", "6O", "6P",
    "6Q", "6R", "6S", "6U", "6V", "6W", "6X", "6Y", "71", "72", "73", "74", "77", "7C", "80", "82", "84", "85",
    "87", "95", "CK", "CZ", "D2", "DD", "DJ", "DK", "DN", "DO", "DQ", "E1", "E2", "E7", "E9", "FA", "FD", "FE",
    "G0", "G3", "GB", "GD", "GI", "GJ", "GK", "GM", "GY", "HF", "HH", "I3", "IJ", "IL", "IN", "LI", "LR", "MR",
    "OB", "OD", "OX", "P0", "P2", "P3", "P4", "P6", "P7", "PT", "PV", "PW", "QA", "QB", "QC", "QD", "QE", "QH",
    "QK", "QL", "QN", "QO", "QS", "QV", "QY", "RC", "RW", "S4", "SJ", "SU", "T4", "TQ", "TT", "TU", "UH", "X3",
    "X4", "X5", "ZZ"
};
// Each code here is also in kServiceType, but not the other way round: "30" passes there and fails
// here.
constexpr std::string_view kUM03[] = {
    "1", "12", "14", "15", "16", "17", "18", "2", "20", "21", "23", "24", "25", "26", "27", "28", "3", "33", "34",
    "35", "36", "37", "38", "39", "4", "40", "42", "44", "45", "46", "48", "5", "50", "51", "52", "53", "54", "56",
    "57", "58", "59", "6", "61", "62", "63", "64", "65", "67", "68", "69", "7", "70", "71", "72", "73", "74", "75",
    "76", "77", "78", "79", "8", "80", "82", "83", "84", "85", "86", "93", "94", "95", "98", "99", "A0", "A1", "A2",
    "A3", "A4", "A5", "A6", "A7", "A8", "A9", "AB", "AC", "AD", "AE", "AF", "AG", "AI", "AJ", "AK", "AL", "AR",
    "BB", "BC", "BD", "BE", "BF", "BG", "BS"
};
// Numeric codes keep their leading zero, so "03" is found and "3" is not.
constexpr std::string_view kPWK01[] = {
    "03", "04", "05", "06", "07", "08", "09", "10", "11", "13", "15", "21", "48", "55", "59", "77", "A3", "A4",
    "AM", "AS", "AT", "B2", "B3", "BR", "BS", "BT", "CB", "CK", "D2", "DA", "DB", "DG", "DJ", "DS", "FM", "HC",
    "HR", "I5", "IR", "LA", "M1", "NN", "OB", "OC", "OD", "OE", "OX", "P4", "P5", "P6", "P7", "PE", "PN", "PO",
    "PQ", "PY", "PZ", "QC", "QR", "RB", "RR", "RT", "RX", "SG", "V5", "XP"
};
// kPAT01Pro in guide837.cpp holds the same codes except "35". The two arrays are independent, so a
// change to one does not reach the other.
constexpr std::string_view kINS02[] = {
    "01", "04", "05", "07", "09", "10", "15", "17", "19", "20", "21", "22", "23", "24", "29", "32", "33", "34",
    "35", "36", "39", "40", "41", "43", "53", "G8"
};
// A code sorts before longer codes that begin with it, hence "S", "SG", ..., "SZ", "T".
constexpr std::string_view kHSD07Eligibility[] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "SG", "SL", "SP", "SX", "SY", "SZ", "T", "U", "V", "W", "X", "Y"
};
// The eligibility list plus "SA", "SB", "SC" and "SD": 40 + 4 = 44 codes.
constexpr std::string_view kHSD07ReviewRequest[] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "SA", "SB", "SC", "SD", "SG", "SL", "SP", "SX", "SY", "SZ", "T", "U", "V", "W",
    "X", "Y"
};
// The request list without "I", so 44 - 1 = 43. A value accepted in a request can therefore be
// rejected in a response.
constexpr std::string_view kHSD07ReviewResponse[] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M", "N",
    "O", "P", "Q", "R", "S", "SA", "SB", "SC", "SD", "SG", "SL", "SP", "SX", "SY", "SZ", "T", "U", "V", "W", "X",
    "Y"
};
constexpr std::string_view kHSD07HomeHealth[] = {
    "1", "2", "3", "4", "5", "6", "7", "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "N", "O", "S", "SA",
    "SB", "SC", "SD", "SG", "SL", "SP", "SX", "SY", "SZ", "W"
};
// Differs from kHSD07HomeHealth only in lacking "S": 32 - 1 = 31.
constexpr std::string_view kHSD07ProfessionalLine[] = {
    "1", "2", "3", "4", "5", "6", "7", "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "N", "O", "SA", "SB",
    "SC", "SD", "SG", "SL", "SP", "SX", "SY", "SZ", "W"
};
// The gaps matter: "27" is followed by "30", so "28" and "29" are rejected. The list can't be
// replaced by a range test.
constexpr std::string_view kCRCConditionReview[] = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16", "17", "18",
    "19", "20", "21", "22", "23", "24", "25", "26", "27", "30", "31", "35", "37", "39", "40", "41", "42", "43",
    "44", "45", "46", "60", "9D", "9H", "9J", "9K", "IH", "LB", "SL"
};
// Text order puts "T10", "T11" and "T12" between "T1" and "T2".
constexpr std::string_view kSubluxationLevel[] = {
    "C1", "C2", "C3", "C4", "C5", "C6", "C7", "CO", "IL", "L1", "L2", "L3", "L4", "L5", "OC", "SA", "T1", "T10",
    "T11", "T12", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9"
};
constexpr std::string_view kReviewSupplementalID[] = {
    "1L", "1W", "6P", "A6", "EJ", "F6", "HJ", "IG", "N6", "NQ", "SY"
};
constexpr std::string_view kReviewProviderCode[] = {
    "AD", "AS", "AT", "CO", "CV", "OP", "OR", "OT", "PC", "PE", "RF"
};
// "SY" is the only code shared with kReviewSupplementalID, although both lists are for REF01.
// Passing the wrong set would reject nearly every valid value.
constexpr std::string_view kClaimProviderSecondaryID[] = {
    "0B", "1B", "1C", "1D", "1G", "1H", "EI", "G2", "LU", "N5", "SY", "X5"
};
// "10" and "11" must follow "1". In numeric order the middle of the eleven entries would be "6";
// since "10" compares less than "6", the search would go left and never reach it.
constexpr std::string_view kDelayReason[] = {
    "1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"
};

// Row position must equal the enumerator's value, because fncCodes indexes by it and does not look
// at the set field. DelayReason, for example, is value 15 and the sixteenth row. A new set needs
// its enumerator and its row at the same position; otherwise lookups use another set's list.
constexpr CodeSetInfo kSets[] = {
    {CodeSet::ServiceType, "ServiceType", kServiceType},
    {CodeSet::EntityIdentifier, "EntityIdentifier", kEntityIdentifier},
    {CodeSet::UM03, "UM03", kUM03},
    {CodeSet::PWK01, "PWK01", kPWK01},
    {CodeSet::INS02, "INS02", kINS02},
    {CodeSet::HSD07Eligibility, "HSD07Eligibility", kHSD07Eligibility},
    {CodeSet::HSD07ReviewRequest, "HSD07ReviewRequest", kHSD07ReviewRequest},
    {CodeSet::HSD07ReviewResponse, "HSD07ReviewResponse", kHSD07ReviewResponse},
    {CodeSet::HSD07HomeHealth, "HSD07HomeHealth", kHSD07HomeHealth},
    {CodeSet::HSD07ProfessionalLine, "HSD07ProfessionalLine", kHSD07ProfessionalLine},
    {CodeSet::CRCConditionReview, "CRCConditionReview", kCRCConditionReview},
    {CodeSet::SubluxationLevel, "SubluxationLevel", kSubluxationLevel},
    {CodeSet::ReviewSupplementalID, "ReviewSupplementalID", kReviewSupplementalID},
    {CodeSet::ReviewProviderCode, "ReviewProviderCode", kReviewProviderCode},
    {CodeSet::ClaimProviderSecondaryID, "ClaimProviderSecondaryID", kClaimProviderSecondaryID},
    {CodeSet::DelayReason, "DelayReason", kDelayReason},
};

}  // namespace

std::span<const CodeSetInfo> codeSets() { return kSets; }

// There is no range check, so set must be one of the declared enumerators.
std::span<const std::string_view> fncCodes(CodeSet set) { return kSets[static_cast<size_t>(set)].codes; }

// An empty code gives false for every set, since no list holds an empty entry. A caller with an
// optional field has to test for presence first.
bool fncInCodeSet(CodeSet set, std::string_view code) {
    const auto codes = fncCodes(set);
    return std::binary_search(codes.begin(), codes.end(), code);
}

}  // namespace velmora
