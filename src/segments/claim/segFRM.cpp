#include "segments/claim/segFRM.h"

#include "core/text.h"
#include "reader/codes_segment.h"
#include "segments/common/caption_date.h"

namespace velmora {

// The question, then each answer given, in element order, in angle brackets;
// a date whose number does not fit 32 bits shows as written.
std::string segFRM::caption() const {
    std::string c = "FRM  Question: " + FRM01 + "   Response = ";
    if (!FRM02.empty()) c += "<" + fncYesNoCodeDesc(FRM02) + ">";
    if (!FRM03.empty()) c += "<" + FRM03 + ">";
    if (!FRM04.empty()) c += "<" + fncCaptionDateNumber(FRM04) + ">";
    if (!FRM05.empty()) c += "<" + FRM05 + "%>";
    return c;
}

}  // namespace velmora
