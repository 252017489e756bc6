#pragma once
// N4: city, state, postal code and country of a party.
#include "segments/segment.h"

namespace velmora {

class segN4 : public SegmentOf<segN4> {
public:
    static constexpr const char* kSegmentID = "N4";
    ElementText N401, N402, N403, N404, N405, N406, N407;
    static constexpr Element<segN4> kElements[] = {
        {"N401", &segN4::N401, "AN", 2, 30},  // City Name
        {"N402", &segN4::N402, "ID", 2, 2},   // State or Province Code
        {"N403", &segN4::N403, "ID", 3, 15},  // Postal Code
        {"N404", &segN4::N404, "ID", 2, 3},   // Country Code
        {"N405", &segN4::N405, "ID", 1, 2},   // Location Qualifier
        {"N406", &segN4::N406, "AN", 1, 30},  // Location Identifier
        {"N407", &segN4::N407, "ID", 1, 3},   // Country Subdivision Code
    };
    void prcN4_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
