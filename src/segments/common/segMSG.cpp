#include "segments/common/segMSG.h"

namespace velmora {

// The whole text, component separators included.
std::string segMSG::caption() const { return "MSG  " + MSG01; }

}  // namespace velmora
