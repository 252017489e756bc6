#pragma once
// NM1: the name of a person or organization, and the name loop it opens in
// every transaction set: the addresses, contacts, references, provider and
// demographic data and the other segments that follow the name in its loop.
// Which of them a loop takes, and which letter it adds to its loop ID,
// follow from the loop keys the parent hands over and from NM101.
#include <span>
#include <string_view>

#include "segments/collections.h"
#include "segments/common/segAMT.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segN2.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segPER.h"
#include "segments/entity/segPRV.h"
#include "segments/enrollment/segHLH.h"
#include "segments/enrollment/segICM.h"
#include "segments/enrollment/segLUI.h"
#include "segments/segment.h"

namespace velmora {

class segNM1 : public SegmentOf<segNM1> {
public:
    static constexpr const char* kSegmentID = "NM1";
    ElementText NM101, NM102, NM103, NM104, NM105, NM106, NM107, NM108, NM109, NM110;
    // Read by the validators but never filled: they stay in the segment text only.
    std::string NM111, NM112;
    static constexpr Element<segNM1> kElements[] = {
        {"NM101", &segNM1::NM101, "ID", 2, 3},   // Entity Identifier Code
        {"NM102", &segNM1::NM102, "ID", 1, 1},   // Entity Type Qualifier
        {"NM103", &segNM1::NM103, "AN", 1, 35},  // Name Last or Organization Name
        {"NM104", &segNM1::NM104, "AN", 1, 25},  // Name First
        {"NM105", &segNM1::NM105, "AN", 1, 25},  // Name Middle
        {"NM106", &segNM1::NM106, "AN", 1, 10},  // Name Prefix
        {"NM107", &segNM1::NM107, "AN", 1, 10},  // Name Suffix
        {"NM108", &segNM1::NM108, "ID", 1, 2},   // Identification Code Qualifier
        {"NM109", &segNM1::NM109, "ID", 2, 80},  // Identification Code
        {"NM110", &segNM1::NM110, "ID", 2, 2},   // Entity Relationship Code
    };

    // The children of the name loop.
    colREF AdditionalIDs;
    colPER Contacts;
    colDTP DateTimes;
    colAMT Amounts;
    One<segDMG> DemographicInfo;
    One<segN2> SegmentN2;
    One<segN3> SegmentN3;
    One<segN4> SegmentN4;
    One<segPRV> SegmentPRV;
    colLUI Languages;
    One<segICM> SegmentICM;
    One<segHLH> SegmentHLH;
    One<segINS> MemberLevelDetail;  // the INS after a 270, 271 or 278 subscriber or dependent name
    colAAA RequestValidations;
    colEQ ElgBnfInquiries;     // 270: the inquiries below a subscriber or dependent
    colEB ElgBnfInfoObjects;   // 271: the benefits below a subscriber or dependent

    segNM1();
    ~segNM1() override;

    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcNM1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // The texts of the NM1 and its children in the order of the guide's
    // positions for its loop.
    bool fncGET_RECORD_STRINGS(colRecordStrings& prmData) override;

