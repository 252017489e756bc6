#pragma once
// Small checks shared by the transaction validators, and the list of segment
// IDs the segment grid knows.
#include <memory>
#include <span>
#include <string_view>

#include "core/delimiters.h"
#include "core/findings.h"

namespace velmora {

inline constexpr std::string_view kProcedureCodeLength = "Code length not valid for CPT and/or HCPCS code.";

// True when the identifier has exactly nine characters once every "-" is
// removed (tax and social security numbers); false for an empty identifier.
bool fncIsNineCharID(std::string_view identifier);

// The finding for an HCPCS/CPT code ("HC") that is not five characters long
// (level Element, type DataSyntax, severity Critical, empty source for the
// caller to set); null for any other qualifier, or an empty qualifier or code.
std::shared_ptr<clsHIPAAError> fncProcedureCodeLengthError(std::string_view qualifier, std::string_view code);

// The segment IDs the segment grid knows, in ascending order.
std::span<const std::string_view> knownSegmentIDs();
// True when the segment ID is on that list (compared exactly).
bool fncIsKnownSegmentID(std::string_view segmentID);
// The same for a segment text: its ID is the text before the first element
// separator; a text without one has the empty ID, which is unknown.
bool fncIsKnownSegmentText(std::string_view segmentText, const Delimiters& d);

}  // namespace velmora
