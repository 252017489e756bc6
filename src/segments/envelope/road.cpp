#include "segments/envelope/road.h"

namespace velmora {

RoadResult parseValidateDescribe(ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
    // Filled in by the interchange parse.
    RoadResult r;
    return r;
}

}  // namespace velmora
