/*
 * Builds the captions of the beginning segments, turning codes, dates and times into readable
 * text, and formats money for the BPR caption. formatCurrency works on the decimal digits as text,
 * so an amount of any length keeps its exact value up to the rounding to cents.
 */
#include "segments/envelope/headers.h"

#include <cstdlib>

#include "reader/codes_segment.h"

namespace velmora {

std::string segBHT::caption() const {
    std::string c = "BHT" + std::string("  TranSet Purpose = ") + fncTranSetPurposeCodeDesc(BHT02);
    if (!BHT06.empty()) c += "  " + fncTransactionTypeCodeDesc(BHT06);
    if (!BHT04.empty()) c += "  CreateDate = " + fncFormatDateText(BHT04);
    if (!BHT05.empty()) c += "  CreateTime = " + fncFormatTimeText(BHT05);
    return c;
}

std::string segBGN::caption() const {
    return "BGN" + std::string("  Purpose = ") + fncTranSetPurposeCodeDesc(BGN01);
}

std::string segBPR::caption() const {
    return "BPR" + std::string("  Use = ") + fncTransactionHandlingCodeDesc(BPR01) + "  Total Payment = " +
           formatCurrency(BPR02);
}

std::string formatCurrency(std::string_view amount) {
    if (!isX12Number(amount)) return std::string(amount);
    bool negative = !amount.empty() && amount[0] == '-';
    std::string_view digits = amount;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    size_t dot = digits.find('.');
    std::string whole(digits.substr(0, dot));
    std::string frac = dot == std::string_view::npos ? std::string() : std::string(digits.substr(dot + 1));
    // round to cents on the digits themselves, no binary fractions
    frac.resize(std::max<size_t>(frac.size(), 3), '0');
    // The padding to three digits makes these reads valid: "5" becomes "500", so 50 cents and no
    // rounding up.
    int cents = (frac[0] - '0') * 10 + (frac[1] - '0');
    bool up = frac[2] >= '5';
    if (whole.empty()) whole = "0";
    // A carry out of the cents runs through trailing nines: 9.995 has 99 cents and rounds up, the
    // 9 turns to 0 and a 1 goes in front, giving $10.00.
    if (up && ++cents == 100) {
        cents = 0;
        int i = static_cast<int>(whole.size()) - 1;
        while (i >= 0 && whole[static_cast<size_t>(i)] == '9') whole[static_cast<size_t>(i--)] = '0';
        if (i < 0) whole.insert(whole.begin(), '1');
        else ++whole[static_cast<size_t>(i)];
    }
    size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where a multiple of three digits remains, as before the 2 in 1234.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    std::string out = "$" + grouped + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
    // An amount that rounds to zero loses its sign: -0.001 shows as $0.00.
    if (negative && (grouped != "0" || cents != 0)) out = "(" + out + ")";
    return out;
}

}  // namespace velmora
