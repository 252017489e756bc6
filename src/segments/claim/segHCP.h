#pragma once
// HCP: health care pricing, the repricing applied to a claim or to one
// service line.
#include "segments/segment.h"

namespace velmora {

class segHCP : public SegmentOf<segHCP> {
public:
    static constexpr const char* kSegmentID = "HCP";
    ElementText HCP01, HCP02, HCP03, HCP04, HCP05, HCP06, HCP07, HCP08, HCP09, HCP10, HCP11, HCP12, HCP13, HCP14, HCP15;
    static constexpr Element<segHCP> kElements[] = {
        {"HCP01", &segHCP::HCP01, "ID", 2, 2},  // Pricing Methodology
        {"HCP02", &segHCP::HCP02, "R", 1, 18},  // Monetary Amount (repriced allowed)
        {"HCP03", &segHCP::HCP03, "R", 1, 18},  // Monetary Amount (repriced saving)
        {"HCP04", &segHCP::HCP04, "AN", 1, 30},  // Reference Identification (repricing organization)
        {"HCP05", &segHCP::HCP05, "R", 1, 9},  // Rate (per diem or flat rate)
        {"HCP06", &segHCP::HCP06, "AN", 1, 30},  // Reference Identification (approved DRG code)
        {"HCP07", &segHCP::HCP07, "R", 1, 18},  // Monetary Amount (repriced approved)
        {"HCP08", &segHCP::HCP08, "AN", 1, 48},  // Product/Service ID (approved revenue code)
        {"HCP09", &segHCP::HCP09, "ID", 2, 2},  // Product/Service ID Qualifier
        {"HCP10", &segHCP::HCP10, "AN", 1, 48},  // Product/Service ID (approved procedure code)
        {"HCP11", &segHCP::HCP11, "ID", 2, 2},  // Unit or Basis for Measurement Code
        {"HCP12", &segHCP::HCP12, "R", 1, 15},  // Quantity (approved service units)
        {"HCP13", &segHCP::HCP13, "ID", 2, 2},  // Reject Reason Code
        {"HCP14", &segHCP::HCP14, "ID", 1, 2},  // Policy Compliance Code
        {"HCP15", &segHCP::HCP15, "ID", 1, 2},  // Exception Code
    };

    void prcHCP_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
