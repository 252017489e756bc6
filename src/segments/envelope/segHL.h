#pragma once
// A hierarchical level and the loop it opens: the levels 2000A to 2000F of
// the 270, 271, 276, 277, 278 and the three 837 guides.
#include "segments/claim/segCLM.h"
#include "segments/claim/segHI.h"
#include "segments/claim/segPAT.h"
#include "segments/claim/segSBR.h"
#include "segments/claim/segCL1.h"
#include "segments/claim/segCR1.h"
#include "segments/claim/segCR2.h"
#include "segments/claim/segCR5.h"
#include "segments/claim/segCR6.h"
#include "segments/claim/segCRC.h"
#include "segments/collections.h"
#include "segments/common/segCUR.h"
#include "segments/common/segDTP.h"
#include "segments/common/segHSD.h"
#include "segments/common/segMSG.h"
#include "segments/common/segPWK.h"
#include "segments/common/segREF.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPRV.h"
#include "segments/inquiry/segAAA.h"
#include "segments/inquiry/segHCR.h"
#include "segments/inquiry/segTRN.h"
#include "segments/inquiry/segUM.h"
#include "segments/segment.h"

namespace velmora {


// Levels nest at most this deep; a deeper one is placed like a level whose
// parent is unknown.
inline constexpr int kMaxLevelDepth = 64;

class segHL : public SegmentOf<segHL> {
public:
    static constexpr const char* kSegmentID = "HL";
    ElementText HL01, HL02, HL03, HL04;
    static constexpr Element<segHL> kElements[] = {
        {"HL01", &segHL::HL01, "AN", 1, 12},
        {"HL02", &segHL::HL02, "AN", 1, 12},
        {"HL03", &segHL::HL03, "ID", 1, 2},
        {"HL04", &segHL::HL04, "ID", 1, 1},
    };

    colHL HierarchicalLevels;
    colNM1 IndividualOrgEntities;
    colDTP DateTimes;
    colPWK Paperworks;
    colTRN Traces;
    colAAA RequestValidations;
    One<segDMG> DemographicInfo;
    One<segREF> AdditionalID;
    One<segHSD> HCServiceDelivery;
    One<segMSG> Message;
    One<segCUR> SegmentCUR;
    One<segPRV> SegmentPRV;
    One<segUM> ServicesReviewInfo;       // 278 service level
    One<segHCR> ServicesReviewOutcome;   // 278 service level
    colCLM Claims;
    One<segSBR> SegmentSBR;
    One<segPAT> SegmentPAT;
    One<segHI> HI_Record;
    colCRC ConditionsIndicators;
    One<segCL1> ClaimCode;
    One<segCR1> AmbulanceCert;
    One<segCR2> ChiropracticCert;
    One<segCR5> OxygenTherapyCert;
    One<segCR6> HomeHCCert;
    int depth = 1;  // 1 for a top level

    segHL();
    ~segHL() override;

    void prcSET_LOOPKEY(std::string prmTranSetIDCode, std::string prmTransmissionTypeCode) {
        const LoopKeys& k = keys();
        setLoopKeys({prmTranSetIDCode, k.hierarchLevelCode, prmTransmissionTypeCode, k.loopRecord1, k.loopRecord2,
                     k.loopRecord3});
        registerLevelSlots();
    }
    void prcHL_LOOP(ParseContext& ctx, std::string& prmRECORD, bool prmRELINK);
    void prcAddParentHLNotFoundError();
    void prcRemoveChildHL(long position);

