#pragma once
// Descriptions of the interchange envelope codes.
// Each gives the text of the code, or "???", the code and "???" for a code
// its list does not hold.
#include <string>
#include <string_view>

namespace velmora {

// ISA05, ISA07
std::string fncInterchangeIDQualifierDesc(std::string_view code);
// TA104
std::string fncTA1AckCodeDesc(std::string_view code);

}  // namespace velmora
