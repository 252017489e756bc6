/*
 * Words the LUI caption from whichever language elements are filled.
 */
#include "segments/enrollment/segLUI.h"

#include "reader/codes_segment.h"
#include "reader/codes_viewer.h"

namespace velmora {

std::string segLUI::caption() const {
    std::string c = "LUI  ";
    // LUI02 shows only beside its qualifier, so an empty LUI01 hides both.
    if (!LUI01.empty()) c += fncIDCodeQualifierDesc(LUI01) + " = " + LUI02;
    if (!LUI03.empty()) c += "  Description = " + LUI03;
    if (!LUI04.empty()) c += "  Use = " + fncLanguageUseDesc(LUI04);
    return c;
}

}  // namespace velmora
