#pragma once
// CR1: ambulance certification: the patient's weight, the transport and its
// reason, the distance, the addresses and the purposes of the trip.
#include "segments/segment.h"

namespace velmora {

class segCR1 : public SegmentOf<segCR1> {
public:
    static constexpr const char* kSegmentID = "CR1";
    ElementText CR101, CR102, CR103, CR104, CR105, CR106, CR107, CR108, CR109, CR110;
    static constexpr Element<segCR1> kElements[] = {
        {"CR101", &segCR1::CR101, "ID", 2, 2},  // Unit or Basis for Measurement Code (weight)
        {"CR102", &segCR1::CR102, "R", 1, 10},  // Weight
        {"CR103", &segCR1::CR103, "ID", 1, 1},  // Ambulance Transport Code
        {"CR104", &segCR1::CR104, "ID", 1, 1},  // Ambulance Transport Reason Code
        {"CR105", &segCR1::CR105, "ID", 2, 2},  // Unit or Basis for Measurement Code (distance)
        {"CR106", &segCR1::CR106, "R", 1, 15},  // Quantity (transport distance)
        {"CR107", &segCR1::CR107, "AN", 1, 55},  // Address Information
        {"CR108", &segCR1::CR108, "AN", 1, 55},  // Address Information
        {"CR109", &segCR1::CR109, "AN", 1, 80},  // Description (round trip purpose)
        {"CR110", &segCR1::CR110, "AN", 1, 80},  // Description (stretcher purpose)
    };

    void prcCR1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
