/*
 * Adds the syntax error codes, held in SyntaxErrArray outside kElements, to the checks, element
 * list and display rows that otherwise cover only AK501.
 */
#include "segments/ack/segAK5.h"

#include "reader/codes_segment.h"

namespace velmora {

void segAK5::checkFields(ParseContext& ctx) {
    AckSegmentOf<segAK5>::checkFields(ctx);
    SyntaxErrArray.check(HIPAAErrors, kSegmentID);
}

std::vector<std::pair<int, std::string_view>> segAK5::modelledElements() {
    auto out = AckSegmentOf<segAK5>::modelledElements();
    SyntaxErrArray.modelled(out);
    return out;
}

std::string segAK5::caption() const { return "AK5  " + fncTSAckCodeDesc(AK501); }

// One row per syntax error slot, empty slots included.
void segAK5::details(std::vector<DetailRow>& rows) const {
    const std::string E(1, delimiters().element);
    // The index is one-based: 1 is AK502 and 5 is AK506, so the count itself is included.
    for (long i = 1; i <= fncSyntaxErrCount(); ++i) {
        const std::string code = fncGET_SyntaxErrByIdx(i);
        rows.push_back({"_AK5", fncTSSyntaxErrorCodeDesc(code), "_AK5" + E + code, "_AK5"});
    }
}

}  // namespace velmora
