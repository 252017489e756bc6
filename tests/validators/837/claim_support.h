/*
 * Holds message texts and one clean claim file per guide; a file is read on the first call of its
 * function, and later calls return a reference to the same string.
 */
#pragma once
// The clean claim interchanges of the three guides.
#include <string>

#include "support/parse.h"
#include "validators/270_271/eligibility_support.h"

namespace velmora::test {

// Expected findings use these texts as the message to match.
inline constexpr const char* kReqSegment = "Required Segment Missing";
inline constexpr const char* kControlNumbers = "Control Numbers Don't Match";
inline constexpr const char* kPhone = "Phone Number Should Be Numbers Only";

inline const std::string& cleanProfessional() {
    static const std::string text = readBytes(fixture("claim_837p.x12"));
    return text;
}
inline const std::string& cleanInstitutional() {
    static const std::string text = readBytes(fixture("claim_837i.x12"));
    return text;
}
inline const std::string& cleanDental() {
    static const std::string text = readBytes(fixture("claim_837d.x12"));
    return text;
}

}  // namespace velmora::test
