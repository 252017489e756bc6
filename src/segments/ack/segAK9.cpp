/*
 * Extends the base checks and element list, which cover AK901 to AK904, with the group error codes
 * kept in SyntaxErrArray, and builds the display rows: the counts first, then the codes.
 */
#include "segments/ack/segAK9.h"

#include "reader/codes_segment.h"

namespace velmora {

void segAK9::checkFields(ParseContext& ctx) {
    AckSegmentOf<segAK9>::checkFields(ctx);
    SyntaxErrArray.check(HIPAAErrors, kSegmentID);
}

std::vector<std::pair<int, std::string_view>> segAK9::modelledElements() {
    auto out = AckSegmentOf<segAK9>::modelledElements();
    SyntaxErrArray.modelled(out);
    return out;
}

std::string segAK9::caption() const { return "AK9  " + fncFGAckCodeDesc(AK901); }

namespace {
// The three count rows, in this order, whatever their values.
struct CountRow {
    const char* text;
    ElementText segAK9::*member;
};
constexpr CountRow kCountRows[] = {
    {"TranSets Included = ", &segAK9::AK902},
    {"TranSets Recieved = ", &segAK9::AK903},
    {"TranSets Accepted = ", &segAK9::AK904},
};
}  // namespace

void segAK9::details(std::vector<DetailRow>& rows) const {
    const std::string E(1, delimiters().element);
    for (const auto& c : kCountRows) {
        // The value is joined straight to the label, so AK902 of 12 gives "TranSets Included = 12"
        // and an empty count leaves the bare label.
        const std::string t = c.text + this->*c.member;
        rows.push_back({t, "", "_AK9" + E + t, "_AK9", std::nullopt, t});
    }
    // Here index 1 is AK905 and index 5 is AK909.
    for (long i = 1; i <= fncSyntaxErrCount(); ++i) {
        const std::string code = fncGET_SyntaxErrByIdx(i);
        rows.push_back({"_AK9", fncFGSyntaxErrorCodeDesc(code), "_AK9" + E + code, "_AK9"});
    }
}

}  // namespace velmora
