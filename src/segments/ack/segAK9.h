#pragma once
// AK9: functional group response trailer of a 997 - the acknowledgment code
// of the acknowledged group, the counts of its transaction sets and up to
// five group syntax error codes (AK905-AK909).
#include "segments/ack/ack_common.h"

namespace velmora {

class segAK9 : public AckSegmentOf<segAK9> {
public:
    static constexpr const char* kSegmentID = "AK9";
    ElementText AK901, AK902, AK903, AK904;
    static constexpr Element<segAK9> kElements[] = {
        {"AK901", &segAK9::AK901, "ID", 1, 1},  // Functional Group Acknowledge Code
        {"AK902", &segAK9::AK902, "N0", 1, 6},  // Number of Transaction Sets Included
        {"AK903", &segAK9::AK903, "N0", 1, 6},  // Number of Received Transaction Sets
        {"AK904", &segAK9::AK904, "N0", 1, 6},  // Number of Accepted Transaction Sets
    };

    // The syntax error codes, by element (5 to 9) and by index (1 to 5).
    std::string AK905() const { return SyntaxErrArray.element(5); }
    void AK905(std::string v) { SyntaxErrArray.setElement(5, std::move(v)); }
    std::string AK906() const { return SyntaxErrArray.element(6); }
    void AK906(std::string v) { SyntaxErrArray.setElement(6, std::move(v)); }
    std::string AK907() const { return SyntaxErrArray.element(7); }
    void AK907(std::string v) { SyntaxErrArray.setElement(7, std::move(v)); }
    std::string AK908() const { return SyntaxErrArray.element(8); }
    void AK908(std::string v) { SyntaxErrArray.setElement(8, std::move(v)); }
    std::string AK909() const { return SyntaxErrArray.element(9); }
    void AK909(std::string v) { SyntaxErrArray.setElement(9, std::move(v)); }
    long fncSyntaxErrCount() const { return SyntaxErrArray.count(); }
    std::string fncGET_SyntaxErrByIdx(long prmINDEX) const { return SyntaxErrArray.byIndex(prmINDEX); }
    void prcSET_SyntaxErrByIdx(long prmINDEX, std::string prmVALUE) {
        SyntaxErrArray.setByIndex(prmINDEX, std::move(prmVALUE));
    }

    void prcAK9_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    void loadComponents(const RecordView& record) { SyntaxErrArray.load(record); }

protected:
    void checkFields(ParseContext& ctx) override;
    std::vector<std::pair<int, std::string_view>> modelledElements() override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::AckGroup; }
    void details(std::vector<DetailRow>& rows) const override;

private:
    SyntaxErrorCodes<5> SyntaxErrArray;
};

}  // namespace velmora
