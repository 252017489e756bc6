/*
 * Captions the additional name; an empty N201 leaves just the label.
 */
#include "segments/entity/segN2.h"

namespace velmora {

std::string segN2::caption() const { return "N2  " + N201; }

}  // namespace velmora
