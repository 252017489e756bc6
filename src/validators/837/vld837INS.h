#pragma once
// The institutional claim validator: the claim checks with the rows of the
// institutional guide.
#include "validators/837/vld837Claim.h"

namespace velmora {

class vld837INS : public vld837Claim {
public:
    vld837INS() : vld837Claim(guide837(Guide837Kind::Institutional)) {}
};

}  // namespace velmora
