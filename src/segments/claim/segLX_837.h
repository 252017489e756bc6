#pragma once
// LX: the service line loop (2400) of an 837 claim: the service segment of
// its guide, the line's certifications, dates, references, amounts, notes
// and pricing, and the sub-loops of drugs (2410), names (2420),
// adjudications (2430) and forms (2440). Which children a line takes
// follows from its guide.
#include <span>

#include "segments/claim/segCN1.h"
#include "segments/claim/segCR1.h"
#include "segments/claim/segCR2.h"
#include "segments/claim/segCR3.h"
#include "segments/claim/segCR5.h"
#include "segments/claim/segCRC.h"
#include "segments/claim/segHCP.h"
#include "segments/claim/segK3.h"
#include "segments/claim/segLIN.h"
#include "segments/claim/segLQ_837.h"
#include "segments/claim/segMEA.h"
#include "segments/claim/segPS1.h"
#include "segments/claim/segSV1.h"
#include "segments/claim/segSV2.h"
#include "segments/claim/segSV3.h"
#include "segments/claim/segSV5.h"
#include "segments/claim/segSVD.h"
#include "segments/claim/segTOO.h"
#include "segments/collections.h"
#include "segments/common/segAMT.h"
#include "segments/common/segDTP.h"
#include "segments/common/segHSD.h"
#include "segments/common/segNTE.h"
#include "segments/common/segPWK.h"
#include "segments/common/segQTY.h"
#include "segments/common/segREF.h"
#include "segments/entity/segNM1.h"
#include "segments/segment.h"

namespace velmora {

class segLX_837 : public SegmentOf<segLX_837> {
public:
    static constexpr const char* kSegmentID = "LX";
    ElementText LX01;
    static constexpr Element<segLX_837> kElements[] = {
        {"LX01", &segLX_837::LX01, "N0", 1, 6},  // Assigned Number
    };

    One<segCR1> AmbulanceCert;
    One<segSV1> ProfessionalService;
    One<segSV2> InstitutionalService;
    colMEA TestResults;
    One<segPS1> SegmentPS1;
    One<segSV5> DMEService;
    One<segSV3> DentalService;
    colTOO ToothIdentifications;
    colLQ_837 FormIDCodes;
    colLIN DrugIdentifications;
    colSVD SrvLineAdjudications;
    colCR2 ChiropracticCerts;
    colDTP DateTimes;
    colCRC ConditionsIndicators;
    One<segCR5> OxygenTherapyCert;
    colNM1 IndividualOrgEntities;
    One<segHCP> PricingInfo;
    One<segHSD> HCServiceDelivery;
    colK3 FileInfoObjects;
    colAMT Amounts;
    colREF AdditionalIDs;
    colQTY AnesthesiaModifyingUnits;
    One<segCR3> DurableMedEquipCert;
    colPWK Paperworks;
    colNTE Notes;
    One<segCN1> SegmentCN1;

    segLX_837();
    ~segLX_837() override;

    // Create, set LoopID (the claim's plus 100), prcSET_LOOPKEY (set, level,
    // guide, CLM text, "", ""), then this.
    void prcLX_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // A child of the line: its segment ID, the guides that take it ('I',
    // 'D', 'P') and how it is taken.
    struct ChildKind {
        const char* id;
        const char* guides;
        void (*take)(segLX_837&, ParseContext&, std::string&);
    };
    static std::span<const ChildKind> childKinds();

protected:
    void checkPosition(ParseContext& ctx) override;
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override { return "LX  Service Line #" + LX01; }
    int nodeType() const override { return nodetype::Line; }

private:
    template <auto Slot> static void takeSingle(segLX_837& lx, ParseContext& ctx, std::string& rec);
    template <auto Slot> static void takeRepeated(segLX_837& lx, ParseContext& ctx, std::string& rec);
    // A sub-loop under the loop ID plus `Add`.
    template <auto Slot, long Add> static void takeSubLoop(segLX_837& lx, ParseContext& ctx, std::string& rec);
    static void takeName(segLX_837& lx, ParseContext& ctx, std::string& rec);
    static const ChildKind kChildKinds[];
};

}  // namespace velmora
