#pragma once
// CRC: conditions indicator: a code category, whether the conditions apply,
// and up to five condition codes (CRC03 to CRC07).
//
// Each condition code keeps its own element position, so a segment with an
// empty code between two filled ones names and rebuilds each code at its
// place. The list view that the validators walk (count, then code 1 to
// count) holds the codes present, in element order.
#include <vector>

#include "segments/segment.h"

namespace velmora {

class segCRC : public SegmentOf<segCRC> {
public:
    static constexpr const char* kSegmentID = "CRC";
    static constexpr int kConditionCodes = 5;

    ElementText CRC01;  // Code Category
    ElementText CRC02;  // Yes/No Condition or Response Code

private:
    ElementText crc03_, crc04_, crc05_, crc06_, crc07_;

public:
    static constexpr Element<segCRC> kElements[] = {
        {"CRC01", &segCRC::CRC01, "ID", 2, 2},
        {"CRC02", &segCRC::CRC02, "ID", 1, 1},
        {"CRC03", &segCRC::crc03_, "ID", 2, 2},
        {"CRC04", &segCRC::crc04_, "ID", 2, 2},
        {"CRC05", &segCRC::crc05_, "ID", 2, 2},
        {"CRC06", &segCRC::crc06_, "ID", 2, 2},
        {"CRC07", &segCRC::crc07_, "ID", 2, 2},
    };

    void prcCRC_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // The number of condition codes present.
    int fncGET_CONDITION_CODES_COUNT() const { return static_cast<int>(presentConditionCodes().size()); }
    // The code present at list position prmINDEX (from 1); empty outside the list.
    std::string fncGET_CONDITION_CODE(int prmINDEX) const;
    // The element that holds list position prmINDEX ("CRC05"); empty outside the list.
    std::string fncGET_CONDITION_CODE_ELEMENT(int prmINDEX) const;
    // Stores a code at its element: index 1 is CRC03, 5 is CRC07; any other
    // index stores nothing.
    void prcSET_CONDITON_CODE(int prmINDEX, const std::string& prmVALUE);
    // As prcSET_CONDITON_CODE; index 0 stands for the position after the last
    // code present. A position past the fifth stores nothing.
    void prcADD_CONDITION_CODE(const std::string& prmVALUE, int prmINDEX);

    std::string CRC03() const { return crc03_.str(); }
    std::string CRC04() const { return crc04_.str(); }
    std::string CRC05() const { return crc05_.str(); }
    std::string CRC06() const { return crc06_.str(); }
    std::string CRC07() const { return crc07_.str(); }
    void CRC03(const std::string& v) { prcSET_CONDITON_CODE(1, v); }
    void CRC04(const std::string& v) { prcSET_CONDITON_CODE(2, v); }
    void CRC05(const std::string& v) { prcSET_CONDITON_CODE(3, v); }
    void CRC06(const std::string& v) { prcSET_CONDITON_CODE(4, v); }
    void CRC07(const std::string& v) { prcSET_CONDITON_CODE(5, v); }

    // The positions (1 to 5) that hold a code, in element order. Every walk
    // over the codes goes through these, so a code after an empty one is
    // never skipped.
    std::vector<int> presentConditionCodes() const;

protected:
    std::string caption() const override;
    // One row per condition code present, with its description.
    void details(std::vector<DetailRow>& rows) const override;

private:
    ElementText* code(int position);
    const ElementText* code(int position) const { return const_cast<segCRC*>(this)->code(position); }
};

}  // namespace velmora
