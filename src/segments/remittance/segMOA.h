#pragma once
// MOA: Medicare outpatient adjudication: a rate, amounts and up to five claim
// payment remark codes (MOA03 to MOA07), kept as a list that grows at its end.
#include <vector>

#include "segments/segment.h"

namespace velmora {

class segMOA : public SegmentOf<segMOA> {
public:
    static constexpr const char* kSegmentID = "MOA";
    static constexpr long kRemarkCodes = 5;
    ElementText MOA01, MOA02, MOA08, MOA09;
    static constexpr Element<segMOA> kElements[] = {
        {"MOA01", &segMOA::MOA01, "R", 1, 10},  // Reimbursement Rate
        {"MOA02", &segMOA::MOA02, "R", 1, 18},  // Claim HCPCS Payable Amount
        {"MOA08", &segMOA::MOA08, "R", 1, 18},  // Claim ESRD Payment Amount
        {"MOA09", &segMOA::MOA09, "R", 1, 18},  // Nonpayable Professional Component Amount
    };
    void prcMOA_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // The remark codes: item k (1 to 5) is element MOA03 + (k - 1). The count
    // is how far the list reaches, empty items included.
    long fncRemarkCodeCount() const { return static_cast<long>(remarks_.size()); }
    std::string fncGET_RemarkCodeByIdx(long prmIndex) const;
    // Writes item k (1 to 5), growing the list to k first; any other index does nothing.
    void fncSET_RemarkCodeByIdx(long prmIndex, std::string prmVALUE);
    // Appends a code while the list holds fewer than five.
    void prcADD_RemarkCode(std::string prmVALUE);
    std::string MOA03() const { return fncGET_RemarkCodeByIdx(1); }
    std::string MOA04() const { return fncGET_RemarkCodeByIdx(2); }
    std::string MOA05() const { return fncGET_RemarkCodeByIdx(3); }
    std::string MOA06() const { return fncGET_RemarkCodeByIdx(4); }
    std::string MOA07() const { return fncGET_RemarkCodeByIdx(5); }
    void MOA03(std::string v) { fncSET_RemarkCodeByIdx(1, std::move(v)); }
    void MOA04(std::string v) { fncSET_RemarkCodeByIdx(2, std::move(v)); }
    void MOA05(std::string v) { fncSET_RemarkCodeByIdx(3, std::move(v)); }
    void MOA06(std::string v) { fncSET_RemarkCodeByIdx(4, std::move(v)); }
    void MOA07(std::string v) { fncSET_RemarkCodeByIdx(5, std::move(v)); }

    void loadComponents(const RecordView& record);

protected:
    void checkFields(ParseContext& ctx) override;
    std::vector<std::pair<int, std::string_view>> modelledElements() override;
    std::string caption() const override;
    void details(std::vector<DetailRow>& rows) const override;

private:
    std::vector<std::string> remarks_;
    std::vector<std::string> rebuild_;  // the five remark elements of the last rebuild
};

}  // namespace velmora
