#pragma once
// Descriptions of code list qualifiers, claim status codes and language use.
// Each gives the text of the code, or "???", the code and "???" for a code
// its list does not hold.
#include <string>
#include <string_view>

namespace velmora {

// the code list qualifier: the first component of every HI element present, III01, LQ01
std::string fncCodeListQualifierDesc(std::string_view code);
// the first component (claim status category code) and the second component (claim status code) of STC01, STC10 and STC11
std::string fncHealthCareClaimStatusCodeDesc(std::string_view code);
// LUI04
std::string fncLanguageUseDesc(std::string_view code);

}  // namespace velmora
