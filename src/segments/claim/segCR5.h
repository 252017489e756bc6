#pragma once
// CR5: home oxygen therapy certification: certification type and period,
// the equipment, flow rates and use, and the blood gas and saturation tests.
#include "segments/segment.h"

namespace velmora {

class segCR5 : public SegmentOf<segCR5> {
public:
    static constexpr const char* kSegmentID = "CR5";
    ElementText CR501, CR502, CR503, CR504, CR505, CR506, CR507, CR508, CR509, CR510, CR511, CR512, CR513, CR514, CR515, CR516, CR517, CR518;
    static constexpr Element<segCR5> kElements[] = {
        {"CR501", &segCR5::CR501, "ID", 1, 1},  // Certification Type Code
        {"CR502", &segCR5::CR502, "R", 1, 15},  // Quantity (certification period, months)
        {"CR503", &segCR5::CR503, "ID", 1, 1},  // Oxygen Equipment Type Code
        {"CR504", &segCR5::CR504, "ID", 1, 1},  // Oxygen Equipment Type Code
        {"CR505", &segCR5::CR505, "AN", 1, 80},  // Description (equipment reason)
        {"CR506", &segCR5::CR506, "R", 1, 15},  // Quantity (oxygen flow rate)
        {"CR507", &segCR5::CR507, "R", 1, 15},  // Quantity (daily oxygen use count)
        {"CR508", &segCR5::CR508, "R", 1, 15},  // Quantity (oxygen use period hour count)
        {"CR509", &segCR5::CR509, "AN", 1, 80},  // Description (respiratory therapist order text)
        {"CR510", &segCR5::CR510, "R", 1, 15},  // Quantity (arterial blood gas)
        {"CR511", &segCR5::CR511, "R", 1, 15},  // Quantity (oxygen saturation)
        {"CR512", &segCR5::CR512, "ID", 1, 1},  // Oxygen Test Condition Code
        {"CR513", &segCR5::CR513, "ID", 1, 1},  // Oxygen Test Findings Code
        {"CR514", &segCR5::CR514, "ID", 1, 1},  // Oxygen Test Findings Code
        {"CR515", &segCR5::CR515, "ID", 1, 1},  // Oxygen Test Findings Code
        {"CR516", &segCR5::CR516, "R", 1, 15},  // Quantity (portable oxygen system flow rate)
        {"CR517", &segCR5::CR517, "ID", 1, 1},  // Oxygen Delivery System Code
        {"CR518", &segCR5::CR518, "ID", 1, 1},  // Oxygen Equipment Type Code
    };

    void prcCR5_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
