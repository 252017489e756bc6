#pragma once
// PER: a contact of a party, with up to three communication numbers, each a
// qualifier (phone, fax, e-mail...) and the number.
#include <array>

#include "segments/segment.h"

namespace velmora {

class segPER : public SegmentOf<segPER> {
public:
    static constexpr const char* kSegmentID = "PER";
    static constexpr int kCommNbrPairs = 3;

    ElementText PER01;  // Contact Function Code
    ElementText PER02;  // Name
    ElementText PER09;  // Contact Inquiry Reference, not part of a pair

private:
    // The pairs behind PER03 to PER08, read and written through PER_CommNbr.
    ElementText per03_, per04_, per05_, per06_, per07_, per08_;
    // The highest field of each pair that ever held a value (0, 1 or 2).
    std::array<int, kCommNbrPairs> length_{};

public:
    static constexpr Element<segPER> kElements[] = {
        {"PER01", &segPER::PER01, "ID", 2, 2},
        {"PER02", &segPER::PER02, "AN", 1, 60},
        {"PER03", &segPER::per03_, "ID", 2, 2},
        {"PER04", &segPER::per04_, "AN", 1, 80},
        {"PER05", &segPER::per05_, "ID", 2, 2},
        {"PER06", &segPER::per06_, "AN", 1, 80},
        {"PER07", &segPER::per07_, "ID", 2, 2},
        {"PER08", &segPER::per08_, "AN", 1, 80},
        {"PER09", &segPER::PER09, "AN", 1, 20},
    };

    void prcPER_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Field 1 (qualifier) or 2 (number) of pair 1 to 3; any other index reads
    // empty and writes nothing. A value written lengthens its pair; emptying
    // a field later does not shorten it.
    std::string PER_CommNbr(int prmCommNbrIdx, int prmFldIdx) const;
    void PER_CommNbr(int prmCommNbrIdx, int prmFldIdx, std::string vData);
    std::string PER03() const { return PER_CommNbr(1, 1); }
    std::string PER04() const { return PER_CommNbr(1, 2); }
    std::string PER05() const { return PER_CommNbr(2, 1); }
    std::string PER06() const { return PER_CommNbr(2, 2); }
    std::string PER07() const { return PER_CommNbr(3, 1); }
    std::string PER08() const { return PER_CommNbr(3, 2); }
    void PER03(std::string v) { PER_CommNbr(1, 1, std::move(v)); }
    void PER04(std::string v) { PER_CommNbr(1, 2, std::move(v)); }
    void PER05(std::string v) { PER_CommNbr(2, 1, std::move(v)); }
    void PER06(std::string v) { PER_CommNbr(2, 2, std::move(v)); }
    void PER07(std::string v) { PER_CommNbr(3, 1, std::move(v)); }
    void PER08(std::string v) { PER_CommNbr(3, 2, std::move(v)); }

    // The number of pairs present (a pair is present once a field held a value).
    long fncCommNbrCount() const;
    // Whether pair n is present.
    bool fncCommNbrPresent(int prmCommNbrIdx) const;
    // The numbers of the pairs present, in order. Every walk over the pairs
    // goes through these, so a pair after an empty one is never skipped.
    std::vector<int> presentCommNbrs() const;
    // The elements of one pair as segment text: each field up to the pair's
    // length, each after an element separator; leading empty fields are left
    // out unless prmForceAdd. Empty for a pair that is not present.
    std::string fncGetCommNbrRecordString(int prmCommNbrIdx, bool prmForceAdd) const;

    // Fills the pair lengths from the fields just read.
    void loadComponents(const RecordView&);

protected:
    void checkFields(ParseContext& ctx) override;
    std::string caption() const override;
    void details(std::vector<DetailRow>& rows) const override;

private:
    ElementText* field(int pair, int fld);
    const ElementText* field(int pair, int fld) const { return const_cast<segPER*>(this)->field(pair, fld); }
};

}  // namespace velmora
