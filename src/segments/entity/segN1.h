#pragma once
// N1: a party named by identification (820 payee and payer, 834 sponsor,
// insurer and administrator, 835 payer and payee, the 834 coordination of
// benefits insurer) and the loop it opens: additional name, address,
// contacts, references and the account identification of the party.
#include <span>

#include "core/text.h"
#include "segments/collections.h"
#include "segments/common/segREF.h"
#include "segments/enrollment/segACT.h"
#include "segments/entity/segN2.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segPER.h"
#include "segments/segment.h"

namespace velmora {

class segN1 : public SegmentOf<segN1> {
public:
    static constexpr const char* kSegmentID = "N1";
    ElementText N101, N102, N103, N104;  // N105 and N106 stay in the segment text only
    static constexpr Element<segN1> kElements[] = {
        {"N101", &segN1::N101, "ID", 2, 3},   // Entity Identifier Code
        {"N102", &segN1::N102, "AN", 1, 60},  // Name
        {"N103", &segN1::N103, "ID", 1, 2},   // Identification Code Qualifier
        {"N104", &segN1::N104, "AN", 2, 80},  // Identification Code
    };

    // The children of the party's loop.
    One<segN2> SegmentN2;
    One<segN3> SegmentN3;
    One<segN4> SegmentN4;
    colREF AdditionalIDs;
    colPER Contacts;
    One<segACT> AccountIdentification;

    segN1();
    ~segN1() override;

    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcN1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // A party's loop by set and N101: its letter and the segment IDs it takes.
    struct Branch {
        const char* set;
        const char* loop;      // the loop the party opens (its loop ID's first four characters)
        const char* codes;     // N101, blank-separated
        char letter;
        const char* children;  // in test order
    };
    static std::span<const Branch> branches();
    const Branch* branch() const;
    // The party's code: its N101, or for a party read without its N1 the
    // first code of the party whose place it stands in (its loop's letter).
    std::string_view kindCode() const;
    bool listsChild(std::string_view id) const override {
        const Branch* b = branch();
        return !b || idListed(b->children, id);
    }
    // The branch whose place a party whose N101 no branch of its loop lists
    // stands in (see nextNamePlace); nullptr when none.
    const Branch* placeOfUnlisted(const ParseContext& ctx, std::string_view next) const;
    // The next party of its place after its own that takes the segment (see
    // segNM1::nextOfItsStartTells), and the first party of a place whose
    // loop holds no open party (see segNM1::firstOfPlaceTells).
    BodyTell nextOfItsStartTells(const ParseContext& ctx, std::string_view id, std::string_view code) const override;
    static BodyTell firstOfPlaceTells(const ParseContext& ctx, const WithLoopKeys& keys, const void* last,
                                      bool parentTakes, std::string_view id, std::string_view code);
    static bool standsAheadOfName(const ParseContext& ctx, const WithLoopKeys& keys, char after,
                                  std::string_view nameCode, std::string_view id, std::string_view code);

    // The children a party's loop can hold, in the order of the record-text listing.
    struct ChildKind {
        const char* id;
        void (*take)(segN1&, ParseContext&, std::string&);
    };
    static std::span<const ChildKind> childKinds();

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;

private:
    template <auto Slot> static void takeSingle(segN1& n, ParseContext& ctx, std::string& rec);
    template <auto Slot> static void takeRepeated(segN1& n, ParseContext& ctx, std::string& rec);
    static const ChildKind kChildKinds[];
    const Branch* standsFor_ = nullptr;  // the place a party without a listed N101 stands in
    // Whether a branch is one of the party's set and loop, whatever its codes.
    bool standsHere(const Branch& b) const;
};

}  // namespace velmora
