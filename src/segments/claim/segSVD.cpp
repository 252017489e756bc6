#include "segments/claim/segSVD.h"

namespace velmora {

// Adjustments and the date keep the loop's own ID, in any order and number.
const ChildRule<segSVD> segSVD::kChildren[] = {
    {"CAS", nullptr,
     [](segSVD& s, ParseContext& ctx, std::string& rec) {
         s.takeMany(s.LineAdjustments, ctx, rec, WithLoopID{s.LoopID});
     }},
    {"DTP", nullptr,
     [](segSVD& s, ParseContext& ctx, std::string& rec) { s.takeOne(s.DateTime, ctx, rec, WithLoopID{s.LoopID}); }},
};

segSVD::segSVD() { registerSlots({&LineAdjustments, &DateTime}); }
segSVD::~segSVD() = default;

void segSVD::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

// Each part that holds a value, followed by two blanks.
std::string segSVD::caption() const {
    struct Part {
        const char* label;
        std::string value;
    };
    const Part parts[] = {{"Payer ID = ", SVD01},         {"Service Line Amt Pd. = ", SVD02},
                          {"Procedure Qualifier = ", SVD03_1()}, {"Procedure Code = ", SVD03_2()},
                          {"Revenue Code = ", SVD04},     {"Units = ", SVD05}};
    std::string c = "SVD  ";
    for (const auto& p : parts)
        if (!p.value.empty()) c += p.label + p.value + "  ";
    return c;
}

}  // namespace velmora
