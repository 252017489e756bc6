#pragma once
// The professional claim validator: the claim checks with the rows of the
// professional guide.
#include "validators/837/vld837Claim.h"

namespace velmora {

class vld837PRO : public vld837Claim {
public:
    vld837PRO() : vld837Claim(guide837(Guide837Kind::Professional)) {}
};

}  // namespace velmora
