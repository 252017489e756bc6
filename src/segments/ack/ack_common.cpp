/*
 * Turns a set number of one to five digits into its title; five digits reach 99999 at most, so the
 * sum cannot overflow a long.
 */
#include "segments/ack/ack_common.h"

#include <cstdint>

#include "reader/codes_segment.h"

namespace velmora {

std::string ackTransactionSetTitle(std::string_view number) {
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    long n = 0;
    for (char c : number) n = n * 10 + (c - '0');
    // 32767 is still looked up; 32768 gives an empty text.
    if (n > INT16_MAX) return {};
    return fncTransactionSetDesc(static_cast<std::int16_t>(n), "", "");
}

}  // namespace velmora
