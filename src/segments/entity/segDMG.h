#pragma once
// DMG: birth date, gender, marital status, race and citizenship of a person.
#include "segments/segment.h"

namespace velmora {

class segDMG : public SegmentOf<segDMG> {
public:
    static constexpr const char* kSegmentID = "DMG";
    ElementText DMG01, DMG02, DMG03, DMG04, DMG05, DMG06;
    static constexpr Element<segDMG> kElements[] = {
        {"DMG01", &segDMG::DMG01, "ID", 2, 3},   // Date Time Period Format Qualifier
        {"DMG02", &segDMG::DMG02, "AN", 1, 35},  // Date Time Period (birth date)
        {"DMG03", &segDMG::DMG03, "ID", 1, 1},   // Gender Code
        {"DMG04", &segDMG::DMG04, "ID", 1, 1},   // Marital Status Code
        {"DMG05", &segDMG::DMG05, "ID", 1, 1},   // Race or Ethnicity Code
        {"DMG06", &segDMG::DMG06, "ID", 1, 2},   // Citizenship Status Code
    };

    // The names the validators read the last three elements by: the same storage.
    ElementText& MaritalStatus() { return DMG04; }
    ElementText& RaceCode() { return DMG05; }
    ElementText& CitizenStatus() { return DMG06; }
    const ElementText& MaritalStatus() const { return DMG04; }
    const ElementText& RaceCode() const { return DMG05; }
    const ElementText& CitizenStatus() const { return DMG06; }

    void prcDMG_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // MM/DD/YY of a D8 birth date; empty for any other format, and for a
    // date that does not begin with a number that fits 32 bits.
    std::string fncBirthDate() const;

protected:
    std::string caption() const override;
};

}  // namespace velmora
