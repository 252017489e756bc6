#pragma once
// STC: status information of a claim status response: up to three claim
// status composites (STC01, STC10, STC11, kept as component lists), the
// effective date, the charge and payment amounts and the payment data.
#include "segments/segment.h"

namespace velmora {

class segSTC : public SegmentOf<segSTC> {
private:
    ComponentList STC01, STC10, STC11;

public:
    static constexpr const char* kSegmentID = "STC";
    ElementText STC02, STC04, STC05, STC06, STC07, STC08, STC09;
    static constexpr Element<segSTC> kElements[] = {
        {"STC02", &segSTC::STC02, "DT", 8, 8},   // Status Information Effective Date
        {"STC04", &segSTC::STC04, "R", 1, 18},   // Total Claim Charge Amount
        {"STC05", &segSTC::STC05, "R", 1, 18},   // Claim Payment Amount
        {"STC06", &segSTC::STC06, "DT", 8, 8},   // Adjudication or Payment Date
        {"STC07", &segSTC::STC07, "ID", 3, 3},   // Payment Method Code
        {"STC08", &segSTC::STC08, "DT", 8, 8},   // Check Issue or EFT Effective Date
        {"STC09", &segSTC::STC09, "AN", 1, 16},  // Check Number
    };
    // Claim status category code, claim status code, entity identifier code.
    static constexpr ComponentRule kStatusRules[] = {{"AN", 1, 30}, {"AN", 1, 30}, {"ID", 2, 3}};
    static constexpr Composite<segSTC> kComposites[] = {
        {"STC01", &segSTC::STC01, kStatusRules},
        {"STC10", &segSTC::STC10, kStatusRules},
        {"STC11", &segSTC::STC11, kStatusRules},
    };

    void prcSTC_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Component n of each status composite: empty outside the list; storing
    // position 0 raises.
    std::string fncGET_STC01_CompFieldValue(long n) const { return STC01.get(n); }
    void prcSET_STC01_CompFieldValue(long n, std::string v) { STC01.set(n, std::move(v)); }
    std::string fncGET_STC10_CompFieldValue(long n) const { return STC10.get(n); }
    void prcSET_STC10_CompFieldValue(long n, std::string v) { STC10.set(n, std::move(v)); }
    std::string fncGET_STC11_CompFieldValue(long n) const { return STC11.get(n); }
    void prcSET_STC11_CompFieldValue(long n, std::string v) { STC11.set(n, std::move(v)); }
    std::string STC01_1() const { return STC01.get(1); }
    void STC01_1(std::string v) { STC01.set(1, std::move(v)); }
    std::string STC01_2() const { return STC01.get(2); }
    void STC01_2(std::string v) { STC01.set(2, std::move(v)); }
    std::string STC01_3() const { return STC01.get(3); }
    void STC01_3(std::string v) { STC01.set(3, std::move(v)); }
    std::string STC10_1() const { return STC10.get(1); }
    void STC10_1(std::string v) { STC10.set(1, std::move(v)); }
    std::string STC10_2() const { return STC10.get(2); }
    void STC10_2(std::string v) { STC10.set(2, std::move(v)); }
    std::string STC10_3() const { return STC10.get(3); }
    void STC10_3(std::string v) { STC10.set(3, std::move(v)); }
    std::string STC11_1() const { return STC11.get(1); }
    void STC11_1(std::string v) { STC11.set(1, std::move(v)); }
    std::string STC11_2() const { return STC11.get(2); }
    void STC11_2(std::string v) { STC11.set(2, std::move(v)); }
    std::string STC11_3() const { return STC11.get(3); }
    void STC11_3(std::string v) { STC11.set(3, std::move(v)); }

protected:
    std::string caption() const override;
    // One row per status composite present, describing its first two codes.
    void details(std::vector<DetailRow>& rows) const override;
};

}  // namespace velmora