    // A branch of the name loops: where the name stands (set, level code and
    // enclosing segments) and which codes NM101 may hold; the letter it adds
    // to the loop ID and the segment IDs it takes, in test order.
    struct Branch {
        std::string_view set;      // "270" ... "835", or "837I", "837D", "837P" by guide
        std::string_view level;    // lkeyHierarchLevelCode(), blank-separated codes; "" the empty code
        std::string_view records;  // segment IDs of lkeyLoopRecord1()..3: "-" an empty record, "*" not looked at
        std::string_view codes;    // NM101, blank-separated
        char letter;               // '\0' for none
        const char* children;      // in a 278: the children of a request
        const char* response;      // in a 278: the children of a response (BHT02 "11"); else nullptr
        std::string_view loopKey;  // the loop of the position tables the name opens there ("2310")
    };
    static std::span<const Branch> branches();
    // Whether a level of levelCode in set (keyed as loopSet gives it; the
    // empty code for the set's header) lists code among its own names.
    static bool levelListsName(std::string_view set, std::string_view levelCode, std::string_view code);
    // Whether a level's own names (not inside a claim, an inquiry or a
    // member) take a segment of id.
    static bool levelNamesTake(std::string_view set, std::string_view levelCode, std::string_view id);
    // Whether a name that is not a level's own (a claim's, an inquiry's, a
    // line's, a benefit's) takes a segment of id.
    static bool namesBelowLevelsTake(std::string_view set, std::string_view id);
    // Whether a loop key of the position tables is the loop of a level's own name.
    static bool levelNameLoop(std::string_view set, std::string_view loopKey);
    // Whether a name of code is the one name a level of levelCode holds
    // where it holds one of held's already (of either code of one loop).
    static bool oneNameOf(std::string_view set, std::string_view levelCode, std::string_view held,
                          std::string_view code);
    // The set key of the loop keys: ST01, or for an 837 "837I", "837D" or
    // "837P" by the first ten characters of the guide (an empty guide is
    // professional); "" for an 837 of any other guide.
    std::string loopSet() const;
    // The branch that the loop keys and NM101 select, or nullptr.
    const Branch* branch() const;
    // What a name whose NM101 no branch of the place it stands in lists
    // takes: every segment a name of that place takes, and every segment the
    // names of the places that list its NM101 take ("" where no name stands).
    std::string unlistedChildren() const;
    // The branch whose place a name whose NM101 no branch lists stands in:
    // of the branches of its place, the first after the one the name before
    // it in the same loop took, whose loop takes the two segments that
    // follow the name (rec, the current segment, by its ID and by the code
    // that places it in a loop, and the one after it), or else rec, or else
    // the first after it; nullptr where none is.
    const Branch* placeOfUnlisted(const ParseContext& ctx, const std::string& rec) const;
    // The code the name is read by: its NM101, or for a name whose NM101 no
    // branch lists, the first code of the name whose place it stands in
    // (where its place's names bear a letter, or it was read without its NM1).
    std::string_view roleCode() const;
    // The code a validator chooses the name's rules by: its NM101, or for a
    // name read without its NM1 the code of the name whose place it stands
    // in. A name whose NM101 no branch lists answers its NM101, so that the
    // rules for that code report it.
    std::string_view kindCode() const;
    // The code of the name a level holds in this one, as soon as it is read:
    // its NM101, or for a name without its NM1 (while it reads too) the code
    // of the name whose place it stands in; "" for one segment of the next
    // name's written ahead of its NM1.
    std::string_view heldCode() const;
    // Of a name read without its NM1: whether the place it stands in lists code.
    bool placeLists(std::string_view code) const;
    // A name whose code no name of its place lists, but a name of another
    // place of the set does.
    bool belongsElsewhere() const override;
    // A name whose NM101 no name of its place lists.
    bool codeNotListed() const override { return present() && !placed_; }
    bool listsChild(std::string_view id) const override;
    bool placeHoldsOtherKinds() const override;
    // The next name of its place after its own that takes the segment: one
    // it does not take tells it, where no name before its own takes it
    // either (else it may have been moved from there).
    BodyTell nextOfItsStartTells(const ParseContext& ctx, std::string_view id, std::string_view code) const override;
    // The same for the first name of a place whose loop holds no open name:
    // the loop would hand its names keys; last is the branch of the name it
    // took last, if any. A name the tables list the segment's code for tells
    // it by its code, any other by its place; parentTakes, the loop takes the
    // segment itself.
    static BodyTell firstOfPlaceTells(const ParseContext& ctx, const WithLoopKeys& keys, const void* last,
                                      bool parentTakes, std::string_view id, std::string_view code);
    // Whether a segment (id, its first element code) written ahead of the
    // name of nameCode, at the place the keys give, after the name of letter
    // `after` (or '\0'), stands ahead of that name rather than beginning one
    // without its NM1: the first name after `after` that takes it is that
    // name, which the guide holds once there, or comes after it.
    static bool standsAheadOfName(const ParseContext& ctx, const WithLoopKeys& keys, char after,
                                  std::string_view nameCode, std::string_view id, std::string_view code);

    // The children a name loop can hold, in the order of the record-text listing.
    struct ChildKind {
        const char* id;
        SlotRef (*slot)(segNM1&);
        void (*take)(segNM1&, ParseContext&, std::string&);
    };
    static std::span<const ChildKind> childKinds();

protected:
    // A name whose NM101 no branch of its loop lists (its loop key, at any
    // place), while a branch of another loop of the set does, belongs to
    // that other loop. So does one whose NM101 only the names of another
    // level of its loop key list, swapped with the HL after it.
    bool declines(ParseContext& ctx, const std::string& rec) override;
    // Whether this name, its code (NM101) listed by the names of its loop
    // key at another level, stands where it swapped places with the next
    // level's HL: that HL follows, and then a segment those names take.
    bool swappedWithNextLevel(const ParseContext& ctx, std::string_view set, std::string_view loop,
                              std::string_view code) const;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    // The name of a later letter of its loop that this name's NM1 came right
    // after in the same loop, which took nothing after its own NM1 (an 837
    // pay-to provider's NM1*87 before the billing provider's NM1*85 block):
    // this name may stand between that name and its body. nullptr otherwise.
    segNM1* passedName(const ParseContext& ctx) const;
    std::string caption() const override;
    int nodeType() const override { return nodetype::Name; }

private:
    // levelListsName, worked out
    static bool listsName(std::string_view set, std::string_view levelCode, std::string_view code);
    template <auto Slot> static SlotRef slotOf(segNM1& n) { return &(n.*Slot); }
    template <auto Slot> static void takeSingle(segNM1& n, ParseContext& ctx, std::string& rec);
    template <auto Slot> static void takeRepeated(segNM1& n, ParseContext& ctx, std::string& rec);
    static void takeMemberLevel(segNM1& n, ParseContext& ctx, std::string& rec);
    template <auto Slot> static void takeBelowName(segNM1& n, ParseContext& ctx, std::string& rec);
    static const ChildKind kChildKinds[];
    const Branch* placed_ = nullptr;  // the branch its segment selected, found as it was offered
    const Branch* standsFor_ = nullptr;  // the branch whose place it stands in, its NM101 listed by none
    const Branch* startPlace_ = nullptr;  // the same, lettered or not (the kind of a name without its NM1)
};

}  // namespace velmora
