#pragma once
// AK5: transaction set response trailer of a 997 - the acknowledgment code
// of the acknowledged set and up to five syntax error codes (AK502-AK506).
#include "segments/ack/ack_common.h"

namespace velmora {

class segAK5 : public AckSegmentOf<segAK5> {
public:
    static constexpr const char* kSegmentID = "AK5";
    ElementText AK501;
    static constexpr Element<segAK5> kElements[] = {
        {"AK501", &segAK5::AK501, "ID", 1, 1},  // Transaction Set Acknowledgment Code
    };

    // The syntax error codes, by element (2 to 6) and by index (1 to 5).
    std::string AK502() const { return SyntaxErrArray.element(2); }
    void AK502(std::string v) { SyntaxErrArray.setElement(2, std::move(v)); }
    std::string AK503() const { return SyntaxErrArray.element(3); }
    void AK503(std::string v) { SyntaxErrArray.setElement(3, std::move(v)); }
    std::string AK504() const { return SyntaxErrArray.element(4); }
    void AK504(std::string v) { SyntaxErrArray.setElement(4, std::move(v)); }
    std::string AK505() const { return SyntaxErrArray.element(5); }
    void AK505(std::string v) { SyntaxErrArray.setElement(5, std::move(v)); }
    std::string AK506() const { return SyntaxErrArray.element(6); }
    void AK506(std::string v) { SyntaxErrArray.setElement(6, std::move(v)); }
    long fncSyntaxErrCount() const { return SyntaxErrArray.count(); }
    std::string fncGET_SyntaxErrByIdx(long prmINDEX) const { return SyntaxErrArray.byIndex(prmINDEX); }
    void prcSET_SyntaxErrByIdx(long prmINDEX, std::string prmVALUE) {
        SyntaxErrArray.setByIndex(prmINDEX, std::move(prmVALUE));
    }

    // Kept for callers; nothing in the parse sets or reads them.
    std::string lkeyGroupControlNbr;
    long lkeyLineNbr = 0;
    void prcSET_LOOPKEY(std::string prmGroupControlNbr, long prmLineNbr) {
        lkeyGroupControlNbr = std::move(prmGroupControlNbr);
        lkeyLineNbr = prmLineNbr;
    }

    void prcAK5_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    void loadComponents(const RecordView& record) { SyntaxErrArray.load(record); }

protected:
    void checkFields(ParseContext& ctx) override;
    std::vector<std::pair<int, std::string_view>> modelledElements() override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::AckSet; }
    void details(std::vector<DetailRow>& rows) const override;

private:
    SyntaxErrorCodes<2> SyntaxErrArray;
};

}  // namespace velmora
