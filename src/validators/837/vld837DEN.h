#pragma once
// The dental claim validator: the claim checks with the rows of the
// dental guide.
#include "validators/837/vld837Claim.h"

namespace velmora {

class vld837DEN : public vld837Claim {
public:
    vld837DEN() : vld837Claim(guide837(Guide837Kind::Dental)) {}
};

}  // namespace velmora