    // The loop branch that HL03 selects in this set and guide ("" when none).
    struct Branch {
        const char* set;        // "270", ..., "837I", "837D", "837P"
        const char* code;       // HL03
        char letter;
        const char* accepts;    // accepted segment IDs, in test order, separated by blanks
    };
    static std::span<const Branch> branches();
    const Branch* branch() const;
    // The child loop key of the set: "837P" for a professional 837 and so on.
    std::string loopSet() const;
    // The level code the level is read by: its HL03 where the set lists it,
    // else the code that follows its parent's in the set (the first code for
    // a level without a parent), so that its children stay with it and it
    // takes what a level of its place takes. A level whose parent is not
    // found is read by a listed HL03 only; below the set's last code, a
    // level of another code reads as its parent's. Fixed as the level opens.
    std::string levelCode() const;
    // Whether the level is read by the code of its place rather than by its
    // own HL03 (a code the set does not list, or none).
    // The code that names the level's kind to the validators: its HL03, or
    // for a level without its HL the code of its place.
    bool childOfItsStartFollows() const override { return HL04 == "1" && HierarchicalLevels.Count() == 0; }
    bool childToldStands(ParseContext& ctx, const std::string& rec) const override;
    std::string kindCode() const { return startMissing() ? levelCode() : std::string(HL03); }
    bool readByItsPlace() const { return !startMissing() && placed_ && !placeCode_.empty() && placeCode_ != HL03; }
    bool codeNotListed() const override { return readByItsPlace(); }
    // A child level without its HL stands for the number the numbering
    // skips, under this level.
    std::string startTextWithout(const ParseContext& ctx, std::string_view start, std::string_view id,
                                 std::string_view code) const override;
    BodyTell childWithoutStartTakes(const ParseContext& ctx, std::string_view start, std::string_view id,
                                    std::string_view code) const override;
    BodyTell childLevelNameTakes(const ParseContext& ctx, std::string_view id, std::string_view code) const override;
    bool childLevelListsName(const ParseContext& ctx, std::string_view code) const override;
    bool ownNamesTake(const ParseContext& ctx, std::string_view id) const override;
    bool ownBodyTakes(const ParseContext& ctx, std::string_view id, std::string_view code) const override;

protected:
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    // A level moved with its body right after the next level of its kind,
    // which has nothing yet, is out of place there: that level reads its
    // body on after it.
    bool readsBodyLater() const override { return true; }
    // The level read right before this one, when it took nothing and is
    // neither this level's parent nor of its parent (a patient's level moved
    // with its body past the next subscriber's HL).
    Segment* passedOverElsewhere(ParseContext& ctx) override;

public:
    bool readsOnAfterItsStart(const std::string& id) const override;

protected:
    std::string caption() const override;
    int nodeType() const override { return nodetype::Level; }

private:
    // How each child other than a nested level is taken; which IDs a level
    // accepts is its branch's.
    static const ChildRule<segHL> kChildren[];
    bool takeChild(ParseContext& ctx, std::string& rec, std::string_view id);
    // The loop ID of the level's names: its own plus 100 or plus 10 by set.
    std::string nameLoopID() const;
    // The children in the order their texts are listed, which depends on the set.
    void registerLevelSlots();
    bool relinking_ = false;
    bool placed_ = false;            // placeCode_ holds the code it is read by
    const segHL* parent_ = nullptr;  // the level that took it, while it reads
    std::string placeCode_;
};

// Offers an HL segment to the level its HL02 names among the levels of the
// set read so far, which takes it as a child; false when none took it.
bool prcAttachChildHL(ParseContext& ctx, std::string& prmRECORD);
// The text a level whose HL is missing stands for: the number the numbering
// skips, and its parent's HL01 (empty for a top level); the code given, else
// none (it reads as the code of its place).
std::string fncLevelStartWithout(const ParseContext& ctx, const std::string& parentHL01,
                                 std::string_view code = {});
// The code of the child level of a level of ownCode (the set's first level
// for none) that a segment (id, its first element code) tells, where that is
// not the code of its place: the place's level may be left out (a services
// review's dependent), and the segment is a name only the next code's names
// list (a service provider's). Empty where none.
std::string_view fncChildLevelCodeOf(const ParseContext& ctx, std::string_view ownCode, std::string_view id,
                                     std::string_view code);
// Whether a segment (id, its first element code) belongs to the body of the
// child level a level of ownCode implies (the set's first level for none)
// and not to that level's own: the child's branch takes it and its own does
// not, or, for a name, only the child's names list its code.
// What a segment a child level does not take itself tells of the body of
// that level's name written without its NM1 (Segment::childLevelNameTakes).
Segment::BodyTell fncLevelNameBodyTells(const ParseContext& ctx, std::string_view ownCode, std::string_view id);
Segment::BodyTell fncLevelBodyTells(const ParseContext& ctx, std::string_view ownCode, std::string_view id,
                                   std::string_view code);

}  // namespace velmora
