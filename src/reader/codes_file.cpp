/*
 * Turns interchange envelope codes into display text from two constant tables. Each public
 * function passes its own table and the code to describeCode, and kMembers lists the same tables
 * and functions again for code that goes through the lists instead of calling one function.
 */
#include "reader/codes_file.h"

#include "reader/code_members.h"

namespace velmora {
namespace {

// Texts are kept exactly as users have always seen them, odd spellings
// included: captions and findings are compared as they stand.

constexpr auto kInterchangeIDQualifier = codeList({
    {"01", "Duns (Dun & Bradstreet)"},
    {"14", "Duns Plus Suffix"},
    {"20", "Health Industry Number (HIN)"},
    {"27", "HCFA Carrier ID Nbr"},
    {"28", "HCFA Fiscal Intermediary ID Nbr"},
    {"29", "HCFA Medicare Provider and Supplier ID Nbr"},
    {"30", "U.S. Fed Tax ID Nbr"},
    {"33", "NAIC Company Code"},
    {"ZZ", "Mutually Defined"},
});

constexpr auto kTA1AckCode = codeList({
    {"A", "Received and Have No Errors."},
    {"E", "Received and Accepted But Errors Are Noted. Sender Must Not Resend This Data."},
    {"R", "Rejected Because of Errors. Sender Must Resend This Data."},
});

}  // namespace

std::string fncInterchangeIDQualifierDesc(std::string_view code) { return describeCode(kInterchangeIDQualifier, code); }

std::string fncTA1AckCodeDesc(std::string_view code) { return describeCode(kTA1AckCode, code); }

namespace {
// A row must pair the rows of a list with the function that reads that same list; nothing here
// checks that they match.
constexpr CodeMember kMembers[] = {
    {"mdlHIPAA_FILE_FUNCTIONS", "fncInterchangeIDQualifierDesc", kInterchangeIDQualifier.rows, UnlistedForm::Common, &fncInterchangeIDQualifierDesc},
    {"mdlHIPAA_FILE_FUNCTIONS", "fncTA1AckCodeDesc", kTA1AckCode.rows, UnlistedForm::Common, &fncTA1AckCodeDesc},
};
}  // namespace

// The span points into a constant array that lives as long as the program.
std::span<const CodeMember> fileCodeMembers() { return kMembers; }

}  // namespace velmora
