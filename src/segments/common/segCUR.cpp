#include "segments/common/segCUR.h"

namespace velmora {

namespace {

// The parts of the caption: a label for each element present, in order.
struct Part {
    const char* label;
    ElementText segCUR::*member;
};
constexpr Part kParts[] = {
    {"Entity = ", &segCUR::CUR01},
    {"Currency Code = ", &segCUR::CUR02},
    {"Exchange Rate = ", &segCUR::CUR03},
};

}  // namespace

std::string segCUR::caption() const {
    std::string c = "CUR  ";
    for (const auto& p : kParts)
        if (!(this->*p.member).empty()) c += p.label + this->*p.member + "  ";
    return c;
}

}  // namespace velmora
