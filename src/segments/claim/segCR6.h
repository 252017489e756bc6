#pragma once
// CR6: home health care certification: prognosis, certification period and
// type, Medicare coverage, the procedure, the patient's location and the
// dates of the plan. Dates are kept as written.
#include "segments/segment.h"

namespace velmora {

class segCR6 : public SegmentOf<segCR6> {
public:
    static constexpr const char* kSegmentID = "CR6";
    ElementText CR601, CR602, CR603, CR604, CR605, CR606, CR607, CR608, CR609, CR610, CR611, CR612, CR613, CR614, CR615, CR616, CR617, CR618, CR619, CR620, CR621;
    static constexpr Element<segCR6> kElements[] = {
        {"CR601", &segCR6::CR601, "ID", 1, 1},  // Prognosis Code
        {"CR602", &segCR6::CR602, "DT", 8, 8},  // Date
        {"CR603", &segCR6::CR603, "ID", 2, 3},  // Date Time Period Format Qualifier
        {"CR604", &segCR6::CR604, "AN", 1, 35},  // Date Time Period (certification period)
        {"CR605", &segCR6::CR605, "DT", 8, 8},  // Date
        {"CR606", &segCR6::CR606, "ID", 1, 1},  // Yes/No Condition or Response Code
        {"CR607", &segCR6::CR607, "ID", 1, 1},  // Yes/No Condition or Response Code (Medicare coverage)
        {"CR608", &segCR6::CR608, "ID", 1, 1},  // Certification Type Code
        {"CR609", &segCR6::CR609, "DT", 8, 8},  // Date
        {"CR610", &segCR6::CR610, "ID", 2, 2},  // Product/Service ID Qualifier
        {"CR611", &segCR6::CR611, "AN", 1, 15},  // Product/Service ID (procedure code)
        {"CR612", &segCR6::CR612, "DT", 8, 8},  // Date
        {"CR613", &segCR6::CR613, "DT", 8, 8},  // Date
        {"CR614", &segCR6::CR614, "DT", 8, 8},  // Date
        {"CR615", &segCR6::CR615, "ID", 2, 3},  // Date Time Period Format Qualifier
        {"CR616", &segCR6::CR616, "AN", 1, 35},  // Date Time Period
        {"CR617", &segCR6::CR617, "ID", 1, 1},  // Patient Location Code
        {"CR618", &segCR6::CR618, "DT", 8, 8},  // Date
        {"CR619", &segCR6::CR619, "DT", 8, 8},  // Date
        {"CR620", &segCR6::CR620, "DT", 8, 8},  // Date
        {"CR621", &segCR6::CR621, "DT", 8, 8},  // Date
    };

    void prcCR6_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
